/*
 * Works out which units may shoot at which, resolves single shots and picks the unit that answers
 * a moving enemy. ResolveMissileFire turns strength and armour into a column and the circumstances
 * into a row, reads the result from fireResultsTable, then either stops with an estimate or
 * charges the firer and applies the result. CanFireAt is the gate that both ListFireTargets and
 * ChooseReactionFirer pass candidates through. Reaction fire rates its candidates by running
 * previews, so the shared combatData is overwritten by each preview as well as by each real shot.
 */
#include "battle/rules/missile_fire.h"

#include "platform/core/random.h"

#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/sight.h"
#include "scenario/combat_tables.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"

#include <algorithm>

namespace yrk {
namespace {

// Both lookups are bounds-checked: an index outside the table, negative ones included, throws
// instead of reading past it.
int FireStrengthCell(int weapon, int armour) {
    return fireStrengthTable.at(static_cast<std::size_t>(weapon))
        .at(static_cast<std::size_t>(armour));
}

// The fire modifier's situational adjustments, in table order.
void AddFireModifiers(int& mod, int firer, int target, int screen) {
    const unit_struct& f = UnitAt(firer);
    const unit_struct& t = UnitAt(target);
    // Half the range is the neutral distance, and each hex away from it shifts the modifier by
    // one. With range 10, a target at 8 gives 5 - 8 = -3, one at 2 gives +3, and one at 5 gives
    // nothing. An odd range rounds down, so 5 counts as 2.
    const int half = MissileWeaponRow(f.missileWeapon).range / 2;
    const int dist = GetUnitPathDistance(firer, target);
    if (half < dist) {
        AddCombatModifier(mod, half - dist, "Firing over Effective Range");
    }
    if (dist < half) {
        AddCombatModifier(mod, half - dist, "Firing within Effective Range");
    }
    // Class 2 has no case and fires without an adjustment.
    switch (f.troopClass) {
        case 0:
            AddCombatModifier(mod, -2, "Peasant Firing");
            break;
        case 1:
            AddCombatModifier(mod, -1, "Militia Firing");
            break;
        case 3:
            AddCombatModifier(mod, 1, "Noble Firing");
            break;
        case 4:
            AddCombatModifier(mod, 2, "Elite Firing");
            break;
        case 5:
            AddCombatModifier(mod, 3, "Hero Firing");
            break;
        default:
            break;
    }
    if (f.status == statusDisrupted) {
        AddCombatModifier(mod, -1, "Firing Unit Disrupted");
    }
    if (f.status == statusDisordered) {
        AddCombatModifier(mod, -2, "Firing Unit DisOrdered");
    }
    if (t.formation == formationCloseOrder) {
        AddCombatModifier(mod, 1, "Target in Close Order");
    }
    if (t.formation == formationShieldwall) {
        AddCombatModifier(mod, -1, "Target in ShieldWall");
    }
    if (t.formation == formationSkirmish) {
        AddCombatModifier(mod, -2, "Target in Skirmish Order");
    }
    // The pavise counts only while the two facings differ; a target facing the same way as the
    // firer gets nothing from it.
    if (t.missileProtection == 2 && t.facing != f.facing) {
        AddCombatModifier(mod, -2, "Firing thru Pavise");
    }
    if (GetHexElevation(f.hexIndex) < GetHexElevation(t.hexIndex)) {
        AddCombatModifier(mod, -1, "Firing Upward Angle");
    }
    switch (gameSettings.weather) {
        case weatherRain:
            AddCombatModifier(mod, -1, "Rain");
            break;
        case weatherHeavyRain:
            AddCombatModifier(mod, -2, "Hvy Rain");
            break;
        case weatherSnow:
            AddCombatModifier(mod, -1, "Snow");
            break;
        case weatherHeavySnow:
            AddCombatModifier(mod, -2, "Hvy Snow");
            break;
        default:
            break;
    }
    // A screen of 0 or more is the unit being fired over, as reported by HasLineOfSight, and -1
    // means there is none. The overheadFire flag is set for previews too.
    if (screen >= 0) {
        combatData.overheadFire = 1;
        if (IsMountedUnit(firer)) {
            AddCombatModifier(mod, -1, "Mntd OverHead Fire");
        } else {
            AddCombatModifier(mod, -2, "OverHead Fire");
        }
    }
    if (t.isGroupLeader != 0) {
        AddCombatModifier(mod, -4, "Targeting Leader");
    }
    // This is a battle-wide flag, not a property of the target.
    if (movementInProgress) {
        AddCombatModifier(mod, -1, "Target is Moving");
    }
}

// Ammunition is a level, not a count of shots. Level 3 drops to 2 only on a draw of 9 from
// CrtDraw(10), level 2 drops to 1 only on a draw of 4 from CrtDraw(5), and level 1 is used up by
// the next shot. Any other level stays as it is.
void SpendAmmunition(unit_struct& f) {
    if (f.missileAmmo == 1) {
        f.missileAmmo = 0;
    } else if (f.missileAmmo == 2) {
        if (CrtDraw(5) + 1 == 5) {
            f.missileAmmo = 1;
        }
    } else if (f.missileAmmo == 3) {
        if (CrtDraw(10) + 1 == 10) {
            f.missileAmmo = 2;
        }
    }
}

// A weapon with a base chance of 0 returns before the weather is looked at and without using a
// draw, so rain cannot make it misfire. Otherwise a powder weapon with a base of 5 in heavy rain
// misfires on draws below 25, and another weapon with the same base on draws below 10.
bool Misfires(int firer) {
    int p = MissileWeaponRow(UnitAt(firer).missileWeapon).misfirePercent;
    if (p == 0) {
        return false;
    }
    const bool powder = IsHeavyGunUnit(firer) || IsGunpowderUnit(firer);
    if (gameSettings.weather == weatherRain) {
        p += powder ? 10 : 2;
    } else if (gameSettings.weather == weatherHeavyRain) {
        p += powder ? 20 : 5;
    }
    return CrtDraw(100) < p;
}

// The reaction-fire rating of a candidate: its preview estimate or a negative exclusion code.
int ReactionRating(int e, int mover, int reactingSide, int dist) {
    // The preview fills combatData.fireEstimate, which the checks below may replace. They run in
    // sequence without returning, so when several apply the last one decides the code.
    ResolveMissileFire(false, e, mover);
    const standingOrders_t& orders = StandingOrders.at(static_cast<std::size_t>(reactingSide));
    const unit_struct& u = UnitAt(e);
    const unit_struct& m = UnitAt(mover);
    int rating = combatData.fireEstimate;
    if (orders[4] != 0 && u.missileAmmo < 3) {
        rating = -1;
    }
    if (orders[5] != 0 && MissileWeaponRow(u.missileWeapon).range / 2 < dist) {
        rating = -2;
    }
    if (orders[7] != 0 && GetMissileShotsPerTurn(e) < 2) {
        rating = -3;
    }
    // The mover must have come closer than it was at the start of its segment. Starting at 5
    // hexes, it is excluded while still at 5 or more and keeps its rating at 4.
    if (GetHexRange(u.hexIndex, m.hexIndex) >= GetHexRange(u.hexIndex, m.segmentStartHex)) {
        rating = -4;
    }
    combatData.fireEstimate = rating;
    return rating;
}

}  // namespace

int ComputeFireColumn(int unit, int armour, bool needAmmo) {
    if (unit < 0 || UnitAt(unit).missileWeapon == 0) {
        return -1;
    }
    const unit_struct& u = UnitAt(unit);
    const int remaining = GetUnitStrength(unit);
    if (remaining == 0 || u.status == statusRouted || u.status == statusBroken ||
        (needAmmo && u.missileAmmo == 0)) {
        return 0;
    }
    // Adding 100 before dividing by 200 rounds to the nearest column, halves upwards: strength 50
    // with a table value of 10 gives 600 / 200 = 3. A heavy gun counts as 20 however many men are
    // left, as long as there are some.
    const int m = IsHeavyGunUnit(unit) ? 20 : remaining;
    return (m * FireStrengthCell(u.missileWeapon, armour) + 100) / 200;
}

void ResolveMissileFire(bool execute, int firer, int target) {
    ResetCombatData(2);
    combatData_struct& c = combatData;
    c.execute = execute ? 1 : 0;
    unit_struct& f = UnitAt(firer);
    const unit_struct& t = UnitAt(target);
    int screen = -1;
    // The line of sight itself is only logged and does not stop the shot; what the calculation
    // uses is screen. Whether the shot is allowed is settled beforehand through CanFireAt.
    const bool los = HasLineOfSight(firer, target, -1, screen);
    AddCombatLogLine("Attacker Facing " + std::to_string(f.facing));
    AddCombatLogLine("Defender Facing " + std::to_string(t.facing));
    AddCombatLogLine("LOS: " + std::to_string(los ? 1 : 0));
    c.fireWeapon = f.missileWeapon;
    c.targetArmour = t.armour;
    // This has to come before SpendAmmunition, since a unit firing its last ammunition would
    // otherwise be given column 0.
    c.fireColumn = ComputeFireColumn(firer, c.targetArmour, true);
    AddCombatLogLine("Raw Fire Str Vs AC: " +
                     std::to_string(FireStrengthCell(c.fireWeapon, c.targetArmour)));
    // A preview takes a fixed 4 in place of the draw, so rating several candidates does not use up
    // random numbers here.
    int mod = execute ? CrtDraw(10) : 4;
    AddCombatLogLine("Random Fire Mod: " + std::to_string(mod));
    AddFireModifiers(mod, firer, target, screen);
    AddCombatLogLine("Adj Fire Mod: " + std::to_string(mod));
    // Row and column are forced into the table: a modifier of -3 reads row 0, and the -1 of a unit
    // without a missile weapon reads column 0.
    c.fireModifier = std::clamp(mod, 0, fireModifierRows - 1);
    c.fireColumn = std::clamp(c.fireColumn, 0, fireColumns - 1);
    AddCombatLogLine("Final Fire Mod: " + std::to_string(c.fireModifier));
    c.fireResult = std::string(fireResultsTable.at(static_cast<std::size_t>(c.fireModifier))
                                   .at(static_cast<std::size_t>(c.fireColumn)));
    if (!execute) {
        // The estimate rests on the column alone: 0 to 2 give 1, 3 to 5 give 2, and higher ones
        // give 3. Returning here keeps a preview from costing ammunition, shots or action points.
        c.fireEstimate = c.fireColumn > 5 ? 3 : (c.fireColumn > 2 ? 2 : 1);
        return;
    }
    // The costs are charged before the misfire test, so a misfire still uses up the shot.
    SpendAmmunition(f);
    f.shotsThisSegment = IsHeavyGunUnit(firer) ? 23 : f.shotsThisSegment + 1;
    f.actionPointsLeft = std::max(0, f.actionPointsLeft - 1);
    if (Misfires(firer)) {
        // The fireResult read from the table stays in combatData although it is not applied, so
        // misfired has to be checked before it.
        c.misfired = 1;
        return;
    }
    // Only the result "1" kills, and never more than are left: a target with strength 2 loses 2,
    // not 3.
    const int losses = std::min(c.fireResult == "1" ? 3 : 0, GetUnitStrength(target));
    c.fireLosses = losses;
    int disorder = 0;
    // "M" disorders the target only if it fails its morale check, while "D" does so without a
    // check.
    if (c.fireResult == "M") {
        if (MoraleCheck(target)) {
            c.moraleCheckResult = 1;
        } else {
            c.moraleCheckResult = -1;
            disorder = 1;
        }
    } else if (c.fireResult == "D") {
        disorder = 1;
    }
    c.fireEffect = ApplyCombatEffects(lossCombat, target, losses, disorder, t.hexIndex, firer);
}

// Ammunition, side and status are not looked at here; ListFireTargets tests them before it asks.
int CanFireAt(int firer, int target) {
    if (firer < 0 || target < 0) {
        return 0;
    }
    const unit_struct& f = UnitAt(firer);
    const unit_struct& t = UnitAt(target);
    if (f.shotsThisSegment >= GetMissileShotsPerTurn(firer)) {
        return 0;
    }
    if (HexCombatTerrainModifier(f.hexIndex) < -2) {
        return 0;
    }
    if (!IsHexInFrontArc(firer, t.hexIndex)) {
        return 0;
    }
    const bool heavyGun = IsHeavyGunUnit(firer);
    if (heavyGun && FindAdjacentFriendlyUnit(t.hexIndex, f.side) >= 0) {
        return 0;
    }
    const msl_wpns_struct& weapon = MissileWeaponRow(f.missileWeapon);
    const int d = GetHexRange(f.hexIndex, t.hexIndex);
    if (d > MissileRangeInWeather(firer)) {
        return 0;
    }
    int screen = -1;
    if (!HasLineOfSight(firer, target, -1, screen)) {
        return 0;
    }
    if (screen < 0) {
        return 1;
    }
    // Fire over a screening unit needs an arcing weapon, and a heavy gun must also be at least
    // half its range away: with range 20, distance 9 is refused and 10 allowed.
    if (weapon.canArc == 0 || (heavyGun && d < weapon.range / 2)) {
        return 0;
    }
    return -1;
}

int MissileRangeInWeather(int unit) {
    // The weather cap is one less than the visibility, so a visibility of 8 holds a weapon of
    // range 12 to 7.
    return std::min(MissileWeaponRow(UnitAt(unit).missileWeapon).range,
                    VisibilityRangeOfWeather(gameSettings.weather) - 1);
}

int ListFireTargets(int unit, bool mayTurn) {
    // The marks of all units are cleared even when this unit turns out to be unable to fire.
    ResetFireFlags();
    unit_struct& u = UnitAt(unit);
    u.fireTargets.clear();
    const bool powder = IsHeavyGunUnit(unit) || IsGunpowderUnit(unit);
    // Armour row 0 serves as a probe for having any fire strength at all. Powder units must be
    // Ready, while others may fire in any state below statusBroken.
    if (ComputeFireColumn(unit, 0, true) < 1 || u.actionPointsLeft == 0 ||
        u.formation == formationShieldwall || u.status >= statusBroken ||
        (powder && u.status != statusReady) || u.shotsThisSegment >= GetMissileShotsPerTurn(unit)) {
        return 0;
    }
    const int facing = u.facing;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const int candidate = static_cast<int>(i);
        if (unitList[i].side == u.side || unitList[i].status <= 0) {
            continue;
        }
        int answer = CanFireAt(unit, candidate);
        if (answer == 0 && mayTurn) {
            // The turn is not undone between candidates. The next one is tried with the facing
            // left by the last, then with the other, and the original facing is put back after the
            // loop.
            ChangeFacing(unit, false);
            answer = CanFireAt(unit, candidate);
        }
        if (answer != 0) {
            u.fireTargets.push_back(candidate);
        }
    }
    u.facing = facing;
    return static_cast<int>(u.fireTargets.size());
}

