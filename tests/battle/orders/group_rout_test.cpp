/*
 * Drives a battle group through rallying, routing and breaking, and checks what is left in the
 * units, the map and the event log. A Groups fixture builds the battle, a scripted or cycling
 * random source fixes the rolls, and one call is then made on a recording window. The battle is
 * reached through globals such as UnitAt, GroupAt, HexAt and eventList, so the fixture has to
 * exist before any of them is touched, and each table case builds a new one to start with an empty
 * log. The random source likewise has to be in place before a call that draws.
 */
#include "battle/rules/group_rout.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/morale_draws.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"
#include "battle/orders/group_orders.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::ScriptedRandom;
using Script = std::vector<ScriptedRandom::Draw>;
using support::kCrt;
constexpr auto kPass = support::kMoralePass;
constexpr auto kFail = support::kMoraleFail;
// A missileWeapon index. The rally test asserts IsHeavyGunUnit on it first, so a change to the
// weapon table shows up there and not as a puzzling formation mismatch.
constexpr int kHeavyGun = 12;

// Battle groups of two members and a leader on a 20 x 12 map, in three rows of a column (for
// the West, column 0 on its edge leaves no way back), with break point 30 and morale 20, so
// that breaking draws nothing.
struct Groups {
    support::BattleFixture battle{20, 12};
    support::RecordingWindow window;
    std::vector<int> groups;
    // Fills rows firstRow to firstRow + 2, so groups sharing a column need first rows at least
    // three apart, such as 2, 5 and 8. The unit in the last row becomes leader, which is why tests
    // read units(g).back() as the leader and units(g).front() as an ordinary member.
    int addGroup(int side, int column, int state, int firstRow = 2) {
        const int group = battle.addGroup(side);
        for (int row = firstRow; row <= firstRow + 2; ++row) {
            const int unit = battle.addUnit(side, battle.hex(row, column), group);
            UnitAt(unit).morale = 20;
        }
        battle.makeLeader(GroupAt(group).members.back());
        GroupAt(group).GroupState = state;
        GroupAt(group).hasMembers = 1;
        groups.push_back(group);
        return group;
    }
    // Refers to the group's live list: units a test adds later are included, and back() is then no
    // longer the leader.
    const std::vector<int>& units(int group) const { return GroupAt(group).members; }
    void setStatus(int group, int status) {
        for (int unit : units(group)) {
            UnitAt(unit).status = status;
        }
    }
    int eventsOfType(int type) const {
        int n = 0;
        for (const replay_info_struct& e : eventList) {
            n += e.eventType == type ? 1 : 0;
        }
        return n;
    }
};

// The failed group breaks when the roll is below 20 plus 10 for each attempt, this one included.
// With no earlier attempt the limit is 20 + 10 = 30, so 29 breaks and 30 does not. With seven
// earlier ones it is 20 + 80 = 100, and even 99 breaks.
TEST(RallyBattleGroup, FailedRallyBreaksTheGroupBelowTwentyPlusTenPerAttempt) {
    struct Case {
        int earlierAttempts;
        int roll;
        bool breaks;
    };
    const Case cases[] = {
        {0, 29, true}, {0, 30, false}, {1, 39, true}, {1, 40, false}, {7, 99, true}};
    for (const Case& c : cases) {
        Groups f;
        const int g = f.addGroup(1, 0, groupRouted);
        f.setStatus(g, statusRouted);
        GroupAt(g).rallyAttempts = c.earlierAttempts;
        // One failed morale check for each of the three units comes first, then the break roll out
        // of 100. The order of the script is the order in which the rally has to draw.
        ScriptedRandom random(kCrt, {kFail, kFail, kFail, {100, c.roll}});
        RallyBattleGroup(f.window, g);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        random.expectAllUsed();
        // The attempt counts whether or not the group breaks.
        EXPECT_EQ(GroupAt(g).rallyAttempts, c.earlierAttempts + 1);
        EXPECT_EQ(GroupAt(g).GroupLastAction, 4);
        EXPECT_EQ(GroupAt(g).GroupState, c.breaks ? groupBroken : groupRouted) << c.roll;
        for (int unit : f.units(g)) {
            EXPECT_EQ(UnitAt(unit).status, c.breaks ? statusBroken : statusRouted);
        }
        // The announcement opens the log and the outcome closes it; both must be there before
        // front() and back() can be compared as two events.
        ASSERT_GE(eventList.size(), 2u);
        EXPECT_EQ(eventList.front().text, "West Group 0 attempts to rally.");
        EXPECT_EQ(eventList.front().soundId, 3);
        EXPECT_EQ(eventList.front().delay, 3000);
        EXPECT_EQ(eventList.front().params[0], f.units(g).back());
        const replay_info_struct& last = eventList.back();
        EXPECT_EQ(last.text, c.breaks ? "West Group 0 Break!" : "Rally attempt fails");
        EXPECT_EQ(last.soundId, c.breaks ? 16 : 8);
    }
}

