/*
 * Sets up the game's global view state for drawing tests, with symbol sheets whose colours tell a
 * probe which symbol was drawn and at which zoom. The battle fixture's constructor runs first;
 * then the view is reset, the terrain and unit sets are built, and the cell sizes are computed
 * from them. The state is global, so two of these fixtures must not be alive at once. Tests add
 * units and terrain levels next and then call setView to place the window.
 */
#include "tests/support/game_window/map_fixture.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/scenario_loading.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "display/marker_symbols.h"
#include "game_window/game_globals.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <string>

namespace support {

namespace {

using platform::Raster;

constexpr int kTerrainCell[3][2] = {{25, 22}, {45, 40}, {60, 52}};
constexpr int kUnitCell[3] = {9, 35, 50};

// A set whose symbol i sits at column i of each sheet, its cell filled with its colour inside a
// black rim.
scenario::SymbolSet SyntheticSet(int symbols, const int (&cells)[3][2],
                                 platform::Colour (*colour)(int, int), const char* category) {
    scenario::SymbolSet set;
    set.cellShape = 1;
    set.symbolCount = symbols;
    for (int z = 0; z < 3; ++z) {
        const int w = cells[z][0];
        const int h = cells[z][1];
        set.sheets[z] = Raster(w * symbols, h, 0);
        for (int s = 0; s < symbols; ++s) {
            // The rim is taken off both sides: a 25 x 22 terrain cell gets a 21 x 18 fill, and a 9
            // x 9 unit cell a 5 x 5 one.
            platform::FillRect(set.sheets[z],
                               {s * w + MapFixture::kRim, MapFixture::kRim,
                                w - 2 * MapFixture::kRim, h - 2 * MapFixture::kRim},
                               colour(s, z));
        }
    }
    for (int s = 0; s < symbols; ++s) {
        scenario::symDataType_struct symbol;
        symbol.name = std::string(category) + "0101 Symbol " + std::to_string(s);
        for (int z = 0; z < 3; ++z) {
            // The values are first row, last row, last column and first column, all inclusive:
            // terrain symbol 2 at zoom 0 gives 0, 21, 74, 50.
            symbol.cells[z] = {0, cells[z][1] - 1, (s + 1) * cells[z][0] - 1, s * cells[z][0]};
        }
        set.symbols.push_back(symbol);
        set.symbolOrderList.push_back(s);
    }
    // Comes after the drawing, so that the masks are built from the finished sheets.
    scenario::BuildSheetMasks(set);
    return set;
}

// Used both before a fixture fills the view and when it goes, so that nothing set by one test
// reaches the next.
void ResetView() {
    yrk::unitSymbolSet = scenario::SymbolSet();
    yrk::HexCellSize = {};
    yrk::counterImages = display::CounterImages();
    yrk::netPlay = yrk::net_play_struct();
    // The window's view, flags and preferences and the sides' colours as the program starts them
    // (the battle's state and its zoom are the battle fixture's).
    yrk::StartScenarioLoading();
    yrk::StartMapGeometry();
    yrk::StartWindowFlags();
    yrk::SetDefaultPreferences();
}

}  // namespace

platform::Colour MapFixture::TerrainColour(int symbol, int zoom) {
    // Red runs from 10 to 199 over the 190 symbols, below the 230 of the unit colours, so a
    // terrain pixel cannot be mistaken for a unit's; green tells the zoom.
    return platform::MakeColour(10 + symbol, 60 + 40 * zoom, 200);
}

platform::Colour MapFixture::UnitColour(int symbol, int zoom) {
    return platform::MakeColour(230, 10 + 20 * symbol, 20 + 40 * zoom);
}

MapFixture::MapFixture(int columns, int rows) : BattleFixture(columns, rows) {
    ResetView();
    yrk::terrainSymbolSet = SyntheticSet(kTerrainSymbols, kTerrainCell, TerrainColour, "01");
    int unitCells[3][2];
    for (int z = 0; z < 3; ++z) {
        unitCells[z][0] = unitCells[z][1] = kUnitCell[z];
    }
    yrk::unitSymbolSet = SyntheticSet(4, unitCells, UnitColour, "00");
    // Needs both symbol sets in place. A failure is reported and construction goes on, as a fatal
    // assertion cannot be used in a constructor.
    EXPECT_TRUE(yrk::ComputeCellSizes(yrk::mapDisplay));
    display::markerSymbolDefaults(yrk::MarkerSymbolTable, yrk::mapMarkerWords);
    // Set after ResetView, so that the default preferences cannot override these switches.
    yrk::showElevation = 0;
    yrk::showMapGrid = 0;
    yrk::showMapText = 0;
    yrk::mapDisplay.drawUnits = 1;
    yrk::mapDisplay.showCommandRadius = 1;
}

MapFixture::~MapFixture() {
    // Runs before the battle fixture's own destructor.
    ResetView();
}

int MapFixture::addShownUnit(int side, int hex, int group) {
    const int unit = addUnit(side, hex, group);
    yrk::unitList[static_cast<std::size_t>(unit)].visible = 1;
    return unit;
}

int MapFixture::addLevel(int elevation) {
    yrk::tecdefs_struct t;
    t.displayText = "Level " + std::to_string(elevation);
    t.moveCost = 1;
    t.elevation = elevation;
    yrk::terrainDefList.push_back(t);
    // The code is the position in the list, so levels added earlier keep theirs.
    return static_cast<int>(yrk::terrainDefList.size()) - 1;
}

void MapFixture::setView(int width, int height, int zoom, int origin) {
    yrk::viewWidth = width;
    yrk::viewHeight = height;
    yrk::ZoomLevel = zoom;
    // Zoom and origin are stored before the two calls below, so that the viewport is worked out
    // with the new values.
    yrk::ViewOrigin = origin;
    yrk::ComputeViewportFor(width, height);
    yrk::UpdateViewRowCol();
}

}  // namespace support
