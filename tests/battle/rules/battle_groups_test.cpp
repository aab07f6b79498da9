/*
 * Checks the rules for battle groups: listing members, finding and replacing leaders, refreshing a
 * group's figures, judging its stability and choosing formations. Tests build a roster on a small
 * map, write statuses, strengths and morale straight into the global unit and group records, and
 * call one rule at a time. Units are numbered from 0 in the order they are added, which is why
 * many tests use plain indexes. UpdateBattleGroupStats turns unit records into the stored group
 * figures, so tests that read those figures refresh them after changing a unit.
 */
#include "battle/rules/battle_groups.h"

#include "battle/state/battle_records.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using platform::RandomStream;
using support::BattleFixture;
using support::ScriptedRandom;

// Members in order: 0 Ready, 1 the leader, 2 Routed, 3 Broken, 4 eliminated, 5 Ready without a
// commanding leader.
struct RosterMap {
    BattleFixture battle{16, 9};
    int group = battle.addGroup(1);
    RosterMap() {
        for (int i = 0; i < 6; ++i) {
            // Row 2, columns 1, 3, 5, 7, 9 and 11, so unit 0 stands two columns from the leader,
            // unit 1.
            battle.addUnit(1, battle.hex(2, 1 + 2 * i), group);
        }
        battle.makeLeader(1);
        UnitAt(2).status = statusRouted;
        UnitAt(3).status = statusBroken;
        UnitAt(4).status = statusEliminated;
        UnitAt(5).commandingLeader = -1;
    }
};

TEST(ListGroupUnits, ModesSelectMembersWithTheLeaderLast) {
    RosterMap map;
    struct Case {
        int mode;
        std::vector<int> units;
    };
    // Modes 1 and 9 take everyone, and 2 drops the eliminated unit 4. Mode 3 keeps Ready units
    // under a leader, which leaves 0 and the leader. Mode 4 drops Broken and eliminated units but
    // keeps Routed unit 2 and uncommanded unit 5. Leader 1 moves from second place to the end each
    // time.
    const Case cases[] = {
        {1, {0, 2, 3, 4, 5, 1}}, {2, {0, 2, 3, 5, 1}},    {3, {0, 1}},
        {4, {0, 2, 5, 1}},       {9, {0, 2, 3, 4, 5, 1}},
    };
    // One vector serves all the cases, so a call that appended instead of replacing would fail
    // from the second case on.
    std::vector<int> units;
    for (const Case& c : cases) {
        EXPECT_EQ(ListGroupUnits(map.group, -1, units, c.mode), 1) << c.mode;
        EXPECT_EQ(units, c.units) << c.mode;
    }
    EXPECT_EQ(ListGroupUnits(-1, 3, units, 2), 1);  // the unit's group
    EXPECT_EQ(units.size(), 5u);
}

TEST(ListGroupUnits, LeaderCases) {
    RosterMap map;
    // The 42 is a leftover that a call has to remove, even when it selects nobody.
    std::vector<int> units = {42};
    UnitAt(1).status = statusBroken;
    EXPECT_EQ(ListGroupUnits(map.group, -1, units, 4), 1);  // a broken leader is still last
    EXPECT_EQ(units, (std::vector<int>{0, 2, 5, 1}));
    // Now nobody fits mode 3: 0 and 2 are Routed, 3 and the leader Broken, 4 eliminated and 5
    // without a leader. The result is still 1, because the group has a leader in play.
    UnitAt(0).status = statusRouted;
    EXPECT_EQ(ListGroupUnits(map.group, -1, units, 3), 1);  // nothing selected
    EXPECT_TRUE(units.empty());
    UnitAt(1).status = statusEliminated;
    EXPECT_EQ(ListGroupUnits(map.group, -1, units, 3), -1);
    EXPECT_TRUE(units.empty());
    // A result of -1 reports the missing leader, not an empty list: mode 2 still returns the four
    // members in play.
    EXPECT_EQ(ListGroupUnits(map.group, -1, units, 2), -1);
    EXPECT_EQ(units, (std::vector<int>{0, 2, 3, 5}));
}

