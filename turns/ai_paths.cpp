/*
 * Ranks a side's battle groups by how near they are to a spotted enemy, building a list of keys
 * and a parallel list of group indexes and ordering the two together.
 */
#include "turns/ai_paths.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/hex_geometry.h"
#include "battle/int_lists.h"
#include "battle/unit_queries.h"

#include <algorithm>

namespace yrk {

void SortSideGroupsByEnemyDistance(int side, std::vector<int>& out) {
    out.clear();
    std::vector<int> keys;
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (battleGroupList[static_cast<std::size_t>(g)].side != side) {
            continue;
        }
        ListGroupUnits(g, -1, units, 2);
        if (units.empty()) {
            continue;
        }
        int key = kNoSpottedEnemyDistance;
        for (int unit : units) {
            const unit_struct& u = UnitAt(unit);
            const int enemyHex = FindNearestSpottedEnemyHex(u.side, u.hexIndex);
            if (enemyHex >= 0) {
                key = std::min(key, GetHexRange(u.hexIndex, enemyHex));
            }
        }
        keys.push_back(key);
        out.push_back(g);
    }
    // The sort puts the largest key first, so both lists are reversed afterwards: keys 3, 99999, 5
    // end as 3, 5, 99999.
    SortPairsDescending(keys, out);
    ReverseIntList(keys);
    ReverseIntList(out);
}

}  // namespace yrk
