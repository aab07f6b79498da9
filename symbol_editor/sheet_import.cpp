/*
 * Turns a grid laid over a picture into pairs of unit symbols, a picture and its mirror image, and
 * holds the small calculations the import window shares with it. An import first checks the grid
 * against the cell limit and the room left in the set. It then goes through the cells row by row,
 * passing each one through the shared workingBuffers into the set's sheets. Masks and files follow
 * once, after the last cell.
 */
#include "symbol_editor/sheet_import.h"

#include "display/symbol_masks.h"
#include "scenario/editor_services.h"
#include "scenario/editor_utilities_bitmap.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"

#include <algorithm>
#include <stdexcept>

namespace cwr {

// Only the counts change, so a single cell may still overhang the sheet. With a sheet 350 wide,
// startX 0 and cells of 100, five columns become three (300 fits, 400 does not).
void ClampGridToSheet(ImportGrid& grid, int sheetWidth, int sheetHeight) {
    while (grid.columns > 1 && grid.right() > sheetWidth) {
        --grid.columns;
    }
    while (grid.rows > 1 && grid.bottom() > sheetHeight) {
        --grid.rows;
    }
}

// q is the smaller of the two ratios, so the shorter side becomes s and the longer one overhangs
// equally at both ends. For a 200 x 100 cell and s = 50, q is 2, the size 100 x 50, x -25 and y 0.
// w and h must be above zero.
CoverPlacement CoverPlacementOf(int w, int h, int s) {
    double q = std::min(static_cast<double>(w) / s, static_cast<double>(h) / s);
    CoverPlacement p;
    p.width = static_cast<int>(w / q);
    p.height = static_cast<int>(h / q);
    p.x = (s - p.width) / 2;
    p.y = (s - p.height) / 2;
    return p;
}

float PreviewZoomIn(float zoom) {
    zoom += 0.1f;
    return zoom > 1.0f ? 1.0f : zoom;
}

float PreviewZoomOut(float zoom) {
    zoom -= 0.1f;
    // The comparison is made in double, where 0.1f lies slightly above 0.1, so a zoom of exactly
    // 0.1f is kept.
    return zoom < 0.1 ? 1.0f : zoom;
}

bool SheetCellsFitTheSet(const ImportGrid& grid) {
    long long cells = static_cast<long long>(grid.rows) * grid.columns;
    // An empty grid adds nothing and fits; one over the limit is refused before a vector is built
    // for it.
    if (cells <= 0 || cells > maxImportedCells) {
        return cells <= 0;
    }
    const NewCellSizes imported{importedSymbolSizes, importedSymbolSizes};
    return SetHasRoomFor(scenario::unitSymbolKind,
                         std::vector<NewCellSizes>(static_cast<std::size_t>(2 * cells), imported));
}

int ImportSheetCells(const platform::Raster& sheet, const ImportGrid& grid,
                     const std::string& baseName, bool makeTransparent) {
    const std::array<int, 3>& sizes = importedSymbolSizes;
    long long cells = static_cast<long long>(grid.rows) * grid.columns;
    // SheetCellsFitTheSet refuses this case too; testing it first gives it a message of its own.
    if (cells > maxImportedCells) {
        throw std::length_error("too many grid cells for one import");
    }
    if (!SheetCellsFitTheSet(grid)) {
        throw std::length_error("the imported symbols would outgrow the set's sheets");
    }
    int k = 0;
    Services().showProgressBar(0);
    for (int r = 0; r < grid.rows; ++r) {
        // For 4 rows of 5 cells the bar reads 0, 25, 50 and 75. The 1 keeps the division defined
        // when the grid has no columns.
        Services().showProgressBar(static_cast<int>(100LL * k / std::max(1LL, cells)));
        for (int c = 0; c < grid.columns; ++c) {
            ++k;
            int symbol = AddSymbolToSet(scenario::unitSymbolKind,
                                        baseName + " " + std::to_string(k), sizes, sizes, false);
            LoadSymbolIntoBuffers(scenario::unitSymbolKind, symbol, true);
            platform::Raster cell(grid.cellWidth, grid.cellHeight, 0);
            platform::CopyRect(
                cell, 0, 0, sheet,
                platform::Rect{grid.startX + c * grid.cellWidth, grid.startY + r * grid.cellHeight,
                               grid.cellWidth, grid.cellHeight});
            platform::Colour key = cell.pixel(0, 0);
            // A sheet that did not load gives empty, transparent symbols.
            for (std::size_t i = 0; i < 3 && !sheet.empty(); ++i) {
                int s = sizes[i];
                platform::Raster scaled;
                StretchBitmapInto(cell, scaled, s, s, true);
                LiftPureBlack(scaled);
                if (makeTransparent) {
                    MakeColourTransparent(scaled, key);
                }
                CoverPlacement p = CoverPlacementOf(cell.width(), cell.height(), s);
                platform::CopyRect(workingBuffers[i], p.x, p.y, scaled,
                                   platform::Rect{0, 0, scaled.width(), scaled.height()});
            }
            // The buffers hold sheet pixels: a picture's display-colour pixels stay opaque.
            CopyBuffersToSheets(scenario::unitSymbolKind, symbol);
            int companion = AddSymbolToSet(scenario::unitSymbolKind, ".", sizes, sizes, false);
            // The buffers still hold the symbol just stored, so mirroring them in place gives the
            // companion's picture. The companion is added straight after its symbol because a unit
            // set keeps the two side by side.
            for (platform::Raster& buffer : workingBuffers) {
                MirrorBitmapHorizontal(buffer);
            }
            CopyBuffersToSheets(scenario::unitSymbolKind, companion);
        }
    }
    Services().showProgressBar(100);
    Services().hideProgressBar();
    // Without cells the set is unchanged, so neither masks nor files need renewing.
    if (k > 0) {
        display::BuildSymbolMasks(unitSymbolSet, 0);
        SaveSymbolSet(scenario::unitSymbolKind, true);
    }
    return k;
}

}  // namespace cwr
