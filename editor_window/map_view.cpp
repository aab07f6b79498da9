/*
 * Draws the hex map into offscreenMapBitmap and converts between hexes and view pixels. RenderMap
 * lays down the parchment and hands the block that starts at ViewOrigin to RenderHexes, which
 * lists the hexes, marks the selected unit's group and then draws terrain, command range, texts
 * and units, later layers covering earlier ones. Positions come from HexToPixel and LiftedPixel,
 * which read the shared ViewOrigin, ZoomLevel and elevation switch when called, so these must not
 * change during a redraw. The image export uses the same drawing path by swapping those globals
 * and putting them back.
 */
#include "editor_window/map_view.h"

#include "editor_window/editor_state.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/editor_services.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_hex_effects.h"
#include "scenario/unit_ratings.h"

#include <algorithm>
#include <stdexcept>

namespace cwr {

std::vector<int> visibleHexes;
// Sized once to the full capacity, because BuildVisibleHexList writes by hex number and not by
// position in the list. Entries of hexes outside the last listed block keep older pixels, so read
// them only for hexes in visibleHexes.
std::vector<int> hexPixelX(visibleHexCapacity);
std::vector<int> hexPixelY(visibleHexCapacity);

namespace {

// Terrain symbol of the leader mark and of the middle-column mark.
constexpr int leaderMarkSymbol = 132;
constexpr int middleColumnSymbol = 180;

// Picking lift in the elevation display by zoom, for level 2 and for level 3 or more.
constexpr int pickLift[3][2] = {{5, 10}, {10, 20}, {15, 30}};

// Tests both hexCount and the real size of hexList, so a hex that passes can index the list even
// when the two differ.
bool IsOnMap(int hex) {
    return hex >= 0 && hex < hexCount && hex < static_cast<int>(hexList.size());
}

bool IsValidUnit(int unit) {
    return unit >= 0 && unit < static_cast<int>(unitList.size());
}

// The listed pixel of a hex, lifted in the elevation display.
void BlitSymbol(const scenario::SymbolSet& set, int symbol, int x, int y, int width, int height) {
    // The symbol number is used unchecked, so callers test its range first. Width and height are
    // passed in because base terrain is cut at the hex cell's size and other symbols at their own.
    int zoom = Zoom();
    const auto& cell = set.symbols[static_cast<std::size_t>(symbol)].cells[zoom];
    platform::MaskedCopy(offscreenMapBitmap, x, y, set.sheets[zoom], set.masks[zoom],
                         {cell.left, cell.top, width, height});
}

// Structure, objective marker and stakes of a hex, after its terrain.
void DrawHexFeatures(int hex) {
    hextype_struct& cell = hexList[static_cast<std::size_t>(hex)];
    // An index past the end of the list is reset to -1 in the hex itself, so a redraw can change
    // the map data here.
    if (cell.structureIndex >= static_cast<int>(structureList.size())) {
        cell.structureIndex = -1;
    }
    if (cell.structureIndex >= 0) {
        BlitTerrainSymbolAtHex(
            hex, structureList[static_cast<std::size_t>(cell.structureIndex)].symbolIndex);
    }
    // The marker comes from the first objective, whichever one the hex names, hence the test for
    // an empty list.
    if (showObjectiveMarker != 0 && cell.objectiveIndex >= 0 && !objectiveList.empty()) {
        BlitTerrainSymbolAtHex(hex, objectiveList.front().markerSymbol);
    }
    if (cell.stakesSymbol > 0) {
        BlitTerrainSymbolAtHex(hex, cell.stakesSymbol);
    }
}

// Marks the selected unit's group for the map and finds its leader's hex and range.
void MarkCommandHighlight(int& leaderHex, int& leaderRange) {
    leaderHex = -1;
    leaderRange = 0;
    // Old marks are cleared over the whole map before the early returns, so a lost selection or
    // hidden units leave none behind.
    for (hextype_struct& cell : hexList) {
        cell.commandHighlight = 0;
    }
    if (!IsOnMap(selectedHex) || showUnits == 0) {
        return;
    }
    int unit = hexList[static_cast<std::size_t>(selectedHex)].unitIndex;
    if (!IsValidUnit(unit)) {
        return;
    }
    std::vector<int> roster;
    int leader = GroupRosterOfUnit(unit, roster);
    for (int member : roster) {
        int hex = unitList[static_cast<std::size_t>(member)].hexIndex;
        if (IsOnMap(hex)) {
            hexList[static_cast<std::size_t>(hex)].commandHighlight = 1;
        }
    }
    // The leader is marked after the roster, so its 2 replaces a 1 set in the loop above. When the
    // leader is off the map, leaderHex stays -1 and no range is drawn.
    if (leader >= 0) {
        const unit_struct& leaderUnit = unitList[static_cast<std::size_t>(leader)];
        if (IsOnMap(leaderUnit.hexIndex)) {
            leaderHex = leaderUnit.hexIndex;
            leaderRange = leaderUnit.commandRange;
            hexList[static_cast<std::size_t>(leaderHex)].commandHighlight = 2;
        }
    }
}

// The whole map at zoom 2 without grid, units, texts or selection, saved beside the scenarios.
void ExportMapImage() {
    // Computed in 64 bits and checked before any global is touched, so a refused size leaves the
    // view as it was.
    const long long width = static_cast<long long>(mapColumns) * hexStepX[2];
    const long long height = static_cast<long long>(mapRows) * hexStepY[2];
    if (!platform::ImageSizeAccepted(width, height)) {
        throw std::runtime_error("The map image of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels is too large to export.");
    }
    // RenderHexes and the pixel functions read these globals, so the view is saved, replaced for
    // the export and restored below. A selectedHex of -1 also stops MarkCommandHighlight from
    // finding a group, which keeps the leader mark and range out of the image.
    int savedSelected = selectedHex;
    int savedElevation = showElevation;
    int savedGrid = showMapGrid;
    int savedUnits = showUnits;
    int savedZoom = ZoomLevel;
    int savedText = showMapText;
    int savedWidth = mapBitmapWidth;
    int savedHeight = mapBitmapHeight;
    int savedOrigin = ViewOrigin;
    selectedHex = -1;
    showElevation = 0;
    showMapGrid = 0;
    showUnits = 0;
    ZoomLevel = 2;
    showMapText = 1;
    ViewOrigin = 0;
    mapBitmapWidth = mapColumns * hexStepX[2];
    mapBitmapHeight = mapRows * hexStepY[2];
    offscreenMapBitmap = platform::Raster(mapBitmapWidth, mapBitmapHeight, 0);
    RenderHexes(0, mapRows, mapColumns);
    // An empty name skips the write and counts as a failed save.
    std::string name = platform::BareFileStem(scenarioPath);
    bool saved = !name.empty() &&
                 platform::SaveBmp(platform::ProgramPath("scenarios/map images/" + name + ".bmp"),
                                   offscreenMapBitmap);
    selectedHex = savedSelected;
    showElevation = savedElevation;
    showMapGrid = savedGrid;
    showUnits = savedUnits;
    ZoomLevel = savedZoom;
    showMapText = savedText;
    mapBitmapWidth = savedWidth;
    mapBitmapHeight = savedHeight;
    ViewOrigin = savedOrigin;
    // RenderMap goes on to draw the normal view after the export, so the raster gets the view's
    // size again. The error for a failed save is thrown only after the settings are back.
    offscreenMapBitmap = platform::Raster(mapBitmapWidth, mapBitmapHeight, 0);
    if (!saved) {
        throw std::runtime_error("Could not write the map image " + name + ".bmp");
    }
}

}  // namespace

// The result indexes three-entry tables such as pickLift, so a ZoomLevel of 5 reads as 2.
int Zoom() {
    return std::clamp(ZoomLevel, 0, 2);
}

// Pixel y grows downwards, so the lift is subtracted to raise the hex on the screen.
void LiftedPixel(int hex, int& x, int& y) {
    HexToPixel(hex, x, y);
    if (showElevation != 0) {
        y -= ElevationOffset(hex);
    }
}

// Works from the column and row distance to ViewOrigin. With 100 columns and ViewOrigin 203
// (column 3, row 2), hex 305 is column 5, row 3, so it lies two steps right and one step down,
// before the stagger. Hexes left of or above the origin get negative pixels.
void HexToPixel(int hex, int& x, int& y) {
    int zoom = Zoom();
    if (mapColumns <= 0) {
        x = 0;
        y = 0;
        return;
    }
    int c = hex % mapColumns;
    int r = hex / mapColumns;
    int c0 = ViewOrigin % mapColumns;
    int r0 = ViewOrigin / mapColumns;
    x = hexStepX[zoom] * (c - c0);
    y = hexStepY[zoom] * (r - r0);
    // The stagger follows the column or row on the map, not in the view, so a hex keeps its
    // half-step offset when the view scrolls by an odd number.
    if (terrainSymbolSet.cellShape == 1 && c % 2 == 1) {
        y += hexStepY[zoom] / 2;
    } else if (terrainSymbolSet.cellShape == 2 && r % 2 == 1) {
        x += hexStepX[zoom] / 2;
    }
}

int PixelToHex(int x, int y) {
    int zoom = Zoom();
    int stepX = hexStepX[zoom];
    int stepY = hexStepY[zoom];
    if (stepX <= 0 || stepY <= 0 || mapColumns <= 0) {
        return -1;
    }
    int c0 = ViewOrigin % mapColumns;
    int r0 = ViewOrigin / mapColumns;
    // The first two pixels at the left and top are a margin; clamping to 0 assigns them to the
    // first column and row.
    int px = std::max(x - 2, 0);
    int py = std::max(y - 2, 0);
    int column = c0 + px / stepX;
    if (column < 0 || column >= mapColumns) {
        return -1;
    }
    bool odd = column % 2 == 1;
    if (odd) {
        py -= stepY >> 2;
    }
    // In an odd column py can be slightly negative at the top. Integer division rounds towards
    // zero, so such a pixel still falls in the first visible row instead of the one above.
    int row = r0 + py / stepY;
    if (row < 0 || row >= mapRows) {
        return -1;
    }
    int hex = row * mapColumns + column;
    if (hex >= hexCount) {
        return -1;
    }
    if (showElevation == 0) {
        return hex;
    }
    int level = HexElevation(hex);
    if (level < 2) {
        return hex;
    }
    // The hex found so far ignores the lift, so the pixel is moved down and the row worked out
    // again in the same column. At zoom 2 a hex of level 2 adds 15 pixels and one of level 3 adds
    // 30; lower levels returned above without correction.
    int lift = pickLift[zoom][level >= 3 ? 1 : 0];
    int lowered = std::max(y + lift - 2, 0);
    if (odd) {
        lowered -= stepY >> 2;
    }
    int lowerRow = r0 + lowered / stepY;
    return lowerRow < mapRows ? lowerRow * mapColumns + column : -1;
}

// Goes by the clamped zoom: at zoom 1 a hex of level 2 is lifted by 2 x 6 = 12 pixels.
int ElevationOffset(int hex) {
    return HexElevation(hex) * (Zoom() * 3 + 3);
}

int BuildVisibleHexList(int firstHex, int rows, int columns) {
    visibleHexes.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int hex = firstHex + r * mapColumns + c;
            // The pixel lists are indexed by hex and have this fixed size, so a larger number
            // would write past their end.
            if (hex < 0 || hex >= visibleHexCapacity) {
                continue;
            }
            HexToPixel(hex, hexPixelX[static_cast<std::size_t>(hex)],
                       hexPixelY[static_cast<std::size_t>(hex)]);
            visibleHexes.push_back(hex);
        }
    }
    return static_cast<int>(visibleHexes.size());
}

