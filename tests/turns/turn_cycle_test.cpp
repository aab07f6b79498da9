/*
 * Drives the turn clock through segment ends and starts and checks the globals, the logged events
 * and the order of window calls. Ending a segment runs the end checks, moves the clock on and then
 * either stops, at the turn limit or at a hand-over by mail or net, or goes straight into the next
 * segment. Computer segments are played inside that same call, so one call can cover several
 * turns. The later tests call the single steps directly: berserk checks, resting, the side reset,
 * reinforcements and the first selection. The clock and settings are globals, so tests that loop
 * over cases must set them again each round.
 */
#include "turns/turn_cycle.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/state/segment_snapshot.h"
#include "battle/rules/sight.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/netplay/recording_net_play_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/turns/turn_fixture.h"
#include "battle/orders/ai_moves.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"
#include "turns/segment_checks.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace yrk {
namespace {

// The window call before the end of a segment gives the orders back, which comes last.
std::string LastCallBeforeOrdersReturn(const std::vector<std::string>& calls) {
    // Checking the size first keeps the subtraction below from wrapping round on a short list. The
    // text returned here matches no window call, so a comparison with an expected call fails with
    // a readable reason.
    if (calls.size() < 2 || calls.back() != "SetControlPanelEnabled(1)") {
        return "orders not given back last";
    }
    return calls[calls.size() - 2];
}

using Clock = std::tuple<int, int, int>;  // turn, segment, side on the move

Clock Now() {
    return {CurrentTurn, TurnSegment, ActiveSide};
}

class TurnCycleTest : public fixtures::TurnTest {};

TEST_F(TurnCycleTest, TheClockAlternatesSidesAndAdvancesTheTurnAfterTheSecondSegment) {
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        // Must come before the sides are set, since the rounds share the globals and the first
        // round leaves the clock at turn 3.
        fixtures::ResetTurnGlobals();
        FirstSide = first;
        ActiveSide = first;
        const int second = first == 1 ? 2 : 1;
        std::vector<Clock> seen;
        for (int i = 0; i < 4; ++i) {
            EndTurnSegment(window);
            seen.push_back(Now());
        }
        // With side 1 first, the four calls give turn 1 segment 2 for side 2, then turn 2 segment
        // 1 for side 1, and so on. The turn goes up only when the second segment ends, and the
        // segment returns to 1 with it.
        EXPECT_EQ(seen, (std::vector<Clock>{
                            {1, 2, second}, {2, 1, first}, {2, 2, second}, {3, 1, first}}));
        EXPECT_EQ(gameSettings.BattleState, 1);
    }
}

TEST_F(TurnCycleTest, TurnStatisticsAreResetOnlyWhenTheTurnIsComplete) {
    // A recognisable value that must survive the first call and be gone after the second.
    turnStats[1][1] = 7;
    EndTurnSegment(window);
    EXPECT_EQ(turnStats[1][1], 7) << "the first segment of the turn has ended";
    EndTurnSegment(window);
    EXPECT_EQ(turnStats[1][1], 0);
}

TEST_F(TurnCycleTest, EndingASegmentClearsTheSelectionKeepsTheZoomAndRunsTheEndChecks) {
    SelectedUnit = kWestUnit;
    markedHex = hex(3, 3);
    ZoomLevel = 2;
    EndTurnSegment(window);
    EXPECT_EQ(humanZoom, 2);
    // The selection is not left at -1, because the same call goes on to start East's segment,
    // which selects a unit of its own.
    EXPECT_EQ(SelectedUnit, kEastLeader) << "East starts with its leader selected";
    EXPECT_EQ(segmentEnding, 0);
    ASSERT_FALSE(window.statusMessages.empty());
    // The front message is the first thing shown, so the berserk check runs before the messages of
    // the next segment.
    EXPECT_EQ(window.statusMessages.front().text, "Checking for Berserk West...");
    EXPECT_EQ(window.statusMessages.front().delay, 500);
    EXPECT_EQ(window.statusMessages.front().line, 2);
    EXPECT_EQ(window.count("PlaySoundEffect(10,2)"), 1);
    EXPECT_EQ(window.count("ShowTurnMessage"), 1) << "East's segment began";
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_FALSE(window.busyCursor);
}

