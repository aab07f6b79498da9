/*
 * Turns the terrain catalogue into a drawn symbol set and an effects chart, both in catalogue
 * order so that one index serves both. The sheets are laid out before any cell is drawn, because
 * each canvas works on a symbol's area within its zoom level's sheet.
 */
#include "data/terrain_set.h"

#include "data/symbol_sheet.h"
#include "data/terrain_catalogue.h"
#include "data/terrain_painters.h"
#include "scenario/symbol_names.h"

namespace stock {

scenario::SymbolSet DrawStockTerrainSet() {
    const std::vector<TerrainSymbolDef>& defs = StockTerrainSymbols();
    scenario::SymbolSet set;
    set.cellShape = stockTerrainCellShape;
    LayOutSheets(set, static_cast<int>(defs.size()), terrainCellSizes);
    for (int z = 0; z < 3; ++z) {
        HexCell cell(terrainCellSizes[static_cast<std::size_t>(z)], z);
        for (std::size_t i = 0; i < defs.size(); ++i) {
            set.symbols[i].name = defs[i].name;
            Canvas canvas(set.sheets[static_cast<std::size_t>(z)], CellArea(set.symbols[i], z));
            PaintTerrainSymbol(canvas, cell, defs[i]);
        }
    }
    // This has to follow the loops, since the names it sorts by are only filled in there.
    scenario::SortIndexesByName(set.symbolOrderList, set.symbols);
    scenario::BuildSheetMasks(set);
    return set;
}

std::vector<scenario::tecdefs_struct> StockTerrainChart() {
    std::vector<scenario::tecdefs_struct> chart;
    for (const TerrainSymbolDef& def : StockTerrainSymbols()) {
        chart.push_back(def.effects);
    }
    return chart;
}

}  // namespace stock