// A wholly routed group keeps its leader's points after a failed try (the order spends only
// the points of units in good order): the segment's events still allow it no second try.
TEST(RallyBattleGroup, AGroupTriesOneRallyASegment) {
    Groups f;
    const int g = f.addGroup(1, 0, groupRouted);
    f.setStatus(g, statusRouted);
    const int other = f.addGroup(1, 2, groupRouted, 7);
    f.setStatus(other, statusRouted);
    const int leader = f.units(g).back();
    ASSERT_EQ(CanGroupRally(g), 1);
    {
        // A 99 is far above the first attempt's limit of 30, so the group fails to rally but stays
        // routed and could, by its state, be asked again.
        ScriptedRandom random(kCrt, {kFail, kFail, kFail, {100, 99}});
        RallyBattleGroup(f.window, g);
        random.expectAllUsed();
    }
    ASSERT_EQ(GroupAt(g).GroupState, groupRouted) << "failed without breaking";
    // The leader still has its full points, so a lack of points cannot be what makes the next
    // check return -4.
    EXPECT_EQ(UnitAt(leader).actionPointsLeft, UnitAt(leader).actionPoints);
    EXPECT_EQ(CanGroupRally(g), -4);
    EXPECT_EQ(CanGroupRally(other), 1) << "a try of one group is no try of another";
    eventList.clear();  // as the side's next segment begins
    EXPECT_EQ(CanGroupRally(g), 1);
}

// A successful rally makes routed units disrupted, spends their action points, turns them to the
// enemy and drops their formation. Two members are exceptions: the heavy gun stays unlimbered, and
// the unit already broken is passed over entirely, keeping both status and formation.
TEST(RallyBattleGroup, SuccessfulRallyLeavesUnitsDisruptedWithoutFormation) {
    Groups f;
    const int g = f.addGroup(1, 4, groupRouted);
    // An enemy to the east gives the rallied units something to face; they start facing home and
    // must end with facing 0.
    f.battle.addUnit(2, f.battle.hex(3, 9));
    const int gun = f.battle.addUnit(1, f.battle.hex(5, 4), g);
    const int broken = f.battle.addUnit(1, f.battle.hex(6, 4), g);
    f.setStatus(g, statusRouted);
    UnitAt(broken).status = statusBroken;
    UnitAt(gun).missileWeapon = kHeavyGun;
    ASSERT_TRUE(IsHeavyGunUnit(gun));
    for (int unit : f.units(g)) {
        UnitAt(unit).baseMorale = 90;
        UnitAt(unit).formation = formationCloseOrder;
        UnitAt(unit).facing = 1;  // home, its back to the enemy
    }
    // Has to follow the loop, which puts every member, the gun too, in close order.
    UnitAt(gun).formation = formationUnLimbered;
    CurrentTurn = 4;
    // Every morale check passes; the leader's reselection afterwards draws what it needs.
    support::CyclingRandom random(kCrt, {0});
    RallyBattleGroup(f.window, g);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(GroupAt(g).GroupState, groupSteady);
    EXPECT_EQ(GroupAt(g).lastRallyTurn, 4);
    for (int unit : f.units(g)) {
        const unit_struct& u = UnitAt(unit);
        if (unit == broken) {
            EXPECT_EQ(u.status, statusBroken);
            EXPECT_EQ(u.formation, formationCloseOrder);
            continue;
        }
        EXPECT_EQ(u.status, statusDisrupted);
        EXPECT_EQ(u.formation, unit == gun ? formationUnLimbered : formationNone);
        // Three quarters of the base morale of 90 is 67.5, which without its fraction is 67.
        EXPECT_EQ(u.morale, 67);
        EXPECT_EQ(u.actionPointsLeft, 0);
        EXPECT_EQ(u.facing, 0);
    }
    EXPECT_EQ(eventList.back().text, "West Group 0 Rally!");
    EXPECT_EQ(eventList.back().soundId, 17);
}