// Covers who played the segment that is ending. ComputerSides 1 or 2 gives that side to the
// computer, 4 gives it both, and in a net game a segment counts as played by hand only when the
// ending side is ownSide.
TEST_F(TurnCycleTest, OnlyASegmentPlayedByHandStoresThePlayersZoom) {
    struct Case {
        int computerSides;
        int endingSide;
        int netState;
        int ownSide;
        bool stored;
    };
    fixtures::RecordingNetPlayWindow netWindow;
    // The last two cases run as net games, so a net play window is put in place for the whole
    // loop.
    NetPlayWindowScope netScope(netWindow);
    const Case cases[] = {{0, 1, 0, 0, true}, {1, 1, 0, 0, false}, {1, 2, 0, 0, true},
                          {2, 1, 0, 0, true}, {2, 2, 0, 0, false}, {4, 2, 0, 0, false},
                          {0, 1, 3, 1, true}, {0, 1, 3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.computerSides << " " << c.endingSide << " "
                                          << c.netState << " " << c.ownSide);
        fixtures::ResetTurnGlobals();
        gameSettings.BattleState = 1;  // the case before ended its battle at the turn limit
        gameSettings.ComputerSides = c.computerSides;
        netPlay.NetState = c.netState;
        netPlay.ownSide = c.ownSide;
        ActiveSide = c.endingSide;
        FirstSide = c.endingSide;
        // Together with segment 2 this makes the call end the battle, so no following segment
        // begins and changes the zoom before it is checked.
        LastTurn = 1;
        TurnSegment = 2;
        // The two values differ so the outcome can be read: 0 means the current zoom was stored, 2
        // means the player's old one was kept.
        humanZoom = 2;
        ZoomLevel = 0;
        EndTurnSegment(window);
        EXPECT_EQ(humanZoom, c.stored ? 0 : 2);
        // Leaves no net game switched on once the last case is done.
        netPlay.NetState = 0;
    }
}

TEST_F(TurnCycleTest, EndingTheLastTurnEndsTheBattleByTheTurnLimit) {
    LastTurn = 5;
    CurrentTurn = 5;
    // The turn limit applies once the second segment of turn 5 has ended; ending the first would
    // only pass the move to the other side.
    TurnSegment = 2;
    ActiveSide = 2;
    EndTurnSegment(window);
    EXPECT_EQ(gameSettings.BattleState, 0);
    EXPECT_EQ(battleResult, 3) << "equal victory points";
    // The clock stays on the last turn and does not run on to 6.
    EXPECT_EQ(CurrentTurn, 5);
    EXPECT_EQ(window.count("ShowVictoryScreen"), 1);
    EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "EnableTurnButtons(0)");
    EXPECT_EQ(window.count("ShowTurnMessage"), 0);
}

// After a successful save the game continues elsewhere, so the battle is suspended and no next
// segment begins in this window.
TEST_F(TurnCycleTest, APlayByEmailSaveSuspendsTheBattleOnTheSideThatMoved) {
    gameSettings.pbemGame = 1;
    currentGamePath = folder.file("saved games/Hill Fight.ypbm");
    EndTurnSegment(window);
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, "Yarrowick PBEM battle saved (Hill Fight.ypbm).");
    EXPECT_EQ(window.messageBoxes[0].caption, "PBEM Game");
    EXPECT_EQ(window.messageBoxes[0].yes, "Ok");
    EXPECT_EQ(window.messageBoxes[0].no, "");
    EXPECT_EQ(window.count("SaveGame(1)"), 1);
    EXPECT_EQ(gameSettings.BattleState, -1);
    // The segment has gone from 1 to 2 while ActiveSide is back at 1, the side that has just
    // moved.
    EXPECT_EQ(Now(), (Clock{1, 2, 1})) << "saved with the clock moved on, shown as West";
    EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "ResetBattleControls(1)");
    EXPECT_EQ(window.count("ShowTurnMessage"), 0);

    // BattleState is -1 here, and that is enough to make a direct call to start a segment return
    // without doing anything.
    BeginTurnSegment(window);
    EXPECT_EQ(window.count("ShowTurnMessage"), 0) << "nothing begins until a file is loaded";
}

// The opposite of the test above: without a saved file there is nothing to send, so the clock
// moves on as in an ordinary game and East's segment starts at once.
TEST_F(TurnCycleTest, AFailedPlayByEmailSaveLetsTheBattleGoOnHere) {
    gameSettings.pbemGame = 1;
    window.saveGameResult = 0;
    EndTurnSegment(window);
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_EQ(gameSettings.BattleState, 1);
    EXPECT_EQ(ActiveSide, 2);
    EXPECT_EQ(window.count("ShowTurnMessage"), 1);
}

