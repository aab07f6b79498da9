/*
 * Checks the missile fire rules by putting a few units on a small board, setting the fields that
 * matter and replaying scripted random draws. Most tests walk a table of cases and build a fresh
 * fixture for each, because the rules read and write shared globals such as combatData,
 * gameSettings, movementInProgress and StandingOrders. A draw is written as bound and value, so
 * {10, 9} answers a ten-way roll with 9. The script also fixes the order of an executed shot: fire
 * modifier, ammunition, misfire, then morale or witness rolls. A rule that adds, drops or reorders
 * a draw therefore breaks these tests even when its result is the same.
 */
#include "battle/rules/missile_fire.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/orders/melee_orders.h"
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

using support::kLongBow;
constexpr int kCrossBow = 7;
constexpr int kHandCannon = 9;
using support::kEarlyHvyGun;

// A West archer in row 4, column 2, facing east, and an East target in the same row whose path
// distance from the archer is 6 (half the long bow's range).
struct ArcherAndTarget {
    // The board is 16 columns by 9 rows, while hex() takes the row first. Both fixtures need the
    // width, as their units stand as far out as columns 9 and 12.
    support::BattleFixture battle{16, 9};
    support::RecordingWindow window;
    int archer;
    int target;
    ArcherAndTarget() {
        archer = battle.addUnit(1, battle.hex(4, 2));
        target = battle.addUnit(2, battle.hex(4, 9));
        unit_struct& a = UnitAt(archer);
        a.missileWeapon = kLongBow;
        // Four shots is the one nonzero count used here for which firing makes no ammunition draw,
        // so scripts built on this fixture need no entry for it unless a test changes the
        // ammunition.
        a.missileAmmo = 4;
        a.formation = formationNone;
        UnitAt(target).formation = formationNone;
    }
};

// A preview passes false for execution and must not touch the random source, hence the empty
// script. It uses a fixed 4 in place of the roll, so a peasant's -2 gives modifier 2. With fire
// strength 80, 20 men reach column (1600 + 100) div 200 = 8, and column 8 with modifier 2 reads
// "M".
TEST(MissileFire, PeasantLongBowPreviewAtHalfRangeGivesMoraleCheckResult) {
    ArcherAndTarget f;
    UnitAt(f.archer).troopClass = 0;
    // Distance 6 is the one point where neither range modifier applies: 5 would add 1 and 7 would
    // take 1 away. The test stops here if the geometry differs, since the numbers below depend on
    // it.
    ASSERT_EQ(GetUnitPathDistance(f.archer, f.target), 6);
    ScriptedRandom random(kCrt, {});
    ResolveMissileFire(false, f.archer, f.target);
    EXPECT_EQ(combatData.combatKind, 2);
    EXPECT_EQ(combatData.execute, 0);
    EXPECT_EQ(combatData.fireColumn, 8);
    EXPECT_EQ(combatData.fireModifier, 2);
    EXPECT_EQ(combatData.fireResult, "M");
    EXPECT_EQ(combatData.fireEstimate, 3);
    EXPECT_EQ(combatData.modifierLines, (std::vector<std::string>{"(-2) Peasant Firing"}));
    EXPECT_EQ(combatData.logLines,
              (std::vector<std::string>{"Attacker Facing 0", "Defender Facing 1", "LOS: 1",
                                        "Raw Fire Str Vs AC: 80", "Random Fire Mod: 4",
                                        "Adj Fire Mod: 2", "Final Fire Mod: 2"}));
    // A preview may fill combatData, but the firer has to keep its ammunition and its shot count.
    EXPECT_EQ(UnitAt(f.archer).missileAmmo, 4);
    EXPECT_EQ(UnitAt(f.archer).shotsThisSegment, 0);
}

