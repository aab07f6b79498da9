#include "symbol_editor/symbol_resize.h"

#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"

#include <algorithm>
#include <vector>

namespace cwr {

namespace {

constexpr int symbolsPerRow = 50;
constexpr platform::Colour white = 0x00FFFFFF;

void Report(const ResizeProgress& progress, int done, int total) {
    if (progress) {
        progress(done, total);
    }
}

// The symbol's cell at the level stretched into (x, y, w, h) of the new sheet; the cell becomes
// that rectangle. The old cell is copied into work first (over work's top-left).
void MoveCell(int kind, int level, int symbol, platform::Raster& work, platform::Raster& sheet,
              int x, int y, int w, int h) {
    CellRect old = GetSymbolCellRect(kind, level, symbol);
    const platform::Raster& from = SymbolSetOfKind(kind).sheets[static_cast<std::size_t>(level)];
    platform::CopyRect(
        work, 0, 0, from,
        platform::Rect{old.left, old.top, old.right - old.left + 1, old.bottom - old.top + 1});
    platform::StretchCopy(sheet, platform::Rect{x, y, w, h}, work,
                          platform::Rect{0, 0, work.width(), work.height()});
    SetSymbolCellRect(kind, level, symbol, x, y, x + w, y + h);
}

void ResizeTerrainLevel(bool increase, int step, int level, const ResizeProgress& progress) {
    scenario::SymbolSet& set = terrainSymbolSet;
    int shape = set.cellShape == 1 || set.cellShape == 2 ? set.cellShape : 0;
    CellRect first = GetSymbolCellRect(1, level, 0);
    int w0 = first.right - first.left + 1;
    int h0 = first.bottom - first.top + 1;
    platform::Raster work(w0, h0, 0);
    int W = ComputeResizedLength(increase, step, w0);
    int H = ComputeResizedLength(increase, step, h0);
    platform::Raster mask(W, H, 0);
    if (shape != 0) {
        DrawOutlineMask(W, H, shape, mask);
    }
    int n = static_cast<int>(set.symbols.size());
    int rows = (n + symbolsPerRow - 1) / symbolsPerRow;
    platform::Raster sheet(n <= symbolsPerRow ? n * W : symbolsPerRow * W,
                           n <= symbolsPerRow ? H : rows * H, 0);
    Report(progress, 0, n);
    int x = 0;
    int y = 0;
    for (int k = 0; k < n; ++k) {
        CellRect old = GetSymbolCellRect(1, level, k);
        int w = old.right - old.left + 1;
        int h = old.bottom - old.top + 1;
        MoveCell(1, level, k, work, sheet, x, y, W, H);
        if (shape != 0 && IsFullHexSymbol(work)) {
            platform::Colour middle = work.pixel(w / 2, h / 2);
            for (int j = 0; j < H; ++j) {
                for (int i = 0; i < W; ++i) {
                    platform::Colour here = sheet.pixel(x + i, y + j);
                    if (mask.pixel(i, j) == white) {
                        sheet.setPixel(x + i, y + j, 0);
                    } else if (platform::IsPureBlack(here)) {
                        sheet.setPixel(x + i, y + j, middle);
                    }
                }
            }
        }
        x += W;
        if ((k + 1) % symbolsPerRow == 0) {
            x = 0;
            y += H;
        }
        Report(progress, k + 1, n);
    }
    set.sheets[static_cast<std::size_t>(level)] = std::move(sheet);
    BuildHexMasks(3);
    UpdateCellMetrics();
}

void ResizeUnitLevel(bool increase, int step, int level, const ResizeProgress& progress) {
    scenario::SymbolSet& set = unitSymbolSet;
    int n = static_cast<int>(set.symbols.size());
    std::vector<int> widths(static_cast<std::size_t>(n));
    std::vector<int> heights(static_cast<std::size_t>(n));
    int sheetWidth = 0;
    int sheetHeight = 0;
    std::vector<int> rowHeights;
    for (int start = 0; start < n; start += symbolsPerRow) {
        int rowWidth = 0;
        int rowHeight = 0;
        for (int k = start; k < std::min(n, start + symbolsPerRow); ++k) {
            CellRect c = GetSymbolCellRect(2, level, k);
            std::size_t i = static_cast<std::size_t>(k);
            widths[i] = ComputeResizedLength(increase, step, c.right - c.left + 1);
            heights[i] = ComputeResizedLength(increase, step, c.bottom - c.top + 1);
            rowWidth += widths[i];
            rowHeight = std::max(rowHeight, heights[i]);
        }
        sheetWidth = std::max(sheetWidth, rowWidth);
        sheetHeight += rowHeight;
        rowHeights.push_back(rowHeight);
    }
    Report(progress, 1, n);
    platform::Raster sheet(sheetWidth, sheetHeight, 0);
    platform::Raster work;
    int x = 0;
    int y = 0;
    for (int k = 0; k < n; ++k) {
        CellRect c = GetSymbolCellRect(2, level, k);
        int w = c.right - c.left + 1;
        int h = c.bottom - c.top + 1;
        if (work.width() != w || work.height() != h) {
            work = platform::Raster(w, h, 0);
        }
        std::size_t i = static_cast<std::size_t>(k);
        MoveCell(2, level, k, work, sheet, x, y, widths[i], heights[i]);
        x += widths[i];
        if ((k + 1) % symbolsPerRow == 0) {
            x = 0;
            y += rowHeights[static_cast<std::size_t>(k / symbolsPerRow)];
        }
        Report(progress, k + 1, n);
    }
    set.sheets[static_cast<std::size_t>(level)] = std::move(sheet);
}

}  // namespace

int ComputeResizedLength(bool increase, int step, int length) {
    return std::clamp(increase ? length + step : length - step, 5, 120);
}

bool IsFullHexSymbol(const platform::Raster& bitmap) {
    if (terrainSymbolSet.cellShape >= 3 || outlineSegments.count == 0) {
        return false;
    }
    BuildSymbolOutline(bitmap.width(), bitmap.height(), terrainSymbolSet.cellShape);
    for (int i = 0; i < outlineSegments.count; ++i) {
        const std::array<int, 4>& s = outlineSegments.segments[static_cast<std::size_t>(i)];
        if (!bitmap.contains(s[0], s[1]) || platform::IsPureBlack(bitmap.pixel(s[0], s[1]))) {
            return false;
        }
    }
    return true;
}

void ResizeSymbolLevel(bool increase, int step, int level, int kind,
                       const ResizeProgress& progress) {
    if (!IsSymbolSetKind(kind) || step <= 0 || level < 0 || level > 2 || SymbolCount(kind) == 0) {
        return;
    }
    if (kind == 1) {
        ResizeTerrainLevel(increase, step, level, progress);
    } else {
        ResizeUnitLevel(increase, step, level, progress);
    }
}

}  // namespace cwr
