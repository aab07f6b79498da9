/*
 * Places units on a small hex map, lets the rules under test work out who holds the objective, and
 * compares holder, counts, points and result text with hand-worked values. The records it reads,
 * such as objectiveList, victoryPoints and battleResult, are shared globals, so table-driven tests
 * build a new battle for each case. Holding is settled from unit positions first, points follow
 * from holder, lost units and battle result, and the victory text follows from the points.
 */
#include "battle/rules/victory_points.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace yrk;
using support::BattleFixture;

// A 16 x 12 map with a 50-point objective on hex (5, 6), whose neighbours are (4, 6) N,
// (4, 7) NE, (5, 7) SE, (6, 6) S, (5, 5) SW and (4, 5) NW.
struct ObjectiveMap {
    // Must stay the first member: the initialisers below call it, and members are initialised in
    // declaration order.
    BattleFixture battle{16, 12};
    int objectiveHex = battle.hex(5, 6);
    int westGroup = battle.addGroup(1);
    int eastGroup = battle.addGroup(2);
    ObjectiveMap() {
        VPts_struct o;
        o.hexIndex = objectiveHex;
        o.points = 50;
        // Stands for neither side's group: the cases below expect 0 for West and 1 for East. A 7
        // that survives an update shows that holderGroup is left alone when nobody holds the hex.
        o.holderGroup = 7;
        objectiveList.push_back(o);
    }
    int west(int row, int column) { return battle.addUnit(1, battle.hex(row, column), westGroup); }
    int east(int row, int column) { return battle.addUnit(2, battle.hex(row, column), eastGroup); }
};

TEST(ObjectiveStatus, HolderAndContestedCases) {
    struct Case {
        const char* what;
        std::function<void(ObjectiveMap&)> setUp;
        // In these cases holderSide is 0 for nobody, 1 for West and 2 for East. State 0 pays
        // nothing, state 1 pays the holder all 50, and state 2 splits them 25 to 25, even when one
        // side stands on the hex.
        int holderSide, holderGroup, state, westPoints, eastPoints;
    };
    const Case cases[] = {
        {"nobody near", [](ObjectiveMap&) {}, 0, 7, 0, 0, 0},
        {"only West next to it", [](ObjectiveMap& m) { m.west(4, 6); }, 1, 0, 1, 50, 0},
        {"only East next to it", [](ObjectiveMap& m) { m.east(6, 6); }, 2, 1, 1, 0, 50},
        {"both next to an empty objective",
         [](ObjectiveMap& m) {
             m.west(4, 6);
             m.east(6, 6);
         },
         0, 7, 2, 25, 25},
        {"West on it, East next to it",
         [](ObjectiveMap& m) {
             // A unit on the hex outweighs a lone enemy neighbour, so West keeps the full 50.
             m.west(5, 6);
             m.east(6, 6);
         },
         1, 0, 1, 50, 0},
        {"West on it and next to it, East next to it",
         [](ObjectiveMap& m) {
             m.west(5, 6);
             // This extra West neighbour is the only change from the case before, and it turns the
             // state to 2: both sides now have a unit next to the hex. West stays the holder but
             // gets only 25.
             m.west(4, 6);
             m.east(6, 6);
         },
         1, 0, 2, 25, 25},
        {"East on it", [](ObjectiveMap& m) { m.east(5, 6); }, 2, 1, 1, 0, 50},
    };
    for (const Case& c : cases) {
        ObjectiveMap map;
        c.setUp(map);
        EXPECT_EQ(UpdateObjectiveStatus(), map.objectiveHex) << c.what;
        const VPts_struct& o = objectiveList[0];
        EXPECT_EQ(o.holderSide, c.holderSide) << c.what;
        EXPECT_EQ(o.holderGroup, c.holderGroup) << c.what;
        EXPECT_EQ(o.objectiveState, c.state) << c.what;
        ComputeVictoryPoints();
        EXPECT_EQ(victoryPoints[1], c.westPoints) << c.what;
        EXPECT_EQ(victoryPoints[2], c.eastPoints) << c.what;
    }
}

