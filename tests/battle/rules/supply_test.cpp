/*
 * Checks which hexes can supply a missile unit and what one resupply costs the source. The table
 * cases each build a fresh map, place sources and obstacles on it, then ask FindSupplySource about
 * the archer on (5, 5) and compare the hexes of the wagon and the structure it returns. Two
 * further tests run ResupplyUnit against a depot and then a cart, and ask IsSupplySourceAt about a
 * hex that holds both kinds.
 */
#include "battle/rules/supply.h"

#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace yrk;
using support::BattleFixture;

// Index of a hex on a map 16 columns wide, so that the case table can name the expected hexes
// before a map exists: Hex(5, 6) is 86.
constexpr int Hex(int row, int column) {
    return row * 16 + column;
}

// A 16 x 12 map with a bowman of side 1 on (5, 5) and a wall terrain (impassable).
struct SupplyMap {
    // Members are initialised in the order of their declaration, so the battle has to stay first:
    // the terrain and the archer are added to it.
    BattleFixture battle{16, 12};
    int wall = battle.addTerrain("09 Wall", 0);
    int archer = battle.addUnit(1, battle.hex(5, 5));
    SupplyMap() { UnitAt(archer).missileWeapon = 5; }
    int wagon(int side, int hex, int stock) {
        const int w = battle.addUnit(side, hex);
        UnitAt(w).unitType = 3;
        UnitAt(w).supplyLevel = stock;
        return w;
    }
};

TEST(Supply, SourcesAndTheirUse) {
    struct Case {
        const char* what;
        std::function<void(SupplyMap&)> setUp;
        bool found;
        int wagonHex;      // -1: no wagon found
        int structureHex;  // -1: no structure found
    };
    const Case cases[] = {
        {"no source", [](SupplyMap&) {}, false, -1, -1},
        {"no missile weapon",
         [](SupplyMap& m) {
             // The wagon beside the archer would serve as a source, so the missing weapon alone
             // causes the refusal.
             UnitAt(m.archer).missileWeapon = 0;
             m.wagon(1, m.battle.hex(5, 6), 2);
         },
         false, -1, -1},
        {"a stocked wagon next to it", [](SupplyMap& m) { m.wagon(1, m.battle.hex(5, 6), 2); },
         true, Hex(5, 6), -1},
        {"a wagon without stock", [](SupplyMap& m) { m.wagon(1, m.battle.hex(5, 6), 0); }, false,
         -1, -1},
        {"an enemy wagon", [](SupplyMap& m) { m.wagon(2, m.battle.hex(5, 6), 2); }, false, -1, -1},
        {"a stocked structure 3 hexes away",
         [](SupplyMap& m) { m.battle.addStructure(1, m.battle.hex(5, 8), 1, 2); }, true, -1,
         Hex(5, 8)},
        {"a stocked structure 4 hexes away",
         [](SupplyMap& m) { m.battle.addStructure(1, m.battle.hex(5, 9), 1, 2); }, false, -1, -1},
        {"an enemy structure",
         [](SupplyMap& m) { m.battle.addStructure(2, m.battle.hex(5, 7), 1, 2); }, false, -1, -1},
        {"a friend that is no wagon does not hide the structure",
         [](SupplyMap& m) {
             m.battle.addStructure(1, m.battle.hex(5, 7), 1, 1);
             m.battle.addUnit(1, m.battle.hex(5, 7));
         },
         true, -1, Hex(5, 7)},
        {"an enemy on the structure hides it",
         [](SupplyMap& m) {
             m.battle.addStructure(1, m.battle.hex(5, 7), 1, 1);
             m.battle.addUnit(2, m.battle.hex(5, 7));
         },
         false, -1, -1},
        {"an impassable hex on the way",
         [](SupplyMap& m) {
             HexAt(m.battle.hex(5, 6)).baseTerrain = m.wall;
             m.battle.addStructure(1, m.battle.hex(5, 7), 1, 1);
         },
         false, -1, -1},
        {"a source in the enemy's zone of control",
         [](SupplyMap& m) {
             m.battle.addStructure(1, m.battle.hex(5, 7), 1, 1);
             // Index 1 holds the zone of side 2. It is written by hand, so no enemy unit has to
             // stand nearby. A source hex inside that zone is refused, while the next case shows
             // that such a hex may still be crossed.
             HexAt(m.battle.hex(5, 7)).zocUnit[1] = 9;
         },
         false, -1, -1},
        {"a walk through the enemy's zone of control",
         [](SupplyMap& m) {
             m.battle.addStructure(1, m.battle.hex(5, 7), 1, 1);
             HexAt(m.battle.hex(5, 6)).zocUnit[1] = 9;
         },
         true, -1, Hex(5, 7)},
        {"its own hex in the enemy's zone of control",
         [](SupplyMap& m) {
             // The source lies under the archer itself, where the same zone mark does not count
             // against it.
             m.battle.addStructure(1, m.battle.hex(5, 5), 1, 1);
             HexAt(m.battle.hex(5, 5)).zocUnit[1] = 9;
         },
         true, -1, Hex(5, 5)},
        {"the lower hex index wins over the nearer source",
         [](SupplyMap& m) {
             // Hex(2, 8) is 40 and Hex(5, 6) is 86, so the structure is returned although the
             // wagon stands next to the archer.
             m.wagon(1, m.battle.hex(5, 6), 1);
             m.battle.addStructure(1, m.battle.hex(2, 8), 1, 1);
         },
         true, -1, Hex(2, 8)},
    };
    for (const Case& c : cases) {
        SupplyMap map;
        c.setUp(map);
        // Neither starts at -1, so an output that the call leaves unwritten cannot pass for "none
        // found".
        int wagon = 7, structure = 7;
        EXPECT_EQ(FindSupplySource(map.archer, wagon, structure), c.found) << c.what;
        EXPECT_EQ(wagon < 0 ? -1 : UnitAt(wagon).hexIndex, c.wagonHex) << c.what;
        EXPECT_EQ(structure < 0 ? -1 : StructureAt(structure).hexIndex, c.structureHex) << c.what;
    }
}

