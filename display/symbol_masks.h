#pragma once

#include "scenario/symbol_set.h"

namespace display {

// Rebuilds the three masks of a set from its sheets (255 on pure black, 0 elsewhere, each the
// sheet's size); the second argument is not used. Returns 1.
int BuildSymbolMasks(scenario::SymbolSet& set, int unused);

}  // namespace display
