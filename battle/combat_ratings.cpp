/*
 * Turns a unit's weapon, strength and armour into the figures and the sound that combat uses. The
 * unit's record picks the rows in the equipment and combat tables. The one random draw here is for
 * a sound.
 */
#include "battle/combat_ratings.h"

#include "battle/battle_records.h"
#include "battle/equipment_tables.h"
#include "battle/tables/combat_tables.h"
#include "battle/terrain.h"
#include "battle/unit_queries.h"
#include "platform/core/random.h"

namespace yrk {

int ComputeFireColumn(int unit, int armour, bool needAmmo) {
    if (!IsValidUnit(unit) || UnitAt(unit).missileWeapon == 0) {
        return -1;
    }
    const int remaining = GetUnitStrength(unit);
    const unit_struct& u = UnitAt(unit);
    if (remaining == 0 || u.status == statusRouted || u.status == statusBroken ||
        (needAmmo && u.missileAmmo == 0)) {
        return 0;
    }
    // A heavy gun counts as 20 whatever its strength, but one with no strength left has already
    // answered 0.
    const int men = IsHeavyGunUnit(unit) ? 20 : remaining;
    const int value = fireStrengthTable.at(static_cast<std::size_t>(u.missileWeapon))
                          .at(static_cast<std::size_t>(armour));
    // Adding 100 rounds to the nearest column: 50 men at value 10 give 600 / 200 = 3, and 9 men
    // give 190 / 200 = 0.
    return (men * value + 100) / 200;
}

int UnitArmourClass(int unit) {
    const int rating = armorList.at(static_cast<std::size_t>(UnitAt(unit).armour)).rating;
    return rating > 0 ? rating : 1;
}

std::string MissileWeaponNameAndSound(int unit, int& soundId) {
    const msl_wpns_struct& weapon = MissileWeaponRow(UnitAt(unit).missileWeapon);
    if (weapon.missileWeaponKind == missileKindHeavyGun) {
        soundId = 38;
    } else if (weapon.missileWeaponKind == missileKindGunpowder) {
        soundId = 39;
    } else {
        // 0 to 50 is 51 of the 100 values, so 121 is slightly likelier.
        soundId = platform::RandomBelow(platform::RandomStream::Cosmetic, 100) <= 50 ? 121 : 120;
    }
    return weapon.name;
}

}  // namespace yrk