// The column is strength times the weapon's value against the armour, plus 100, divided by 200
// with the remainder dropped: 20 x 40 + 100 = 900 gives 4. Zero means the unit has a missile
// weapon but cannot use it now, while -1 means there is no weapon at all.
TEST(MissileFire, FireColumnFollowsStrengthWeaponAndReadiness) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    struct Case {
        int weapon, strength, lost, status, ammo, armour;
        bool needAmmo;
        int column;
    };
    const Case cases[] = {
        {kLongBow, 20, 0, 1, 4, 0, true, 8},     // (20 x 80 + 100) div 200
        {kLongBow, 20, 0, 1, 4, 4, true, 4},     // 20 x 40 = 800: 4 (4.5 rounds up)
        {kLongBow, 20, 0, 1, 0, 0, true, 0},     // out of ammunition
        {kLongBow, 20, 0, 1, 0, 0, false, 8},    // ammunition not asked for
        {kLongBow, 20, 0, 4, 4, 0, true, 0},     // routed
        {kLongBow, 20, 0, 5, 4, 0, true, 0},     // broken
        {kLongBow, 20, 20, 1, 4, 0, true, 0},    // no men left
        {kEarlyHvyGun, 5, 0, 1, 4, 0, true, 4},  // a heavy gun fires as 20 men: 1500 -> 7
        {0, 20, 0, 1, 4, 0, true, -1},           // no missile weapon
    };
    for (const Case& c : cases) {
        // One unit serves every row, so each field that a row varies is written again here. A
        // field left out would carry its value over from the row before.
        unit_struct& u = UnitAt(unit);
        u.missileWeapon = c.weapon;
        u.strength = c.strength;
        u.strengthLost = c.lost;
        u.status = c.status;
        u.missileAmmo = c.ammo;
        // The heavy gun row takes its expectation from this formula and not from its column field.
        // The unit's own strength of 5 plays no part in it.
        const int expected = c.weapon == kEarlyHvyGun ? (20 * 70 + 100) / 200 : c.column;
        EXPECT_EQ(ComputeFireColumn(unit, c.armour, c.needAmmo), expected)
            << c.weapon << " " << c.strength << " " << c.status;
    }
    // Index -1, meaning no unit, gets the same answer as a unit without a missile weapon.
    EXPECT_EQ(ComputeFireColumn(-1, 0, false), -1);
}

// The sum of roll and modifiers is logged as it stands, then held between 0 and 9 for the table
// lookup, and the column is capped at 9 as well. In the first row 0 - 2 - 1 = -3 is logged but 0
// is used; in the last, 40 x 80 + 100 = 3300 gives 16, used as 9.
TEST(MissileFire, ModifierAndColumnAreClampedToTheTable) {
    struct Case {
        int troopClass, firerStatus, targetFormation, strength, roll;
        int adjusted, modifier, column;
        const char* result;
    };
    const Case cases[] = {
        // Peasant (-2), Disrupted (-1), roll 0: -3 is used as 0.
        {0, statusDisrupted, formationNone, 20, 0, -3, 0, 8, "-"},
        // Elite (+2), target in close order (+1), roll 9: 12 is used as 9.
        {4, statusReady, formationCloseOrder, 20, 9, 12, 9, 8, "1"},
        // 40 men: column 16 is used as 9.
        {2, statusReady, formationNone, 40, 5, 5, 5, 9, "1"},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        unit_struct& a = UnitAt(f.archer);
        a.troopClass = c.troopClass;
        a.status = c.firerStatus;
        a.strength = c.strength;
        UnitAt(f.target).formation = c.targetFormation;
        UnitAt(f.target).strength = 200;  // the losses leave the target steady
        // The first entry is the fire modifier roll and the second the misfire roll, where 99 is
        // high enough to avoid a misfire. No ammunition roll comes between them because the archer
        // has four shots.
        Script script{{10, c.roll}, {100, 99}};
        if (std::string(c.result) == "1") {
            script.push_back({3, 0});  // the target witnesses its own loss
        }
        // The script has to be complete before it is handed over, so the optional witness roll is
        // appended first.
        ScriptedRandom random(kCrt, script);
        ResolveMissileFire(true, f.archer, f.target);
        random.expectAllUsed();
        // Entry 5 of the log is the sum before clamping, as the full log in the preview test
        // shows. A new log line ahead of it would shift this index.
        EXPECT_EQ(combatData.logLines.at(5), "Adj Fire Mod: " + std::to_string(c.adjusted));
        EXPECT_EQ(combatData.fireModifier, c.modifier);
        EXPECT_EQ(combatData.fireColumn, c.column);
        EXPECT_EQ(combatData.fireResult, c.result);
    }
}

