/*
 * Tests how a unit picks a retreat hex and walks there, which friends it disrupts on the way, and
 * how that is told afterwards. ChooseRetreatHex yields a hex or -1; RetreatUnit walks hex by hex
 * and leaves friends that failed their check in disruptedQueue, which ShowPendingDisruptions turns
 * into events and empties. Walls around the unit limit its choice and scripted draws fix the
 * chances, so the order of draws inside the rules is part of what is pinned down.
 */
#include "battle/rules/retreat.h"

#include "battle/rules/group_rout.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace yrk;
using support::ScriptedRandom;
using Script = std::vector<ScriptedRandom::Draw>;
using support::kCrt;
constexpr int kHeavyGun = 12;

// Width of each Retreater's map. ColumnOf and RowOf divide by it, so they fit no map of another
// width.
constexpr int kColumns = 20;

// Hexes are numbered along the rows: hex 107 gives 107 % 20 = 7, and RowOf gives 107 / 20 = 5.
int ColumnOf(int hex) {
    return hex % kColumns;
}
int RowOf(int hex) {
    return hex / kColumns;
}

// A unit of the side in row 5, column 10 of an open 20 x 12 map.
struct Retreater {
    support::BattleFixture battle{kColumns, 12};
    support::RecordingWindow window;
    int unit;
    int wall;
    explicit Retreater(int side = 1) {
        unit = battle.addUnit(side, battle.hex(5, 10));
        wall = battle.addTerrain("99 Wall", 0);
    }
    unit_struct& u() { return UnitAt(unit); }
    int start() const { return battle.hex(5, 10); }
    // Every hex within range 3 becomes impassable except the given ones.
    void wallInExcept(const std::vector<int>& open) {
        // Rows 2 to 8 and columns 7 to 13 lie three either way from (5, 10). Being a rectangle,
        // the block also takes in corners beyond range 3.
        for (int r = 2; r <= 8; ++r) {
            for (int c = 7; c <= 13; ++c) {
                const int h = battle.hex(r, c);
                if (h != start() && std::find(open.begin(), open.end(), h) == open.end()) {
                    HexAt(h).baseTerrain = wall;
                }
            }
        }
    }
};

// From column 10, side 1 goes back to lower columns and side 2 to higher ones: three columns when
// farthest is set (7 or 13), otherwise one (9 or 11).
TEST(ChooseRetreatHex, RetreatGoesUpToThreeColumnsTowardsTheOwnEdge) {
    struct Case {
        int side;
        bool farthest;
        int column;
    };
    const Case cases[] = {{1, true, 7}, {1, false, 9}, {2, true, 13}, {2, false, 11}};
    for (const Case& c : cases) {
        for (int seed : {0, 7, 33, 91}) {
            Retreater f(c.side);
            // For seed 33 the draws are 33, 100, 50, 51, 38 and round again. The column must come
            // out the same for every seed; the row may differ by up to 3.
            support::CyclingRandom random(kCrt, {seed, seed * 3 + 1, 50, 51, seed + 5});
            const int hex = ChooseRetreatHex(f.unit, c.farthest);
            ASSERT_GE(hex, 0);
            EXPECT_EQ(ColumnOf(hex), c.column) << c.side << c.farthest << seed;
            EXPECT_LE(std::abs(RowOf(hex) - 5), 3);
        }
    }
}

TEST(ChooseRetreatHex, LaterCandidateAsFarBackTakesOverAboveFifty) {
    for (auto [roll, second] : {std::pair{51, true}, {50, false}, {0, false}}) {
        Retreater f;
        const int a = GetNeighbourHex(dirNW, f.start());
        const int b = GetNeighbourHex(dirSW, f.start());
        f.wallInExcept({a, b});
        // Shuffle draws keep the index order, then the tie draw.
        ScriptedRandom random(kCrt, {{2, 0}, {1, 0}, {100, roll}});
        // Both hexes lie one column back, and min(a, b) is met first. A roll of 51 hands over to
        // the later one, while 50 still keeps the first.
        EXPECT_EQ(ChooseRetreatHex(f.unit, true), second ? std::max(a, b) : std::min(a, b));
        random.expectAllUsed();
    }
}

