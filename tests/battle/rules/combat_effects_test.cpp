/*
 * Checks how losses, disorder, morale and rest change a unit, by running the rule functions on
 * small battles and comparing the unit records afterwards. The rules work on shared global state
 * (units, hexes, loss tables, the selection), so a test builds a fresh fixture for each case and
 * reads results back through UnitAt and HexAt. Random numbers come from a script of {bound,
 * result} pairs that must be set up before the rule runs and listed in the order the rule draws
 * them. Expected values therefore depend on that order as well as on the arithmetic.
 */
#include "battle/rules/combat_effects.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/sight.h"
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

// One West unit alone in the middle of the map, in a group with break point 30; no witness but
// itself.
struct LoneUnit {
    support::BattleFixture battle{16, 9};
    support::RecordingWindow window;
    int group;
    int unit;
    LoneUnit() {
        group = battle.addGroup(1);
        // The tests count on the values this unit starts with: strength 20, morale 60, base morale
        // 60, open order and 10 action points. Changing them in the fixture shifts most expected
        // numbers below.
        unit = battle.addUnit(1, battle.hex(4, 8), group);
    }
};

TEST(CombatEffects, LossesPullMoraleTowardsTheStrengthLeft) {
    struct Case {
        int strength, morale, losses;
        int after;
    };
    const Case cases[] = {
        {20, 80, 6, 75},  // (80 + 70) div 2
        {20, 40, 2, 35},  // (40 + 90) div 2 = 65 is above 40: 40 - 5
        {20, 6, 2, 5},    // never below 5 from this rule
    };
    for (const Case& c : cases) {
        LoneUnit f;
        unit_struct& u = UnitAt(f.unit);
        u.strength = c.strength;
        u.morale = c.morale;
        u.baseMorale = 100;
        // A draw of 2 out of 3 costs a witness 1 + 2 = 3 morale, which is the 3 subtracted from
        // c.after below. That loss is not held at 5: the last case goes from 5 to 2.
        ScriptedRandom random(kCrt, {{3, 2}});  // the unit witnesses its own loss
        ApplyLosses(f.unit, c.losses, lossCombat, -1, false);
        EXPECT_EQ(u.morale, c.morale) << "without morale";
        // Puts the unit back to full strength so that the second call computes the same percentage
        // as a single loss would. The segment counter is left alone, so it ends at twice the
        // losses.
        u.strengthLost = 0;
        ApplyLosses(f.unit, c.losses, lossCombat, -1, true);
        random.expectAllUsed();
        EXPECT_EQ(u.morale, c.after - 3) << c.morale;
        EXPECT_EQ(u.strengthLostThisSegment, 2 * c.losses);
    }
}

TEST(CombatEffects, LossesEqualToTheRestEliminateAndRewardTheEnemyMore) {
    LoneUnit f;
    const int enemy = f.battle.addUnit(2, f.battle.hex(4, 14));
    const int follower = f.battle.addUnit(1, f.battle.hex(8, 1));
    UnitAt(follower).commandingLeader = f.unit;
    // Leaves 5 of 20, so the 9 losses asked for below are cut to 5. The loss tables must show
    // those 5, not 9, and strengthLost must stop at 20.
    UnitAt(f.unit).strengthLost = 15;
    mapDisplay.wreckSymbols = {40, 41, 42};
    SelectedUnit = f.unit;
    const int h = UnitAt(f.unit).hexIndex;
    markedHex = h;
    // The draw is bounded by the number of wreck symbols, and result 2 picks the third one, 42. No
    // witness draw follows, although morale effects are switched on.
    ScriptedRandom random(kCrt, {{3, 2}});  // the wreck
    ApplyLosses(f.unit, 9, lossCombat, enemy, true);
    random.expectAllUsed();
    const unit_struct& u = UnitAt(f.unit);
    EXPECT_EQ(u.status, statusEliminated);
    EXPECT_EQ(u.strengthLost, 20);
    EXPECT_EQ(u.morale, 0);
    EXPECT_EQ(HexAt(h).unitIndex, -1);
    EXPECT_EQ(HexAt(h).wreckSymbol, 42);
    // The enemy named as the cause gains 5 on its 60.
    EXPECT_EQ(UnitAt(enemy).morale, 65);
    // References to the eliminated unit must go with it: the follower's leader, the selection and
    // the marked hex fall back to -1.
    EXPECT_EQ(UnitAt(follower).commandingLeader, -1);
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_EQ(markedHex, -1);
    // The same loss is booked in three tables. For combat, row 1 holds strength lost and row 2
    // units eliminated; the second index is the side that suffered.
    for (const lossTable* t : {&turnStats, &battleStats, &oppositionTurnStats}) {
        EXPECT_EQ((*t)[1][1], 5);
        EXPECT_EQ((*t)[2][1], 1);
    }
}