int RenderMap() {
    if (battleActive == 0) {
        return 0;
    }
    // The flag is read here but not cleared, so it is for the caller to reset it; while it stays
    // set, another redraw exports again.
    if (exportingMapImage != 0) {
        ExportMapImage();
    }
    int zoom = Zoom();
    if (offscreenMapBitmap.width() != mapBitmapWidth ||
        offscreenMapBitmap.height() != mapBitmapHeight) {
        offscreenMapBitmap = platform::Raster(mapBitmapWidth, mapBitmapHeight, 0);
    }
    // Covers the whole raster, which also wipes the previous frame before the hexes are drawn.
    const platform::Raster& parchment = editorPictures.parchment;
    if (parchment.empty()) {
        offscreenMapBitmap.fill(0);
    } else {
        platform::StretchCopy(offscreenMapBitmap, {0, 0, mapBitmapWidth, mapBitmapHeight},
                              parchment, {0, 0, parchment.width(), parchment.height()});
    }
    // A step of 0 would divide by zero, so the map then shows only the background. The divisions
    // count whole steps: 700 pixels at a step of 48 give 14 rows.
    if (hexStepX[zoom] > 0 && hexStepY[zoom] > 0) {
        RenderHexes(ViewOrigin, mapBitmapHeight / hexStepY[zoom], mapBitmapWidth / hexStepX[zoom]);
    }
    return 1;
}

