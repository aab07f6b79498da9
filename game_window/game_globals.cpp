#include "game_window/game_globals.h"

#include "battle/state/battle_lifetime.h"
#include "game_window/battle_commands.h"
#include "game_window/new_game.h"

namespace yrk {

std::string scenariosFolder;
// Put by StartWindowFlags, which the main window runs as it is built.
int popupHex;

namespace {
const ForgottenWithBattle forgetPopupHex{[] { popupHex = WindowStartState{}.popupHex; }};
}  // namespace
int windowClosing;
int developerMode;
std::uint8_t orderInProgress;
std::array<int, 13> mapMarkerWords{};

void StartWindowFlags() {
    const WindowStartState start;
    windowClosing = start.windowClosing;
    developerMode = start.developerMode;
    orderInProgress = start.orderInProgress;
    popupHex = start.popupHex;
    selectedBattleIndex = start.selectedBattleIndex;
    battleUntitled = start.battleUntitled;
}

}  // namespace yrk
