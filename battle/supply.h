#pragma once

namespace yrk {

// True when the hex holds a supply source for the unit: a stocked wagon of its side (out wagon)
// or, failing that, a stocked structure of its side (out structure); the other out value is -1.
bool IsSupplySourceAt(int unit, int hex, int& wagon, int& structure);
// The first usable source within range 3, in hex index order; both out values -1 when none.
bool FindSupplySource(int unit, int& wagon, int& structure);
// A unit below Hi ammunition that has not been resupplied in this segment, with a usable source.
bool CanResupply(int unit);
// Refills the unit's ammunition to Hi from its source, which gives up 1; 1 when done, else 0
// (also for a unit already at Hi or above, whose ammunition is never lowered).
int ResupplyUnit(int unit);

}  // namespace yrk
