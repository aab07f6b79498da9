/*
 * Fixes the cost or refusal code of a single step, the tracing of a searched path, and the checks
 * made along straight lines. GetMoveCost is driven by a table in which a row prepares a fresh
 * MoveMap and names the expected number. The path tests fill the search marks in the hexes by hand
 * and let BuildMovePath follow them back from the destination. The line tests put units, zones of
 * control or bad terrain on a known row and expect the code of the obstacle that counts first.
 * Records are global and reached by index, so a fixture must exist before a hex or unit is
 * touched.
 */
#include "battle/rules/movement.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace yrk;
using support::BattleFixture;

// A 6 x 6 map with a hill (elevation 2), a cliff (3) and a wall (impassable): the mover
// stands on hex 14 (row 2, column 2) and steps SE to hex 15; hex 13 lies SW of it, 7 NW.
constexpr int kFrom = 14;
// With 6 columns a hex index is row * 6 + column, so row 2, column 2 is 14. The map ends at 35,
// which makes 36 in the table the first index outside it.
constexpr int kTo = 15;

struct MoveMap {
    // Must stay the first member, because the terrains and the mover are added to the battle it
    // sets up.
    BattleFixture battle{6, 6};
    int hill = battle.addTerrain("05 Hill", 1, 2);
    int cliff = battle.addTerrain("05 Cliff", 1, 3);
    int wall = battle.addTerrain("09 Wall", 0);
    int mover = battle.addUnit(1, kFrom);
};

// Puts a hex in side 2's zone of control, which is the second slot of zocUnit. The tests add no
// unit 99; the number only marks the slot as taken.
void EnemyZoc(int hex) {
    HexAt(hex).zocUnit[1] = 99;
}

// One row of the cost table. The setUp function changes the map before the step, ap is the number
// of points offered, and expected is either the cost or a negative refusal code.
struct MoveCase {
    const char* what;
    std::function<void(MoveMap&, int mover, int from, int to)> setUp;
    int ap;
    int expected;
    // Rows that leave this out step SE to hex 15. The others name a different hex, such as 13 for
    // SW, 7 for NW or 14 for a step that goes nowhere.
    int target = kTo;
};

// Puts a unit of side 2 on a hex. Its formation matters: close order gives the blocking code -9,
// open order the enemy code -2.
void EnemyIn(MoveMap& m, int hex, int formation) {
    UnitAt(m.battle.addUnit(2, hex)).formation = formation;
}

