#pragma once

namespace cwr {

// Appends a preset made from the unit of unitList: its template fields, no side, hex, group,
// command or personality, the side's faction name as nation and "New Preset" as description.
void AddUnitAsPreset(int unit);

// Copies the preset's template fields into the unit; the unit keeps its side, hex, turn, group,
// facing, command, personality, nation and description. Nothing for a unit below 0.
void ApplyPresetToUnit(int preset, int unit);

// Copies every preset field but activationTurn and side from one preset over another.
void CopyPresetRecord(int from, int to);

// Exchanges presets a and b; b, or -1 with nothing changed when b is outside the list.
int SwapPresets(int a, int b);

// Removes the preset; later ones move down one place.
void RemovePreset(int index);

}  // namespace cwr