TEST(CombatEffects, SurrenderAndDesertionCountInTheirOwnRowsAndLeaveNoWreck) {
    for (int cause : {lossSurrender, lossDesertion}) {
        LoneUnit f;
        // A wreck symbol is available, so the 0 expected on the hex comes from the cause of loss
        // and not from an empty list.
        mapDisplay.wreckSymbols = {40};
        const int h = UnitAt(f.unit).hexIndex;
        ScriptedRandom random(kCrt, {});
        ApplyLosses(f.unit, 20, cause, -1, false);
        // Each cause owns two neighbouring rows: strength at 2 x cause - 1 and units at 2 x cause.
        // Renumbering the causes would move the rows.
        EXPECT_EQ(turnStats[2 * cause - 1][1], 20);
        EXPECT_EQ(turnStats[2 * cause][1], 1);
        EXPECT_EQ(HexAt(h).wreckSymbol, 0);
    }
}

// The unit and a second one below it hold the hex NE of the second together; whichever road
// takes the second out of the line or off the map, its zones go with it at once and the first
// holds that hex alone again.
TEST(CombatEffects, ZonesOfControlFollowAUnitOutOfTheLineOrOffTheMap) {
    const struct {
        const char* road;
        void (*take)(int unit);
    } cases[] = {
        {"routed", [](int u) { RoutUnit(u); }},
        {"broken", [](int u) { BreakUnit(u); }},
        {"destroyed", [](int u) { ApplyLosses(u, GetUnitStrength(u), lossCombat, -1, false); }},
        {"surrendered",
         [](int u) { ApplyLosses(u, GetUnitStrength(u), lossSurrender, -1, false); }},
        {"deserted", [](int u) { ApplyLosses(u, GetUnitStrength(u), lossDesertion, -1, false); }},
    };
    for (const auto& c : cases) {
        LoneUnit f;
        const int second = f.battle.addUnit(1, f.battle.hex(5, 8), f.group);
        f.battle.addUnit(2, f.battle.hex(4, 12));
        ComputeZonesOfControl();
        const int shared = GetNeighbourHex(dirNE, UnitAt(second).hexIndex);
        ASSERT_EQ(shared, GetNeighbourHex(dirSE, UnitAt(f.unit).hexIndex));
        // This makes the test meaningful: the second unit must be the recorded holder first,
        // otherwise finding f.unit there afterwards would prove nothing.
        ASSERT_EQ(ZocUnitOfSide(shared, 1), second) << "the later unit marks it last";
        // The roads draw different amounts of random numbers (breaking draws for morale, surrender
        // draws nothing), so an endless row of zeros serves here instead of an exact script.
        support::CyclingRandom random(kCrt, {0});
        c.take(second);
        EXPECT_EQ(ZocUnitOfSide(shared, 1), f.unit) << c.road;
        // Compares more than the shared hex, so a road that repairs only that one hex would still
        // fail.
        EXPECT_TRUE(support::ZonesOfControlAreFresh()) << c.road;
    }
}

TEST(CombatEffects, ADamagedStrengthRecordDoesNotDivideByZero) {
    LoneUnit f;
    unit_struct& u = UnitAt(f.unit);
    // The percentage normally divides by the recorded strength. With 0 there, the 10 left before
    // the loss takes its place as divisor.
    u.strength = 0;
    u.strengthLost = -10;  // 10 left although the strength says 0
    u.morale = 50;
    ScriptedRandom random(kCrt, {{3, 0}});
    ApplyLosses(f.unit, 5, lossCombat, -1, true);
    EXPECT_EQ(u.status, statusReady);
    EXPECT_EQ(u.morale, 49);  // (50 + 5 x 100 div 10) div 2 = 50, less 1 as its own witness
}

