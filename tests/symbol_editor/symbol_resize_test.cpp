/*
 * Checks the resizing of one zoom level of a symbol set, first through ResizeSymbolLevel and then
 * through the dialog. A resize scales the level's sheet and moves the cell rectangles with it, and
 * for terrain it also renews the hex cell size and mask of that level. The sets, masks and sizes
 * are globals, so the test class puts them into a known state before a test and fills the sets
 * with plain symbols.
 */
#include "symbol_editor/symbol_resize.h"

#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/symbol_resize_dialog.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_state.h"
#include "tests/support/core/test_colours.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>

namespace cwr {
namespace {

using support::red;

class SymbolResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        hexMasks = {};
        outlineSegments = OutlineSegments{};
        HexCellSize = {scenario::CellSize{10, 10}, scenario::CellSize{20, 20},
                       scenario::CellSize{40, 40}};
        StartSymbolEditorState();
    }
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        unitSymbolSet = scenario::SymbolSet();
        hexMasks = {};
    }

    static void terrainSetOf(int n) {
        for (int i = 0; i < n; ++i) {
            AddSymbolToSet(1, "010101 T", {}, {}, false);
        }
    }
    static void unitSetOf(int n, const std::array<int, 3>& sizes) {
        for (int i = 0; i < n; ++i) {
            AddSymbolToSet(2, "U", sizes, sizes, false);
        }
    }
};

TEST_F(SymbolResizeTest, ResizedLengthsStayWithinFiveAndOneHundredTwenty) {
    struct Case {
        bool increase;
        int step;
        int length;
        int result;
    };
    // The result is clamped, so 9 - 10 gives 5 and 115 + 10 gives 120. A step of 0 is clamped too,
    // which lifts a length of 3 to 5.
    for (const Case& c : {Case{false, 10, 9, 5}, Case{true, 10, 115, 120}, Case{true, 5, 40, 45},
                          Case{false, 5, 40, 35}, Case{true, 0, 3, 5}}) {
        EXPECT_EQ(ComputeResizedLength(c.increase, c.step, c.length), c.result)
            << c.increase << " " << c.step << " " << c.length;
    }
}

TEST_F(SymbolResizeTest, AStepOfZeroOrAnEmptySetChangesNothing) {
    terrainSetOf(3);
    scenario::SymbolSet before = terrainSymbolSet;
    // The arguments are direction, step, level and kind. This call has a step of 0, the next a
    // kind that is neither terrain nor unit, and the last one below meets a unit set without
    // symbols.
    ResizeSymbolLevel(true, 0, 2, 1);
    ResizeSymbolLevel(true, 5, 2, 0);
    EXPECT_EQ(terrainSymbolSet.sheets[2], before.sheets[2]);
    EXPECT_EQ(terrainSymbolSet.symbols[2].cells[2].left, before.symbols[2].cells[2].left);
    ResizeSymbolLevel(true, 5, 2, 2);
    EXPECT_TRUE(unitSymbolSet.symbols.empty());
}

TEST_F(SymbolResizeTest, FiftyOneTerrainSymbolsGetTwoRowsAndPixelsAreScaled) {
    terrainSetOf(51);
    platform::Raster& sheet = terrainSymbolSet.sheets[1];
    // Paints the cell of symbol 1, x from 20 to 39. After growth from 20 to 30 its colour must
    // cover x from 30 to 59 and stop before 60, where symbol 2 begins.
    platform::FillRect(sheet, platform::Rect{20, 0, 20, 20}, red);
    ResizeSymbolLevel(true, 10, 1, 1);
    EXPECT_EQ(terrainSymbolSet.sheets[1].width(), 50 * 30);
    EXPECT_EQ(terrainSymbolSet.sheets[1].height(), 60);
    // Rows hold 50 symbols, so index 50 opens the second row. CellRect lists left, right, top,
    // bottom, which reads here as x 0 to 29 and y 30 to 59.
    CellRect last = GetSymbolCellRect(1, 1, 50);
    EXPECT_EQ(last, (CellRect{0, 29, 30, 59}));
    EXPECT_EQ(GetSymbolCellRect(1, 1, 1), (CellRect{30, 59, 0, 29}));
    EXPECT_EQ(terrainSymbolSet.sheets[1].pixel(30, 0), red);
    EXPECT_EQ(terrainSymbolSet.sheets[1].pixel(59, 29), red);
    EXPECT_NE(terrainSymbolSet.sheets[1].pixel(60, 0), red);
    EXPECT_EQ(HexCellSize[1].width, 30);
    EXPECT_EQ(hexMasks[1].width(), 30);
    // Other levels are untouched.
    EXPECT_EQ(GetSymbolCellRect(1, 2, 1), (CellRect{40, 79, 0, 39}));
}

