/*
 * Checks the import that cuts a picture into grid cells, scales each to the three zooms and adds
 * it to the unit set as a symbol followed by its mirrored companion. The first fixture calls the
 * import and its grid, placement and zoom helpers directly. The second derives from it and drives
 * the dialog through its widgets: a scripted file answer loads the sheet, edits change the grid,
 * and the import button runs the same import. Results land in the global unit set, recorded
 * services hold the messages and progress, and some tests reload the files to compare.
 */
#include "symbol_editor/sheet_import.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"
#include "tests/support/core/test_colours.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cwr {
namespace {

constexpr platform::Colour white = 0xFFFFFF;
using support::red;

class SheetImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Imports write the control file and sheets here, so the folder has to exist first.
        ASSERT_TRUE(platform::EnsureFolder(folder.file("symbol sets")));
        unitSymbolSet = scenario::SymbolSet();
        unitSetName = "Army";
        // Settings are global too; starting from the defaults keeps a change made by another test
        // out of the results.
        symbolEditorSettings = SymbolEditorSettings{};
    }
    void TearDown() override {
        unitSymbolSet = scenario::SymbolSet();
        workingBuffers = {};
    }

    // The zoom 2 pixel (x, y) of a unit symbol's cell.
    static platform::Colour cellPixel(int symbol, int zoom, int x, int y) {
        // Coordinates are relative to the cell, so a test needn't know where the cell sits in the
        // sheet. A symbol index that does not exist throws through at().
        const auto& c = unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol))
                            .cells[static_cast<std::size_t>(zoom)];
        return unitSymbolSet.sheets[static_cast<std::size_t>(zoom)].pixel(c.left + x, c.top + y);
    }

    support::TempFolder folder;
    support::ProgramFolderScope programFolder{folder.path()};
    support::RecordingEditorServices services;
};

// A 300 x 200 sheet of six 100 x 100 cells: cell k (row by row) is white with a red square in
// its middle and a grey pixel k at its centre column's top.
platform::Raster sixCellSheet() {
    // Each part of a cell tests something: the black lower left quarter shows mirroring and the
    // lifting of black, and the bottom right pixel, whose colour depends on k, tells the cells
    // apart.
    platform::Raster sheet(300, 200, white);
    for (int k = 0; k < 6; ++k) {
        int x = (k % 3) * 100;
        int y = (k / 3) * 100;
        platform::FillRect(sheet, platform::Rect{x + 25, y + 25, 50, 50}, red);
        platform::FillRect(sheet, platform::Rect{x, y + 50, 50, 50}, 0);
        sheet.setPixel(x + 99, y + 99, platform::MakeColour(k + 1, 0, 0));
    }
    return sheet;
}

TEST_F(SheetImportTest, EachCellBecomesASymbolAndItsMirroredCompanion) {
    // The grid reads cell width, cell height, start x, start y, columns, rows.
    ImportGrid grid{100, 100, 0, 0, 3, 2};
    EXPECT_EQ(ImportSheetCells(sixCellSheet(), grid, "Import Sym", false), 6);
    ASSERT_EQ(unitSymbolSet.symbols.size(), 12u);
    for (int k = 0; k < 6; ++k) {
        // Cell k yields symbol 2k and companion 2k + 1, so six cells give twelve symbols. Names
        // count from 1, and each companion is named with a dot.
        EXPECT_EQ(unitSymbolSet.symbols[static_cast<std::size_t>(2 * k)].name,
                  "Import Sym " + std::to_string(k + 1));
        EXPECT_EQ(unitSymbolSet.symbols[static_cast<std::size_t>(2 * k + 1)].name, ".");
    }
    EXPECT_EQ(unitSymbolSet.symbols[0].cells[0].width(), 9);
    EXPECT_EQ(unitSymbolSet.symbols[0].cells[1].width(), 30);
    EXPECT_EQ(unitSymbolSet.symbols[0].cells[2].width(), 50);
    // 100 x 100 to 50 x 50: red middle, white corner, black lifted to 0x000001 at the lower left.
    EXPECT_EQ(cellPixel(0, 2, 25, 25), red);
    EXPECT_EQ(cellPixel(0, 2, 45, 2), white);
    // A sheet pixel of 0 means transparent, so opaque black is stored as the nearest other value.
    EXPECT_EQ(cellPixel(0, 2, 2, 45), 0x000001u);
    // Mirroring in a 50 pixel cell maps x to 49 - x, so the black at x = 2 appears at 47 in the
    // companion, and x = 2 there shows the white from 47.
    EXPECT_EQ(cellPixel(1, 2, 47, 45), 0x000001u);
    EXPECT_EQ(cellPixel(1, 2, 2, 45), white);
    EXPECT_EQ(cellPixel(10, 2, 49, 49), cellPixel(11, 2, 0, 49));
    // The control file and sheets on disk hold every symbol, the last companion included.
    scenario::SymbolSet inMemory = unitSymbolSet;
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.symbols.size(), 12u);
    EXPECT_EQ(unitSymbolSet.sheets[2], inMemory.sheets[2]);
}

