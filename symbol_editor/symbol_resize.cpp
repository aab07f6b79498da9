/*
 * Rebuilds one zoom level of a symbol set with cells made larger or smaller by a number of pixels.
 * The new sheet's size is first worked out from the current cells without changing them, so a
 * result too large to load is refused while the set is still intact. The symbols are then taken in
 * index order: each old cell is copied to a work raster, stretched into a fresh sheet, and its
 * rectangle rewritten. The old sheet remains the source until the last symbol is done and is
 * replaced only then. Terrain symbols share one cell size, while unit symbols each keep their own.
 */
#include "symbol_editor/symbol_resize.h"

#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace cwr {

namespace {

// The layout and the rebuild both wrap rows by this number; if they differed, cells would fall
// outside the sheet.
constexpr int symbolsPerRow = 50;

void Report(const ResizeProgress& progress, int done, int total) {
    // Calling an empty std::function throws, and progress is empty by default.
    if (progress) {
        progress(done, total);
    }
}

// The symbol's cell at the level stretched into (x, y, w, h) of the new sheet; the cell becomes
// that rectangle. The old cell is copied into work first (over work's top-left).
void MoveCell(int kind, int level, int symbol, platform::Raster& work, platform::Raster& sheet,
              int x, int y, int w, int h) {
    // Read before SetSymbolCellRect below replaces it. Right and bottom belong to the cell, hence
    // the + 1 in its width and height.
    CellRect old = GetSymbolCellRect(kind, level, symbol);
    const platform::Raster& from = SymbolSetOfKind(kind).sheets[static_cast<std::size_t>(level)];
    platform::CopyRect(
        work, 0, 0, from,
        platform::Rect{old.left, old.top, old.right - old.left + 1, old.bottom - old.top + 1});
    // All of work is stretched, so the caller must supply it at exactly the old cell's size.
    platform::StretchCopy(sheet, platform::Rect{x, y, w, h}, work,
                          platform::Rect{0, 0, work.width(), work.height()});
    SetSymbolCellRect(kind, level, symbol, x, y, x + w, y + h);
}

// The new cell of every terrain symbol at a level and the sheet that holds them, 50 to a row.
struct TerrainLevelLayout {
    int cellWidth = 0;
    int cellHeight = 0;
    // Kept in 64 bits so that an oversized sheet can be measured and refused before the size is
    // narrowed to int.
    long long sheetWidth = 0;
    long long sheetHeight = 0;
};

// Symbol 0's cell stands for the whole level, so the set must not be empty; the public functions
// check that.
TerrainLevelLayout LayTerrainLevel(bool increase, int step, int level) {
    CellRect first = GetSymbolCellRect(1, level, 0);
    TerrainLevelLayout layout;
    layout.cellWidth = ComputeResizedLength(increase, step, first.right - first.left + 1);
    layout.cellHeight = ComputeResizedLength(increase, step, first.bottom - first.top + 1);
    long long n = static_cast<long long>(terrainSymbolSet.symbols.size());
    // Rounds up to whole rows: 120 symbols give (120 + 49) / 50 = 3. With new cells of 32 by 28
    // the sheet is 50 * 32 = 1600 wide and 84 high; 30 symbols would give one row 960 wide.
    long long rows = (n + symbolsPerRow - 1) / symbolsPerRow;
    layout.sheetWidth = (n <= symbolsPerRow ? n : symbolsPerRow) * layout.cellWidth;
    layout.sheetHeight = (n <= symbolsPerRow ? 1 : rows) * layout.cellHeight;
    return layout;
}

// The new cell of every unit symbol at a level and the sheet that holds them, 50 to a row.
struct UnitLevelLayout {
    std::vector<int> widths;
    std::vector<int> heights;
    // One entry for each row, found by symbol index / symbolsPerRow.
    std::vector<int> rowHeights;
    long long sheetWidth = 0;
    long long sheetHeight = 0;
};

// A row is as high as its tallest new cell and the sheet as wide as its widest row. Two symbols of
// 20 by 20 and 30 by 30 enlarged by 4 give a row 24 + 34 = 58 wide and 34 high.
UnitLevelLayout LayUnitLevel(bool increase, int step, int level) {
    int n = static_cast<int>(unitSymbolSet.symbols.size());
    UnitLevelLayout layout;
    layout.widths.resize(static_cast<std::size_t>(n));
    layout.heights.resize(static_cast<std::size_t>(n));
    for (int start = 0; start < n; start += symbolsPerRow) {
        long long rowWidth = 0;
        int rowHeight = 0;
        for (int k = start; k < std::min(n, start + symbolsPerRow); ++k) {
            CellRect c = GetSymbolCellRect(2, level, k);
            std::size_t i = static_cast<std::size_t>(k);
            layout.widths[i] = ComputeResizedLength(increase, step, c.right - c.left + 1);
            layout.heights[i] = ComputeResizedLength(increase, step, c.bottom - c.top + 1);
            rowWidth += layout.widths[i];
            rowHeight = std::max(rowHeight, layout.heights[i]);
        }
        layout.sheetWidth = std::max(layout.sheetWidth, rowWidth);
        layout.sheetHeight += rowHeight;
        layout.rowHeights.push_back(rowHeight);
    }
    return layout;
}

void ResizeTerrainLevel(bool increase, int step, int level, const ResizeProgress& progress) {
    scenario::SymbolSet& set = terrainSymbolSet;
    // Only shapes 1 and 2 are cleaned against an outline; with 0 the mask is left blank and the
    // cleaning is skipped.
    int shape = set.cellShape == 1 || set.cellShape == 2 ? set.cellShape : 0;
    CellRect first = GetSymbolCellRect(1, level, 0);
    int w0 = first.right - first.left + 1;
    int h0 = first.bottom - first.top + 1;
    platform::Raster work(w0, h0, 0);
    // Worked out before the loop, because MoveCell rewrites the very cells it is computed from.
    TerrainLevelLayout layout = LayTerrainLevel(increase, step, level);
    int W = layout.cellWidth;
    int H = layout.cellHeight;
    platform::Raster mask(W, H, 0);
    if (shape != 0) {
        DrawOutlineMask(W, H, shape, mask);
    }
    int n = static_cast<int>(set.symbols.size());
    platform::Raster sheet(static_cast<int>(layout.sheetWidth),
                           static_cast<int>(layout.sheetHeight), 0);
    Report(progress, 0, n);
    int x = 0;
    int y = 0;
    for (int k = 0; k < n; ++k) {
        // The old size is taken before MoveCell overwrites the rectangle; it locates the middle
        // pixel below.
        CellRect old = GetSymbolCellRect(1, level, k);
        int w = old.right - old.left + 1;
        int h = old.bottom - old.top + 1;
        MoveCell(1, level, k, work, sheet, x, y, W, H);
        // MoveCell has left the old cell in work, so the test looks at the symbol before scaling.
        if (shape != 0 && IsFullHexSymbol(work)) {
            platform::Colour middle = work.pixel(w / 2, h / 2);
            for (int j = 0; j < H; ++j) {
                for (int i = 0; i < W; ++i) {
                    platform::Colour here = sheet.pixel(x + i, y + j);
                    // Stretching does not reproduce the hex edge exactly. Pixels that are white in
                    // the mask are set to 0, and pure black pixels elsewhere are filled with the
                    // symbol's middle colour, so the new hex has no gaps along its edge. For an
                    // old cell of 32 by 28 that colour comes from pixel (16, 14).
                    if (mask.pixel(i, j) == sheetWhite) {
                        sheet.setPixel(x + i, y + j, 0);
                    } else if (platform::IsPureBlack(here)) {
                        sheet.setPixel(x + i, y + j, middle);
                    }
                }
            }
        }
        x += W;
        // After symbol 49 the count is 50, so symbol 50 starts the next row at x 0.
        if ((k + 1) % symbolsPerRow == 0) {
            x = 0;
            y += H;
        }
        Report(progress, k + 1, n);
    }
    // Replaced only after the loop, since MoveCell reads every old cell from the set's own sheet.
    set.sheets[static_cast<std::size_t>(level)] = std::move(sheet);
    BuildHexMasks(3);
    UpdateCellMetrics();
}

void ResizeUnitLevel(bool increase, int step, int level, const ResizeProgress& progress) {
    scenario::SymbolSet& set = unitSymbolSet;
    int n = static_cast<int>(set.symbols.size());
    UnitLevelLayout layout = LayUnitLevel(increase, step, level);
    const std::vector<int>& widths = layout.widths;
    const std::vector<int>& heights = layout.heights;
    const std::vector<int>& rowHeights = layout.rowHeights;
    Report(progress, 1, n);
    platform::Raster sheet(static_cast<int>(layout.sheetWidth),
                           static_cast<int>(layout.sheetHeight), 0);
    platform::Raster work;
    int x = 0;
    int y = 0;
    for (int k = 0; k < n; ++k) {
        CellRect c = GetSymbolCellRect(2, level, k);
        int w = c.right - c.left + 1;
        int h = c.bottom - c.top + 1;
        // Unit cells differ in size and MoveCell stretches the whole of work, so a raster left
        // from a larger symbol would squeeze stale pixels into the new cell.
        if (work.width() != w || work.height() != h) {
            work = platform::Raster(w, h, 0);
        }
        std::size_t i = static_cast<std::size_t>(k);
        MoveCell(2, level, k, work, sheet, x, y, widths[i], heights[i]);
        x += widths[i];
        if ((k + 1) % symbolsPerRow == 0) {
            x = 0;
            // The row just finished sets the step down: at k = 49 the index is 49 / 50 = 0, the
            // first row.
            y += rowHeights[static_cast<std::size_t>(k / symbolsPerRow)];
        }
        Report(progress, k + 1, n);
    }
    set.sheets[static_cast<std::size_t>(level)] = std::move(sheet);
}

}  // namespace