TEST(ListGroupUnits, NoGroupGivesMinusOne) {
    RosterMap map;
    const int loner = map.battle.addUnit(1, map.battle.hex(6, 6));
    std::vector<int> units = {42};
    EXPECT_EQ(ListGroupUnits(-1, loner, units, 1), -1);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(ListGroupUnits(-1, -1, units, 1), -1);
    // Indexes beyond the tables give -1, just like the missing group and unit before.
    EXPECT_EQ(ListGroupUnits(7, 99, units, 1), -1);
    EXPECT_EQ(GetLeaderInCommandRange(loner), -1);
}

TEST(GetLeaderInCommandRange, NeedsTheUnitWithinTheLeadersRange) {
    RosterMap map;
    // The leader stands at row 2, column 3. Unit 0 in column 1 is exactly at the limit of 2, which
    // still counts as in range.
    UnitAt(1).commandRange = 2;
    EXPECT_EQ(GetLeaderInCommandRange(0), 1);  // two columns away
    map.battle.moveUnit(0, map.battle.hex(6, 0));
    EXPECT_EQ(GetLeaderInCommandRange(0), -1);  // four rows away
}

// Candidates: a strong Peasant, a Militia unit, a Veteran of strength 10 and a Disrupted Noble
// of strength 8 (score 8 + 15 beats 10 + 10).
struct SuccessionMap {
    // The score fits strength plus 5 for each troop class. By it the Militia unit (20 + 5) and the
    // Routed unit (20 + 25) would both beat the Noble, so class and status must rule them out
    // before scores are compared.
    BattleFixture battle{16, 9};
    int group = battle.addGroup(1);
    int peasant = battle.addUnit(1, 20, group);
    int militia = battle.addUnit(1, 22, group);
    int veteran = battle.addUnit(1, 24, group);
    int noble = battle.addUnit(1, 26, group);
    int routed = battle.addUnit(1, 28, group);
    SuccessionMap() {
        UnitAt(peasant).troopClass = 0;
        UnitAt(militia).troopClass = 1;
        UnitAt(veteran).strength = 10;
        UnitAt(noble).troopClass = 3;
        UnitAt(noble).strength = 8;
        UnitAt(noble).status = statusDisrupted;
        // An unusual starting value, so that a draw which leaves the rating alone can be told from
        // one that sets it to 0.
        UnitAt(noble).commandRating = -3;
        UnitAt(routed).troopClass = 5;
        UnitAt(routed).status = statusRouted;
    }
};

TEST(AppointNewGroupLeader, ChoosesTheBestVeteranOrBetterAndDrawsItsRating) {
    struct Case {
        int draw;
        int rating;
    };
    // Draws of 8 and 9 give a rating of 1, 6 and 7 give 0, and 5 keeps the Noble's own -3.
    for (const Case& c : {Case{9, 1}, Case{8, 1}, Case{7, 0}, Case{6, 0}, Case{5, -3}}) {
        SuccessionMap map;
        ScriptedRandom random(RandomStream::Crt, {{10, c.draw}});
        EXPECT_EQ(AppointNewGroupLeader(map.group), map.noble);
        const unit_struct& leader = UnitAt(map.noble);
        EXPECT_EQ(leader.isGroupLeader, 1);
        // The appointment also restores the Disrupted Noble to Ready.
        EXPECT_EQ(leader.status, statusReady);
        EXPECT_EQ(leader.commandRange, 6);
        EXPECT_EQ(leader.commandRating, c.rating) << c.draw;
        // Every member gets the new leader, including those who couldn't be chosen, such as the
        // Routed unit.
        for (int m : GroupAt(map.group).members) {
            EXPECT_EQ(UnitAt(m).commandingLeader, map.noble);
        }
        random.expectAllUsed();
    }
}

TEST(AppointNewGroupLeader, NeverAPeasantOrMilitiaAndNothingWithoutReplacement) {
    SuccessionMap map;
    UnitAt(map.veteran).status = statusEliminated;
    UnitAt(map.noble).status = statusBroken;
    // The script is empty because no rating is drawn when nobody can be appointed.
    ScriptedRandom none(RandomStream::Crt, {});
    EXPECT_EQ(AppointNewGroupLeader(map.group), -1);
    EXPECT_EQ(UnitAt(map.peasant).isGroupLeader, 0);
    EXPECT_EQ(UnitAt(map.militia).isGroupLeader, 0);

    SuccessionMap other;
    // The setting is kept per side. With it off, a perfectly good candidate is passed over and
    // keeps even its Disrupted status.
    gameSettings.leaderReplacement[1] = 0;
    EXPECT_EQ(AppointNewGroupLeader(other.group), -1);
    EXPECT_EQ(UnitAt(other.noble).isGroupLeader, 0);
    EXPECT_EQ(UnitAt(other.noble).status, statusDisrupted);
}

