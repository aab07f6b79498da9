/*
 * Checks the engine that packs symbols side by side into one sheet per zoom and keeps cells, order
 * list, masks, working buffers and disk files in step with them. The engine works on global state,
 * so the fixture resets both sets around each test and points the program folder at a temporary
 * one. Tests build a set in memory, save it where files matter, and then reload it or read the
 * files to compare. A first argument of 2 selects the unit set and 1 the terrain set.
 */
#include "symbol_editor/sheet_engine.h"

#include "platform/core/images.h"
#include "platform/core/safe_file.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace cwr {
namespace {

// Cell edges in pixels for zooms 0, 1 and 2, used for both width and height. They differ so that a
// mix-up of zooms shows in the positions: symbol 1 starts at x = 3, 5 or 7.
constexpr std::array<int, 3> unitSizes{3, 5, 7};

class SheetEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        unitSetName = "Test";
        // Writing a file here makes sure the folder exists before a test saves set files into it.
        folder.write("symbol sets/readme.txt", std::string("sets"));
    }
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        hexMasks = {};
    }

    // A unit set of n symbols added one by one without writing files.
    static void unitSetOf(int n) {
        for (int i = 0; i < n; ++i) {
            AddSymbolToSet(2, "S" + std::to_string(i), unitSizes, unitSizes, false);
        }
    }

    support::TempFolder folder;
    // Must stay below folder: members are built in declaration order and this initialiser calls
    // folder.path().
    support::ProgramFolderScope programFolder{folder.path()};
    support::RecordingEditorServices services;
};

