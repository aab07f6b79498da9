#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace support {

// The whole battle in memory as lines of named values: every unit, hex, battle group, structure
// and objective with its fields, the clock, the result, the statistics, the settings, the
// standing orders, the segment's events and snapshot. Two battles agree when their lines do.
// Left out: the view (zoom, scroll, sighting, the group targets the panel marks for the selected
// group), scratch words of searches, orders and drawing (the action points and formation an
// order keeps to put back), and the marks a segment sets for its own units
// and clears at its start (formation changed, raging battle).
std::vector<std::string> BattleStateLines();

// Success when the lines agree, else the first line that differs on each side.
::testing::AssertionResult SameBattle(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual);

}  // namespace support
