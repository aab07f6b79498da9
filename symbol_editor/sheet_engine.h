#pragma once

#include "scenario/symbol_set.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace cwr {

// A cell on a sheet, all edges inclusive; all -1 when there is no such cell.
struct CellRect {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;

    bool operator==(const CellRect&) const = default;
};

// True for the terrain (1) and unit (2) kinds.
bool IsSymbolSetKind(int kind);
// A terrain set of cellShape 1 or 2, whose cells are clipped to the hex outline.
bool IsHexCelledTerrain(int kind);

// The symbol's cell at the zoom level; all -1 for a negative symbol, zoom 3 or more or another
// kind. A symbol beyond the list throws std::out_of_range.
CellRect GetSymbolCellRect(int kind, int zoom, int symbol);
// Stores a cell given with right and bottom one past it.
void SetSymbolCellRect(int kind, int zoom, int symbol, int left, int top, int rightExclusive,
                       int bottomExclusive);
// The symbol with the greatest zoom 2 top, then the greatest left, then the lowest index; -1
// for an empty set.
int FindLastPlacedSymbol(int kind);
// The number of rows of cells on the zoom 2 sheet (1 for an empty set).
int CountSheetRows(int kind);
// The greatest bottom among symbols 0..count-1 whose top equals the symbol's; -1 when the
// symbol has no cell.
int GetRowBottom(int kind, int zoom, int symbol, int count);
// Terrain symbol 0's cell size at the zoom level; 120 x 120 for an empty terrain set.
scenario::CellSize GetTerrainCellSize(int zoom);
// Symbols of the terrain set (kind 1) or the unit set (any other kind).
int SymbolCount(int kind);

// The cell heights and widths of a symbol at zoom levels 0, 1 and 2.
struct NewCellSizes {
    std::array<int, 3> heights{};
    std::array<int, 3> widths{};
};
// True when symbols of these cell sizes, appended in order, leave every sheet of the set within
// the size a set can be loaded at.
bool SetHasRoomFor(int kind, const std::vector<NewCellSizes>& cells);
// The cell sizes of a symbol of the set; of a new terrain symbol (HexCellSize).
NewCellSizes CellSizesOf(int kind, int symbol);
NewCellSizes TerrainCellSizes();
// The message of a step refused because the sheets would outgrow what loads.
void ShowSheetLimitRefusal();

// Appends a symbol and places its three cells, growing the sheets; the new cells are
// transparent. Empty sizes take
// HexCellSize (terrain only). With writeControlFile the grown sheets are saved and then the
// control file. Returns the new index, -1 for another kind. Sizes missing or below 1, or sheets
// beyond the size a set loads at, throw before anything changes.
int AddSymbolToSet(int kind, const std::string& name, std::span<const int> heights,
                   std::span<const int> widths, bool writeControlFile);
// Appends a copy of the source symbol's cells and pixels under the name and saves the set
// (sheets, then control file). The new index, or -1 for another kind.
// Without save the set stays unsaved (a unit symbol is saved once its companion follows).
int DuplicateSymbol(int kind, int source, const std::string& name, bool save = true);
// The name "Create Unit Set" gives its set.
inline constexpr const char* newUnitSetName = "New Unit Set";

// Writes a unit set newUnitSetName of two empty symbols of square cells of the three sizes (its
// sheets and control file, saved as one, with an empty presets file in place of one left by an
// earlier set of that name) and makes it the unit set, without presets; false, after a message
// naming the file that failed, with the unit set unchanged.
bool CreateNewUnitSet(const std::array<int, 3>& sizes);
// Every terrain symbol whose name has the same first four characters as the given symbol's gets
// the text's first four characters in their place; nothing for a symbol outside the set. True
// when a name changed.
bool ReplaceNamePrefix(int symbol, const std::string& text);
// Empties a set's sheets and masks; the terrain kind also empties the hex masks.
void ClearSetBitmaps(int kind);

// The display order of the terrain set (kind 1) or the unit set becomes 0..n-1 and, with sort,
// is sorted by name; a unit set keeps each main symbol followed by its companion ".".
void ResetSymbolOrder(bool sort, int kind);

}  // namespace cwr
