/*
 * Tests how shaken units surrender, evade an attack or rally. Their random rolls come from a
 * ScriptedRandom whose draws pair a range with the value to return, so a case can place a roll
 * right at a limit. Evasion runs in stages: ListEvadeHexes refuses with a code or lists the free
 * hexes, TryEvadeAttack adds standing orders, stakes, odds and a roll, and EvadeToRandomHex makes
 * the move. The Evasion fixture gives a defender that may evade, and a case then takes away one
 * condition or shifts the chance.
 */
#include "battle/rules/rally_surrender.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::ScriptedRandom;
using Script = std::vector<ScriptedRandom::Draw>;
using support::kCrt;

// A West attacker in row 4, column 4 facing east, and an East defender on its SE neighbour,
// a Skirmish foot unit in cloth, with "Always" evasion orders.
struct Evasion {
    // Must stay the first member: the constructor asks for hexes and neighbours, which need the
    // map to be set up.
    support::BattleFixture battle{16, 9};
    support::RecordingWindow window;
    int attacker;
    int defender;
    Evasion() {
        const int from = battle.hex(4, 4);
        attacker = battle.addUnit(1, from);
        defender = battle.addUnit(2, GetNeighbourHex(dirSE, from));
        UnitAt(defender).formation = formationSkirmish;
        // The orders are global and StandingOrdersAndStakesCanForbidIt overwrites them, so they
        // are cleared here before side 2's first entry is set.
        StandingOrders = {};
        StandingOrders[2][0] = 1;
    }
    unit_struct& a() { return UnitAt(attacker); }
    unit_struct& d() { return UnitAt(defender); }
};

TEST(Surrender, OnlyShakenUnitsThatFailTheirCheckSurrender) {
    struct Case {
        int troopClass, enemyClass, status, fatigue;
        Script draws;
        bool surrenders;
    };
    // An empty draw list belongs to a case settled without a roll. In the two rows against
    // Veterans a roll of 59 passes the check and 60 fails it, so only the second leads to
    // surrender.
    const Case cases[] = {
        {4, 1, statusDisordered, 0, {}, false},          // Elite against Militia
        {4, 2, statusDisordered, 0, {{100, 60}}, true},  // against Veterans, 60 < 61
        {4, 2, statusDisordered, 0, {{100, 59}}, false},
        {5, 2, statusBroken, 4, {}, false},             // a Hero never
        {2, 2, statusDisrupted, 3, {}, false},          // still in order and not exhausted
        {2, 2, statusDisrupted, 4, {{100, 99}}, true},  // exhausted
    };
    for (const Case& c : cases) {
        Evasion f;
        f.d().troopClass = c.troopClass;
        f.a().troopClass = c.enemyClass;
        f.d().status = c.status;
        f.d().fatigue = c.fatigue;
        ScriptedRandom random(kCrt, c.draws);
        EXPECT_EQ(WouldSurrender(f.defender, f.attacker), c.surrenders) << c.troopClass;
        random.expectAllUsed();
    }
}

// The rows change one thing about a defender that could otherwise evade, except the first, which
// only asks for another direction.
TEST(Evasion, ReasonsWhyADefenderCannotEvade) {
    struct Case {
        void (*set)(Evasion& f);
        int direction, code;
    };
    const Case cases[] = {
        {[](Evasion&) {}, 3, -1},
        {[](Evasion& f) { f.battle.addStructure(2, f.d().hexIndex); }, 1, -2},
        {[](Evasion& f) { f.d().formation = formationShieldwall; }, 1, -3},
        {[](Evasion& f) { f.d().formation = formationSquare; }, 1, -4},
        {[](Evasion& f) { f.d().unitType = 3; }, 1, -5},
        {[](Evasion& f) { f.d().missileWeapon = 12; }, 1, -6},
        {[](Evasion& f) { f.a().unitType = 2; }, 1, -7},
        {[](Evasion& f) { f.d().armour = 4; }, 1, -8},
        {[](Evasion& f) {
             // Both ends are refused on the defender's own hex: a modifier of -1 here and one of 3
             // in the next row give the same -9.
             HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("02 Rough", 2, 1, -1);
         },
         1, -9},
        {[](Evasion& f) {
             HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("02 Wood", 2, 1, 3);
         },
         1, -9},
    };
    for (const Case& c : cases) {
        Evasion f;
        c.set(f);
        // Starts with an entry so that the check below shows that a refusal empties the list.
        std::vector<int> hexes{1};
        EXPECT_EQ(ListEvadeHexes(f.attacker, f.defender, c.direction, hexes), c.code);
        EXPECT_TRUE(hexes.empty());
    }
}

