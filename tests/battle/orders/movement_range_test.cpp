/*
 * Checks the movement flood, the path search and the computer player's choice of hexes against
 * hand-built maps, random battles and one large battle. Two plain restatements, of the flood and
 * of the attack-hex choice, act as references: a test runs the reference, keeps its result, puts
 * the battle back and expects the real function to leave the same marks, lists and random draws.
 * The battle lives in shared lists such as hexList and unitList, which the fixtures fill and the
 * tests copy out and write back. Where a test overwrites search marks behind the search's back, it
 * calls ForgetMarkedSearchHexes before the next flood.
 */
#include "battle/rules/movement_range.h"

#include "battle/orders/ai_moves.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/rules/target_choice.h"
#include "battle/state/unit_queries.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/largest_battle.h"
#include "tests/support/battle/random_range_battle.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace yrk;
using support::BattleFixture;
using support::kCrt;
using support::RandomRangeBattle;
using support::ScriptedRandom;

// Every hex with exactly these two as neighbours, other than the excluded one.
int CommonNeighbour(int a, int b, int excluded) {
    // Returns the first match in the order ListNeighbourHexes gives a's neighbours, or -1 when
    // there is none. Two adjacent hexes can share two neighbours, so the caller excludes the one
    // it already knows.
    std::vector<int> around;
    ListNeighbourHexes(a, around);
    for (int hex : around) {
        if (hex != excluded && AreHexesAdjacent(hex, b)) {
            return hex;
        }
    }
    return -1;
}

// A map of 16 columns and 9 rows; battle.hex takes the row first, then the column. The battle is
// declared first, so it is built before the window and destroyed after it.
struct OpenMap {
    BattleFixture battle{16, 9};
    support::RecordingWindow window;
};

TEST(MovementRange, AMovedUnitInAnEnemyZoneOfControlReachesNothing) {
    OpenMap map;
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 4));
    map.battle.addUnit(2, GetNeighbourHex(dirNE, map.battle.hex(4, 4)));
    EXPECT_GT(ComputeMovementRange(unit), 0) << "not moved yet";
    // The flood just above has left reached marks on the map. The second call must wipe them as
    // well as return -1, which is why every hex is checked afterwards.
    UnitAt(unit).hasMoved = 1;
    EXPECT_EQ(ComputeMovementRange(unit), -1);
    for (const hextype_struct& h : hexList) {
        EXPECT_LT(h.reached, 0);
    }
}

TEST(MovementRange, TheFirstRouteFoundFixesTheCostEvenWhenDearer) {
    OpenMap map;
    const int start = map.battle.hex(4, 4);
    const int unit = map.battle.addUnit(1, start);
    const int north = GetNeighbourHex(dirN, start);
    const int northEast = GetNeighbourHex(dirNE, start);
    // The target touches both north and north-east, so two routes of two steps lead to it: 3 + 1 =
    // 4 through the scrub and 1 + 1 = 2 round it.
    const int target = CommonNeighbour(north, northEast, start);
    ASSERT_GE(target, 0);
    const int dear = map.battle.addTerrain("02 Scrub", 3);
    HexAt(north).baseTerrain = dear;
    EXPECT_GT(ComputeMovementRange(unit), 0);
    EXPECT_EQ(HexAt(north).pathCost, 3);
    EXPECT_EQ(HexAt(northEast).pathCost, 1);
    EXPECT_EQ(HexAt(target).predecessor, north) << "north is searched before north-east";
    // The flood is first come, first served, not a cheapest-path search. North is queued first and
    // marks the target at 3 + 1 = 4; when north-east's turn comes the target is already reached,
    // so the cheaper 2 is not taken.
    EXPECT_EQ(HexAt(target).pathCost, 4);
}

TEST(MovementRange, RangeStopsWhereActionPointsRunOut) {
    OpenMap map;
    const int start = map.battle.hex(4, 4);
    const int unit = map.battle.addUnit(1, start);
    UnitAt(unit).actionPointsLeft = 2;
    ComputeMovementRange(unit);
    for (int hex = 0; hex < static_cast<int>(hexList.size()); ++hex) {
        // The start is left out because the flood seeds it with cost 0 without giving it a reached
        // mark of its own.
        if (hex != start && HexAt(hex).reached >= 0) {
            EXPECT_LE(HexAt(hex).pathCost, 2);
            // A step counts only if its cost is above 0, so it costs at least 1, and 2 points can
            // never lead further than 2 hexes.
            EXPECT_LE(GetHexRange(start, hex), 2);
        }
    }
}