int ComputeResizedLength(bool increase, int step, int length) {
    // With a step of 4, 118 grows to 122 and is held at 120, while 7 shrinks to 3 and is held at
    // 5.
    return std::clamp(increase ? length + step : length - step, 5, 120);
}

bool IsFullHexSymbol(const platform::Raster& bitmap) {
    if (terrainSymbolSet.cellShape >= 3 || outlineSegments.count == 0) {
        return false;
    }
    // This overwrites the shared outlineSegments with an outline for the bitmap's size, so callers
    // must not count on an earlier outline surviving.
    BuildSymbolOutline(bitmap.width(), bitmap.height(), terrainSymbolSet.cellShape);
    for (int i = 0; i < outlineSegments.count; ++i) {
        const std::array<int, 4>& s = outlineSegments.segments[static_cast<std::size_t>(i)];
        // The bounds are tested before the pixel is read; a point outside the bitmap counts as not
        // filled.
        if (!bitmap.contains(s[0], s[1]) || platform::IsPureBlack(bitmap.pixel(s[0], s[1]))) {
            return false;
        }
    }
    return true;
}

bool ResizedLevelLoads(bool increase, int step, int level, int kind) {
    // The same cases in which ResizeSymbolLevel does nothing; no sheet is built for them, so there
    // is nothing to refuse.
    if (!IsSymbolSetKind(kind) || step <= 0 || level < 0 || level > 2 || SymbolCount(kind) == 0) {
        return true;
    }
    if (kind == 1) {
        TerrainLevelLayout layout = LayTerrainLevel(increase, step, level);
        return scenario::SymbolSheetLoads(layout.sheetWidth, layout.sheetHeight);
    }
    UnitLevelLayout layout = LayUnitLevel(increase, step, level);
    return scenario::SymbolSheetLoads(layout.sheetWidth, layout.sheetHeight);
}

void ResizeSymbolLevel(bool increase, int step, int level, int kind,
                       const ResizeProgress& progress) {
    if (!IsSymbolSetKind(kind) || step <= 0 || level < 0 || level > 2 || SymbolCount(kind) == 0) {
        return;
    }
    // Has to come before either rebuild, because those change cells symbol by symbol and have no
    // way back.
    if (!ResizedLevelLoads(increase, step, level, kind)) {
        throw std::length_error("the resized sheet would be larger than a set can be");
    }
    if (kind == 1) {
        ResizeTerrainLevel(increase, step, level, progress);
    } else {
        ResizeUnitLevel(increase, step, level, progress);
    }
}

}  // namespace cwr
