/*
 * Gives movement orders to a small West group and checks where its units end up. The orders act on
 * the global unit and hex lists that the fixture fills. The group orders take a last argument that
 * is 0 for a trial, which must leave the units in place, and 1 to carry the order out.
 * RegroupUnit's last argument instead tells the first pass from the last one, where failure costs
 * more. Return values differ between the functions and, for a path move, between trial and order.
 */
#include "battle/orders/ai_moves.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/target_choice.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace yrk;
using support::BattleFixture;
using support::kCrt;

// A West group: its leader (unit 0) in column 6 and two units behind it in columns 2 and 3;
// an East unit far off in column 14.
struct GroupOnTheMap {
    BattleFixture battle{16, 9};
    support::RecordingWindow window;
    // All draws are 0 unless a test puts a script of its own in place.
    support::CyclingRandom random{kCrt, {0}};
    int group = battle.addGroup(1);
    GroupOnTheMap() {
        battle.addUnit(1, battle.hex(4, 6), group);
        battle.addUnit(1, battle.hex(3, 2), group);
        battle.addUnit(1, battle.hex(5, 3), group);
        battle.makeLeader(0);
        battle.addUnit(2, battle.hex(4, 14));
    }
    // Lists positions in unit order, so an entry's index is the unit's index; the path test relies
    // on this when it reads before[u].
    std::vector<int> hexes() const {
        std::vector<int> out;
        for (const unit_struct& u : unitList) {
            out.push_back(u.hexIndex);
        }
        return out;
    }
};

