#include "battle/state/map_display.h"

#include "battle/state/battle_lifetime.h"

namespace yrk {
namespace {

// The view as the program starts: the first zoom level on the map's first hex, the player's zoom
// the last level, no target marked, the command radius shown.
struct StartState {
    int ZoomLevel = 0;
    int ViewOrigin = 0;
    int humanZoom = 2;
    int viewedSide = 0;
    int hoverTargetHex = -1;
    int advanceTargetHex = -1;
    std::uint8_t showCommandRadius = 1;
};

}  // namespace

mapDisplay_struct mapDisplay;

void SetMapSize(int columns, int rows) {
    mapDisplay.columns = columns;
    mapDisplay.rows = rows;
    mapDisplay.hexCount = columns * rows;
}

std::array<int, 25> MarkerSymbolTable{};

// Put by StartMapDisplay, which the main window runs as it is built.
int ZoomLevel;
int ViewOrigin;
int humanZoom;
int viewedSide;
int hoverTargetHex;
int advanceTargetHex;

namespace {
const ForgottenWithBattle forgetTargets{[] {
    hoverTargetHex = StartState{}.hoverTargetHex;
    advanceTargetHex = StartState{}.advanceTargetHex;
}};
}  // namespace

void StartMapDisplay() {
    const StartState start;
    ZoomLevel = start.ZoomLevel;
    ViewOrigin = start.ViewOrigin;
    humanZoom = start.humanZoom;
    viewedSide = start.viewedSide;
    hoverTargetHex = start.hoverTargetHex;
    advanceTargetHex = start.advanceTargetHex;
    mapDisplay = mapDisplay_struct();
    mapDisplay.showCommandRadius = start.showCommandRadius;
    MarkerSymbolTable = {};
}

}  // namespace yrk
