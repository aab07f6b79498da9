#pragma once

namespace yrk {

class WindowServices;

// The segment-start checks of the side on the move: broken and leaderless battle groups, rally,
// uncontrolled units, wavering and routed battle groups.
void RunSegmentChecks(WindowServices& form, int side);

// The per-segment reset of the side's units and battle groups.
void ResetSideForSegment(WindowServices& form, int side);

// Whether the unit waits to arrive and its turn has come in the segment of ActiveSide.
bool IsReinforcementDue(int unit);
// Brings the waiting unit onto its arrival hex when no other unit holds it: Ready in its group's
// formation order (Disrupted when it starts so), named by the hex, its segment started there as the
// side's other units' was, under its leader when in range; false when the hex is taken.
bool ArriveOnFreeHex(int unit);

}  // namespace yrk
