/*
 * Tests close combat from the strengths and odds, through the modifiers and the die, to the
 * losses, disorder and morale that a result costs. Most tests build a Melee, two opposing units on
 * neighbouring hexes, adjust one condition, resolve the fight and read the global combatData
 * record, which holds the last resolution. A preview only fills that record, while an executed
 * fight also changes the units and their groups. The random draws are scripted, so their number
 * and order are part of what is tested. Modifiers are written from the attacker's side: a positive
 * one helps the attacker.
 */
#include "battle/rules/close_combat.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/hex_geometry.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/battle/equipment_indexes.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::ScriptedRandom;
using Script = std::vector<ScriptedRandom::Draw>;
using support::kCrt;

constexpr int kShortsword = 2;
constexpr int kSpear = 7;
using support::kLightLance;
using support::kPike;

// A West attacker facing east in row 4, column 4, each in its own group, and an East defender
// facing west on its SE neighbour: a front attack.
struct Melee {
    support::BattleFixture battle{16, 9};
    support::RecordingWindow window;
    int attacker;
    int defender;
    int attackerGroup;
    int defenderGroup;
    // The direction leads from the attacker to the defender. SE puts the attacker in front of the
    // west-facing defender, while S puts it due north, which is a flank if the defender cannot
    // turn.
    explicit Melee(int direction = dirSE) {
        attackerGroup = battle.addGroup(1);
        defenderGroup = battle.addGroup(2);
        const int from = battle.hex(4, 4);
        attacker = battle.addUnit(1, from, attackerGroup);
        defender = battle.addUnit(2, GetNeighbourHex(direction, from), defenderGroup);
    }
    unit_struct& a() { return UnitAt(attacker); }
    unit_struct& d() { return UnitAt(defender); }
    // Resolves without executing. The only scripted draw is the eight-sided die, which is drawn
    // from 0 to 7, so die 5 is scripted as 4. The return value is the direction of the attack: 1
    // front, 2 flank, 3 rear.
    int preview(int die, bool charge = false, int fromHex = -1) {
        ScriptedRandom random(kCrt, {{8, die - 1}});
        return ResolveCloseCombat(false, attacker, defender, charge, fromHex);
    }
};

// The base case: 60 against 60 is ratio 1.0, column 2. The open formations add +1 and -1, which
// cancel, so die 5 + 0 stays 5 and the result is "NE".
TEST(CloseCombat, SpearVeteransAgainstMailFightAtEvenOdds) {
    Melee f;
    for (unit_struct* u : {&f.a(), &f.d()}) {
        u->combatWeapon = kSpear;
        u->armour = 2;
    }
    EXPECT_EQ(f.preview(5), 1);
    EXPECT_EQ(combatData.combatKind, 1);
    EXPECT_EQ(combatData.attackerStrength, 60);
    EXPECT_EQ(combatData.defenderStrength, 60);
    EXPECT_FLOAT_EQ(combatData.strengthRatio, 1.0f);
    EXPECT_EQ(combatData.oddsColumn, 2);
    EXPECT_EQ(combatData.oddsText, "1/1");
    EXPECT_EQ(
        combatData.modifierLines,
        (std::vector<std::string>{"(0) Front Attack", "(1) Defender Opn Formation",
                                  "(-1) Attacker Opn Formation", "(0) Terrain Defense Factor"}));
    EXPECT_EQ(combatData.modifierTotal, 0);
    EXPECT_EQ(combatData.combatFactor, 5);
    EXPECT_EQ(combatData.meleeResult, "NE");
    EXPECT_EQ(f.d().ragingBattle, 0);  // a preview changes nothing
    EXPECT_EQ(f.a().meleesThisSegment, 0);
}

