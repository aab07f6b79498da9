#pragma once

#include <vector>

namespace cwr {

// Capacity of the per-redraw hex lists; beyond the largest map of 160 x 90 hexes.
inline constexpr int visibleHexCapacity = 25000;

// Hexes of the last listed block in listing order, and the top-left pixel of each listed hex,
// indexed by hex.
extern std::vector<int> visibleHexes;
extern std::vector<int> hexPixelX;
extern std::vector<int> hexPixelY;

// The zoom level shown, kept inside 0..2.
int Zoom();
// Top-left pixel of the hex's cell in the view, by the terrain set's cell shape.
void HexToPixel(int hex, int& x, int& y);
// The same, lifted by the hex's elevation while the elevation display is on.
void LiftedPixel(int hex, int& x, int& y);
// The hex under a pixel of the map view, corrected for the elevation display; -1 off the map.
int PixelToHex(int x, int y);
// Lift of a hex in the elevation display: level x (ZoomLevel x 3 + 3).
int ElevationOffset(int hex);
// Lists a block of hexes (clipped by the caller) with their pixels; returns the count.
int BuildVisibleHexList(int firstHex, int rows, int columns);

// Renders the visible block onto the parchment in offscreenMapBitmap (first the whole-map
// export while exportingMapImage is set); 0 without a battle.
int RenderMap();
// Draws a block of hexes with everything on them, clipped to the map.
void RenderHexes(int firstHex, int rows, int columns);

void BlitTerrainSymbolAtHex(int hex, int symbol);
void BlitTerrainSymbolAt(int symbol, int x, int y);
void DrawHexTerrain(int hex);
void DrawUnitCounter(int hex);
// The numbers of a board-game counter, drawn after every counter so that no neighbour covers them.
void DrawUnitCounterNumbers(int hex);
void DrawUnitFactors(int unit, int x, int y);
void DrawCommandRange(int leaderHex, int commandRange);
void DrawSelectionMarker();
void DrawMapText(int hex, int mapText);

// Move ViewOrigin by n columns or rows and render; the caller copies the map to the window.
void ScrollViewRight(int n);
void ScrollViewLeft(int n);
void ScrollViewUp(int n);
void ScrollViewDown(int n);

}  // namespace cwr