// The flood as plainly stated: clear every mark, then test every neighbour of every hex taken
// from the queue, reached or not.
int PlainMovementRange(int unit) {
    // Clearing comes before the early return below, so a unit that may not move still leaves a map
    // without reach marks rather than those of the previous search.
    for (hextype_struct& h : hexList) {
        h.rangeScratch = 0;
        h.pathMark = 0;
        h.reached = -1;
        h.predecessor = -1;
        h.pathCost = -1;
    }
    // The zones must be fresh before IsInEnemyZoc is asked. They also belong to the result, since
    // TakeSearchMarks records zocUnit too.
    ComputeZonesOfControl();
    const unit_struct& u = UnitAt(unit);
    // The result -1 means the unit is held and no flood ran, while 0 means the flood ran and found
    // no hex.
    if (u.hasMoved != 0 && IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    HexAt(u.hexIndex).pathCost = 0;
    const int ap = u.actionPointsLeft;
    std::vector<int> queue{u.hexIndex};
    std::vector<int> neighbours;
    int count = 0;
    // The queue grows while it is walked, so the loop uses an index: push_back may move the
    // storage and would invalidate iterators. Hexes are handled in the order they were found.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next];
        const int d = HexAt(c).pathCost;
        ListNeighbourHexes(c, neighbours);
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            const int n = neighbours[i];
            if (!IsHexUsableByAI(n)) {
                continue;
            }
            // The cost is asked with the points left on arrival at c: with 5 points and a path
            // cost of 3 so far, GetMoveCost gets 2. A result of 0 or less means the step is not
            // taken.
            const int f = GetMoveCost(unit, ap - d, c, n);
            // A hex already reached is left alone even if this route is cheaper, so its first
            // predecessor and cost stand, and it enters the queue once.
            if (f > 0 && HexAt(n).reached < 0) {
                queue.push_back(n);
                // The mark is the position of n in c's neighbour list, not a distance. Position 0
                // is a valid mark, so a reached hex is tested with >= 0 and an unreached one holds
                // -1.
                HexAt(n).reached = static_cast<int>(i);
                HexAt(n).predecessor = c;
                HexAt(n).pathCost = d + f;
                ++count;
            }
        }
    }
    return count;
}

using SearchMarks = std::vector<std::array<int, 7>>;

// Copies just the fields that searches and zone computation write, one row for each hex in index
// order. Terrain and occupants are left out, so equal marks say nothing about those.
SearchMarks TakeSearchMarks() {
    SearchMarks marks;
    for (const hextype_struct& h : hexList) {
        marks.push_back({h.reached, h.predecessor, h.pathCost, h.rangeScratch, h.pathMark,
                         h.zocUnit[0], h.zocUnit[1]});
    }
    return marks;
}