// Each case changes one circumstance and compares the whole list of lines, so it also proves that
// nothing else was added. Weather and the moving flag are globals, so one case must not leave them
// set for the next; building the fixture anew is what this relies on.
TEST(MissileFire, EachSituationAddsItsModifierLine) {
    struct Case {
        const char* line;
        // A plain function pointer accepts only lambdas without captures, so a setter works
        // through its two unit indexes and the globals.
        void (*set)(int archer, int target);
    };
    const Case cases[] = {
        {"(-1) Militia Firing", [](int a, int) { UnitAt(a).troopClass = 1; }},
        {"(1) Noble Firing", [](int a, int) { UnitAt(a).troopClass = 3; }},
        {"(3) Hero Firing", [](int a, int) { UnitAt(a).troopClass = 5; }},
        {"(-2) Firing Unit DisOrdered", [](int a, int) { UnitAt(a).status = statusDisordered; }},
        {"(-1) Target in ShieldWall",
         [](int, int t) { UnitAt(t).formation = formationShieldwall; }},
        {"(-2) Target in Skirmish Order",
         [](int, int t) { UnitAt(t).formation = formationSkirmish; }},
        {"(-2) Firing thru Pavise", [](int, int t) { UnitAt(t).missileProtection = 2; }},
        {"(-4) Targeting Leader", [](int, int t) { UnitAt(t).isGroupLeader = 1; }},
        {"(-1) Rain", [](int, int) { gameSettings.weather = weatherRain; }},
        {"(-2) Hvy Rain", [](int, int) { gameSettings.weather = weatherHeavyRain; }},
        {"(-1) Snow", [](int, int) { gameSettings.weather = weatherSnow; }},
        {"(-2) Hvy Snow", [](int, int) { gameSettings.weather = weatherHeavySnow; }},
        {"(-1) Target is Moving", [](int, int) { movementInProgress = true; }},
        {"(-1) Firing over Effective Range",
         [](int, int t) {
             // Occupancy is held twice, in the hex and in the unit, and both must agree. The old
             // hex is emptied first, while the unit still knows it; then the index moves one
             // column away, making the distance 7, and the new hex is filled.
             HexAt(UnitAt(t).hexIndex).unitIndex = -1;
             UnitAt(t).hexIndex += 1;
             HexAt(UnitAt(t).hexIndex).unitIndex = t;
         }},
        {"(1) Firing within Effective Range",
         [](int, int t) {
             // The same three steps in the other direction bring the target to distance 5, one
             // less than half the long bow's range.
             HexAt(UnitAt(t).hexIndex).unitIndex = -1;
             UnitAt(t).hexIndex -= 1;
             HexAt(UnitAt(t).hexIndex).unitIndex = t;
         }},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        c.set(f.archer, f.target);
        ResolveMissileFire(false, f.archer, f.target);
        EXPECT_EQ(combatData.modifierLines, (std::vector<std::string>{c.line})) << c.line;
    }
}

// The target stands on the hill terrain and a friendly unit stands on the same terrain between it
// and the archer. Both conditions must be reported, with the upward angle ahead of the overhead
// fire, because the comparison includes the order.
TEST(MissileFire, UpwardAndOverheadShotsAreMarked) {
    ArcherAndTarget f;
    const int hill = f.battle.addTerrain("01 Hill", 1, 2);
    HexAt(UnitAt(f.target).hexIndex).baseTerrain = hill;
    HexAt(f.battle.hex(4, 7)).baseTerrain = hill;
    f.battle.addUnit(1, f.battle.hex(4, 7));
    ResolveMissileFire(false, f.archer, f.target);
    EXPECT_EQ(combatData.modifierLines,
              (std::vector<std::string>{"(-1) Firing Upward Angle", "(-2) OverHead Fire"}));
    EXPECT_EQ(combatData.overheadFire, 1);
}