TEST_F(TurnCycleTest, TheNetHandOverEmptiesTheQueueSendsTheFileAndWaits) {
    fixtures::RecordingNetPlayWindow netWindow;
    NetPlayWindowScope scope(netWindow);
    netPlay.NetState = 3;
    netPlay.ownSide = 1;
    netPlay.expectedSequence = 4;
    // Leftover messages and a sequence number of 4 stand for the segment just finished. Both have
    // to be cleared at the hand-over, since the next segment counts its messages from 0 again.
    netPlay.netMessageQueue.resize(3);
    EndTurnSegment(window);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    EXPECT_EQ(netPlay.expectedSequence, 0);
    EXPECT_EQ(window.count("SaveGame(2)"), 1);
    // Waiting for the opponent takes the place of starting the next segment, so no turn message is
    // shown here.
    EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "EnterOpponentSegment");
    EXPECT_EQ(window.count("ShowTurnMessage"), 0);
    EXPECT_EQ(ActiveSide, 2);
}

TEST_F(TurnCycleTest, AComputerSegmentIsPlayedToItsEndAndTheNextSegmentGoesToThePlayer) {
    gameSettings.ComputerSides = 2;
    EndTurnSegment(window);
    EXPECT_EQ(aiTurnState.aiSide, 2);
    EXPECT_EQ(aiTurnState.aiRunning, 0);
    // One call moves the clock twice: West's end gives turn 1 segment 2 for East, the computer
    // plays that, and its own end gives turn 2 segment 1 for West.
    EXPECT_EQ(Now(), (Clock{2, 1, 1})) << "the computer ended East's segment itself";
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_FALSE(window.busyCursor);
}

// The turn report appears when a turn is complete, so the test starts in the second segment. The
// answer 2 takes the computer off both sides before the next segment is handed out, and the
// controls are therefore enabled.
TEST_F(TurnCycleTest, ExitAIGameFromTheTurnReportHandsEveryLaterSegmentToThePlayer) {
    gameSettings.ComputerSides = 4;
    TurnSegment = 2;
    ActiveSide = 2;
    window.turnReportResult = 2;
    EndTurnSegment(window);
    EXPECT_EQ(viewedSide, 0);
    EXPECT_EQ(window.count("ShowTurnReport"), 1);
    EXPECT_EQ(gameSettings.ComputerSides, 0);
    EXPECT_EQ(inputEnabled, 1);
    // This ends the first segment of the next turn, so the count of reports has to stay at 1.
    EndTurnSegment(window);
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_EQ(window.count("ShowTurnReport"), 1) << "the report ends only a turn";
}

TEST_F(TurnCycleTest, DoneInTheTurnReportKeepsTheComputerOnBothSides) {
    gameSettings.ComputerSides = 4;
    TurnSegment = 2;
    ActiveSide = 2;
    EndTurnSegment(window);
    EXPECT_EQ(gameSettings.ComputerSides, 4);
    // No segment goes to a player, so the single call above runs to the end of the battle with one
    // report for each turn, the last one included.
    EXPECT_EQ(window.count("ShowTurnReport"), LastTurn) << "the computer played every turn";
    EXPECT_NE(battleResult, 0);
    EXPECT_LT(gameSettings.BattleState, 1);
}

TEST_F(TurnCycleTest, ReplayTurnInTheTurnReportReplaysTheSegmentOnce) {
    gameSettings.ComputerSides = 4;
    TurnSegment = 2;
    ActiveSide = 2;
    LastTurn = 1;  // the battle ends after the report
    // The answer 100 asks for the replay.
    window.turnReportResult = 100;
    // A replay with an empty event list does nothing, so one event is needed for the calls below
    // to appear.
    eventList.push_back(replay_info_struct{});
    eventList.back().text = "Volley";
    EndTurnSegment(window);
    EXPECT_EQ(window.count("ClearActionLog"), 1);
    EXPECT_EQ(window.count("PlaySoundEffect(6,1)"), 1);
}

