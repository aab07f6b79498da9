/*
 * Checks when a group may charge, attack, fire, rally, regroup, change formation or hold, and how
 * a unit is walked along a searched path. A test builds a GroupMap, alters a few words of the
 * global group, unit and hex records through GroupAt, UnitAt and HexAt, and asks the rule for its
 * answer. The rally, regroup and formation rules return 1 or a negative code naming the first
 * obstacle, so their tests fix the reason as well as the refusal. MoveUnitAlongPath takes its
 * route from marks stored in the hexes, which the first path test writes by hand.
 */
#include "battle/rules/group_eligibility.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace yrk;
using support::BattleFixture;

using support::kEarlyHvyGun;

// A West group of a leader (unit 0) and two units in column 2, and one East unit far off in
// column 14.
struct GroupMap {
    // Must stay the first member: members are initialised in order, and the groups below are added
    // to this battle. It has 16 columns and 9 rows.
    BattleFixture battle{16, 9};
    int group = battle.addGroup(1);
    int enemyGroup = battle.addGroup(2);
    GroupMap() {
        // The order of these calls fixes the indexes the tests use as literals: units 0, 1 and 2
        // stand in rows 3, 4 and 5, and the East unit added after them is 3.
        for (int row = 3; row < 6; ++row) {
            battle.addUnit(1, battle.hex(row, 2), group);
        }
        battle.makeLeader(0);
        battle.addUnit(2, battle.hex(4, 14), enemyGroup);
        battle.makeLeader(3);
        // The regroup and formation tables expect 1 from this starting state, so a case need only
        // add the one obstacle it is about.
        GroupAt(group).GroupState = groupSteady;
    }
};

TEST(GroupEligibility, ChargeAttackAndFireFollowThePercentagesAndCommitment) {
    GroupMap map;
    btlgroups_struct& g = GroupAt(map.group);
    // 24 and 25 sit on either side of the limit for a charge, which includes 25 itself.
    g.canChargePct = 24;
    EXPECT_FALSE(CanGroupCharge(map.group));
    g.canChargePct = 25;
    EXPECT_TRUE(CanGroupCharge(map.group));
    // A single percent is enough for an attack, unlike the 25 a charge needs.
    g.canAttackPct = 1;
    EXPECT_TRUE(CanGroupAttack(map.group));
    g.holding = 1;
    EXPECT_FALSE(CanGroupCharge(map.group));
    EXPECT_FALSE(CanGroupAttack(map.group));
    // Cleared so that the next refusal to attack can come only from advanceOrdered.
    g.holding = 0;
    g.advanceOrdered = 1;
    EXPECT_FALSE(CanGroupAttack(map.group));
    EXPECT_FALSE(CanGroupFire(map.group));
    g.canFirePct = 5;
    EXPECT_TRUE(CanGroupFire(map.group));  // firing does not depend on commitment
}

// The changes pile up on one group, so a later answer also shows which obstacle is checked first.
TEST(GroupEligibility, RallyCodes) {
    GroupMap map;
    EXPECT_EQ(CanGroupRally(map.group), -1);  // steady
    GroupAt(map.group).GroupState = groupRouted;
    EXPECT_EQ(CanGroupRally(map.group), 1);
    // One point below the full allowance is enough to give -3.
    UnitAt(0).actionPointsLeft = UnitAt(0).actionPoints - 1;
    EXPECT_EQ(CanGroupRally(map.group), -3);
    // The leader's points are still short here, so -2 in place of -3 shows that a missing leader
    // is found before spent points.
    UnitAt(0).status = statusEliminated;
    EXPECT_EQ(CanGroupRally(map.group), -2);
}

