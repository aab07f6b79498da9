#pragma once

#include <vector>

namespace yrk {

// The side's battle groups with a unit on the map, nearest to a spotted enemy first (range from
// any of their units); groups that see no spotted enemy come last (key 99999). Groups with
// equal keys come out with the higher index first.
void SortSideGroupsByEnemyDistance(int side, std::vector<int>& out);

}  // namespace yrk