TEST_F(TurnCycleTest, AUnitThatGoesBerserkAtTheSegmentEndAttacksItsNeighbour) {
    // Row 3 is next to the West unit's hex (5, 2), so the berserk unit has a neighbour to attack.
    battle.moveUnit(kEastUnit, hex(5, 3));
    UnitAt(kWestUnit).berserkTurns = 2;  // already raging: no morale check
    // Draws repeat the value 50, which keeps the outcome the same from run to run.
    support::CyclingRandom draws(platform::RandomStream::Crt, {50});
    CheckBerserkUnits(window);
    // An attack order can end in a fight, a surrender, an evasion or a panic. Any of these shows
    // that the attack was made, and the test does not depend on which one the combat rules pick.
    const std::vector<int> outcomes = {
        static_cast<int>(EventType::CloseCombat), static_cast<int>(EventType::Surrender),
        static_cast<int>(EventType::AttackEvaded), static_cast<int>(EventType::Panic)};
    const auto attack = std::find_if(eventList.begin(), eventList.end(), [&](const auto& e) {
        return std::find(outcomes.begin(), outcomes.end(), e.eventType) != outcomes.end();
    });
    // Stops the test here, because without an attack the checks on spent points and spotting would
    // say nothing useful.
    ASSERT_NE(attack, eventList.end()) << "the close combat was fought or refused";
    EXPECT_EQ(UnitAt(kWestUnit).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(kEastUnit).spotted, 1);
    EXPECT_EQ(UnitAt(kWestLeader).actionPointsLeft, UnitAt(kWestLeader).actionPoints)
        << "no enemy beside the leader";
}

TEST_F(TurnCycleTest, UnitsOfTheOtherSideOrAwayFromTheEnemyKeepTheirHeads) {
    UnitAt(kWestUnit).berserkTurns = 2;
    // The raging unit belongs to side 1, so with side 2 on the move it is passed over, and side
    // 2's own units stand away from the enemy.
    ActiveSide = 2;
    // The script is empty, so the check is expected to finish without a single random draw.
    support::ScriptedRandom noDraws(platform::RandomStream::Crt, {});
    CheckBerserkUnits(window);
    EXPECT_TRUE(eventList.empty());
}

TEST_F(TurnCycleTest, RestingGroupsCarryHoldingTwoAndASecondPassRestsNone) {
    const int routed = battle.addGroup(1);
    const int r = battle.addUnit(1, hex(1, 1), routed);
    battle.makeLeader(r);
    // Group state 3 keeps the group from resting, even though it is on the side that is moving.
    GroupAt(routed).GroupState = 3;
    UnitAt(kWestUnit).actionPointsLeft = 3;
    RestBattleGroups(window);
    EXPECT_EQ(GroupAt(kWestGroup).holding, 2);
    EXPECT_EQ(UnitAt(kWestLeader).actionPointsLeft, 0);
    EXPECT_EQ(GroupAt(kEastGroup).holding, 0) << "not the side on the move";
    EXPECT_EQ(GroupAt(routed).holding, 0);
    // The second call finds the group resting already and leaves holding at 2; it does not add to
    // it.
    RestBattleGroups(window);
    EXPECT_EQ(GroupAt(kWestGroup).holding, 2);
}

TEST_F(TurnCycleTest, AGroupWhoseUnitsAllActedDoesNotRest) {
    // The leader's unspent points do not count for the group. Its other unit has none left, and
    // that alone prevents the rest.
    UnitAt(kWestLeader).actionPointsLeft = 9;
    UnitAt(kWestUnit).actionPointsLeft = 0;
    RestBattleGroups(window);
    EXPECT_EQ(GroupAt(kWestGroup).holding, 0);
}

TEST_F(TurnCycleTest, AHeavyGunReloadsOverThreeSegmentStartsOfItsSide) {
    // On turn 1 the reset leaves the shot count as it is, so the reload can be seen only from turn
    // 2.
    CurrentTurn = 2;
    UnitAt(kWestUnit).shotsThisSegment = 23;
    std::vector<int> shots;
    for (int i = 0; i < 3; ++i) {
        ResetSideForSegment(window, 1);
        shots.push_back(UnitAt(kWestUnit).shotsThisSegment);
    }
    // Starting from 23, the count goes down by one for each segment start, but from 21 it drops
    // straight to 0, which is when the gun is ready again.
    EXPECT_EQ(shots, (std::vector<int>{22, 21, 0}));
}

