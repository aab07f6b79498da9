#pragma once

#include "battle/state/mark_resets.h"

#include <string>

namespace yrk {

// The unit's fire column against an armour row: -1 without a unit or missile weapon, 0 when it
// cannot fire (no men, Routed or Broken, or out of ammunition when needAmmo), else
// (m x value + 100) div 200 with m its strength (20 for a heavy gun).
int ComputeFireColumn(int unit, int armour, bool needAmmo);
// Fires (execute) or previews a shot of the firer at the target; everything lands in combatData.
void ResolveMissileFire(bool execute, int firer, int target);
// 1 direct fire possible, -1 only as overhead fire, 0 not possible.
int CanFireAt(int firer, int target);
// The farthest a unit's missile weapon reaches, in hexes, within the sight of the battle's weather.
int MissileRangeInWeather(int unit);
// Fills the unit's fireTargets (trying the other facing when mayTurn) and returns the count.
int ListFireTargets(int unit, bool mayTurn);
// The unit of the side not on the move that fires at the mover: -1 none, -2 refused by the roll.
int ChooseReactionFirer(int mover);
// The name of the unit's missile weapon, and the sound of its shot.
std::string MissileWeaponNameAndSound(int unit, int& sound);

// chargeTarget and groupChargeTarget of every unit := 0.
void ResetTurnMoveFlags();
// groupFireTarget, fireTarget and underFire of every unit := 0.
void ResetFireFlags();

}  // namespace yrk