TEST(Evasion, EvadeHexesAreFreeOpenAndOutOfTheEnemysZone) {
    Evasion f;
    const int hd = f.d().hexIndex;
    HexAt(GetNeighbourHex(dirN, hd)).zocUnit[0] = f.attacker;  // West's zone
    // This wood can be entered, unlike the lake with its cost of 0, and is ruled out because it is
    // not open ground. Only NE and SW are left of the six neighbours.
    HexAt(GetNeighbourHex(dirSE, hd)).baseTerrain = f.battle.addTerrain("01 Wood", 2, 1, 1);
    HexAt(GetNeighbourHex(dirS, hd)).baseTerrain = f.battle.addTerrain("01 Lake", 0);
    std::vector<int> hexes;
    // The attacker's own hex (NW of the defender) is taken.
    EXPECT_EQ(ListEvadeHexes(f.attacker, f.defender, 1, hexes), 2);
    EXPECT_EQ(hexes, (std::vector<int>{GetNeighbourHex(dirNE, hd), GetNeighbourHex(dirSW, hd)}));
    // The mark is put on the defender's hex so that the test can see it follow the unit to its new
    // one.
    markedHex = hd;
    // The draw is made over the two listed hexes, and 1 picks the second, SW.
    ScriptedRandom random(kCrt, {{2, 1}});
    EXPECT_EQ(EvadeToRandomHex(f.defender, hexes), 1);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
    EXPECT_EQ(f.d().hexIndex, hexes[1]);
    EXPECT_EQ(HexAt(hexes[1]).unitIndex, f.defender);
    EXPECT_EQ(HexAt(hd).unitIndex, -1);
    // The defender began as skirmishers, so evading costs it its formation.
    EXPECT_EQ(f.d().formation, formationNone);
    EXPECT_EQ(markedHex, hexes[1]);
    // With no hex to go to, nothing moves and the result is 0.
    EXPECT_EQ(EvadeToRandomHex(f.defender, {}), 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST(Evasion, TheStandChanceDecidesTheRoll) {
    struct Case {
        void (*set)(Evasion& f);
        bool charge;
        int roll, result;
    };
    // A result of 1 means that the stand chance is below the roll, -20 that it is at least the
    // roll. So fog brings the chance down to 20 or less, and the leader with rating 4 to 10 or
    // less.
    const Case cases[] = {
        // 50 - 5 (cloth) - 15 (skirmish) = 30: evades above 30.
        {[](Evasion&) {}, false, 31, 1},
        {[](Evasion&) {}, false, 30, -20},
        {[](Evasion&) {}, true, 40, -20},  // a charge: 40
        {[](Evasion& f) { f.d().fatigue = 2; }, false, 40, -20},
        {[](Evasion&) { gameSettings.weather = weatherFog; }, false, 21, 1},
        {[](Evasion& f) {
             f.d().isGroupLeader = 1;
             f.d().commandRating = 4;
         },
         false, 11, 1},
        {[](Evasion& f) { f.d().formation = formationCloseOrder; }, false, 50, -20},
    };
    for (const Case& c : cases) {
        Evasion f;
        c.set(f);
        std::vector<int> hexes;
        ScriptedRandom random(kCrt, {{100, c.roll}});
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, c.charge, 1, hexes), c.result) << c.roll;
        random.expectAllUsed();
        // The hexes are listed before the roll, so they are there even when the defender stands.
        EXPECT_FALSE(hexes.empty());
    }
}