TEST_F(SheetImportTest, MakeTransparentKeysOnTheTopLeftPixelButNeverOnBlack) {
    platform::Raster sheet = sixCellSheet();
    EXPECT_EQ(ImportSheetCells(sheet, ImportGrid{100, 100, 0, 0, 1, 1}, "T", true), 1);
    for (int zoom = 0; zoom < 3; ++zoom) {
        // The top left pixel is white, so white becomes transparent at every zoom while the red
        // middle stays.
        EXPECT_EQ(cellPixel(0, zoom, 0, 0), 0u) << zoom;
    }
    EXPECT_EQ(cellPixel(0, 2, 25, 25), red);
    // Now the top left pixel is black. Black is not taken as the key, so it stays opaque as
    // 0x000001.
    platform::FillRect(sheet, platform::Rect{0, 0, 100, 100}, 0);
    sheet.setPixel(50, 50, red);
    ImportSheetCells(sheet, ImportGrid{100, 100, 0, 0, 1, 1}, "B", true);
    // Index 2, because the first import already took 0 for its symbol and 1 for the companion.
    EXPECT_EQ(cellPixel(2, 2, 0, 0), 0x000001u);
}

TEST_F(SheetImportTest, AWideCellKeepsItsMiddleAtEverySize) {
    struct Case {
        int s;
        int width;
        int height;
        int x;
    };
    // The picture is scaled until its shorter side fills the square and the overhang is split. For
    // 100 x 50 into 9 the width is 18 and x is (9 - 18) / 2 = -4.5, truncated to -4.
    for (const Case& c : {Case{50, 100, 50, -25}, Case{9, 18, 9, -4}, Case{30, 60, 30, -15}}) {
        CoverPlacement p = CoverPlacementOf(100, 50, c.s);
        EXPECT_EQ(p.width, c.width) << c.s;
        EXPECT_EQ(p.height, c.height) << c.s;
        EXPECT_EQ(p.x, c.x) << c.s;
        EXPECT_EQ(p.y, 0) << c.s;
    }
    platform::Raster sheet(100, 50, white);
    // The red quarters at both sides are exactly what is cut off: 50 pixels from x = 25 to 74
    // remain, all white.
    platform::FillRect(sheet, platform::Rect{0, 0, 25, 50}, red);
    platform::FillRect(sheet, platform::Rect{75, 0, 25, 50}, red);
    ImportSheetCells(sheet, ImportGrid{100, 50, 0, 0, 1, 1}, "W", false);
    for (int x : {0, 25, 49}) {
        EXPECT_EQ(cellPixel(0, 2, x, 10), white) << x;
    }
}

TEST_F(SheetImportTest, TheGridShrinksToTheSheetButKeepsOneCell) {
    ImportGrid grid{100, 100, 50, 0, 4, 1};
    // From x = 50 there are 300 pixels left, room for 3 columns of 100.
    ClampGridToSheet(grid, 350, 100);
    EXPECT_EQ(grid.columns, 3);
    ImportGrid tooBig{320, 320, 0, 0, 5, 5};
    // A 320 pixel cell doesn't fit even once, but a count of 0 would leave nothing to import, so 1
    // is kept.
    ClampGridToSheet(tooBig, 100, 100);
    EXPECT_EQ(tooBig.columns, 1);
    EXPECT_EQ(tooBig.rows, 1);
}

TEST_F(SheetImportTest, PreviewZoomStepsInSinglePrecision) {
    float zoom = 1.0f;
    EXPECT_EQ(PreviewZoomIn(zoom), 1.0f);
    // Eight steps of 0.1 lead from 1.0 to 0.2, the lowest zoom; one more step out wraps round to
    // 1.0. Zooming in stops at 1.0 instead. Repeated float steps are not exact, hence the
    // tolerance.
    for (int i = 0; i < 8; ++i) {
        zoom = PreviewZoomOut(zoom);
    }
    EXPECT_NEAR(zoom, 0.2f, 1e-5);
    EXPECT_EQ(PreviewZoomOut(zoom), 1.0f);
    EXPECT_NEAR(PreviewZoomIn(0.5f), 0.6f, 1e-6);
}