TEST(ChooseRetreatHex, HexesAndUnitsThatCannotRetreat) {
    struct Case {
        const char* what;
        std::function<void(Retreater&, int)> set;
    };
    // The first six cases spoil the single open hex x, the rest the unit itself. For the zone of
    // control, slot 1 belongs to side 2, and 0 counts as a mark because only -1 means none.
    const Case cases[] = {
        {"held by a unit", [](Retreater& f, int x) { f.battle.addUnit(1, x); }},
        {"a structure", [](Retreater& f, int x) { f.battle.addStructure(1, x); }},
        {"stakes", [](Retreater&, int x) { HexAt(x).stakesSymbol = 122; }},
        {"the objective",
         [](Retreater&, int x) {
             VPts_struct o;
             o.hexIndex = x;
             objectiveList.push_back(o);
         }},
        {"enemy zone of control", [](Retreater&, int x) { HexAt(x).zocUnit[1] = 0; }},
        {"impassable", [](Retreater& f, int x) { HexAt(x).baseTerrain = f.wall; }},
        {"unit on a structure", [](Retreater& f, int) { f.battle.addStructure(1, f.start()); }},
        {"heavy gun",
         [](Retreater& f, int) {
             f.u().missileWeapon = kHeavyGun;
             // Makes sure the weapon index still means a heavy gun. A fatal failure leaves just
             // this lambda, and the loop goes on with its checks.
             ASSERT_TRUE(IsHeavyGunUnit(f.unit));
         }},
        {"supply wagon", [](Retreater& f, int) { f.u().unitType = 3; }},
        {"eliminated", [](Retreater& f, int) { f.battle.eliminate(f.unit); }},
    };
    {
        // Control run: with nothing spoiled x is chosen, so a -1 below comes from the case's own
        // change.
        Retreater f;
        const int x = GetNeighbourHex(dirNW, f.start());
        f.wallInExcept({x});
        ScriptedRandom random(kCrt, {});
        EXPECT_EQ(ChooseRetreatHex(f.unit, true), x);
    }
    for (const Case& c : cases) {
        Retreater f;
        const int x = GetNeighbourHex(dirNW, f.start());
        f.wallInExcept({x});
        c.set(f, x);
        ScriptedRandom random(kCrt, {});
        EXPECT_EQ(ChooseRetreatHex(f.unit, true), -1) << c.what;
        RetreatUnit(f.window, f.unit, true, true, true);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        EXPECT_EQ(f.u().hexIndex, f.start()) << c.what;
        EXPECT_TRUE(eventList.empty()) << c.what;
    }
}

// A West unit whose only retreat hex lies three columns back in its row, with two friends in
// Open Order standing on the first two hexes of the walk there.
struct RetreatThroughFriends : Retreater {
    int dest;
    std::vector<int> walk;
    int first;
    int second;
    RetreatThroughFriends() {
        // The line leaves out the start and ends with dest, so walk holds three hexes. Friends
        // fill the first two, and a held hex cannot be chosen, which leaves dest as the one
        // choice.
        dest = battle.hex(5, 7);
        GetHexLine(start(), dest, walk);
        wallInExcept(walk);
        first = battle.addUnit(1, walk[0]);
        second = battle.addUnit(1, walk[1]);
    }
};