void RenderHexes(int firstHex, int rows, int columns) {
    if (firstHex < 0 || firstHex >= static_cast<int>(hexList.size()) || mapColumns <= 0) {
        return;
    }
    int firstColumn = firstHex % mapColumns;
    int firstRow = firstHex / mapColumns;
    // Without this limit a block would run over the right edge into the next row. From column 150
    // of 160, a request for 20 columns becomes 10.
    rows = std::min(rows, mapRows - firstRow);
    columns = std::min(columns, mapColumns - firstColumn);
    if (rows <= 0 || columns <= 0) {
        return;
    }
    BuildVisibleHexList(firstHex, rows, columns);

    int leaderHex = -1;
    int leaderRange = 0;
    MarkCommandHighlight(leaderHex, leaderRange);

    // Lower levels are drawn first, so raised hexes overlap those below them. The selection marker
    // follows its own level, which lets higher ground drawn later cover it.
    if (showElevation != 0) {
        for (int level = 1; level <= 3; ++level) {
            bool drewSelected = false;
            for (int hex : visibleHexes) {
                if (HexElevation(hex) != level) {
                    continue;
                }
                DrawHexTerrain(hex);
                DrawHexFeatures(hex);
                drewSelected = drewSelected || hex == selectedHex;
            }
            if (drewSelected) {
                DrawSelectionMarker();
            }
        }
    } else {
        for (int hex : visibleHexes) {
            DrawHexTerrain(hex);
            if (hex == leaderHex) {
                BlitTerrainSymbolAtHex(hex, leaderMarkSymbol);
            }
            DrawHexFeatures(hex);
        }
    }
    // Drawn before texts and units, so the hatched range lies beneath them.
    if (leaderHex >= 0) {
        DrawCommandRange(leaderHex, leaderRange);
    }
    if (exportingMapImage == 0 && showMapText != 0) {
        for (int hex : visibleHexes) {
            int text = hexList[static_cast<std::size_t>(hex)].mapTextIndex;
            if (text >= 0) {
                DrawMapText(hex, text);
            }
        }
    }
    if (showUnits != 0) {
        bool selectedInView = false;
        for (int hex : visibleHexes) {
            selectedInView = selectedInView || hex == selectedHex;
            const hextype_struct& cell = hexList[static_cast<std::size_t>(hex)];
            if (IsValidUnit(cell.unitIndex)) {
                DrawUnitCounter(hex);
                if (showReinforcementMarkers != 0 && cell.reinforcementMarker >= 0) {
                    BlitTerrainSymbolAtHex(hex, cell.reinforcementMarker);
                }
            }
        }
        // A second pass, since a number drawn together with its counter could be covered by the
        // next counter.
        for (int hex : visibleHexes) {
            if (IsValidUnit(hexList[static_cast<std::size_t>(hex)].unitIndex)) {
                DrawUnitCounterNumbers(hex);
            }
        }
        if (showElevation == 0 && selectedInView) {
            DrawSelectionMarker();
        }
    }
}

