/*
 * Checks what is asked of battle groups: a side's first group, the kinds of units in a group and
 * the break points of a side. The tests fill the global group and unit lists by hand, then call
 * functions that return an answer, change the groups or leave their figures in other globals. A
 * group is known by its index in the list, so the order of AddBattleGroup calls decides what a
 * unit's group number means.
 */
#include "scenario/battle_groups.h"

#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

namespace {

using support::UnitOn;

class BattleGroups : public support::EditorDataTest {};

// Groups 0 and 1 of the West, 2 of the East, with the given break points.
void ThreeGroups(int west0, int west1, int east) {
    // Groups are appended, so the numbers 0 to 2 hold only if the list was empty before.
    cwr::AddBattleGroup("Main", 1);
    cwr::AddBattleGroup("Left", 1);
    cwr::AddBattleGroup("Main", 2);
    cwr::battleGroupList[0].breakPoint = west0;
    cwr::battleGroupList[1].breakPoint = west1;
    cwr::battleGroupList[2].breakPoint = east;
}

TEST_F(BattleGroups, ASideWithoutGroupsHasNoFirstGroup) {
    cwr::AddBattleGroup("Main", 2);
    cwr::AddBattleGroup("Main", 1);
    EXPECT_EQ(cwr::FirstBattleGroupOfSide(1), 1);
    EXPECT_EQ(cwr::FirstBattleGroupOfSide(2), 0);
    // Takes away the West's only group; the answer must then be -1, since 0 is the East's group.
    cwr::battleGroupList.pop_back();
    EXPECT_EQ(cwr::FirstBattleGroupOfSide(1), -1);
}

TEST_F(BattleGroups, CountingAGroupSortsItsUnitsByKindWithTheLeaderFirst) {
    ThreeGroups(30, 30, 30);
    cwr::unit_struct foot = UnitOn(1, 1, 0);
    foot.shield = 4;
    cwr::unit_struct peasants = UnitOn(2, 1, 0);
    peasants.troopClass = 1;
    cwr::unit_struct horse = UnitOn(3, 1, 0);
    horse.unitType = 2;
    cwr::unit_struct wagon = UnitOn(4, 1, 0);
    wagon.unitType = 3;
    cwr::unit_struct archers = UnitOn(5, 1, 0);
    archers.missileWeapon = 5;
    cwr::unit_struct gun = UnitOn(6, 1, 0);
    gun.missileWeapon = 12;
    cwr::unit_struct leader = UnitOn(7, 1, 0);
    leader.isGroupLeader = 1;
    leader.commandRating = 2;
    cwr::unit_struct otherGroup = UnitOn(8, 1, 1);
    cwr::unitList = {foot, peasants, horse, wagon, archers, gun, leader, otherGroup};
    cwr::CountGroupUnitTypes(0);
    // These are indexes into unitList, not hexes: the leader at 6 comes first, the rest keep their
    // order, and 7 is left out as a unit of group 1.
    EXPECT_EQ(cwr::SelectedUnits, (std::vector<int>{6, 0, 1, 2, 3, 4, 5}));
    // Infantry, cavalry, supply, missile and artillery add up to the group's seven units, 3 + 1 +
    // 1 + 1 + 1; shieldwall and square count some of them again.
    EXPECT_EQ(cwr::groupInfantryCount, 3);
    EXPECT_EQ(cwr::groupShieldwallCount, 1);
    EXPECT_EQ(cwr::groupSquareCount, 2);
    EXPECT_EQ(cwr::groupCavalryCount, 1);
    EXPECT_EQ(cwr::groupSupplyCount, 1);
    EXPECT_EQ(cwr::groupMissileCount, 1);
    EXPECT_EQ(cwr::groupArtilleryCount, 1);

    // Group 2 has no units, so the figures of the call before must be cleared.
    cwr::CountGroupUnitTypes(2);
    EXPECT_TRUE(cwr::SelectedUnits.empty());
    EXPECT_EQ(cwr::groupInfantryCount + cwr::groupCavalryCount + cwr::groupArtilleryCount, 0);
}

TEST_F(BattleGroups, RaisingBreakPointsTouchesOnlyTheSidesGroupsWithUnits) {
    struct Case {
        int point;
        int expected0;
    };
    // Group 0 starts at 25: 40 raises it, 20 is lower and changes nothing, 80 stops at 70, and -5
    // adds five to give 30.
    for (const Case& c : {Case{40, 40}, Case{20, 25}, Case{80, 70}, Case{-5, 30}}) {
        // ThreeGroups appends, so without this the indexes would still mean the groups of the case
        // before.
        cwr::battleGroupList.clear();
        ThreeGroups(25, 10, 10);
        // Group 1 has no West unit; the East unit names a West group, which does not count.
        cwr::unitList = {UnitOn(1, 1, 0), UnitOn(2, 2, 2), UnitOn(3, 1, 9), UnitOn(4, 1, -1)};
        // Group numbers 9 and -1 lie outside the list and must be passed over, not used as
        // indexes.
        cwr::RaiseBreakPointsOfSide(1, c.point);
        EXPECT_EQ(cwr::battleGroupList[0].breakPoint, c.expected0) << c.point;
        EXPECT_EQ(cwr::battleGroupList[1].breakPoint, 10) << c.point;
        EXPECT_EQ(cwr::battleGroupList[2].breakPoint, 10) << c.point;
    }
}

TEST_F(BattleGroups, TheLowestBreakPointOfASideComesFromItsGroupsWithUnits) {
    ThreeGroups(45, 30, 10);
    cwr::unitList = {UnitOn(1, 1, 0), UnitOn(2, 1, 1), UnitOn(3, 2, 2)};
    EXPECT_EQ(cwr::LowestBreakPointOfSide(1), 30);
    cwr::unitList = {UnitOn(3, 2, 2)};
    // With no West unit left the answer is 70, neither group's own 45 or 30 nor the East's 10.
    EXPECT_EQ(cwr::LowestBreakPointOfSide(1), 70);
}

}  // namespace