TEST(RetreatUnit, WalksBackThroughFriendsAndKeepsTheirHexes) {
    RetreatThroughFriends f;
    ASSERT_EQ(f.walk.size(), 3u);
    // The mark sits on the selected unit's hex, so it has to travel along to dest.
    SelectedUnit = f.unit;
    markedHex = f.start();
    // One check for each friend passed, in walking order; a draw of 0 passes it.
    ScriptedRandom random(kCrt, {{100, 0}, {100, 0}});
    RetreatUnit(f.window, f.unit, true, true, true);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(f.u().hexIndex, f.dest);
    EXPECT_EQ(HexAt(f.dest).unitIndex, f.unit);
    EXPECT_EQ(HexAt(f.start()).unitIndex, -1);
    // Passing through must not take over a friend's hex: its unitIndex still names the friend once
    // the unit has gone on.
    EXPECT_EQ(HexAt(f.walk[0]).unitIndex, f.first);
    EXPECT_EQ(HexAt(f.walk[1]).unitIndex, f.second);
    EXPECT_EQ(markedHex, f.dest);
    EXPECT_EQ(f.u().facing, 1);  // turned to face its way back
    EXPECT_EQ(f.u().actionPointsLeft, 10);
    EXPECT_EQ(f.window.count("PlayUnitMoveSound"), 1);
    std::vector<int> moved;
    for (const replay_info_struct& e : eventList) {
        // Event type 1 records one step, with the unit in params[0] and the hex entered in
        // params[1]. Matching walk means one record per hex, in order, without the start.
        if (e.eventType == 1) {
            EXPECT_EQ(e.params[0], f.unit);
            moved.push_back(e.params[1]);
        }
    }
    EXPECT_EQ(moved, f.walk);
    // Zones of control must already be up to date: the unit marks the hex north of its new place.
    EXPECT_EQ(ZocUnitOfSide(GetNeighbourHex(dirN, f.dest), 1), f.unit);
    EXPECT_TRUE(disruptedQueue.empty());
}

TEST(RetreatUnit, PassedFriendsThatFailTheirCheckAreDisruptedAndToldAfterwards) {
    struct Case {
        const char* what;
        int firstStatus;
        bool disruptPassed;
        Script draws;
        std::vector<int> disrupted;  // 0 first, 1 second
    };
    // A draw of 99 fails the check and 0 passes it. The routed friend still uses up its draw but
    // is not queued; without disruptPassed no draw is made.
    const Case cases[] = {
        {"both fail", statusReady, true, {{100, 99}, {100, 99}}, {0, 1}},
        {"second passes", statusReady, true, {{100, 99}, {100, 0}}, {0}},
        {"a routed friend takes no step", statusRouted, true, {{100, 99}, {100, 99}}, {1}},
        {"no disruption asked", statusReady, false, {}, {}},
    };
    for (const Case& c : cases) {
        RetreatThroughFriends f;
        UnitAt(f.first).status = c.firstStatus;
        ScriptedRandom random(kCrt, c.draws);
        RetreatUnit(f.window, f.unit, true, c.disruptPassed, false);
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        random.expectAllUsed();
        std::vector<int> expected;
        for (int i : c.disrupted) {
            expected.push_back(i == 0 ? f.first : f.second);
        }
        EXPECT_EQ(disruptedQueue, expected) << c.what;
        for (int unit : expected) {
            EXPECT_EQ(UnitAt(unit).status, statusDisrupted) << c.what;
        }
        EXPECT_EQ(UnitAt(f.first).status == statusRouted, c.firstStatus == statusRouted);
        // The retreat has logged its own events by now, so the disruption events are looked for
        // from this offset on.
        const std::size_t before = eventList.size();
        ShowPendingDisruptions(f.window);
        EXPECT_TRUE(disruptedQueue.empty());
        ASSERT_EQ(eventList.size(), before + expected.size()) << c.what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const replay_info_struct& e = eventList[before + i];
            EXPECT_EQ(e.eventType, 0);
            EXPECT_EQ(e.params[0], expected[i]);
            EXPECT_EQ(e.text, "Disrupted");
            EXPECT_EQ(e.soundId, -1);
        }
    }
}

TEST(RetreatUnit, CaltropsOnTheWayDisruptTheUnitAndItGoesOn) {
    RetreatThroughFriends f;
    // The caltrops lie on the first friend's hex, and the unit's two draws for them come ahead of
    // that friend's check.
    HexAt(f.walk[0]).caltropsSymbol = 7;
    // Outcome 2 (a disorder step), caltrops kept, then the friends' checks pass.
    ScriptedRandom random(kCrt, {{100, 40}, {100, 10}, {100, 0}, {100, 0}});
    RetreatUnit(f.window, f.unit, true, true, false);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(f.u().hexIndex, f.dest);
    EXPECT_EQ(f.u().status, statusDisrupted);
    EXPECT_EQ(HexAt(f.walk[0]).caltropsSymbol, 7);
    const auto caltrops =
        std::find_if(eventList.begin(), eventList.end(),
                     [](const replay_info_struct& e) { return e.eventType == 10; });
    ASSERT_NE(caltrops, eventList.end());
    EXPECT_EQ(caltrops->text, "Disrupted by caltrops");
}

