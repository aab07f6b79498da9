/*
 * Derives each zoom level's mask from its sheet, so it must run again whenever a sheet changes.
 */
#include "scenario/symbol_set.h"

namespace scenario {

void BuildSheetMasks(SymbolSet& set) {
    for (std::size_t z = 0; z < set.sheets.size(); ++z) {
        set.masks[z] = platform::BuildMask(set.sheets[z]);
    }
}

}  // namespace scenario
