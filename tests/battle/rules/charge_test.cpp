/*
 * Tests how a unit finds enemies to charge or attack, and which number each refusal returns. Every
 * test builds a ChargeGround, two opposing units in one row, usually changes a unit, a hex or the
 * weather, and then calls the rule with the unit's index. The rules answer twice, through the
 * return value and through lists kept in the unit record, so many checks read UnitAt after the
 * call. In the two charge rules 1 means yes, and negative codes belong to one function: -9 is
 * heavy snow in ListChargeTargets but a climb in FindChargePath.
 */
#include "battle/rules/unit_action_lists.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/target_choice.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace yrk;
using support::CyclingRandom;
using support::kCrt;
constexpr int kBow = 5;
using support::kPike;

// A Ready West infantry unit in open order in row 6, column 10, facing east, and a spotted East
// unit in the same row.
struct ChargeGround {
    // Members are initialised in declaration order, so the battle has to stay first: group and
    // unit are added through it, and unit also needs group.
    support::BattleFixture battle{30, 12};
    CyclingRandom random{kCrt, {50}};
    int group = battle.addGroup(1);
    int unit = battle.addUnit(1, battle.hex(6, 10), group);
    int target;
    // Column 14 leaves three hexes (11, 12 and 13) between the units, a distance from which both
    // foot and horse may charge.
    explicit ChargeGround(int targetColumn = 14) {
        battle.makeLeader(unit);
        target = battle.addUnit(2, battle.hex(6, targetColumn));
        // An unseen target makes FindChargePath return 0, so without this line the other refusals
        // would not be reached.
        UnitAt(target).spotted = 1;
    }
    // FindChargePath takes its flag as a bool by reference, which an int cannot bind to, so a
    // local bool carries it. It starts false, so behind becomes 0 when the call leaves it alone.
    int charge(int& behind, std::vector<move_path_struct>& path) {
        bool b = false;
        const int r = FindChargePath(unit, target, b, path);
        behind = b ? 1 : 0;
        return r;
    }
    int charge() {
        int behind = 0;
        std::vector<move_path_struct> path;
        return charge(behind, path);
    }
    // The first hex of the straight line from the unit to the target.
    int firstLineHex() const {
        std::vector<int> line;
        GetHexLine(UnitAt(unit).hexIndex, UnitAt(target).hexIndex, line);
        // The line leaves out the unit's own hex and ends with the target's, so front() is the
        // first step of the charge.
        return line.front();
    }
};

TEST(ListChargeTargets, RefusalsInTestOrder) {
    struct Case {
        const char* name;
        std::function<void(ChargeGround&)> set;
        int expected;
    };
    const Case cases[] = {
        {"may charge", [](ChargeGround&) {}, 1},
        {"not ready", [](ChargeGround& g) { UnitAt(g.unit).status = statusDisrupted; }, -2},
        {"fought this segment", [](ChargeGround& g) { UnitAt(g.unit).meleesThisSegment = 1; }, -99},
        {"no formation", [](ChargeGround& g) { UnitAt(g.unit).formation = formationNone; }, -3},
        {"bow with arrows",
         [](ChargeGround& g) {
             // Ammunition only selects the code: a bow with 3 arrows gives -10 and one with none
             // gives -6, so either way there is no charge.
             UnitAt(g.unit).missileWeapon = kBow;
             UnitAt(g.unit).missileAmmo = 3;
         },
         -10},
        {"bow without arrows", [](ChargeGround& g) { UnitAt(g.unit).missileWeapon = kBow; }, -6},
        {"in the enemy zone",
         [](ChargeGround& g) {
             // The slots go by side: West's stays empty at -1 and East's names the target, which
             // puts the unit's hex in an enemy zone.
             HexAt(UnitAt(g.unit).hexIndex).zocUnit = {-1, g.target};
         },
         -20},
        {"foot in partial plate", [](ChargeGround& g) { UnitAt(g.unit).armour = 3; }, -4},
        {"horse in partial plate",
         [](ChargeGround& g) {
             UnitAt(g.unit).armour = 3;
             UnitAt(g.unit).unitType = 2;
         },
         1},
        {"foot with a big shield", [](ChargeGround& g) { UnitAt(g.unit).shield = 3; }, -5},
        {"tired", [](ChargeGround& g) { UnitAt(g.unit).fatigue = 2; }, -7},
        {"heavy rain", [](ChargeGround&) { gameSettings.weather = weatherHeavyRain; }, -8},
        {"heavy snow", [](ChargeGround&) { gameSettings.weather = weatherHeavySnow; }, -9},
    };
    for (const Case& c : cases) {
        ChargeGround g;
        c.set(g);
        EXPECT_EQ(ListChargeTargets(g.unit), c.expected) << c.name;
        // A refusal must also leave the list empty, since other code can read chargeTargets
        // without seeing the return value.
        EXPECT_EQ(UnitAt(g.unit).chargeTargets.size(), c.expected > 0 ? 1u : 0u) << c.name;
    }
}

