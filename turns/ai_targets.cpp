/*
 * Gathers one side's units that are on the map yet out of command in a single pass over unitList,
 * replacing whatever out held.
 */
#include "turns/ai_targets.h"

#include "battle/battle_records.h"
#include "battle/unit_queries.h"

namespace yrk {

void ListUnitsOutOfCommand(int side, std::vector<int>& out) {
    out.clear();
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        const unit_struct& u = unitList[static_cast<std::size_t>(unit)];
        if (u.side == side && IsOnMap(u) && !IsUnitInCommand(unit)) {
            out.push_back(unit);
        }
    }
}

}  // namespace yrk