TEST(RallyBattleGroupUnits, BrokenGroupHasNobodyToRally) {
    Groups f;
    const int g = f.addGroup(1, 0, groupBroken);
    f.setStatus(g, statusBroken);
    RallyBattleGroupUnits(f.window, g);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(GroupAt(g).GroupState, groupBroken);
    EXPECT_TRUE(eventList.empty());
}

// Both calls are put through the same checks, differing in event, text and resulting state. The
// group stands in column 0 with nowhere to fall back to, so the announcement is the single event
// logged, even though the break is called with its retreat flag set.
TEST(RoutAndBreak, EachIsAnnouncedAndBlinksTheGroupIntoItsState) {
    struct Case {
        bool rout;
        int eventType;
        std::string text;
        int state;
        int status;
    };
    const Case cases[] = {{true, 21, "West Group 0 Rout", groupRouted, statusRouted},
                          {false, 22, "West Group 0 Break!", groupBroken, statusBroken}};
    for (const Case& c : cases) {
        Groups f;
        const int g = f.addGroup(1, 0, groupWavering);
        // A leftover mark on a hex far from the group: blinking must clear marks over the map, not
        // just under the group's own units.
        HexAt(f.battle.hex(8, 8)).flashMark = 1;
        // An empty script, since neither call is expected to draw for this group.
        ScriptedRandom random(kCrt, {});
        if (c.rout) {
            RoutBattleGroup(f.window, g);
            EXPECT_TRUE(support::UnitsAndHexesAgree());
        } else {
            BreakBattleGroup(f.window, g, true);
            EXPECT_TRUE(support::UnitsAndHexesAgree());
        }
        EXPECT_EQ(GroupAt(g).GroupState, c.state);
        for (int unit : f.units(g)) {
            EXPECT_EQ(UnitAt(unit).status, c.status);
            EXPECT_EQ(UnitAt(unit).facing, 1);
        }
        EXPECT_EQ(HexAt(f.battle.hex(8, 8)).flashMark, 0);
        EXPECT_EQ(f.window.redraws, 6);
        ASSERT_EQ(eventList.size(), 1u);
        EXPECT_EQ(eventList[0].eventType, c.eventType);
        EXPECT_EQ(eventList[0].params[0], g);
        EXPECT_EQ(eventList[0].text, c.text);
        EXPECT_EQ(eventList[0].soundId, 16);
    }
}

