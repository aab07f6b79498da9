/*
 * Draws the hex map off screen and composes it with the parchment and corner ornaments for the map
 * window. Terrain, structures and the grid are drawn once per zoom level into a cached layer;
 * RedrawMapView builds the shown level when it is stale, and DrawMapRegion copies it and adds the
 * changing marks, texts and counters. The drawing functions take no destination: they use the
 * shared DrawingTarget, current blitter, view origin and zoom, which scope objects or callers swap
 * and put back. Large layers are drawn by several threads, each kept to its own band of rows.
 */
#include "game_window/map_drawing.h"

#include "battle/rules/battle_groups.h"
#include "battle/rules/movement_range.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"
#include "game_window/game_globals.h"
#include "game_window/main_form.h"
#include "game_window/map_geometry.h"
#include "platform/core/pixel_rows.h"
#include "turns/turn_flags.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace yrk {

// Filled through TMainForm::LoadCounterImages. Images are indexed by side and then zoom, masks by
// zoom alone, so both sides must share one outline.
display::CounterImages counterImages;

namespace {

// Returns the pointer by reference so that DrawingTargetScope can swap it. There is one slot for
// all threads, unlike rowBand: the band threads must all reach the layer chosen by the thread that
// started them.
platform::Raster*& TargetSlot() {
    static platform::Raster* target = &offscreenMapBitmap;
    return target;
}

platform::Rect Whole(const platform::Raster& r) {
    return {0, 0, r.width(), r.height()};
}

// Map data may name a negative code or one beyond the loaded set; this test must pass before a
// code indexes symbols.
bool InSet(const scenario::SymbolSet& set, int symbol) {
    return symbol >= 0 && symbol < static_cast<int>(set.symbols.size());
}

// The target rows [top, bottom) this thread's symbol copies are kept to while the cached layer
// is built in bands.
struct RowBand {
    // The defaults set no lower limit, so outside a banded build symbols are cut only at the top
    // edge of the target.
    int top = 0;
    int bottom = INT_MAX;
};
// One copy per thread lets each band set its limits without locks and without disturbing the
// others.
thread_local RowBand rowBand;

// The masked copy (AND with the mask, then OR) of a rectangle of a set's sheet.
void BlitFromSet(const scenario::SymbolSet& set, int zoom, platform::Rect from, int x, int y) {
    const platform::Raster& sheet = set.sheets[zoom];
    if (sheet.empty()) {
        return;
    }
    // Cuts the copy to the band. A symbol 40 rows high at y 50 in band [64, 128) gives top 64 and
    // bottom 90: the source starts 14 rows lower and 26 rows are copied. The band above draws the
    // other 14, so the pieces join exactly.
    const int top = std::max(y, rowBand.top);
    const int bottom = std::min(y + from.height, rowBand.bottom);
    if (top >= bottom) {
        return;
    }
    from.y += top - y;
    from.height = bottom - top;
    platform::MaskedCopy(DrawingTarget(), x, top, sheet, set.masks[zoom], from);
}

// The default blitter. It holds no state and looks up the zoom and target on each call, so the
// band threads can share it. Only the symbol copies obey rowBand; counters, bases and indicators
// are drawn whole and so must stay out of the banded layer.
class FrameBlitter : public MapBlitter {
public:
    void terrainSymbol(int symbol, int x, int y) override {
        const int z = CurrentZoom();
        const auto& cell = terrainSymbolSet.symbols[symbol].cells[z];
        // Terrain cells take their size from HexCellSize, as all fill one hex, while unit symbols
        // below use the size of their own cell.
        BlitFromSet(terrainSymbolSet, z,
                    {cell.left, cell.top, HexCellSize[z].width, HexCellSize[z].height}, x, y);
    }
    void unitSymbol(int symbol, int x, int y) override {
        const int z = CurrentZoom();
        const auto& cell = unitSymbolSet.symbols[symbol].cells[z];
        BlitFromSet(unitSymbolSet, z, {cell.left, cell.top, cell.width(), cell.height()}, x, y);
    }
    void counterBox(int side, int x, int y) override {
        blitWhole(counterImages.box.at(side).at(CurrentZoom()),
                  counterImages.boxMask.at(CurrentZoom()), x, y);
    }
    void miniatureBase(int side, int x, int y) override {
        blitWhole(counterImages.base.at(side).at(CurrentZoom()),
                  counterImages.baseMask.at(CurrentZoom()), x, y);
    }
    void indicator(MapIndicator kind, int x, int y) override {
        const platform::Raster& image = kind == MapIndicator::Leader ? systemImages.leaderIndicator
                                        : kind == MapIndicator::GroupMember
                                            ? systemImages.groupIndicator
                                            : systemImages.outOfCommandIndicator;
        // Colour 0 is the key: black pixels of the indicator are left out and the map shows
        // through.
        platform::ColourKeyedCopy(DrawingTarget(), x, y, image,
                                  {0, 0, image.width(), image.height()}, 0);
    }

private:
    static void blitWhole(const platform::Raster& image, const platform::Mask& mask, int x, int y) {
        // An image that has not been loaded is skipped, so the rest of the map can still be drawn.
        if (image.empty()) {
            return;
        }
        platform::MaskedCopy(DrawingTarget(), x, y, image, mask,
                             {0, 0, image.width(), image.height()});
    }
};

// Created on first use, which lets BlitterSlot rely on it whatever the order of static
// initialisation. Its address also tells DrawStaticLayerInBands whether the default blitter is in
// use.
FrameBlitter& TheFrameBlitter() {
    static FrameBlitter frame;
    return frame;
}

MapBlitter*& BlitterSlot() {
    static MapBlitter* blitter = &TheFrameBlitter();
    return blitter;
}

// Pixels by which a hex is raised in the elevation display, 0 in the flat one. Callers subtract it
// from y, so a positive lift moves the hex up the screen.
int Lift(int hex) {
    return showElevation != 0 ? GetElevationPixelOffset(hex) : 0;
}

// The group of the marked hex's unit: its members' hexes get their side as mark; the leader's
// hex and command range are returned for the ellipse (hex -1 when there is no active leader).
std::pair<int, int> MarkSelectedGroup() {
    // A mark beyond the current map is removed for good, not merely skipped, so later code does
    // not index with it.
    if (markedHex >= mapDisplay.hexCount) {
        markedHex = -1;
    }
    if (markedHex < 0) {
        return {-1, 0};
    }
    const int unit = HexAt(markedHex).unitIndex;
    if (!IsValidUnit(unit)) {
        return {-1, 0};
    }
    std::vector<int> members;
    const int leader = ListGroupUnits(-1, unit, members, 2);
    std::pair<int, int> ellipse{-1, 0};
    // A leader whose status is 0 or less gives no ellipse, but the members below are still marked.
    if (IsValidUnit(leader) && UnitAt(leader).status > 0) {
        ellipse = {UnitAt(leader).hexIndex, UnitAt(leader).commandRange};
    }
    for (int member : members) {
        const unit_struct& u = UnitAt(member);
        // This must run after PrepareRegion, which clears the marks of all hexes.
        HexAt(u.hexIndex).displayMark = u.side;
    }
    return ellipse;
}

// Lists the block's hexes in visibleHexes and clears every hex's display mark; false when the
// block is outside the map.
bool PrepareRegion(int first, int& rows, int& columns) {
    const int mapColumns = mapDisplay.columns;
    if (mapColumns <= 0 || first < 0) {
        return false;
    }
    // Both counts are cut at the map's edges and handed back to the caller. On a map of 80 rows
    // and 100 columns, first 7590 is row 75, column 90, so at most 5 rows and 10 columns remain.
    rows = std::min(rows, mapDisplay.rows - first / mapColumns);
    columns = std::min(columns, mapColumns - first % mapColumns);
    // A block starting below the last row leaves an empty list, yet the function still returns
    // true, and the caller goes on with no hexes to draw.
    if (rows <= 0 || columns <= 0) {
        visibleHexes.clear();
    } else {
        BuildVisibleHexList(first, rows, columns);
    }
    for (hextype_struct& h : hexList) {
        h.displayMark = 0;
    }
    return true;
}

// The visible hexes in drawing order: in the elevation display level 1, then 2, then 3 (hexes
// of other levels are left out), else as listed.
std::vector<int> HexDrawingOrder() {
    if (showElevation == 0) {
        return visibleHexes;
    }
    // The elevations are looked up once per hex here, so the three passes below only compare
    // numbers.
    std::vector<int> levels(visibleHexes.size());
    for (std::size_t i = 0; i < visibleHexes.size(); ++i) {
        levels[i] = GetHexElevation(visibleHexes[i]);
    }
    std::vector<int> order;
    order.reserve(visibleHexes.size());
    // Later levels are painted over earlier ones where raised hexes overlap; within a level the
    // listed order is kept.
    for (int level = 1; level <= 3; ++level) {
        for (std::size_t i = 0; i < visibleHexes.size(); ++i) {
            if (levels[i] == level) {
                order.push_back(visibleHexes[i]);
            }
        }
    }
    return order;
}

// Call after the hexes are drawn, so that a neighbouring hex does not paint over a text reaching
// across its border.
void DrawVisibleMapTexts() {
    if (showMapText == 0) {
        return;
    }
    for (int hex : visibleHexes) {
        const int text = HexAt(hex).mapTextIndex;
        if (text >= 0) {
            DrawMapText(hex, text);
        }
    }
}

// The static parts of the whole map into the drawing target, split into horizontal bands drawn
// at once by threads of their own. Each band gets every copy in the one-band order, cut to its
// rows, so the pixels are those of one band. A substituted blitter gets one band.
void DrawStaticLayerInBands(int bands) {
    int rows = mapDisplay.rows;
    int columns = mapDisplay.columns;
    platform::Raster& target = DrawingTarget();
    // Fills the hex list and clears the marks before any thread starts, so the threads only read
    // them. On failure the target is still cleared, as its pixels may be unset.
    if (!PrepareRegion(0, rows, columns)) {
        target.fill(0);
        return;
    }
    const std::vector<int> order = HexDrawingOrder();
    constexpr int kLeastBandRows = 64;
    // A substituted blitter need not obey rowBand or bear calls from several threads at once.
    if (BlitterSlot() != &TheFrameBlitter()) {
        bands = 1;
    }
    // Keeps a band from being thinner than 64 rows unless the whole target is. A height of 200
    // allows 200 / 64 = 3 bands; a height of 50 still gets one.
    bands = std::clamp(bands, 1, std::max(target.height() / kLeastBandRows, 1));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(bands));
    auto drawBand = [&](int band) {
        try {
            // Each bottom equals the next band's top, so no row is missed or shared: height 200 in
            // 3 bands gives [0, 66), [66, 133) and [133, 200). The wide type keeps the product
            // from overflowing.
            const int top =
                static_cast<int>(static_cast<long long>(target.height()) * band / bands);
            const int bottom =
                static_cast<int>(static_cast<long long>(target.height()) * (band + 1) / bands);
            // Each band blanks its own rows before drawing. The arithmetic relies on rows lying
            // width() pixels apart in one block of memory.
            std::fill(target.row(0) + static_cast<std::size_t>(top) * target.width(),
                      target.row(0) + static_cast<std::size_t>(bottom) * target.width(),
                      platform::Colour{0});
            rowBand = bands == 1 ? RowBand{} : RowBand{top, bottom};
            for (int hex : order) {
                DrawHex(hex, 2);
            }
            // Band 0 runs on the calling thread, whose limits outlive this function; left in place
            // they would cut all its later symbol copies.
            rowBand = RowBand{};
        } catch (...) {
            rowBand = RowBand{};
            // An exception leaving a thread would end the program. Each band stores its own in a
            // separate slot, so no lock is needed.
            failures[static_cast<std::size_t>(band)] = std::current_exception();
        }
    };
    {
        // The closing brace joins the threads through the jthread destructors, so all bands are
        // finished before the failures are read and the texts drawn.
        std::vector<std::jthread> threads;
        for (int band = 1; band < bands; ++band) {
            threads.emplace_back(drawBand, band);
        }
        drawBand(0);
    }
    for (const std::exception_ptr& failure : failures) {
        // If several bands failed, the lowest-numbered one's exception is passed on.
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    DrawVisibleMapTexts();
}

}  // namespace