TEST_F(TurnCycleTest, ShotsOfAnOrdinaryUnitFollowItsOpportunityFire) {
    CurrentTurn = 2;
    for (int fired : {0, 1}) {
        UnitAt(kWestUnit).shotsThisSegment = 5;
        UnitAt(kWestUnit).opportunityFired = fired;
        ResetSideForSegment(window, 1);
        // The old count of 5 is replaced, not reduced. A shot fired as opportunity fire is carried
        // over as 1, and the flag itself is then cleared so the next reset does not count it
        // again.
        EXPECT_EQ(UnitAt(kWestUnit).shotsThisSegment, fired);
        EXPECT_EQ(UnitAt(kWestUnit).opportunityFired, 0);
    }
}

TEST_F(TurnCycleTest, AnEndingBerserkSpellDisordersASteadyUnitAndRestoresItsMorale) {
    struct Case {
        int status;
        int berserkTurns;
        int status_after;
        int berserk_after;
        int morale_after;
    };
    // A spell with 1 turn left ends in this reset, and morale falls to the base of 60. With 2
    // turns left it goes on, and the 99 is cut to 60 + 15 = 75. A routed unit stays routed,
    // because disordered would be an improvement.
    const Case cases[] = {
        {statusReady, 1, statusDisordered, 0, 60},
        {statusDisrupted, 1, statusDisordered, 0, 60},
        {statusRouted, 1, statusRouted, 0, 60},
        {statusReady, 2, statusReady, 1, 75},
    };
    CurrentTurn = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status * 10 + c.berserkTurns);
        unit_struct& u = UnitAt(kWestUnit);
        u.status = c.status;
        u.berserkTurns = c.berserkTurns;
        // Set again for each case, since the reset of the case before has changed it.
        u.morale = 99;
        ResetSideForSegment(window, 1);
        EXPECT_EQ(u.status, c.status_after);
        EXPECT_EQ(u.berserkTurns, c.berserk_after);
        EXPECT_EQ(u.morale, c.morale_after) << "capped at base morale 60 + 60 / 4";
    }
}

// The reset treats turn 1 differently: what the battle file gave the units at the start, such as
// morale and shots, is left alone, while the counters that belong to a single segment are cleared
// as on later turns.
TEST_F(TurnCycleTest, OnTurnOneTheResetKeepsBerserkMoraleAndShotsButRefreshesTheSegment) {
    unit_struct& u = UnitAt(kWestUnit);
    u.berserkTurns = 1;
    u.morale = 99;
    u.shotsThisSegment = 23;
    u.actionPointsLeft = 2;
    u.hasMoved = 1;
    u.meleesThisSegment = 2;
    u.reactionFireTaken = 1;
    u.opportunityFired = 1;
    u.rallyAttempts = 2;
    u.strengthLostThisSegment = 4;
    u.formationChanged = 1;
    u.segmentStartHex = hex(0, 0);
    ResetSideForSegment(window, 1);
    EXPECT_EQ(u.berserkTurns, 1);
    EXPECT_EQ(u.morale, 99);
    EXPECT_EQ(u.shotsThisSegment, 23);
    EXPECT_EQ(u.actionPointsLeft, u.actionPoints);
    // The fields were set to 1, 2, 1, 1, 2, 4 and 1, a sum of 12, and the reset has to bring the
    // sum down to 0.
    EXPECT_EQ(u.hasMoved + u.meleesThisSegment + u.reactionFireTaken + u.opportunityFired +
                  u.rallyAttempts + u.strengthLostThisSegment + u.formationChanged,
              0);
    EXPECT_EQ(u.segmentStartHex, hex(5, 2));
}

TEST_F(TurnCycleTest, TheResetRepairsHexesFindsLeadersAndClearsMarksOfBothSides) {
    // The hex now names the wrong unit while the unit's own hexIndex is still right. The reset
    // takes the unit's side of the story and rewrites the hex.
    HexAt(hex(5, 2)).unitIndex = kEastUnit;
    UnitAt(kWestUnit).commandingLeader = -1;
    UnitAt(kEastUnit).defenderMark = 1;
    UnitAt(kEastUnit).ragingBattle = 1;
    UnitAt(kEastUnit).actionPointsLeft = 0;
    GroupAt(kWestGroup).holding = 2;
    GroupAt(kWestGroup).advanceOrdered = 1;
    GroupAt(kEastGroup).holding = 2;
    groupActionInProgress = true;
    movementInProgress = true;
    ResetSideForSegment(window, 1);
    EXPECT_EQ(HexAt(hex(5, 2)).unitIndex, kWestUnit);
    EXPECT_EQ(UnitAt(kWestUnit).commandingLeader, kWestLeader);
    EXPECT_EQ(UnitAt(kEastUnit).defenderMark + UnitAt(kEastUnit).ragingBattle, 0);
    EXPECT_EQ(UnitAt(kEastUnit).actionPointsLeft, 0) << "only the side on the move is reset";
    EXPECT_EQ(GroupAt(kWestGroup).holding + GroupAt(kWestGroup).advanceOrdered, 0);
    // Marks on units are cleared for both sides, but group orders belong to the side on the move,
    // so East's holding order is kept.
    EXPECT_EQ(GroupAt(kEastGroup).holding, 2);
    EXPECT_FALSE(groupActionInProgress);
    EXPECT_FALSE(movementInProgress);
}