// A group laid out from a list of (category, column) placements along row 4.
struct StatsMap {
    BattleFixture battle{24, 9};
    int group = battle.addGroup(1);
    // Type 1 is infantry, 2 cavalry and 3 neither; weapon 0 means none. The returned index is
    // needed by tests that go on to change the unit.
    int place(int column, int unitType = 1, int missileWeapon = 0) {
        const int unit = battle.addUnit(1, battle.hex(4, column), group);
        UnitAt(unit).unitType = unitType;
        UnitAt(unit).missileWeapon = missileWeapon;
        return unit;
    }
};

TEST(UpdateBattleGroupStats, DominantTypeNeedsSeventyPercent) {
    struct Case {
        int infantry, cavalry, dominant;
    };
    // Exactly 70 percent is enough: 7 of 10 makes infantry dominant, while 6 of 10 leaves the type
    // at 0.
    for (const Case& c : {Case{7, 3, 1}, Case{6, 4, 0}, Case{3, 7, 2}, Case{1, 0, 1}}) {
        StatsMap map;
        for (int i = 0; i < c.infantry; ++i) {
            // Infantry goes on odd columns and cavalry on even ones, so no two units share a hex.
            map.place(1 + 2 * i, 1);
        }
        for (int i = 0; i < c.cavalry; ++i) {
            map.place(2 + 2 * i, 2);
        }
        UpdateBattleGroupStats(map.group, false, false);
        EXPECT_EQ(GroupAt(map.group).dominantType, c.dominant) << c.infantry << "/" << c.cavalry;
    }
}

TEST(UpdateBattleGroupStats, CohesionCountsUnitsNextToAnotherMember) {
    StatsMap line;
    for (int c = 3; c <= 7; ++c) {
        line.place(c);
    }
    EXPECT_EQ(UpdateBattleGroupStats(line.group, false, false), 5);
    EXPECT_EQ(GroupAt(line.group).cohesionPct, 100);
    // Spans count both ends: columns 3 to 7 make 5, and a single row makes 1.
    EXPECT_EQ(GroupAt(line.group).columnSpan, 5);
    EXPECT_EQ(GroupAt(line.group).rowSpan, 1);

    StatsMap apart;
    for (int c = 2; c <= 14; c += 3) {
        apart.place(c);
    }
    // It stands next to the member in column 2. Cohesion looks at members of the same group only,
    // so the figure stays 0.
    apart.battle.addUnit(1, apart.battle.hex(4, 3));  // a neighbour of another group
    UpdateBattleGroupStats(apart.group, false, false);
    EXPECT_EQ(GroupAt(apart.group).cohesionPct, 0);

    StatsMap three;
    three.place(2);
    three.place(3);
    three.place(9);
    UpdateBattleGroupStats(three.group, false, false);
    // Two of three units touch another member; 66.7 is cut to 66.
    EXPECT_EQ(GroupAt(three.group).cohesionPct, 66);
}

