/*
 * Checks the shared combatData record and the terrain modifier of a hex. Modifiers add to a
 * running total and leave a text line each, and a reset starts the next combat without the old
 * results and lines. Because the record is global, tests that use it call ResetCombatData before
 * checking it.
 */
#include "battle/state/combat_data.h"

#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;

TEST(CombatData, ModifierLinesCarryTheirValueAlsoWhenZero) {
    ResetCombatData(2);
    int total = 4;
    AddCombatModifier(total, -2, "Peasant Firing");
    // A zero leaves the total at 4 - 2 = 2 but must still add its line.
    AddCombatModifier(total, 0, "Front Attack");
    EXPECT_EQ(total, 2);
    EXPECT_EQ(combatData.modifierLines,
              (std::vector<std::string>{"(-2) Peasant Firing", "(0) Front Attack"}));
}

TEST(CombatData, ResetClearsResultsAndLinesButKeepsTheRest) {
    combatData.fireLosses = 3;
    combatData.misfired = 1;
    combatData.defenderMoraleAfter = 40;
    combatData.fireColumn = 7;
    combatData.execute = 1;
    AddCombatLogLine("old");
    ResetCombatData(1);
    EXPECT_EQ(combatData.combatKind, 1);
    EXPECT_EQ(combatData.execute, 0);
    EXPECT_EQ(combatData.fireLosses, 0);
    EXPECT_EQ(combatData.misfired, 0);
    EXPECT_EQ(combatData.defenderMoraleAfter, 0);
    EXPECT_TRUE(combatData.logLines.empty());
    // The reset is selective: a value outside the cleared fields carries over into the next
    // combat.
    EXPECT_EQ(combatData.fireColumn, 7);
}

TEST(CombatData, HexTerrainModifierPrefersAStructureElseAddsTheOverlay) {
    support::BattleFixture battle(16, 9);
    const int rough = battle.addTerrain("01 Rough", 2, 1, -3);
    const int hedge = battle.addTerrain("08 Hedge", 1, 1, 2);
    const int plain = battle.hex(2, 2);
    const int roughHedge = battle.hex(2, 3);
    const int fort = battle.hex(2, 4);
    const int quietFort = battle.hex(2, 5);
    HexAt(roughHedge).baseTerrain = rough;
    HexAt(roughHedge).overlay[0] = hedge;
    HexAt(fort).baseTerrain = rough;
    StructureAt(battle.addStructure(1, fort)).defenceModifier = 3;
    HexAt(quietFort).baseTerrain = rough;
    battle.addStructure(1, quietFort);
    EXPECT_EQ(HexCombatTerrainModifier(plain), 0);
    // Rough -3 plus hedge 2 gives -1.
    EXPECT_EQ(HexCombatTerrainModifier(roughHedge), -1);
    // The structure's 3 replaces the rough ground's -3; adding them would give 0.
    EXPECT_EQ(HexCombatTerrainModifier(fort), 3);
    // A structure without a modifier of its own does not hide the terrain, so -3 still counts.
    EXPECT_EQ(HexCombatTerrainModifier(quietFort), -3);
}

}  // namespace
