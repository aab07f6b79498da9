/*
 * Checks how the editor derives cell sizes and steps from the terrain set, orders symbols by name,
 * recognises the stock unit set and turns a chosen path into a set name. Apart from the path
 * check, the functions work on globals, so a test fills these, makes the call and reads them back.
 * The fixture empties the sets, lists and metrics afterwards, since leftovers would be input to
 * the next test.
 */
#include "scenario/symbol_sets.h"

#include "scenario/editor_data.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cwr {
namespace {

class EditorSymbolSetTest : public ::testing::Test {
protected:
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        hexList.clear();
        terrainDefList.clear();
        HexCellSize = {};
        hexStepX = {};
        hexStepY = {};
    }

    // A terrain set whose symbol 0 is width x height at zoom 2 (and 10 x 8 below).
    static void useTerrain(const std::vector<std::string>& names, int cellShape, int width,
                           int height) {
        terrainSymbolSet = scenario::SymbolSet();
        terrainSymbolSet.cellShape = cellShape;
        for (const std::string& n : names) {
            scenario::symDataType_struct s;
            s.name = n;
            s.cells[0] = {0, 7, 9, 0};
            s.cells[1] = {0, 7, 9, 0};
            // The edges stand as top, bottom, right, left and are inclusive, hence the minus ones:
            // a width of 60 runs from 3 to 62. The corner lies off zero so that a size taken from
            // the far edge alone comes out wrong.
            s.cells[2] = {5, 5 + height - 1, 3 + width - 1, 3};
            terrainSymbolSet.symbols.push_back(s);
            terrainSymbolSet.symbolOrderList.push_back(
                static_cast<int>(terrainSymbolSet.symbolOrderList.size()));
        }
    }
};

TEST_F(EditorSymbolSetTest, CellMetricsFollowTheCellShape) {
    struct Case {
        int cellShape;
        int stepX;
        int stepY;
    };
    // One 60 x 52 cell gives three pairs of steps: shape 1 closes up mainly the columns, to 47,
    // shape 2 mainly the rows, to 40, and shape 0 keeps the full size.
    const Case cases[] = {{1, 47, 50}, {2, 58, 40}, {0, 60, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellShape);
        useTerrain({"010101 Grass"}, c.cellShape, 60, 52);
        UpdateCellMetrics();
        EXPECT_EQ(HexCellSize[2].width, 60);
        EXPECT_EQ(HexCellSize[2].height, 52);
        EXPECT_EQ(HexCellSize[0].width, 10);
        EXPECT_EQ(HexCellSize[0].height, 8);
        EXPECT_EQ(hexStepX[2], c.stepX);
        EXPECT_EQ(hexStepY[2], c.stepY);
    }
}

TEST_F(EditorSymbolSetTest, CellMetricsKeepTheHexesSymbolNumbersAndRepairTheChart) {
    useTerrain({"010101 Grass", "070101 Edge", "080101 Mud"}, 1, 60, 52);
    hextype_struct hex;
    hex.baseTerrain = 7;
    // The set has three symbols, so base terrain 7 and overlays 3 and 65000 point beyond it; they
    // must survive as they are, and only the highlight is reset.
    hex.overlay = {2, 3, -1, 0, 65000, 1};
    hex.commandHighlight = 4;
    hexList = {hex, hex};
    terrainDefList.resize(5);
    for (scenario::tecdefs_struct& e : terrainDefList) {
        e.moveCost = 3;
    }
    UpdateCellMetrics();
    for (const hextype_struct& h : hexList) {
        EXPECT_EQ(h.baseTerrain, 7);
        EXPECT_EQ(h.overlay, (std::array<int, 6>{2, 3, -1, 0, 65000, 1}));
        EXPECT_EQ(h.commandHighlight, 0);
    }
    std::vector<int> costs;
    for (const scenario::tecdefs_struct& e : terrainDefList) {
        costs.push_back(e.moveCost);
    }
    // Symbol 1 is of category 07, so its cost drops to 0; entries 3 and 4 have no symbol and keep
    // their 3.
    EXPECT_EQ(costs, (std::vector<int>{3, 0, 3, 3, 3}));
}

