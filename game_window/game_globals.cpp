#include "game_window/game_globals.h"

#include "battle/state/battle_lifetime.h"
#include "game_window/battle_commands.h"
#include "game_window/new_game.h"

namespace yrk {

std::string scenariosFolder;
int popupHex = WindowStartState{}.popupHex;

namespace {
const ForgottenWithBattle forgetPopupHex{[] { popupHex = WindowStartState{}.popupHex; }};
}  // namespace
int windowClosing = WindowStartState{}.windowClosing;
int developerMode = 0;
std::uint8_t orderInProgress = WindowStartState{}.orderInProgress;
std::array<int, 13> mapMarkerWords{};

void StartWindowFlags() {
    const WindowStartState start;
    windowClosing = start.windowClosing;
    orderInProgress = start.orderInProgress;
    popupHex = start.popupHex;
    selectedBattleIndex = start.selectedBattleIndex;
    battleUntitled = start.battleUntitled;
}

}  // namespace yrk