TEST(CloseCombat, OddsColumnsByRatio) {
    struct Case {
        int attack, defend, column;
        const char* text;
    };
    // The cases sit on the column limits: 0.49 is still 1/3 and 0.50 is 1/2, 0.74 is 1/2 and 0.75
    // is 1/1, 1.24 is 1/1 and 1.25 is 3/2. The upper limits are not alike: 2.5 already counts as
    // 3/1, but 4.5 is still 4/1 and only 4.6 reaches 5/1.
    const Case cases[] = {
        {49, 100, 0, "1/3"},  {50, 100, 1, "1/2"},  {74, 100, 1, "1/2"},  {75, 100, 2, "1/1"},
        {124, 100, 2, "1/1"}, {125, 100, 3, "3/2"}, {249, 100, 4, "2/1"}, {25, 10, 5, "3/1"},
        {45, 10, 6, "4/1"},   {46, 10, 7, "5/1"},   {3, 0, 5, "3/1"},  // 0 is divided as 1
    };
    for (const Case& c : cases) {
        std::string text;
        float ratio = 0.0f;
        EXPECT_EQ(OddsColumn(c.attack, c.defend, text, ratio), c.column) << c.attack;
        EXPECT_EQ(text, c.text);
    }
}

TEST(CloseCombat, FlankAndRearAttacksCutTheDefendersStrength) {
    struct Case {
        int direction;
        void (*set)(unit_struct& d);
        int dir, strength;
        const char* line;
    };
    // Position alone does not make a flank or rear attack. The defender must also be unable to
    // turn, here through fatigue 3, a melee already fought this segment, or a rout. The flank then
    // leaves two thirds of the strength (50 becomes 33) and the rear one third (50 becomes 17,
    // rounded).
    const Case cases[] = {
        {dirS, [](unit_struct& d) { d.fatigue = 3; }, 2, 33,
         "Flank Atk Mod DefStr Before: 50 After: 33"},
        {dirS, [](unit_struct& d) { d.meleesThisSegment = 1; }, 2, 33,
         "Flank Atk Mod DefStr Before: 50 After: 33"},
        {dirSE,
         [](unit_struct& d) {
             d.facing = 0;
             d.status = statusRouted;
         },
         3, 17, "Rear Atk Mod DefStr Before: 50 After: 17"},
        {dirSE, [](unit_struct& d) { d.facing = 0; }, 1, 50, nullptr},  // it can still move
        {dirS, [](unit_struct& d) { d.fatigue = 2; }, 1, 50, nullptr},
    };
    for (const Case& c : cases) {
        Melee f(c.direction);
        f.d().combatWeapon = kShortsword;
        c.set(f.d());
        f.d().hexIndex = UnitAt(f.defender).hexIndex;
        EXPECT_EQ(f.preview(1), c.dir) << c.direction;
        EXPECT_EQ(combatData.defenderStrength, c.strength);
        if (c.line != nullptr) {
            // The strength cut is the first thing logged, and a front attack on this ground logs
            // nothing at all.
            EXPECT_EQ(combatData.logLines.at(0), c.line);
        } else {
            EXPECT_TRUE(combatData.logLines.empty());
        }
    }
}

// A square has no flank, and a structure shields its occupant on all sides, so both give 1 even
// where the defender's state would otherwise allow a flank or rear attack.
TEST(CloseCombat, SquaresAndStructuresAreAttackedInFront) {
    {
        Melee f(dirS);
        f.d().formation = formationSquare;
        f.d().fatigue = 3;
        EXPECT_EQ(AttackDirection(f.attacker, f.defender, f.a().hexIndex, f.d().hexIndex), 1);
    }
    {
        Melee f(dirSE);
        f.d().facing = 0;
        f.d().status = statusRouted;
        f.battle.addStructure(2, f.d().hexIndex);
        EXPECT_EQ(AttackDirection(f.attacker, f.defender, f.a().hexIndex, f.d().hexIndex), 1);
        // Hex (0, 0) does not touch the defender. Adjacency is checked before the structure rule,
        // so the answer is -1 and not 1.
        EXPECT_EQ(AttackDirection(f.attacker, f.defender, f.battle.hex(0, 0), f.d().hexIndex), -1);
    }
}

