/*
 * Runs melee and missile attacks on a small map with scripted random values and checks where the
 * beaten unit ends up. Each test sweeps a range of seeds with a fresh battle for each, and
 * examines only the runs in which combatData shows the wanted outcome. A counter must be above
 * zero at the end, so a test cannot pass merely because that outcome never came up. East is the
 * defending side with its edge at the high columns, so falling back shows as a larger column
 * number.
 */
#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/combat_data.h"
#include "battle/fire_orders.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/melee_orders.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
constexpr auto kCrt = platform::RandomStream::Crt;
constexpr int kLongBow = 8;

int ColumnOf(int hex) {
    int row = 0, column = 0;
    HexToRowCol(hex, row, column);
    return column;
}

// A West unit in row 6, column 10 of an open 30 x 12 map and an East unit to its NE, each in a
// group whose leader stands back, neither willing to evade.
struct Fight {
    // Members are initialised in the order of declaration, and that order matters: the fixture
    // must exist before the groups, and the groups before the units that join them.
    support::BattleFixture battle{30, 12};
    support::RecordingWindow window;
    int west = battle.addGroup(1);
    int east = battle.addGroup(2);
    int attacker = battle.addUnit(1, battle.hex(6, 10), west);
    int defender = battle.addUnit(2, GetNeighbourHex(dirNE, battle.hex(6, 10)), east);
    Fight() {
        battle.makeLeader(battle.addUnit(1, battle.hex(1, 2), west));
        battle.makeLeader(battle.addUnit(2, battle.hex(1, 27), east));
        StandingOrders[1][0] = 3;
        StandingOrders[2][0] = 3;
        ActiveSide = 1;
    }
};

TEST(CombatAftermath, DefenderRoutedInCloseCombatFallsBackTowardsItsEdge) {
    int routs = 0;
    // Seeds 0, 3, 6 up to 99 give 34 separate fights.
    for (int seed = 0; seed < 100; seed += 3) {
        Fight f;
        UnitAt(f.attacker).troopClass = 5;  // a Hero never panics
        UnitAt(f.defender).morale = 20;
        const int before = UnitAt(f.defender).hexIndex;
        // The script depends on the seed: seed 30 supplies 30, 69 and 7.
        support::CyclingRandom random(kCrt, {seed, 99 - seed, 7});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        const unit_struct& d = UnitAt(f.defender);
        // An effect above 3 counts as a rout here, and a status above 0 is required as well before
        // the position is checked.
        if (combatData.defenderEffect > 3 && d.status > 0) {
            ++routs;
            EXPECT_GT(ColumnOf(d.hexIndex), ColumnOf(before)) << seed;
            // The retreat is bounded too: from column 11 the unit may end in columns 12 to 14.
            EXPECT_LE(ColumnOf(d.hexIndex), ColumnOf(before) + 3) << seed;
        }
    }
    EXPECT_GT(routs, 0);
}

TEST(CombatAftermath, GroupAtItsBreakPointAfterLossesBreaks) {
    int losses = 0;
    for (int seed = 0; seed < 100; seed += 3) {
        Fight f;
        UnitAt(f.attacker).troopClass = 5;
        // With the break point this high, each run in which the defender takes losses and keeps a
        // status above 0 is expected to break the whole group.
        GroupAt(f.east).breakPoint = 90;
        support::CyclingRandom random(kCrt, {seed, 99 - seed, 7});
        ExecuteMeleeAttack(f.window, f.attacker, f.defender, 0);
        const bool lost = combatData.defenderLosses != 0 && UnitAt(f.defender).status > 0;
        if (lost) {
            ++losses;
            EXPECT_EQ(GroupAt(f.east).GroupState, groupBroken) << seed;
            EXPECT_EQ(UnitAt(f.defender).status, statusBroken) << seed;
            // Column 11 is the one next to the attacker's column 10, so the broken unit must stand
            // further east than that.
            EXPECT_GT(ColumnOf(UnitAt(f.defender).hexIndex), 11) << seed;
        }
    }
    EXPECT_GT(losses, 0);
}

TEST(CombatAftermath, TargetRoutedByFireFallsBack) {
    int routs = 0;
    for (int seed = 0; seed < 100; seed += 2) {
        // Fight puts its two units side by side, so this test builds its own battle, with the
        // archer in column 4 and its target in column 8 of the same row.
        support::BattleFixture battle(30, 12);
        support::RecordingWindow window;
        const int archer = battle.addUnit(1, battle.hex(6, 4));
        const int group = battle.addGroup(2);
        const int target = battle.addUnit(2, battle.hex(6, 8), group);
        battle.makeLeader(battle.addUnit(2, battle.hex(1, 27), group));
        UnitAt(archer).missileWeapon = kLongBow;
        UnitAt(archer).missileAmmo = 4;
        UnitAt(archer).formation = formationNone;
        UnitAt(target).formation = formationNone;
        UnitAt(target).morale = 15;
        const int before = UnitAt(target).hexIndex;
        support::CyclingRandom random(kCrt, {seed, 99 - seed, 3});
        FireMissile(window, archer, target);
        if (combatData.fireEffect > 3 && UnitAt(target).status > 0) {
            ++routs;
            EXPECT_GT(ColumnOf(UnitAt(target).hexIndex), ColumnOf(before)) << seed;
        }
    }
    EXPECT_GT(routs, 0);
}

}  // namespace
