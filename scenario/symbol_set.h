#pragma once

#include "platform/core/raster.h"

#include <algorithm>
#include <array>
#include <limits>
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

        // Worked out wide, so that extreme edges from a file cannot overflow; held to int.
        int width() const { return Span(left, right); }
        int height() const { return Span(top, bottom); }
        static int Span(int first, int last) {
            const long long span = static_cast<long long>(last) - first + 1;
            return static_cast<int>(std::clamp<long long>(span, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
        }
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
