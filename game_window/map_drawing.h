#pragma once

#include "display/counter_images.h"
#include "platform/core/raster.h"

#include <string>

class QColor;

namespace yrk {

// The counter boxes and miniature bases of both sides, loaded per battle by LoadCounterImages.
extern display::CounterImages counterImages;

enum class MapIndicator { Leader, GroupMember, OutOfCommand };

// Where the map drawing's symbol and image copies go: the frame being drawn by default, a
// recorder in tests.
class MapBlitter {
public:
    virtual ~MapBlitter() = default;
    // A terrain symbol's cell of the zoom level's HexCellSize, from the symbol's top-left.
    virtual void terrainSymbol(int symbol, int x, int y) = 0;
    // A unit symbol at its own rectangle's size.
    virtual void unitSymbol(int symbol, int x, int y) = 0;
    virtual void counterBox(int side, int x, int y) = 0;
    virtual void miniatureBase(int side, int x, int y) = 0;
    // Drawn with black as its transparent colour.
    virtual void indicator(MapIndicator kind, int x, int y) = 0;
};

// While alive, the map drawing's copies go to the given blitter.
class MapBlitterScope {
public:
    explicit MapBlitterScope(MapBlitter& blitter);
    ~MapBlitterScope();
    MapBlitterScope(const MapBlitterScope&) = delete;
    MapBlitterScope& operator=(const MapBlitterScope&) = delete;

private:
    MapBlitter* m_previous;
};

// The blitter the map drawing uses now.
MapBlitter& CurrentMapBlitter();

// The raster the drawing goes to: offscreenMapBitmap, or a cached layer while it is built.
platform::Raster& DrawingTarget();

// While alive, the drawing goes to the given raster.
class DrawingTargetScope {
public:
    explicit DrawingTargetScope(platform::Raster& target);
    ~DrawingTargetScope();
    DrawingTargetScope(const DrawingTargetScope&) = delete;
    DrawingTargetScope& operator=(const DrawingTargetScope&) = delete;

private:
    platform::Raster* m_previous;
};

// Draws the visible block into offscreenMapBitmap, starting from the cached static layer of the
// zoom level (built first when the layers are not current: zoomBitmapsValid 0, or not yet built
// for this level); 0 without a battle.
int RedrawMapView();
// Renders the cached static layer of each zoom level.
void BuildZoomMapBitmaps();
// Renders the cached static layer of one zoom level, in horizontal bands drawn at once (bands 0:
// one a core; the pixels do not depend on the count).
void BuildZoomMapBitmap(int zoom, int bands = 0);
// Draws a block of hexes: layer 2 the static parts, layer 3 a frame's dynamic parts.
void DrawMapRegion(int first, int rows, int columns, int layer);
// Starts a frame from the cached static layer at ViewOrigin.
void CopyStaticLayerToView();
void DrawHex(int hex, int layer);
// Terrain symbol at the hex's listed pixel (lifted in the elevation display).
void DrawTerrainSymbol(int hex, int symbol);
void DrawSymbolAt(int symbol, int x, int y);
int IsHexInMoveRange(int hex);
void DrawLeaderCommandRadius(int hex, int commandRange);
void DrawUnitCounter(int hex);
// The numbers of a boxed counter, drawn after every counter so that no neighbour covers them.
void DrawUnitCounterNumbers(int hex);
void DrawCounterNumbers(int unit, int x, int y);
void DrawSelectionMarker();
void DrawMapText(int hex, int mapText);
// A styled line: style 1 solid, 2 dotted, 3 dash-dot, 4 dashed, 5 dash-dot-dot.
void DrawMapLine(int x1, int y1, int x2, int y2, platform::Colour colour, int style, int width);

// The map window's picture: the parchment stretched over it (kept in parchmentCache at the
// window's size), the frame laid on it with black as its transparent colour, then the corner
// ornaments.
void ComposeMapWindow(platform::Raster& window, platform::Raster& parchmentCache);
// The four corner ornaments at the window's corners, white transparent.
void DrawCornerOrnaments(platform::Raster& window);

// The zoom-0 counter of a colour style: fill and outline.
struct SquareCounterColours {
    platform::Colour fill;
    platform::Colour outline;
};
SquareCounterColours SquareCounterColoursOf(int colourStyle);

// The figures of a counter: the fire column line (empty without a missile weapon or column) and
// the melee, armour and action points line, with their colours.
struct CounterFigures {
    std::string top;
    std::string bottom;
    platform::Colour background = 0;
    platform::Colour text = 0;
};
// fireColumn -1 means none; commanded is "in command and of the side on the move".
CounterFigures CounterFiguresOf(int colourStyle, bool hasMissileWeapon, int fireColumn,
                                int meleeStrength, int armourClass, int actionPoints,
                                int actionPointsLeft, bool commanded);

// A raster colour as Qt's painters take it.
QColor ToQColor(platform::Colour c);

}  // namespace yrk