TEST_F(TurnCycleTest, AUnitStartingNextToAnEnemyStartsInItsZoneOfControl) {
    battle.moveUnit(kEastUnit, hex(5, 3));
    ResetSideForSegment(window, 1);
    EXPECT_EQ(UnitAt(kWestUnit).startedInEnemyZoc, 1);
    battle.moveUnit(kEastUnit, hex(5, 12));
    ResetSideForSegment(window, 1);
    // The second reset must write -1 over the 1 from the first; a value left standing would claim
    // contact with an enemy that has gone.
    EXPECT_EQ(UnitAt(kWestUnit).startedInEnemyZoc, -1);
}

TEST_F(TurnCycleTest, AnArrivingUnitStartsItsSegmentLikeTheUnitsAlreadyOnTheMap) {
    battle.moveUnit(kEastUnit, hex(6, 3));
    const int late = battle.addUnit(1, hex(7, 3), kWestGroup);
    battle.makeWaiting(late, 1);
    unit_struct& u = UnitAt(late);
    // Stale values, written after makeWaiting so that it cannot overwrite them. Each one differs
    // from what a unit starting its segment should have.
    u.actionPointsLeft = 0;
    u.hasMoved = 1;
    u.segmentStartHex = 0;
    u.reactionFireTaken = 2;
    u.startedInEnemyZoc = -1;
    ResetSideForSegment(window, 1);
    // The unit is still off the map when the side is reset, so the arrival has to give it a fresh
    // start itself. The reference taken above stays usable because no unit is added after it.
    ASSERT_EQ(CheckReinforcements(window), 1);
    EXPECT_EQ(u.actionPointsLeft, u.actionPoints);
    EXPECT_EQ(u.hasMoved, 0);
    EXPECT_EQ(u.segmentStartHex, hex(7, 3));
    EXPECT_EQ(u.reactionFireTaken, 0);
    EXPECT_EQ(u.startedInEnemyZoc, 1) << "it arrives beside an enemy";
}

TEST_F(TurnCycleTest, AnArrivingUnitTakesItsGroupsFormationOrderAsTheUnitsAtTheStartDid) {
    GroupAt(kWestGroup).formationOrder[0] = formationCloseOrder;
    struct Case {
        int startsDisrupted;
        int formation;
    };
    for (const Case& c : {Case{0, formationCloseOrder}, Case{1, formationNone}}) {
        SCOPED_TRACE(c.startsDisrupted);
        // The two cases use rows 5 and 6, so the second unit does not find its arrival hex taken
        // by the first.
        const int unit = battle.addUnit(1, hex(7, 5 + c.startsDisrupted), kWestGroup);
        UnitAt(unit).startsDisrupted = c.startsDisrupted;
        battle.makeWaiting(unit, 1);
        ASSERT_EQ(CheckReinforcements(window), 1);
        // A unit that starts disrupted gets no formation, even though its group has an order for
        // one.
        EXPECT_EQ(UnitAt(unit).formation, c.formation);
    }
}

TEST_F(TurnCycleTest, ASideWithNoWaitingUnitsLogsNoReinforcementCheck) {
    // The check has three answers: -1 when the side has nobody waiting, 0 when units wait but none
    // arrives, and 1 when at least one does. Only the first logs nothing.
    EXPECT_EQ(CheckReinforcements(window), -1);
    EXPECT_TRUE(eventList.empty());
}