TEST(MissileFire, AHitCostsThreeMenAndSpendsShotAndActionPoint) {
    ArcherAndTarget f;
    UnitAt(f.archer).strength = 40;  // column 9
    // A last shot is used up without a draw, so the script goes straight from the modifier to the
    // misfire roll.
    UnitAt(f.archer).missileAmmo = 1;
    // Fire modifier 9, no misfire (99 is not below 2), then the target's witnesses (itself).
    ScriptedRandom random(kCrt, {{10, 9}, {100, 99}, {3, 0}});
    ResolveMissileFire(true, f.archer, f.target);
    random.expectAllUsed();
    EXPECT_EQ(combatData.execute, 1);
    // The result is the table's text and not a number of men: "1" stands for the loss of 3 checked
    // in the next line.
    EXPECT_EQ(combatData.fireResult, "1");
    EXPECT_EQ(combatData.fireLosses, 3);
    EXPECT_EQ(combatData.fireEffect, 0);
    EXPECT_EQ(combatData.misfired, 0);
    const unit_struct& t = UnitAt(f.target);
    EXPECT_EQ(t.strengthLost, 3);
    // (60 + 85) div 2 = 72 is above 60, so 55; then 1 lost as a witness of its own loss.
    EXPECT_EQ(t.morale, 54);
    const unit_struct& a = UnitAt(f.archer);
    EXPECT_EQ(a.missileAmmo, 0);
    EXPECT_EQ(a.shotsThisSegment, 1);
    EXPECT_EQ(a.actionPointsLeft, 9);
    EXPECT_EQ(turnStats[1][2], 3);
}

// One shot left is spent without a roll, and four are left untouched without one. With two, a
// five-way draw of 4 spends a shot and 3 keeps it; with three, a ten-way draw of 9 spends one and
// 8 keeps it.
TEST(MissileFire, AmmunitionIsUsedUpByItsOwnOdds) {
    struct Case {
        int ammo;
        Script draws;  // after the fire modifier, before the misfire roll
        int after;
    };
    const Case cases[] = {
        {1, {}, 0},        {2, {{5, 4}}, 1}, {2, {{5, 3}}, 2}, {3, {{10, 9}}, 2},
        {3, {{10, 8}}, 3}, {4, {}, 4},       {0, {}, 0},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        UnitAt(f.archer).missileAmmo = c.ammo;
        // A modifier roll of 0 gives no loss and no morale check, so nothing is drawn after the
        // misfire roll and the script stays the same apart from the ammunition entry.
        Script script{{10, 0}};
        script.insert(script.end(), c.draws.begin(), c.draws.end());
        script.push_back({100, 99});
        ScriptedRandom random(kCrt, script);
        // This runs for the row with no ammunition too: the modifier and misfire rolls are still
        // drawn, and the count stays at 0 instead of going negative.
        ResolveMissileFire(true, f.archer, f.target);
        random.expectAllUsed();
        EXPECT_EQ(UnitAt(f.archer).missileAmmo, c.after) << c.ammo;
    }
}

