/*
 * Checks that a unit with a later arrival turn takes no part in the battle: it holds no objective,
 * draws no attack, gives and takes no command, and neither sees nor is seen. The tests start from
 * the fixture's four units, turn some or added ones into waiting units with makeWaiting, and then
 * run a whole segment or single rule functions. The arrival hexes are chosen so that a unit really
 * standing there could change the result.
 */
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/turns/turn_fixture.h"
#include "turns/segment_checks.h"
#include "turns/turn_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace yrk {
namespace {

// A reinforcement that has not arrived stands on no hex: the rules, the computer and the
// victory count pass over it until its turn comes.
class WaitingUnitTest : public fixtures::TurnTest {
protected:
    // The battle's terrain objective, worth points, on the hex.
    static void placeObjective(int hex, int points) {
        // Replaces the whole list, so the new objective is entry 0, the index written into the
        // hex.
        VPts_struct o;
        o.hexIndex = hex;
        o.name = "Ford";
        o.points = points;
        objectiveList = {o};
        HexAt(hex).objectiveIndex = 0;
    }
    // The clock at the last segment of the last turn, East on the move.
    static void lastSegmentOfTheBattle() {
        // With LastTurn equal to CurrentTurn and the second side moving, the end of this segment
        // is the end of the battle.
        LastTurn = 1;
        CurrentTurn = 1;
        TurnSegment = 2;
        ActiveSide = 2;
    }
};

TEST_F(WaitingUnitTest, AWaitingUnitNeitherHoldsNorScoresTheObjectiveUpToTheLastTurn) {
    struct Case {
        const char* where;
        int row, column;
    };
    const Case cases[] = {{"on the objective", 2, 7}, {"next to it", 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The fixture is built once for the whole test, so the second case has to wind back the
        // clock that the first one ran out.
        fixtures::ResetTurnGlobals();
        gameSettings.BattleState = 1;
        battleResult = 0;
        placeObjective(hex(2, 7), 50);
        const int waiting = battle.addUnit(1, hex(c.row, c.column), kWestGroup);
        // Arrival turn 5 lies beyond the last turn, set to 1 below, so the unit cannot arrive
        // before the battle is over.
        battle.makeWaiting(waiting, 5);
        lastSegmentOfTheBattle();

        EndTurnSegment(window);

        EXPECT_EQ(gameSettings.BattleState, 0) << "the turn limit ends the battle";
        EXPECT_EQ(objectiveList[0].holderSide, 0);
        EXPECT_EQ(victoryPoints[1], 0);
        EXPECT_EQ(victoryPoints[2], 0);
        EXPECT_EQ(battleResult, 3) << "a draw";
        EXPECT_EQ(UnitAt(waiting).status, statusNotArrived);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        battle.eliminate(waiting);  // out of the next case
    }
}

TEST_F(WaitingUnitTest, TheComputerNeverTargetsOrApproachesAWaitingEnemy) {
    gameSettings.BattleState = 1;
    gameSettings.ComputerSides = 2;
    GroupAt(kEastGroup).disposition = 1;  // attack
    // A West group still to come, arriving right beside the East group.
    const int late = battle.addGroup(1);
    const std::vector<int> waiting = {battle.addUnit(1, hex(3, 12), late),
                                      battle.addUnit(1, hex(6, 12), late)};
    battle.makeLeader(waiting[0]);
    for (int unit : waiting) {
        battle.makeWaiting(unit, 5);
    }
    lastSegmentOfTheBattle();

    // This one call plays East's whole computer segment and, as it is the last, also closes the
    // battle; the developer lines counted below come from it.
    BeginTurnSegment(window);

    ASSERT_EQ(gameSettings.BattleState, 0) << "East played the last segment";
    // Counts whole lines, so the expected text must match to the last space.
    const auto reported = [this](const std::string& line) {
        return std::count(window.devLines.begin(), window.devLines.end(), line);
    };
    EXPECT_EQ(reported("Contact: 0"), 1) << "no enemy beside the East group";
    EXPECT_EQ(reported("Attack: Target Grp 0  " + GroupAt(kWestGroup).name), 1);
    for (int unit : {kEastLeader, kEastUnit}) {
        for (int late : waiting) {
            EXPECT_FALSE(AreHexesAdjacent(UnitAt(unit).hexIndex, UnitAt(late).hexIndex))
                << "unit " << unit << " stayed beside arrival hex " << UnitAt(late).hexIndex;
        }
    }
    for (const replay_info_struct& e : eventList) {
        const auto type = static_cast<EventType>(e.eventType);
        // The target's index sits at params[1] for close combat and params[2] for missile fire;
        // other events get -1, which is no unit's index and so passes the check.
        const int target = type == EventType::CloseCombat   ? e.params[1]
                           : type == EventType::MissileFire ? e.params[2]
                                                            : -1;
        EXPECT_EQ(std::count(waiting.begin(), waiting.end(), target), 0) << e.text;
    }
    for (int unit : waiting) {
        EXPECT_EQ(UnitAt(unit).status, statusNotArrived);
        EXPECT_EQ(UnitAt(unit).strengthLost, 0);
    }
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(WaitingUnitTest, AWaitingUnitNeitherGivesNorTakesCommandUntilItArrives) {
    battle.makeWaiting(kWestLeader, 3);
    const int late = battle.addUnit(2, hex(5, 12), kEastGroup);
    // Clears the East unit off row 5 column 12, the arrival hex of the late unit, which was added
    // on the same hex.
    battle.moveUnit(kEastUnit, hex(6, 12));
    battle.makeWaiting(late, 3);
    ResetSideForSegment(window, 1);
    EXPECT_EQ(UnitAt(kWestUnit).commandingLeader, -1);
    EXPECT_FALSE(IsUnitInCommand(kWestUnit));
    std::vector<int> units;
    EXPECT_EQ(ListGroupUnits(kWestGroup, -1, units, 3), -1);
    EXPECT_EQ(GetLeaderInCommandRange(late), -1) << "beside its leader's hex, but not there";

    // Turn 3 is the arrival turn given above. CheckReinforcements serves the side on the move, so
    // West's leader comes in first and the late East unit is left for the second call.
    CurrentTurn = 3;
    ASSERT_EQ(CheckReinforcements(window), 1);
    ResetSideForSegment(window, 1);
    EXPECT_EQ(UnitAt(kWestUnit).commandingLeader, kWestLeader);
    EXPECT_TRUE(IsUnitInCommand(kWestUnit));
    ActiveSide = 2;
    ASSERT_EQ(CheckReinforcements(window), 1);
    // ResetSideForSegment has not run for East, so this reads the commander in place straight
    // after the arrival.
    EXPECT_EQ(UnitAt(late).commandingLeader, kEastLeader);
}

TEST_F(WaitingUnitTest, AWaitingUnitIsNotSpottedAndSpotsNobody) {
    // In fog (sight 5) the two leaders are too far apart to see each other; the waiting unit's
    // arrival hex lies two hexes from the East leader.
    gameSettings.weather = weatherFog;
    gameSettings.visibilityAlways = 0;
    battle.eliminate(kEastUnit);
    battle.moveUnit(kEastLeader, hex(8, 15));
    battle.moveUnit(kWestLeader, hex(0, 0));
    battle.moveUnit(kWestUnit, hex(7, 13));
    battle.makeWaiting(kWestUnit, 4);
    UpdateSpottingFlags();
    EXPECT_EQ(UnitAt(kWestUnit).spotted, 0);
    EXPECT_EQ(UnitAt(kEastLeader).spotted, 0) << "no unit on the map sees it";
    EXPECT_EQ(UnitAt(kWestLeader).spotted, 0);
}

}  // namespace
}  // namespace yrk