class ImportDialogTest : public SheetImportTest {
protected:
    // Saves the picture as a real file, scripts it as the file dialog's answer and clicks the open
    // button, so the dialog's own loading code runs. The assertion leaves only this helper on
    // failure, not the calling test.
    void selectSheet(const platform::Raster& picture, const char* name = "sheet.bmp") {
        ASSERT_TRUE(platform::SaveBmp(folder.file(std::string("symbol sets/") + name), picture));
        dialogs.answers = {folder.file(std::string("symbol sets/") + name)};
        dialog.Button2->click();
    }

    // Declared before the dialog so that the scripted answers are in place first and are destroyed
    // last.
    support::ScriptedFileDialogs dialogs;
    TYrkImportImgSheet dialog;
};

TEST_F(ImportDialogTest, ShowingStartsGreyAndDisabledUntilASheetIsSelected) {
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Import Symbol Sheet");
    EXPECT_FALSE(dialog.btnImport->isEnabled());
    EXPECT_FALSE(dialog.pnlControls->isEnabled());
    EXPECT_EQ(dialog.imgSheet->pixelColour(0, 0), 0x808080u);
    // An empty file name stands for a cancelled choice and must leave the dialog without a sheet.
    dialogs.answers = {""};
    dialog.Button2->click();
    EXPECT_FALSE(dialog.sheet.has_value());
    selectSheet(sixCellSheet());
    EXPECT_EQ(dialogs.shown.back().title, "Open Image");
    EXPECT_TRUE(dialog.btnImport->isEnabled());
    EXPECT_EQ(dialog.edtSymWd->text(), "100");
    EXPECT_EQ(dialog.udGrdCols->position(), 1);
    EXPECT_EQ(dialog.preview.width(), 300);
    EXPECT_EQ(dialog.symImg->shown().width(), 200);
}

TEST_F(ImportDialogTest, EachPairOfFieldsSitsInItsCaptionedGroup) {
    const std::pair<const char*, std::vector<QLineEdit*>> groups[] = {
        {"Symbol Size", {dialog.edtSymWd, dialog.edtSymHt}},
        {"Symbol Start", {dialog.edtRegionX, dialog.edtRegionY}},
        {"Import Grid", {dialog.edtGrdCols, dialog.edtGrdRows}},
    };
    for (const auto& [caption, edits] : groups) {
        SCOPED_TRACE(caption);
        for (QLineEdit* edit : edits) {
            auto* box = qobject_cast<QGroupBox*>(edit->parentWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), caption);
            // A child's geometry is given in its parent's coordinates, so it can be compared with
            // the box's own rectangle directly.
            EXPECT_TRUE(box->rect().contains(edit->geometry()));
        }
    }
}

TEST_F(ImportDialogTest, ImportingTheGridReportsTheCount) {
    dialog.show();
    selectSheet(sixCellSheet());
    dialog.edtGrdCols->setText("3");
    // The sheet is 200 pixels high and takes only 2 rows of 100, so the 5 is cut down and the
    // up-down control follows.
    dialog.edtGrdRows->setText("5");
    EXPECT_EQ(dialog.grid.rows, 2);
    EXPECT_EQ(dialog.udGrdRows->position(), 2);
    // Text that is no number gives a cell width of 5. The width is put back to 100 below so that
    // the import cuts the 3 x 2 grid again.
    dialog.edtSymWd->setText("abc");
    EXPECT_EQ(dialog.grid.cellWidth, 5);
    dialog.edtSymWd->setText("100");
    dialog.btnImport->click();
    EXPECT_EQ(unitSymbolSet.symbols.size(), 12u);
    ASSERT_EQ(services.informations.size(), 1u);
    EXPECT_EQ(services.informations[0], "6 symbols imported into the current symbol set.");
}

TEST_F(ImportDialogTest, AtHalfZoomTheGridAndTheBoxStartAtHalfTheStart) {
    dialog.show();
    platform::Raster sheet(400, 400, white);
    selectSheet(sheet);
    dialog.cbGrid->setChecked(true);
    dialog.edtRegionX->setText("40");
    dialog.edtRegionY->setText("60");
    dialog.edtGrdCols->setText("2");
    // Five "-" steps give a zoom just below 0.5, whose conversions truncate one pixel lower.
    for (int i = 0; i < 5; ++i) {
        dialog.btnZmOut->click();
    }
    EXPECT_NEAR(dialog.previewZoom, 0.5f, 1e-5);
    // Just below 0.5, 400 pixels truncate to 199 and the start (40, 60) to (19, 29).
    EXPECT_EQ(dialog.preview.width(), 199);
    EXPECT_EQ(dialog.preview.pixel(19, 29), red);
    // Setting the exact value by hand needs an explicit refresh, since assigning the field redraws
    // nothing.
    dialog.previewZoom = 0.5f;
    dialog.RefreshSheetPreview();
    EXPECT_EQ(dialog.preview.width(), 200);
    const platform::Raster& p = dialog.preview;
    EXPECT_EQ(p.pixel(20, 30), red);  // the box's and the grid's top-left corner
    EXPECT_EQ(p.pixel(19, 30), white);
    EXPECT_EQ(p.pixel(20, 29), white);
    // A 100 pixel cell is 50 wide at this zoom: the column line falls at 20 + 50 = 70, and the
    // grid's last pixel at 20 + 100 - 1 = 119. Row 55 runs through the cells, away from the
    // horizontal lines.
    EXPECT_EQ(p.pixel(70, 55), red);  // the line between the two columns
    EXPECT_EQ(p.pixel(100, 55), white);
    EXPECT_EQ(p.pixel(119, 55), red);  // the grid's right edge
}