TEST(ObjectiveStatus, CountsNeighboursAndUnitsNear) {
    ObjectiveMap map;
    const int sw = map.east(5, 5);
    const int n = map.west(4, 6);
    map.west(3, 6);                     // range 2
    map.west(2, 6);                     // range 3: not near
    UnitAt(map.east(7, 6)).status = 4;  // range 2 but routed
    UpdateObjectiveStatus();
    const VPts_struct& o = objectiveList[0];
    EXPECT_EQ(o.occupant, -1);
    // West's unit was added second yet comes first: the list follows the neighbour order, N before
    // SW, and not the order in which units were added.
    EXPECT_EQ(o.adjacentUnits, (std::vector<int>{n, sw}));
    EXPECT_EQ(o.adjacentCount, (std::array<int, 3>{0, 1, 1}));
    // Indexed by side, with slot 0 unused. West counts (4, 6) and (3, 6), which makes 2; East
    // counts only (5, 5), because its routed unit is left out.
    EXPECT_EQ(o.unitsNear, (std::array<int, 3>{0, 2, 1}));
    int hex = 0, unit = 0, side = 0;
    // Returns 1 while the hex is empty and 2 once a unit stands on it. The outputs start at 0, so
    // the -1 values prove that they were written.
    EXPECT_EQ(GetObjectiveOccupant(hex, unit, side), 1);
    EXPECT_EQ(hex, map.objectiveHex);
    EXPECT_EQ(unit, -1);
    EXPECT_EQ(side, -1);
    const int occupant = map.east(5, 6);
    UpdateObjectiveStatus();
    EXPECT_EQ(GetObjectiveOccupant(hex, unit, side), 2);
    EXPECT_EQ(unit, occupant);
    EXPECT_EQ(side, 2);
}

TEST(ObjectiveStatus, NoObjective) {
    BattleFixture battle(16, 9);
    EXPECT_EQ(UpdateObjectiveStatus(), -1);
    int hex = 0, unit = 0, side = 0;
    // Without an objective the result is 1, as for an empty one; only the hex of -1 tells the two
    // apart.
    EXPECT_EQ(GetObjectiveOccupant(hex, unit, side), 1);
    EXPECT_EQ(hex, -1);
    EXPECT_EQ(unit, -1);
    EXPECT_EQ(side, -1);
}

TEST(VictoryPoints, LostUnitsScoreForTheEnemy) {
    ObjectiveMap map;
    const int broken = map.west(2, 2);
    UnitAt(broken).status = statusBroken;  // still on the map
    UnitAt(broken).victoryValue = 10;
    const int dead = map.east(9, 9);
    UnitAt(dead).status = statusEliminated;
    UnitAt(dead).victoryValue = 7;
    const int routed = map.east(9, 12);
    UnitAt(routed).status = statusRouted;
    UnitAt(routed).victoryValue = 5;
    ActiveSide = 2;
    // The result is seen from the active side: East's 10 for the broken West unit less West's 7
    // for the eliminated East unit. The routed unit's 5 goes to nobody, and the objective adds
    // nothing as no unit is near it.
    EXPECT_EQ(ComputeVictoryPoints(), 10 - 7);
    EXPECT_EQ(victoryPoints[1], 7);
    EXPECT_EQ(victoryPoints[2], 10);
}

TEST(VictoryPoints, TheBattleResultDecidesTheObjective) {
    struct Case {
        int result, westPoints, eastPoints;
    };
    // Result 12 overrules the map: West stands on the hex, yet East gets the 50. Results 1, 2 and
    // 3 give the objective to neither side.
    const Case cases[] = {{0, 50, 0}, {13, 50, 0}, {11, 50, 0}, {12, 0, 50},
                          {1, 0, 0},  {2, 0, 0},   {3, 0, 0}};
    for (const Case& c : cases) {
        ObjectiveMap map;
        map.west(5, 6);  // West holds it
        battleResult = c.result;
        // No UpdateObjectiveStatus call comes first, so the points must reflect the unit just
        // placed without one.
        ComputeVictoryPoints();
        EXPECT_EQ(victoryPoints[1], c.westPoints) << c.result;
        EXPECT_EQ(victoryPoints[2], c.eastPoints) << c.result;
    }
}