TEST(RetreatUnit, UnitFallingOnAFriendsHexStopsAndLeavesTheFriendThere) {
    RetreatThroughFriends f;
    f.u().strengthLost = 17;  // 3 left
    HexAt(f.walk[0]).caltropsSymbol = 7;
    // Outcome 3 (a loss), the two friends who saw it lose morale.
    ScriptedRandom random(kCrt, {{100, 70}, {100, 10}, {3, 0}, {3, 0}});
    RetreatUnit(f.window, f.unit, true, false, false);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    random.expectAllUsed();
    EXPECT_EQ(f.u().status, statusEliminated);
    // The unit falls while it shares this hex with the friend, so taking it off the map must not
    // blank the friend's entry. The rest of the walk does not happen.
    EXPECT_EQ(HexAt(f.walk[0]).unitIndex, f.first);
    EXPECT_EQ(HexAt(f.walk[1]).unitIndex, f.second);
    EXPECT_EQ(HexAt(f.dest).unitIndex, -1);
    EXPECT_EQ(HexAt(f.start()).unitIndex, -1);
}

TEST(ShowPendingDisruptions, EachDisruptedUnitIsBroughtIntoView) {
    RetreatThroughFriends f;
    ScriptedRandom random(kCrt, {{100, 99}, {100, 99}});
    RetreatUnit(f.window, f.unit, true, true, false);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    // Reports units as out of view, so each of the two disruptions has to centre the map. The last
    // one shown stays selected and marked.
    f.window.unitInView = false;
    ShowPendingDisruptions(f.window);
    EXPECT_EQ(f.window.count("CenterViewOnHex"), 2);
    EXPECT_EQ(SelectedUnit, f.second);
    EXPECT_EQ(markedHex, f.walk[1]);
}

TEST(RetreatUnit, NextRetreatForgetsTheDisruptionsOfTheLastOne) {
    RetreatThroughFriends f;
    ScriptedRandom random(kCrt, {{100, 99}, {100, 0}});
    RetreatUnit(f.window, f.unit, true, true, false);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    ASSERT_EQ(disruptedQueue.size(), 1u);
    // Row 10 lies outside the walled block and away from both friends, so this retreat disrupts
    // nobody, and the queue is empty only if the old entry was dropped.
    const int other = f.battle.addUnit(1, f.battle.hex(10, 10));
    support::CyclingRandom anyDraws(kCrt, {3, 60, 12});
    RetreatUnit(f.window, other, false, true, false);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_TRUE(disruptedQueue.empty());
}

TEST(RetreatUnit, AGroupsRetreatTellsItsDisruptionsInTheBattleTheyHappenIn) {
    for (bool rout : {false, true}) {
        RetreatThroughFriends f;
        const int group = f.battle.addGroup(1);
        f.battle.join(f.unit, group);
        GroupAt(group).hasMembers = 1;
        // With 99 for every draw, both friends fail their checks; they are not members of the
        // group.
        support::CyclingRandom anyDraws(kCrt, {99});
        if (rout) {
            RoutBattleGroup(f.window, group);
        } else {
            BreakBattleGroup(f.window, group, true);
        }
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        ASSERT_EQ(f.u().hexIndex, f.dest) << rout;
        // The test does not call ShowPendingDisruptions, so the group functions have to see to it
        // that the queue is told and emptied.
        EXPECT_TRUE(disruptedQueue.empty()) << "nothing left for a later fight or battle";
        std::vector<int> told;
        for (const replay_info_struct& e : eventList) {
            if (e.text == "Disrupted") {
                told.push_back(e.params[0]);
            }
        }
        EXPECT_EQ(told, (std::vector<int>{f.first, f.second})) << rout;
    }
}

}  // namespace