TEST(CloseCombat, BrokenGroundReducesTheStrengthFoughtOutOf) {
    struct Case {
        int modifier, strength;
        const char* line;
    };
    // At -6 a quarter of the strength is left, 50 / 4 = 12.5, rounded to 13; at -3 it is half, 25.
    // At -2 the strength stays whole, but the modifier still counts.
    const Case cases[] = {
        {-6, 13, "Atk -6 Tr Mod:50 After: 13"},
        {-3, 25, "Atk Tr Mod: -3:50 After: 25"},
        {-2, 50, nullptr},
    };
    for (const Case& c : cases) {
        Melee f;
        f.a().combatWeapon = kShortsword;
        HexAt(f.a().hexIndex).baseTerrain = f.battle.addTerrain("02 Broken", 2, 1, c.modifier);
        f.preview(1);
        EXPECT_EQ(combatData.attackerStrength, c.strength) << c.modifier;
        if (c.line != nullptr) {
            EXPECT_EQ(combatData.logLines.at(0), c.line);
        }
        const std::vector<std::string>& lines = combatData.modifierLines;
        // This line is expected in all three cases, so bad ground can cost the attacker twice:
        // once in strength and once on the die.
        const std::string attackLine = "(" + std::to_string(c.modifier) + ") Terrain Attack Factor";
        EXPECT_NE(std::find(lines.begin(), lines.end(), attackLine), lines.end()) << c.modifier;
    }
    Melee f;
    f.d().combatWeapon = kShortsword;
    HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("02 Marsh", 2, 1, -6);
    f.preview(1);
    EXPECT_EQ(combatData.defenderStrength, 13);
    EXPECT_EQ(combatData.logLines.at(0), "Def -6 Tr Mod:50 After: 13");
    // The sign is turned for the defender: ground of -6 under it becomes +6 for the attacker.
    EXPECT_EQ(combatData.modifierLines.back(), "(6) Terrain Defense Factor");
}

TEST(CloseCombat, ALanceThatHasNotMovedFightsWithTheSword) {
    for (bool moved : {false, true}) {
        Melee f;
        f.a().combatWeapon = kLightLance;
        f.d().combatWeapon = 6;  // Long Sword, precedence 40: below the lance, above the sword
        if (moved) {
            // A unit has moved when its segment start differs from its present hex. Otherwise the
            // lance counts as a shortsword, which loses the weapon precedence to the Long Sword
            // that the lance would beat.
            f.a().segmentStartHex = f.battle.hex(4, 3);
        }
        f.preview(1);
        const std::vector<std::string>& lines = combatData.modifierLines;
        const bool swordLine = std::find(lines.begin(), lines.end(),
                                         "(0) Lance armed unit fights with sword") != lines.end();
        EXPECT_EQ(swordLine, !moved);
        EXPECT_EQ(combatData.attackerWeapon, moved ? kLightLance : kShortsword);
        const char* precedence =
            moved ? "(1) Attacker Wpn Precedence" : "(-1) Defender Wpn Precedence";
        EXPECT_NE(std::find(lines.begin(), lines.end(), precedence), lines.end()) << moved;
    }
}

// The sum of die and modifiers is held between 0 and 8: 8 + 5 = 13 becomes 8, and 1 - 8 = -7
// becomes 0. The modifier total itself is not capped, and an extra line of value 0 records the
// cap.
TEST(CloseCombat, TheCombatFactorIsCappedAtBothEnds) {
    {
        Melee f;
        f.d().status = statusBroken;  // +5
        f.a().formation = formationCloseOrder;
        f.d().formation = formationCloseOrder;
        f.preview(8);
        EXPECT_EQ(combatData.modifierTotal, 5);
        EXPECT_EQ(combatData.combatFactor, 8);
        EXPECT_EQ(combatData.modifierLines.back(), "(0) Combat Factor Capped at Max");
    }
    {
        Melee f;
        f.a().unitType = 2;  // cavalry
        f.d().combatWeapon = kPike;
        f.a().formation = formationCloseOrder;
        f.d().formation = formationCloseOrder;
        // Charge into pikes -8, horse vs foot +1, the pike's precedence -1.
        f.preview(1, true);
        EXPECT_EQ(combatData.modifierTotal, -8);
        EXPECT_EQ(combatData.combatFactor, 0);
        EXPECT_EQ(combatData.modifierLines.back(), "(0) Combat Factor Capped at Min");
    }
}

