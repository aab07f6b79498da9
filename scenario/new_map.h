#pragma once

namespace cwr {

// A new, empty battle on a map of mapColumns x mapRows: random base terrain, nothing on the
// hexes, the eight default groups, no units, structures, objectives or texts, the chart of the
// terrain set and the default marker symbols.
void InitNewMap();

}  // namespace cwr