// Puts a blitter in place for the lifetime of this object. Scopes can be nested if they end in
// reverse order, and the blitter must outlive its scope, because the slot holds only a pointer.
MapBlitterScope::MapBlitterScope(MapBlitter& blitter)
    : m_previous(std::exchange(BlitterSlot(), &blitter)) {}

MapBlitterScope::~MapBlitterScope() {
    BlitterSlot() = m_previous;
}

MapBlitter& CurrentMapBlitter() {
    return *BlitterSlot();
}

platform::Raster& DrawingTarget() {
    return *TargetSlot();
}

// Redirects all drawing to another raster until the scope ends, even when an exception ends it.
// The raster must outlive the scope.
DrawingTargetScope::DrawingTargetScope(platform::Raster& target)
    : m_previous(std::exchange(TargetSlot(), &target)) {}

DrawingTargetScope::~DrawingTargetScope() {
    TargetSlot() = m_previous;
}

int RedrawMapView() {
    if (mapDisplay.mapLoaded == 0) {
        return 0;
    }
    mapGeometry.useCachedLayers = 1;
    // The shared flag marks every zoom level as stale. It is turned into per-level flags here, so
    // only the shown level is rebuilt now and the others when they are first needed.
    if (mapDisplay.zoomBitmapsValid == 0) {
        mapGeometry.layerBuilt.fill(0);
        mapDisplay.zoomBitmapsValid = 1;
    }
    if (mapGeometry.layerBuilt[CurrentZoom()] == 0) {
        BuildZoomMapBitmap(CurrentZoom());
    }
    const int rowPitch = RowPitch();
    const int colPitch = ColPitch();
    // Guards the divisions below against a zero pitch. The counts are whole rows and columns that
    // fit the bitmap; a height of 610 at a pitch of 50 gives 12.
    if (rowPitch > 0 && colPitch > 0) {
        DrawMapRegion(ViewOrigin, mapBitmapHeight / rowPitch, mapBitmapWidth / colPitch, 3);
    }
    return 1;
}