TEST(CloseCombat, EachSituationAddsItsModifierLine) {
    struct Case {
        const char* line;
        void (*set)(Melee& f);
    };
    // A null set stands for the charge, which is an argument of the resolution and not a state of
    // a unit. In the wedge case the defender's shieldwall adds no line of its own: the wedge's +2
    // takes the place of the -1 that the next case expects.
    const Case cases[] = {
        {"(4) Charge Attack", nullptr},
        {"(2) Wedge Attacking close order or shieldwall",
         [](Melee& f) {
             f.a().formation = formationWedge;
             f.d().formation = formationShieldwall;
         }},
        {"(-1) In ShieldWall", [](Melee& f) { f.d().formation = formationShieldwall; }},
        {"(2) Berserk Attack", [](Melee& f) { f.a().berserkTurns = 2; }},
        {"(1) Defender Disrupted", [](Melee& f) { f.d().status = statusDisrupted; }},
        {"(3) Defender DisOrdered", [](Melee& f) { f.d().status = statusDisordered; }},
        {"(4) Defender Routed", [](Melee& f) { f.d().status = statusRouted; }},
        {"(2) Defender Fatigued", [](Melee& f) { f.d().fatigue = 3; }},
        {"(-1) Attacker Fatigued", [](Melee& f) { f.a().fatigue = 2; }},
        {"(1) Defender in Raging Battle", [](Melee& f) { f.d().ragingBattle = 1; }},
        {"(1) Ferocious Attack", [](Melee& f) { f.a().ferociousAttack = 1; }},
        {"(-1) Horse vs Foot", [](Melee& f) { f.d().unitType = 2; }},
        {"(2) Defender No Formation", [](Melee& f) { f.d().formation = formationNone; }},
        {"(1) Defender Skirmish", [](Melee& f) { f.d().formation = formationSkirmish; }},
        {"(-2) Attacker No Formation", [](Melee& f) { f.a().formation = formationNone; }},
        {"(1) Attacker of Higher Class", [](Melee& f) { f.a().troopClass = 3; }},
        {"(-1) Defender of Higher Class", [](Melee& f) { f.d().troopClass = 3; }},
        {"(4) Attacker Shield Rtg", [](Melee& f) { f.a().shield = 5; }},
        {"(-2) Defender Shield Rtg", [](Melee& f) { f.d().shield = 2; }},
        {"(-1) Defending Higher Ground",
         [](Melee& f) {
             HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("01 Hill", 1, 2);
         }},
        {"(-1) Defending with Support",
         [](Melee& f) { f.battle.addUnit(2, GetNeighbourHex(dirN, f.d().hexIndex)); }},
    };
    for (const Case& c : cases) {
        Melee f;
        // Two close orders add no formation line, so what remains is the attack direction first,
        // the terrain defence last and the tested line between them.
        f.a().formation = formationCloseOrder;
        f.d().formation = formationCloseOrder;
        if (c.set != nullptr) {
            c.set(f);
        }
        // Die 4 keeps every case off the caps: the modifiers run from -2 to +4, so the factor
        // stays within 2 to 8 and no cap line joins the list.
        f.preview(4, c.set == nullptr);
        const std::vector<std::string>& lines = combatData.modifierLines;
        // With fewer than two lines the range below would be invalid, so the test has to stop
        // here.
        ASSERT_GE(lines.size(), 3u) << c.line;
        const std::vector<std::string> middle(lines.begin() + 1, lines.end() - 1);
        EXPECT_EQ(middle, (std::vector<std::string>{c.line})) << c.line;
    }
}