TEST(CombatEffects, LeaderMoraleNeverFallsBelowTheBreakPoint) {
    LoneUnit f;
    f.battle.makeLeader(f.unit);
    unit_struct& u = UnitAt(f.unit);
    u.morale = 33;
    ScriptedRandom random(kCrt, {{3, 0}});
    // Half the strength is left, so the average (33 + 50) div 2 = 41 lies above 33 and the flat
    // loss of 5 applies, giving 28. The leader's floor is one above the group's break point of 30.
    // The witness loss comes after that floor and can go below it.
    ApplyLosses(f.unit, 10, lossCombat, -1, true);
    EXPECT_EQ(u.morale, 30);  // 28 raised to 31, then 1 lost as its own witness
    // 30 - 20 = 10 is raised to 31, so for a leader under the floor this call can even end with
    // more morale than before.
    LoseMorale(f.unit, 20);
    EXPECT_EQ(u.morale, 31);
    // Heavy losses give a disorder step, but a leader neither routs nor breaks.
    ScriptedRandom more(kCrt, {{3, 0}});
    // Takes 5 of the 10 left. With 5 remaining, 5 >= 5 div 2 counts as heavy and adds the step
    // although none was passed in. The script has just the witness draw: no morale check is rolled
    // for a leader.
    EXPECT_EQ(ApplyCombatEffects(lossCombat, f.unit, 5, 0, u.hexIndex, -1), 1);
    EXPECT_EQ(u.status, statusDisrupted);
}

TEST(CombatEffects, HeavyLossesAddADisorderStepButOnlyOneStepIsTaken) {
    struct Case {
        int lost, losses, steps;
        // The draws in order are the witness loss, the morale check out of 100 and, after a failed
        // check, the witnesses of the rout. The check adds 1 to its draw, so 41 stands for 42
        // against morale 41.
        Script draws;
        // The result code tells how far the effects went: 0 nothing, 1 a disorder step, 4 a rout.
        // The next test adds 5 for a break.
        int result, status;
    };
    const Case cases[] = {
        // 3 lost of 8: 5 left, 3 >= 5 div 2 is heavy. Morale (60 + 25) div 2 = 42, less 1 as
        // its own witness; failing its check (41 < 42) it routs and the rout is witnessed.
        {12, 3, 0, {{3, 0}, {100, 41}, {3, 0}}, 4, statusRouted},
        // The same passing the check stays Disrupted.
        {12, 3, 0, {{3, 0}, {100, 40}}, 1, statusDisrupted},
        // Two steps without losses: Ready becomes Disrupted only.
        {0, 0, 2, {}, 1, statusDisrupted},
        // Nothing at all.
        {0, 0, 0, {}, 0, statusReady},
    };
    for (const Case& c : cases) {
        LoneUnit f;
        UnitAt(f.unit).strengthLost = c.lost;
        ScriptedRandom random(kCrt, c.draws);
        EXPECT_EQ(
            ApplyCombatEffects(lossCombat, f.unit, c.losses, c.steps, UnitAt(f.unit).hexIndex, -1),
            c.result);
        random.expectAllUsed();
        EXPECT_EQ(UnitAt(f.unit).status, c.status);
    }
}

TEST(CombatEffects, ARoutedUnitBelowTheBreakPointBreaks) {
    LoneUnit f;
    unit_struct& u = UnitAt(f.unit);
    u.status = statusRouted;
    // Already under the break point of 30, but the break comes only after the step is handled: 25
    // - 1 = 24, then 1 more as a witness gives 23. Breaking itself takes no morale from a unit
    // this low.
    u.morale = 25;
    // Morale loss instead of a step (1), then the break spreads to the witness (itself).
    ScriptedRandom random(kCrt, {{3, 0}, {3, 0}});
    EXPECT_EQ(ApplyCombatEffects(lossCombat, f.unit, 0, 1, u.hexIndex, -1), 5);
    random.expectAllUsed();
    EXPECT_EQ(u.status, statusBroken);
    EXPECT_EQ(u.morale, 23);
}