// A symbol outside the set is ignored, so callers can pass -1 for none.
void BlitTerrainSymbolAtHex(int hex, int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(terrainSymbolSet.symbols.size())) {
        return;
    }
    int x = 0;
    int y = 0;
    LiftedPixel(hex, x, y);
    const auto& cell = terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[Zoom()];
    BlitSymbol(terrainSymbolSet, symbol, x, y, cell.width(), cell.height());
}

void BlitTerrainSymbolAt(int symbol, int x, int y) {
    if (symbol < 0 || symbol >= static_cast<int>(terrainSymbolSet.symbols.size())) {
        return;
    }
    const auto& cell = terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[Zoom()];
    BlitSymbol(terrainSymbolSet, symbol, x, y, cell.width(), cell.height());
}

void DrawHexTerrain(int hex) {
    if (!IsOnMap(hex)) {
        return;
    }
    const hextype_struct& cell = hexList[static_cast<std::size_t>(hex)];
    int count = static_cast<int>(terrainSymbolSet.symbols.size());
    int x = 0;
    int y = 0;
    LiftedPixel(hex, x, y);
    // Base terrain is cut at the hex cell's size, unlike the overlays, which use their symbol's
    // own size.
    if (cell.baseTerrain >= 0 && cell.baseTerrain < count) {
        const scenario::CellSize& size = HexCellSize[static_cast<std::size_t>(Zoom())];
        BlitSymbol(terrainSymbolSet, cell.baseTerrain, x, y, size.width, size.height);
    }
    // A layer naming a symbol the set lacks is skipped; the layers above it are drawn.
    for (int layer : cell.overlay) {
        BlitTerrainSymbolAtHex(hex, layer);
    }
    if (exportingMapImage == 0 && cell.caltropsSymbol != 0) {
        BlitTerrainSymbolAtHex(hex, cell.caltropsSymbol);
    }
    bool edge = IsMapEdgeHex(hex);
    // Marks the column at half the map's width, column 80 of 160, except on edge hexes.
    if (exportingMapImage == 0 && !edge && hex % mapColumns == mapColumns / 2) {
        BlitTerrainSymbolAtHex(hex, middleColumnSymbol);
    }
    if (showMapGrid != 0 && !edge) {
        BlitTerrainSymbolAtHex(hex, mapMarkerWords[2]);
    }
}

void DrawSelectionMarker() {
    if (editorMode == 1 || editorMode == 2 || !IsOnMap(selectedHex)) {
        return;
    }
    int x = 0;
    int y = 0;
    HexToPixel(selectedHex, x, y);
    // Skips a selected hex left of or above the view. The test uses the unlifted pixel, while the
    // marker itself is drawn with the lift.
    if (x >= 0 && y >= 0) {
        BlitTerrainSymbolAtHex(selectedHex, mapMarkerWords[1]);
    }
}

// No limit is applied here, so the caller must keep ViewOrigin on the map. With 100 columns,
// moving 10 right from 95 gives 105, which is column 5 of the next row.
void ScrollViewRight(int n) {
    ViewOrigin += n;
    RenderMap();
}

void ScrollViewLeft(int n) {
    ViewOrigin -= n;
    RenderMap();
}

// One row up is mapColumns hexes back. Should ViewOrigin fall below 0, RenderHexes returns at once
// and only the background shows.
void ScrollViewUp(int n) {
    ViewOrigin -= n * mapColumns;
    RenderMap();
}

void ScrollViewDown(int n) {
    ViewOrigin += n * mapColumns;
    RenderMap();
}

}  // namespace cwr
