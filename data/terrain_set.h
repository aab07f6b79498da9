#pragma once

#include "scenario/symbol_set.h"
#include "scenario/terrain_effects.h"

#include <vector>

namespace stock {

inline constexpr const char* stockTerrainSetName = "yrkTer";

// The stock terrain set drawn at every zoom level, hex cells, its display order sorted by name.
scenario::SymbolSet DrawStockTerrainSet();

// The terrain effects chart: one entry per terrain symbol, in symbol order.
std::vector<scenario::tecdefs_struct> StockTerrainChart();

}  // namespace stock
