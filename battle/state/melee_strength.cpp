/*
 * Turns remaining strength and a weapon-against-armour table cell into an exact figure and a whole
 * rating.
 */
#include "battle/state/melee_strength.h"

#include "battle/state/battle_records.h"
#include "scenario/combat_tables.h"
#include "battle/state/unit_queries.h"

namespace yrk {

int ComputeMeleeStrength(int unit, int armour, float& strength) {
    const int remaining = GetUnitStrength(unit);
    const unit_struct& u = UnitAt(unit);
    const int cell = meleeStrengthTable.at(static_cast<std::size_t>(u.combatWeapon))
                         .at(static_cast<std::size_t>(armour));
    strength = static_cast<float>(remaining * cell) / 20.0f;
    // Rounds a tenth of strength, halves upward: 25 x 20 = 500 gives strength 25 and rating 600 /
    // 200 = 3.
    const int rating = (remaining * cell + 100) / 200;
    if (rating < 1 || u.status == statusRouted || u.status == statusBroken) {
        return 1;
    }
    return rating;
}

}  // namespace yrk
