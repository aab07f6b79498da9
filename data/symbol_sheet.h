#pragma once

#include "data/hex_cell.h"
#include "scenario/symbol_set.h"

#include <array>
#include <string>

namespace stock {

// Sizes the three sheets of a set of count symbols, all black (transparent), and gives every
// symbol its cells: one cell size per zoom level, cellsPerSheetRow cells a row, cells touching.
void LayOutSheets(scenario::SymbolSet& set, int count, const std::array<CellSize, 3>& cells);

// A symbol's cell on a sheet as a rectangle.
platform::Rect CellArea(const scenario::symDataType_struct& symbol, int zoom);

// Writes a set's three sheets under the set's sheet names, each as an 8-bit file when its
// colours fit a palette and as a 24-bit one otherwise.
bool SaveSheets(const std::string& setName, int kind, const scenario::SymbolSet& set);

// Writes a picture as an 8-bit BMP when its colours fit a palette, else as a 24-bit one.
bool SaveCompactBmp(const std::string& path, const platform::Raster& image);

}  // namespace stock