// A shot misfires when the percentage draw is below the weapon's chance plus the weather's share.
// For the hand cannon in heavy rain that is 20 + 20 = 40, so 39 misfires and 40 does not. The rows
// sit on or beside such limits, to catch an off-by-one comparison.
TEST(MissileFire, AMisfireSpendsTheShotButSparesTheTarget) {
    struct Case {
        int weapon, weather, roll;
        bool misfires;
    };
    const Case cases[] = {
        {kLongBow, weatherClear, 1, true},                                             // 2 %
        {kLongBow, weatherClear, 2, false},         {kLongBow, weatherRain, 3, true},  // 2 + 2
        {kLongBow, weatherHeavyRain, 6, true},                                         // 2 + 5
        {kHandCannon, weatherRain, 29, true},                                          // 20 + 10
        {kHandCannon, weatherHeavyRain, 39, true},                                     // 20 + 20
        {kHandCannon, weatherHeavyRain, 40, false},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        UnitAt(f.archer).missileWeapon = c.weapon;
        // With one shot left the ammunition goes to 0 for certain, which lets the check below show
        // that a misfire costs the shot as well.
        UnitAt(f.archer).missileAmmo = 1;
        UnitAt(f.archer).strength = 200;
        UnitAt(f.target).strength = 200;
        gameSettings.weather = c.weather;
        Script script{{10, 9}, {100, c.roll}};
        // Only a shot that goes off causes a loss, and only a loss brings the three-way witness
        // roll. A misfire ends the script at its own roll.
        if (!c.misfires) {
            script.push_back({3, 0});
        }
        ScriptedRandom random(kCrt, script);
        ResolveMissileFire(true, f.archer, f.target);
        random.expectAllUsed();
        EXPECT_EQ(combatData.misfired, c.misfires ? 1 : 0) << c.weapon << " " << c.roll;
        EXPECT_EQ(UnitAt(f.target).strengthLost, c.misfires ? 0 : 3);
        EXPECT_EQ(UnitAt(f.archer).missileAmmo, 0);
        EXPECT_EQ(UnitAt(f.archer).shotsThisSegment, 1);
    }
}

// Heavy rain raises the misfire chance of the weapons in the test above, but a weapon with no
// chance of its own must not even roll. The script holds just the modifier draw, so a misfire roll
// would find no entry.
TEST(MissileFire, AWeaponThatCannotMisfireNeverDrawsForIt) {
    ArcherAndTarget f;
    UnitAt(f.archer).missileWeapon = 1;  // throwing axe, range 2
    // The target has to come closer because the fixture's distance of 6 is beyond this weapon's
    // range.
    f.battle.moveUnit(f.target, f.battle.hex(4, 4));
    gameSettings.weather = weatherHeavyRain;
    ScriptedRandom random(kCrt, {{10, 0}});
    ResolveMissileFire(true, f.archer, f.target);
    random.expectAllUsed();
    EXPECT_EQ(combatData.misfired, 0);
}

// A peasant's -2 turns the roll of 4 into modifier 2. The morale check is drawn last, after the
// misfire roll.
TEST(MissileFire, MoraleResultChecksTheTarget) {
    struct Case {
        int roll;
        int check;
        int status;
    };
    // Column 8, modifier 2 gives "M"; the target's morale 60 passes on 60 or less.
    const Case cases[] = {{59, 1, statusReady}, {60, -1, statusDisrupted}};
    for (const Case& c : cases) {
        ArcherAndTarget f;
        UnitAt(f.archer).troopClass = 0;
        ScriptedRandom random(kCrt, {{10, 4}, {100, 99}, {100, c.roll}});
        ResolveMissileFire(true, f.archer, f.target);
        random.expectAllUsed();
        EXPECT_EQ(combatData.fireResult, "M");
        EXPECT_EQ(combatData.moraleCheckResult, c.check);
        EXPECT_EQ(combatData.fireEffect, c.check == 1 ? 0 : 1);
        EXPECT_EQ(UnitAt(f.target).status, c.status);
    }
}

