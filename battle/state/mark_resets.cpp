/*
 * Walks unitList once and zeroes both sighting flags of each unit.
 */
#include "battle/state/mark_resets.h"

#include "battle/state/battle_records.h"

namespace yrk {

void ClearSpottingFlags() {
    for (unit_struct& u : unitList) {
        u.visible = 0;
        u.spotted = 0;
    }
}

}  // namespace yrk