TEST(Supply, ResupplyTakesOneFromTheSource) {
    SupplyMap map;
    const int depot = map.battle.addStructure(1, map.battle.hex(5, 7), 1, 1);
    UnitAt(map.archer).missileAmmo = 1;
    EXPECT_EQ(ResupplyUnit(map.archer), 1);
    // The level reaches 3 from 1 here and from 0 further down, so a resupply fills up to 3 instead
    // of adding a fixed amount, and takes one from the stock either way.
    EXPECT_EQ(UnitAt(map.archer).missileAmmo, 3);
    EXPECT_EQ(StructureAt(depot).supplyLevel, 0);
    UnitAt(map.archer).missileAmmo = 0;
    EXPECT_EQ(ResupplyUnit(map.archer), 0);  // the depot is empty now
    EXPECT_EQ(UnitAt(map.archer).missileAmmo, 0);

    const int cart = map.wagon(1, map.battle.hex(4, 5), 2);
    EXPECT_EQ(ResupplyUnit(map.archer), 1);
    EXPECT_EQ(UnitAt(cart).supplyLevel, 1);
    EXPECT_EQ(UnitAt(map.archer).missileAmmo, 3);
}

TEST(Supply, IsSupplySourceAtGivesOneKindOfSource) {
    SupplyMap map;
    const int hex = map.battle.hex(5, 6);
    map.battle.addStructure(1, hex, 1, 2);
    const int cart = map.wagon(1, hex, 1);
    // Starting from 0, the -1 in structure shows that the call wrote it. The wagon is the one
    // reported even though the structure holds more stock, 2 against 1.
    int wagon = 0, structure = 0;
    EXPECT_TRUE(IsSupplySourceAt(map.archer, hex, wagon, structure));
    EXPECT_EQ(wagon, cart);
    EXPECT_EQ(structure, -1);
}

}  // namespace