// The range and every hex's marks equal the plain flood's, and the hexes it lists are those the
// map marks reached.
TEST(MovementRange, EqualsThePlainFloodOnRandomBattles) {
    // The fixed seed gives the same number sequence on every run, so a battle number printed by a
    // failure can be found again.
    std::mt19937 rng(15122026);
    int compared = 0;
    for (int battleNo = 0; battleNo < 40; ++battleNo) {
        RandomRangeBattle b(rng);
        for (int unit = 0; unit < b.units; ++unit) {
            const int plain = PlainMovementRange(unit);
            const SearchMarks expected = TakeSearchMarks();
            for (hextype_struct& h : hexList) {  // what some other writer left behind
                h.reached = h.predecessor = h.pathCost = h.rangeScratch = h.pathMark =
                    b.draw(-1, 3);
                h.zocUnit = {b.draw(-1, 3), b.draw(-1, 3)};
            }
            // The loop above wrote marks straight into hexList, on hexes no flood recorded as its
            // own. Without this call the next flood could clear too little and leave some of that
            // litter standing.
            ForgetMarkedSearchHexes();
            // The list starts with -5, which is no hex index, so the comparison with marked fails
            // if the search appends to the list instead of replacing its content.
            std::vector<int> listed{-5};
            EXPECT_EQ(ComputeMovementRange(unit, listed), plain) << battleNo << " unit " << unit;
            ASSERT_EQ(TakeSearchMarks(), expected) << battleNo << " unit " << unit;
            // Built by walking the map in index order, so the listed hexes must match in order as
            // well as in content. For a held unit both lists must be empty.
            std::vector<int> marked;
            for (int h = 0; h < static_cast<int>(hexList.size()); ++h) {
                if (HexAt(h).reached >= 0) {
                    marked.push_back(h);
                }
            }
            EXPECT_EQ(listed, marked) << battleNo << " unit " << unit;
            // Only floods that reached something count. Results of 0 and -1 are compared too, but
            // would prove little on their own, hence the minimum after the loop.
            compared += plain > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 300);
}

// Between searches the battle changes, other searches and snapshots write the same marks, and
// every flood still leaves the map as the plain flood does.
TEST(MovementRange, EqualsThePlainFloodAfterOtherSearchesMovesAndRestores) {
    std::mt19937 rng(21122026);
    int compared = 0;
    for (int battleNo = 0; battleNo < 25; ++battleNo) {
        RandomRangeBattle b(rng);
        const int hexes = static_cast<int>(hexList.size());
        // Reset for each battle, so a restore never brings back a snapshot taken in an earlier
        // battle with other units and another map.
        bool saved = false;
        for (int step = 0; step < 120; ++step) {
            const int unit = b.draw(0, b.units - 1);
            // Cases 0 to 6 disturb the marks, the zones or the battle itself; the remaining draws
            // compare the two floods on whatever state the steps before have left.
            switch (b.draw(0, 9)) {
                case 0: {
                    std::vector<int> path;
                    FindHexPath(b.draw(0, hexes - 1), b.draw(0, hexes - 1), path);
                    break;
                }
                case 1:
                    FirstReachableHexOnPath(unit, b.draw(0, hexes - 1));
                    break;
                case 2:
                    ComputeZonesOfControl();
                    break;
                case 3:
                    ClearPathMarks();
                    break;
                case 4:
                    // Hexes and units are saved and restored as a pair. Each unit names its hex
                    // and each hex its unit, so restoring one list alone could break the agreement
                    // asserted after the switch.
                    SaveHexSnapshot();
                    SaveUnitSnapshot();
                    saved = true;
                    break;
                case 5:
                    if (saved) {
                        RestoreHexSnapshot();
                        RestoreUnitSnapshot();
                    }
                    break;
                case 6: {
                    unit_struct& u = UnitAt(unit);
                    const int to = b.draw(0, hexes - 1);
                    // The unit moves only onto an empty hex, and both sides of the link change
                    // together: the old hex is emptied, the new one names the unit, and the unit
                    // names the new hex. Its own hex counts as occupied, so drawing that changes
                    // nothing here.
                    if (HexAt(to).unitIndex < 0) {
                        HexAt(u.hexIndex).unitIndex = -1;
                        HexAt(to).unitIndex = unit;
                        u.hexIndex = to;
                    }
                    // These change even when the unit stays where it is, so a repeated flood from
                    // the same hex can still have a different result.
                    u.formation = b.draw(0, 8);
                    u.facing = b.draw(0, 1);
                    u.actionPointsLeft = b.draw(0, 14);
                    break;
                }
                default: {
                    // The whole map is kept, marks included, because the plain flood overwrites
                    // them and the real one must start from what the earlier steps left.
                    const std::vector<hextype_struct> before = hexList;
                    const int plain = PlainMovementRange(unit);
                    const SearchMarks expected = TakeSearchMarks();
                    hexList = before;  // the same marks as before, in the same map
                    std::vector<int> listed;
                    // ForgetMarkedSearchHexes is deliberately not called here: the search has to
                    // work out for itself which marks of the earlier steps need clearing.
                    ASSERT_EQ(ComputeMovementRange(unit, listed), plain)
                        << battleNo << " step " << step;
                    ASSERT_EQ(TakeSearchMarks(), expected) << battleNo << " step " << step;
                    compared += plain > 0 ? 1 : 0;
                }
            }
            ASSERT_TRUE(support::UnitsAndHexesAgree());
        }
    }
    EXPECT_GT(compared, 300);
}

// The attack-hex choice as plainly stated: every hex of the map in index order.
int PlainChooseAttackHex(int unit) {
    unit_struct& u = UnitAt(unit);
    // The flood runs before the zone check, so its marks and zones are on the map even when the
    // choice ends at once with -1.
    ComputeMovementRange(unit);
    // This return comes before the lists are cleared, so a unit in an enemy zone keeps the
    // candidates of its last choice. The test compares the lists in that case too.
    if (IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    u.attackCandidates.clear();
    u.attackHexes.clear();
    int best = -1;
    int top = 0;
    std::vector<int> enemies;
    for (int hex = 0; hex < static_cast<int>(hexList.size()); ++hex) {
        const hextype_struct& h = hexList[static_cast<std::size_t>(hex)];
        // A hex qualifies if it is reached, empty and next to at least one enemy. The last call
        // also fills enemies, which the loop below reads, so it must run for each hex that passes
        // the first two tests.
        if (h.reached < 0 || h.unitIndex >= 0 ||
            ListEnemiesAroundHex(hex, u.side, -1, enemies) == 0) {
            continue;
        }
        const int score = ScoreAttackHex(unit, hex);
        // The two lists run in parallel: entry i of attackHexes is the hex from which entry i of
        // attackCandidates was first found. If hexes 12 and 20 both touch an enemy, it is listed
        // once, with 12.
        for (int enemy : enemies) {
            if (std::find(u.attackCandidates.begin(), u.attackCandidates.end(), enemy) ==
                u.attackCandidates.end()) {
                u.attackCandidates.push_back(enemy);
                u.attackHexes.push_back(hex);
            }
        }
        // The first qualifying hex is taken whatever its score, even a negative one. Only a tie
        // with the top score spends a draw: for scores -3, -5, -3 the first sets the top, the
        // second is passed over, and the third draws once.
        if (best < 0 || score > top || (score == top && CrtDraw(100) > 50)) {
            best = hex;
            top = score;
        }
    }
    return best;
}

TEST(ChooseAttackHex, EqualsThePlainChoiceOnRandomBattles) {
    std::mt19937 rng(16122026);
    int chosen = 0;
    for (int battleNo = 0; battleNo < 40; ++battleNo) {
        RandomRangeBattle b(rng);
        for (int unit = 0; unit < b.units; ++unit) {
            const unsigned seed = static_cast<unsigned>(b.draw(0, 1 << 20));
            // Both start from the same battle and the same last trial fight.
            ComputeZonesOfControl();
            // The choice changes units, marks and the trial fight, so all three are copied before
            // the first run and put back before the second.
            const std::vector<unit_struct> unitsBefore = unitList;
            const std::vector<hextype_struct> hexesBefore = hexList;
            const combatData_struct fightBefore = combatData;
            std::vector<int> plainBounds;
            int plain = 0;
            {
                // The block ends the first seeded source before the second is created with the
                // same seed, so each run draws from the start of the sequence. The bounds are
                // copied out because random ends with the block.
                support::SeededRandom random(kCrt, seed);
                plain = PlainChooseAttackHex(unit);
                plainBounds = random.bounds;
            }
            // Taken before unitList is put back, which would overwrite the lists the plain choice
            // has just filled.
            const std::vector<int> candidates = UnitAt(unit).attackCandidates;
            const std::vector<int> hexes = UnitAt(unit).attackHexes;
            unitList = unitsBefore;
            hexList = hexesBefore;
            ForgetMarkedSearchHexes();
            combatData = fightBefore;
            support::SeededRandom random(kCrt, seed);
            EXPECT_EQ(ChooseAttackHex(unit, -1), plain) << battleNo << " unit " << unit;
            // Equal bounds mean that both versions asked for the same draws in the same order. A
            // version that picks the same hex but spends one draw more would shift the random
            // events that follow it.
            EXPECT_EQ(random.bounds, plainBounds) << battleNo << " unit " << unit;
            EXPECT_EQ(UnitAt(unit).attackCandidates, candidates) << battleNo << " unit " << unit;
            EXPECT_EQ(UnitAt(unit).attackHexes, hexes) << battleNo << " unit " << unit;
            chosen += plain >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(chosen, 100);
}

TEST(FindHexPath, CrossesUnitsButNotUnusableTerrain) {
    OpenMap map;
    const int from = map.battle.hex(4, 2);
    const int to = map.battle.hex(4, 6);
    // A friend and an enemy stand on the straight way; a wall of unusable marsh closes
    // column 4 except in row 7, and the first and last columns (whose neighbours run on to
    // the next row).
    map.battle.addUnit(1, map.battle.hex(4, 3));
    map.battle.addUnit(2, map.battle.hex(4, 5));
    // The last argument is the defence modifier. At -6 it lies below the range of -5 to 4 that the
    // computer can use, so the marsh is closed whatever its movement cost.
    const int marsh = map.battle.addTerrain("03 Marsh", 2, 1, -6);
    for (int row = 0; row < 9; ++row) {
        for (int column : {0, 4, 15}) {
            if (row != 7 || column != 4) {
                HexAt(map.battle.hex(row, column)).baseTerrain = marsh;
            }
        }
    }
    std::vector<int> path;
    ASSERT_TRUE(FindHexPath(from, to, path));
    // The path is stored backwards: it ends with the starting hex and leaves out the destination.
    EXPECT_EQ(path.back(), from);
    EXPECT_TRUE(std::find(path.begin(), path.end(), to) == path.end());
    EXPECT_TRUE(std::find(path.begin(), path.end(), map.battle.hex(7, 4)) != path.end())
        << "the only gap in the marsh";
    for (int hex : path) {
        EXPECT_NE(HexAt(hex).baseTerrain, marsh);
        EXPECT_EQ(HexAt(hex).pathMark, 1);
    }
    // Closing the one gap makes the search fail, and it must then empty the path that is still
    // filled from the call before.
    HexAt(map.battle.hex(7, 4)).baseTerrain = marsh;
    EXPECT_FALSE(FindHexPath(from, to, path));
    EXPECT_TRUE(path.empty());
    // A path from a hex to itself succeeds with an empty list, so callers must tell failure by the
    // return value and not by an empty path.
    EXPECT_TRUE(FindHexPath(from, from, path));
    EXPECT_TRUE(path.empty());
    EXPECT_GE(map.window.redraws, 1);
}

TEST(ChooseAIMoveHex, NeverTheOwnOrAnOccupiedHex) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    const int leader = map.battle.addUnit(1, map.battle.hex(4, 8), group);
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 2), group);
    map.battle.makeLeader(leader);
    // Friends block the straight way towards the leader.
    map.battle.addUnit(1, map.battle.hex(4, 3));
    map.battle.addUnit(1, map.battle.hex(4, 4));
    UnitAt(unit).actionPointsLeft = 3;
    // The flood comes first, so the map holds this unit's marks when the move hex is chosen.
    ComputeMovementRange(unit);
    support::CyclingRandom random(kCrt, {0});
    const int hex =
        ChooseAIMoveHex(unit, UnitAt(unit).hexIndex, UnitAt(leader).hexIndex, aiMoveFollow);
    ASSERT_GE(hex, 0);
    EXPECT_NE(hex, UnitAt(unit).hexIndex);
    EXPECT_EQ(HexAt(hex).unitIndex, -1);
    EXPECT_LT(GetHexRange(hex, UnitAt(leader).hexIndex),
              GetHexRange(UnitAt(unit).hexIndex, UnitAt(leader).hexIndex));
    // With the unit's own hex as the goal the distance is already 0 and no hex can be nearer, so
    // the answer is -1.
    EXPECT_EQ(ChooseAIMoveHex(unit, UnitAt(unit).hexIndex, UnitAt(unit).hexIndex, aiMoveFollow),
              -1);
}

TEST(ChooseAIMoveHex, TerrainTheComputerCannotUseIsNeverAMoveHex) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    const int leader = map.battle.addUnit(1, map.battle.hex(4, 10), group);
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 2), group);
    map.battle.makeLeader(leader);
    UnitAt(unit).actionPointsLeft = 1;
    // Every neighbour has a defence modifier outside -5..4...
    const int bog = map.battle.addTerrain("04 Bog", 1, 1, 5);
    std::vector<int> around;
    ListNeighbourHexes(UnitAt(unit).hexIndex, around);
    for (int hex : around) {
        HexAt(hex).baseTerrain = bog;
    }
    ComputeMovementRange(unit);
    support::CyclingRandom random(kCrt, {0});
    // ...so nothing is reachable at all: bog is not usable by the computer.
    EXPECT_EQ(ChooseAIMoveHex(unit, UnitAt(unit).hexIndex, UnitAt(leader).hexIndex, aiMoveFollow),
              -1);
}

