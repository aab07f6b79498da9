#include "battle/orders/group_orders.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/sight.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <utility>
#include <vector>

namespace {

using namespace yrk;
using support::BattleFixture;
using support::kCrt;

TEST(GroupStepDirections, TowardsTheTargetInTheirOrder) {
    BattleFixture battle(16, 9);
    const int from = battle.hex(4, 6);
    struct Case {
        int target;
        std::vector<int> directions;
    };
    const Case cases[] = {
        {battle.hex(4, 2), {dirSW, dirNW}},  // due west
        {battle.hex(2, 2), {dirNW, dirSW}},  // west and north
        {battle.hex(4, 10), {dirNE, dirSE}}, {battle.hex(6, 10), {dirSE, dirNE}},
        {battle.hex(1, 6), {dirN}},  // due north
        {battle.hex(7, 6), {dirS}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupStepDirections(from, c.target), c.directions) << c.target;
    }
}

// A West group of five in column 3, three rows apart (the leader in row 7), and an East group
// in column 12.
struct TwoGroups {
    BattleFixture battle{16, 15};
    support::RecordingWindow window;
    support::CyclingRandom random{kCrt, {0}};
    int west = battle.addGroup(1);
    int east = battle.addGroup(2);
    TwoGroups() {
        for (int row = 1; row < 15; row += 3) {
            battle.addUnit(1, battle.hex(row, 3), west);
        }
        battle.makeLeader(2);
        for (int row = 6; row < 9; ++row) {
            battle.addUnit(2, battle.hex(row, 12), east);
        }
        battle.makeLeader(6);
        gameSettings.BattleState = 1;
    }
    // Puts West units of no group (in open order: they block no line) on the hexes NE and SE of
    // each West unit except the given ones.
    void blockSteps(const std::vector<int>& free) {
        for (int u = 0; u < 5; ++u) {
            if (std::find(free.begin(), free.end(), u) != free.end()) {
                continue;
            }
            for (int d : {dirNE, dirSE}) {
                const int hex = GetNeighbourHex(d, UnitAt(u).hexIndex);
                if (HexAt(hex).unitIndex < 0) {
                    battle.addUnit(1, hex);
                }
            }
        }
    }
};

TEST(GroupAdvance, NeedsMoreThanAFifthOfTheGroupToStep) {
    {
        TwoGroups f;
        f.blockSteps({2});
        EXPECT_EQ(GroupAdvance(f.window, f.west, -1, 0), 0) << "one of five: 20%";
        EXPECT_TRUE(support::UnitsAndHexesAgree());
    }
    {
        TwoGroups f;
        f.blockSteps({1, 2});
        EXPECT_EQ(GroupAdvance(f.window, f.west, -1, 0), 2) << "two of five: 40%";
        EXPECT_TRUE(support::UnitsAndHexesAgree());
    }
}

TEST(GroupAdvance, ExecutedStepMovesTheUnitsOneHexAndTheGroupIsCommitted) {
    TwoGroups f;
    std::vector<int> before;
    for (int u = 0; u < 5; ++u) {
        before.push_back(UnitAt(u).hexIndex);
    }
    const int moved = GroupAdvance(f.window, f.west, -1, 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(moved, 5);
    for (int u = 0; u < 5; ++u) {
        EXPECT_TRUE(AreHexesAdjacent(before[static_cast<std::size_t>(u)], UnitAt(u).hexIndex)) << u;
        EXPECT_EQ(HexAt(UnitAt(u).hexIndex).unitIndex, u);
        EXPECT_EQ(HexAt(before[static_cast<std::size_t>(u)]).unitIndex, -1);
        EXPECT_LT(UnitAt(u).actionPointsLeft, 10);
    }
    EXPECT_EQ(GroupAt(f.west).advanceOrdered, 1);
    EXPECT_EQ(GroupAt(f.west).GroupLastAction, 1);
    EXPECT_EQ(SelectedUnit, 2);
    EXPECT_FALSE(CanGroupFallBack(f.west)) << "an advanced group cannot fall back";
}

// The line to the hex is walled off next to the leader, whose last action points take it one
// hex, and every hex next to it holds a friend: the way round has no free first step.
TEST(GroupAdvance, AnAdvanceWhoseLeaderFindsNoFreeStepMovesNobodyAndMarksNothing) {
    TwoGroups f;
    const int wall = f.battle.addTerrain("09 Wall", 0);
    const int leaderHex = UnitAt(2).hexIndex;
    const int target = f.battle.hex(7, 8);
    HexAt(f.battle.hex(7, 4)).baseTerrain = wall;
    for (int d = dirN; d <= dirNW; ++d) {
        const int hex = GetNeighbourHex(d, leaderHex);
        if (HexAt(hex).unitIndex < 0 && HexAt(hex).baseTerrain != wall) {
            f.battle.addUnit(1, hex);
        }
    }
    UnitAt(2).actionPointsLeft = 2;  // one step
    int blocker = -1;
    ASSERT_EQ(FindGroupBlockingHex(f.west, target, blocker), -1) << "the wall is in the way";
    const int around = FirstReachableHexOnPath(2, target);
    ASSERT_GE(around, 0);
    ASSERT_GE(HexAt(around).unitIndex, 0) << "the way round begins on a friend";
    std::vector<int> before;
    for (const unit_struct& u : unitList) {
        before.push_back(u.hexIndex);
    }
    EXPECT_EQ(GroupAdvance(f.window, f.west, target, 1), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    std::vector<int> after;
    for (const unit_struct& u : unitList) {
        after.push_back(u.hexIndex);
    }
    EXPECT_EQ(after, before) << "nobody moved";
    EXPECT_EQ(GroupAt(f.west).advanceOrdered, 0) << "a group that moved nobody is not marked";
}

// Every hex of the West group's step is a bog that takes the last strength of whoever enters:
// the zones its units held before the step go with them, also the fallen leader's.
TEST(GroupAdvance, TheZonesOfUnitsLostOnTheirStepGoWithThem) {
    TwoGroups f;
    const int bog = f.battle.addTerrain("01 Bog", 1, 1, -3);
    const int mire = f.battle.addTerrain("08 Mire", 0, 0, -5);
    for (int row = 0; row < 15; ++row) {
        HexAt(f.battle.hex(row, 4)).baseTerrain = bog;
        HexAt(f.battle.hex(row, 4)).overlay[0] = mire;
    }
    for (int u = 0; u < 5; ++u) {
        UnitAt(u).strength = 3;
    }
    ComputeZonesOfControl();
    const int before = GetNeighbourHex(dirN, UnitAt(2).hexIndex);
    ASSERT_EQ(ZocUnitOfSide(before, 1), 2);
    EXPECT_EQ(GroupAdvance(f.window, f.west, -1, 1), 5);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_EQ(UnitAt(2).status, statusEliminated) << "the leader fell in the bog";
    EXPECT_EQ(ZocUnitOfSide(before, 1), -1);
    EXPECT_TRUE(support::ZonesOfControlAreFresh());
}

TEST(GroupAdvance, RefusedAfterARetreat) {
    TwoGroups f;
    GroupAt(f.west).GroupLastAction = 3;
    EXPECT_EQ(GroupAdvance(f.window, f.west, -1, 0), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_FALSE(CanGroupAdvance(f.west));
}

TEST(GroupFallBack, TrialChangesNothingAndTheOrderMovesHomeward) {
    TwoGroups f;
    UnitAt(0).formation = formationCloseOrder;
    UnitAt(0).actionPointsLeft = 7;
    UnitAt(0).savedActionPoints = 3;  // as kept by an order in progress (a regroup)
    UnitAt(0).savedFormation = formationWedge;
    EXPECT_TRUE(CanGroupFallBack(f.west));
    EXPECT_EQ(UnitAt(0).formation, formationCloseOrder);
    EXPECT_EQ(UnitAt(0).actionPointsLeft, 7);
    EXPECT_EQ(UnitAt(0).savedActionPoints, 3);
    EXPECT_EQ(UnitAt(0).savedFormation, formationWedge);
    EXPECT_EQ(UnitAt(2).hexIndex, f.battle.hex(7, 3));

    EXPECT_EQ(GroupFallBack(f.window, f.west, 1), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    int row = 0, column = 0;
    HexToRowCol(UnitAt(2).hexIndex, row, column);
    EXPECT_LT(column, 3);
    const btlgroups_struct& g = GroupAt(f.west);
    EXPECT_EQ(g.holding, 1);
    EXPECT_EQ(g.GroupLastAction, 3);
    for (int u = 0; u < 5; ++u) {
        EXPECT_EQ(UnitAt(u).actionPointsLeft, 0) << u;
        EXPECT_EQ(UnitAt(u).formation, formationNone) << u;
    }
}

// Every selection of a leader runs the fall-back trial: it takes no draw from the battle, so
// its answer stays the same however often the leader is selected.
TEST(GroupFallBack, TheTrialTakesNoDrawFromTheBattle) {
    for (int row : {1, 4, 10, 13}) {
        TwoGroups f;
        f.battle.moveUnit(5, f.battle.hex(row, 6));  // ties among the homeward hexes
        support::ScriptedRandom none(kCrt, {});
        const bool first = CanGroupFallBack(f.west);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(CanGroupFallBack(f.west), first) << row;
        }
    }
}

TEST(BattleGroupAttack, UnitsCloseInAndAttackAndChargeReachIsOnlyForPlanning) {
    TwoGroups f;
    // The enemy two hexes away.
    for (int u = 5; u < 8; ++u) {
        f.battle.moveUnit(u, f.battle.hex(UnitAt(u).hexIndex / 16, 6));
    }
    EXPECT_TRUE(BattleGroupAttack(f.window, f.west, 1, 0, -1));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    for (int u = 0; u < 5; ++u) {
        EXPECT_EQ(UnitAt(u).actionPoints, 10) << u;
    }
    int inContact = 0;
    for (int u = 0; u < 5; ++u) {
        for (int e = 5; e < 8; ++e) {
            if (UnitAt(u).status > 0 && UnitAt(e).status > 0 &&
                AreHexesAdjacent(UnitAt(u).hexIndex, UnitAt(e).hexIndex)) {
                ++inContact;
                break;
            }
        }
    }
    EXPECT_GT(inContact, 0);
    EXPECT_FALSE(groupActionInProgress);
    EXPECT_EQ(GroupAt(f.west).advanceOrdered, 1);
}

// Keeps every unit's hex and action points at each redraw that follows new move events: the
// redraw after each movement pass.
struct MovesSeen : support::RecordingWindow {
    std::vector<std::vector<std::pair<int, int>>> seen;
    std::size_t events = 0;
    void RedrawMap() override {
        support::RecordingWindow::RedrawMap();
        if (eventList.size() == events ||
            eventList.back().eventType != static_cast<int>(EventType::UnitMoved)) {
            return;
        }
        events = eventList.size();
        std::vector<std::pair<int, int>> now;
        for (const unit_struct& u : unitList) {
            now.emplace_back(u.hexIndex, u.actionPointsLeft);
        }
        seen.push_back(now);
    }
};

TEST(BattleGroupAttack, ChargersPayThePathTheyMovedOnce) {
    TwoGroups f;
    // The enemy, spotted, four hexes away: the three units in reach charge along paths whose
    // steps carry running totals (1, 2, 3), the others walk paths whose steps carry the whole
    // cost.
    for (int u = 5; u < 8; ++u) {
        f.battle.moveUnit(u, f.battle.hex(UnitAt(u).hexIndex / 16, 7));
        UnitAt(u).spotted = 1;
    }
    std::vector<int> start;
    for (int u = 0; u < 5; ++u) {
        start.push_back(UnitAt(u).hexIndex);
    }
    MovesSeen window;
    EXPECT_TRUE(BattleGroupAttack(window, f.west, 1, 0, -1));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_FALSE(window.seen.empty());
    int movers = 0;
    for (int u = 0; u < 5; ++u) {
        const auto [hex, points] = window.seen.back()[static_cast<std::size_t>(u)];
        const int steps = GetHexRange(start[static_cast<std::size_t>(u)], hex);
        if (steps > 1) {
            ++movers;
            EXPECT_LE(points, 10 - steps) << u << " pays at least a point a hex of open ground";
        }
        for (std::size_t k = 1; k < window.seen.size(); ++k) {
            EXPECT_LE(window.seen[k][static_cast<std::size_t>(u)].second,
                      window.seen[k - 1][static_cast<std::size_t>(u)].second)
                << u << " gets no points back on its way";
        }
    }
    EXPECT_GT(movers, 0);
}

// The move events as a net opponent receives them, each with the hex the unit stands on then.
struct MoveEventsSent : NetPlayLink {
    struct Move {
        int unit;
        int logged;
        int standing;
    };
    std::vector<Move> moves;
    NetPlayLinkScope scope{*this};
    bool NetGameOn() override { return true; }
    bool IsOwnNetSegment() override { return true; }
    void SendUnitSelection(int) override {}
    void SendReplayEvent(const replay_info_struct& e, int) override {
        if (e.eventType == static_cast<int>(EventType::UnitMoved)) {
            moves.push_back({e.params[0], e.params[1], UnitAt(e.params[0]).hexIndex});
        }
    }
};

// Walls close a corridor along row 4 from column 2 to column 10 (and the map's first and last
// columns, whose neighbours run on over the edge). The group's rear unit can reach a hex next to
// the enemy and moves first; the slower front unit only approaches. In the first pass the rear
// unit finds the next hex of its way held by the front unit, which has steps of its own to go,
// and waits for it: each unit logs only the hexes it enters, one step at a time.
TEST(BattleGroupAttack, AFollowerWaitsForAComradeStillOnItsWay) {
    BattleFixture battle(20, 9);
    support::RecordingWindow window;
    support::CyclingRandom random{kCrt, {0}};
    const int wall = battle.addTerrain("09 Wall", 0);
    for (int column = 2; column <= 10; ++column) {
        HexAt(battle.hex(3, column)).baseTerrain = wall;
        HexAt(battle.hex(5, column)).baseTerrain = wall;
    }
    for (int row = 0; row < 9; ++row) {
        HexAt(battle.hex(row, 0)).baseTerrain = wall;
        HexAt(battle.hex(row, 19)).baseTerrain = wall;
    }
    const int west = battle.addGroup(1);
    const int east = battle.addGroup(2);
    const int rear = battle.addUnit(1, battle.hex(4, 3), west);
    const int front = battle.addUnit(1, battle.hex(4, 4), west);
    const int leader = battle.addUnit(1, battle.hex(4, 1), west);
    battle.makeLeader(leader);
    UnitAt(rear).actionPoints = UnitAt(rear).actionPointsLeft = 14;
    UnitAt(front).actionPoints = UnitAt(front).actionPointsLeft = 4;
    for (int row = 3; row <= 5; ++row) {
        battle.addUnit(2, battle.hex(row, 15), east);
    }
    battle.makeLeader(GroupAt(east).members.front());
    StandingOrders[1][10] = 1;  // the leader stays back
    const std::vector<int> start = {UnitAt(rear).hexIndex, UnitAt(front).hexIndex};
    MoveEventsSent sent;
    EXPECT_TRUE(BattleGroupAttack(window, west, 0, 0, east));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    std::vector<int> at = start;
    int rearMoves = 0;
    for (const MoveEventsSent::Move& m : sent.moves) {
        EXPECT_EQ(m.standing, m.logged) << "unit " << m.unit;
        if (m.unit == rear || m.unit == front) {
            int& from = at[m.unit == rear ? 0 : 1];
            EXPECT_TRUE(AreHexesAdjacent(from, m.logged)) << "unit " << m.unit;
            from = m.logged;
            rearMoves += m.unit == rear ? 1 : 0;
        }
    }
    EXPECT_EQ(at[0], UnitAt(rear).hexIndex);
    EXPECT_EQ(at[1], UnitAt(front).hexIndex);
    EXPECT_GT(rearMoves, 1);
}

TEST(BattleGroupAttack, NoTargetGroupNoAttack) {
    TwoGroups f;
    for (int u = 5; u < 8; ++u) {
        UnitAt(u).status = statusRouted;
    }
    EXPECT_FALSE(BattleGroupAttack(f.window, f.west, 0, 0, -1));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(GroupAt(f.west).advanceOrdered, 0);
}

}  // namespace

namespace {

using namespace yrk;

TEST(BattleGroupFire, NothingToShootAtFiresNothingButReselectsTheLeader) {
    TwoGroups f;
    UnitAt(0).missileWeapon = 8;  // a long bow, the enemy out of range
    UnitAt(0).missileAmmo = 4;
    SelectedUnit = 0;
    EXPECT_EQ(BattleGroupFire(f.window), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(SelectedUnit, 2);
    EXPECT_FALSE(groupActionInProgress);
}

TEST(BattleGroupCloseCombat, OnlyUnitsInContactAttackAndSpendTheirPoints) {
    TwoGroups f;
    f.battle.moveUnit(5, GetNeighbourHex(dirNE, UnitAt(1).hexIndex));
    EXPECT_TRUE(BattleGroupCloseCombat(f.window, f.west));
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(1).actionPointsLeft, 0);
    for (int u : {0, 2, 3, 4}) {
        EXPECT_EQ(UnitAt(u).actionPointsLeft, 10) << u;
    }
    EXPECT_EQ(SelectedUnit, 2);
}

TEST(RegroupBattleGroup, RoutedUnitsStayAndTheGroupHoldsSteady) {
    TwoGroups f;
    const int routedHex = UnitAt(4).hexIndex;
    UnitAt(4).status = statusRouted;
    GroupAt(f.west).GroupState = groupWavering;
    RegroupBattleGroup(f.window, f.west);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(UnitAt(4).hexIndex, routedHex);
    for (int u : {0, 1, 3}) {
        EXPECT_LE(GetHexRange(UnitAt(u).hexIndex, UnitAt(2).hexIndex), 2) << u;
    }
    const btlgroups_struct& g = GroupAt(f.west);
    EXPECT_EQ(g.holding, 1);
    EXPECT_EQ(g.GroupLastAction, 7);
    EXPECT_EQ(g.GroupState, groupSteady);
    EXPECT_EQ(inputEnabled, 1);
    EXPECT_FALSE(groupActionInProgress);
}

// Every draw is 0: a regrouped unit gains 1 morale, a failed last try loses 1. Each unit closes
// up in the first pass; the second pass would only fail them again.
TEST(RegroupBattleGroup, TheSecondPassTakesOnlyTheUnitsWhoseFirstMoveFailed) {
    TwoGroups f;
    const int leaderHex = UnitAt(2).hexIndex;
    RegroupBattleGroup(f.window, f.west);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    for (int u : {0, 1, 3, 4}) {
        const unit_struct& unit = UnitAt(u);
        EXPECT_LE(GetHexRange(unit.hexIndex, leaderHex), 2) << u;
        EXPECT_EQ(unit.morale, 61) << u;
        EXPECT_EQ(unit.status, statusReady) << u;
        EXPECT_EQ(unit.actionPointsLeft, 0) << u;
    }
}

TEST(RegroupBattleGroup, ALeaderAloneOnlyAnnouncesIt) {
    TwoGroups f;
    for (int u : {0, 1, 3, 4}) {
        f.battle.eliminate(u);
    }
    RegroupBattleGroup(f.window, f.west);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_FALSE(f.window.statusMessages.empty());
    EXPECT_EQ(f.window.statusMessages.back().text, BattleGroupTitle(f.west) + " ReGroup...");
    EXPECT_EQ(GroupAt(f.west).holding, 0);
    EXPECT_EQ(inputEnabled, 1);
}

}  // namespace