// Where a row meets several conditions, the expected value belongs to the one checked first.
// Fatigue 4 gives -20 with 50 points, but with 0 points the terrain cost of 1 is already too much
// and the answer is -1.
TEST(GetMoveCost, EachRuleInTheOrderItIsChecked) {
    const MoveCase cases[] = {
        {"a plain step costs the terrain", [](MoveMap&, int, int, int) {}, 10, 1},
        {"a hex outside the map", [](MoveMap&, int, int, int) {}, 10, -1, 36},
        {"no hex", [](MoveMap&, int, int, int) {}, 10, -1, -1},
        {"a heavy gun never moves",
         [](MoveMap&, int u, int, int) { UnitAt(u).missileWeapon = 12; }, 10, -1},
        {"impassable terrain",
         [](MoveMap& m, int, int, int t) { HexAt(t).baseTerrain = m.wall; }, 10, -1},
        {"the terrain costs more than the points", [](MoveMap&, int, int, int) {}, 0, -1},
        {"fatigue 4 with too few points is refused first by the cost",
         [](MoveMap&, int u, int, int) { UnitAt(u).fatigue = 4; }, 0, -1},
        {"an enemy in close order blocks before the enemy code",
         [](MoveMap& m, int, int, int t) { EnemyIn(m, t, formationCloseOrder); }, 10,
         -9},
        {"a friend in shieldwall blocks",
         [](MoveMap& m, int, int, int t) {
             // The code is the same as for an enemy in close order, so a blocking formation stops
             // the step whichever side it belongs to.
             UnitAt(m.battle.addUnit(1, t)).formation = formationShieldwall;
         },
         10, -9},
        {"a leader is not blocked by a square",
         [](MoveMap& m, int u, int, int t) {
             // Being a leader lifts only the formation block. The enemy is still in the hex, so
             // the answer is -2 and not -9.
             UnitAt(u).isGroupLeader = 1;
             EnemyIn(m, t, formationSquare);
         },
         10, -2},
        {"an enemy in open order", [](MoveMap& m, int, int, int t) { EnemyIn(m, t, formationOpenOrder); },
         10, -2},
        {"a friend costs one more",
         [](MoveMap& m, int, int, int t) { m.battle.addUnit(1, t); }, 10, 2},
        {"a wreck costs one more",
         [](MoveMap&, int, int, int t) { HexAt(t).wreckSymbol = 40; }, 10, 2},
        {"stakes of side 1 crossed moving SE",
         [](MoveMap&, int, int f, int) { HexAt(f).stakesSymbol = 122; }, 10, 3},
        {"stakes of side 1 crossed by cavalry",
         [](MoveMap&, int u, int f, int) {
             // The stakes add 5 for cavalry, 1 + 5 = 6, where the mover in the row above pays 1 +
             // 2 = 3.
             HexAt(f).stakesSymbol = 122;
             UnitAt(u).unitType = 2;
         },
         10, 6},
        {"stakes of side 2 on the hex entered moving SE",
         [](MoveMap&, int, int, int t) { HexAt(t).stakesSymbol = 123; }, 10, 3},
        {"stakes of side 1 are not crossed moving SW",
         [](MoveMap&, int, int f, int) { HexAt(f).stakesSymbol = 122; }, 10, 1, 13},
        {"stakes of side 1 on the hex entered moving NW",
         [](MoveMap&, int, int, int) { HexAt(7).stakesSymbol = 122; }, 10, 3, 7},
        {"a friend on an enemy structure",
         [](MoveMap& m, int, int, int t) {
             // A friend alone would make the step cost 2, but on an enemy structure the step is
             // refused.
             m.battle.addStructure(2, t, 1);
             m.battle.addUnit(1, t);
         },
         10, -1},
        {"an empty enemy structure costs its own cost",
         [](MoveMap& m, int, int, int t) { m.battle.addStructure(2, t, 3); }, 10, 3},
        {"from one enemy zone of control into another, before the other zone codes",
         [](MoveMap&, int u, int f, int t) {
             // The mover also meets the conditions for -4, -5 and -50, so -3 shows that passing
             // from zone to zone is checked before them.
             EnemyZoc(f);
             EnemyZoc(t);
             UnitAt(u).startedInEnemyZoc = 1;
             UnitAt(u).meleesThisSegment = 1;
             UnitAt(u).formation = formationSkirmish;
         },
         10, -3},
        {"started the segment in an enemy zone of control",
         [](MoveMap&, int u, int, int t) {
             // The close combat is set as well, to show that -4 comes before -5.
             EnemyZoc(t);
             UnitAt(u).startedInEnemyZoc = 1;
             UnitAt(u).meleesThisSegment = 1;
         },
         10, -4},
        {"fought a close combat this segment",
         [](MoveMap&, int u, int, int t) {
             // Skirmish formation is set as well, to show that -5 comes before -50.
             EnemyZoc(t);
             UnitAt(u).meleesThisSegment = 1;
             UnitAt(u).formation = formationSkirmish;
         },
         10, -5},
        {"skirmishers into an enemy zone of control",
         [](MoveMap&, int u, int, int t) {
             EnemyZoc(t);
             UnitAt(u).formation = formationSkirmish;
         },
         10, -50},
        {"the same hex", [](MoveMap&, int, int, int) {}, 10, -5, 14},
        {"an elevation jump above 1",
         [](MoveMap& m, int, int, int t) { HexAt(t).baseTerrain = m.cliff; }, 10, -6},
        {"one level up costs one more",
         [](MoveMap& m, int, int, int t) { HexAt(t).baseTerrain = m.hill; }, 10, 2},
        {"one level down costs nothing more",
         [](MoveMap& m, int, int f, int) { HexAt(f).baseTerrain = m.hill; }, 10, 1},
        {"a supply wagon into an enemy zone of control",
         [](MoveMap&, int u, int, int t) {
             EnemyZoc(t);
             UnitAt(u).unitType = 3;
         },
         10, -7},
        {"a routed unit into an enemy zone of control",
         [](MoveMap&, int u, int, int t) {
             EnemyZoc(t);
             UnitAt(u).status = statusRouted;
         },
         10, -7},
        {"a steady unit into an enemy zone of control", [](MoveMap&, int, int, int t) {
             // A zone of control does not raise the cost for this mover: it pays the plain 1 for
             // the step that a wagon or a routed unit is refused.
             EnemyZoc(t);
         },
         10, 1},
        {"close order",
         [](MoveMap&, int u, int, int) { UnitAt(u).formation = formationCloseOrder; }, 10,
         2},
        {"square",
         [](MoveMap&, int u, int, int) { UnitAt(u).formation = formationSquare; }, 10, 3},
        {"limbered",
         [](MoveMap&, int u, int, int) { UnitAt(u).formation = formationLimbered; }, 10, 4},
        {"unlimbered never has the points",
         [](MoveMap&, int u, int, int) { UnitAt(u).formation = formationUnLimbered; }, 10,
         -8},
        {"fatigue 4 whatever the points",
         [](MoveMap&, int u, int, int) { UnitAt(u).fatigue = 4; }, 50, -20},
        {"fatigue 3", [](MoveMap&, int u, int, int) { UnitAt(u).fatigue = 3; }, 10, 3},
        {"disordered", [](MoveMap&, int u, int, int) { UnitAt(u).status = statusDisordered; },
         10, 3},
        {"a disordered leader pays nothing for it",
         [](MoveMap&, int u, int, int) {
             // Disorder adds 2 to the step in the row above. The leader flag takes that away
             // again, leaving the terrain's 1.
             UnitAt(u).status = statusDisordered;
             UnitAt(u).isGroupLeader = 1;
         },
         10, 1},
        {"infantry in armour row 5",
         [](MoveMap&, int u, int, int) { UnitAt(u).armour = 5; }, 10, 3},
        {"cavalry in armour row 5",
         [](MoveMap&, int u, int, int) {
             // The same armour adds 2 for the mover on foot and nothing once it is cavalry.
             UnitAt(u).armour = 5;
             UnitAt(u).unitType = 2;
         },
         10, 1},
        {"a pavise", [](MoveMap&, int u, int, int) { UnitAt(u).missileProtection = 2; }, 10,
         3},
        {"rain", [](MoveMap&, int, int, int) { gameSettings.weather = weatherRain; }, 10, 2},
        {"heavy rain",
         [](MoveMap&, int, int, int) { gameSettings.weather = weatherHeavyRain; }, 10, 3},
        {"fog", [](MoveMap&, int, int, int) { gameSettings.weather = weatherFog; }, 10, 1},
        {"heavy snow",
         [](MoveMap&, int, int, int) { gameSettings.weather = weatherHeavySnow; }, 10, 4},
        {"the surcharges exceed the points",
         [](MoveMap&, int u, int, int) {
             // The terrain's 1 fits into 3 points, so the early -1 does not apply. Close order
             // adds 1 and disorder 2, and the sum of 4 is too much, which gives -8.
             UnitAt(u).formation = formationCloseOrder;
             UnitAt(u).status = statusDisordered;
         },
         3, -8},
    };
    for (const MoveCase& c : cases) {
        // Cases change terrain, units and markers in global records, so each one starts from a new
        // map.
        MoveMap map;
        c.setUp(map, map.mover, kFrom, c.target);
        EXPECT_EQ(GetMoveCost(map.mover, c.ap, kFrom, c.target), c.expected) << c.what;
    }
}

