#pragma once

namespace yrk {

// Every unit's spotted and visible flags cleared; the next spotting pass sets them again.
void ClearSpottingFlags();

}  // namespace yrk