// The return value is 1 only where morale was paid in place of a step. A real step returns 0, and
// so does a call that changes nothing, so callers can't read 0 as "status changed". Formation is
// lost on the step to Disordered, not on the one to Disrupted. Group leaders at Disordered and
// Broken units neither draw nor lose morale.
TEST(CombatEffects, DisorderWorsensOneStepThenCostsMorale) {
    struct Case {
        int status, leader;
        Script draws;
        int result, after, formation, morale;
    };
    const Case cases[] = {
        {statusReady, 0, {}, 0, statusDisrupted, formationOpenOrder, 60},
        {statusDisrupted, 0, {}, 0, statusDisordered, formationNone, 60},
        {statusDisordered, 0, {{3, 2}}, 1, statusDisordered, formationOpenOrder, 57},
        {statusRouted, 0, {{3, 0}}, 1, statusRouted, formationOpenOrder, 59},
        {statusDisordered, 1, {}, 0, statusDisordered, formationOpenOrder, 60},
        {statusBroken, 0, {}, 0, statusBroken, formationOpenOrder, 60},
    };
    for (const Case& c : cases) {
        LoneUnit f;
        unit_struct& u = UnitAt(f.unit);
        u.status = c.status;
        u.isGroupLeader = c.leader;
        ScriptedRandom random(kCrt, c.draws);
        EXPECT_EQ(WorsenDisorder(f.unit), c.result) << c.status;
        random.expectAllUsed();
        EXPECT_EQ(u.status, c.after);
        EXPECT_EQ(u.formation, c.formation);
        EXPECT_EQ(u.morale, c.morale);
    }
}

// Unit type 3 is passed over with result 1 and no draw, which the table marks with roll -1. For
// type 1 the draws split at 33 and 66: below 33 nothing happens, from 33 the unit is Disrupted and
// loses its action points, and from 66 its formation goes too.
TEST(CombatEffects, CaltropsDisorderByRoll) {
    struct Case {
        int unitType, roll, result, status, points, formation;
    };
    const Case cases[] = {
        {3, -1, 1, statusReady, 10, formationOpenOrder},
        {1, 32, 0, statusReady, 10, formationOpenOrder},
        {1, 33, 2, statusDisrupted, 0, formationOpenOrder},
        {1, 66, 3, statusDisrupted, 0, formationNone},
    };
    for (const Case& c : cases) {
        LoneUnit f;
        unit_struct& u = UnitAt(f.unit);
        u.unitType = c.unitType;
        Script script;
        if (c.roll >= 0) {
            script.push_back({100, c.roll});
        }
        ScriptedRandom random(kCrt, script);
        EXPECT_EQ(RollDisorderOutcome(f.unit), c.result);
        EXPECT_EQ(u.status, c.status);
        EXPECT_EQ(u.actionPointsLeft, c.points);
        EXPECT_EQ(u.formation, c.formation);
    }
}

TEST(CombatEffects, MoraleCheckPassesHeroesAndCountsAnActiveLeader) {
    LoneUnit f;
    const int leader = f.battle.addUnit(1, f.battle.hex(1, 1), f.group);
    f.battle.makeLeader(leader);
    UnitAt(leader).commandRating = 5;
    unit_struct& u = UnitAt(f.unit);
    {
        u.troopClass = 5;
        ScriptedRandom random(kCrt, {});
        EXPECT_TRUE(MoraleCheck(f.unit));
        u.troopClass = 2;
        u.berserkTurns = 2;
        EXPECT_TRUE(MoraleCheck(f.unit));
        u.berserkTurns = 0;
    }
    ScriptedRandom random(kCrt, {{100, 74}, {100, 75}, {100, 59}, {100, 60}, {100, 0}});
    EXPECT_TRUE(MoraleCheck(f.unit));   // 60 + 15 against 75
    EXPECT_FALSE(MoraleCheck(f.unit));  // against 76
    // A routed leader no longer adds his 15, so the limit falls from 75 to the unit's own 60.
    UnitAt(leader).status = statusRouted;
    EXPECT_TRUE(MoraleCheck(f.unit));   // 60 against 60
    EXPECT_FALSE(MoraleCheck(f.unit));  // against 61
    // The lowest draw counts as 1, so a unit with morale 0 and no leader can't pass.
    u.morale = 0;
    u.commandingLeader = -1;
    EXPECT_FALSE(MoraleCheck(f.unit));  // 0 against 1
}

