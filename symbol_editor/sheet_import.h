#pragma once

#include "platform/core/raster.h"

#include <array>
#include <string>

namespace cwr {

// The sizes of an imported unit symbol at zoom levels 0, 1 and 2.
inline constexpr std::array<int, 3> importedSymbolSizes{9, 30, 50};

// The grid laid over a picture sheet, in sheet pixels.
struct ImportGrid {
    int cellWidth = 100;
    int cellHeight = 100;
    int startX = 0;
    int startY = 0;
    int columns = 1;
    int rows = 1;

    int right() const { return startX + columns * cellWidth; }
    int bottom() const { return startY + rows * cellHeight; }
};

// Lowers the column and row counts until the grid fits the sheet, never below 1.
void ClampGridToSheet(ImportGrid& grid, int sheetWidth, int sheetHeight);

// Where a w x h cell scaled to cover an s x s square lies in that square: its scaled size and
// top-left corner (negative where it is cut off).
struct CoverPlacement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};
CoverPlacement CoverPlacementOf(int w, int h, int s);

// The preview zoom one "+" or "-" step on, in single precision: up to 1.0 at most; down, and back
// to 1.0 when it falls below 0.1.
float PreviewZoomIn(float zoom);
float PreviewZoomOut(float zoom);

// The most grid cells one import takes (each becomes two symbols of the set).
inline constexpr int maxImportedCells = 1000;

// True when the symbols an import of the grid adds (two a cell) leave the unit set's sheets
// within the size a set loads at.
bool SheetCellsFitTheSet(const ImportGrid& grid);

// Cuts every grid cell of the sheet, row by row, into a new unit symbol named base + " " + k
// at the three imported sizes, followed by its mirrored companion "."; with makeTransparent the
// colour of each cell's top-left pixel becomes transparent. The set's files are written once, at
// the end, and the progress bar follows the rows. Returns the number of cells; a grid of more
// than maxImportedCells cells, or one that does not fit the set, throws std::length_error before
// anything changes.
int ImportSheetCells(const platform::Raster& sheet, const ImportGrid& grid,
                     const std::string& baseName, bool makeTransparent);

}  // namespace cwr