TEST_F(EditorSymbolSetTest, CellMetricsOfAnEmptyTerrainSetChangeNothing) {
    hextype_struct hex;
    hex.overlay = {2, 3, -1, 0, 4, 1};
    hex.commandHighlight = 4;
    hexList = {hex};
    hexStepX = {9, 9, 9};
    UpdateCellMetrics();
    // The highlight of 4 survives here, unlike with a filled set, so an empty set must leave the
    // hexes untouched.
    EXPECT_EQ(hexList[0], hex);
    EXPECT_EQ(hexStepX, (std::array<int, 3>{9, 9, 9}));
}

TEST_F(EditorSymbolSetTest, DisplayOrderSortsByNameAndLengthensTheChart) {
    useTerrain({"0102 Hill", "0101 Grass", "0101 Grass"}, 1, 8, 8);
    terrainDefList.resize(1);
    terrainDefList[0].displayText = "kept";
    SortSymbolDisplayOrder(1);
    EXPECT_EQ(terrainSymbolSet.symbolOrderList, (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(terrainDefList.size(), 3u);
    EXPECT_EQ(terrainDefList[0].displayText, "kept");
    EXPECT_EQ(terrainDefList[2], scenario::tecdefs_struct{});

    for (const char* name : {"Pike", ".", "Bow", "."}) {
        scenario::symDataType_struct s;
        s.name = name;
        unitSymbolSet.symbols.push_back(s);
    }
    // Sorting the unit set lengthens the chart too, to the three symbols of the terrain set, not
    // the four of the unit set.
    terrainDefList.resize(2);
    SortSymbolDisplayOrder(2);
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(terrainDefList.size(), 3u);
}

TEST_F(EditorSymbolSetTest, StockSetIsYrkSymInAnyCaseWithOrWithoutItsExtension) {
    struct Case {
        const char* name;
        bool stock;
    };
    const Case cases[] = {{"yrksym", true},     {"YrkSym", true},     {"sets\\yrkSym", true},
                          {"yrkSym.yus", true}, {"YRKSYM.YUS", true}, {"yrkSym.yts", false},
                          {"yrkSym2", false},   {"", false}};
    for (const Case& c : cases) {
        unitSetName = c.name;
        EXPECT_EQ(IsStockSymbolSet(), c.stock) << c.name;
    }
}

}  // namespace
}  // namespace cwr

namespace cwr {
namespace {

// A chosen file's name becomes the set name a battle stores; its folders may hold any letter,
// but a name with a letter Windows-1252 lacks is refused with a message.
TEST(ChosenSetName, IsTheFilesNameInWindows1252OrRefusedWithAMessage) {
    // Paths are UTF-8 and names Windows-1252, so C3 B6 becomes F6. A path without a file gives no
    // name and no message, so a missing name alone is no refusal. One literal is split because the
    // d after B3 would be read as part of the hex escape.
    const struct {
        const char* path;
        std::optional<std::string> name;
        bool refused;
    } cases[] = {
        {"/home/\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD/symbol sets/H\xC3\xB6he.yts", "H\xF6he.yts",
         false},
        {"/sets/\xE2\x82\xAC.yus", "\x80.yus", false},
        {"/sets/\xC5\x81\xC3\xB3"
         "d\xC5\xBA.yts",
         std::nullopt, true},
        {"/sets/", std::nullopt, false},
    };
    for (const auto& c : cases) {
        support::RecordingEditorServices services;
        EXPECT_EQ(ChosenSetName(c.path, "Change Terrain Set"), c.name) << c.path;
        ASSERT_EQ(services.messageBoxes.size(), c.refused ? 1u : 0u) << c.path;
        if (c.refused) {
            EXPECT_EQ(services.messageBoxes[0].caption, "Change Terrain Set");
        }
    }
}

}  // namespace
}  // namespace cwr
