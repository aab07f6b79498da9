/*
 * Works out which formation a unit takes from its battle group's orders, names formations and
 * tells whether a unit may attack. A group holds one order per arm in formationOrder;
 * GroupOrderForUnit picks the slot by unit category and replaces an order the unit cannot carry
 * out, and the other order functions build on its result. The yes/no checks that return int give 1
 * for yes and 0 or a negative reason for no, so callers must compare with 1 or 0 and not use the
 * result as a truth value.
 */
#include "battle/rules/formation_orders.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"

#include <array>
#include <vector>

namespace yrk {
namespace {

// Square and wedge both need a Veteran or better unit of full strength (20).
int VeteranAtFullStrength(int unit) {
    // Class is tested before strength, so a unit of class 1 with strength 15 reports -2, not -3.
    if (UnitAt(unit).troopClass < 2) {
        return -2;
    }
    if (GetUnitStrength(unit) < 20) {
        return -3;
    }
    return 1;
}

const std::array<const char*, 9> kFormationNames = {
    "None",  "Open Order", "Close Order", "Shieldwall", "Square",
    "Wedge", "Skirmish",   "Limbered",    "UnLimbered",
};

const std::array<const char*, 9> kFormationAbbrevs = {
    "-", "OPN", "CLS", "SWL", "SQR", "WDG", "SKRM", "LM", "XLM",
};

}  // namespace

int CanUnitFormShieldwall(int unit) {
    const unit_struct& u = UnitAt(unit);
    // Shield row 3 with troopClass 1 is the least that passes.
    return GetUnitCategory(unit) == categoryInfantry && u.shield > 2 && u.troopClass > 0 ? 1 : 0;
}

int CanUnitFormSquare(int unit) {
    return GetUnitCategory(unit) != categoryInfantry ? -1 : VeteranAtFullStrength(unit);
}

int CanUnitFormWedge(int unit) {
    return GetUnitCategory(unit) == categorySupply ? -1 : VeteranAtFullStrength(unit);
}

int GroupOrderForUnit(int unit, const btlgroups_struct& g) {
    switch (GetUnitCategory(unit)) {
        case categoryInfantry: {
            const int order = g.formationOrder[0];
            // The replacement is per unit: under a shieldwall order, infantry with shield row 2
            // gets close order while better shielded units of the same group still form the wall.
            // Other orders pass through unchanged.
            if ((order == formationShieldwall && CanUnitFormShieldwall(unit) < 1) ||
                (order == formationSquare && CanUnitFormSquare(unit) < 1)) {
                return formationCloseOrder;
            }
            return order;
        }
        case categoryCavalry: {
            const int order = g.formationOrder[1];
            if (order == formationWedge && CanUnitFormWedge(unit) < 1) {
                return formationCloseOrder;
            }
            return order;
        }
        // Foot and mounted missile units share one order slot, and their orders are not checked
        // against the unit's abilities.
        case categoryMissile:
        case categoryMountedMissile:
            return g.formationOrder[2];
        case categoryArtillery:
            return g.formationOrder[3];
        default:
            return -1;
    }
}

int GroupFormationForUnit(int unit, const btlgroups_struct& g) {
    const int order = GroupOrderForUnit(unit, g);
    return order < 0 ? formationCloseOrder : order;
}

int PreferredFormation(int unit) {
    const unit_struct& u = UnitAt(unit);
    // Guards GroupAt below, since a unit need not belong to a group.
    if (!IsValidGroup(u.battleGroup)) {
        return 0;
    }
    const int order = GroupFormationForUnit(unit, GroupAt(u.battleGroup));
    // A result of 0 means "nothing to change", so it must not be stored as a formation.
    return order == u.formation ? 0 : order;
}

void ApplyGroupFormationOrders(int group) {
    std::vector<int> members;
    ListGroupUnits(group, -1, members, 1);
    for (int unit : members) {
        ApplyGroupFormationOrder(unit);
    }
}

void ApplyGroupFormationOrder(int unit) {
    unit_struct& u = UnitAt(unit);
    // A Disrupted or worse unit keeps its present formation; the group's order reaches it only if
    // this is called again once it is Ready.
    if (u.status == statusReady && IsValidGroup(u.battleGroup)) {
        u.formation = GroupOrderForUnit(unit, GroupAt(u.battleGroup));
    }
}

std::string GetFormationName(int unit) {
    const int f = UnitAt(unit).formation;
    // The test keeps the unchecked index inside the nine-entry table and gives any other stored
    // value "None".
    return f >= 1 && f <= 8 ? kFormationNames[static_cast<std::size_t>(f)] : "None";
}

std::string GetFormationAbbrev(int unit) {
    const int f = UnitAt(unit).formation;
    return f >= 1 && f <= 8 ? kFormationAbbrevs[static_cast<std::size_t>(f)] : "-";
}

int CanUnitAttack(int unit) {
    const unit_struct& u = UnitAt(unit);
    // The first test that matches decides the reason, so the order matters to callers that show
    // it: an exhausted unit in a holding group reports -9, because fatigue is tested before the
    // group.
    if (u.meleesThisSegment > 0) {
        return -1;
    }
    if (u.formation == formationSkirmish) {
        return -2;
    }
    if (u.formation == formationShieldwall || u.formation == formationSquare) {
        return -3;
    }
    // Relies on the status values rising as the state worsens, with routed and broken above
    // Disordered.
    if (u.status > statusDisordered) {
        return -4;
    }
    if (u.missileProtection == 2) {
        return -5;
    }
    if (IsHeavyGunUnit(unit)) {
        return -6;
    }
    if (u.unitType == 3) {
        return -7;
    }
    if (u.fatigue > 3) {
        return -9;
    }
    if (IsValidGroup(u.battleGroup) && GroupAt(u.battleGroup).holding != 0) {
        return -8;
    }
    return 1;
}

bool CanUnitAttackAfterMove(int unit, bool charging) {
    // The validity test must stay first, as it protects UnitAt. A charging unit skips every test
    // of CanUnitAttack, so a melee already fought this segment, fatigue or a holding group does
    // not stop it.
    return IsValidUnit(unit) && IsInGoodOrder(UnitAt(unit)) &&
           (charging || CanUnitAttack(unit) > 0);
}

}  // namespace yrk
