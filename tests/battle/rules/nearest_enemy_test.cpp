/*
 * Checks the search for the nearest enemy, the facing rule built on it, and the reset of the
 * spotting flags. The search compares range first, then strength, then index, and can be told to
 * pass over routed enemies. IsNearestEnemyBehind compares the column of the enemy found with the
 * unit's facing.
 */
#include "battle/rules/nearest_enemy.h"

#include "battle/state/battle_records.h"
#include "battle/state/mark_resets.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace yrk {
namespace {

using support::BattleFixture;

TEST(FindNearestEnemyToHex, TakesTheClosestThenTheStrongerThenTheEarlier) {
    BattleFixture battle(16, 9);
    const int west = battle.addUnit(1, battle.hex(4, 8));
    const int far = battle.addUnit(2, battle.hex(4, 14));
    // This unit and the two after it are all 3 hexes from (4, 8), so range cannot separate them
    // and strength and index must.
    const int weak = battle.addUnit(2, battle.hex(4, 11));
    const int strong = battle.addUnit(2, battle.hex(4, 5));
    const int twin = battle.addUnit(2, battle.hex(1, 8));
    UnitAt(weak).strength = 5;
    UnitAt(twin).strength = 5;
    EXPECT_EQ(FindNearestEnemyToHex(1, battle.hex(4, 8), false), strong);
    UnitAt(strong).strength = 5;
    EXPECT_EQ(FindNearestEnemyToHex(1, battle.hex(4, 8), false), weak) << "earlier on a tie";
    // With true, the routed and broken units and the eliminated one are passed over, which leaves
    // the enemy 6 hexes away. With false, the routed one counts again.
    UnitAt(weak).status = statusRouted;
    UnitAt(strong).status = statusBroken;
    UnitAt(twin).status = statusEliminated;
    EXPECT_EQ(FindNearestEnemy(west, true), far);
    EXPECT_EQ(FindNearestEnemy(west, false), weak);
    EXPECT_EQ(FindNearestEnemyToHex(2, battle.hex(4, 14), false), west);
    // This is West's only unit, and one that has not arrived cannot be found, so the search ends
    // with -1.
    UnitAt(west).status = statusNotArrived;
    EXPECT_EQ(FindNearestEnemyToHex(2, battle.hex(4, 14), false), -1);
}

TEST(IsNearestEnemyBehind, LooksAtTheNearestNonRoutedEnemysColumn) {
    struct Case {
        const char* what;
        int facing;
        int enemyRow;
        int enemyColumn;
        int unitStatus;
        bool behind;
    };
    // Facing 0 looks towards higher columns and 1 towards lower ones. An enemy in the unit's own
    // column is not behind it, and the last row repeats the first with only the unit's status
    // changed.
    const Case cases[] = {
        {"facing right, enemy two columns left", 0, 4, 6, statusReady, true},
        {"facing right, enemy in the same column", 0, 2, 8, statusReady, false},
        {"facing right, enemy to the right", 0, 4, 10, statusReady, false},
        {"facing left, enemy to the right", 1, 4, 10, statusReady, true},
        {"facing left, enemy to the left", 1, 4, 6, statusReady, false},
        {"a routed unit never turns", 0, 4, 6, statusRouted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture battle(16, 9);
        const int unit = battle.addUnit(1, battle.hex(4, 8));
        UnitAt(unit).facing = c.facing;
        UnitAt(unit).status = c.unitStatus;
        battle.addUnit(2, battle.hex(c.enemyRow, c.enemyColumn));
        EXPECT_EQ(IsNearestEnemyBehind(unit), c.behind);
    }
}

TEST(IsNearestEnemyBehind, IgnoresRoutedEnemiesAndEnemiesThirtyHexesAway) {
    // The map is 60 columns wide so that an enemy can stand 30 hexes away.
    BattleFixture battle(60, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 40));
    const int routed = battle.addUnit(2, battle.hex(4, 38));
    UnitAt(routed).status = statusRouted;
    EXPECT_FALSE(IsNearestEnemyBehind(unit)) << "no enemy that counts";
    // From column 40 to column 10 is 30 hexes, which no longer counts. Moving to column 11 makes
    // it 29, and the same enemy is then behind.
    const int distant = battle.addUnit(2, battle.hex(4, 10));
    EXPECT_FALSE(IsNearestEnemyBehind(unit));
    battle.moveUnit(distant, battle.hex(4, 11));
    EXPECT_TRUE(IsNearestEnemyBehind(unit)) << "29 hexes away";
}

TEST(ClearSpottingFlags, ClearsSpottedAndVisibleOfEveryUnit) {
    BattleFixture battle(16, 9);
    for (int side : {1, 2, 2}) {
        // The number of units so far serves as the column, so no two of them share a hex.
        const int u = battle.addUnit(side, battle.hex(side, static_cast<int>(unitList.size())));
        UnitAt(u).spotted = 1;
        UnitAt(u).visible = 1;
        // Set so that the loop below can show that the reset leaves this flag alone.
        UnitAt(u).fireTarget = 1;
    }
    ClearSpottingFlags();
    for (const unit_struct& u : unitList) {
        EXPECT_EQ(u.spotted, 0);
        EXPECT_EQ(u.visible, 0);
        EXPECT_EQ(u.fireTarget, 1);
    }
}

}  // namespace
}  // namespace yrk
