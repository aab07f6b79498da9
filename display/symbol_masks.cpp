/*
 * Passes the set on to BuildSheetMasks and reports a fixed 1.
 */
#include "display/symbol_masks.h"

namespace display {

int BuildSymbolMasks(scenario::SymbolSet& set, int /*unused*/) {
    scenario::BuildSheetMasks(set);
    return 1;
}

}  // namespace display