// The answer has three values: 1 for a clear shot, -1 for a shot that must arc over a unit in the
// way, and 0 for a refusal. Callers that treat it as a plain yes or no would take -1 for a clear
// shot.
TEST(MissileFire, CanFireAtRefusesInItsOrder) {
    struct Case {
        const char* what;
        // The setters take the whole fixture, not just unit indexes, because some of them add
        // terrain or further units.
        void (*set)(ArcherAndTarget& f);
        int answer;
    };
    const Case cases[] = {
        {"clear shot", [](ArcherAndTarget&) {}, 1},
        {"shots used", [](ArcherAndTarget& f) { UnitAt(f.archer).shotsThisSegment = 2; }, 0},
        {"firer in broken ground",
         [](ArcherAndTarget& f) {
             // The last argument decides this case: ground with -3 stops the firer, while the next
             // case shows that -2 still allows the shot.
             HexAt(UnitAt(f.archer).hexIndex).baseTerrain =
                 f.battle.addTerrain("02 Rocks", 2, 1, -3);
         },
         0},
        {"firer on -2 ground",
         [](ArcherAndTarget& f) {
             HexAt(UnitAt(f.archer).hexIndex).baseTerrain =
                 f.battle.addTerrain("02 Scrub", 2, 1, -2);
         },
         1},
        {"target behind", [](ArcherAndTarget& f) { UnitAt(f.archer).facing = 1; }, 0},
        {"out of range", [](ArcherAndTarget& f) { UnitAt(f.archer).missileWeapon = 3; },
         0},  // sling, range 4
        {"fog",
         [](ArcherAndTarget& f) {
             (void)f;
             gameSettings.weather = weatherFog;
         },
         0},
        {"screened, arcing", [](ArcherAndTarget& f) { f.battle.addUnit(1, f.battle.hex(4, 5)); },
         -1},
        {"screened crossbow",
         [](ArcherAndTarget& f) {
             // The screen is in the same hex as in the arcing case, but a crossbow is refused
             // where the long bow gets -1.
             UnitAt(f.archer).missileWeapon = kCrossBow;
             f.battle.addUnit(1, f.battle.hex(4, 5));
         },
         0},
        {"heavy gun with a friend next to the target",
         [](ArcherAndTarget& f) {
             // The friend stands in the row beside the target and not in the line of fire, so it
             // is its closeness to the target that refuses the gun.
             UnitAt(f.archer).missileWeapon = kEarlyHvyGun;
             f.battle.addUnit(1, f.battle.hex(3, 9));
         },
         0},
        {"heavy gun over a screen too close",
         [](ArcherAndTarget& f) {
             UnitAt(f.archer).missileWeapon = kEarlyHvyGun;
             f.battle.addUnit(1, f.battle.hex(4, 5));
         },
         0},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        c.set(f);
        EXPECT_EQ(CanFireAt(f.archer, f.target), c.answer) << c.what;
    }
    ArcherAndTarget f;
    EXPECT_EQ(CanFireAt(-1, f.target), 0);
    EXPECT_EQ(CanFireAt(f.archer, -1), 0);
}

// Passing false lists only what the archer can hit with its present facing; passing true also
// tries other facings, which adds the unit behind it. The friendly unit must appear in neither
// list.
TEST(MissileFire, FireTargetsMayBeFoundByTurningAndTheFacingIsKept) {
    ArcherAndTarget f;
    const int behind = f.battle.addUnit(2, f.battle.hex(5, 1));
    const int friendUnit = f.battle.addUnit(1, f.battle.hex(2, 6));
    (void)friendUnit;
    // A stale mark is planted here to show that listing targets clears it.
    UnitAt(f.target).fireTarget = 1;
    EXPECT_EQ(ListFireTargets(f.archer, false), 1);
    EXPECT_EQ(UnitAt(f.archer).fireTargets, (std::vector<int>{f.target}));
    EXPECT_EQ(UnitAt(f.target).fireTarget, 0);
    EXPECT_EQ(ListFireTargets(f.archer, true), 2);
    EXPECT_EQ(UnitAt(f.archer).fireTargets, (std::vector<int>{f.target, behind}));
    // Trying other facings is only a search, so the archer must end up facing as it did before.
    EXPECT_EQ(UnitAt(f.archer).facing, 0);
}

// Turning is allowed in every case, so facing cannot be the reason for the empty list. Each setter
// breaks one condition on an archer that could otherwise fire.
TEST(MissileFire, UnitsThatCannotShootHaveNoFireTargets) {
    struct Case {
        const char* what;
        void (*set)(unit_struct& a);
    };
    const Case cases[] = {
        {"no ammunition", [](unit_struct& a) { a.missileAmmo = 0; }},
        {"no action points", [](unit_struct& a) { a.actionPointsLeft = 0; }},
        {"shieldwall", [](unit_struct& a) { a.formation = formationShieldwall; }},
        {"shots used", [](unit_struct& a) { a.shotsThisSegment = 2; }},
        {"disrupted hand cannon",
         [](unit_struct& a) {
             a.missileWeapon = kHandCannon;
             a.status = statusDisrupted;
         }},
    };
    for (const Case& c : cases) {
        ArcherAndTarget f;
        c.set(UnitAt(f.archer));
        EXPECT_EQ(ListFireTargets(f.archer, true), 0) << c.what;
        EXPECT_TRUE(UnitAt(f.archer).fireTargets.empty());
    }
}