TEST(UpdateBattleGroupStats, CountsAndPercentages) {
    StatsMap map;
    for (int c = 1; c <= 5; ++c) {
        map.place(2 * c);
    }
    // Each unit starts with 20 men, 100 in all. The losses come to 71.
    UnitAt(0).strengthLost = 20;
    UnitAt(1).strengthLost = 20;
    UnitAt(2).strengthLost = 20;
    UnitAt(3).strengthLost = 11;  // 29 of 100 left
    UnitAt(0).status = statusEliminated;
    UnitAt(0).morale = 0;
    UnitAt(1).status = statusRouted;
    UnitAt(2).status = statusBroken;
    UnitAt(3).fatigue = 2;
    UnitAt(4).status = statusDisrupted;
    UnitAt(4).morale = 41;
    UnitAt(3).formation = formationCloseOrder;  // infantry ordered into open order
    GroupAt(map.group).formationOrder = {formationOpenOrder, 0, 0, 0};
    // A leftover target: the refresh must clear the list even when called without targets.
    GroupAt(map.group).targets = {9};
    EXPECT_EQ(UpdateBattleGroupStats(map.group, false, false), 4);
    const btlgroups_struct& g = GroupAt(map.group);
    EXPECT_EQ(g.hasMembers, 1);
    EXPECT_EQ(g.strengthPct, 29);
    // The mean covers all five members, the eliminated one with its 0 included: 221 / 5 gives 44.
    EXPECT_EQ(g.meanMorale, (0 + 60 + 60 + 60 + 41) / 5);
    EXPECT_EQ(g.eliminatedUnits, 1);
    EXPECT_EQ(g.brokenUnits, 1);
    EXPECT_EQ(g.routedUnits, 1);
    // Units 3 and 4: a Disrupted unit still counts as steady here, though it also counts in the
    // disrupted percentage below.
    EXPECT_EQ(g.steadyUnits, 2);
    // Percentages of condition are taken over the four units still in play, so one tired unit
    // makes 25, not 20.
    EXPECT_EQ(g.fatiguedPct, 25);
    EXPECT_EQ(g.disruptedPct, 75);  // routed, broken and disrupted
    EXPECT_EQ(g.outOfFormationPct, 25);
    EXPECT_EQ(g.armOutOfFormationPct, (std::array<int, 4>{25, 0, 0, 0}));
    EXPECT_TRUE(g.targets.empty());
    EXPECT_EQ(g.leaderUnit, -1);
    EXPECT_FALSE(IsGroupMostlyRouted(map.group));
}

TEST(UpdateBattleGroupStats, ArmPercentagesRoundUp) {
    StatsMap map;
    map.place(2, 1, 5);  // bowmen
    map.place(4, 1, 5);
    map.place(6, 1, 5);
    UnitAt(0).formation = formationSkirmish;
    // The third slot is the order for missile troops. One bowman of three is in the wrong
    // formation, which the figure for the arm rounds up to 34 and the figure for the whole group
    // cuts to 33.
    GroupAt(map.group).formationOrder = {0, 0, formationOpenOrder, 0};
    UpdateBattleGroupStats(map.group, false, false);
    EXPECT_EQ(GroupAt(map.group).armOutOfFormationPct[2], 34);
    EXPECT_EQ(GroupAt(map.group).outOfFormationPct, 33);
}

TEST(UpdateBattleGroupStats, EmptyAndDeadGroups) {
    StatsMap empty;
    // A flag left over from before; the refresh has to take it back for a group with no members.
    GroupAt(empty.group).hasMembers = 1;
    EXPECT_EQ(UpdateBattleGroupStats(empty.group, false, false), 0);
    EXPECT_EQ(GroupAt(empty.group).hasMembers, 0);

    StatsMap dead;
    dead.place(2);
    UnitAt(0).status = statusEliminated;
    UnitAt(0).morale = 35;
    UnitAt(0).strengthLost = 15;
    // Leftover figures that the refresh must replace: the dead unit's own morale is 35, and 5 of
    // its 20 men remain, which is 25 percent.
    GroupAt(dead.group).meanMorale = 55;
    GroupAt(dead.group).strengthPct = 80;
    EXPECT_EQ(UpdateBattleGroupStats(dead.group, false, false), 0);
    EXPECT_EQ(GroupAt(dead.group).hasMembers, 1);
    EXPECT_EQ(GroupAt(dead.group).meanMorale, 35);  // its members', not those last stored
    EXPECT_EQ(GroupAt(dead.group).strengthPct, 25);
    EXPECT_EQ(GroupAt(dead.group).eliminatedUnits, 1);
}

