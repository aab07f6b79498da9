#pragma once

#include <utility>
#include <vector>

namespace yrk {

// A unit that walks through a friend stands on the friend's hex for one step. The friend is
// remembered here, so that whatever takes the walker off that hex (the next step, a retreat,
// an evasion, its elimination) gives the hex back to the friend.

// Puts the unit on the hex: the hex it leaves gets back the unit it stood over, and a unit
// already on the new hex is stood over until the mover leaves.
void StepOntoHex(int unit, int hex);
// Takes the unit off its hex: the hex gets back the unit it stood over, or no unit. A unit that
// was stood over by a walker leaves the walker alone on the hex.
void LeaveHex(int unit);
// The unit the walker stands over, -1 when it has its hex to itself.
int CoveredUnit(int unit);

// Who stands over whom belongs to the hexes: a snapshot of the hexes keeps it too, so that a
// trial or a plan made while a unit stands over a friend gives the friend back its hex.
void SaveOccupancySnapshot();
void RestoreOccupancySnapshot();
// The same as a value of its own: {walker, the unit it stands over}.
std::vector<std::pair<int, int>> TakeCovers();
void PutBackCovers(const std::vector<std::pair<int, int>>& kept);

}  // namespace yrk
