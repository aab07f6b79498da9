#pragma once

#include <vector>

namespace yrk {

// The adjacent enemy a unit that loses its head attacks, -1 when it keeps it.
int TryGoBerserk(int unit);
// A unit not yet berserk drops its formation and fatigue, gains 10..19 morale and rages 1..3
// turns.
void GoBerserk(int unit);
// 1 when a formation order is allowed, else the first failing reason (-1..-7, -9).
int CanChangeFormation(int unit);
// The live leaders of the side's groups, front first (side 1: highest column first); the count.
int ListGroupLeadersFrontToBack(int side, std::vector<int>& out);
// The leader of the unit's battle group, -1 when it has none.
int GetGroupLeaderOfUnit(int unit);
inline int FindUnitLeader(int unit) {
    return GetGroupLeaderOfUnit(unit);
}

}  // namespace yrk