// The answer is 1 when the defender's stakes face the attacker, -1 when the attacker's face the
// defender, and 0 otherwise. Both sides' stakes lower the attacker's factor, by 2 when it runs
// onto them and by 1 when it leaves its own.
TEST(CloseCombat, StakesHelpOnlyTheSideBehindThem) {
    Melee f;
    const int ha = f.a().hexIndex;
    const int hd = f.d().hexIndex;
    EXPECT_EQ(StakesSide(f.attacker, f.defender), 0);
    HexAt(hd).stakesSymbol = 123;  // facing SW and NW: towards the attacker
    EXPECT_EQ(StakesSide(f.attacker, f.defender), 1);
    f.a().formation = formationCloseOrder;
    f.d().formation = formationCloseOrder;
    f.preview(1);
    EXPECT_EQ(combatData.logLines, (std::vector<std::string>{"Def Stake Val: 1"}));
    EXPECT_EQ(combatData.modifierLines.at(1), "(-2) Attacking to stakes");
    HexAt(hd).stakesSymbol = 122;  // facing away
    EXPECT_EQ(StakesSide(f.attacker, f.defender), 0);
    // The defender's stakes are cleared first, so that only the attacker's can decide the next
    // answers.
    HexAt(hd).stakesSymbol = -1;
    HexAt(ha).stakesSymbol = 122;  // facing NE and SE: towards the defender
    EXPECT_EQ(StakesSide(f.attacker, f.defender), -1);
    // The sides depend on the order of the arguments: the same stakes give 1 once their owner is
    // passed as the defender.
    EXPECT_EQ(StakesSide(f.defender, f.attacker), 1);
    f.preview(1);
    EXPECT_EQ(combatData.logLines, (std::vector<std::string>{"Atk Stake Val: -1"}));
    EXPECT_EQ(combatData.modifierLines.at(1), "(-1) Attacking from stakes");
}

TEST(CloseCombat, AFightPreviewedFromAnotherHexReadsTheStakesAndMoveOfThatHex) {
    struct Case {
        bool stakesOnFromHex;  // else on the attacker's own hex, facing the defender
        std::vector<std::string> logLines;
    };
    const Case cases[] = {{true, {"Atk Stake Val: -1"}}, {false, {}}};
    for (const Case& c : cases) {
        Melee f;
        // The defender stands SE of the attacker, so its SW neighbour is the hex just south of the
        // attacker, still in front of the defender.
        const int from = GetNeighbourHex(dirSW, f.d().hexIndex);
        // Stakes on the attacker's real hex must have no effect here, because the fight is worked
        // out as if it had already left that hex.
        HexAt(c.stakesOnFromHex ? from : f.a().hexIndex).stakesSymbol = 122;  // facing NE, SE
        EXPECT_EQ(f.preview(1, false, from), 1);
        EXPECT_EQ(combatData.logLines, c.logLines) << c.stakesOnFromHex;
    }
    // A lancer that would move to the hex first fights with its lance.
    Melee f;
    f.a().combatWeapon = kLightLance;
    // The lancer has not moved this segment and would fight with the sword from its own hex. A
    // fromHex that differs from the start counts as the move.
    f.a().segmentStartHex = f.a().hexIndex;
    f.preview(1, false, GetNeighbourHex(dirSW, f.d().hexIndex));
    EXPECT_EQ(combatData.attackerWeapon, kLightLance);
}

TEST(CloseCombat, SupportCountsFriendsNorthAndSouth) {
    Melee f;
    const int hd = f.d().hexIndex;
    f.battle.addUnit(2, GetNeighbourHex(dirN, hd));
    f.battle.addUnit(2, GetNeighbourHex(dirS, hd));
    // The NE friend is also a neighbour but not in the line north to south, so the count stays at
    // 2.
    f.battle.addUnit(2, GetNeighbourHex(dirNE, hd));
    EXPECT_EQ(SupportCount(f.defender), 2);
    f.d().status = statusDisordered;
    // Disorder turns the sign: the same two friends now count as -2.
    EXPECT_EQ(SupportCount(f.defender), -2);
    EXPECT_EQ(SupportCount(f.attacker), 0);
}

// The script of an executed combat: the die, both fatigue checks, then what follows.
Script Executed(int die, Script after) {
    Script s{{8, die - 1}, {100, 0}, {100, 0}};
    s.insert(s.end(), after.begin(), after.end());
    return s;
}

