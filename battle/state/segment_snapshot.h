#pragma once

#include <array>
#include <vector>

namespace yrk {

// One hex's record of the segment snapshot: 0 unitIndex (-1 none), 1 wreckSymbol,
// 2 caltropsSymbol, 4 the standing unit's symbolIndex, 5 its status, 6 its facing; 3, 7, 8 are 0.
using hexSnapshot_struct = std::array<int, 9>;

// The map as it stood at the start of the segment, one record per hex; saved with the game.
extern std::vector<hexSnapshot_struct> segmentSnapshot;

// One empty record (no unit) per hex of hexList.
void ResetSegmentSnapshot();

}  // namespace yrk