TEST_F(SheetEngineTest, CellsArePlacedInOneRowUntilFiftySymbols) {
    struct Case {
        int before;
        int left2;
        int top2;
        int sheetWidth2;
        int sheetHeight2;
    };
    // At zoom 2 a cell is 7 pixels wide, so with 49 symbols before it the new one starts at 49 * 7
    // = 343 and fills the row to 350. With 50 before it the column wraps to 0, the top moves to 7,
    // and the sheet grows to a height of 14 at the same width.
    const Case cases[] = {
        {0, 0, 0, 7, 7}, {1, 7, 0, 14, 7}, {49, 343, 0, 350, 7}, {50, 0, 7, 350, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        unitSymbolSet = scenario::SymbolSet();
        unitSetOf(c.before);
        int index = AddSymbolToSet(2, "New", unitSizes, unitSizes, false);
        EXPECT_EQ(index, c.before);
        CellRect cell = GetSymbolCellRect(2, 2, index);
        // The rectangle is left, right, top, bottom with inclusive ends, hence + 6 for a 7 pixel
        // cell.
        EXPECT_EQ(cell, (CellRect{c.left2, c.left2 + 6, c.top2, c.top2 + 6}));
        EXPECT_EQ(unitSymbolSet.sheets[2].width(), c.sheetWidth2);
        EXPECT_EQ(unitSymbolSet.sheets[2].height(), c.sheetHeight2);
        EXPECT_EQ(unitSymbolSet.symbolOrderList.back(), index);
        EXPECT_EQ(unitSymbolSet.sheets[2].pixel(c.left2, c.top2), 0u) << "transparent";
    }
}

TEST_F(SheetEngineTest, AppendingKeepsEarlierCellsAndPixels) {
    unitSetOf(2);
    // At zoom 1 symbol 1 covers x = 5 to 9, so this pixel lies inside its cell and would be lost
    // if growing the sheet did not carry the old pixels over.
    unitSymbolSet.sheets[1].setPixel(6, 2, 0x123456);
    scenario::symDataType_struct before = unitSymbolSet.symbols[1];
    AddSymbolToSet(2, "Third", unitSizes, unitSizes, false);
    EXPECT_EQ(unitSymbolSet.symbols[1].cells[1].left, before.cells[1].left);
    EXPECT_EQ(unitSymbolSet.symbols[1].name, "S1");
    EXPECT_EQ(unitSymbolSet.sheets[1].pixel(6, 2), 0x123456u);
    EXPECT_EQ(unitSymbolSet.sheets[1].width(), 15);
}

TEST_F(SheetEngineTest, WrongKindOrMissingSizesChangeNothing) {
    EXPECT_EQ(AddSymbolToSet(3, "X", unitSizes, unitSizes, false), -1);
    // Bad sizes throw while a wrong kind returns -1; either way the set must still be empty
    // afterwards.
    EXPECT_THROW(AddSymbolToSet(2, "X", {}, {}, false), std::out_of_range);
    constexpr std::array<int, 3> zero{0, 5, 7};
    EXPECT_THROW(AddSymbolToSet(2, "X", zero, unitSizes, false), std::invalid_argument);
    EXPECT_TRUE(unitSymbolSet.symbols.empty());
    // A zoom or index out of range gives an empty rectangle instead of throwing.
    EXPECT_EQ(GetSymbolCellRect(2, 3, 0), CellRect{});
    EXPECT_EQ(GetSymbolCellRect(2, 0, -1), CellRect{});
    EXPECT_EQ(GetTerrainCellSize(0).width, 120);
}

TEST_F(SheetEngineTest, CopiedSymbolIsWrittenAndReadsBack) {
    unitSetOf(2);
    WriteSymbolControlFile(2);
    SaveSymbolImages(2);
    // Drawn after the save, so it exists in memory only. The copy goes to cell 2, where x = 1
    // becomes 2 * 7 + 1 = 15.
    unitSymbolSet.sheets[2].setPixel(1, 1, 0x00AA00);
    // Saved once its companion follows: a unit set without it would not load.
    int copy = DuplicateSymbol(2, 0, "Copy", false);
    ASSERT_EQ(copy, 2);
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(15, 1), 0x00AA00u);
    // A unit symbol is copied with its companion, as the editor does.
    ASSERT_EQ(DuplicateSymbol(2, 1, "."), 3);
    // Kept before the reload replaces the global set, so that the sheet read from disk has
    // something to be compared with.
    scenario::SymbolSet written = unitSymbolSet;
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
    EXPECT_EQ(unitSymbolSet.symbols[2].name, "Copy");
    EXPECT_EQ(unitSymbolSet.sheets[2], written.sheets[2]);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(SheetEngineTest, FailedWriteKeepsTheOldFiles) {
    unitSetOf(2);
    ASSERT_TRUE(WriteSymbolControlFile(2));
    ASSERT_TRUE(SaveSymbolImages(2));
    std::vector<std::uint8_t> control = folder.read("symbol sets/Test.yus");
    std::vector<std::uint8_t> sheet = folder.read("symbol sets/Test-u1.bmp");
    AddSymbolToSet(2, "Second", unitSizes, unitSizes, false);
    {
        // Writes fail only inside this scope, so the one message comes from the saving call. Both
        // symbols added since the last save stay in memory, which makes 4, while the files keep
        // the earlier 2.
        platform::WriteFaultScope fault(0);
        AddSymbolToSet(2, ".", unitSizes, unitSizes, true);
    }
    EXPECT_EQ(folder.read("symbol sets/Test.yus"), control);
    EXPECT_EQ(folder.read("symbol sets/Test-u1.bmp"), sheet);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
}

TEST_F(SheetEngineTest, StoredBuffersRebuildTheMasks) {
    unitSetOf(1);
    LoadSymbolIntoBuffers(2, 0, false);
    EXPECT_EQ(workingBuffers[2].width(), 7);
    EXPECT_EQ(workingBuffers[2].pixel(3, 3), symbolEditorSettings.transparentDisplayColour);
    workingBuffers[2].setPixel(3, 3, 0x0000FF);
    // The buffer shows transparent pixels in the display colour, so they have to be swapped back
    // before storing. Otherwise the untouched corner would be stored as opaque.
    SwapTransparentColour(2, 0);
    StoreBuffersInSheets(2, 0);
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(3, 3), 0x0000FFu);
    // A mask value of 0 marks an opaque pixel and 255 a transparent one.
    EXPECT_EQ(unitSymbolSet.masks[2].value(3, 3), 0);
    EXPECT_EQ(unitSymbolSet.masks[2].value(0, 0), 255);
}

