#pragma once

#include "scenario/editor_data.h"
#include "scenario/symbol_set.h"

#include <vector>

namespace stock {

inline constexpr const char* stockUnitSetName = "yrkSym";

// The stock unit set drawn at every zoom level: each main symbol facing right at an even index
// and its mirror image, named ".", after it. The display order lists the main symbols by name,
// personalities last, each followed by its mirror.
scenario::SymbolSet DrawStockUnitSet();

// The presets of the stock unit set: one for each common troop kind.
std::vector<cwr::unit_struct> StockUnitPresets();

// A unit record of the stock set's symbol by name with its troop profile (side, hex, group and
// entry turn left for the caller); the symbol must exist.
cwr::unit_struct StockUnitRecord(const std::string& symbolName);

}  // namespace stock