// An East archer facing west, and a West mover that began three hexes nearer the archer's back
// and now stands in range.
struct ReactionFire {
    support::BattleFixture battle{16, 9};
    int archer;
    int mover;
    ReactionFire() {
        // The mover's side is the active one, so the East archer belongs to the side that reacts.
        ActiveSide = 1;
        archer = battle.addUnit(2, battle.hex(4, 12));
        UnitAt(archer).missileWeapon = kLongBow;
        UnitAt(archer).missileAmmo = 4;
        mover = battle.addUnit(1, battle.hex(4, 8));
        // Reaction fire compares where the mover began the segment with where it is now. Going
        // from column 4 to column 8 brings it closer to the archer in column 12, which makes it a
        // valid target.
        UnitAt(mover).segmentStartHex = battle.hex(4, 4);
        // Standing orders are global and several tests below switch some on, so each fixture
        // starts by clearing them.
        StandingOrders = {};
    }
};

// The highest draw that still triggers fire is 75 when no shots have been taken and 0 after three;
// after four even a draw of 0 fails. A failed roll gives -2, which sets it apart from -1, where no
// unit was able to react.
TEST(MissileFire, ReactionFireGrowsRarerWithEachShotTaken) {
    struct Case {
        int taken, roll, chosen;
    };
    const Case cases[] = {
        {0, 75, 0}, {0, 76, -2}, {3, 0, 0}, {3, 1, -2}, {4, 0, -2},
    };
    for (const Case& c : cases) {
        ReactionFire f;
        UnitAt(f.mover).reactionFireTaken = c.taken;
        ScriptedRandom random(kCrt, {{100, c.roll}});
        // The archer's index is known only once its fixture exists, so 0 in the table stands for
        // the archer and other values are compared as they are.
        EXPECT_EQ(ChooseReactionFirer(f.mover), c.chosen == 0 ? f.archer : c.chosen)
            << c.taken << " " << c.roll;
        random.expectAllUsed();
    }
}

// No firer is chosen in these cases, and combatData.fireEstimate carries a negative code for the
// reason, a different one in each row. In the standing orders the first index is the reacting
// side, 2, and the second selects the restriction.
TEST(MissileFire, ReactionFireExclusions) {
    struct Case {
        const char* what;
        void (*set)(ReactionFire& f);
        int chosen;
        int estimate;
    };
    const Case cases[] = {
        {"mover not closing in",
         [](ReactionFire& f) { UnitAt(f.mover).segmentStartHex = f.battle.hex(4, 8); }, -1, -4},
        {"low ammunition",
         [](ReactionFire& f) {
             // With this order on, two shots left already count as low.
             StandingOrders[2][4] = 1;
             UnitAt(f.archer).missileAmmo = 2;
         },
         -1, -1},
        {"beyond effective range",
         [](ReactionFire& f) {
             StandingOrders[2][5] = 1;
             UnitAt(f.archer).missileWeapon = 3;  // sling: half range 2 below distance 3
         },
         -1, -2},
        {"single-shot weapon",
         [](ReactionFire& f) {
             StandingOrders[2][7] = 1;
             UnitAt(f.archer).missileWeapon = kCrossBow;
         },
         -1, -3},
    };
    for (const Case& c : cases) {
        ReactionFire f;
        c.set(f);
        // A draw of 0 would trigger fire, so the refusal must come from the exclusion and not from
        // luck. Whether the draw is used is not checked here.
        ScriptedRandom random(kCrt, {{100, 0}});
        EXPECT_EQ(ChooseReactionFirer(f.mover), c.chosen) << c.what;
        EXPECT_EQ(combatData.fireEstimate, c.estimate) << c.what;
    }
}

