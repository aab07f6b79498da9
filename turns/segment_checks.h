#pragma once

namespace yrk {

class WindowServices;

// The segment-start checks of the side on the move: broken and leaderless battle groups, rally,
// uncontrolled units, wavering and routed battle groups.
void RunSegmentChecks(WindowServices& form, int side);

}  // namespace yrk