int ChooseReactionFirer(int mover) {
    const int side = ActiveSide == 1 ? 2 : 1;
    const standingOrders_t& orders = StandingOrders.at(static_cast<std::size_t>(side));
    if (orders[6] != 0 || UnitAt(mover).side == side) {
        return -1;
    }
    std::vector<int> candidates;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (u.side == side && (u.status == statusReady || u.status == statusDisrupted) &&
            u.missileWeapon != 0 && !IsHeavyGunUnit(static_cast<int>(i)) &&
            u.opportunityFired == 0) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    // Leaving before the roll means that no draw is used when nobody could have fired.
    if (candidates.empty()) {
        return -1;
    }
    // Each reaction shot the mover has already taken lowers the limit by 25: the first goes ahead
    // on draws up to 75, the third only on draws up to 25.
    if (CrtDraw(100) > 75 - 25 * UnitAt(mover).reactionFireTaken) {
        return -2;
    }
    int best = -1;
    int bestRating = 0;
    int bestDist = 0;
    for (int e : candidates) {
        if (CanFireAt(e, mover) == 0) {
            continue;
        }
        const int dist = GetUnitPathDistance(e, mover);
        const int rating = ReactionRating(e, mover, side, dist);
        // Starting from a rating of 0 shuts out the negative exclusion codes. Equal ratings go to
        // the nearer unit, and equal distances to a draw.
        if (rating > bestRating || (rating == bestRating && best >= 0 &&
                                    (dist < bestDist || (dist == bestDist && CrtDraw(100) > 50)))) {
            best = e;
            bestRating = rating;
            bestDist = dist;
        }
    }
    // combatData now holds the last candidate previewed, which need not be the one returned.
    return best;
}

std::string MissileWeaponNameAndSound(int unit, int& sound) {
    const msl_wpns_struct& weapon = MissileWeaponRow(UnitAt(unit).missileWeapon);
    if (weapon.missileWeaponKind == missileKindHeavyGun) {
        sound = 38;
    } else if (weapon.missileWeaponKind == missileKindGunpowder) {
        sound = 39;
    } else {
        // The choice between the two sounds draws from the cosmetic stream, not from CrtDraw,
        // which decides the combat rolls.
        sound = platform::RandomBelow(platform::RandomStream::Cosmetic, 100) <= 50 ? 121 : 120;
    }
    return weapon.name;
}

void ResetTurnMoveFlags() {
    for (unit_struct& u : unitList) {
        u.chargeTarget = 0;
        u.groupChargeTarget = 0;
    }
}

// The fireTargets lists are not touched; ListFireTargets empties only that of its own unit.
void ResetFireFlags() {
    for (unit_struct& u : unitList) {
        u.groupFireTarget = 0;
        u.fireTarget = 0;
        u.underFire = 0;
    }
}

}  // namespace yrk