TEST(CrossesHexsideObstacle, StakesNeedAMarkerOnEitherHex) {
    MoveMap map;
    const int from = kFrom;
    const int to = kTo;
    EXPECT_FALSE(CrossesHexsideObstacle(from, to));
    HexAt(from).stakesSymbol = 0;
    HexAt(to).stakesSymbol = 0;
    EXPECT_FALSE(CrossesHexsideObstacle(from, to));  // 0 means no marker
    // Direction decides whether a marker counts. On the hex being left, 123 is crossed going SW to
    // 13 but not going SE to 15.
    HexAt(from).stakesSymbol = 123;
    EXPECT_FALSE(CrossesHexsideObstacle(from, to));  // side 2's stakes face the other way
    EXPECT_TRUE(CrossesHexsideObstacle(from, 13));
    EXPECT_FALSE(CrossesHexsideObstacle(from, 28));  // not a neighbour
}

TEST(CrossesHexsideObstacle, AnEmptyStakesWordIsNoMarkerEvenBeforeTheMarkersAreSet) {
    MoveMap map;
    // With the table zeroed, an empty stakes word equals the table's entries. A rule that only
    // compared the two would see stakes on this hex, so emptiness has to be tested by itself.
    MarkerSymbolTable.fill(0);
    HexAt(kFrom).stakesSymbol = 0;
    HexAt(kTo).stakesSymbol = -1;
    EXPECT_FALSE(CrossesHexsideObstacle(kFrom, kTo));
    EXPECT_EQ(GetMoveCost(map.mover, 10, kFrom, kTo), 1);
}

