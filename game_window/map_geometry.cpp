/*
 * Turns hex indices into pixels of the map window and back, and keeps the view origin on the map.
 * A hex index is row x columns + column, and ViewOrigin is the index of the hex at the view's
 * top-left, so most functions begin by splitting it into a row and a column. Cell pitches follow
 * the zoom level through CurrentZoom. ComputeViewportFor has to run after viewWidth, viewHeight or
 * the zoom changes, because IsHexInView, CenterViewOnHex and MoveViewClearOf rely on the
 * visibleColumns and visibleRows it sets. Of the functions that move the origin, the ScrollMap
 * ones alone also redraw.
 */
#include "game_window/map_geometry.h"

#include "battle/state/battle_records.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/terrain.h"
#include "game_window/map_drawing.h"

#include <algorithm>
#include <cstdlib>

namespace yrk {
namespace {

// The view's measures as the program starts: no view laid out yet, the pointer off the map.
struct StartState {
    int viewColumn = 0;
    int viewRow = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int mapBitmapWidth = 0;
    int mapBitmapHeight = 0;
    int visibleColumns = 0;
    int visibleRows = 0;
    int mousePosX = -1;
    int mousePosY = -1;
    std::uint8_t scrollSyncBusy = 0;
};

}  // namespace

MapGeometry mapGeometry;
// Put by StartMapGeometry, which the main window runs as it is built.
int viewColumn;
int viewRow;
int viewWidth;
int viewHeight;
int mapBitmapWidth;
int mapBitmapHeight;
int visibleColumns;
int visibleRows;
int mousePosX;
int mousePosY;
std::uint8_t scrollSyncBusy;
std::vector<int> visibleHexes;
std::vector<int> hexPixelX;
std::vector<int> hexPixelY;
platform::Raster offscreenMapBitmap;

// ViewOrigin, ZoomLevel and mapDisplay are not reset here; they keep whatever they held.
void StartMapGeometry() {
    const StartState start;
    mapGeometry = MapGeometry();
    viewColumn = start.viewColumn;
    viewRow = start.viewRow;
    viewWidth = start.viewWidth;
    viewHeight = start.viewHeight;
    mapBitmapWidth = start.mapBitmapWidth;
    mapBitmapHeight = start.mapBitmapHeight;
    visibleColumns = start.visibleColumns;
    visibleRows = start.visibleRows;
    mousePosX = start.mousePosX;
    mousePosY = start.mousePosY;
    scrollSyncBusy = start.scrollSyncBusy;
    visibleHexes.clear();
    hexPixelX.clear();
    hexPixelY.clear();
    offscreenMapBitmap = platform::Raster();
}

namespace {

// The lift the picking adds for a hex of level 2, and of level 3 or more, by zoom level.
constexpr int kPickLift[3][2] = {{5, 10}, {10, 20}, {15, 30}};

int Columns() {
    return mapDisplay.columns;
}

// A division that gives 0 for a step that is not positive (no map loaded yet).
int Steps(int length, int step) {
    return step > 0 ? length / step : 0;
}

// A view origin's column or row: not negative, and even (an odd value lowered by one).
int EvenDown(int v) {
    v = std::max(v, 0);
    // An even origin column means that the view's leftmost column is one that HexToPixel does not
    // shift down. For example, 35 becomes 34.
    return v & ~1;
}

// The origin of a view of rows x columns whole hexes at row r0, column c0: moved back so that
// the view ends at the map's edge (unless it is the map's corner), then not negative and even.
int ClampedOrigin(int r0, int c0, int rows, int columns) {
    // On a map of 50 columns with 15 visible, c0 = 40 is moved back to 35 and then evened to 34.
    // Where the view is larger than the map the difference is negative, and EvenDown brings it to
    // 0.
    if (!(c0 == 0 && r0 == 0)) {
        if (c0 + columns > mapDisplay.columns) {
            c0 = mapDisplay.columns - columns;
        }
        if (r0 + rows > mapDisplay.rows) {
            r0 = mapDisplay.rows - rows;
        }
    }
    return EvenDown(r0) * mapDisplay.columns + EvenDown(c0);
}

}  // namespace

int CurrentZoom() {
    return std::clamp(ZoomLevel, 0, 2);
}

int ColPitch() {
    return mapDisplay.colPitch[CurrentZoom()];
}

int RowPitch() {
    return mapDisplay.rowPitch[CurrentZoom()];
}

// Odd columns sit half a row lower. With 40 columns and the origin at 0, hex 83 is row 2, column
// 3, so x is 3 column pitches and y is 2 row pitches plus a half. Hexes left of or above the
// origin get negative pixels.
int HexToPixel(int hex, int& x, int& y) {
    const int columns = std::max(Columns(), 1);
    const int c = hex % columns;
    const int r = hex / columns;
    const int c0 = ViewOrigin % columns;
    const int r0 = ViewOrigin / columns;
    x = ColPitch() * (c - c0);
    y = RowPitch() * (r - r0);
    const int odd = c & 1;
    if (odd) {
        y += RowPitch() / 2;
    }
    return odd;
}

// Works in two passes: the first finds the hex as if the map were flat, the second moves the row
// down by the lift of that hex's elevation. The column comes from x alone and is the same in both.
int PixelToHex(int x, int y, int) {
    const int colPitch = ColPitch();
    const int rowPitch = RowPitch();
    const int columns = Columns();
    if (colPitch <= 0 || rowPitch <= 0 || columns <= 0) {
        return -1;
    }
    const int c0 = ViewOrigin % columns;
    const int r0 = ViewOrigin / columns;
    const int px = std::max(x - 2, 0);
    int py = std::max(y - 2, 0);
    const int column = c0 + px / colPitch;
    if (column < 0 || column >= columns) {
        return -1;
    }
    const bool odd = column & 1;
    if (odd) {
        py -= rowPitch >> 2;
    }
    // In an odd column py can be slightly negative, but by less than one row pitch, so the
    // division still gives 0 and the row stays r0.
    const int row = r0 + py / rowPitch;
    if (row < 0 || row >= mapDisplay.rows) {
        return -1;
    }
    const int hex = row * columns + column;
    if (hex >= mapDisplay.hexCount) {
        return -1;
    }
    if (showElevation == 0) {
        return hex;
    }
    const int level = GetHexElevation(hex);
    if (level < 2) {
        return hex;
    }
    const int lift = kPickLift[CurrentZoom()][level >= 3 ? 1 : 0];
    // With a row pitch of 40, zoom 1 and level 3 the lift is 20: y = 35 in an even column gives 33
    // / 40 = 0 at first, then 53 / 40 = 1, one row further down.
    int lifted = std::max(y + lift - 2, 0);
    if (odd) {
        lifted -= rowPitch >> 2;
    }
    const int liftedRow = r0 + lifted / rowPitch;
    return liftedRow < mapDisplay.rows ? liftedRow * columns + column : -1;
}

int GetElevationPixelOffset(int hex) {
    // A level adds 3, 6 or 9 pixels at zoom 0, 1 or 2, so level 2 at zoom 1 gives 12.
    return GetHexElevation(hex) * (CurrentZoom() * 3 + 3);
}

int BuildVisibleHexList(int first, int rows, int columns) {
    const std::size_t hexes = static_cast<std::size_t>(std::max(mapDisplay.hexCount, 0));
    // The pixel tables only grow, and entries of hexes outside the block just listed keep older
    // values; read them only for hexes in visibleHexes.
    if (hexPixelX.size() < hexes) {
        hexPixelX.resize(hexes);
        hexPixelY.resize(hexes);
    }
    // Cleared before the checks, so a call with no map or a negative first hex leaves an empty
    // list and not the previous one.
    visibleHexes.clear();
    if (Columns() <= 0 || first < 0) {
        return 0;
    }
    int rowX = 0;
    int rowTop = 0;
    HexToPixel(first, rowX, rowTop);
    const int firstColumn = first % Columns();
    // HexToPixel has added the half row when the first column is odd. It is taken off so that
    // rowTop is the top of the even columns, and the loop adds it back column by column.
    if (firstColumn & 1) {
        rowTop -= RowPitch() / 2;
    }
    int rowStart = first;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int hex = rowStart + c;
            // Rows beyond the end of the map are skipped, so the count can be less than rows x
            // columns.
            if (hex < 0 || static_cast<std::size_t>(hex) >= hexes) {
                continue;
            }
            visibleHexes.push_back(hex);
            hexPixelX[hex] = rowX + c * ColPitch();
            hexPixelY[hex] = rowTop + (((firstColumn + c) & 1) ? RowPitch() / 2 : 0);
        }
        rowStart += Columns();
        rowTop += RowPitch();
    }
    return static_cast<int>(visibleHexes.size());
}

