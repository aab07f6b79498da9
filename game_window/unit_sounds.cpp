/*
 * Chooses a unit's movement sound from its kind and a cosmetic random draw, and plays it.
 */
#include "game_window/unit_sounds.h"

#include "battle/state/battle_records.h"
#include "battle/state/terrain.h"
#include "game_window/sounds.h"
#include "platform/core/random.h"

namespace yrk {

int GetUnitMoveSoundId(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (IsHeavyGunUnit(unit) || u.unitType == 3) {
        return 37;
    }
    // Drawn after the early return, so heavy guns and supply units use up no number. The values 0
    // to 50 are 51 of the 100, which makes 111 and 101 slightly likelier than 110 and 100.
    const int r = platform::RandomBelow(platform::RandomStream::Cosmetic, 100);
    const bool foot = u.unitType == 1;
    if (r <= 50) {
        return foot ? 111 : 101;
    }
    return foot ? 110 : 100;
}

int PlayUnitMoveSound(int unit) {
    const int id = GetUnitMoveSoundId(unit);
    PlaySoundEffect(id, 3);
    return id;
}

}  // namespace yrk