TEST(ChooseAIMoveHex, FallBackAvoidsSpottedEnemiesAndSupportOfOtherGroups) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    const int leader = map.battle.addUnit(1, map.battle.hex(4, 1), group);
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 5), group);
    map.battle.makeLeader(leader);
    const int enemy = map.battle.addUnit(2, map.battle.hex(2, 4));
    // The enemy is marked as spotted before the choice, since falling back is meant to steer clear
    // of enemies that the side can see.
    UnitAt(enemy).spotted = 1;
    UnitAt(unit).actionPointsLeft = 1;
    ComputeMovementRange(unit);
    support::CyclingRandom random(kCrt, {0});
    const int hex =
        ChooseAIMoveHex(unit, UnitAt(unit).hexIndex, UnitAt(leader).hexIndex, aiMoveFallBack);
    ASSERT_GE(hex, 0);
    std::vector<int> enemies;
    EXPECT_EQ(ListEnemiesAroundHex(hex, 1, -1, enemies), 0) << "not next to the spotted enemy";
}

TEST(SortSideGroupsByEnemyDistance, AGroupSeeingNoSpottedEnemyComesLast) {
    OpenMap map;
    const int blind = map.battle.addGroup(1);
    const int near = map.battle.addGroup(1);
    const int far = map.battle.addGroup(1);
    map.battle.addUnit(1, map.battle.hex(1, 1), blind);
    map.battle.addUnit(1, map.battle.hex(4, 10), near);
    map.battle.addUnit(1, map.battle.hex(4, 4), far);
    const int enemy = map.battle.addUnit(2, map.battle.hex(4, 13));
    std::vector<int> groups;
    SortSideGroupsByEnemyDistance(1, groups);
    // Groups with equal keys come out in the reverse of the order they were added, and this
    // expectation pins that down. Once the enemy is spotted, near is 3 columns away and far is 9,
    // so the two change places.
    EXPECT_EQ(groups, (std::vector<int>{far, near, blind})) << "nothing spotted: equal keys";
    UnitAt(enemy).spotted = 1;
    SortSideGroupsByEnemyDistance(1, groups);
    EXPECT_EQ(groups, (std::vector<int>{near, far, blind}));
}

