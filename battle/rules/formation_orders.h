#pragma once

#include "battle/state/battle_records.h"

#include <string>

namespace yrk {

// 1 when the unit is infantry with a shield above row 2 and better than Peasant, else 0.
int CanUnitFormShieldwall(int unit);
// 1, or -1 not infantry, -2 Peasant or Militia, -3 strength below 20.
int CanUnitFormSquare(int unit);
// 1, or -1 supply unit, -2 Peasant or Militia, -3 strength below 20.
int CanUnitFormWedge(int unit);
// The group's order for the unit's arm, where shieldwall, square and wedge orders the unit
// cannot take become close order; -1 for a unit of no arm (supply).
int GroupOrderForUnit(int unit, const btlgroups_struct& group);
// The formation a group's order gives the unit: GroupOrderForUnit, close order for supply.
int GroupFormationForUnit(int unit, const btlgroups_struct& group);
// The formation the unit's battle group orders for its kind, 0 when it already has it or has
// no battle group.
int PreferredFormation(int unit);
// Sets the formation of the group's Ready units from the group's formation orders.
void ApplyGroupFormationOrders(int group);
// The same for one unit: when Ready and in a group, it takes its group's order for its arm.
void ApplyGroupFormationOrder(int unit);
// "Open Order" .. "UnLimbered" for formations 1..8, "None" otherwise.
std::string GetFormationName(int unit);
// "OPN" .. "XLM" for formations 1..8, "-" otherwise.
std::string GetFormationAbbrev(int unit);

// 1 when the unit may take offensive action, else why not: -1 fought this segment, -2 skirmish,
// -3 shieldwall or square, -4 routed or broken, -5 pavise, -6 heavy gun, -7 supply unit,
// -9 exhausted, -8 its group holds.
int CanUnitAttack(int unit);
// True when the unit is still in good order and may take offensive action: what an order that
// moves a unit into contact asks before the unit attacks. A charge goes on after a counter-attack
// that met it on its way without halting it: a charger needs only to be in good order still.
bool CanUnitAttackAfterMove(int unit, bool charging = false);

}  // namespace yrk