// The figures read from the units on the map are those of none once no unit of the group is
// left there, whenever the group was last refreshed and with or without its targets.
TEST(UpdateBattleGroupStats, AGroupWithNoUnitLeftKeepsNoneOfItsLiveFigures) {
    for (const bool withTargets : {false, true}) {
        StatsMap map;
        const int a = map.place(2);
        const int b = map.place(3);
        map.battle.makeLeader(b);
        map.battle.addUnit(2, map.battle.hex(3, 2));  // next to a
        UnitAt(a).status = statusDisrupted;
        UnitAt(a).fatigue = 2;
        // The first refresh includes targets so that the contact figure is filled too. The
        // assertions below make sure there is something to reset, or the zeros at the end would
        // prove nothing.
        UpdateBattleGroupStats(map.group, false, true);
        const btlgroups_struct& g = GroupAt(map.group);
        ASSERT_GT(g.contactPct, 0);
        ASSERT_GT(g.disruptedPct, 0);
        ASSERT_GT(g.cohesionPct, 0);
        for (int unit : {a, b}) {
            UnitAt(unit).status = statusEliminated;
        }
        EXPECT_EQ(UpdateBattleGroupStats(map.group, false, withTargets), 0);
        // Gathered in one vector so that a single comparison covers them. Morale, strength and
        // losses are absent because they still describe the dead members.
        const std::vector<int> figures{g.canFirePct,
                                       g.canAttackPct,
                                       g.canChargePct,
                                       g.contactPct,
                                       g.adjacentPct,
                                       g.disruptedPct,
                                       g.fatiguedPct,
                                       g.outOfFormationPct,
                                       g.cohesionPct,
                                       g.columnSpan,
                                       g.rowSpan,
                                       g.brokenUnits,
                                       g.routedUnits,
                                       g.steadyUnits,
                                       g.armOutOfFormationPct[0],
                                       g.armOutOfFormationPct[1],
                                       g.armOutOfFormationPct[2],
                                       g.armOutOfFormationPct[3]};
        EXPECT_EQ(figures, std::vector<int>(figures.size(), 0)) << withTargets;
        EXPECT_TRUE(g.targets.empty()) << withTargets;
        // The leader was eliminated as well, so the group must not go on pointing at him.
        EXPECT_EQ(g.leaderUnit, -1) << withTargets;
    }
}

// A group loses one unit and then its last two. Refreshed in between (as a save brings the
// figures up to date) or not, it ends with the morale, strength and losses of its members, which
// the same battle saved and loaded shows alike.
TEST(UpdateBattleGroupStats, AGroupWhoseLastUnitsLeftHasItsMembersFiguresWheneverRefreshed) {
    std::vector<std::array<int, 3>> ends;  // mean morale, strength left, units eliminated
    for (const bool refreshedBetween : {false, true}) {
        StatsMap map;
        const std::array<int, 3> units{map.place(2), map.place(3), map.place(4)};
        UpdateBattleGroupStats(map.group, false, false);
        UnitAt(units[0]).status = statusEliminated;
        UnitAt(units[0]).strengthLost = 20;
        UnitAt(units[0]).morale = 10;
        if (refreshedBetween) {
            UpdateBattleGroupStats(map.group, false, true);
        }
        UnitAt(units[1]).status = statusEliminated;
        UnitAt(units[1]).strengthLost = 8;
        UnitAt(units[1]).morale = 20;
        UnitAt(units[2]).status = statusEliminated;
        UnitAt(units[2]).morale = 30;
        EXPECT_EQ(UpdateBattleGroupStats(map.group, false, false), 0);
        const btlgroups_struct& g = GroupAt(map.group);
        ends.push_back({g.meanMorale, g.strengthPct, g.eliminatedUnits});
    }
    // Mean morale is (10 + 20 + 30) / 3 = 20, and 32 of 60 men left is 53.3 percent, cut to 53.
    EXPECT_EQ(ends[0], (std::array<int, 3>{20, 53, 3}));  // 28 of 60 men lost
    // The refresh in between must make no difference, so figures can't depend on what was stored
    // earlier.
    EXPECT_EQ(ends[1], ends[0]);
}

TEST(UpdateBattleGroupStats, AGroupWithoutStrengthHasZeroPercentLeft) {
    StatsMap map;
    // The group's total strength is then 0, which can't serve as a divisor. The unit still counts
    // as in play, hence the result of 1.
    UnitAt(map.place(2)).strength = 0;
    EXPECT_EQ(UpdateBattleGroupStats(map.group, false, false), 1);
    EXPECT_EQ(GroupAt(map.group).strengthPct, 0);
}