TEST(FindChargePath, DistanceAndKindLimits) {
    struct Case {
        const char* name;
        int targetColumn;
        int unitType;
        int expected;
    };
    // Foot may charge from distance 4 and horse from 5. One hex more gives -21 for foot and -22
    // for horse, while distances 0 and 1 are too close and give -20.
    const Case cases[] = {
        {"horse at distance 5", 16, 2, 1},   {"foot at distance 5", 16, 1, -21},
        {"horse at distance 6", 17, 2, -22}, {"foot at distance 4", 15, 1, 1},
        {"next to it", 11, 1, -20},          {"two hexes off", 12, 1, -20},
    };
    for (const Case& c : cases) {
        ChargeGround g(c.targetColumn);
        UnitAt(g.unit).unitType = c.unitType;
        // Distance counts the hexes between the units, so column 16 gives 16 - 11 = 5. If this
        // fails, the code expected below would belong to another distance.
        ASSERT_EQ(GetUnitPathDistance(g.unit, g.target), c.targetColumn - 11) << c.name;
        EXPECT_EQ(g.charge(), c.expected) << c.name;
    }
}

TEST(FindChargePath, TargetAndGroundRefusals) {
    struct Case {
        const char* name;
        std::function<void(ChargeGround&)> set;
        int expected;
    };
    // Two cases share -1: a target straight north in the unit's own column, and a unit with 1
    // action point for a path that costs 3.
    const Case cases[] = {
        {"unseen", [](ChargeGround& g) { UnitAt(g.target).spotted = 0; }, 0},
        {"pikes", [](ChargeGround& g) { UnitAt(g.unit).combatWeapon = kPike; }, -33},
        {"militia", [](ChargeGround& g) { UnitAt(g.unit).troopClass = 1; }, -34},
        {"same column", [](ChargeGround& g) { g.battle.moveUnit(g.target, g.battle.hex(2, 10)); },
         -1},
        {"uphill",
         [](ChargeGround& g) {
             HexAt(UnitAt(g.target).hexIndex).baseTerrain = g.battle.addTerrain("01 Hill", 1, 2);
         },
         -9},
        {"a structure",
         [](ChargeGround& g) { g.battle.addStructure(2, UnitAt(g.target).hexIndex); }, -10},
        {"stakes", [](ChargeGround& g) { HexAt(UnitAt(g.target).hexIndex).stakesSymbol = 123; },
         -11},
        {"from rough ground",
         [](ChargeGround& g) {
             // The sign and the place both matter: -1 under the unit gives -13, while the brush
             // below has +1 on the path and gives -8.
             HexAt(UnitAt(g.unit).hexIndex).baseTerrain = g.battle.addTerrain("01 Rough", 1, 1, -1);
         },
         -13},
        {"over broken ground",
         [](ChargeGround& g) {
             HexAt(g.firstLineHex()).baseTerrain = g.battle.addTerrain("01 Brush", 1, 1, 1);
         },
         -8},
        {"over heavy going",
         [](ChargeGround& g) {
             HexAt(g.firstLineHex()).baseTerrain = g.battle.addTerrain("01 Mud", 3);
         },
         -8},
        {"over caltrops", [](ChargeGround& g) { HexAt(g.firstLineHex()).caltropsSymbol = 9; }, -2},
        {"through a friend", [](ChargeGround& g) { g.battle.addUnit(1, g.firstLineHex()); }, -3},
        {"out of reach", [](ChargeGround& g) { UnitAt(g.unit).actionPointsLeft = 1; }, -1},
    };
    for (const Case& c : cases) {
        ChargeGround g;
        c.set(g);
        EXPECT_EQ(g.charge(), c.expected) << c.name;
    }
}

