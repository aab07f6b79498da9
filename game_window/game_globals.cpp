#include "game_window/game_globals.h"

#include "battle/state/battle_lifetime.h"

namespace yrk {

std::string scenariosFolder;
int popupHex = -1;

namespace {
const ForgottenWithBattle forgetPopupHex{[] { popupHex = -1; }};
}  // namespace
int windowClosing = 0;
int developerMode = 0;
std::uint8_t orderInProgress = 0;
std::array<int, 13> mapMarkerWords{};

}  // namespace yrk