TEST(PlanGroupStep, LeavesEveryUnitAndHexAsBefore) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    for (int row = 2; row < 6; ++row) {
        map.battle.addUnit(1, map.battle.hex(row, 4), group);
    }
    map.battle.makeLeader(0);
    map.battle.addUnit(2, map.battle.hex(4, 12));
    const std::vector<unit_struct> units = unitList;
    std::vector<int> occupants;
    for (const hextype_struct& h : hexList) {
        occupants.push_back(h.unitIndex);
    }
    // The percentages start at 9 so that a 0 afterwards shows that the call wrote it.
    int friendPct = 9, enemyPct = 9, solidPct = 9, roughPct = 9;
    EXPECT_EQ(PlanGroupStep(group, dirNE, friendPct, enemyPct, solidPct, roughPct), 4);
    ASSERT_EQ(advanceMoveList.size(), 4u);
    for (const advMve_struct& m : advanceMoveList) {
        // The planned hexes are measured from the positions copied before the call: each entry is
        // one step north-east of where its unit stood, while the loops below check that nobody
        // really moved.
        EXPECT_EQ(m.hexIndex,
                  GetNeighbourHex(dirNE, units[static_cast<std::size_t>(m.unit)].hexIndex));
        EXPECT_EQ(m.cost, 1);
    }
    EXPECT_EQ(friendPct, 0);
    EXPECT_EQ(enemyPct, 0);
    EXPECT_EQ(roughPct, 0);
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(unitList[i].hexIndex, units[i].hexIndex);
        EXPECT_EQ(unitList[i].actionPointsLeft, units[i].actionPointsLeft);
        EXPECT_EQ(unitList[i].hasMoved, 0);
    }
    for (std::size_t h = 0; h < hexList.size(); ++h) {
        EXPECT_EQ(hexList[h].unitIndex, occupants[h]);
    }
}

