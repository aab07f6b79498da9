#include "game_window/game_globals.h"

#include "battle/state/battle_lifetime.h"

namespace yrk {
namespace {

// The window's flags as the program starts: not closing, no order under way, no popup hex.
struct StartState {
    int windowClosing = 0;
    std::uint8_t orderInProgress = 0;
    int popupHex = -1;
};

}  // namespace

std::string scenariosFolder;
int popupHex = StartState{}.popupHex;

namespace {
const ForgottenWithBattle forgetPopupHex{[] { popupHex = StartState{}.popupHex; }};
}  // namespace
int windowClosing = StartState{}.windowClosing;
int developerMode = 0;
std::uint8_t orderInProgress = StartState{}.orderInProgress;
std::array<int, 13> mapMarkerWords{};

void StartWindowFlags() {
    const StartState start;
    windowClosing = start.windowClosing;
    orderInProgress = start.orderInProgress;
    popupHex = start.popupHex;
}

}  // namespace yrk