TEST(GroupEligibility, RegroupCodesInOrder) {
    struct Case {
        std::string what;
        std::function<void(GroupMap&)> change;
        int expected;
    };
    const Case cases[] = {
        {"a steady group far from the enemy", [](GroupMap&) {}, 1},
        {"routed", [](GroupMap& m) { GroupAt(m.group).GroupState = groupRouted; }, -1},
        {"advancing", [](GroupMap& m) { GroupAt(m.group).advanceOrdered = 1; }, -2},
        {"only heavy guns",
         [](GroupMap&) {
             // The leader is unit 0, so the loop arms him too and leaves no unit of the group
             // without a heavy gun.
             for (int u = 0; u < 3; ++u) {
                 UnitAt(u).missileWeapon = kEarlyHvyGun;
             }
         },
         -9},
        {"no leader", [](GroupMap&) { UnitAt(0).status = statusEliminated; }, -9},
        {"the leader alone in command",
         [](GroupMap&) {
             // Both followers are taken from the leader. The next test detaches only one of them
             // and expects 1, so one follower is the least that passes.
             UnitAt(1).commandingLeader = -1;
             UnitAt(2).commandingLeader = -1;
         },
         -4},
        {"an enemy two hexes away", [](GroupMap& m) { m.battle.moveUnit(3, m.battle.hex(4, 4)); },
         -5},
        {"a routed enemy two hexes away counts as none",
         [](GroupMap& m) {
             m.battle.moveUnit(3, m.battle.hex(4, 4));
             UnitAt(3).status = statusRouted;
         },
         -5},
        {"76% fatigued", [](GroupMap& m) { GroupAt(m.group).fatiguedPct = 76; }, -6},
        {"a unit in rough terrain",
         [](GroupMap& m) {
             // Only unit 1 stands on the rocks, so one unit of three is already enough for -7.
             const int rough = m.battle.addTerrain("Rocks", 2, 1, -3);
             HexAt(m.battle.hex(4, 2)).overlay[0] = rough;
         },
         -7},
    };
    for (const Case& c : cases) {
        // The records are global, so a new map for each case keeps one case's changes out of the
        // next.
        GroupMap map;
        c.change(map);
        EXPECT_EQ(CanGroupRegroup(map.group), c.expected) << c.what;
    }
}

TEST(GroupEligibility, RegroupPassesTheUnitCountWithOneUnitBesideTheLeader) {
    GroupMap map;
    UnitAt(2).commandingLeader = -1;
    EXPECT_EQ(CanGroupRegroup(map.group), 1);
}

TEST(GroupEligibility, FormationChangeCodesInOrder) {
    struct Case {
        std::string what;
        std::function<void(GroupMap&)> change;
        int expected;
    };
    // The percentage rows try 51 only. They show that 51 is refused, not at which value the
    // refusal begins.
    const Case cases[] = {
        {"a steady group", [](GroupMap&) {}, 1},
        {"broken", [](GroupMap& m) { GroupAt(m.group).GroupState = groupBroken; }, -1},
        {"advancing", [](GroupMap& m) { GroupAt(m.group).advanceOrdered = 1; }, -2},
        {"holding", [](GroupMap& m) { GroupAt(m.group).holding = 1; }, -3},
        {"51% adjacent", [](GroupMap& m) { GroupAt(m.group).adjacentPct = 51; }, -5},
        {"51% fatigued", [](GroupMap& m) { GroupAt(m.group).fatiguedPct = 51; }, -6},
        {"51% disrupted", [](GroupMap& m) { GroupAt(m.group).disruptedPct = 51; }, -7},
        {"nobody may change formation",
         [](GroupMap&) {
             // The units' statuses change while disruptedPct is left as it was, so the answer is
             // -8 from the units themselves and not -7 from the percentage.
             for (int u = 0; u < 3; ++u) {
                 UnitAt(u).status = statusDisrupted;
             }
         },
         -8},
    };
    for (const Case& c : cases) {
        GroupMap map;
        c.change(map);
        EXPECT_EQ(CanGroupChangeFormation(map.group), c.expected) << c.what;
    }
}