TEST_F(SymbolResizeTest, AUnitSetOf120SymbolsGetsThreeRowsAllInsideTheSheet) {
    unitSetOf(120, {9, 35, 50});
    // 9 - 10 is clamped to 5, and 120 symbols need rows of 50, 50 and 20, so the sheet is 250 by
    // 15. Symbol 119 is in column 19 of the last row, at x = 95.
    ResizeSymbolLevel(false, 10, 0, 2);
    const platform::Raster& sheet = unitSymbolSet.sheets[0];
    EXPECT_EQ(sheet.width(), 50 * 5);
    EXPECT_EQ(sheet.height(), 15);
    for (int k = 0; k < 120; ++k) {
        CellRect c = GetSymbolCellRect(2, 0, k);
        EXPECT_EQ(c.right - c.left + 1, 5);
        EXPECT_LT(c.right, sheet.width());
        EXPECT_LT(c.bottom, sheet.height());
    }
    EXPECT_EQ(GetSymbolCellRect(2, 0, 100), (CellRect{0, 4, 10, 14}));
    EXPECT_EQ(GetSymbolCellRect(2, 0, 119).left, 95);
}

TEST_F(SymbolResizeTest, AFullHexTerrainSymbolIsCleanedToTheNewOutline) {
    terrainSymbolSet.cellShape = 1;
    terrainSetOf(1);
    platform::Raster& sheet = terrainSymbolSet.sheets[2];
    sheet.fill(red);
    // 40 + 10 gives a 50 pixel cell. The symbol covered its whole hexagon, so the result is cut to
    // the new outline: red inside and on the line, 0 in the corner.
    ResizeSymbolLevel(true, 10, 2, 1);
    const platform::Raster& resized = terrainSymbolSet.sheets[2];
    EXPECT_EQ(resized.width(), 50);
    EXPECT_EQ(resized.pixel(0, 0), 0u);     // outside the hexagon
    EXPECT_EQ(resized.pixel(25, 25), red);  // inside
    EXPECT_EQ(resized.pixel(25, 0), red);   // on the outline
    EXPECT_TRUE(IsFullHexSymbol(terrainSymbolSet.sheets[2]));
    // One 0 pixel at the top edge is enough to lose the full hexagon, and with cellShape 3 even a
    // solid red raster does not count as one.
    terrainSymbolSet.sheets[2].setPixel(10, 0, 0);
    EXPECT_FALSE(IsFullHexSymbol(terrainSymbolSet.sheets[2]));
    terrainSymbolSet.cellShape = 3;
    EXPECT_FALSE(IsFullHexSymbol(platform::Raster(50, 50, red)));
}

TEST_F(SymbolResizeTest, TheDialogListsTheLevelsAndTheLabelShowsTheResult) {
    unitSetOf(2, {9, 35, 50});
    editSet = 2;
    int redraws = 0;
    TReSizeSyms dialog(nullptr, [&redraws] { ++redraws; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Adjust Zoom Levels");
    ASSERT_EQ(dialog.LevelBox->count(), 3);
    EXPECT_EQ(dialog.LevelBox->item(2)->text(), "Zoom Level 3 Unit Size: 50x50");
    EXPECT_EQ(dialog.Label4->text(), "Progress:-");
    EXPECT_EQ(dialog.lblSze->text(), "Zoom Level 1 Unit Size: 9x9");
    // One press makes the step 5, and the label previews the outcome from the level's present
    // size: 9 + 5 is 14, 9 - 5 is clamped to 5, and level 2 shows 35 - 5. Nothing is redrawn until
    // the resize button is clicked.
    dialog.udSze->press(platform::UpDownButton::Next);
    EXPECT_EQ(dialog.lblSze->text(), "Zoom Level 1 Unit Size: 14x14");
    dialog.rbDec->click();
    EXPECT_EQ(dialog.lblSze->text(), "Zoom Level 1 Unit Size: 5x5");
    dialog.LevelBox->setCurrentRow(1);
    dialog.LevelBoxClick();
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(dialog.lblSze->text(), "Zoom Level 2 Unit Size: 30x30");
    dialog.btnReSze->click();
    EXPECT_EQ(GetSymbolCellRect(2, 1, 1), (CellRect{30, 59, 0, 29}));
    EXPECT_EQ(dialog.Label4->text(), "Progress: Done");
    EXPECT_EQ(dialog.LevelBox->currentRow(), 1);
    EXPECT_EQ(dialog.LevelBox->item(1)->text(), "Zoom Level 2 Unit Size: 30x30");
    EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace cwr
