/*
 * These tests check what the rules derive from a hex: its visible terrain, move cost, elevation,
 * combat modifier and overlay morale, and also how a unit's type and missile weapon decide its
 * category. Terrain types are added to the battle under names whose leading two digits set their
 * class, and a hex refers to them by index through its base terrain and six overlay slots. Each
 * test edits those records directly and then asks the query functions. An index of -1 stands for
 * an empty slot or a lack of terrain.
 */
#include "battle/state/terrain.h"

#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;

class TerrainTest : public ::testing::Test {
protected:
    support::BattleFixture battle{8, 8};
    // The hex lies away from the border, which matters because border hexes have their own
    // elevation rule. It is computed from battle, so it must be declared after it.
    int hex = battle.hex(3, 3);
};

TEST_F(TerrainTest, CategoriesComeFromTheSymbolNames) {
    const int transition = battle.addTerrain("07 River bank", 2);
    const int overlay = battle.addTerrain("08 Mud", 1);
    const int wreck = battle.addTerrain("12 Wreck", 1);
    EXPECT_TRUE(IsTerrainClass07(transition));
    EXPECT_TRUE(IsTerrainClass08(overlay));
    EXPECT_TRUE(IsTerrainClass12(wreck));
    EXPECT_FALSE(IsTerrainClass08(support::BattleFixture::kOpen));
    // Indices outside the terrain list answer false instead of throwing, so callers may pass an
    // empty slot straight in.
    EXPECT_FALSE(IsTerrainClass07(-1));
    EXPECT_FALSE(IsTerrainClass07(999));
}

TEST_F(TerrainTest, TopTerrainSkipsTransitionsAndOverlaysFromTheHighestSlot) {
    const int woods = battle.addTerrain("02 Woods", 3);
    const int transition = battle.addTerrain("07 Edge", 2);
    const int overlay = battle.addTerrain("08 Mud", 1);
    // Going down from the last slot, the unknown 999, the class 07 edge and the class 08 mud are
    // passed over, then two empty slots, until the woods in slot 0 are found.
    HexAt(hex).overlay = {woods, -1, -1, overlay, transition, 999};
    EXPECT_EQ(GetTopTerrainCode(hex), woods);
    // With no overlay left the base terrain is the answer, and once that is -1 too the result is
    // -1.
    HexAt(hex).overlay = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(GetTopTerrainCode(hex), 0);
    HexAt(hex).baseTerrain = -1;
    EXPECT_EQ(GetTopTerrainCode(hex), -1);
}

TEST_F(TerrainTest, HexMoveCostCases) {
    const int rough = battle.addTerrain("03 Rough", 3);
    const int marsh = battle.addTerrain("04 Marsh", 8);
    const int mud = battle.addTerrain("08 Mud", 2);
    const int pit = battle.addTerrain("08 Pit", -5);
    struct Case {
        const char* what;
        int base;
        std::array<int, 6> overlay;
        int structureCost;  // -1 none
        int cost;
    };
    // Zero means impassable. Rough 3 plus mud 2 gives 5, marsh 8 plus mud 2 gives 10 and so
    // becomes 0, and open 1 with the pit's -5 gives -4 and also becomes 0. A structure's cost
    // replaces the whole sum and skips the limit of 8.
    const Case cases[] = {
        {"open terrain", support::BattleFixture::kOpen, {-1, -1, -1, -1, -1, -1}, -1, 1},
        {"an overlay adds to the terrain", rough, {mud, -1, -1, -1, -1, -1}, -1, 5},
        {"a sum above 8 is impassable", marsh, {-1, -1, mud, -1, -1, -1}, -1, 0},
        {"a sum below 0 is impassable",
         support::BattleFixture::kOpen,
         {pit, -1, -1, -1, -1, -1},
         -1,
         0},
        {"a structure replaces the terrain", marsh, {mud, -1, -1, -1, -1, -1}, 4, 4},
        {"a structure's cost above 8 is kept",
         support::BattleFixture::kOpen,
         {-1, -1, -1, -1, -1, -1},
         12,
         12},
        {"no top terrain is impassable", -1, {-1, -1, -1, -1, -1, -1}, -1, 0},
    };
    for (const Case& c : cases) {
        HexAt(hex).baseTerrain = c.base;
        HexAt(hex).overlay = c.overlay;
        // The cases share one hex, so a structure added by an earlier case must be unlinked or its
        // cost would override the next terrain sum.
        HexAt(hex).structureIndex = -1;
        if (c.structureCost >= 0) {
            battle.addStructure(1, hex, c.structureCost);
        }
        EXPECT_EQ(GetHexMoveCost(hex), c.cost) << c.what;
    }
}

