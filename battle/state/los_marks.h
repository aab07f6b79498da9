#pragma once

namespace yrk {

// The hexes whose losMark is set, kept so that a line-of-sight test clears only those instead
// of the whole map.

// Clears losMark on every marked hex.
void ClearLosMarks();
// Sets losMark of the hex and remembers it.
void SetLosMark(int hex);
// Relearns the marked hexes after hexList was replaced as a whole.
void RescanLosMarks();

}  // namespace yrk