// These cases give -1 before any roll is made, as the empty scripts show. Each block builds its
// own fixture, so the order set in the first does not reach the second.
TEST(MissileFire, NoReactionFireWithoutCandidatesOrWhenExcluded) {
    {
        ReactionFire f;
        StandingOrders[2][6] = 1;
        ScriptedRandom random(kCrt, {});
        EXPECT_EQ(ChooseReactionFirer(f.mover), -1);
    }
    {
        ReactionFire f;
        UnitAt(f.archer).opportunityFired = 1;
        ScriptedRandom random(kCrt, {});
        EXPECT_EQ(ChooseReactionFirer(f.mover), -1);
    }
    {
        ReactionFire f;
        ScriptedRandom random(kCrt, {});
        EXPECT_EQ(ChooseReactionFirer(f.archer), -1);  // the mover belongs to the reacting side
    }
}

// A reacting archer that has spent its action points still answers the move, and a shot leaves
// it with none, not fewer.
TEST(MissileFire, ReactionFireLeavesASpentFirerWithNoActionPoints) {
    // Both values are at or below 75, so the archer reacts either way.
    for (int roll : {0, 50}) {
        ReactionFire f;
        support::RecordingWindow window;
        // A unit without action points gets no targets from ListFireTargets, but reaction fire
        // follows its own rule, and the cost must stop at 0.
        UnitAt(f.archer).actionPointsLeft = 0;
        support::CyclingRandom random(kCrt, {roll});
        EXPECT_EQ(OpportunityFire(window, f.mover), 1) << roll;
        EXPECT_EQ(UnitAt(f.archer).shotsThisSegment, 1) << roll;
        EXPECT_EQ(UnitAt(f.archer).actionPointsLeft, 0) << roll;
    }
}

// The two gun rows have one fixed sound and draw nothing, which -1 marks in the table. The long
// bow picks between two: a draw up to 50 gives 121 and a higher one 120.
TEST(MissileFire, WeaponNameAndShotSound) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(4, 4));
    struct Case {
        int weapon, roll, sound;
        const char* name;
    };
    const Case cases[] = {
        {kEarlyHvyGun, -1, 38, "Early Hvy Gun"},
        {kHandCannon, -1, 39, "HandCannon"},
        {kLongBow, 50, 121, "Long Bow"},
        {kLongBow, 51, 120, "Long Bow"},
    };
    for (const Case& c : cases) {
        UnitAt(unit).missileWeapon = c.weapon;
        Script script;
        if (c.roll >= 0) {
            script.push_back({100, c.roll});
        }
        // The sound is drawn from the cosmetic stream and not from kCrt, which the fire rolls use,
        // so playing a sound does not shift the rolls that decide combat.
        ScriptedRandom random(platform::RandomStream::Cosmetic, script);
        int sound = 0;
        EXPECT_EQ(MissileWeaponNameAndSound(unit, sound), c.name);
        EXPECT_EQ(sound, c.sound);
        random.expectAllUsed();
    }
}

// Three reset functions together must clear seven marks on every unit. The check runs after all
// three, so it does not tell which of them clears which mark.
TEST(MissileFire, MarkResetsClearTheirFlagsOnEveryUnit) {
    support::BattleFixture battle(16, 9);
    for (int i = 0; i < 3; ++i) {
        unit_struct& u = UnitAt(battle.addUnit(1, battle.hex(2, 2 + i)));
        u.chargeTarget = u.groupChargeTarget = u.groupFireTarget = u.fireTarget = 1;
        u.underFire = u.visible = u.spotted = 1;
    }
    ResetTurnMoveFlags();
    ResetFireFlags();
    ClearSpottingFlags();
    // The loop goes over the whole unit list and not just the first unit, so a reset that stopped
    // early would show up here.
    for (const unit_struct& u : unitList) {
        EXPECT_EQ(u.chargeTarget + u.groupChargeTarget + u.groupFireTarget + u.fireTarget +
                      u.underFire + u.visible + u.spotted,
                  0);
    }
}

}  // namespace