TEST_F(TurnCycleTest, ReinforcementsArriveOnTheirTurnAndAreAnnouncedOnce) {
    const int a = battle.addUnit(1, hex(0, 0), kWestGroup);
    const int b = battle.addUnit(1, hex(1, 0), kWestGroup);
    const int later = battle.addUnit(1, hex(2, 0), kWestGroup);
    for (int unit : {a, b, later}) {
        UnitAt(unit).status = statusNotArrived;
        UnitAt(unit).segmentStartHex = 0;  // as loaded: never on the map
        HexAt(UnitAt(unit).hexIndex).unitIndex = -1;
    }
    // On turn 2 the first unit is due exactly, the second has been due since turn 1, and the third
    // is not due yet. Being overdue must not keep a unit away.
    UnitAt(a).activationTurn = 2;
    UnitAt(b).activationTurn = 1;
    UnitAt(later).activationTurn = 3;
    CurrentTurn = 2;
    EXPECT_EQ(CheckReinforcements(window), 1);
    EXPECT_EQ(UnitAt(a).status, statusReady);
    EXPECT_EQ(UnitAt(b).status, statusReady);
    EXPECT_EQ(UnitAt(later).status, statusNotArrived);
    EXPECT_EQ(HexAt(hex(0, 0)).unitIndex, a);
    EXPECT_EQ(HexAt(hex(1, 0)).unitIndex, b);
    EXPECT_EQ(UnitAt(b).segmentStartHex, hex(1, 0)) << "it begins the segment where it arrives";
    EXPECT_EQ(UnitAt(a).commandingLeader, kWestLeader);
    // One event for the check and one for the arrival, although two units came on. The arrival
    // event carries the first of them and its hex.
    ASSERT_EQ(eventList.size(), 2u);
    EXPECT_EQ(eventList[0].text, "Checking for reinforcements...");
    EXPECT_EQ(eventList[0].soundId, 6);
    EXPECT_EQ(eventList[1].text, "Reinforcements arrive!");
    EXPECT_EQ(eventList[1].eventType, static_cast<int>(EventType::Reinforcements));
    EXPECT_EQ(eventList[1].params[0], a);
    EXPECT_EQ(eventList[1].params[1], hex(0, 0));
    EXPECT_EQ(eventList[1].delay, 4000);
    // One unit is still waiting, so the schedule button has not been touched. It is switched off
    // below, when turn 3 brings the last one on.
    EXPECT_EQ(window.buttons.count(BattleButton::WestReinforcementSchedule), 0u);

    CurrentTurn = 3;
    EXPECT_EQ(CheckReinforcements(window), 1);
    EXPECT_FALSE(window.buttons.at(BattleButton::WestReinforcementSchedule));
}

TEST_F(TurnCycleTest, WaitingUnitsWhoseTurnHasNotComeAreCheckedButStayAway) {
    const int later = battle.addUnit(2, hex(0, 15), kEastGroup);
    UnitAt(later).status = statusNotArrived;
    UnitAt(later).activationTurn = 4;
    // The check looks at the side on the move, so East has to be active for its waiting unit to be
    // found.
    ActiveSide = 2;
    EXPECT_EQ(CheckReinforcements(window), 0);
    EXPECT_EQ(eventTexts(), (std::vector<std::string>{"Checking for reinforcements..."}));
}

