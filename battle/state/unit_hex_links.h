#pragma once

#include "battle/state/battle_records.h"

#include <string>
#include <vector>

namespace yrk {

// Empty when every unit on the map and its hex name each other and no hex names a unit that is
// not standing on it; otherwise a sentence naming the first unit or hex that breaks the rule.
std::string DescribeUnitHexMismatch(const std::vector<unit_struct>& units,
                                    const std::vector<hextype_struct>& hexes);

// The same check over the live battle.
std::string DescribeUnitHexMismatch();

}  // namespace yrk
