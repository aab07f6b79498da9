#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace support {

// The whole battle in memory as lines of named values: every unit, hex, battle group (with the
// figures of its last statistics and its formation orders), structure and objective with its
// working fields, the clock, the result, the victory points, the statistics, the settings, the
// standing orders, the segment's events and snapshot. Two battles agree when their lines do.
// Left out: the view (zoom, scroll, sighting, the target marks drawn for the selected unit and
// its group), and scratch words and lists of searches, orders and drawing (the action points
// and formation an order keeps to put back, the units' target lists).
std::vector<std::string> BattleStateLines();

// The battle groups' lines of BattleStateLines: each group with its figures and orders.
std::vector<std::string> BattleGroupLines();

// Each unit's spotted and visible flags, one line a unit: what BattleStateLines leaves out of the
// sighting and a saved game carries.
std::vector<std::string> SightingLines();

// BattleStateLines with the rest of what the rules keep and read: the sighting, every unit's map
// marks, target lists and the scratch of orders, every hex's search and drawing marks, the
// groups' targets, the selection, the last combat record, the advance plan and the next draws of
// the battle's generators (taken from copies, so the generators stay where they are). Only the
// view is left out (zoom, scroll, the hover target).
std::vector<std::string> WorkingStateLines();

// The hexes the last movement search reached: where a map click may move the selected unit.
std::vector<int> MoveRangeHexes();

// Success when the lines agree, else the first line that differs on each side.
::testing::AssertionResult SameBattle(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& actual);

}  // namespace support
