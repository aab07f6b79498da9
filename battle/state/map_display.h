#pragma once

#include "battle/state/symbol_sets.h"
#include "platform/core/raster.h"

#include <array>
#include <cstdint>
#include <vector>

namespace yrk {

// The map view's values that the rules read and write; the cell pitches and the wreck symbols
// (wreckSymbols) come from the loaded terrain set.
struct mapDisplay_struct : CellPitches {
    std::uint8_t mapLoaded = 0;
    int hexCount = 0;  // rows x columns, the length of hexList
    int rows = 0;
    int columns = 0;
    std::uint8_t drawUnits = 0;
    std::uint8_t showCommandRadius = 0;
    std::uint8_t hideRangeMarks = 0;
    std::uint8_t zoomBitmapsValid = 0;
    std::vector<int> losHexes;  // the hexes of the last line of sight examined
    // The scenario's map picture, drawn in place of the elevation display when loaded.
    platform::Raster mapPicture;
    std::uint8_t mapPictureLoaded = 0;
};

extern mapDisplay_struct mapDisplay;

// Sets the map size in mapDisplay: columns, rows and hexCount = columns x rows.
void SetMapSize(int columns, int rows);

// Marker symbols by marker kind; entries 10 and 11 are the stakes markers of side 1 and side 2.
extern std::array<int, 25> MarkerSymbolTable;

// View values kept by the game window and read or set by the rules.
extern int ZoomLevel;
// The hex at the top-left corner of the map view.
extern int ViewOrigin;
extern int humanZoom;
extern int viewedSide;
extern int hoverTargetHex;
extern int advanceTargetHex;
// Puts the map's display, its marker symbols, the zoom, view and targets above as the program
// starts them.
void StartMapDisplay();

}  // namespace yrk