// Every word of every hex, compared as the bytes they are.
bool SameHexes(const std::vector<hextype_struct>& a, const std::vector<hextype_struct>& b) {
    // The sizes are compared first so that memcmp cannot read past the shorter list. Comparing
    // storage is meaningful as long as hextype_struct holds plain values and no pointers to data
    // of its own.
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(hextype_struct)) == 0;
}

TEST(PlanGroupStep, OnTheLargestBattleEveryHexIsPutBackWordForWordAndTheNextFloodIsAsOnAClearMap) {
    const auto battle = support::LargestBattle();
    support::RecordingWindow window;
    const int mover = GroupAt(3).members[2];
    ComputeMovementRange(mover);  // a flood's marks and zones stand on the map
    int screen = -1;
    HasLineOfSight(mover, GroupAt(30).members[0], -1, screen);  // and a line-of-sight mark
    const std::vector<hextype_struct> before = hexList;
    const std::vector<unit_struct> units = unitList;
    // Groups 0, 3, and so on up to 39 make 14 groups, each tried in 6 directions: 84 trials, with
    // the map compared after each one so that a failure names its trial.
    for (int group = 0; group < 40; group += 3) {
        for (int direction : {dirN, dirNE, dirSE, dirS, dirSW, dirNW}) {
            int friendPct = 0, enemyPct = 0, solidPct = 0, roughPct = 0;
            PlanGroupStep(group, direction, friendPct, enemyPct, solidPct, roughPct);
            ASSERT_TRUE(SameHexes(hexList, before)) << "group " << group << " step " << direction;
            // The mover's flood marks are back on the map, yet no unit is named as their owner
            // after a trial.
            EXPECT_EQ(MarkedReachUnit(), -1);
        }
    }
    for (std::size_t u = 0; u < units.size(); ++u) {
        ASSERT_EQ(unitList[u].hexIndex, units[u].hexIndex);
    }
    // Floods for another unit straight after the trials, then again from a fully cleared map. Any
    // mark the trials had left outside the search's own record would make the two maps differ.
    const int other = GroupAt(8).members[4];
    ComputeMovementRange(other);
    const std::vector<hextype_struct> afterTrials = hexList;
    ForgetMarkedSearchHexes();  // the next flood clears the whole map first
    ComputeMovementRange(other);
    EXPECT_TRUE(SameHexes(hexList, afterTrials));
}

