#pragma once

namespace yrk {

// The unit's melee rating against an armour row: (remaining strength x cell + 100) div 200, at
// least 1, and 1 for a routed or broken unit. strength receives remaining strength x cell / 20.
int ComputeMeleeStrength(int unit, int armour, float& strength);

}  // namespace yrk