// A code reads attacker/defender, and in each half a digit counts loss steps of 3 while R is a
// retreat. AE and DE eliminate one side whatever strength it has left.
TEST(CloseCombat, ResultCellsCostStrengthAndOrder) {
    struct Case {
        const char* code;
        int attackerLeft, defenderGround;
        Script after;
        int attackerLosses, defenderLosses, attackerStatus, defenderStatus;
    };
    const Case cases[] = {
        // 2 x 3 would be 6, but only 4 are left: the attacker is eliminated; the defender
        // witnesses it and gains.
        {"2-/--", 4, 0, {{3, 0}}, 4, 0, statusEliminated, statusReady},
        // One loss step on rough ground: 3 losses and a disorder step; both witness.
        {"--/1-", 20, -1, {{3, 0}, {3, 0}}, 0, 3, statusReady, statusDisrupted},
        // A retreat result is one disorder step.
        {"-R/--", 20, 0, {}, 0, 0, statusDisrupted, statusReady},
        {"AE", 20, 0, {{3, 0}}, 20, 0, statusEliminated, statusReady},
        {"DE", 20, 0, {{3, 0}}, 0, 20, statusReady, statusEliminated},
    };
    for (const Case& c : cases) {
        Melee f;
        // Units start with 20 strength points, so a unit with 4 left has lost 16.
        f.a().strengthLost = 20 - c.attackerLeft;
        HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("02 Rough", 1, 1, c.defenderGround);
        // No die is scripted, because the result code is handed over directly. The fatigue checks
        // come first, then the draws named in the case.
        Script script{{100, 0}, {100, 0}};  // both fatigue checks
        script.insert(script.end(), c.after.begin(), c.after.end());
        ScriptedRandom random(kCrt, script);
        // The record has to be reset by hand, because this test skips the resolution that would do
        // it. The 1 marks the fight as executed.
        ResetCombatData(1);
        ApplyCloseCombatResult(c.code, f.attacker, f.defender);
        random.expectAllUsed();
        EXPECT_EQ(combatData.execute, 1) << c.code;
        EXPECT_EQ(combatData.attackerLosses, c.attackerLosses) << c.code;
        EXPECT_EQ(combatData.defenderLosses, c.defenderLosses) << c.code;
        EXPECT_EQ(f.a().status, c.attackerStatus) << c.code;
        EXPECT_EQ(f.d().status, c.defenderStatus) << c.code;
        EXPECT_EQ(f.a().meleesThisSegment, 1);
        EXPECT_EQ(f.d().meleeCount, 1);
        EXPECT_EQ(combatData.attackerMoraleBefore, 60);
    }
}

TEST(CloseCombat, TheRecordKeepsWhatEachSideGainedAndLostInMorale) {
    Melee f;
    HexAt(f.d().hexIndex).baseTerrain = f.battle.addTerrain("02 Rough", 1, 1, -1);
    // Both fatigue checks, then the draws of the defender's loss step on rough ground.
    ScriptedRandom random(kCrt, {{100, 0}, {100, 0}, {3, 0}, {3, 0}});
    ResetCombatData(1);
    // The 99 stands in for leftovers of an earlier fight, which the second reset has to clear.
    combatData.attackerMoraleGain = combatData.defenderMoraleLoss = 99;
    ResetCombatData(1);
    EXPECT_EQ(combatData.attackerMoraleGain, 0) << "a new resolution starts from nothing";
    ApplyCloseCombatResult("--/1-", f.attacker, f.defender);
    random.expectAllUsed();
    const combatData_struct& c = combatData;
    EXPECT_GT(c.attackerMoraleGain, 0) << "the winner gains";
    EXPECT_GT(c.defenderMoraleLoss, 0) << "the loser loses";
    // Gain and loss are kept apart, yet together they must explain the whole change between the
    // two morale values.
    EXPECT_EQ(c.attackerMoraleGain - c.attackerMoraleLoss,
              c.attackerMoraleAfter - c.attackerMoraleBefore);
    EXPECT_EQ(c.defenderMoraleGain - c.defenderMoraleLoss,
              c.defenderMoraleAfter - c.defenderMoraleBefore);
    const int gained = c.attackerMoraleGain;
    // This gain comes after the fight, so the unit's morale may change but the record must not.
    GainMorale(f.attacker, 5);
    EXPECT_EQ(combatData.attackerMoraleGain, gained) << "only the combat's own changes count";
}