// A chain of path-search marks: hex i was reached from hex i - 1, every hex carries its own
// cumulative cost.
class MovePathTest : public ::testing::Test {
protected:
    BattleFixture battle{16, 16};
    void SetUp() override {
        // The 256 hexes of the 16 x 16 map form one long chain, enough for the 200-step case. Hex
        // 0 gets predecessor -1, which ends it, and a reached value of 0 counts as reached.
        for (int h = 0; h < 256; ++h) {
            HexAt(h).reached = 0;
            HexAt(h).predecessor = h - 1;
            HexAt(h).pathCost = h;
        }
    }
};

// Going from 10 to 13 gives the steps 11, 12 and 13; the start is left out.
TEST_F(MovePathTest, BuildsThePathAfterTheStartWithTheWholeCostOnEveryStep) {
    std::vector<move_path_struct> path;
    ASSERT_TRUE(BuildMovePath(10, 13, path));
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].hexIndex, 11);
    EXPECT_EQ(path[2].hexIndex, 13);
    // The steps carry the destination's total of 13, not their own marks of 11, 12 and 13, so
    // adding them up would charge the path several times over.
    for (const move_path_struct& step : path) {
        EXPECT_EQ(step.cost, 13);
    }
    // Staying on the start succeeds with an empty path, so a caller cannot take success to mean
    // that there is a step to make.
    EXPECT_TRUE(BuildMovePath(13, 13, path));
    EXPECT_TRUE(path.empty());
}

TEST_F(MovePathTest, AcceptsPathsUpTo199Steps) {
    std::vector<move_path_struct> path;
    EXPECT_TRUE(BuildMovePath(0, 199, path));
    EXPECT_EQ(path.size(), 199u);
    // One step beyond the limit is refused. The vector still holds the 199 steps of the call
    // above, so finding it empty shows that a refusal clears it.
    EXPECT_FALSE(BuildMovePath(0, 200, path));
    EXPECT_TRUE(path.empty());
}

TEST_F(MovePathTest, RefusesUnreachedDestinationsAndBrokenChains) {
    std::vector<move_path_struct> path;
    HexAt(20).reached = -1;
    EXPECT_FALSE(BuildMovePath(10, 20, path));
    // Walking back from 18 passes 17, 16 and 15 and then finds no predecessor, without having met
    // the start at 10.
    HexAt(15).predecessor = -1;
    EXPECT_FALSE(BuildMovePath(10, 18, path));
    EXPECT_TRUE(path.empty());
    // The walk back now circles through 17, 16 and 15, so it must be cut off by a bound and not
    // only by a missing predecessor.
    HexAt(15).predecessor = 17;  // a loop never reaches the start
    EXPECT_FALSE(BuildMovePath(10, 18, path));
    EXPECT_TRUE(path.empty());
}

TEST(ClearPathMarks, SetsTheSearchWordsOfEveryHex) {
    BattleFixture battle(16, 9);
    HexAt(5).reached = 3;
    HexAt(6).predecessor = 2;
    HexAt(7).pathCost = 9;
    // The marks must become -1 and not 0, because BuildMovePath accepts a reached value of 0 as
    // reached.
    ClearPathMarks();
    for (const hextype_struct& h : hexList) {
        EXPECT_EQ(h.reached, -1);
        EXPECT_EQ(h.predecessor, -1);
        EXPECT_EQ(h.pathCost, -1);
    }
}

// Straight lines along row 4 of a 16 x 9 map from (4, 2) to (4, 8), with a wall (impassable)
// and a fort (defence modifier 6, unsuitable).
struct LineMap {
    BattleFixture battle{16, 9};
    int wall = battle.addTerrain("09 Wall", 0);
    int fort = battle.addTerrain("06 Fort", 2, 1, 6);
    // Row 4 starts at index 64, so the line runs from 66 to 72. The literals 68, 69 and 70 in the
    // cases are its columns 4, 5 and 6.
    int from = battle.hex(4, 2);
    int to = battle.hex(4, 8);
    int mover = battle.addUnit(1, from);
};