// The last argument of BreakBattleGroup decides whether the group retreats. From column 10 a West
// group must end in columns 7 to 9, one to three columns nearer its edge; without the retreat each
// unit keeps its exact hex.
TEST(RoutAndBreak, GroupFallsBackUnlessItBreaksWhereItStands) {
    for (bool retreat : {false, true}) {
        Groups f;
        const int g = f.addGroup(1, 10, groupSteady);
        // Hexes are copied before the call because a retreat overwrites hexIndex.
        std::vector<int> before;
        for (int unit : f.units(g)) {
            before.push_back(UnitAt(unit).hexIndex);
        }
        support::CyclingRandom draws(kCrt, {17, 3, 64, 0, 88, 41});
        BreakBattleGroup(f.window, g, retreat);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const int hex = UnitAt(f.units(g)[i]).hexIndex;
            int row = 0, column = 0;
            HexToRowCol(hex, row, column);
            if (retreat) {
                EXPECT_LT(column, 10);
                EXPECT_GE(column, 7);
            } else {
                EXPECT_EQ(hex, before[i]);
            }
        }
        // Type 1 events log movement, so they must appear just when the group falls back.
        EXPECT_EQ(f.eventsOfType(1) > 0, retreat);
    }
}

TEST(RoutAndBreak, RoutedGroupRetreatsWithItsZonesOfControlGone) {
    Groups f;
    const int g = f.addGroup(1, 10, groupSteady);
    ComputeZonesOfControl();
    const int leader = f.units(g).back();
    const int north = GetNeighbourHex(dirN, UnitAt(leader).hexIndex);
    // Proves that the leader controlled the hex north of it before the rout. Without this, the
    // loop below would also pass on a map where no zones had been computed.
    ASSERT_EQ(HexAt(north).zocUnit[0] >= 0, true);
    support::CyclingRandom draws(kCrt, {5, 71, 22, 90, 13});
    RoutBattleGroup(f.window, g);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    // This West group is the only one on the map, so after the rout slot 0 must be -1 on every
    // hex, those around the new positions included.
    for (const hextype_struct& h : hexList) {
        EXPECT_EQ(h.zocUnit[0], -1);
    }
}