TEST(MarkReachToAfterMoves, LeavesTheMarksAndZonesOfAFloodFromAFreshStart) {
    const auto battle = support::LargestBattle();
    support::RecordingWindow window;
    // Units close to the enemy front and to each other, so that zones meet and stop the floods.
    const int mover = GroupAt(2).members[9];
    const int asker = GroupAt(2).members[8];
    for (int direction : {dirNE, dirSE, dirS, dirNW}) {
        const int ask = GetNeighbourHex(dirNE, UnitAt(asker).hexIndex);
        // The mover's own flood runs before it moves, so the asker's search starts on a map full
        // of another unit's marks.
        MarkReachTo(mover, GetNeighbourHex(direction, UnitAt(mover).hexIndex));
        const int from = UnitAt(mover).hexIndex;
        const int to = GetNeighbourHex(direction, from);
        ASSERT_LT(HexAt(to).unitIndex, 0);
        battle->moveUnit(mover, to);
        // Copied after the move: both searches see the new occupants but still the marks and zones
        // from before it. The mover is not put back, so each direction starts from where the last
        // one ended.
        const std::vector<hextype_struct> start = hexList;
        // The pair names the two hexes whose occupant changed, the one left and the one entered.
        const bool reached = MarkReachToAfterMoves(asker, ask, {from, to});
        const std::vector<hextype_struct> incremental = hexList;
        hexList = start;
        ForgetMarkedSearchHexes();
        EXPECT_EQ(MarkReachTo(asker, ask), reached);
        EXPECT_TRUE(SameHexes(hexList, incremental)) << "step " << direction;
        // Recomputing the zones from nothing must change no byte, which shows that the incremental
        // update left neither a stale zone nor a missing one.
        ComputeZonesOfControl();
        EXPECT_TRUE(SameHexes(hexList, incremental)) << "the zones are a fresh computation's";
    }
}

TEST(GroupFlankCoverStats, FriendsOfOtherGroupsAndEnemiesOnTheChosenFlank) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    const int other = map.battle.addGroup(1);
    const int centre = map.battle.hex(4, 4);
    map.battle.addUnit(1, centre, group);
    map.battle.addUnit(1, map.battle.hex(4, 8), group);
    map.battle.makeLeader(0);
    map.battle.addUnit(1, GetNeighbourHex(dirNE, centre), other);  // a solid friend
    map.battle.addUnit(2, GetNeighbourHex(dirSW, centre));
    int friendPct = 0, enemyPct = 0, solidPct = 0;
    // Flank 1 covers the north-east here: one of the two members has a friend there, giving 50.
    // That one friend is solid, so solidPct is 100, a share of the friends found and not of the
    // group's members.
    EXPECT_EQ(GroupFlankCoverStats(group, 1, friendPct, enemyPct, solidPct), 1);
    EXPECT_EQ(friendPct, 50);
    EXPECT_EQ(enemyPct, 0);
    EXPECT_EQ(solidPct, 100);
    // Flank 0 covers the south-west, where the same member has the enemy, again 1 of 2. With no
    // friend on this side, solidPct comes out as 0.
    EXPECT_EQ(GroupFlankCoverStats(group, 0, friendPct, enemyPct, solidPct), 1);
    EXPECT_EQ(friendPct, 0);
    EXPECT_EQ(enemyPct, 50);
    EXPECT_EQ(solidPct, 0);
}