// Builds the three levels in advance, so a later zoom change need not wait for RedrawMapView to do
// it.
void BuildZoomMapBitmaps() {
    if (mapDisplay.mapLoaded == 0) {
        return;
    }
    for (int z = 0; z < 3; ++z) {
        BuildZoomMapBitmap(z);
    }
    mapDisplay.zoomBitmapsValid = 1;
}

void BuildZoomMapBitmap(int zoom, int bands) {
    if (mapDisplay.mapLoaded == 0 || zoom < 0 || zoom > 2) {
        return;
    }
    platform::Raster& layer = mapGeometry.zoomBitmaps[zoom];
    const int width = mapDisplay.columns * mapDisplay.colPitch[zoom];
    const int height = mapDisplay.rows * mapDisplay.rowPitch[zoom];
    // A layer of the right size keeps its memory. Its old pixels do not matter, since both paths
    // below clear it before drawing.
    const bool reused = layer.width() == width && layer.height() == height;
    if (!reused) {
        // Each band clears its own rows, so that the pages of the new memory are first touched
        // by all cores at once.
        layer = platform::Raster();
        // The old pixels were released first, so old and new rasters are not held together. The
        // new ones start unset, which obliges the code below to write each of them.
        layer = platform::Raster(width, height, platform::UnsetPixels{});
    }
    mapGeometry.layerBuilt[zoom] = 1;
    // A map picture replaces the drawn terrain altogether. The grid is then not part of the layer,
    // and DrawHex adds it for each view instead.
    if (mapDisplay.mapPictureLoaded != 0) {
        layer.fill(0);
        const platform::Raster& picture = mapDisplay.mapPicture;
        // The picture is made at the scale of zoom 2, where it is copied pixel for pixel; the
        // other levels stretch it to the layer.
        if (zoom == 2) {
            platform::CopyRect(layer, 0, 0, picture, Whole(picture));
        } else {
            platform::StretchCopy(layer, Whole(layer), picture, Whole(picture));
        }
        return;
    }
    mapDisplay.drawUnits = 0;
    // The layer is drawn from the map's first hex at the requested zoom through the shared view
    // variables, so the player's view is saved here and put back after drawing.
    const int savedOrigin = ViewOrigin;
    const int savedZoom = ZoomLevel;
    ViewOrigin = 0;
    ZoomLevel = zoom;
    // A count of 0 or less means one band per hardware thread; the library may report 0 when it
    // cannot tell, which becomes 1.
    if (bands <= 0) {
        bands = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    }
    {
        DrawingTargetScope target(layer);
        DrawStaticLayerInBands(bands);
    }
    ViewOrigin = savedOrigin;
    ZoomLevel = savedZoom;
    mapDisplay.drawUnits = 1;
}

