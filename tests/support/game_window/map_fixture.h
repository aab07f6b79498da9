#pragma once

#include "platform/core/raster.h"
#include "tests/support/battle/battle_fixture.h"

namespace support {

// A battle on a small map drawn with synthetic symbol sets: every terrain symbol (0..189) and
// unit symbol (0..3) is a cell of its own flat colour inside a pure-black (transparent) rim of
// two pixels, at the stock cell sizes (terrain 25 x 22, 45 x 40, 60 x 52 with pitches 19/20,
// 35/38, 47/50; units 9, 35 and 50 square). The display switches start off (no elevation, grid
// or map text), zoom 0, origin 0, board-game style. Everything is reset when it goes.
class MapFixture : public BattleFixture {
public:
    MapFixture(int columns, int rows);
    ~MapFixture();

    static constexpr int kTerrainSymbols = 190;
    static constexpr int kRim = 2;

    static platform::Colour TerrainColour(int symbol, int zoom);
    static platform::Colour UnitColour(int symbol, int zoom);

    // A unit the player sees (addUnit with visible set).
    int addShownUnit(int side, int hex, int group = -1);
    // A base terrain of the given elevation level; returns its code (also its symbol).
    int addLevel(int elevation);
    // Points the view at a map window of the given size, at a zoom level and origin.
    void setView(int width, int height, int zoom, int origin);
};

}  // namespace support
