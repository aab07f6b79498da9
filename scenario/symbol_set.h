#pragma once

#include "platform/core/raster.h"

#include <array>
#include <string>
#include <vector>

namespace scenario {

// One symbol of a set: its name and its inclusive cell rectangle on each zoom level's sheet.
struct symDataType_struct {
    std::string name;
    struct Cell {
        int top = 0;
        int bottom = 0;
        int right = 0;
        int left = 0;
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

}  // namespace scenario
