#pragma once

#include <vector>

namespace yrk {

// The side's units on the map that are not in command (IsUnitInCommand), in unitList order.
void ListUnitsOutOfCommand(int side, std::vector<int>& out);

}  // namespace yrk
