/*
 * Picks the closest opponent of a hex or a unit in one pass over unitList, and from that tells
 * whether a unit has its back to the threat. The search by side and hex does the work, the search
 * by unit only supplies its arguments, and the behind test builds on the latter. A found enemy is
 * given as its index in unitList.
 */
#include "battle/rules/nearest_enemy.h"

#include "battle/state/battle_records.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/melee_strength.h"

namespace yrk {
namespace {

int MeleeRating(int unit) {
    float strength = 0.0f;
    return ComputeMeleeStrength(unit, 0, strength);
}

}  // namespace

int FindNearestEnemyToHex(int side, int hex, bool nonRoutedOnly) {
    int best = -1;
    int bestRange = 0;
    int bestRating = 0;
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const unit_struct& u = unitList[static_cast<std::size_t>(i)];
        if (u.side == side || !IsOnMap(u) || (nonRoutedOnly && u.status >= statusRouted)) {
            continue;
        }
        const int range = GetHexRange(hex, u.hexIndex);
        if (best >= 0 && range > bestRange) {
            continue;
        }
        const int rating = MeleeRating(i);
        // Larger ranges were skipped above, so the rating decides only at equal range. With
        // enemies at ranges 4, 3 and 3 rated 9, 5 and 6, the third wins.
        if (best < 0 || range < bestRange || rating > bestRating) {
            best = i;
            bestRange = range;
            bestRating = rating;
        }
    }
    return best;
}

int FindNearestEnemy(int unit, bool nonRoutedOnly) {
    const unit_struct& u = UnitAt(unit);
    return FindNearestEnemyToHex(u.side, u.hexIndex, nonRoutedOnly);
}

bool IsNearestEnemyBehind(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status >= statusRouted) {
        return false;
    }
    const int enemy = FindNearestEnemy(unit, true);
    if (enemy < 0) {
        return false;
    }
    const int enemyHex = UnitAt(enemy).hexIndex;
    if (GetHexRange(u.hexIndex, enemyHex) >= 30) {
        return false;
    }
    int row = 0, column = 0, enemyRow = 0, enemyColumn = 0;
    HexToRowCol(u.hexIndex, row, column);
    HexToRowCol(enemyHex, enemyRow, enemyColumn);
    if (column == enemyColumn) {
        return false;
    }
    // Facing 0 looks towards higher columns: a unit so facing in column 10 has an enemy in column
    // 7 behind it.
    return (u.facing == 0 && enemyColumn < column) || (u.facing == 1 && enemyColumn > column);
}

}  // namespace yrk