void UpdateViewRowCol() {
    const int columns = std::max(Columns(), 1);
    viewColumn = ViewOrigin % columns;
    viewRow = ViewOrigin / columns;
}

int IsHexInView(int hex) {
    const int columns = Columns();
    if (hex < 0 || columns <= 0) {
        return 0;
    }
    const int r0 = ViewOrigin / columns;
    const int c0 = ViewOrigin % columns;
    const int r = hex / columns;
    const int c = hex % columns;
    // Strict on both sides: with r0 = 4 and 10 visible rows, rows 5 to 13 count, while 4 and 14 do
    // not.
    return (r0 < r && r < r0 + visibleRows && c0 < c && c < c0 + visibleColumns) ? 1 : 0;
}

int IsUnitInView(int unit) {
    if (!IsValidUnit(unit)) {
        return 0;
    }
    return IsHexInView(UnitAt(unit).hexIndex);
}

void CenterViewOnHex(int hex) {
    const int columns = Columns();
    if (hex < 0 || hex >= mapDisplay.hexCount || columns <= 0) {
        return;
    }
    const int c = hex % columns;
    const int r = hex / columns;
    // An odd value goes up here, where EvenDown lowers it: 50 columns less 15 visible gives 35,
    // which becomes 36.
    auto evenUp = [](int v) {
        v = std::max(v, 0);
        return (v & 1) ? v + 1 : v;
    };
    int c0 = evenUp(c - Steps(viewWidth, ColPitch()) / 2);
    int r0 = evenUp(r - Steps(viewHeight, RowPitch()) / 2);
    ViewOrigin = r0 * columns + c0;
    if (c0 + visibleColumns > columns) {
        c0 = evenUp(columns - visibleColumns);
        ViewOrigin = r0 * columns + c0;
    }
    if (r0 + visibleRows > mapDisplay.rows) {
        r0 = evenUp(mapDisplay.rows - visibleRows);
        ViewOrigin = r0 * columns + c0;
    }
}

