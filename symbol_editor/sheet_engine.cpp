/*
 * Manages the layout of the symbol sheets: where each symbol's cell lies at the three zoom levels,
 * and how a set grows, is duplicated, renamed, reordered or created. A new cell is first placed by
 * calculation alone, then checked against the largest sheet that can be loaded, and only then are
 * the symbol list, the cells and the sheets changed. The same placement code serves the trial run
 * of SetHasRoomFor and the real AddSymbolToSet, so both come to the same layout. Cell edges are
 * inclusive, and level 2 decides the rows for all levels.
 */
#include "symbol_editor/sheet_engine.h"

#include "display/symbol_masks.h"
#include "platform/core/images.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_names.h"
#include "scenario/binary_io.h"
#include "scenario/symbol_sets.h"
#include "scenario/unit_presets.h"
#include "symbol_editor/sheet_bitmaps.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace cwr {

namespace {

using Cell = scenario::symDataType_struct::Cell;

// A set grows as one row until it holds this many symbols.
constexpr int oneRowSymbolLimit = 50;

// A symbol or zoom out of range throws std::out_of_range. The reference points into the symbols
// vector, so it must not be used after a symbol has been added.
const Cell& CellOf(int kind, int zoom, int symbol) {
    return SymbolSetOfKind(kind)
        .symbols.at(static_cast<std::size_t>(symbol))
        .cells.at(static_cast<std::size_t>(zoom));
}

// Where a new cell goes at one zoom level and the sheet size that holds it.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The sheet size once the cell is in place, never below the size the sheet had.
    int sheetWidth = 0;
    int sheetHeight = 0;
};

using Symbols = std::vector<scenario::symDataType_struct>;