TEST(UpdateBattleGroupStats, InitialPassTakesStartCopiesAndAppliesFormationOrders) {
    StatsMap map;
    const int ready = map.place(2);
    const int disrupted = map.place(3);
    const int wagon = map.place(4, 3);
    map.battle.makeLeader(ready);
    UnitAt(disrupted).status = statusDisrupted;
    btlgroups_struct& g = GroupAt(map.group);
    g.GroupState = 0;
    g.rallyAttempts = 3;
    g.formationOrder = {formationCloseOrder, 0, 0, 0};
    // The second argument asks for the initial pass, which sets the group steady, clears its rally
    // attempts and copies the current figures into the start fields.
    EXPECT_EQ(UpdateBattleGroupStats(map.group, true, false), 3);
    EXPECT_EQ(g.GroupState, groupSteady);
    EXPECT_EQ(g.rallyAttempts, 0);
    // Three units of 20 men; the wagon counts like the others.
    EXPECT_EQ(g.startStrength, 60);
    EXPECT_EQ(g.startMeanMorale, 60);
    EXPECT_EQ(g.startCohesionPct, 100);
    EXPECT_EQ(g.startColumnSpan, 3);
    EXPECT_EQ(g.startRowSpan, 1);
    EXPECT_EQ(g.leaderUnit, ready);
    EXPECT_EQ(UnitAt(ready).formation, formationCloseOrder);
    EXPECT_EQ(UnitAt(disrupted).formation, formationOpenOrder);  // only Ready units change
    // A unit that is neither foot nor horse ends up with -1, whatever the group's orders say.
    EXPECT_EQ(UnitAt(wagon).formation, -1);
}

TEST(UpdateBattleGroupStats, TargetPercentagesFromTheUnitsRebuiltActionLists) {
    StatsMap map;
    const int a = map.place(2);
    const int b = map.place(8);
    const int d = map.place(20, 2);
    map.battle.addUnit(2, map.battle.hex(3, 2));  // next to a, unseen
    const int charged = map.battle.addUnit(2, map.battle.hex(4, 12));
    UnitAt(charged).spotted = 1;
    // Without points, a and d can't move to attack. Unit a still counts as able to attack through
    // the enemy next to it, while d counts for nothing.
    UnitAt(a).actionPointsLeft = 0;
    UnitAt(d).actionPointsLeft = 0;
    // Enemies 7, 8 and 9 were never added, so any trace of them in the figures would come from a
    // list that wasn't rebuilt.
    UnitAt(a).chargeTargets = {8, 9};  // stale lists are rebuilt
    UnitAt(d).fireTargets = {7};
    UpdateBattleGroupStats(map.group, false, true);
    EXPECT_EQ(UnitAt(b).chargeTargets, std::vector<int>{charged});
    const btlgroups_struct& g = GroupAt(map.group);
    EXPECT_EQ(g.canFirePct, 0);
    EXPECT_EQ(g.adjacentPct, 33);
    // Two units of three, cut to 66. The charge figure below counts b alone.
    EXPECT_EQ(g.canAttackPct, 66);  // a next to an enemy, b with attack hexes
    EXPECT_EQ(g.canChargePct, 33);
    EXPECT_EQ(g.contactPct, 33);
    // The unseen enemy beside a raises the adjacent figure but isn't listed as a target.
    EXPECT_EQ(g.targets, std::vector<int>{charged});
}

TEST(UpdateBattleGroupStats, NoFootOrHorseKeepsTheAttackPercentagesAtZero) {
    StatsMap map;
    const int bow = map.place(2, 1, 5);
    map.place(4, 1, 12);
    // Old lists and old percentages are both planted, so a refresh that merely skipped the
    // calculation for a group of missile troops would leave the 50s standing.
    UnitAt(bow).adjacentEnemies = {7};
    UnitAt(bow).chargeTargets = {7};
    GroupAt(map.group).canAttackPct = 50;
    GroupAt(map.group).canChargePct = 50;
    GroupAt(map.group).contactPct = 50;
    UpdateBattleGroupStats(map.group, false, true);
    EXPECT_EQ(GroupAt(map.group).canAttackPct, 0);
    EXPECT_EQ(GroupAt(map.group).canChargePct, 0);
    EXPECT_EQ(GroupAt(map.group).contactPct, 0);
}

