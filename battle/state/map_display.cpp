#include "battle/state/map_display.h"

#include "battle/state/battle_lifetime.h"

namespace yrk {

mapDisplay_struct mapDisplay;

void SetMapSize(int columns, int rows) {
    mapDisplay.columns = columns;
    mapDisplay.rows = rows;
    mapDisplay.hexCount = columns * rows;
}

std::array<int, 25> MarkerSymbolTable{};

int ZoomLevel = 0;
int ViewOrigin = 0;
int humanZoom = 0;
int viewedSide = 0;
int hoverTargetHex = -1;
int advanceTargetHex = -1;

namespace {
const ForgottenWithBattle forgetTargets{[] {
    hoverTargetHex = -1;
    advanceTargetHex = -1;
}};
}  // namespace

}  // namespace yrk
