#pragma once

#include "data/battle_builder.h"

#include <vector>

namespace stock {

// The sample battles: a small skirmish for a first game, a field battle and one on the largest
// map for performance work. Each file name ends in the battle's year.
std::vector<BattlePlan> SampleBattlePlans();

}  // namespace stock