TEST(Evasion, StandingOrdersAndStakesCanForbidIt) {
    {
        Evasion f;
        StandingOrders[2][0] = 3;
        std::vector<int> hexes;
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, false, 1, hexes), -12);
        f.d().isGroupLeader = 1;
        // The first entry still holds 3, which has just refused with -12. Leaders follow their own
        // entry, so this one lets him try.
        StandingOrders[2][2] = 1;  // leaders always try
        ScriptedRandom random(kCrt, {{100, 99}});
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, false, 1, hexes), 1);
    }
    {
        Evasion f;
        // The orders still say "Always", so -10 comes from the stakes on the defender's hex.
        HexAt(f.d().hexIndex).stakesSymbol = 122;
        std::vector<int> hexes;
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, false, 1, hexes), -10);
    }
    {
        // "If Favorable": even odds (1/1) stand; at 1/2 the defender may evade.
        Evasion f;
        StandingOrders[2][0] = 2;
        std::vector<int> hexes;
        // The draw from 8 belongs to the odds. They refuse with -11 before any roll from 100 is
        // made, so none is scripted.
        ScriptedRandom even(kCrt, {{8, 0}});
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, false, 1, hexes), -11);
        f.a().strengthLost = 8;  // 12 men against 20: 18 against 30, "1/2"
        // The odds now allow evasion, so the stand roll follows the draw for the odds, and 99 is
        // high enough to evade.
        ScriptedRandom weak(kCrt, {{8, 0}, {100, 99}});
        EXPECT_EQ(TryEvadeAttack(f.attacker, f.defender, false, 1, hexes), 1);
    }
}

TEST(Rally, CandidatesAreRoutedVeteransOfAGroupStillStanding) {
    struct Case {
        int status, troopClass, attempts, points, groupState;
        bool candidate;
    };
    // The refused rows differ from the first in one value, apart from the last. Its troop class is
    // higher than the Veterans' 2, so there the status is what rules it out.
    const Case cases[] = {
        {statusRouted, 2, 0, 5, 1, true},  {statusRouted, 2, 2, 5, 2, true},
        {statusRouted, 1, 0, 5, 1, false},  // Militia
        {statusRouted, 2, 0, 5, 3, false},  // its group routed
        {statusRouted, 2, 1, 5, 1, false}, {statusRouted, 2, 0, 0, 1, false},
        {statusBroken, 4, 0, 5, 1, false},
    };
    for (const Case& c : cases) {
        support::BattleFixture battle(16, 9);
        const int g = battle.addGroup(1);
        const int unit = battle.addUnit(1, battle.hex(4, 4), g);
        unit_struct& u = UnitAt(unit);
        u.status = c.status;
        u.troopClass = c.troopClass;
        u.rallyAttempts = c.attempts;
        u.actionPointsLeft = c.points;
        GroupAt(g).GroupState = c.groupState;
        EXPECT_EQ(IsRallyCandidate(unit), c.candidate) << c.troopClass << " " << c.groupState;
    }
}

TEST(Rally, AnAttemptSpendsAPointAndChecksMorale) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    UnitAt(unit).status = statusRouted;
    // The same limit applies to both attempts: 59 passes and 60 fails.
    ScriptedRandom random(kCrt, {{100, 59}, {100, 60}});
    EXPECT_TRUE(RallyAttempt(unit));
    // The second attempt is still rolled and charged, so RallyAttempt itself does not stop a unit
    // that has tried before. Successful or not, an attempt costs one point, and two of them leave
    // 8 of 10.
    EXPECT_FALSE(RallyAttempt(unit));
    EXPECT_EQ(UnitAt(unit).rallyAttempts, 2);
    EXPECT_EQ(UnitAt(unit).actionPointsLeft, 8);
}

}  // namespace