TEST(VictoryLevelText, Table) {
    struct Case {
        int result, west, east;
        const char* text;
        int westAfter, eastAfter;
    };
    // The grade fits the winner's points divided by the loser's: 50/30 is Marginal, 60/30 = 2
    // Substantive, 90/30 = 3 Decisive. A loser's 0 is raised to 1 first, so 5 to 0 becomes 5/1.
    // Results 1 and 11 name West and 2 and 12 name East whatever the points, so 0 to 50 under
    // result 1 is still a Marginal West Victory. Results 3 and 13 stay a draw, with the leader
    // named as debatable.
    const Case cases[] = {
        {0, 90, 30, "Decisive West Victory", 90, 30},
        {0, 50, 30, "Marginal West Victory", 50, 30},
        {0, 60, 30, "Substantive West Victory", 60, 30},
        {0, 5, 0, "Decisive West Victory", 5, 1},
        {0, 10, 40, "Decisive East Victory", 10, 40},
        {0, 20, 20, "Draw", 20, 20},
        {3, 20, 20, "Draw ", 20, 20},
        {3, 30, 20, "Draw (Debatable West Victory)", 30, 20},
        {13, 20, 30, "Draw (Debatable East Victory)", 20, 30},
        {1, 0, 50, "Marginal West Victory", 0, 50},
        {2, 30, 0, "Marginal East Victory", 30, 0},
        {1, 0, 0, "Marginal West Victory", 0, 1},
        {12, 0, 0, "Marginal East Victory", 1, 0},
        {11, 70, 20, "Decisive West Victory", 70, 20},
        {2, 10, 25, "Substantive East Victory", 10, 25},
    };
    for (const Case& c : cases) {
        BattleFixture battle(16, 9);
        battleResult = c.result;
        const int w = battle.addUnit(2, 20);  // an East unit lost: West's points
        UnitAt(w).status = statusEliminated;
        UnitAt(w).victoryValue = c.west;
        const int e = battle.addUnit(1, 22);
        UnitAt(e).status = statusEliminated;
        UnitAt(e).victoryValue = c.east;
        EXPECT_EQ(GetVictoryLevelText(), c.text) << c.result << " " << c.west << "/" << c.east;
        // The raised 0 stays in victoryPoints after the call, so these can differ from the values
        // put in.
        EXPECT_EQ(victoryPoints[1], c.westAfter);
        EXPECT_EQ(victoryPoints[2], c.eastAfter);
    }
}

TEST(LossTables, ResetsAtTurnAndBattleStart) {
    ObjectiveMap map;
    map.east(5, 6);
    turnStats[1][1] = 4;
    battleStats[2][2] = 3;
    oppositionTurnStats[3][1] = 2;
    groupActionInProgress = true;
    movementInProgress = true;
    ResetTurnStats();
    EXPECT_FALSE(groupActionInProgress);
    EXPECT_FALSE(movementInProgress);
    EXPECT_EQ(turnStats[1][1], 0);
    // Row 10 is not left at zero: East stands on the 50-point objective, and the reset writes 50
    // for it in both tables. The other opposition rows and the battle totals must survive a turn
    // reset.
    EXPECT_EQ(turnStats[10][2], 50);
    EXPECT_EQ(oppositionTurnStats[10][2], 50);
    EXPECT_EQ(oppositionTurnStats[3][1], 2);
    EXPECT_EQ(battleStats[2][2], 3);

    ResetOppositionTurnStats();
    EXPECT_EQ(oppositionTurnStats[3][1], 0);
    EXPECT_EQ(oppositionTurnStats[10][2], 50);

    battleResult = 12;
    // Unit 0 is the East unit added at the top, the first on this map.
    UnitAt(0).objectiveHex = 40;
    ResetAllStats();
    EXPECT_EQ(battleResult, 0);
    // Unlike the turn reset, the full reset leaves row 10 at 0 although East still stands on the
    // objective.
    EXPECT_EQ(turnStats[10][2], 0);
    EXPECT_EQ(battleStats[2][2], 0);
    EXPECT_EQ(oppositionTurnStats[10][2], 0);
    EXPECT_EQ(UnitAt(0).objectiveHex, -1);
}

}  // namespace
