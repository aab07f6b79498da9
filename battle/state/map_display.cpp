#include "battle/state/map_display.h"

#include "battle/state/battle_lifetime.h"

namespace yrk {
namespace {

// The view as the program starts: the first zoom level on the map's first hex, no target marked.
struct StartState {
    int ZoomLevel = 0;
    int ViewOrigin = 0;
    int humanZoom = 0;
    int viewedSide = 0;
    int hoverTargetHex = -1;
    int advanceTargetHex = -1;
};

}  // namespace

mapDisplay_struct mapDisplay;

void SetMapSize(int columns, int rows) {
    mapDisplay.columns = columns;
    mapDisplay.rows = rows;
    mapDisplay.hexCount = columns * rows;
}

std::array<int, 25> MarkerSymbolTable{};

int ZoomLevel = StartState{}.ZoomLevel;
int ViewOrigin = StartState{}.ViewOrigin;
int humanZoom = StartState{}.humanZoom;
int viewedSide = StartState{}.viewedSide;
int hoverTargetHex = StartState{}.hoverTargetHex;
int advanceTargetHex = StartState{}.advanceTargetHex;

namespace {
const ForgottenWithBattle forgetTargets{[] {
    hoverTargetHex = -1;
    advanceTargetHex = -1;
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
    MarkerSymbolTable = {};
}

}  // namespace yrk