TEST(CloseCombat, ARagingBattleMarksTheDefenderUntilTheNextRealResult) {
    Melee f;
    for (unit_struct* u : {&f.a(), &f.d()}) {
        u->combatWeapon = kSpear;
        u->armour = 2;
    }
    {
        ScriptedRandom random(kCrt, Executed(5, {}));
        EXPECT_EQ(ResolveCloseCombat(true, f.attacker, f.defender, false, -1), 1);
        random.expectAllUsed();
    }
    EXPECT_EQ(combatData.meleeResult, "NE");
    EXPECT_EQ(combatData.ragingBattleResult, 1);
    EXPECT_EQ(f.d().ragingBattle, 1);
    EXPECT_EQ(GroupAt(f.attackerGroup).meleesFought, 1);
    EXPECT_EQ(GroupAt(f.defenderGroup).meleesFought, 1);
    // The +1 for the raging battle lifts die 4 to 5, again "NE". As a preview it must leave the
    // mark alone, or the fight below would lose its +1.
    f.preview(4);
    EXPECT_EQ(combatData.meleeResult, "NE");  // 4 + 1 raging battle
    EXPECT_EQ(f.d().ragingBattle, 1);
    {
        // Die 2 + 1: "-R/--", the attacker takes a disorder step.
        ScriptedRandom random(kCrt, Executed(2, {}));
        ResolveCloseCombat(true, f.attacker, f.defender, false, -1);
        random.expectAllUsed();
    }
    EXPECT_EQ(combatData.meleeResult, "-R/--");
    EXPECT_EQ(f.d().ragingBattle, 0);
    EXPECT_EQ(f.a().status, statusDisrupted);
    EXPECT_EQ(combatData.attackerEffect, 1);
}

TEST(CloseCombat, UnitsThatAreNotNeighboursDoNotFight) {
    Melee f;
    f.battle.moveUnit(f.defender, f.battle.hex(4, 8));
    // Old text shows that even a refused fight empties the log, so no reader takes the last
    // fight's lines for this one.
    combatData.logLines = {"old"};
    ScriptedRandom random(kCrt, {});
    EXPECT_EQ(ResolveCloseCombat(true, f.attacker, f.defender, false, -1), 0);
    EXPECT_TRUE(combatData.logLines.empty());
    EXPECT_EQ(ResolveCloseCombat(true, f.attacker, 99, false, -1), 0);
    EXPECT_EQ(ResolveCloseCombat(true, -1, f.defender, false, -1), 0);
    // From a hex next to the defender the same pair can fight.
    ScriptedRandom die(kCrt, {{8, 0}});
    // Only the attacker's place is replaced: hex (4, 7) touches the defender at (4, 8), while the
    // unit itself stays at (4, 4).
    EXPECT_EQ(ResolveCloseCombat(false, f.attacker, f.defender, false, f.battle.hex(4, 7)), 1);
}

TEST(CloseCombat, TheWinnerMayAdvanceOnlyIntoOpenEnoughGround) {
    Melee f;
    const int empty = f.battle.hex(2, 2);
    EXPECT_TRUE(CanEnterHex(f.attacker, empty));
    EXPECT_FALSE(CanEnterHex(f.attacker, f.d().hexIndex));
    // The modifier decides here, not the cost: the scrub below costs the same 2 but has -2 and may
    // be entered.
    HexAt(empty).baseTerrain = f.battle.addTerrain("01 Wood", 2, 1, 3);
    EXPECT_FALSE(CanEnterHex(f.attacker, empty));
    HexAt(empty).baseTerrain = f.battle.addTerrain("01 Scrub", 2, 1, -2);
    EXPECT_TRUE(CanEnterHex(f.attacker, empty));
    HexAt(empty).baseTerrain = f.battle.addTerrain("01 Cliff", 0, 1, 5);
    EXPECT_TRUE(CanEnterHex(f.attacker, empty));  // cost 0 is not refused
    f.a().status = statusRouted;
    // The hex is empty and unchanged, so the refusal can only come from the rout.
    EXPECT_FALSE(CanEnterHex(f.attacker, f.battle.hex(2, 3)));
}