// A clear line gives 1 and a target off the map gives 0; obstacles give negative codes. Hex 144 is
// the first index after the last hex, 143.
TEST(CheckPathClear, CodesInTheOrderTheyAreChecked) {
    struct Case {
        const char* what;
        std::function<void(LineMap&)> setUp;
        int expected;
    };
    const Case cases[] = {
        {"a clear line", [](LineMap&) {}, 1},
        {"a walk that leaves the map", [](LineMap& m) { m.to = 16 * 9; }, 0},
        {"an enemy on the line", [](LineMap& m) { m.battle.addUnit(2, 69); }, -1},
        {"an enemy before a friend in close order",
         [](LineMap& m) {
             // The enemy is two steps from the mover and the friend three, so the enemy is met
             // first and -1 wins over -9.
             m.battle.addUnit(2, 68);
             UnitAt(m.battle.addUnit(1, 69)).formation = formationCloseOrder;
         },
         -1},
        {"a friend in close order",
         [](LineMap& m) { UnitAt(m.battle.addUnit(1, 69)).formation = formationCloseOrder; }, -9},
        {"a friend in open order", [](LineMap& m) { m.battle.addUnit(1, 69); }, 1},
        {"an enemy zone of control", [](LineMap&) { HexAt(70).zocUnit[1] = 3; }, -2},
        {"an impassable hex", [](LineMap& m) { HexAt(70).baseTerrain = m.wall; }, -3},
        {"unsuitable terrain", [](LineMap& m) { HexAt(70).overlay[0] = m.fort; }, -4},
    };
    for (const Case& c : cases) {
        LineMap map;
        c.setUp(map);
        EXPECT_EQ(CheckPathClear(map.mover, map.from, map.to), c.expected) << c.what;
    }
}

TEST(CheckLineTerrain, CodesNameTheOffendingHex) {
    LineMap map;
    auto& battle = map.battle;
    const int from = map.from;
    const int to = map.to;
    const int wall = map.wall;
    const int fort = map.fort;
    // Starts at 0, which is a real hex, so the -1 after a clear line shows that the function
    // writes its result there too.
    int last = 0;
    EXPECT_EQ(CheckLineTerrain(from, to, last), 1);
    EXPECT_EQ(last, -1);
    HexAt(battle.hex(4, 6)).overlay[0] = fort;
    EXPECT_EQ(CheckLineTerrain(from, to, last), -3);
    EXPECT_EQ(last, battle.hex(4, 6));
    // The fort in column 6 stays in place. The wall in column 4 comes earlier on the line, so both
    // the code and the reported hex change.
    HexAt(battle.hex(4, 4)).baseTerrain = wall;
    EXPECT_EQ(CheckLineTerrain(from, to, last), -2);
    EXPECT_EQ(last, battle.hex(4, 4));
    // A target off the map names no hex, so the index left by the previous call must be replaced
    // with -1.
    EXPECT_EQ(CheckLineTerrain(from, -5, last), -1);
    EXPECT_EQ(last, -1);
}

// Each unit's line to the target is measured from that unit's own hex. The answer is the obstacle
// with the fewest steps before it, not the one nearest the target or on the leader's line.
TEST(FindGroupBlockingHex, ReportsTheBlockingHexNearestItsOwnUnit) {
    LineMap map;
    auto& battle = map.battle;
    const int to = map.to;
    const int mover = map.mover;
    const int wall = map.wall;
    const int group = battle.addGroup(1);
    int hex = 0;
    EXPECT_EQ(FindGroupBlockingHex(group, to, hex), -9);  // no leader, no units
    battle.join(mover, group);
    const int second = battle.addUnit(1, battle.hex(6, 2), group);
    battle.makeLeader(mover);
    EXPECT_EQ(FindGroupBlockingHex(group, to, hex), 1);
    EXPECT_EQ(hex, -1);
    HexAt(battle.hex(4, 7)).baseTerrain = wall;  // 5 columns from the leader
    std::vector<int> line;
    // The line leaves out the unit's own hex, so line[0] is the first step and line[1] the second.
    // Two steps beat the leader's five.
    GetHexLine(UnitAt(second).hexIndex, to, line);
    HexAt(line[1]).baseTerrain = wall;  // 2 steps from the second unit
    EXPECT_EQ(FindGroupBlockingHex(group, to, hex), -1);
    EXPECT_EQ(hex, line[1]);
}

}  // namespace
