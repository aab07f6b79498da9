/*
 * Sets up small battles between a west side (1) and an east side (2), starts a segment for side 1
 * and checks what that does to leaders, groups and units. Each test writes statuses, group states
 * or settings straight into the shared battle state, calls RunSegmentChecks and reads the outcome
 * back from the same state and from the event log. Where scripted or cycled draws are used, they
 * are put in place before the call. Tests that loop over cases keep one battle throughout, so they
 * clear the log between passes. The last test calls ListUnitsOutOfCommand directly.
 */
#include "turns/segment_checks.h"

#include "battle/state/battle_records.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/unit_queries.h"
#include "battle/state/map_display.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/turn_fixture.h"
#include "battle/rules/target_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace yrk {
namespace {

using support::ScriptedRandom;
constexpr platform::RandomStream kCrt = platform::RandomStream::Crt;

class SegmentChecksTest : public fixtures::TurnTest {};

// The checks run for side 1 while the broken group belongs to side 2, which shows that this step
// covers both sides. A routed unit turns broken too, but units not yet arrived or already
// eliminated keep their status.
TEST_F(SegmentChecksTest, UnitsOfABrokenGroupBreakAtTheSegmentStartOfEitherSide) {
    const int waiting = battle.addUnit(2, hex(0, 15), kEastGroup);
    const int gone = battle.addUnit(2, hex(1, 15), kEastGroup);
    UnitAt(waiting).status = statusNotArrived;
    UnitAt(gone).status = statusEliminated;
    UnitAt(kEastUnit).status = statusRouted;
    GroupAt(kEastGroup).GroupState = 4;
    RunSegmentChecks(window, 1);
    EXPECT_EQ(UnitAt(kEastLeader).status, statusBroken);
    EXPECT_EQ(UnitAt(kEastUnit).status, statusBroken);
    EXPECT_EQ(UnitAt(waiting).status, statusNotArrived);
    EXPECT_EQ(UnitAt(gone).status, statusEliminated);
    // The control: this unit's group is not broken.
    EXPECT_EQ(UnitAt(kWestUnit).status, statusReady);
}

TEST_F(SegmentChecksTest, ALeaderlessGroupGetsANewLeaderAndTheChecksAnnounceThemselves) {
    UnitAt(kWestLeader).status = statusEliminated;
    ScriptedRandom random(kCrt, {{10, 3}});
    RunSegmentChecks(window, 1);
    EXPECT_EQ(UnitAt(kWestUnit).isGroupLeader, 1);
    EXPECT_EQ(SelectedUnit, kWestUnit) << "the view centres on the new leader";
    // The whole list is compared, so the appointment has to fall between the two announcements. No
    // group check follows, since the new leader leaves nobody uncontrolled.
    EXPECT_EQ(eventTexts(), (std::vector<std::string>{"Checking for leaderless battle groups...",
                                                      "West Group 0 replaces leader",
                                                      "Checking for uncontrolled units..."}));
    const replay_info_struct& announce = eventList[0];
    EXPECT_EQ(announce.eventType, 0);
    EXPECT_EQ(announce.soundId, -1);
    EXPECT_EQ(announce.delay, 500);
    EXPECT_EQ(announce.infoLine, 2);
    const replay_info_struct& appointed = eventList[1];
    EXPECT_EQ(appointed.params[0], kWestUnit);
    EXPECT_EQ(appointed.soundId, 6);
    EXPECT_EQ(appointed.delay, 1);
    EXPECT_EQ(appointed.infoLine, 1);
    // Fails if the appointment was made without using up the scripted draw.
    random.expectAllUsed();
}

// Here "every group" means those of the side on the move: west ends with its percentages at 0 and
// its lists empty, while east keeps its 40 and its one target.
TEST_F(SegmentChecksTest, AGroupWithNoActiveUnitIsLeftAloneButEveryGroupLosesItsPlans) {
    UnitAt(kWestLeader).status = statusEliminated;
    UnitAt(kWestUnit).status = statusEliminated;
    for (btlgroups_struct& g : battleGroupList) {
        g.canFirePct = 40;
        g.canAttackPct = 30;
        g.canChargePct = 20;
        g.targets = {kEastUnit};
        g.reservedList = {1};
    }
    // With both west units eliminated there is nobody to appoint, so no draws are supplied.
    ScriptedRandom noDraws(kCrt, {});
    RunSegmentChecks(window, 1);
    const btlgroups_struct& west = GroupAt(kWestGroup);
    EXPECT_EQ(west.canFirePct + west.canAttackPct + west.canChargePct, 0);
    EXPECT_TRUE(west.targets.empty());
    EXPECT_TRUE(west.reservedList.empty());
    EXPECT_EQ(GroupAt(kEastGroup).canFirePct, 40) << "not the side on the move";
    EXPECT_EQ(GroupAt(kEastGroup).targets.size(), 1u);
    EXPECT_EQ(eventsWith("West Group 0 replaces leader"), 0);
}

// A broken group, none of whose units is in order, keeps no plans of its last refresh either.
TEST_F(SegmentChecksTest, ABrokenGroupLosesItsPlansToo) {
    btlgroups_struct& west = GroupAt(kWestGroup);
    west.GroupState = groupBroken;
    west.canFirePct = 20;
    west.canAttackPct = 100;
    west.canChargePct = 50;
    west.targets = {kEastUnit};
    support::CyclingRandom draws(kCrt, {50});
    RunSegmentChecks(window, 1);
    EXPECT_EQ(west.canFirePct + west.canAttackPct + west.canChargePct, 0);
    EXPECT_TRUE(west.targets.empty());
}

TEST_F(SegmentChecksTest, WhenEveryUnitIsInCommandTheGroupsAreNotExamined) {
    // State 2 would steady to 1 if the groups were examined, as the next test shows, so an
    // unchanged 2 proves that the step was skipped.
    GroupAt(kWestGroup).GroupState = 2;
    RunSegmentChecks(window, 1);
    EXPECT_EQ(GroupAt(kWestGroup).GroupState, 2);
    EXPECT_EQ(eventsWith("Checking Battle Groups..."), 0);
    EXPECT_EQ(eventTexts().back(), "Checking for uncontrolled units...");
}

TEST_F(SegmentChecksTest, AnUncontrolledUnitLetsAWaveringGroupSteadyAgain) {
    GroupAt(kWestGroup).GroupState = 2;
    GroupAt(kEastGroup).GroupState = 2;
    // One unit without a commander is enough to start the group check for its side.
    UnitAt(kWestUnit).commandingLeader = -1;
    RunSegmentChecks(window, 1);
    EXPECT_EQ(eventsWith("Checking Battle Groups..."), 1);
    // A mean of 60 passes as long as the break point is below 45.
    EXPECT_EQ(GroupAt(kWestGroup).GroupState, 1) << "mean morale 60 above break point + 15";
    EXPECT_EQ(eventsWith("West Group 0 Stabilizes..."), 1);
    EXPECT_EQ(GroupAt(kEastGroup).GroupState, 2) << "not the side on the move";
    EXPECT_EQ(mapDisplay.hideRangeMarks, 0);
}

TEST_F(SegmentChecksTest, ASteadyUnitOutOfItsLeadersRangeMovesBackTowardsIt) {
    const int straggler = battle.addUnit(1, hex(4, 11), kWestGroup);
    UnitAt(straggler).commandingLeader = -1;
    // Measured before the call because the unit's hex changes; comparing distances leaves the
    // exact path open.
    const int before = GetHexRange(UnitAt(straggler).hexIndex, UnitAt(kWestLeader).hexIndex);
    support::CyclingRandom draws(kCrt, {50});
    RunSegmentChecks(window, 1);
    EXPECT_LT(GetHexRange(UnitAt(straggler).hexIndex, UnitAt(kWestLeader).hexIndex), before);
    // The move back costs the unit its whole allowance for the segment.
    EXPECT_EQ(UnitAt(straggler).actionPointsLeft, 0);
    EXPECT_EQ(mapDisplay.hideRangeMarks, 0);
}

TEST_F(SegmentChecksTest, AnUncontrolledUnitThatStillHasALeaderInRangeStaysPut) {
    UnitAt(kWestUnit).berserkTurns = 2;  // out of command while raging, its leader beside it
    RunSegmentChecks(window, 1);
    EXPECT_EQ(UnitAt(kWestUnit).hexIndex, hex(5, 2));
    // Full action points show that no move was tried, not merely that the unit ended on the same
    // hex.
    EXPECT_EQ(UnitAt(kWestUnit).actionPointsLeft, UnitAt(kWestUnit).actionPoints);
}

TEST_F(SegmentChecksTest, AGroupThatCannotFindANewLeaderBreaksWhereItStands) {
    UnitAt(kWestLeader).status = statusEliminated;
    // The entry for side 1 is 0, which rules out a replacement. No draws are scripted, so the
    // result must hold whatever the stream gives.
    gameSettings.leaderReplacement = {0, 0, 1};
    RunSegmentChecks(window, 1);
    EXPECT_EQ(GroupAt(kWestGroup).GroupState, groupBroken);
    // The unit breaks in the same call as its group, without waiting for the next segment.
    EXPECT_EQ(UnitAt(kWestUnit).status, statusBroken);
    EXPECT_EQ(eventsWith("West Group 0 replaces leader"), 0);
}

TEST_F(SegmentChecksTest, RoutedUnitsRallyHereOnlyByStandingOrderOrUnderTheComputer) {
    struct Case {
        int autoRally;
        int computerSides;
        bool rallies;
    };
    // ComputerSides 1 and 4 put side 1 in the computer's hands, so it rallies without the order;
    // with 2 or 3 the standing order decides.
    const Case cases[] = {{0, 3, false}, {1, 3, true}, {0, 1, true}, {0, 4, true}, {0, 2, false}};
    for (const Case& c : cases) {
        // The trace packs both settings into one number: order 1 with sides 3 shows as 13.
        SCOPED_TRACE(c.autoRally * 10 + c.computerSides);
        // Without this, lines from earlier cases would be counted again.
        eventList.clear();
        StandingOrders[1][9] = c.autoRally;
        gameSettings.ComputerSides = c.computerSides;
        support::CyclingRandom draws(kCrt, {50});
        RunSegmentChecks(window, 1);
        EXPECT_EQ(eventsWith("Checking to Rally individual units..."), c.rallies ? 1 : 0);
    }
}

TEST_F(SegmentChecksTest, ARoutedUnitWithNowhereToFleeDesertsEvenWhenItPassesItsMoraleCheck) {
    // Column 0 is the west side's own edge, so there is no hex further back to flee to.
    const int trapped = battle.addUnit(1, hex(2, 0), kWestGroup);
    UnitAt(trapped).status = statusRouted;
    support::CyclingRandom passes(kCrt, {0});
    RunSegmentChecks(window, 1);
    EXPECT_EQ(GetUnitStrength(trapped), 0);
    EXPECT_EQ(eventsWith("Warriors desert West Group 0"), 1);
    const auto desert = std::find_if(eventList.begin(), eventList.end(), [](const auto& e) {
        return e.eventType == static_cast<int>(EventType::Desertion);
    });
    ASSERT_NE(desert, eventList.end());
    // A desertion carries the group in params[0], whereas a leader's appointment carries the unit
    // there.
    EXPECT_EQ(desert->params[0], kWestGroup);
    EXPECT_EQ(desert->soundId, 13);
}

TEST_F(SegmentChecksTest, ABrokenUnitFleesAndDesertsOnlyWhenItFailsItsMoraleCheck) {
    struct Case {
        int draw;
        int strengthAfter;
        int desertLines;
    };
    // A draw of 0 passes the morale check and keeps all 20 strength; 99 fails it and costs 3,
    // leaving 17 and one desertion line.
    const Case cases[] = {{0, 20, 0}, {99, 17, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        eventList.clear();
        const int fleeing = battle.addUnit(1, hex(4, 7), kWestGroup);
        UnitAt(fleeing).status = statusBroken;
        support::CyclingRandom draws(kCrt, {c.draw});
        RunSegmentChecks(window, 1);
        // The index modulo 16 is the column; the unit started in column 7, so a smaller value
        // means it moved west.
        EXPECT_LT(UnitAt(fleeing).hexIndex % 16, 7) << "it fell back towards its own edge";
        EXPECT_EQ(GetUnitStrength(fleeing), c.strengthAfter);
        EXPECT_EQ(eventsWith("Warriors desert West Group 0"), c.desertLines);
        // Takes this pass's unit out of play and frees its hex; otherwise it would still be broken
        // in the next pass and could add a desertion line of its own.
        UnitAt(fleeing).status = statusEliminated;
        HexAt(UnitAt(fleeing).hexIndex).unitIndex = -1;
    }
}

TEST_F(SegmentChecksTest, UnitsOutOfCommandAreTheSidesUnitsOnTheMapThatAreNotCommanded) {
    const int routed = battle.addUnit(1, hex(6, 2), kWestGroup);
    const int berserk = battle.addUnit(1, hex(7, 2), kWestGroup);
    const int gone = battle.addUnit(1, hex(8, 2), kWestGroup);
    const int loose = battle.addUnit(1, hex(0, 0));
    for (int unit : {routed, berserk, gone}) {
        // All three have a commander, so only rout, rage or elimination can decide whether they
        // are listed.
        UnitAt(unit).commandingLeader = kWestLeader;
    }
    UnitAt(routed).status = statusRouted;
    UnitAt(berserk).berserkTurns = 2;
    UnitAt(gone).status = statusEliminated;
    // Uncommanded as well, but on the other side, so it must not appear.
    UnitAt(kEastUnit).commandingLeader = -1;
    std::vector<int> out;
    ListUnitsOutOfCommand(1, out);
    // The exact comparison also fixes the order, which is that in which the units were added.
    EXPECT_EQ(out, (std::vector<int>{routed, berserk, loose}));
}

}  // namespace
}  // namespace yrk