bool IsHexUnder(int hex, const ViewArea& area) {
    if (hex < 0 || hex >= mapDisplay.hexCount || area.width <= 0 || area.height <= 0) {
        return false;
    }
    int x = 0;
    int y = 0;
    HexToPixel(hex, x, y);
    // A cell reaches a third of a column past the next column's start.
    const int right = x + ColPitch() + ColPitch() / 3;
    const int bottom = y + RowPitch();
    // The rectangles must truly overlap; edges that only touch do not count. The cell's place
    // depends on ViewOrigin, so the answer holds for the present origin only.
    return x < area.left + area.width && area.left < right && y < area.top + area.height &&
           area.top < bottom;
}

bool MoveViewClearOf(int hex, const ViewArea& area) {
    const int columns = Columns();
    if (hex < 0 || hex >= mapDisplay.hexCount || columns <= 0) {
        return false;
    }
    const int kept = ViewOrigin;
    const int r0 = kept / columns;
    const int c0 = kept % columns;
    int best = -1;
    int bestDistance = 0;
    // Tries the even origins from the top-left corner on. The r == 0 and c == 0 cases let the
    // corner be tried even when the map is smaller than the view.
    for (int r = 0; r == 0 || r + visibleRows <= mapDisplay.rows; r += 2) {
        for (int c = 0; c == 0 || c + visibleColumns <= columns; c += 2) {
            const int distance = std::abs(r - r0) + std::abs(c - c0);
            // Distance is rows plus columns moved: from row 10, column 20 to row 12, column 16 is
            // 6. On a tie the first one found stays.
            if (best >= 0 && distance >= bestDistance) {
                continue;
            }
            // IsHexInView and IsHexUnder read the global origin, so each candidate is put there
            // for the test; the line after the loops must set the final value or restore the old
            // one.
            ViewOrigin = r * columns + c;
            if (IsHexInView(hex) != 0 && !IsHexUnder(hex, area)) {
                best = ViewOrigin;
                bestDistance = distance;
            }
        }
    }
    ViewOrigin = best >= 0 ? best : kept;
    return best >= 0;
}

