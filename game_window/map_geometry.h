#pragma once

#include "platform/core/raster.h"

#include <array>
#include <cstdint>
#include <vector>

namespace yrk {

// The game window's part of the map display record (the rules' part, with the cell pitches, is
// battle's mapDisplay): the cached static layers and the drawing's own switches.
struct MapGeometry {
    std::uint8_t useCachedLayers = 1;
    std::uint8_t showObjectiveMarkers = 1;
    std::uint8_t showReinforcementMarkers = 1;
    std::array<platform::Raster, 3> zoomBitmaps;
    // Which levels' layers are built since zoomBitmapsValid was last cleared.
    std::array<std::uint8_t, 3> layerBuilt{};
};

extern MapGeometry mapGeometry;

// View state: ViewOrigin's column and row, the map window's size, the drawing extent (the
// window plus two columns and rows), the whole hexes that fit, and the pointer (-1 when outside).
extern int viewColumn;
extern int viewRow;
extern int viewWidth;
extern int viewHeight;
extern int mapBitmapWidth;
extern int mapBitmapHeight;
extern int visibleColumns;
extern int visibleRows;
extern int mousePosX;
extern int mousePosY;
// 1 while the program itself moves the scroll bars.
extern std::uint8_t scrollSyncBusy;

// The hexes of the last listed block in listing order, and the top-left pixel of each listed hex
// by hex index (sized to the map).
extern std::vector<int> visibleHexes;
extern std::vector<int> hexPixelX;
extern std::vector<int> hexPixelY;

// The frame every redraw draws into, of the map window's size.
extern platform::Raster offscreenMapBitmap;
// Puts the geometry, the measures, the pointer and the buffers above as the program starts them.
void StartMapGeometry();

// The zoom level brought into 0..2.
int CurrentZoom();
int ColPitch();
int RowPitch();

// Top-left pixel of the hex's cell in the view; returns the parity of its column (1 odd).
int HexToPixel(int hex, int& x, int& y);
// The hex under a pixel of the map window, corrected for the elevation display; -1 off the map.
int PixelToHex(int x, int y, int unused = 0);
// The lift of a hex in the elevation display: its level x (zoom x 3 + 3).
int GetElevationPixelOffset(int hex);
// Lists a block of hexes (first hex, rows, columns) with their pixels; returns the count.
int BuildVisibleHexList(int first, int rows, int columns);
void UpdateViewRowCol();
// The hex lies strictly inside the visible block (its first and last rows and columns excluded).
int IsHexInView(int hex);
int IsUnitInView(int unit);
// Moves ViewOrigin so that the hex is near the view's centre; does not redraw.
void CenterViewOnHex(int hex);

// A window over the map, in the map window's pixels.
struct ViewArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Whether the hex's cell reaches into the area at the present origin.
bool IsHexUnder(int hex, const ViewArea& area);
// Moves ViewOrigin as little as it can (to an even column and row inside the map) so that the
// hex is in view and its cell clear of the area; false, with the origin kept, where no place of
// the view is. Does not redraw.
bool MoveViewClearOf(int hex, const ViewArea& area);

// Recomputes the drawing extent and the visible block for a map window of the given size, keeps
// offscreenMapBitmap at that size (std::bad_alloc when it cannot be made) and, with a battle
// loaded, keeps the origin inside the map at an even column and row.
void ComputeViewportFor(int width, int height);

// Switches ZoomLevel to the level with the hex at the view's centre kept (the origin inside the
// map, at an even column and row); a level outside 0..2 is ignored.
void ZoomViewTo(int level);

// The view origin moved by n columns or rows (no clamping), then the frame redrawn.
void ScrollMapRight(int n);
void ScrollMapLeft(int n);
void ScrollMapUp(int n);
void ScrollMapDown(int n);

}  // namespace yrk