TEST_F(SheetEngineTest, HexCelledTerrainCellIsTransparentAndOpensAsTheHexagon) {
    terrainSymbolSet.cellShape = 1;
    HexCellSize = {scenario::CellSize{10, 10}, scenario::CellSize{20, 18},
                   scenario::CellSize{30, 26}};
    // A terrain symbol takes no sizes here; the hexagon sizes set above decide the cell, hence the
    // sheet width of 30.
    AddSymbolToSet(1, "010101 Grass", {}, {}, false);
    const platform::Raster& sheet = terrainSymbolSet.sheets[2];
    EXPECT_EQ(sheet.width(), 30);
    EXPECT_EQ(sheet.pixel(0, 0), 0u);
    EXPECT_EQ(sheet.pixel(15, 13), 0u);
    EXPECT_EQ(terrainSymbolSet.sheets[0].pixel(5, 5), 0u);
    LoadSymbolIntoBuffers(1, 0, false);
    // The corner lies outside the hexagon and stays 0, while the middle of the 30 x 26 cell is
    // drawable and gets the display colour.
    EXPECT_EQ(workingBuffers[2].pixel(0, 0), 0u);
    EXPECT_EQ(workingBuffers[2].pixel(15, 13), symbolEditorSettings.transparentDisplayColour);
}

TEST_F(SheetEngineTest, UnitSortKeepsPairsAndPersonalitiesLast) {
    unitSetOf(6);
    unitSymbolSet.symbols[0].name = "Knight";
    unitSymbolSet.symbols[2].name = "!Hero";
    unitSymbolSet.symbols[4].name = "Archer";
    ResetSymbolOrder(false, 2);
    EXPECT_EQ(unitSymbolSet.symbols[1].name, "S1");
    ResetSymbolOrder(true, 2);
    // Symbols move in pairs of even index and companion: Archer (4, 5), Knight (0, 1), then !Hero
    // (2, 3). A plain text sort would put the exclamation mark first. Only the order list changes,
    // never the records.
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{4, 5, 0, 1, 2, 3}));
    EXPECT_EQ(unitSymbolSet.symbols[2].name, "!Hero");
    EXPECT_EQ(unitSymbolSet.symbols[1].name, "S1") << "sorting renames no record";
}

TEST_F(SheetEngineTest, UnitSortRenamesNothingWhateverTheNamesAndCount) {
    const std::string longPersonality = "!A personality of thirty chars";
    // An odd count leaves the last symbol without a companion, and it must still appear in the
    // order list.
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        unitSymbolSet = scenario::SymbolSet();
        unitSetOf(count);
        unitSymbolSet.symbols[0].name = longPersonality;
        unitSymbolSet.symbols[2].name = "Archer";
        std::vector<scenario::symDataType_struct> before = unitSymbolSet.symbols;
        ResetSymbolOrder(true, 2);
        // The second sort starts from an already sorted list and must not disturb the names
        // either.
        ResetSymbolOrder(true, 2);
        ASSERT_EQ(unitSymbolSet.symbols.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(unitSymbolSet.symbols[i].name, before[i].name) << i;
        }
        EXPECT_EQ(unitSymbolSet.symbolOrderList.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(unitSymbolSet.symbolOrderList[0], 2);
        EXPECT_EQ(unitSymbolSet.symbolOrderList[1], 3);
    }
}

TEST_F(SheetEngineTest, NewUnitSetWritesItsSheets) {
    CreateNewUnitSet({4, 6, 8});
    EXPECT_EQ(unitSetName, "New Unit Set");
    // Cell 1 starting at 8 and a sheet 16 wide show that the new set holds two 8 pixel cells at
    // zoom 2, whose file carries the suffix u3.
    EXPECT_EQ(GetSymbolCellRect(2, 2, 1), (CellRect{8, 15, 0, 7}));
    platform::Raster sheet;
    ASSERT_TRUE(platform::LoadBmp(folder.file("symbol sets/New Unit Set-u3.bmp"), sheet));
    EXPECT_EQ(sheet.width(), 16);
    EXPECT_TRUE(folder.exists("symbol sets/New Unit Set.yus"));
}

}  // namespace
}  // namespace cwr
