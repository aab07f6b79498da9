/*
 * Arranges a symbol set's cells in a grid on three sheets, one per zoom level, and writes the
 * sheets as BMP files. LayOutSheets must run first, because CellArea reads the cell bounds it
 * stores and SaveSheets writes the sheets it creates.
 */
#include "data/symbol_sheet.h"

#include "platform/core/images.h"
#include "platform/core/safe_file.h"
#include "scenario/symbol_control_file.h"

#include <algorithm>

namespace stock {

void LayOutSheets(scenario::SymbolSet& set, int count, const std::array<CellSize, 3>& cells) {
    set.symbols.resize(static_cast<std::size_t>(count));
    // Rounds up, so one symbol more than a full row starts a second row.
    int rows = (count + cellsPerSheetRow - 1) / cellsPerSheetRow;
    int columns = std::min(count, cellsPerSheetRow);
    for (int z = 0; z < 3; ++z) {
        const CellSize& c = cells[static_cast<std::size_t>(z)];
        set.sheets[static_cast<std::size_t>(z)] =
            platform::Raster(columns * c.width, rows * c.height, transparent);
        for (int i = 0; i < count; ++i) {
            auto& cell =
                set.symbols[static_cast<std::size_t>(i)].cells[static_cast<std::size_t>(z)];
            cell.left = (i % cellsPerSheetRow) * c.width;
            cell.top = (i / cellsPerSheetRow) * c.height;
            // Right and bottom name the cell's last pixel: a cell 50 wide in the second column
            // spans 50 to 99.
            cell.right = cell.left + c.width - 1;
            cell.bottom = cell.top + c.height - 1;
        }
    }
    set.symbolCount = count;
}

platform::Rect CellArea(const scenario::symDataType_struct& symbol, int zoom) {
    const auto& cell = symbol.cells[static_cast<std::size_t>(zoom)];
    return {cell.left, cell.top, cell.width(), cell.height()};
}

bool SaveCompactBmp(const std::string& path, const platform::Raster& image) {
    std::vector<std::uint8_t> bytes;
    if (!platform::EncodeBmp(image, platform::BmpDepth::Bits8, bytes) &&
        !platform::EncodeBmp(image, platform::BmpDepth::Bits24, bytes)) {
        return false;
    }
    return platform::WriteFileSafely(path, bytes);
}

bool SaveSheets(const std::string& setName, int kind, const scenario::SymbolSet& set) {
    // Sheet files are numbered from 1 but stored from 0. The first failure stops the loop, and
    // sheets already written stay on disk.
    for (int n = 1; n <= 3; ++n) {
        std::string path = scenario::SymbolSheetPath(setName, kind, n);
        if (path.empty() || !SaveCompactBmp(path, set.sheets[static_cast<std::size_t>(n - 1)])) {
            return false;
        }
    }
    return true;
}

}  // namespace stock
