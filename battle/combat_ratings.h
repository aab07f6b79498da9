#pragma once

#include <string>

namespace yrk {

// The unit's fire column against an armour row: -1 without a unit or missile weapon; 0 with no
// men left, routed or broken, or out of ammunition when needAmmo; else (m x v + 100) div 200
// with v the fire strength against the armour and m the remaining strength (20 for a heavy gun).
int ComputeFireColumn(int unit, int armour, bool needAmmo);

// The rating of the unit's armour row, 1 when that is not positive.
int UnitArmourClass(int unit);

// The name of the unit's missile weapon, and the sound of its shot: 38 for a heavy gun, 39 for a
// gunpowder weapon, else 121 when a draw of 0..99 (the cosmetic stream) is at most 50, else 120.
std::string MissileWeaponNameAndSound(int unit, int& soundId);

}  // namespace yrk
