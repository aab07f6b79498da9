#pragma once

#include <vector>

namespace yrk {

class WindowServices;

// The units disrupted by the last retreat that passed through them, waiting for their message.
extern std::vector<int> disruptedQueue;

// The hex within 3 of the unit, towards its own map edge, free, outside the enemy's zone of
// control and reachable by a clear straight walk, that the unit falls back to; farthest prefers
// the most columns back, else the fewest. -1 when it cannot retreat.
int ChooseRetreatHex(int unit, bool farthest);
// Walks the unit to its retreat hex without action points; with disruptPassed the units it
// passes through may be disrupted (queued for ShowPendingDisruptions).
void RetreatUnit(WindowServices& form, int unit, bool farthest, bool disruptPassed, bool playSound);
// RetreatUnit without the zones of control rebuilt afterwards, for a run of retreats of one side
// that ends with ComputeZonesOfControl; true when the unit set out.
bool RetreatUnitKeepingZones(WindowServices& form, int unit, bool farthest, bool disruptPassed,
                             bool playSound);
// Announces each queued disruption in order and empties the queue.
void ShowPendingDisruptions(WindowServices& form);

}  // namespace yrk