void ComputeViewportFor(int width, int height) {
    // The extent and the visible block come from viewWidth and viewHeight, which must be set
    // beforehand; the parameters only size the offscreen bitmap.
    mapBitmapWidth = 2 * ColPitch() + viewWidth;
    mapBitmapHeight = 2 * RowPitch() + viewHeight;
    visibleColumns = Steps(viewWidth, ColPitch());
    visibleRows = Steps(viewHeight, RowPitch());
    mapDisplay.hexCount = mapDisplay.columns * mapDisplay.rows;
    if (offscreenMapBitmap.width() != width || offscreenMapBitmap.height() != height) {
        offscreenMapBitmap = platform::Raster(width, height);
    }
    const int columns = mapDisplay.columns;
    if (mapDisplay.mapLoaded == 0 || columns <= 0) {
        return;
    }
    ViewOrigin =
        ClampedOrigin(ViewOrigin / columns, ViewOrigin % columns, visibleRows, visibleColumns);
}

void ZoomViewTo(int level) {
    const int columns = mapDisplay.columns;
    if (level < 0 || level > 2 || columns <= 0) {
        return;
    }
    ZoomLevel = CurrentZoom();
    // The centre has to be measured with the old pitches, before ZoomLevel changes. With a view
    // 800 wide, a pitch going from 40 to 80 and the origin at column 10, the centre is 10 + 10 =
    // 20 and the new origin 20 - 5 = 15, evened to 14.
    const int centreColumn = ViewOrigin % columns + Steps(viewWidth, ColPitch()) / 2;
    const int centreRow = ViewOrigin / columns + Steps(viewHeight, RowPitch()) / 2;
    ZoomLevel = level;
    // Counted afresh because visibleColumns and visibleRows still belong to the old zoom until
    // ComputeViewportFor runs.
    const int fitColumns = Steps(viewWidth, ColPitch());
    const int fitRows = Steps(viewHeight, RowPitch());
    ViewOrigin =
        ClampedOrigin(centreRow - fitRows / 2, centreColumn - fitColumns / 2, fitRows, fitColumns);
}

void ScrollMapRight(int n) {
    ViewOrigin += n;
    RedrawMapView();
}

void ScrollMapLeft(int n) {
    ViewOrigin -= n;
    RedrawMapView();
}

void ScrollMapUp(int n) {
    // A row is a full map width of indices: with 40 columns, n = 2 takes off 80. An even n keeps
    // the origin's row even.
    ViewOrigin -= n * Columns();
    RedrawMapView();
}

void ScrollMapDown(int n) {
    ViewOrigin += n * Columns();
    RedrawMapView();
}

}  // namespace yrk