// Layer 3 is the complete view: it starts from the cached layer and adds group marks and the
// selection. Other values draw onto what the target already holds, and 2 makes DrawHex draw the
// static parts.
void DrawMapRegion(int first, int rows, int columns, int layer) {
    // Comes first because it overwrites the whole frame.
    if (layer == 3) {
        CopyStaticLayerToView();
    }
    if (!PrepareRegion(first, rows, columns)) {
        return;
    }
    std::pair<int, int> ellipse{-1, 0};
    // Group marks are left off while a group action, a movement or a replay is running; the
    // ellipse then stays at hex -1 and is not drawn.
    if (layer == 3 && !groupActionInProgress && !movementInProgress && !replayRunning) {
        ellipse = MarkSelectedGroup();
    }
    for (int hex : HexDrawingOrder()) {
        DrawHex(hex, layer);
    }
    // The command radius's hatching lies under the map texts, which stay readable.
    if (mapDisplay.drawUnits != 0 && ellipse.first >= 0) {
        DrawLeaderCommandRadius(ellipse.first, ellipse.second);
    }
    DrawVisibleMapTexts();
    if (mapDisplay.drawUnits != 0) {
        for (int hex : visibleHexes) {
            if (IsValidUnit(HexAt(hex).unitIndex)) {
                DrawUnitCounter(hex);
            }
        }
        // The numbers get a pass of their own, so that a neighbour's counter drawn later cannot
        // cover them.
        for (int hex : visibleHexes) {
            if (IsValidUnit(HexAt(hex).unitIndex)) {
                DrawUnitCounterNumbers(hex);
            }
        }
    }
    // Drawn after the counters so that the marker stays visible on an occupied hex.
    if (layer == 3 && IsHexInView(markedHex)) {
        DrawSelectionMarker();
    }
    if (layer == 3 && developerMode != 0 && IsHexInView(advanceTargetHex)) {
        DrawTerrainSymbol(advanceTargetHex, MarkerSymbolTable[2]);  // the last advance's aim
    }
}