TEST_F(TurnCycleTest, AReinforcementWaitsWhileItsArrivalHexIsTakenAndArrivesOnceItIsFree) {
    const int waiting = battle.addUnit(1, hex(3, 3), kWestGroup);
    UnitAt(waiting).status = statusNotArrived;
    UnitAt(waiting).activationTurn = 2;
    HexAt(hex(3, 3)).unitIndex = -1;
    const int occupant = battle.addUnit(2, hex(3, 4), kEastGroup);
    // The occupant is moved by hand, and both hexes and its index are changed together so that
    // units and hexes still agree. The waiting unit keeps pointing at (3, 3) without holding it.
    UnitAt(occupant).hexIndex = hex(3, 3);
    HexAt(hex(3, 4)).unitIndex = -1;
    HexAt(hex(3, 3)).unitIndex = occupant;
    CurrentTurn = 2;
    // The unit is due but the hex is taken. It is put off, not placed on top of the occupant or
    // moved to another hex.
    EXPECT_EQ(CheckReinforcements(window), 0);
    EXPECT_EQ(UnitAt(waiting).status, statusNotArrived);
    EXPECT_EQ(HexAt(hex(3, 3)).unitIndex, occupant);
    EXPECT_TRUE(support::UnitsAndHexesAgree());

    UnitAt(occupant).hexIndex = hex(3, 4);
    HexAt(hex(3, 4)).unitIndex = occupant;
    HexAt(hex(3, 3)).unitIndex = -1;
    // A turn later than the activation turn, so this also shows that a delayed unit is tried
    // again.
    CurrentTurn = 3;
    EXPECT_EQ(CheckReinforcements(window), 1);
    EXPECT_EQ(UnitAt(waiting).status, statusReady);
    EXPECT_EQ(HexAt(hex(3, 3)).unitIndex, waiting);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(TurnCycleTest, AReinforcementMarkedStartsDisruptedArrivesDisrupted) {
    struct Case {
        int startsDisrupted;
        int status;
    };
    for (const Case& c : {Case{0, statusReady}, Case{1, statusDisrupted}}) {
        SCOPED_TRACE(c.startsDisrupted);
        const int unit = battle.addUnit(1, hex(7, 5 + c.startsDisrupted), kWestGroup);
        UnitAt(unit).status = statusNotArrived;
        UnitAt(unit).activationTurn = 1;
        UnitAt(unit).startsDisrupted = c.startsDisrupted;
        HexAt(UnitAt(unit).hexIndex).unitIndex = -1;
        CheckReinforcements(window);
        EXPECT_EQ(UnitAt(unit).status, c.status);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
    }
}

TEST_F(TurnCycleTest, TheSegmentStartTakesTheSnapshotResetsTheSideAndHandsItToThePlayer) {
    // A stale event and a unit without points, left over as if from the segment before; the start
    // has to clear the one and refill the other.
    eventList.push_back(replay_info_struct{});
    UnitAt(kWestUnit).actionPointsLeft = 0;
    inputEnabled = 0;
    BeginTurnSegment(window);
    EXPECT_EQ(UnitAt(kWestUnit).actionPointsLeft, UnitAt(kWestUnit).actionPoints);
    EXPECT_EQ(segmentSnapshot.size(), hexList.size());
    EXPECT_EQ(mapDisplay.drawUnits, 1);
    EXPECT_EQ(inputEnabled, 1);
    // Taking the snapshot empties the event list, so this text can be there only if the check for
    // uncontrolled units ran after it.
    EXPECT_EQ(eventsWith("Checking for uncontrolled units..."), 1);
    const std::vector<std::string> order = {"RefreshTurnPanel", "UpdateTurnPanel", "ApplySideZoom",
                                            "ShowTurnMessage"};
    std::vector<std::string> seen;
    // Calls not named in the list are ignored, but a repeated one would be kept and make the
    // comparison fail. Both the order and the single occurrence are therefore checked.
    for (const std::string& call : window.calls) {
        if (std::find(order.begin(), order.end(), call) != order.end()) {
            seen.push_back(call);
        }
    }
    EXPECT_EQ(seen, order);
}

TEST_F(TurnCycleTest, ThePlayerStartsWithTheLeaderOfTheGroupNearestASpottedEnemy) {
    const int far = battle.addGroup(1);
    const int farLeader = battle.addUnit(1, hex(4, 0), far);
    battle.makeLeader(farLeader);
    const int near = battle.addGroup(1);
    const int nearLeader = battle.addUnit(1, hex(4, 9), near);
    battle.makeLeader(nearLeader);
    // Only a spotted enemy counts for the distance. With East's leader in view, the group at (4,
    // 9) is nearer than the one at (4, 0).
    UnitAt(kEastLeader).spotted = 1;
    EXPECT_EQ(FirstUnitToSelect(), nearLeader);

    UnitAt(kEastLeader).spotted = 0;
    std::vector<int> order;
    SortSideGroupsByEnemyDistance(1, order);
    // Groups get their index in the order they are added, so the last one added comes first and
    // the fixture's own group last.
    EXPECT_EQ(order, (std::vector<int>{near, far, kWestGroup}))
        << "no spotted enemy: equal keys, higher index first";
}

TEST_F(TurnCycleTest, WithoutAGroupLeaderThePlayerStartsWithTheFirstUnitOfTheSide) {
    ActiveSide = 2;
    // With no group leader left on the side, the choice falls back to list order among the units
    // on the map. Eliminating the first of them below moves the choice on to the next.
    UnitAt(kEastLeader).isGroupLeader = 0;
    EXPECT_EQ(FirstUnitToSelect(), kEastLeader) << "the side's first unit on the map";
    UnitAt(kEastLeader).status = statusEliminated;
    EXPECT_EQ(FirstUnitToSelect(), kEastUnit);
}

}  // namespace
}  // namespace yrk
