#pragma once

#include <string>
#include <vector>

namespace cwr {

struct unit_struct;

// Derived values of a unit of unitList or, with fromPresets set, of a preset of presetList.

// strength x T / 200 rounded half up, T the melee weapon's strength against armour 0.
int UnitCombatRating(int index, bool fromPresets);
// -1 without a missile weapon; at least 1 otherwise. Heavy guns rate at strength 20.
int UnitMissileRating(int index, bool fromPresets);
// The rating of the unit's armour row.
int UnitArmourRating(int index, bool fromPresets);
bool HasBowClassMissileWeapon(int index, bool fromPresets);

// The same values of a record.
int UnitCombatRating(const unit_struct& unit);
int UnitMissileRating(const unit_struct& unit);

// Texts and kinds of units of unitList.
std::string UnitCombatWeaponName(int unit);
std::string UnitMissileWeaponName(int unit);
std::string UnitAmmoText(int unit);
std::string UnitArmourText(int unit);
// "Attack", "Defend" or "Reserve" by the unit's group; empty for no group or another disposition.
std::string UnitDispositionText(int unit);
// 5 artillery (a heavy gun), 4 missile (another missile weapon), else the unitType.
int UnitTypeOf(int unit);
bool IsArtilleryWeapon(int unit);
bool CanFormShieldwall(int unit);
bool CanFormSquare(int unit);

// Fills roster with the units of the unit's side and group, the leader (highest commandRating,
// the first of equals) first; returns the leader, -1 when the group has none.
int GroupRosterOfUnit(int unit, std::vector<int>& roster);
int GroupLeaderOfUnit(int unit);

}  // namespace cwr