void CopyStaticLayerToView() {
    ZoomLevel = CurrentZoom();
    platform::Raster& frame = DrawingTarget();
    const platform::Raster& layer = mapGeometry.zoomBitmaps[ZoomLevel];
    const int columns = std::max(mapDisplay.columns, 1);
    // Turns the origin hex into a pixel position in the layer. With 100 columns, ViewOrigin 305 is
    // column 5, row 3, giving x = 5 * ColPitch() and y = 3 * RowPitch().
    const platform::Rect from{(ViewOrigin % columns) * ColPitch(),
                              (ViewOrigin / columns) * RowPitch(), frame.width(), frame.height()};
    // Only what the layer does not cover is cleared.
    const int coveredWidth = std::clamp(layer.width() - from.x, 0, frame.width());
    const int coveredHeight = std::clamp(layer.height() - from.y, 0, frame.height());
    if (from.x < 0 || from.y < 0) {
        frame.fill(0);
    } else {
        // The first strip lies beside the covered rows and the second runs the full width beneath
        // them, so they do not overlap.
        platform::FillRect(frame, {coveredWidth, 0, frame.width() - coveredWidth, coveredHeight},
                           0);
        platform::FillRect(frame, {0, coveredHeight, frame.width(), frame.height() - coveredHeight},
                           0);
    }
    platform::CopyRect(frame, 0, 0, layer, from);
}

