#pragma once

#include "tests/support/battle/battle_fixture.h"

namespace support {

// A battle built in code on the stock symbol sets of the program folder in use: open ground with
// a hill, woods, a village and a road, and on each side battle groups of six units (a leader
// first) in columns facing each other. Levels 2 and 3 for the hills; the display switches and
// view are left to the test.
class StockBattle {
public:
    StockBattle(int columns, int rows, int unitsPerSide);

    int hex(int row, int column) const { return battle.hex(row, column); }

    BattleFixture battle;
};

}  // namespace support