TEST(CheckGroupStabilizes, NeedsMoraleMoreThanFifteenAboveTheBreakPoint) {
    StatsMap map;
    const int unit = map.place(2);
    GroupAt(map.group).breakPoint = 30;
    struct Case {
        int state, morale, result, stateAfter;
    };
    // With a break point of 30, morale 45 is exactly 15 above and not enough, while 46 turns
    // wavering (2) into steady (1). A group already steady gives 0 however high its morale.
    for (const Case& c : {Case{2, 45, 0, 2}, Case{2, 46, 1, 1}, Case{1, 80, 0, 1}}) {
        support::RecordingWindow window;
        // The cases share one map, so events from an earlier case would spoil the counts below.
        eventList.clear();
        GroupAt(map.group).GroupState = c.state;
        // No refresh follows this change, so CheckGroupStabilizes has to work from the unit's
        // present morale. With one unit that is also the group's mean.
        UnitAt(unit).morale = c.morale;
        EXPECT_EQ(CheckGroupStabilizes(map.group), c.result) << c.morale;
        EXPECT_EQ(GroupAt(map.group).GroupState, c.stateAfter) << c.morale;
        if (c.result == 1) {
            ASSERT_EQ(eventList.size(), 1u);
            EXPECT_EQ(eventList[0].eventType, 20);
            EXPECT_EQ(eventList[0].params[0], map.group);
            EXPECT_EQ(eventList[0].text, "West Group 0 Stabilizes...");
            EXPECT_EQ(eventList[0].soundId, 18);
            EXPECT_EQ(eventList[0].delay, 1);
            EXPECT_EQ(eventList[0].infoLine, 1);
        } else {
            EXPECT_TRUE(eventList.empty());
        }
    }
}

TEST(GroupTests, WaveringBreakPointAndRoutedMajority) {
    StatsMap map;
    map.place(2);
    map.place(4);
    map.place(6);
    btlgroups_struct& g = GroupAt(map.group);
    g.breakPoint = 48;
    UpdateBattleGroupStats(map.group, false, false);
    EXPECT_TRUE(IsGroupNearWavering(map.group));  // 48 + 12 >= 60
    EXPECT_FALSE(IsGroupAtBreakPoint(map.group));
    // Equality counts: a mean of 60 against a break point of 60 is already at the break point.
    g.breakPoint = 60;
    EXPECT_TRUE(IsGroupAtBreakPoint(map.group));
    // The morale numbers still fit the margin, but a group that is wavering is no longer near it.
    g.GroupState = groupWavering;
    EXPECT_FALSE(IsGroupNearWavering(map.group));
    UnitAt(0).status = statusRouted;
    UnitAt(1).status = statusRouted;
    // The new statuses reach the group's figures through a refresh; two of three units are now
    // Routed.
    UpdateBattleGroupStats(map.group, false, false);
    EXPECT_TRUE(IsGroupMostlyRouted(map.group));
}

TEST(GetGroupStatusText, Table) {
    struct Case {
        int state, breakPoint;
        bool hidden;
        const char* text;
    };
    // At morale 60 a break point of 29 still reads Solid and 30 only Stable. Hiding replaces both
    // numbers and shows Solid and Wavering alike as Stable, but a rout stays visible. State 0 has
    // no word, so its text starts with a space.
    const Case cases[] = {
        {1, 29, false, "Solid Mrl: 60/29 Str:75%"},  {1, 30, false, "Stable Mrl: 60/30 Str:75%"},
        {1, 20, true, "Stable Mrl: ?/? Str:75%"},    {2, 30, false, "Wavering Mrl: 60/30 Str:75%"},
        {2, 30, true, "Stable Mrl: ?/? Str:75%"},    {3, 30, true, "Routed Mrl: ?/? Str:75%"},
        {4, 30, false, "Broken Mrl: 60/30 Str:75%"}, {0, 30, false, " Mrl: 60/30 Str:75%"},
    };
    for (const Case& c : cases) {
        StatsMap map;
        UnitAt(map.place(2)).strengthLost = 5;
        GroupAt(map.group).GroupState = c.state;
        GroupAt(map.group).breakPoint = c.breakPoint;
        EXPECT_EQ(GetGroupStatusText(map.group, c.hidden), c.text);
    }
}

TEST(ZeroGroupMovePoints, TakesThePointsOfCommandedUnitsInGoodOrder) {
    RosterMap map;
    ZeroGroupMovePoints(map.group);
    EXPECT_EQ(UnitAt(0).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(1).actionPointsLeft, 0);
    // Routed unit 2 and unit 5, which has no leader, keep their points; those who lose them are
    // the ones mode 3 of ListGroupUnits picks.
    EXPECT_EQ(UnitAt(2).actionPointsLeft, 10);
    EXPECT_EQ(UnitAt(5).actionPointsLeft, 10);
}