TEST(FindChargePath, ThePathRunsUpToTheHexNextToTheTarget) {
    ChargeGround g;
    int behind = -1;
    std::vector<move_path_struct> path;
    ASSERT_EQ(g.charge(behind, path), 1);
    EXPECT_EQ(behind, 0);
    std::vector<int> line;
    GetHexLine(UnitAt(g.unit).hexIndex, UnitAt(g.target).hexIndex, line);
    // The target's hex is the last of the line but not part of the path, hence one entry fewer.
    ASSERT_EQ(path.size(), line.size() - 1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].hexIndex, line[i]);
        EXPECT_EQ(path[i].cost, HexAt(line[i]).pathCost);
    }
    EXPECT_TRUE(AreHexesAdjacent(path.back().hexIndex, UnitAt(g.target).hexIndex));
    EXPECT_EQ(path.back().cost, 3);

    // Facing 1 is west, away from the target. The charge is still allowed, and only the flag
    // reports that the unit has to turn.
    UnitAt(g.unit).facing = 1;
    EXPECT_EQ(g.charge(behind, path), 1);
    EXPECT_EQ(behind, 1);
}

TEST(FindChargePath, AHexInTheEnemyZoneEndsTheCharge) {
    ChargeGround g;
    g.battle.addUnit(2, GetNeighbourHex(dirN, g.firstLineHex()));
    EXPECT_EQ(g.charge(), -5);
}

TEST(UpdateUnitActionLists, FireTargetsAloneDoNotCount) {
    ChargeGround g;
    EXPECT_TRUE(UpdateUnitActionLists(g.unit));
    EXPECT_EQ(UnitAt(g.unit).chargeTargets, std::vector<int>{g.target});
    EXPECT_EQ(UnitAt(g.unit).attackCandidates, std::vector<int>{g.target});

    ChargeGround archer;
    unit_struct& a = UnitAt(archer.unit);
    a.missileWeapon = kBow;
    a.missileAmmo = 3;
    // One point does not cover the three hexes to the target, and skirmishers may not attack, so
    // shooting is all that is left and the result is false.
    a.actionPoints = 1;
    a.actionPointsLeft = 1;
    a.meleesThisSegment = 0;
    a.formation = formationSkirmish;
    EXPECT_FALSE(UpdateUnitActionLists(archer.unit));
    EXPECT_EQ(a.fireTargets, std::vector<int>{archer.target});
    EXPECT_TRUE(a.attackCandidates.empty());
    EXPECT_TRUE(a.chargeTargets.empty());
}

TEST(ChooseAttackHexIfActive, RefusesUnitsThatMayNotAttackOrHaveNoPoints) {
    ChargeGround g;
    UnitAt(g.unit).actionPointsLeft = 0;
    EXPECT_EQ(ChooseAttackHexIfActive(g.unit, -1), -5);
    // The points are still 0 here, so -99 instead of -5 shows that the right to attack is tested
    // before the points.
    UnitAt(g.unit).formation = formationSkirmish;
    EXPECT_EQ(ChooseAttackHexIfActive(g.unit, -1), -99);
}

TEST(ChooseAttackHex, ListsEveryEnemyNextToAFreeReachableHex) {
    ChargeGround g;
    const int second = g.battle.addUnit(2, g.battle.hex(3, 12));
    const int hex = ChooseAttackHex(g.unit, -1);
    ASSERT_GE(hex, 0);
    const unit_struct& u = UnitAt(g.unit);
    EXPECT_EQ(u.attackCandidates.size(), 2u);
    // The two lists run in parallel: attackHexes[i] is the hex from which attackCandidates[i]
    // would be attacked.
    EXPECT_EQ(u.attackCandidates.size(), u.attackHexes.size());
    for (std::size_t i = 0; i < u.attackCandidates.size(); ++i) {
        EXPECT_TRUE(AreHexesAdjacent(u.attackHexes[i], UnitAt(u.attackCandidates[i]).hexIndex));
        EXPECT_GE(HexAt(u.attackHexes[i]).reached, 0);
        EXPECT_EQ(HexAt(u.attackHexes[i]).unitIndex, -1);
    }
    const int group = g.battle.addGroup(2);
    g.battle.join(second, group);
    // With -1 every enemy counts; a group index keeps only the hexes next to that group's units.
    // The call rebuilds the lists, and u sees the new ones because it is a reference.
    ChooseAttackHex(g.unit, group);
    for (int h : u.attackHexes) {
        EXPECT_TRUE(AreHexesAdjacent(h, UnitAt(second).hexIndex));
    }
    EXPECT_GE(std::count(u.attackCandidates.begin(), u.attackCandidates.end(), second), 1);
}

}  // namespace