// Layer 2 draws what goes into the cached layer: base terrain, overlays, structure and grid, from
// bottom to top. Any other value draws the parts that change during play. A hex off the map is
// ignored.
void DrawHex(int hex, int layer) {
    if (hex < 0 || hex >= mapDisplay.hexCount) {
        return;
    }
    const hextype_struct& h = HexAt(hex);
    const int x = hexPixelX[hex];
    const int y = hexPixelY[hex] - Lift(hex);
    if (layer == 2) {
        DrawSymbolAt(h.baseTerrain, x, y);
        // A layer naming a symbol the set lacks is skipped; the layers above it are drawn.
        for (int code : h.overlay) {
            DrawSymbolAt(code, x, y);
        }
        // The structure index comes from the hex record and may not fit the loaded list; such a
        // hex is drawn without its structure.
        if (h.structureIndex >= 0 && h.structureIndex < static_cast<int>(structureList.size())) {
            DrawTerrainSymbol(hex, StructureAt(h.structureIndex).symbolIndex);
        }
        if (showMapGrid != 0 && !IsEdgeHex(hex)) {
            DrawTerrainSymbol(hex, gridSymbol());
        }
        return;
    }
    if (h.caltropsSymbol > 0) {
        DrawSymbolAt(h.caltropsSymbol, x, y);
    }
    if (h.wreckSymbol != 0) {
        DrawSymbolAt(h.wreckSymbol, x, y);
    }
    if (h.stakesSymbol > 0) {
        DrawSymbolAt(h.stakesSymbol, x, y);
    }
    // Every objective uses the marker symbol of the first record in the list, hence the test that
    // the list is not empty.
    if (mapGeometry.showObjectiveMarkers != 0 && h.objectiveIndex >= 0 && !objectiveList.empty()) {
        DrawSymbolAt(objectiveList.front().markerSymbol, x, y);
    }
    if (mapGeometry.showReinforcementMarkers != 0 && h.reinforcementMarker >= 0) {
        DrawSymbolAt(h.reinforcementMarker, x, y);
    }
    if (IsHexInMoveRange(hex)) {
        DrawSymbolAt(moveRangeSymbol(), x, y);
    }
    // Only for a picture map, whose cached layer has no grid. On a drawn map the grid is already
    // in the layer and would be painted twice.
    if (showMapGrid != 0 && mapDisplay.mapPictureLoaded != 0) {
        DrawSymbolAt(gridSymbol(), x, y);
    }
}

void DrawTerrainSymbol(int hex, int symbol) {
    // Keeps markers set to -1, or to a hex beyond the map, from indexing the position tables; they
    // draw nothing.
    if (hex < 0 || hex >= mapDisplay.hexCount) {
        return;
    }
    DrawSymbolAt(symbol, hexPixelX[hex], hexPixelY[hex] - Lift(hex));
}