TEST(FormationAbilities, Cases) {
    BattleFixture battle(16, 9);
    const int group = battle.addGroup(1);
    const int militia = battle.addUnit(1, 20, group);
    UnitAt(militia).troopClass = 1;
    UnitAt(militia).shield = 4;
    // Success is exactly 1. The negative codes for a refusal would pass as true in a plain
    // condition, so callers must compare the value.
    EXPECT_EQ(CanUnitFormShieldwall(militia), 1);
    EXPECT_EQ(CanUnitFormSquare(militia), -2);
    UnitAt(militia).troopClass = 0;
    EXPECT_EQ(CanUnitFormShieldwall(militia), 0);
    UnitAt(militia).troopClass = 2;
    // One man lost from 20 is enough to refuse a square: -3 stands for too little strength, -2 for
    // too low a class and -1 for the wrong type of unit.
    UnitAt(militia).strengthLost = 1;
    EXPECT_EQ(CanUnitFormSquare(militia), -3);

    const int horse = battle.addUnit(1, 22, group);
    UnitAt(horse).unitType = 2;
    UnitAt(horse).strength = 15;
    EXPECT_EQ(CanUnitFormSquare(horse), -1);
    EXPECT_EQ(CanUnitFormWedge(horse), -3);
    // Strength is still too low, yet the answer changes to -2, and to -1 once the type is wrong
    // too. Type is tested before class, and class before strength.
    UnitAt(horse).troopClass = 1;
    EXPECT_EQ(CanUnitFormWedge(horse), -2);
    UnitAt(horse).unitType = 3;
    EXPECT_EQ(CanUnitFormWedge(horse), -1);
}

TEST(FormationOrders, UnitsThatCannotTakeTheOrderTakeCloseOrder) {
    BattleFixture battle(16, 9);
    const int group = battle.addGroup(1);
    // The slots are foot, horse, missile troops and guns, in that order.
    GroupAt(group).formationOrder = {formationSquare, formationWedge, formationSkirmish,
                                     formationLimbered};
    const int horse = battle.addUnit(1, 20, group);
    UnitAt(horse).unitType = 2;
    UnitAt(horse).strength = 15;
    const int foot = battle.addUnit(1, 22, group);
    const int bow = battle.addUnit(1, 24, group);
    UnitAt(bow).missileWeapon = 5;
    const int gun = battle.addUnit(1, 26, group);
    UnitAt(gun).missileWeapon = 13;
    const int loner = battle.addUnit(1, 28);
    // At strength 15 the horse is refused the wedge with -3, so it falls back to close order.
    EXPECT_EQ(PreferredFormation(horse), formationCloseOrder);
    EXPECT_EQ(PreferredFormation(foot), formationSquare);
    EXPECT_EQ(PreferredFormation(bow), formationSkirmish);
    EXPECT_EQ(PreferredFormation(gun), formationLimbered);
    // Outside a group there is no order to follow, and 0 means no formation is wanted.
    EXPECT_EQ(PreferredFormation(loner), 0);
    ApplyGroupFormationOrders(group);
    EXPECT_EQ(UnitAt(horse).formation, formationCloseOrder);
    EXPECT_EQ(UnitAt(foot).formation, formationSquare);
    EXPECT_EQ(UnitAt(gun).formation, formationLimbered);
    // Once the unit stands in the formation ordered, there is nothing left to change and the
    // answer becomes 0.
    EXPECT_EQ(PreferredFormation(foot), 0);
}

TEST(FormationNames, TheTwoNameFunctionsDiffer) {
    BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, 20);
    UnitAt(unit).formation = formationShieldwall;
    EXPECT_EQ(GetFormationName(unit), "Shieldwall");
    EXPECT_EQ(GetFormationAbbrev(unit), "SWL");
    // Formation 0 has a word in one function and a bare dash in the other, so neither text can be
    // derived from the other.
    UnitAt(unit).formation = 0;
    EXPECT_EQ(GetFormationName(unit), "None");
    EXPECT_EQ(GetFormationAbbrev(unit), "-");
    UnitAt(unit).formation = 8;
    EXPECT_EQ(GetFormationName(unit), "UnLimbered");
    EXPECT_EQ(GetFormationAbbrev(unit), "XLM");
    // This abbreviation has four letters where the others have three, so code laying out text
    // can't count on a fixed width.
    UnitAt(unit).formation = 6;
    EXPECT_EQ(GetFormationAbbrev(unit), "SKRM");
}

}  // namespace
