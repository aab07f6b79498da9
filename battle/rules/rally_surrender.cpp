/*
 * Decides whether attacked units give up or slip away, and whether routed units return to order.
 * Evasion starts in TryEvadeAttack, which fills a list through ListEvadeHexes and weighs orders,
 * odds and a draw; EvadeToRandomHex then moves the unit to a hex of such a list. Rallying goes
 * from IsRallyCandidate through RallyAttempt, which spends the attempt but leaves the status
 * alone, to ApplyRally, which changes it.
 */
#include "battle/rules/rally_surrender.h"

#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/rules/nearest_enemy.h"

#include <algorithm>

namespace yrk {
namespace {

// The value is added to the chance of standing, so a negative one makes the defender readier to
// evade.
int FormationEvasionModifier(int formation) {
    switch (formation) {
        case formationOpenOrder:
            return -5;
        case formationCloseOrder:
            return 5;
        case formationShieldwall:
        case formationSquare:
            return 10;
        case formationWedge:
            return -5;
        case formationSkirmish:
            return -15;
        case formationLimbered:
        case formationUnLimbered:
            return 0;
        default:
            return -5;
    }
}

// The chance in percent that the defender stands.
int StandChance(int a, int d, bool charge) {
    const unit_struct& ua = UnitAt(a);
    const unit_struct& ud = UnitAt(d);
    // The sum is not clamped. Without a charge, an unmounted defender that leads no group, with
    // fatigue 1, armour 1 and open order, in neither heavy rain nor fog, gets 50 + 5 - 5 - 5 = 45,
    // plus 20 if the unit types are 1 against 2.
    int c = charge ? 60 : 50;
    if (ud.isGroupLeader != 0) {
        c -= 5 * ud.commandRating;
    }
    if (ua.unitType == 1 && ud.unitType == 2) {
        c += 20;
    }
    c += 5 * ud.fatigue;
    if (gameSettings.weather == weatherHeavyRain) {
        c += 5;
    } else if (gameSettings.weather == weatherFog) {
        c -= 10;
    }
    if (!IsMountedUnit(d) && ud.armour < 2) {
        c -= 5;
    }
    return c + FormationEvasionModifier(ud.formation);
}

}  // namespace

bool WouldSurrender(int unit, int enemy) {
    const unit_struct& u = UnitAt(unit);
    // Class 3 against class 1 refuses here, while class 3 against class 2 goes on to the next
    // test.
    if (u.troopClass == 5 || (u.troopClass > 2 && UnitAt(enemy).troopClass < 2)) {
        return false;
    }
    // A unit in better order than Disordered can still give up, but only at fatigue 4.
    if (u.status < statusDisordered && u.fatigue != 4) {
        return false;
    }
    return !MoraleCheck(unit);
}

int ListEvadeHexes(int attacker, int defender, int direction, std::vector<int>& out) {
    // Cleared before any refusal, so a negative result comes with an empty list; TryEvadeAttack
    // tests the list, not the number.
    out.clear();
    const unit_struct& ua = UnitAt(attacker);
    const unit_struct& ud = UnitAt(defender);
    const int hd = ud.hexIndex;
    const bool dMounted = IsMountedUnit(defender);
    const int ground = HexCombatTerrainModifier(hd);
    if (direction == 3)
        return -1;
    if (HexAt(hd).structureIndex >= 0)
        return -2;
    if (ud.formation == formationShieldwall)
        return -3;
    if (ud.formation == formationSquare)
        return -4;
    if (ud.unitType == 3)
        return -5;
    if (IsHeavyGunUnit(defender))
        return -6;
    if (IsMountedUnit(attacker) && !dMounted)
        return -7;
    if (!dMounted && ud.armour > 3)
        return -8;
    if (ground < 0 || ground > 2)
        return -9;
    for (int i = dirN; i <= dirNW; ++i) {
        const int h = GetNeighbourHex(i, hd);
        if (!IsValidHex(h)) {
            continue;
        }
        const hextype_struct& hex = HexAt(h);
        // The side test must come before ZocUnitOfSide, which uses side - 1 as a checked index.
        if (hex.unitIndex < 0 && (ua.side == 1 || ua.side == 2) &&
            ZocUnitOfSide(h, ua.side) == -1 && HexCombatTerrainModifier(h) == 0 &&
            GetHexMoveCost(h) != 0) {
            out.push_back(h);
        }
    }
    return static_cast<int>(out.size());
}

int EvadeToRandomHex(int unit, const std::vector<int>& hexes) {
    if (hexes.empty()) {
        return 0;
    }
    const int to = hexes.at(static_cast<std::size_t>(CrtDraw(static_cast<int>(hexes.size()))));
    unit_struct& u = UnitAt(unit);
    const int from = u.hexIndex;
    StepOntoHex(unit, to);
    u.formation = formationNone;
    if (markedHex == from) {
        markedHex = to;
    }
    // Contacts are tested from the unit's current hex, so this has to follow the step.
    MarkContactWithEnemies(unit);
    return 1;
}

int TryEvadeAttack(int attacker, int defender, bool charge, int direction, std::vector<int>& out) {
    const int r = ListEvadeHexes(attacker, defender, direction, out);
    if (out.empty()) {
        return r;
    }
    const unit_struct& ud = UnitAt(defender);
    // From here on the list stays filled even when the answer is a refusal, so only a return value
    // of 1 means that the defender evades.
    if (HexAt(ud.hexIndex).stakesSymbol > 0) {
        return -10;
    }
    const standingOrders_t& orders = StandingOrders.at(static_cast<std::size_t>(ud.side));
    int order = orders[0];
    if (ud.isGroupLeader != 0 && orders[2] != 0) {
        order = 1;
    }
    if (order == 2) {
        // Order 2 makes the decision depend on the odds, read from the shared combatData after
        // this call. A column of 1 or less goes on to the draw below.
        ResolveCloseCombat(false, attacker, defender, charge, -1);
        if (combatData.oddsColumn > 1) {
            return -11;
        }
    }
    if (order == 3) {
        return -12;
    }
    if (direction == 3) {
        return -15;
    }
    // With a stand chance of 45 the draws 46 to 99 evade, 54 of 100.
    return CrtDraw(100) > StandChance(attacker, defender, charge) ? 1 : -20;
}

bool IsRallyCandidate(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status != statusRouted || u.rallyAttempts == 1 || u.actionPointsLeft == 0 ||
        u.troopClass < 2) {
        return false;
    }
    if (!IsValidGroup(u.battleGroup)) {
        return true;
    }
    const int state = GroupAt(u.battleGroup).GroupState;
    return state == 1 || state == 2;
}

bool RallyAttempt(int unit) {
    unit_struct& u = UnitAt(unit);
    // The attempt and the point are spent before the check, so a failure costs them too. A first
    // attempt brings the count to 1, which IsRallyCandidate refuses.
    ++u.rallyAttempts;
    u.actionPointsLeft = std::max(0, u.actionPointsLeft - 1);
    return MoraleCheck(unit);
}

void ApplyRally(int unit) {
    unit_struct& u = UnitAt(unit);
    // The status must change before IsNearestEnemyBehind is asked, since that returns false for a
    // routed unit. As for the morale, a base of 80 gives 60.
    u.status = statusDisrupted;
    u.morale = u.baseMorale * 75 / 100;
    u.actionPointsLeft = 0;
    if (IsNearestEnemyBehind(unit)) {
        ChangeFacing(unit, true);
    }
    ComputeZonesOfControl();  // a rallied unit holds its zone again
}

}  // namespace yrk