// Five groups separate the conditions: side 1 groups that are steady or wavering break, while the
// routed one, the enemy's and the one without members keep their state. The three West groups fill
// rows 2 to 10 of column 0, so the broken ones have no retreat to draw for.
TEST(BreakGroupsOfSide, BreaksOnlySteadyAndWaveringGroupsWithMembers) {
    Groups f;
    const int steady = f.addGroup(1, 0, groupSteady);
    const int wavering = f.addGroup(1, 0, groupWavering, 5);
    const int routed = f.addGroup(1, 0, groupRouted, 8);
    const int enemy = f.addGroup(2, 19, groupSteady);
    const int empty = f.battle.addGroup(1);
    f.setStatus(routed, statusRouted);
    ScriptedRandom random(kCrt, {});
    BreakGroupsOfSide(f.window, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(GroupAt(steady).GroupState, groupBroken);
    EXPECT_EQ(GroupAt(wavering).GroupState, groupBroken);
    EXPECT_EQ(GroupAt(routed).GroupState, groupRouted);
    EXPECT_EQ(GroupAt(enemy).GroupState, groupSteady);
    EXPECT_EQ(GroupAt(empty).GroupState, groupSteady);
    for (int unit : f.units(routed)) {
        EXPECT_EQ(UnitAt(unit).status, statusRouted);
    }
    // One break event for each of the two groups that broke; the routed group adds none.
    EXPECT_EQ(f.eventsOfType(22), 2);
}

// Blinking a group writes its state into its units, but must not lift a broken member back to
// routed.
TEST(FlashGroup, BrokenUnitOfARoutingGroupStaysBroken) {
    Groups f;
    const int g = f.addGroup(1, 0, groupRouted);
    f.setStatus(g, statusRouted);
    const int broken = f.units(g).front();
    UnitAt(broken).status = statusBroken;
    FlashGroup(f.window, g, 2);
    EXPECT_EQ(UnitAt(broken).status, statusBroken);
    EXPECT_EQ(UnitAt(f.units(g)[1]).status, statusRouted);
    EXPECT_EQ(f.window.redraws, 6);
}

// The result tells the caller what happened: 4 for broken, 3 for routed, 2 for wavering and 0 for
// no change. The break point is looked at first, then the number of routed members, and a wavering
// group that passes both makes a morale check per unit. Two failures out of three rout it, one
// does not. A routed group can still break, while a broken one stays as it is even at morale 10.
TEST(UpdateGroupMoraleStatus, GroupStateFollowsMoraleAndRoutedUnits) {
    struct Case {
        const char* what;
        int state;
        int morale;
        int routedMembers;
        Script draws;
        int result;
        int stateAfter;
    };
    // With the break point at 30, a steady group starts to waver at morale 42 but not at 43. Two
    // routed members of three count as most of the group. An empty script means the outcome must
    // be reached without a draw.
    const Case cases[] = {
        {"steady at its break point", groupSteady, 30, 0, {}, 4, groupBroken},
        {"steady but mostly routed", groupSteady, 50, 2, {}, 3, groupRouted},
        {"steady near wavering", groupSteady, 42, 0, {}, 2, groupWavering},
        {"steady", groupSteady, 43, 0, {}, 0, groupSteady},
        {"wavering at its break point", groupWavering, 30, 0, {}, 4, groupBroken},
        {"wavering mostly routed", groupWavering, 60, 2, {}, 3, groupRouted},
        {"wavering failing its checks",
         groupWavering,
         60,
         0,
         {kFail, kFail, kPass},
         3,
         groupRouted},
        {"wavering passing its checks",
         groupWavering,
         60,
         0,
         {kFail, kPass, kPass},
         0,
         groupWavering},
        {"routed at its break point", groupRouted, 25, 0, {}, 4, groupBroken},
        {"routed", groupRouted, 60, 0, {}, 0, groupRouted},
        {"broken", groupBroken, 10, 0, {}, 0, groupBroken},
    };
    for (const Case& c : cases) {
        Groups f;
        const int g = f.addGroup(1, 0, c.state);
        for (int i = 0; i < 3; ++i) {
            unit_struct& u = UnitAt(f.units(g)[static_cast<std::size_t>(i)]);
            u.morale = c.morale;
            u.status = i < c.routedMembers ? statusRouted : statusReady;
        }
        ScriptedRandom random(kCrt, c.draws);
        EXPECT_EQ(UpdateGroupMoraleStatus(g), c.result) << c.what;
        // Catches a wavering group that stops checking early: all three scripted rolls must be
        // consumed.
        random.expectAllUsed();
        EXPECT_EQ(GroupAt(g).GroupState, c.stateAfter) << c.what;
        if (c.result == 2) {
            ASSERT_EQ(eventList.size(), 1u);
            EXPECT_EQ(eventList[0].eventType, 20);
            EXPECT_EQ(eventList[0].params[0], g);
            EXPECT_EQ(eventList[0].text, "West Group 0 Wavering...");
            EXPECT_EQ(eventList[0].soundId, 16);
        }
    }
    // A new battle without groups makes index 0 as invalid as -1; both must give 0.
    support::BattleFixture battle(16, 9);
    EXPECT_EQ(UpdateGroupMoraleStatus(0), 0);
    EXPECT_EQ(UpdateGroupMoraleStatus(-1), 0);
}

}  // namespace

namespace {

// Being leader gives no exemption: a broken leader is passed over like any broken member, while
// the routed members under it still rally to disrupted.
TEST(RallyBattleGroupUnits, ABrokenLeaderStaysBroken) {
    Groups f;
    const int g = f.addGroup(1, 4, groupRouted);
    f.setStatus(g, statusRouted);
    const int leader = f.units(g).back();
    UnitAt(leader).status = statusBroken;
    UnitAt(leader).formation = formationCloseOrder;
    support::CyclingRandom random(kCrt, {0});
    RallyBattleGroupUnits(f.window, g);
    EXPECT_EQ(UnitAt(leader).status, statusBroken);
    EXPECT_EQ(UnitAt(leader).formation, formationCloseOrder);
    EXPECT_EQ(UnitAt(f.units(g).front()).status, statusDisrupted);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

}  // namespace
