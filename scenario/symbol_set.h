#pragma once

#include "platform/core/raster.h"

#include <array>
#include <string>
#include <vector>

namespace scenario {

// The kind argument of the set operations: 1 the terrain set; 2 (and, for the control-file
// reader and writer, any other value) the unit set.
inline constexpr int terrainSymbolKind = 1;
inline constexpr int unitSymbolKind = 2;

// One symbol of a set: its name and its inclusive cell rectangle on each zoom level's sheet.
struct symDataType_struct {
    std::string name;
    struct Cell {
        int top = 0;
        int bottom = 0;
        int right = 0;
        int left = 0;

        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    std::array<Cell, 3> cells{};
};

// A loaded symbol set (terrain: kind 1, units: kind 2), the same record in both programs.
struct SymbolSet {
    int cellShape = 0;
    int symbolCount = 0;
    std::array<platform::Raster, 3> sheets;
    std::array<platform::Mask, 3> masks;
    std::vector<symDataType_struct> symbols;
    std::vector<int> symbolOrderList;
};

// Width and height in pixels of a map cell at one zoom level.
struct CellSize {
    int width = 0;
    int height = 0;
};

// Rebuilds the three masks from the sheets: 255 where a sheet pixel is pure black, 0 elsewhere.
void BuildSheetMasks(SymbolSet& set);

}  // namespace scenario