// Facing has two values, 0 for east and 1 for west, and only the column decides. A hex in the same
// column lies on neither side, so the unit keeps its facing.
TEST(CloseCombat, UnitsTurnToFaceAHexBehindThem) {
    Melee f;
    const int from = f.a().hexIndex;
    TurnToFaceHex(f.attacker, from, f.battle.hex(4, 5));
    EXPECT_EQ(f.a().facing, 0);
    TurnToFaceHex(f.attacker, from, f.battle.hex(2, 4));  // same column
    EXPECT_EQ(f.a().facing, 0);
    TurnToFaceHex(f.attacker, from, f.battle.hex(4, 3));
    EXPECT_EQ(f.a().facing, 1);
    TurnToFaceHex(f.attacker, from, f.battle.hex(4, 5));
    EXPECT_EQ(f.a().facing, 0);
}

TEST(CloseCombat, OffensiveActionIsRefusedInItsOrder) {
    struct Case {
        void (*set)(Melee& f);
        int answer;
    };
    // Two cases break two rules at once to fix the order: a past melee (-1) is reported before the
    // skirmish formation (-2), and fatigue (-9) before the group's hold order (-8), although its
    // number is the larger one.
    const Case cases[] = {
        {[](Melee&) {}, 1},
        {[](Melee& f) {
             f.a().meleesThisSegment = 1;
             f.a().formation = formationSkirmish;
         },
         -1},
        {[](Melee& f) { f.a().formation = formationSkirmish; }, -2},
        {[](Melee& f) { f.a().formation = formationSquare; }, -3},
        {[](Melee& f) { f.a().status = statusRouted; }, -4},
        {[](Melee& f) { f.a().missileProtection = 2; }, -5},
        {[](Melee& f) { f.a().missileWeapon = 12; }, -6},
        {[](Melee& f) { f.a().unitType = 3; }, -7},
        {[](Melee& f) {
             f.a().fatigue = 4;
             GroupAt(f.attackerGroup).holding = 1;
         },
         -9},
        {[](Melee& f) { GroupAt(f.attackerGroup).holding = 1; }, -8},
    };
    for (const Case& c : cases) {
        Melee f;
        c.set(f);
        EXPECT_EQ(CanUnitAttack(f.attacker), c.answer);
    }
}

TEST(CloseCombat, AdjacentEnemiesAndCounterAttackers) {
    Melee f;
    const int ha = f.a().hexIndex;
    const int north = f.battle.addUnit(2, GetNeighbourHex(dirN, ha));
    const int behind = f.battle.addUnit(2, GetNeighbourHex(dirSW, ha));
    f.battle.addUnit(1, GetNeighbourHex(dirS, ha));
    EXPECT_EQ(ListAdjacentEnemies(f.attacker), 3);
    // The enemies come in clockwise order from north: N, SE, SW. The friend to the south is left
    // out.
    EXPECT_EQ(f.a().adjacentEnemies, (std::vector<int>{north, f.defender, behind}));
    // The SE defender faces the attacker; the N enemy faces the other way from it; the SW enemy
    // faces west, away from it.
    std::vector<int> counter;
    EXPECT_EQ(ListCounterAttackers(f.attacker, counter), 2);
    EXPECT_EQ(counter, (std::vector<int>{north, f.defender}));
    // Both are turned east. This drops the N enemy and brings in the SW one, while fatigue 3 drops
    // the defender although it still faces the attacker. The vector is refilled by the call, not
    // added to.
    UnitAt(north).facing = 0;
    UnitAt(behind).facing = 0;
    f.d().fatigue = 3;
    EXPECT_EQ(ListCounterAttackers(f.attacker, counter), 1);
    EXPECT_EQ(counter, (std::vector<int>{behind}));
    f.a().formation = formationSquare;
    EXPECT_EQ(ListAdjacentEnemies(f.attacker), -99);
    // A refused call also empties the list, so the three enemies found earlier do not linger.
    EXPECT_TRUE(f.a().adjacentEnemies.empty());
    EXPECT_EQ(ListAdjacentEnemies(77), -5);
}

TEST(CloseCombat, ArmourClassIsAtLeastOne) {
    Melee f;
    // The fixture's plain unit already rates 1, and armour 4 rates 5, so the class is not the
    // armour value itself.
    EXPECT_EQ(UnitArmourClass(f.attacker), 1);
    f.a().armour = 4;
    EXPECT_EQ(UnitArmourClass(f.attacker), 5);
}

}  // namespace