TEST_F(ImportDialogTest, AFileOfAnotherKindGivesAnEmptySheetAndEmptySymbols) {
    dialog.show();
    folder.write("symbol sets/sheet.gif", std::string("GIF89a"));
    dialogs.answers = {folder.file("symbol sets/sheet.gif")};
    dialog.Button2->click();
    // The sheet is present but has no pixels, unlike the cancelled case where there is none.
    // Importing it still adds one symbol and its companion, both transparent where checked by
    // their shared import path.
    ASSERT_TRUE(dialog.sheet.has_value());
    EXPECT_TRUE(dialog.sheet->empty());
    dialog.btnImport->click();
    ASSERT_EQ(unitSymbolSet.symbols.size(), 2u);
    EXPECT_EQ(cellPixel(0, 2, 10, 10), 0u);
}

TEST_F(ImportDialogTest, ASheetThatCannotBeReadIsNamedByItsFileAlone) {
    folder.write("symbol sets/broken.png", std::string("not a picture"));
    dialogs.answers = {folder.file("symbol sets/broken.png")};
    try {
        // Called directly instead of through a click, so that the exception reaches this test
        // without passing through Qt's signal delivery.
        dialog.Button2Click();
        ADD_FAILURE() << "the sheet was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "\"broken.png\" is not a valid picture file.");
    }
}

TEST_F(ImportDialogTest, AGridOfMoreCellsThanTheCapIsRefusedWithAMessage) {
    dialog.show();
    // Wide enough for one cell more than the cap at 5 pixels each, so it is the cap and not the
    // sheet's size that stops the import.
    selectSheet(platform::Raster(5 * (maxImportedCells + 1), 5, white));
    // The cell size has to be set before the columns, because the column count is clamped to what
    // fits at the current size.
    dialog.edtSymWd->setText("5");
    dialog.edtSymHt->setText("5");
    dialog.edtGrdCols->setText(QString::number(maxImportedCells + 1));
    ASSERT_EQ(dialog.grid.columns, maxImportedCells + 1);
    dialog.btnImport->click();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(unitSymbolSet.symbols.empty());
    EXPECT_TRUE(services.informations.empty());
    // The refusal comes before anything is added or written, so neither a symbol nor a control
    // file may exist.
    EXPECT_FALSE(folder.exists("symbol sets/Army.yus"));
}

TEST_F(ImportDialogTest, ALongImportShowsProgressAndWritesTheSetOnce) {
    dialog.show();
    selectSheet(sixCellSheet());
    dialog.edtGrdCols->setText("3");
    dialog.edtGrdRows->setText("2");
    dialog.btnImport->click();
    ASSERT_GE(services.progress.size(), 2u);
    // Progress ends with 100 and then -1, which hides the display; the value before the last is
    // therefore the full bar.
    EXPECT_EQ(services.progress.back(), -1) << "hidden at the end";
    EXPECT_EQ(services.progress[services.progress.size() - 2], 100);
    scenario::SymbolSet imported = unitSymbolSet;
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.symbols.size(), 12u);
    EXPECT_EQ(unitSymbolSet.sheets[2], imported.sheets[2]);
}

TEST_F(SheetImportTest, PicturePixelsOfTheDisplayColourStayOpaque) {
    constexpr platform::Colour lime = 0x00FF00;
    platform::Raster sheet(100, 100, lime);
    // The default grid covers this sheet as a single cell.
    ImportGrid grid;
    ASSERT_EQ(ImportSheetCells(sheet, grid, "Lime", false), 1);
    // A fully coloured picture imported without a transparent key must keep its colour in both the
    // symbol and the companion, instead of turning into 0.
    EXPECT_EQ(cellPixel(0, 2, 25, 25), lime);
    EXPECT_EQ(cellPixel(1, 2, 25, 25), lime);
}

}  // namespace
}  // namespace cwr