void DrawSymbolAt(int symbol, int x, int y) {
    // Codes outside the set are dropped quietly here, so callers may pass values straight from the
    // map data.
    if (InSet(terrainSymbolSet, symbol)) {
        BlitterSlot()->terrainSymbol(symbol, x, y);
    }
}

namespace {

// The marks hold the reach of the unit, a unit of the side on the move that may move: not the
// marks another unit or another search left.
bool ShowsOwnReach(int unit) {
    // Validity is tested first, because UnitAt may only be asked about a real unit.
    return IsValidUnit(unit) && UnitAt(unit).side == ActiveSide && IsUnitInCommand(unit) &&
           MarkedReachUnit() == unit;
}

}  // namespace

int IsHexInMoveRange(int hex) {
    // Any one condition hides the mark. A negative reached value means the search did not get to
    // this hex, and waiting for the opponent counts only in a net game. The reach test comes last,
    // so the cheaper flags can spare it.
    const bool suppressed =
        inputEnabled == 0 || mapDisplay.hideRangeMarks != 0 || HexAt(hex).reached < 0 ||
        (netPlay.NetState != 0 && netPlay.waitingForOpponent != 0) || aiTurnState.aiRunning != 0 ||
        groupActionInProgress || movementInProgress || orderInProgress != 0 || segmentEnding != 0 ||
        !ShowsOwnReach(SelectedUnit);
    return suppressed ? 0 : 1;
}

void ComposeMapWindow(platform::Raster& window, platform::Raster& parchmentCache) {
    // Stretching the parchment is repeated only after a change of window size. The caller must
    // therefore keep the cache between calls.
    if (parchmentCache.width() != window.width() || parchmentCache.height() != window.height()) {
        parchmentCache = platform::Raster(window.width(), window.height());
        platform::StretchCopy(parchmentCache, Whole(parchmentCache), systemImages.parchment,
                              Whole(systemImages.parchment));
    }
    const platform::Raster& map = offscreenMapBitmap;
    // Both branches give the same picture, with parchment showing wherever the map is black. The
    // single pass needs equal sizes, since it walks the three rasters row by row together.
    if (map.width() == window.width() && map.height() == window.height()) {
        // The parchment copy and the map's black-keyed copy in one pass.
        platform::OverPixelRows(platform::RowsFrom(window, 0, 0), platform::RowsFrom(map, 0, 0),
                                platform::RowsFrom(parchmentCache, 0, 0),
                                static_cast<std::size_t>(window.width()),
                                static_cast<std::size_t>(window.height()));
    } else {
        platform::CopyRect(window, 0, 0, parchmentCache, Whole(parchmentCache));
        platform::ColourKeyedCopy(window, 0, 0, map, Whole(map), 0);
    }
    DrawCornerOrnaments(window);
}

// The corners are stored as top left, top right, bottom left and bottom right, with white as the
// transparent colour. Each is placed by its own size: in a window 800 wide, a top right corner 50
// wide starts at x 750.
void DrawCornerOrnaments(platform::Raster& window) {
    constexpr platform::Colour white = platform::MakeColour(255, 255, 255);
    const auto& c = systemImages.corners;
    const int w = window.width();
    const int h = window.height();
    platform::ColourKeyedCopy(window, 0, 0, c[0], Whole(c[0]), white);
    platform::ColourKeyedCopy(window, w - c[1].width(), 0, c[1], Whole(c[1]), white);
    platform::ColourKeyedCopy(window, 0, h - c[2].height(), c[2], Whole(c[2]), white);
    platform::ColourKeyedCopy(window, w - c[3].width(), h - c[3].height(), c[3], Whole(c[3]),
                              white);
}

// With no marked hex the index is -1, which DrawTerrainSymbol ignores.
void DrawSelectionMarker() {
    DrawTerrainSymbol(markedHex, selectionMarkerSymbol());
}

}  // namespace yrk
