#pragma once

namespace yrk {

// The movement sound of a unit: 37 for a heavy gun or a supply unit; otherwise a draw of 0..99
// (the cosmetic stream) up to 50 gives 111 for foot and 101 for others, above 50 110 and 100.
int GetUnitMoveSoundId(int unit);

// Plays the unit's movement sound in mode 3; returns its id.
int PlayUnitMoveSound(int unit);

}  // namespace yrk