TEST(GroupMoves, AUnitMovesNearerToItsLeaderAndTheLeaderItselfDoesNot) {
    GroupOnTheMap f;
    const int before = GetHexRange(UnitAt(1).hexIndex, UnitAt(0).hexIndex);
    // The answer is the hex the unit now stands on, or -1 if it did not move, as for the leader
    // itself and for unit 3, which belongs to no group.
    const int hex = MoveTowardGroupLeader(1, aiMoveFollow);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_GE(hex, 0);
    EXPECT_EQ(UnitAt(1).hexIndex, hex);
    EXPECT_EQ(HexAt(hex).unitIndex, 1);
    EXPECT_LT(GetHexRange(hex, UnitAt(0).hexIndex), before);
    EXPECT_EQ(MoveTowardGroupLeader(0, aiMoveFollow), -1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(MoveTowardGroupLeader(3, aiMoveFollow), -1) << "no group";
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(GroupMoves, AShiftTrialMovesNothingAndAnswersWhetherTheLeaderHasADestination) {
    GroupOnTheMap f;
    const std::vector<int> before = f.hexes();
    EXPECT_EQ(ShiftBattleGroup(f.group, f.battle.hex(1, 6), 0, 0), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(f.hexes(), before);
    // A destination of -1 gives the leader nowhere to go unless the third argument is 1, which
    // makes the order a fall-back that finds its own hex.
    EXPECT_EQ(ShiftBattleGroup(f.group, -1, 0, 0), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(ShiftBattleGroup(f.group, -1, 1, 0), 1) << "falling back away from the enemy";
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(f.hexes(), before);
    // Done last, because a leader without action points can no longer answer yes, even to the
    // destination accepted above.
    UnitAt(0).actionPointsLeft = 0;
    EXPECT_EQ(ShiftBattleGroup(f.group, f.battle.hex(1, 6), 0, 0), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(GroupMoves, AFallBackTakesTheLeaderHomewardAndDropsFormations) {
    GroupOnTheMap f;
    const int column = 6;
    EXPECT_EQ(ShiftBattleGroup(f.group, -1, 1, 1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    int row = 0, c = 0;
    HexToRowCol(UnitAt(0).hexIndex, row, c);
    // West's home side is the low columns, so falling back from column 6 must end in a smaller
    // one.
    EXPECT_LT(c, column);
    for (int u : {0, 1, 2}) {
        EXPECT_EQ(UnitAt(u).formation, formationNone) << u;
    }
}

TEST(GroupMoves, AlongAPathTheLeaderStepsAndTheOthersFollowTheirOwnPaths) {
    GroupOnTheMap f;
    const int target = f.battle.hex(4, 10);
    const std::vector<int> before = f.hexes();
    // In a trial the answer is the leader's next hex, or -1 without a path. When carried out, the
    // same call answers 1 for success, so the two results must not be mixed up.
    const int next = MoveBattleGroupAlongPath(f.group, target, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(AreHexesAdjacent(next, UnitAt(0).hexIndex));
    EXPECT_EQ(f.hexes(), before) << "a trial moves nothing";
    EXPECT_EQ(MoveBattleGroupAlongPath(f.group, target, 1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(0).hexIndex, next);
    for (int u : {1, 2}) {
        // The followers are measured against the target, not the leader, because they take paths
        // of their own to it.
        EXPECT_LT(GetHexRange(UnitAt(u).hexIndex, target), GetHexRange(before[u], target)) << u;
    }
    EXPECT_FALSE(groupActionInProgress);
    EXPECT_EQ(SelectedUnit, 0);
}

// Routs unit 1 once the leader has left its hex, as fire or a fight during the leader's move
// would, but with its action points kept.
struct RoutsAFollower : support::RecordingWindow {
    // Must be set to the leader's hex before the order starts: -1 never matches a hex, so the
    // first redraw would rout the unit before the leader had moved.
    int leaderHex = -1;
    void RedrawMap() override {
        // The base class still records the redraw. The rout then strikes in the middle of the
        // order, after the leader's step and before the followers take their turn.
        support::RecordingWindow::RedrawMap();
        if (UnitAt(0).hexIndex != leaderHex && UnitAt(1).status != statusRouted) {
            UnitAt(1).status = statusRouted;
        }
    }
};

TEST(GroupMoves, AUnitThatFellOutOfGoodOrderDuringTheOrderDoesNotFollow) {
    const struct {
        const char* order;
        std::function<void(GroupOnTheMap&)> give;
    } cases[] = {
        {"fall back", [](GroupOnTheMap& f) { ShiftBattleGroup(f.group, -1, 1, 1); }},
        {"shift", [](GroupOnTheMap& f) { ShiftBattleGroup(f.group, f.battle.hex(1, 6), 0, 1); }},
        {"along a path",
         [](GroupOnTheMap& f) { MoveBattleGroupAlongPath(f.group, f.battle.hex(4, 10), 1); }},
    };
    for (const auto& c : cases) {
        GroupOnTheMap f;
        // The orders are not handed a window. The test relies on this one, built after the
        // fixture's own, receiving the redraws; otherwise the rout would not happen.
        RoutsAFollower window;
        window.leaderHex = UnitAt(0).hexIndex;
        // Serves as a marker: a fall-back drops the formations of units that take part, so close
        // order kept to the end shows that the routed unit was passed over altogether.
        UnitAt(1).formation = formationCloseOrder;
        const int hex = UnitAt(1).hexIndex;
        c.give(f);
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << c.order;
        EXPECT_NE(UnitAt(0).hexIndex, window.leaderHex) << c.order;
        EXPECT_EQ(UnitAt(1).status, statusRouted) << c.order;
        EXPECT_EQ(UnitAt(1).hexIndex, hex) << c.order;
        EXPECT_EQ(UnitAt(1).formation, formationCloseOrder) << c.order;
        // The rout takes out one unit, not the whole order.
        EXPECT_NE(UnitAt(2).hexIndex, f.battle.hex(5, 3)) << c.order << ": the other unit follows";
    }
}

TEST(GroupMoves, NoPathAndNoGroup) {
    GroupOnTheMap f;
    const int marsh = f.battle.addTerrain("03 Marsh", 2, 1, -6);
    const int target = f.battle.hex(4, 10);
    // Marsh on the target hex alone is enough to leave no path, though the ground before it is
    // open.
    HexAt(target).baseTerrain = marsh;
    EXPECT_EQ(MoveBattleGroupAlongPath(f.group, target, 0), -1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    f.battle.eliminate(0);
    // The target moves to column 9, clear of the marsh, so the 0 comes from the missing leader and
    // not from the terrain.
    EXPECT_EQ(MoveBattleGroupAlongPath(f.group, f.battle.hex(4, 9), 1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(RegroupUnit, BesideItsLeaderAUnitBecomesReadyWithoutMoving) {
    GroupOnTheMap f;
    const int beside = GetNeighbourHex(dirSW, UnitAt(0).hexIndex);
    f.battle.moveUnit(1, beside);
    UnitAt(1).status = statusDisrupted;
    UnitAt(1).morale = 50;
    // One draw of 1 is scripted. The gain is one more than the draw, so morale goes from 50 to 50
    // + 1 + 1 = 52.
    support::ScriptedRandom draws(kCrt, {{3, 1}});
    EXPECT_EQ(RegroupUnit(1, 0), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(1).hexIndex, beside);
    EXPECT_EQ(UnitAt(1).status, statusReady);
    EXPECT_EQ(UnitAt(1).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(1).morale, 52);
    EXPECT_EQ(RegroupUnit(3, 0), -1) << "no commanding leader";
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(RegroupUnit, AFailedLastTryCostsActionPointsFormationAndMorale) {
    GroupOnTheMap f;
    // Unsuitable marsh all around the unit: it cannot move.
    const int marsh = f.battle.addTerrain("03 Marsh", 2, 1, -6);
    std::vector<int> around;
    ListNeighbourHexes(UnitAt(1).hexIndex, around);
    for (int hex : around) {
        HexAt(hex).baseTerrain = marsh;
    }
    UnitAt(1).formation = formationCloseOrder;
    UnitAt(1).morale = 50;
    EXPECT_EQ(RegroupUnit(1, 0), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    // A failed first pass leaves morale alone and lends points for another try: 10 + 4 = 14.
    EXPECT_EQ(UnitAt(1).actionPointsLeft, 14) << "4 more for the second pass";
    EXPECT_EQ(UnitAt(1).formation, formationNone);
    // Put in place just for the last pass, which draws once. The loss is again one more than the
    // draw: 50 - (2 + 1) = 47.
    support::ScriptedRandom draws(kCrt, {{3, 2}});
    EXPECT_EQ(RegroupUnit(1, 1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(1).actionPointsLeft, 0);
    EXPECT_EQ(UnitAt(1).formation, formationNone) << "the formation it had on this pass";
    EXPECT_EQ(UnitAt(1).morale, 47);
}

// Bog with a mire over it (very rough ground, which costs every unit entering it 3 strength
// points) lies all around the unit up to column 4: a unit of strength 3 falls on its way back,
// and what fell stays fallen.
TEST(RegroupUnit, AUnitThatFallsOnItsWayIsNotMadeReady) {
    GroupOnTheMap f;
    const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
    const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column <= 4; ++column) {
            HexAt(f.battle.hex(row, column)).baseTerrain = bog;
            HexAt(f.battle.hex(row, column)).overlay[0] = mire;
        }
    }
    // The loops above also covered the unit's own hex, so it is put back to open ground without an
    // overlay. The mire then takes its toll only when the unit moves.
    HexAt(UnitAt(1).hexIndex).baseTerrain = BattleFixture::kOpen;
    HexAt(UnitAt(1).hexIndex).overlay[0] = -1;
    UnitAt(1).strength = 3;
    UnitAt(1).status = statusDisrupted;
    UnitAt(1).morale = 50;
    // The answer is still 1, because the unit did move. Entering one mire hex takes 3 - 3 = 0
    // strength, so the status afterwards, not the return value, tells whether it survived.
    EXPECT_EQ(RegroupUnit(1, 0), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(1).status, statusEliminated);
}

TEST(ChooseChargeTarget, NoTargetNoPath) {
    GroupOnTheMap f;
    // Starts with a leftover step to show that a failed choice empties the path, so a caller
    // cannot follow an old one.
    std::vector<move_path_struct> path = {{1, 1}};
    EXPECT_EQ(ChooseChargeTarget(1, path), -1);
    EXPECT_TRUE(path.empty());
}

}  // namespace

namespace {

TEST(MoveTowardGroupLeader, ALeaderOutOfReachLeavesTheUnitWithinItsOwnMove) {
    struct Case {
        const char* name;
        int water;  // rows of water around the leader: 0 the leader's hex alone
    };
    for (const Case& c : {Case{"leader in a bog", 0}, Case{"leader across water", 1}}) {
        BattleFixture battle{24, 9};
        support::RecordingWindow window;
        support::CyclingRandom random{kCrt, {0}};
        const int group = battle.addGroup(1);
        const int leaderHex = battle.hex(4, 18);
        const int leader = battle.addUnit(1, leaderHex, group);
        const int unit = battle.addUnit(1, battle.hex(4, 2), group);
        battle.makeLeader(leader);
        const int water = battle.addTerrain("00 Water", 0);
        HexAt(leaderHex).baseTerrain = water;
        if (c.water > 0) {
            // Water in column 14 on all nine rows cuts the map in two between the unit in column 2
            // and the leader in column 18.
            for (int row = 0; row < 9; ++row) {
                HexAt(battle.hex(row, 14)).baseTerrain = water;
            }
        }
        UnitAt(unit).actionPoints = 2;
        UnitAt(unit).actionPointsLeft = 2;
        const int start = UnitAt(unit).hexIndex;
        // The return value is left unchecked, since staying put is as acceptable as a partial
        // move. What counts is that a unit with 2 points goes no farther than two hexes and ends
        // with 0 to 2 points, even though the way to the leader is closed.
        MoveTowardGroupLeader(unit, aiMoveToLeader);
        EXPECT_LE(GetHexRange(start, UnitAt(unit).hexIndex), 2) << c.name;
        EXPECT_LE(UnitAt(unit).actionPointsLeft, 2) << c.name;
        EXPECT_GE(UnitAt(unit).actionPointsLeft, 0) << c.name;
        EXPECT_TRUE(support::UnitsAndHexesAgree()) << c.name;
    }
}

}  // namespace
