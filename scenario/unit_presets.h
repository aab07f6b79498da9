#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cwr {

struct unit_struct;

// "symbol sets/" + the unit set's file name with the extension ".pst"; empty when the set's name
// is no usable file name.
std::string PresetFilePath();

// Replaces presetList with the presets of the current unit set: false (and an empty list) when
// the file is missing, cannot be opened ("Could not open preset file for read."), ends early or
// holds a bad count; a value outside the unit dialog's range, or an equipment row outside the
// catalogue, also refuses it with a message naming the file, the preset and the value.
bool LoadPresets();
// The bytes of a presets file holding the presets.
std::vector<std::uint8_t> EncodePresets(const std::vector<unit_struct>& presets);
// Writes presetList as the presets of the current unit set; false, with the previous file kept,
// after "Could not save the presets." and the fault when the next load would refuse a preset,
// after "Could not open preset file for save." when it cannot be written.
bool SavePresets();

}  // namespace cwr
