#pragma once

#include "scenario/editor_data.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace scenario {
class BinaryReader;
class BinaryWriter;
}  // namespace scenario

namespace cwr {

// The largest scenario file read (the largest map and lists take well under a megabyte).
inline constexpr std::size_t largestScenarioFileBytes = std::size_t{16} << 20;

// The version the editor writes; every earlier version is read and converted.
inline constexpr int scenarioFormatVersion = 305;

// The battle as a version-305 file, fields as they stand (a terrain move cost above 8 as 0).
void WriteScenario(const EditorBattle& battle, scenario::BinaryWriter& out);

// Reads a scenario of any version into a new battle: clamped, converted, checked and with its
// reinforcement markers and army break points worked out. The terrain entries start from chart
// and the marker table from markers. Nothing when the file is cut short or holds a count, size,
// reference, row or code outside its range; fault (when given) then names a faulty record.
std::optional<EditorBattle> ReadScenario(scenario::BinaryReader& in,
                                         const std::vector<scenario::tecdefs_struct>& chart,
                                         const std::array<int, markerSymbolTableSize>& markers,
                                         std::string* fault = nullptr);

// The bytes SaveScenarioFile would write of the battle, its units sorted as the save sorts them,
// less what is not content: the save count and the view (origin, zoom) are written as 0.
std::vector<std::uint8_t> ContentBytes(const EditorBattle& battle);

// Sorts the units and writes the battle to scenarioPath as version 305 through a temporary file:
// 1, or 0 with the previous file and the battle (but for the unit order) as they were: after
// "Could not save the battle." and the fault when a reader of either program would refuse the
// file, after "Could not open file for save." when it cannot be written.
int SaveScenarioFile();

// Reads scenarioPath into the battle: 1, or 0 after "Could not open scenario." (and the faulty
// record on a second line when one is known) with the battle as it was. fileContent, when given,
// gets what the file holds as ContentBytes gives it, but with its units in the file's order and
// only its own terrain entries: a battle that differs from it would be saved as other bytes.
int LoadScenarioFile(std::vector<std::uint8_t>* fileContent = nullptr);

}  // namespace cwr