TEST(CombatEffects, RoutAndBreakTurnUnitsTowardsHome) {
    LoneUnit f;
    // An East unit placed in the West unit's group, so the same break point of 30 applies to it.
    const int east = f.battle.addUnit(2, f.battle.hex(1, 14), f.group);
    UnitAt(f.unit).missileProtection = 2;
    // Each unit starts facing the opposite way, so the expected facing (1 for West, 0 for East)
    // can only come from the turn.
    UnitAt(f.unit).facing = 0;
    RoutUnit(f.unit);
    const unit_struct& w = UnitAt(f.unit);
    EXPECT_EQ(w.status, statusRouted);
    EXPECT_EQ(w.facing, 1);
    EXPECT_EQ(w.formation, formationNone);
    EXPECT_EQ(w.actionPointsLeft, 0);
    // A rout costs a flat 5 without a draw: 60 - 5.
    EXPECT_EQ(w.morale, 55);
    EXPECT_EQ(w.missileProtection, 0);
    ASSERT_EQ(f.window.statusMessages.size(), 1u);
    EXPECT_EQ(f.window.statusMessages[0].text, "Unit 0 loses Pavise");
    UnitAt(east).facing = 1;
    // Under the break point, breaking leaves morale as it is and draws nothing.
    UnitAt(east).morale = 20;
    ScriptedRandom none(kCrt, {});
    BreakUnit(east);
    EXPECT_EQ(UnitAt(east).status, statusBroken);
    EXPECT_EQ(UnitAt(east).facing, 0);
    EXPECT_EQ(UnitAt(east).morale, 20);
    UnitAt(east).morale = 50;
    // From 50, morale drops to just below the break point: 30 - 1 - 3 = 26. The unit is already
    // Broken here, and the call still sets its morale again.
    ScriptedRandom random(kCrt, {{5, 3}});
    BreakUnit(east);
    EXPECT_EQ(UnitAt(east).morale, 26);
}

TEST(CombatEffects, WitnessesOfTheLosingSideLoseMoraleAndTheOthersGain) {
    LoneUnit f;
    const int friendNear = f.battle.addUnit(1, f.battle.hex(4, 6));
    const int enemyNear = f.battle.addUnit(2, f.battle.hex(4, 10));
    // Six columns away, this unit is outside the witness range that takes in those two columns
    // away.
    const int far = f.battle.addUnit(2, f.battle.hex(4, 14));
    std::vector<int> witnesses;
    ListWitnessUnits(UnitAt(f.unit).hexIndex, witnesses);
    // The order matters as well as the content, because draws are handed out along this list: 60 -
    // 1, 60 - 2, and for the enemy 60 + 3.
    EXPECT_EQ(witnesses, (std::vector<int>{f.unit, friendNear, enemyNear}));
    ScriptedRandom random(kCrt, {{3, 0}, {3, 1}, {3, 2}});
    SpreadMoraleEffects(1, UnitAt(f.unit).hexIndex);
    random.expectAllUsed();
    EXPECT_EQ(UnitAt(f.unit).morale, 59);
    EXPECT_EQ(UnitAt(friendNear).morale, 58);
    EXPECT_EQ(UnitAt(enemyNear).morale, 63);
    EXPECT_EQ(UnitAt(far).morale, 60);
}

TEST(CombatEffects, MoraleGainStopsAtTheUnitsCeiling) {
    LoneUnit f;
    unit_struct& u = UnitAt(f.unit);
    GainMorale(f.unit, 20);
    EXPECT_EQ(u.morale, 75);  // 60 + 60 div 4
    // A quarter on top of 110 would allow 137, so the fixed limit of 120 decides.
    u.baseMorale = 110;
    GainMorale(f.unit, 100);
    EXPECT_EQ(u.morale, 120);
    // A routed unit gains nothing, yet it can still lose morale, down to 0.
    u.status = statusRouted;
    u.morale = 10;
    GainMorale(f.unit, 5);
    EXPECT_EQ(u.morale, 10);
    LoseMorale(f.unit, 50);
    EXPECT_EQ(u.morale, 0);
}

// The limit starts at 45 and drops by 5 for each melee, 5 for each point of armour and 10 for each
// level of fatigue; class 0 takes off another 10 and class 4 adds 5. Fatigue rises by 1 when the
// draw is above the limit. The draw is compared as it comes, without the 1 a morale check adds.
TEST(CombatEffects, MeleeFatigueDependsOnArmourCountsAndClass) {
    struct Case {
        int troopClass, armour, melees, fatigue, roll, after;
    };
    const Case cases[] = {
        {2, 0, 1, 0, 40, 0},                       // 45 - 5 = 40: 40 is not above
        {2, 0, 1, 0, 41, 1}, {2, 3, 1, 1, 21, 2},  // 45 - 15 - 5 - 10 = 15
        {0, 0, 1, 0, 31, 1},                       // 40 - 10
        {4, 0, 1, 0, 45, 0},                       // 40 + 5
        {5, 5, 4, 3, 99, 3},                       // a hero never tires
        {2, 5, 4, 4, 99, 4},                       // never above 4
    };
    for (const Case& c : cases) {
        LoneUnit f;
        unit_struct& u = UnitAt(f.unit);
        u.troopClass = c.troopClass;
        u.armour = c.armour;
        u.meleesThisSegment = c.melees;
        u.fatigue = c.fatigue;
        ScriptedRandom random(kCrt, {{100, c.roll}});
        MeleeFatigueCheck(f.unit);
        EXPECT_EQ(u.fatigue, c.after) << c.troopClass << " " << c.roll;
    }
}