TEST(ObjectiveMoveCheck, TheObjectiveAndItsHoldersFirmGround) {
    OpenMap map;
    const int group = map.battle.addGroup(1);
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 4), group);
    map.battle.makeLeader(unit);
    EXPECT_EQ(ObjectiveMoveCheck(unit, -1), 0);
    EXPECT_EQ(ObjectiveMoveCheck(unit, map.battle.hex(4, 5)), 1) << "no objective";
    // The objective and its hex point at each other, so both the list entry and the hex's
    // objectiveIndex have to be set.
    objectiveList.resize(1);
    objectiveList[0].hexIndex = map.battle.hex(4, 4);
    HexAt(map.battle.hex(4, 4)).objectiveIndex = 0;
    // The unit now stands on the objective, so leaving it is refused for the neighbouring hex and
    // for a distant one alike.
    EXPECT_EQ(ObjectiveMoveCheck(unit, map.battle.hex(4, 5)), -1);
    EXPECT_EQ(ObjectiveMoveCheck(unit, map.battle.hex(7, 7)), -1);
    // The list is shared by the whole program, so it is emptied to keep this objective out of
    // later tests.
    objectiveList.clear();
}

TEST(ChooseApproachHex, NeverNextToAnEnemyWithoutContact) {
    OpenMap map;
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 4));
    map.battle.addUnit(2, map.battle.hex(4, 7));
    UnitAt(unit).actionPointsLeft = 3;
    support::CyclingRandom random(kCrt, {0});
    const int hex = ChooseApproachHex(unit, -1, 0);
    ASSERT_GE(hex, 0);
    EXPECT_GE(GetHexRange(hex, map.battle.hex(4, 7)), 2);
    // The unit starts 3 columns from the enemy, so the two bounds together leave exactly 2: nearer
    // than before, but not in contact.
    EXPECT_LT(GetHexRange(hex, map.battle.hex(4, 7)), 3);
    // With the last argument set to 1 contact is allowed, and the same unit goes right up to the
    // enemy.
    const int contact = ChooseApproachHex(unit, -1, 1);
    EXPECT_EQ(GetHexRange(contact, map.battle.hex(4, 7)), 1);
    // Standing next to the enemy already, nothing is nearer.
    map.battle.moveUnit(unit, map.battle.hex(4, 6));
    EXPECT_EQ(ChooseApproachHex(unit, -1, 0), -1);
}

TEST(ChooseAttackHex, ListsEveryEnemyOnceWithTheHexItWasFirstFoundFrom) {
    OpenMap map;
    const int unit = map.battle.addUnit(1, map.battle.hex(4, 2));
    const int a = map.battle.addUnit(2, map.battle.hex(4, 6));
    const int b = map.battle.addUnit(2, map.battle.hex(5, 6));
    UnitAt(unit).actionPointsLeft = 4;
    support::CyclingRandom random(kCrt, {3});
    const int hex = ChooseAttackHex(unit, -1);
    ASSERT_GE(hex, 0);
    EXPECT_EQ(HexAt(hex).unitIndex, -1);
    const std::vector<int>& candidates = UnitAt(unit).attackCandidates;
    // This stops the test unless both enemies are listed, each once, before the loop below reads
    // the two lists side by side.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(UnitAt(unit).attackHexes.size(), 2u);
    EXPECT_TRUE(std::find(candidates.begin(), candidates.end(), a) != candidates.end());
    EXPECT_TRUE(std::find(candidates.begin(), candidates.end(), b) != candidates.end());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_TRUE(AreHexesAdjacent(UnitAt(unit).attackHexes[i], UnitAt(candidates[i]).hexIndex));
    }
    // In an enemy zone of control it does not look at all.
    map.battle.moveUnit(unit, map.battle.hex(4, 5));
    EXPECT_EQ(ChooseAttackHex(unit, -1), -1);
}

}  // namespace