// Finds the cell furthest down, and furthest right within that row, by its level 2 position and
// not by its place in the list. A cell at top 40, left 0 beats one at top 0, left 80. An empty
// list gives -1.
int LastPlaced(const Symbols& symbols) {
    int best = -1;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const Cell& c = symbols[i].cells[2];
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Cell& b = symbols[static_cast<std::size_t>(best)].cells[2];
        if (c.top > b.top || (c.top == b.top && c.left > b.left)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Counts a row each time a level 2 top exceeds all tops before it in list order: tops 0, 0, 40, 0,
// 80 give 3 rows. An empty list still gives 1.
int SheetRows(const Symbols& symbols) {
    int rows = 1;
    int greatestTop = -1;
    bool first = true;
    for (const scenario::symDataType_struct& s : symbols) {
        if (!first && s.cells[2].top > greatestTop) {
            ++rows;
        }
        if (first || s.cells[2].top > greatestTop) {
            greatestTop = s.cells[2].top;
        }
        first = false;
    }
    return rows;
}

// Cells belong to one row when their tops are equal, so the result is the lowest bottom among the
// first count symbols with the given symbol's top. Cells of unequal height in a row are thereby
// allowed for. A count above the list's size throws.
int RowBottom(const Symbols& symbols, int zoom, int symbol, int count) {
    const Cell& given =
        symbols.at(static_cast<std::size_t>(symbol)).cells.at(static_cast<std::size_t>(zoom));
    if (given.bottom < 0) {
        return -1;
    }
    int bottom = -1;
    for (int i = 0; i < count; ++i) {
        const Cell& c =
            symbols.at(static_cast<std::size_t>(i)).cells[static_cast<std::size_t>(zoom)];
        if (c.top == given.top) {
            bottom = std::max(bottom, c.bottom);
        }
    }
    return bottom;
}

// The sheet sizes of a set's three levels, 0 x 0 for an empty set.
using SheetSizes = std::array<scenario::CellSize, 3>;

SheetSizes SheetSizesOf(int kind) {
    const scenario::SymbolSet& set = SymbolSetOfKind(kind);
    SheetSizes sizes{};
    // An empty set counts as 0 x 0 even if its sheets still hold bitmaps, so the first cell alone
    // sets the new size.
    for (std::size_t z = 0; !set.symbols.empty() && z < 3; ++z) {
        sizes[z] = scenario::CellSize{set.sheets[z].width(), set.sheets[z].height()};
    }
    return sizes;
}

// Places the new cell to the right of the last one, or at the left edge under the last row. It
// works on the values passed in and changes no set, which lets SetHasRoomFor run it on copies.
std::array<Placement, 3> PlaceNewCell(const Symbols& symbols, const SheetSizes& sheets,
                                      const NewCellSizes& sizes) {
    int count = static_cast<int>(symbols.size());
    int last = LastPlaced(symbols);
    int rows = SheetRows(symbols);
    int lastRight = last < 0 ? -1 : symbols[static_cast<std::size_t>(last)].cells[2].right;
    // Decided at level 2 for all three levels, so a symbol is in the same row at each zoom. With
    // lastRight 399, a 40 pixel cell and a 400 pixel sheet, 439 > 400 starts a new row if the set
    // already has several rows or 50 symbols; otherwise the sheet widens to 440. An empty set has
    // one row and no symbols, so it never starts a new row.
    bool newRow =
        lastRight + sizes.widths[2] > sheets[2].width && (rows > 1 || count >= oneRowSymbolLimit);
    std::array<Placement, 3> placed;
    for (int z = 2; z >= 0; --z) {
        std::size_t zi = static_cast<std::size_t>(z);
        Placement& p = placed[zi];
        p.width = sizes.widths[zi];
        p.height = sizes.heights[zi];
        int oldWidth = sheets[zi].width;
        int oldHeight = sheets[zi].height;
        if (last < 0) {
            p.left = 0;
            p.top = 0;
        } else if (newRow) {
            p.left = 0;
            // Below the tallest cell of the last row, so that no cell of that row is overlapped.
            p.top = RowBottom(symbols, z, last, count) + 1;
        } else {
            const Cell& l = symbols[static_cast<std::size_t>(last)].cells[zi];
            p.left = l.right + 1;
            p.top = l.top;
        }
        if (newRow) {
            p.sheetWidth = std::max(oldWidth, p.width);
            // A new row adds the cell's full height to the sheet: a 40 pixel cell under a sheet 40
            // high gives 80. The second value takes over if the row's bottom lies beyond the old
            // sheet.
            p.sheetHeight = std::max(oldHeight + p.height, p.top + p.height);
        } else {
            p.sheetWidth = std::max(oldWidth, p.left + p.width);
            p.sheetHeight = std::max(oldHeight, p.top + p.height);
        }
    }
    return placed;
}

bool PlacementLoads(const std::array<Placement, 3>& placed) {
    for (const Placement& p : placed) {
        if (!scenario::SymbolSheetLoads(p.sheetWidth, p.sheetHeight)) {
            return false;
        }
    }
    return true;
}

std::array<int, 3> CellSizes(std::span<const int> sizes, int kind, bool heights) {
    std::array<int, 3> result{};
    // Only terrain may leave its sizes out and then gets HexCellSize. For units an empty list
    // throws, as does a list of any length other than 3.
    if (sizes.empty() && kind == scenario::terrainSymbolKind) {
        for (std::size_t z = 0; z < 3; ++z) {
            result[z] = heights ? HexCellSize[z].height : HexCellSize[z].width;
        }
    } else if (sizes.size() == 3) {
        std::copy(sizes.begin(), sizes.end(), result.begin());
    } else {
        throw std::out_of_range("symbol cell sizes missing");
    }
    for (int s : result) {
        if (s < 1) {
            throw std::invalid_argument("symbol cell size below 1");
        }
    }
    return result;
}

// A new cell is transparent (pure black) on the sheet.
void PaintNewCell(int kind, std::size_t z, const Placement& p) {
    platform::FillRect(SymbolSetOfKind(kind).sheets[z],
                       platform::Rect{p.left, p.top, p.width, p.height}, 0);
}

// The old pixels stay at the top left, so the existing cell rectangles remain valid, and the added
// area is transparent black.
void GrowSheet(platform::Raster& sheet, int width, int height) {
    if (sheet.width() == width && sheet.height() == height) {
        return;
    }
    platform::Raster grown(width, height, 0);
    platform::CopyRect(grown, 0, 0, sheet, platform::Rect{0, 0, sheet.width(), sheet.height()});
    sheet = std::move(grown);
}

}  // namespace

bool IsHexCelledTerrain(int kind) {
    return kind == scenario::terrainSymbolKind &&
           (terrainSymbolSet.cellShape == 1 || terrainSymbolSet.cellShape == 2);
}

bool IsSymbolSetKind(int kind) {
    return kind == scenario::terrainSymbolKind || kind == scenario::unitSymbolKind;
}

CellRect GetSymbolCellRect(int kind, int zoom, int symbol) {
    // These cases give a default CellRect, but a symbol past the end of the set or a negative zoom
    // throws in CellOf.
    if (!IsSymbolSetKind(kind) || symbol < 0 || zoom >= 3) {
        return CellRect{};
    }
    const Cell& c = CellOf(kind, zoom, symbol);
    // CellRect takes its values as left, right, top, bottom, while Cell takes top, bottom, right,
    // left; swapping the two orders would compile without an error.
    return CellRect{c.left, c.right, c.top, c.bottom};
}

void SetSymbolCellRect(int kind, int zoom, int symbol, int left, int top, int rightExclusive,
                       int bottomExclusive) {
    if (!IsSymbolSetKind(kind)) {
        return;
    }
    Cell& c = SymbolSetOfKind(kind)
                  .symbols.at(static_cast<std::size_t>(symbol))
                  .cells.at(static_cast<std::size_t>(zoom));
    c.left = left;
    c.top = top;
    // The edges come in exclusive and are stored inclusive: left 40 with rightExclusive 80 is
    // stored as 40 to 79, a width of 40.
    c.right = rightExclusive - 1;
    c.bottom = bottomExclusive - 1;
}

int FindLastPlacedSymbol(int kind) {
    return IsSymbolSetKind(kind) ? LastPlaced(SymbolSetOfKind(kind).symbols) : -1;
}

int CountSheetRows(int kind) {
    return IsSymbolSetKind(kind) ? SheetRows(SymbolSetOfKind(kind).symbols) : 1;
}

int GetRowBottom(int kind, int zoom, int symbol, int count) {
    return IsSymbolSetKind(kind) ? RowBottom(SymbolSetOfKind(kind).symbols, zoom, symbol, count)
                                 : -1;
}

scenario::CellSize GetTerrainCellSize(int zoom) {
    // A terrain set without symbols has no cell to measure, so a fixed size is returned. Otherwise
    // symbol 0 stands for the whole set.
    if (terrainSymbolSet.symbols.empty()) {
        return scenario::CellSize{120, 120};
    }
    const Cell& c = CellOf(scenario::terrainSymbolKind, zoom, 0);
    return scenario::CellSize{c.width(), c.height()};
}

int SymbolCount(int kind) {
    return static_cast<int>(SymbolSetOfKind(kind).symbols.size());
}

bool SetHasRoomFor(int kind, const std::vector<NewCellSizes>& cells) {
    if (!IsSymbolSetKind(kind)) {
        return false;
    }
    // Copies, so the trial run leaves the set untouched whatever the answer.
    Symbols symbols = SymbolSetOfKind(kind).symbols;
    SheetSizes sheets = SheetSizesOf(kind);
    for (const NewCellSizes& sizes : cells) {
        std::array<Placement, 3> placed = PlaceNewCell(symbols, sheets, sizes);
        if (!PlacementLoads(placed)) {
            return false;
        }
        // Each trial cell is added to the copy because the next placement starts from it; several
        // cells can fail together where each alone would fit. The symbol needs no name, as the
        // placement reads only cells.
        scenario::symDataType_struct symbol;
        for (std::size_t z = 0; z < 3; ++z) {
            const Placement& p = placed[z];
            symbol.cells[z] = Cell{p.top, p.top + p.height - 1, p.left + p.width - 1, p.left};
            sheets[z] = scenario::CellSize{p.sheetWidth, p.sheetHeight};
        }
        symbols.push_back(std::move(symbol));
    }
    return true;
}

NewCellSizes CellSizesOf(int kind, int symbol) {
    NewCellSizes sizes;
    for (int z = 0; z < 3; ++z) {
        const Cell& c = CellOf(kind, z, symbol);
        sizes.heights[static_cast<std::size_t>(z)] = c.height();
        sizes.widths[static_cast<std::size_t>(z)] = c.width();
    }
    return sizes;
}

NewCellSizes TerrainCellSizes() {
    NewCellSizes sizes;
    for (std::size_t z = 0; z < 3; ++z) {
        sizes.heights[z] = HexCellSize[z].height;
        sizes.widths[z] = HexCellSize[z].width;
    }
    return sizes;
}

// Only shows the message. Its text says that nothing was changed, so it has to be called before a
// set is altered, for instance when SetHasRoomFor returns false.
void ShowSheetLimitRefusal() {
    Services().showMessageBox(
        "Symbol Set Full",
        "This would make the set's symbol sheets larger than " +
            std::to_string(scenario::largestSymbolSheet.maxWidth) + " x " +
            std::to_string(scenario::largestSymbolSheet.maxHeight) +
            " pixels, and a set that large cannot be loaded again. Nothing was changed.",
        1);
}

// Appends a symbol with a transparent cell at each level and returns its index, or -1 for an
// unknown kind. Wrong sizes and a sheet that would be too large throw before the set is touched.
int AddSymbolToSet(int kind, const std::string& name, std::span<const int> heights,
                   std::span<const int> widths, bool writeControlFile) {
    if (!IsSymbolSetKind(kind)) {
        return -1;
    }
    NewCellSizes sizes{CellSizes(heights, kind, true), CellSizes(widths, kind, false)};
    std::array<Placement, 3> placed =
        PlaceNewCell(SymbolSetOfKind(kind).symbols, SheetSizesOf(kind), sizes);
    if (!PlacementLoads(placed)) {
        throw std::length_error("symbol sheet too large");
    }

    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    int index = static_cast<int>(set.symbols.size());
    scenario::symDataType_struct symbol;
    symbol.name = name;
    set.symbols.push_back(symbol);
    // The list, the order list and symbolCount have to grow together; the new symbol comes last in
    // the order.
    set.symbolOrderList.push_back(index);
    set.symbolCount = static_cast<int>(set.symbols.size());
    for (int z = 0; z < 3; ++z) {
        const Placement& p = placed[static_cast<std::size_t>(z)];
        SetSymbolCellRect(kind, z, index, p.left, p.top, p.left + p.width, p.top + p.height);
    }
    // The mask size comes from terrain symbol 0, which may be the symbol just added, so its cells
    // have to be set before this call.
    if (IsHexCelledTerrain(kind)) {
        EnsureHexMasks();
    }
    for (std::size_t z = 0; z < 3; ++z) {
        // The sheet has to grow before the painting, or the cell could lie outside it. The
        // painting still matters when the cell falls within the old sheet, where earlier pixels
        // may remain.
        GrowSheet(set.sheets[z], placed[z].sheetWidth, placed[z].sheetHeight);
        PaintNewCell(kind, z, placed[z]);
    }
    if (writeControlFile) {
        SaveSymbolSet(kind, true);
    }
    return index;
}

int DuplicateSymbol(int kind, int source, const std::string& name, bool save) {
    if (!IsSymbolSetKind(kind)) {
        return -1;
    }
    NewCellSizes sizes = CellSizesOf(kind, source);
    // Passes false so that nothing is saved until the pixels have been copied.
    int index = AddSymbolToSet(kind, name, sizes.heights, sizes.widths, false);
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    for (int z = 0; z < 3; ++z) {
        // Both references are taken after AddSymbolToSet, because its push_back can move the
        // symbols in memory.
        const Cell& from = CellOf(kind, z, source);
        const Cell& to = CellOf(kind, z, index);
        platform::Raster& sheet = set.sheets[static_cast<std::size_t>(z)];
        // Source and target lie on the same sheet, so the pixels pass through a raster of their
        // own.
        platform::Raster pixels(from.width(), from.height());
        platform::CopyRect(pixels, 0, 0, sheet,
                           platform::Rect{from.left, from.top, from.width(), from.height()});
        platform::CopyRect(sheet, to.left, to.top, pixels,
                           platform::Rect{0, 0, from.width(), from.height()});
    }
    if (save) {
        SaveSymbolSet(kind, true);
    }
    return index;
}

// Renames all terrain symbols that share the given symbol's first four characters. With the text
// "Hill", "Wood 1" and "Wood 2" become "Hill 1" and "Hill 2"; a shorter text shortens the names.
// Returns true only if some name really changed.
bool ReplaceNamePrefix(int symbol, const std::string& text) {
    std::vector<scenario::symDataType_struct>& symbols = terrainSymbolSet.symbols;
    if (symbol < 0 || static_cast<std::size_t>(symbol) >= symbols.size()) {
        return false;
    }
    constexpr std::size_t prefixLength = 4;
    // A copy, since the loop also renames the symbol it was taken from.
    std::string group = symbols[static_cast<std::size_t>(symbol)].name.substr(0, prefixLength);
    std::string replacement = text.substr(0, prefixLength);
    bool renamed = false;
    for (scenario::symDataType_struct& s : symbols) {
        if (s.name.substr(0, prefixLength) == group) {
            // The std::min is needed for names under four characters, where substr would throw on
            // a start beyond the end.
            std::string name = replacement + s.name.substr(std::min(prefixLength, s.name.size()));
            renamed = renamed || name != s.name;
            s.name = std::move(name);
        }
    }
    return renamed;
}

void ClearSetBitmaps(int kind) {
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    set.sheets = {};
    set.masks = {};
    if (kind == scenario::terrainSymbolKind) {
        // Empty masks make the next EnsureHexMasks build them again. The symbols and their cells
        // stay in the set.
        hexMasks = {};
    }
}

bool CreateNewUnitSet(const std::array<int, 3>& sizes) {
    for (int s : sizes) {
        // Two cells lie side by side, so the sheet is twice as wide as high; 2LL keeps the
        // doubling from overflowing an int.
        if (s < 1 || !scenario::SymbolSheetLoads(2LL * s, s)) {
            throw std::invalid_argument("unit cell size out of range");
        }
    }
    // Built apart from unitSymbolSet, so a failed save leaves the current unit set as it was.
    scenario::SymbolSet staging;
    staging.cellShape = 0;
    staging.symbols.assign(2, scenario::symDataType_struct{});
    staging.symbols[0].name = "Pixel Art Warrior";
    staging.symbols[1].name = ".";
    staging.symbolOrderList = {0, 1};
    staging.symbolCount = 2;
    for (std::size_t z = 0; z < 3; ++z) {
        int s = sizes[z];
        staging.symbols[0].cells[z] = Cell{0, s - 1, s - 1, 0};
        // The second cell starts where the first ends: for s = 40 it covers x 40 to 79 of an 80 x
        // 40 sheet.
        staging.symbols[1].cells[z] = Cell{0, s - 1, 2 * s - 1, s};
        staging.sheets[z] = platform::Raster(2 * s, s, 0);
    }
    std::string name = newUnitSetName;
    // Presets left by a set of the same name would become the new set's.
    std::vector<scenario::ExtraFile> extra;
    std::string presets =
        scenario::SymbolSetsFolderPath(scenario::SymbolSetCompanionFileName(name, ".pst"));
    if (scenario::FileExistsForRead(presets) != 0) {
        extra.push_back({presets, EncodePresets({})});
    }
    std::string failed =
        scenario::SaveSymbolSetFiles(name, scenario::unitSymbolKind, staging, true, extra);
    // The result names the file that could not be written and is empty on success.
    if (!failed.empty()) {
        Services().showMessageBox(
            "Warning",
            platform::SaveFailureMessage(
                "Could not create " + platform::FileNameAsWindows1252(failed) + ".", failed),
            1);
        return false;
    }
    // From here on the files exist, so the set in memory, its masks, its name and its presets are
    // replaced together.
    ClearSetBitmaps(scenario::unitSymbolKind);
    unitSymbolSet = std::move(staging);
    display::BuildSymbolMasks(unitSymbolSet, 0);
    unitSetName = name;
    presetList.clear();
    return true;
}

void ResetSymbolOrder(bool sort, int kind) {
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    std::vector<scenario::symDataType_struct>& symbols = set.symbols;
    std::vector<int>& order = set.symbolOrderList;
    order.resize(symbols.size());
    // Starts from 0, 1, 2 and so on, which drops any earlier order and is the whole result when no
    // sorting is asked for.
    std::iota(order.begin(), order.end(), 0);
    if (!sort) {
        return;
    }
    if (kind == scenario::terrainSymbolKind) {
        scenario::SortIndexesByName(order, symbols);
        return;
    }
    // Units sort main symbols by name, personalities ("!") after the others; each main symbol
    // keeps its companion after it. The keys are copies: no record is renamed.
    std::vector<scenario::symDataType_struct> keys(symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const std::string& name = symbols[i].name;
        // A main symbol "!A" gets the key "zzz!A". Where the odd indexes end up does not matter,
        // because the loop below skips them and puts each back after its main symbol.
        keys[i].name = i % 2 == 1 ? "zzzz" : name.starts_with('!') ? "zzz" + name : name;
    }
    scenario::SortIndexesByName(order, keys);
    std::vector<int> paired;
    paired.reserve(order.size());
    // With "Tank" at 0 and "Archer" at 2, the even indexes sort as 2, 0 and the result is 2, 3, 0,
    // 1.
    for (int b : order) {
        if (b % 2 == 0) {
            paired.push_back(b);
            // In a set with an odd number of symbols the last main symbol has no companion.
            if (static_cast<std::size_t>(b) + 1 < symbols.size()) {
                paired.push_back(b + 1);
            }
        }
    }
    order = std::move(paired);
}

}  // namespace cwr
