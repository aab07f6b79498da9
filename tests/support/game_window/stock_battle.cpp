/*
 * Builds a repeatable battle straight in the game's global lists: the symbol sets are loaded, the
 * terrain is painted by arithmetic on row and column, then both sides' units are placed. The sets
 * must come first, because hexes and units store indexes into them that are looked up by name.
 * Nothing is random, so equal sizes give equal battles.
 */
#include "tests/support/game_window/stock_battle.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/symbol_sets.h"
#include "tests/support/core/recording_set_load_reporter.h"

#include <gtest/gtest.h>

#include <string>

namespace support {

namespace {

// The first symbol of the set whose name starts with the prefix; -1 when none.
int SymbolNamed(const scenario::SymbolSet& set, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test. The first match wins.
    for (std::size_t i = 0; i < set.symbols.size(); ++i) {
        if (set.symbols[i].name.rfind(prefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LoadStockSets() {
    // The loaders are handed only a kind, so the set names must stand in the globals before they
    // run.
    RecordingSetLoadReporter report;
    yrk::terrainSetName = "yrkTer";
    yrk::unitSetName = "yrkSym";
    for (int kind : {1, 2}) {
        EXPECT_TRUE(yrk::LoadSymbolControlFile(kind, report)) << kind;
        EXPECT_TRUE(yrk::LoadSymbolBitmaps(kind, report)) << kind;
    }
    const scenario::SymbolSet& terrain = yrk::terrainSymbolSet;
    // One definition per symbol, so a symbol's index is also its definition's index. The elevation
    // comes from the name: "0103..." gives 3, "0102..." gives 2, anything else 1.
    yrk::terrainDefList.resize(terrain.symbols.size());
    for (std::size_t s = 0; s < terrain.symbols.size(); ++s) {
        const std::string& name = terrain.symbols[s].name;
        yrk::terrainDefList[s].elevation = name.rfind("0103", 0) == 0   ? 3
                                           : name.rfind("0102", 0) == 0 ? 2
                                                                        : 1;
    }
    EXPECT_TRUE(yrk::ComputeCellSizes(yrk::mapDisplay));
}

}  // namespace

StockBattle::StockBattle(int columns, int rows, int unitsPerSide) : battle(columns, rows) {
    LoadStockSets();
    const scenario::SymbolSet& terrain = yrk::terrainSymbolSet;
    const int hill = SymbolNamed(terrain, "0102");
    const int highHill = SymbolNamed(terrain, "0103");
    const int woods = SymbolNamed(terrain, "0202");
    const int village = SymbolNamed(terrain, "0207");
    const int road = SymbolNamed(terrain, "0301");
    const int grounds[] = {0, 4, 51, 67, 78};
    const int roadColumn = columns / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            yrk::hextype_struct& h = yrk::hexList[battle.hex(r, c)];
            // Each step down moves 2 places through the five grounds and each step right 3, so
            // direct neighbours differ: row 0 column 0 takes entry 0, column 1 entry 3, and row 1
            // column 0 entry 2.
            h.baseTerrain = grounds[(r * 7 + c * 13) % 5];
            // The pattern repeats every 40 columns and 24 rows, with the hill's top at column 28,
            // row 6. In that row column 29 (1) is high hill, columns 30 (4) and 31 (9) are hill
            // and column 32 (16) is open, so a map of 25 columns or fewer has no hill.
            const int hx = c % 40 - 28;
            const int hy = r % 24 - 6;
            if (hx * hx + hy * hy < 10) {
                h.baseTerrain = hx * hx + hy * hy < 3 ? highHill : hill;
            }
            // The woods lie round column 8, row 17 of the same repeat, as an overlay that leaves
            // the ground below unchanged.
            const int wx = c % 40 - 8;
            const int wy = r % 24 - 17;
            if (wx * wx + wy * wy < 8) {
                h.overlay[0] = woods;
            }
            if (c == roadColumn) {
                h.overlay[1] = road;
                h.overlay[2] = road + 3;
            }
        }
    }
    yrk::hexList[battle.hex(rows / 2, roadColumn + 1)].overlay[3] = village;
    // Sides count from 1, so entry 0 is only a filler.
    yrk::factionNames = {"", "Ashford", "Carrow"};
    yrk::factionColourIndex = {0, 3, 2};
    yrk::mapDisplay.showCommandRadius = 1;

    const scenario::SymbolSet& units = yrk::unitSymbolSet;
    const int foot = SymbolNamed(units, "Foot");
    const int horse = SymbolNamed(units, "Horse");
    const int bow = SymbolNamed(units, "Bow");
    const int leader = SymbolNamed(units, "Leader");
    // A group takes seven rows, six for units and one free: 24 rows give 3 groups, starting at
    // rows 1, 8 and 15. Placing units needs at least 9 rows, as this count divides below.
    const int groupsPerColumn = (rows - 2) / 7;
    for (int side = 1; side <= 2; ++side) {
        for (int g = 0; g * 6 < unitsPerSide; ++g) {
            const int group = battle.addGroup(side);
            const int line = g / groupsPerColumn;
            // Further lines of groups stand farther from the road: with the road at column 20,
            // side 1 uses columns 14, 13 and so on, side 2 columns 25, 26 and so on.
            const int column = side == 1 ? roadColumn - 6 - line : roadColumn + 5 + line;
            for (int k = 0; k < 6 && g * 6 + k < unitsPerSide; ++k) {
                const int row = 1 + (g % groupsPerColumn) * 7 + k;
                const int unit = battle.addUnit(side, battle.hex(row, column), group);
                yrk::unit_struct& u = yrk::unitList[static_cast<std::size_t>(unit)];
                u.visible = 1;
                u.symbolIndex = k == 0 ? leader : k == 5 ? horse : k == 4 ? bow : foot;
                u.unitType = k == 5 ? 2 : 1;
                if (k == 0) {
                    u.isGroupLeader = 1;
                    u.commandRange = 6;
                }
                // Stepping back k units gives the group's first unit, its leader, as long as
                // addUnit hands out consecutive indexes. The leader names itself.
                u.commandingLeader = unit - k;
            }
        }
    }
    // The check covers the highest index used here, 30; a smaller battle goes without these
    // special states.
    if (yrk::unitList.size() > 31) {
        yrk::unitList[3].status = yrk::statusRouted;
        yrk::unitList[25].fireTarget = 1;
        yrk::unitList[30].missileProtection = 2;
    }
}

}  // namespace support