// Action points below the full 10 mean the unit acted. A rested unit loses one fatigue level,
// gains 1 + draw morale and gives up its points. Its status improves one step only if fatigue is
// then 2 or less and it lost no strength this segment: 3 to 2 recovers, 4 to 3 doesn't, and 1 to 0
// with losses doesn't.
TEST(CombatEffects, RestRecoversUnitsThatDidNotAct) {
    struct Case {
        int status, fatigue, pointsLeft, lostThisSegment, roll;
        int status2, fatigue2, morale2, points2;
    };
    const Case cases[] = {
        {statusDisordered, 3, 10, 0, 1, statusDisrupted, 2, 62, 0},
        {statusDisordered, 4, 10, 0, 0, statusDisordered, 3, 61, 0},
        {statusDisrupted, 1, 10, 2, 0, statusDisrupted, 0, 61, 0},
        {statusDisrupted, 2, 4, 0, 2, statusDisrupted, 2, 57, 4},  // acted: loses 3
        {statusDisrupted, 1, 4, 0, 2, statusDisrupted, 1, 60, 4},  // acted, fresh: draws only
        {statusReady, 0, 10, 0, -1, statusReady, 0, 60, 10},
        {statusRouted, 2, 10, 0, -1, statusRouted, 2, 60, 10},
    };
    for (const Case& c : cases) {
        LoneUnit f;
        unit_struct& u = UnitAt(f.unit);
        u.status = c.status;
        u.fatigue = c.fatigue;
        u.actionPointsLeft = c.pointsLeft;
        u.strengthLostThisSegment = c.lostThisSegment;
        Script script;
        if (c.roll >= 0) {
            script.push_back({3, c.roll});
        }
        ScriptedRandom random(kCrt, script);
        RestUnit(f.unit);
        random.expectAllUsed();
        EXPECT_EQ(u.status, c.status2) << c.status << " " << c.fatigue;
        EXPECT_EQ(u.fatigue, c.fatigue2);
        EXPECT_EQ(u.morale, c.morale2);
        EXPECT_EQ(u.actionPointsLeft, c.points2);
    }
}

TEST(CombatEffects, GroupMajorityAndHold) {
    LoneUnit f;
    const int second = f.battle.addUnit(1, f.battle.hex(1, 1), f.group);
    const int leader = f.battle.addUnit(1, f.battle.hex(1, 3), f.group);
    f.battle.makeLeader(leader);
    UnitAt(second).fatigue = 1;
    UnitAt(second).status = statusDisrupted;
    // Spent points on a Ready leader: resting him draws nothing, so only the second unit needs a
    // scripted number.
    UnitAt(leader).actionPointsLeft = 3;
    {
        // One of three passes (units in list order, the leader last).
        ScriptedRandom random(kCrt, {{100, 99}, {100, 0}, {100, 99}});
        EXPECT_FALSE(GroupPassesMoraleMajority(f.group));
    }
    ScriptedRandom random(kCrt, {{3, 0}});  // the second unit's rest
    GroupHold(f.group);
    random.expectAllUsed();
    const btlgroups_struct& g = GroupAt(f.group);
    EXPECT_EQ(g.GroupLastAction, 5);
    EXPECT_EQ(g.holding, 1);
    EXPECT_EQ(UnitAt(second).fatigue, 0);
    EXPECT_EQ(UnitAt(second).status, statusReady);
    for (int m : g.members) {
        // Resting alone would leave a Ready, unfatigued unit its 10 points. Hold clears them for
        // the whole group.
        EXPECT_EQ(UnitAt(m).actionPointsLeft, 0);
    }
    ASSERT_FALSE(f.window.statusMessages.empty());
    EXPECT_NE(f.window.statusMessages.back().text.find(" Hold"), std::string::npos);
}

}  // namespace
