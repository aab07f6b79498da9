#pragma once

namespace yrk {

// Marks every hex the unit can still reach this segment (reached, predecessor, pathCost) by a
// breadth-first search in which the first visit of a hex fixes its cost; returns the number of
// hexes marked, -1 when the unit has moved and stands in the enemy's zone of control.
int ComputeMovementRange(int unit);

}  // namespace yrk