TEST(GroupEligibility, HoldNeedsAnUncommittedGroupWithAUnitThatHasNotMoved) {
    GroupMap map;
    EXPECT_TRUE(CanGroupHold(map.group));
    // Spending one point makes a unit count as moved, and once this holds for the whole group it
    // may not hold.
    for (int u = 0; u < 3; ++u) {
        UnitAt(u).actionPointsLeft = UnitAt(u).actionPoints - 1;
    }
    EXPECT_FALSE(CanGroupHold(map.group));
    // One unit back at its full points is enough, and it need not be the leader.
    UnitAt(1).actionPointsLeft = UnitAt(1).actionPoints;
    EXPECT_TRUE(CanGroupHold(map.group));
    // Unit 1 still has its full points, so the refusal below comes from the routed state alone.
    GroupAt(map.group).GroupState = groupRouted;
    EXPECT_FALSE(CanGroupHold(map.group));
}

TEST(GroupEligibility, RoughTerrainPercentagesCountCommandedUnitsOnTheirTopTerrain) {
    GroupMap map;
    const int rough = map.battle.addTerrain("Rocks", 2, 1, -3);
    // The modifier of -7 counts as rough and very rough, the -3 of the rocks as rough only. That
    // gives 2 of 3 units, 66, for the first percentage and 1 of 3, 33, for the second.
    const int marsh = map.battle.addTerrain("Marsh", 3, 1, -7);
    HexAt(map.battle.hex(3, 2)).overlay[0] = rough;
    HexAt(map.battle.hex(4, 2)).overlay[0] = marsh;
    EXPECT_EQ(GroupRoughTerrainPercent(map.group), 66);  // 2 of 3, truncated
    EXPECT_EQ(GroupVeryRoughTerrainPercent(map.group), 33);
    // Unit 1 still stands on the marsh, yet without a leader no unit counts as commanded and the
    // result is 0.
    UnitAt(0).status = statusEliminated;  // no leader
    EXPECT_EQ(GroupRoughTerrainPercent(map.group), 0);
}

TEST(MoveUnitAlongPath, PassesThroughAnOccupiedHexWithoutDisturbingIt) {
    GroupMap map;
    const int start = map.battle.hex(3, 2);
    const int through = map.battle.hex(4, 2);  // unit 1 stands here
    const int destination = map.battle.hex(5, 3);
    map.battle.moveUnit(2, map.battle.hex(8, 8));  // clears the way round through (5, 2)
    // The marks of a search from the start: start -> through -> destination.
    HexAt(start).reached = 1;
    HexAt(start).pathCost = 0;
    HexAt(through).reached = 1;
    HexAt(through).predecessor = start;
    HexAt(destination).reached = 1;
    HexAt(destination).predecessor = through;
    // The mark at the destination holds the cost of the whole path. The unit pays it once: 8
    // points less 3 leave the 5 checked below.
    HexAt(destination).pathCost = 3;
    UnitAt(0).actionPointsLeft = 8;

    EXPECT_EQ(MoveUnitAlongPath(0, destination), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(0).hexIndex, destination);
    EXPECT_EQ(HexAt(destination).unitIndex, 0);
    EXPECT_EQ(HexAt(through).unitIndex, 1);
    EXPECT_EQ(HexAt(start).unitIndex, -1);
    EXPECT_EQ(UnitAt(0).actionPointsLeft, 5);
    EXPECT_EQ(UnitAt(0).hasMoved, 1);
    // An index of -1 names no unit, so the call reports 0 and must leave units and hexes in
    // agreement.
    EXPECT_EQ(MoveUnitAlongPath(-1, destination), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(MoveUnitAlongPath, WithoutAPathTheUnitStays) {
    GroupMap map;
    const int destination = map.battle.hex(7, 7);
    // No search marks were written for this destination, so there is no chain to follow and the
    // unit must keep both its hex and its entry there.
    EXPECT_EQ(MoveUnitAlongPath(0, destination), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(0).hexIndex, map.battle.hex(3, 2));
    EXPECT_EQ(HexAt(map.battle.hex(3, 2)).unitIndex, 0);
    EXPECT_EQ(HexAt(destination).unitIndex, -1);
}

}  // namespace
