/*
 * Fires one long bow volley in each of fifty battles that differ only in their draws, and looks at
 * those where a surviving target breaks. There the target must end farther east, the side its
 * leader stands on. Rebuilding the battle inside the loop keeps one seed's losses out of the next.
 */
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::kCrt;
using support::kLongBow;

constexpr int kColumns = 30;

// Hexes are numbered row by row: row 6, column 8 is 6 * 30 + 8 = 188, and 188 % 30 gives 8 again.
int FieldColumn(int hex) {
    return hex % kColumns;
}

TEST(FireMissile, TargetRoutedByTheFireFallsBack) {
    int routs = 0;
    for (int seed = 0; seed < 100; seed += 2) {
        support::BattleFixture battle(kColumns, 12);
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
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        if (combatData.fireEffect > 3 && UnitAt(target).status > 0) {
            ++routs;
            EXPECT_GT(FieldColumn(UnitAt(target).hexIndex), FieldColumn(before)) << seed;
        }
    }
    // Without this the test would pass even if no seed ever produced a rout.
    EXPECT_GT(routs, 0);
}

}  // namespace