TEST_F(TerrainTest, ElevationIsOneOnTheEdgeAndForAnUnknownBaseTerrain) {
    const int hill = battle.addTerrain("05 Hill", 2, 3);
    HexAt(hex).baseTerrain = hill;
    EXPECT_EQ(GetHexElevation(hex), 3);
    // This hex is in row 0, so the hill's elevation of 3 is ignored there.
    HexAt(battle.hex(0, 4)).baseTerrain = hill;
    EXPECT_EQ(GetHexElevation(battle.hex(0, 4)), 1);
    // No terrain has index 77, and the lookup falls back to 1 instead of failing.
    HexAt(hex).baseTerrain = 77;
    EXPECT_EQ(GetHexElevation(hex), 1);
}

TEST_F(TerrainTest, TerrainModifierAndOverlayMorale) {
    const int fort = battle.addTerrain("06 Fort", 2, 1, 5);
    const int wall = battle.addTerrain("06 Wall", 2, 1, 4);
    const int ditch = battle.addTerrain("08 Ditch", 1, 0, 0, 0, -2);
    const int inert = battle.addTerrain("08 Marks", 0, 0, 0, 0, 0);
    int modifier = 99;
    HexAt(hex).overlay[0] = wall;
    // The limit lies between 4 and 5: the wall's 4 is accepted and the fort's 5 is refused. The
    // modifier is written in both cases, so a false result does not mean the output is stale.
    EXPECT_TRUE(GetHexTerrainMod(hex, modifier));
    EXPECT_EQ(modifier, 4);
    EXPECT_TRUE(IsHexUsableByAI(hex));
    HexAt(hex).overlay[0] = fort;
    EXPECT_FALSE(GetHexTerrainMod(hex, modifier));
    EXPECT_EQ(modifier, 5);
    EXPECT_FALSE(IsHexUsableByAI(hex));
    // The inert overlay comes before the ditch. The morale lookup stops at it and gives 0, not the
    // ditch's -2, whereas the active overlay search passes over it and returns the ditch.
    HexAt(hex).overlay = {-1, inert, ditch, -1, -1, -1};
    EXPECT_EQ(GetOverlayMoraleModifier(hex), 0);  // the first "08" overlay counts
    EXPECT_EQ(FindActiveClass08Overlay(hex), ditch);
    int slot = 0;
    EXPECT_EQ(FindClass08Overlay(hex, slot), inert);
    // The reported slot counts from 1: the overlay sits at array index 1 and is reported as 2.
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(FindClass08Overlay(-1, slot), -1);
    EXPECT_EQ(slot, -1);
    HexAt(hex).baseTerrain = -1;
    HexAt(hex).overlay = {-1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(GetHexTerrainMod(hex, modifier));
    EXPECT_EQ(modifier, 0);
}

TEST_F(TerrainTest, UnitCategoriesFollowTheMissileWeaponKind) {
    struct Case {
        int unitType;
        int missileWeapon;
        int category;
        bool heavyGun;
        bool gunpowder;
        bool mounted;
        int shots;
    };
    // Unit type 2 is mounted with or without a missile weapon. Weapons 12 and 13 count as heavy
    // guns but not as gunpowder units, so the two flags are never both set in these rows.
    const Case cases[] = {
        {1, 0, categoryInfantry, false, false, false, 0},
        {2, 0, categoryCavalry, false, false, true, 0},
        {3, 0, categorySupply, false, false, false, 0},
        {1, 5, categoryMissile, false, false, false, 2},        // Bow
        {2, 6, categoryMountedMissile, false, false, true, 2},  // Composite Bow
        {1, 11, categoryMissile, false, true, false, 1},        // Lt Gun is no heavy gun
        {1, 12, categoryArtillery, true, false, false, 1},      // Early Hvy Gun
        {1, 13, categoryArtillery, true, false, false, 1},      // Late Hvy Gun
        {1, 10, categoryMissile, false, true, false, 2},        // Arquebus
    };
    const int unit = battle.addUnit(1, hex);
    for (const Case& c : cases) {
        UnitAt(unit).unitType = c.unitType;
        UnitAt(unit).missileWeapon = c.missileWeapon;
        EXPECT_EQ(GetUnitCategory(unit), c.category) << c.missileWeapon;
        EXPECT_EQ(IsHeavyGunUnit(unit), c.heavyGun) << c.missileWeapon;
        EXPECT_EQ(IsGunpowderUnit(unit), c.gunpowder) << c.missileWeapon;
        EXPECT_EQ(IsMountedUnit(unit), c.mounted) << c.missileWeapon;
        EXPECT_EQ(GetMissileShotsPerTurn(unit), c.shots) << c.missileWeapon;
    }
    // A weapon number past the table throws, unlike the terrain class checks, which answer false.
    UnitAt(unit).missileWeapon = 14;
    EXPECT_THROW(GetUnitCategory(unit), std::out_of_range);
}

}  // namespace
