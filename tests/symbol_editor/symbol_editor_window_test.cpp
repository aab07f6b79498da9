/*
 * Drives the symbol editor window through its event handlers and checks the image, the level
 * buffers, the labels and what reaches the host. Tests open a set with showEditing; for units that
 * gives Archer, symbol 2, at level 2, a 50 by 50 image enlarged 7 times. Painting changes the
 * current level's image, undoStack holds snapshots to go back to and dirtyCode records the last
 * change. The window and the tests share globals such as editSymbol, editZoom and workingBuffers,
 * so a test's steps depend on their order.
 */
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/images.h"
#include "platform/qt/up_down.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/paint_tools.h"
#include "symbol_editor/picture_box.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/symbol_editor_settings_dialog.h"
#include "symbol_editor/symbol_editor_settings.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"
#include "tests/support/core/test_colours.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cwr {
namespace {

using support::SymbolEditorTest;

// The transparent display colour by default. The fixture's sheets are all transparent, so in these
// tests lime mostly means a pixel that nothing has painted.
constexpr platform::Colour lime = 0x00FF00;
using support::red;

TEST_F(SymbolEditorTest, ShowingOpensTheFirstUnitSymbolAtLevelTwoWithTransparentPixelsShown) {
    showEditing(2);
    EXPECT_EQ(host->mode, emUnitSymbolEdit);
    EXPECT_EQ(editSymbol, 2);  // Archer sorts first
    EXPECT_EQ(host->current, 2);
    EXPECT_EQ(editZoom, 2);
    EXPECT_EQ(editor->image().width(), 50);
    EXPECT_EQ(editor->image().pixel(10, 10), lime);
    EXPECT_EQ(editor->windowTitle().toStdString(), "Symbol Editor: Units Army");
    EXPECT_EQ(editor->lblSymNam->text(), "Archer [2]");
    EXPECT_EQ(editor->magnification, 7);
    // The view is the image times the magnification: 50 * 7 = 350.
    EXPECT_EQ(editor->DrwGrd->width(), 350);
    EXPECT_FALSE(editor->UnDoBtn->isEnabled());
    ASSERT_EQ(editor->lbSyms->count(), 4);
    EXPECT_EQ(editor->lbSyms->item(0)->text(), "Archer");
    EXPECT_EQ(editor->lbSyms->item(2)->text(), "Knight");
}

TEST_F(SymbolEditorTest, DrawingPlotsThePenColourAndTheGridLinesCoverTheView) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    EXPECT_EQ(editor->DMdLbl->text(), "Draw");
    clickPixel(4, 6);
    EXPECT_EQ(editor->image().pixel(4, 6), red);
    // The code tells the kind of the last change. The tests here see 8 after a press on the view,
    // 1 after an undo, 2 after clearing, 3 after hex lines, 4 after scaling down and 5 after a
    // flip.
    EXPECT_EQ(editor->dirtyCode, 8);
    EXPECT_TRUE(editor->UnDoBtn->isEnabled());
    int m = editor->magnification;
    // At magnification 7, pixel (4,6) covers view columns 28 to 34 and rows 42 to 48. Column 28 is
    // taken by a black grid line, so the paint is sampled one in from the corner, at (29,43).
    EXPECT_EQ(editor->viewBitmap.pixel(4 * m + 1, 6 * m + 1), red);
    EXPECT_EQ(editor->viewBitmap.pixel(4 * m, 6 * m + 1), 0u);
    // No button is down, so this move only updates the position label: (21,49) divided by 7 is
    // (3,7).
    editor->DrwGrdMouseMove(3 * m, 7 * m);
    EXPECT_EQ(editor->DrwLbl->text(), "Grid Cell (3,7)");
}

TEST_F(SymbolEditorTest, GrabbingPureBlackGivesNearBlackAndReturnsToThePreviousTool) {
    showEditing(2);
    editor->image().setPixel(1, 1, 0);
    editor->SetToolMode(toolLine);
    editor->SetToolMode(toolGrabColor);
    clickPixel(1, 1);
    // Pure black means transparent in a sheet, so a pen of that colour would paint holes; the
    // nearest black is used in its place.
    EXPECT_EQ(editor->primaryColour, nearBlack);
    EXPECT_EQ(editor->toolMode, toolLine);
    editor->SetToolMode(toolSelectRegion);
    editor->SetToolMode(toolGrabColor);
    clickPixel(1, 1, Qt::RightButton);
    EXPECT_EQ(editor->secondaryColour, nearBlack);
    // The right button sets the secondary colour. Grabbing went back to the line tool above, but
    // it does not go back to region selection and stays active.
    EXPECT_EQ(editor->toolMode, toolGrabColor);
}

TEST_F(SymbolEditorTest, SelectingARegionCopiesItAndSwitchesToPaste) {
    showEditing(2);
    EXPECT_FALSE(editor->SetPasteMde->isEnabled());
    // Nothing has been copied yet, so paste mode is refused and the tool stays at 0.
    editor->SetToolMode(toolPasteRegion);
    EXPECT_EQ(editor->toolMode, 0);
    editor->image().setPixel(3, 5, red);
    editor->image().setPixel(8, 8, 0x00AA00);
    editor->SetToolMode(toolSelectRegion);
    // The drag runs from lower right to upper left, so the corners have to be put in order. Both
    // ends count: columns 3 to 8 make 6 and rows 5 to 8 make 4.
    dragPixels(8, 8, 3, 5);
    ASSERT_TRUE(editor->clipBitmap.has_value());
    EXPECT_EQ(editor->clipBitmap->width(), 6);
    EXPECT_EQ(editor->clipBitmap->height(), 4);
    EXPECT_EQ(editor->clipBitmap->pixel(0, 0), red);
    EXPECT_EQ(editor->clipBitmap->pixel(5, 3), 0x00AA00u);
    EXPECT_EQ(editor->toolMode, toolPasteRegion);
    EXPECT_EQ(editor->DMdLbl->text(), "Paste Region");
    EXPECT_EQ(editor->image().pixel(8, 3), lime);  // the band is gone
    // The clip's top left corner lands on the pressed pixel, so its pixel (5,3) ends up at
    // (45,43).
    clickPixel(40, 40);
    EXPECT_EQ(editor->image().pixel(40, 40), red);
    EXPECT_EQ(editor->image().pixel(45, 43), 0x00AA00u);
}

TEST_F(SymbolEditorTest, ARightClickInPasteModePastesNothingButMarksTheSymbol) {
    showEditing(2);
    editor->clipBitmap = platform::Raster(2, 2, red);
    editor->SetToolMode(toolPasteRegion);
    // Cleared so that the mark left by the press itself can be seen.
    editor->dirtyCode = 0;
    std::size_t snapshots = editor->undoStack.size();
    clickPixel(5, 5, Qt::RightButton);
    EXPECT_EQ(editor->image().pixel(5, 5), lime);
    // The snapshot is taken on the press whether or not anything is pasted.
    EXPECT_EQ(editor->undoStack.size(), snapshots + 1);
    EXPECT_EQ(editor->dirtyCode, 8);
}

TEST_F(SymbolEditorTest, RectangleBandFollowsThePointerAndTheLastOneStays) {
    showEditing(2);
    symbolEditorSettings.brushStyleIndex = 1;
    editor->SetToolMode(toolRectangle);
    int m = editor->magnification;
    editor->DrwGrdMouseDown(Qt::LeftButton, 2 * m, 2 * m);
    editor->DrwGrdMouseMove(20 * m, 20 * m);
    // The band shrinks from (20,20) back to (6,6). Each move has to remove the band before it, or
    // red would remain at (20,20).
    editor->DrwGrdMouseMove(6 * m, 6 * m);
    editor->DrwGrdMouseUp(6 * m, 6 * m);
    EXPECT_EQ(editor->image().pixel(2, 2), red);
    EXPECT_EQ(editor->image().pixel(6, 6), red);
    EXPECT_EQ(editor->image().pixel(20, 20), lime);
    // Brush style 1 leaves the inside unfilled, so only the outline is red.
    EXPECT_EQ(editor->image().pixel(4, 4), lime);
}

TEST_F(SymbolEditorTest, ZoomButtonsStopAtTheOuterLevels) {
    showEditing(2);
    platform::Raster before = editor->image();
    // Level 2 is the top one, so this press must leave both the level and the image as they are.
    editor->ZmLvPlsClick();
    EXPECT_EQ(editZoom, 2);
    EXPECT_EQ(editor->image(), before);
    editor->ZmLvMinClick();
    editor->ZmLvMinClick();
    EXPECT_EQ(editZoom, 0);
    EXPECT_EQ(editor->image().width(), 9);
    EXPECT_FALSE(editor->ScaleDn->isEnabled());
    EXPECT_TRUE(editor->ZmLvPls->isEnabled());
    // The pixel is set straight into the image as a marker; it would be lost if one of the refused
    // commands below loaded or stretched a level.
    editor->image().setPixel(0, 0, red);
    editor->ZmLvMinClick();
    editor->ScaleDnClick();
    EXPECT_EQ(editZoom, 0);
    EXPECT_EQ(editor->image().pixel(0, 0), red);
    EXPECT_EQ(editor->undoStack.size(), 1u);
}

TEST_F(SymbolEditorTest, ChangingLevelKeepsEachLevelsPaint) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(1, 1);
    editor->ZmLvMinClick();
    // Leaving a level puts its image into that level's buffer, and coming back reads it from
    // there. Level 1 has its own buffer, so the same position is still unpainted in it.
    EXPECT_EQ(workingBuffers[2].pixel(1, 1), red);
    EXPECT_EQ(editor->image().width(), 35);
    EXPECT_EQ(editor->image().pixel(1, 1), lime);
    editor->ZmLvPlsClick();
    EXPECT_EQ(editor->image().pixel(1, 1), red);
}

TEST_F(SymbolEditorTest, UndoRightAfterAFlipRestoresTheImageOfBeforeTheLastPress) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(2, 0);
    platform::Raster afterFirst = editor->image();
    clickPixel(3, 0);
    // A press saves the image before it paints, but the flip adds no snapshot of its own. The
    // newest one is therefore from before the second press, and one undo takes back both the flip
    // and the pixel at (3,0).
    editor->FlipSymClick();
    EXPECT_EQ(editor->dirtyCode, 5);
    EXPECT_EQ(editor->image().pixel(3, 49), red);
    EXPECT_EQ(editor->image().pixel(3, 0), lime);
    editor->UnDoBtnClick();
    EXPECT_EQ(editor->image(), afterFirst);
    EXPECT_EQ(editor->dirtyCode, 1);
    editor->MirSymClick();
    // Mirroring maps column x to 49 - x, so the dot at 2 moves to 47.
    EXPECT_EQ(editor->image().pixel(47, 0), red);
}

TEST_F(SymbolEditorTest, ScalingDownStretchesIntoTheLowerLevelAndCanBeUndone) {
    showEditing(2);
    editor->image().fill(red);
    editor->ScaleDnClick();
    EXPECT_EQ(editZoom, 1);
    EXPECT_EQ(editor->dirtyCode, 4);
    EXPECT_EQ(editor->image().width(), 35);
    // The far corner of the 35 wide image is red, so the stretch filled the whole cell and not
    // just a part. The source level keeps its own paint.
    EXPECT_EQ(editor->image().pixel(34, 34), red);
    EXPECT_EQ(workingBuffers[2].pixel(0, 0), red);
    EXPECT_TRUE(editor->ZmLvPls->isEnabled());
    // Undo works on the level now shown and brings back what it held before the stretch.
    editor->UnDoBtnClick();
    EXPECT_EQ(editor->image().pixel(34, 34), lime);
}

TEST_F(SymbolEditorTest, ClearHexLinesAndSwitchColour) {
    showEditing(2);
    editor->ClrImgClick();
    EXPECT_EQ(editor->dirtyCode, 2);
    EXPECT_EQ(editor->image().pixel(49, 49), 0x808080u);
    editor->DrwHexClick();
    EXPECT_EQ(editor->dirtyCode, 3);
    // Terrain symbol 0 is 40 x 40 at level 2, square: its outline is drawn whatever set is edited.
    EXPECT_EQ(editor->image().pixel(39, 39), red);
    EXPECT_EQ(editor->image().pixel(0, 20), red);
    EXPECT_EQ(editor->image().pixel(20, 20), 0x808080u);
    editor->primaryColour = 0x00AAAA;
    editor->SetToolMode(toolSwitchColor);
    clickPixel(20, 20);
    // (45,45) lies outside the 40 by 40 outline while the click was inside it. Every pixel of the
    // clicked colour changes, not just the connected area, and the red outline stays.
    EXPECT_EQ(editor->image().pixel(45, 45), 0x00AAAAu);
    EXPECT_EQ(editor->image().pixel(0, 20), red);
}

TEST_F(SymbolEditorTest, PaletteAndTransparentSwatchChooseColoursNeverBlack) {
    showEditing(2);
    editor->ColorGridMouseDown(Qt::LeftButton, 0, 0);
    EXPECT_EQ(editor->primaryColour, 0x123456u);
    // The one black pixel that the fixture put in the palette.
    editor->ColorGridMouseDown(Qt::RightButton, 3, 4);
    EXPECT_EQ(editor->secondaryColour, nearBlack);
    EXPECT_EQ(editor->imgSClr->pixelColour(0, 0), nearBlack);
    editor->imgXClrMouseDown(Qt::LeftButton);
    EXPECT_EQ(editor->primaryColour, lime);
    editor->SetToolMode(toolDraw);
    clickPixel(0, 0);
    editor->SaveImgClick();
    // The transparent display colour turns back into black when the symbol is saved. The sheet
    // holds the cells side by side, so the cell's left edge is the offset of column 0.
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(unitSymbolSet.symbols[2].cells[2].left, 0), 0u);
}

TEST_F(SymbolEditorTest, ASymbolLargerThanThePanelShowsNoViewAndIgnoresTheMouse) {
    showEditing(2);
    // A 50 pixel wide symbol does not fit into 40 even at magnification 1, so the magnification
    // becomes 0 and the view is hidden.
    editor->imgPnl->resize(40, 60);
    editor->LayoutDrawGrid();
    EXPECT_EQ(editor->magnification, 0);
    EXPECT_FALSE(editor->DrwGrd->isVisible());
    editor->SetToolMode(toolDraw);
    // With a magnification of 0 a mouse position cannot be turned into a symbol pixel, so the
    // press has to be dropped before it takes a snapshot.
    editor->DrwGrdMouseDown(Qt::LeftButton, 0, 0);
    EXPECT_EQ(editor->undoStack.size(), 0u);
    editor->imgPnl->resize(569, 403);
    editor->LayoutDrawGrid();
    EXPECT_EQ(editor->magnification, 7);
    EXPECT_TRUE(editor->DrwGrd->isVisible());
}

TEST_F(SymbolEditorTest, SymbolTextStampsOnlyGlyphPixelsAndMovesWithTheArrows) {
    showEditing(2);
    editor->SetTxtMdeClick();
    EXPECT_EQ(editor->toolMode, toolSymbolText);
    EXPECT_EQ(editor->SymTxt->text(), "TXT");
    EXPECT_TRUE(editor->TxtX->isEnabled());
    EXPECT_EQ(editor->symbolTextPos, QPoint(0, 25));
    platform::Raster stamped = editor->image();
    int white = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            platform::Colour c = stamped.pixel(x, y);
            // Just two colours may occur: the text brings no background box and no blended edge
            // pixels.
            EXPECT_TRUE(c == lime || c == 0xFFFFFFu) << x << "," << y;
            white += c == 0xFFFFFFu ? 1 : 0;
            // The text starts at row 25, so the upper half must be untouched.
            if (y < 25) {
                EXPECT_EQ(c, lime);
            }
        }
    }
    // A low bound shows that something was drawn without tying the test to the shape of a font.
    EXPECT_GT(white, 5);
    editor->TxtX->press(platform::UpDownButton::Next);
    EXPECT_EQ(editor->symbolTextPos, QPoint(1, 25));
    EXPECT_NE(editor->image(), stamped);
    // Next on the vertical arrows moves the text up, so y falls from 25 to 24.
    editor->TxtY->press(platform::UpDownButton::Next);
    EXPECT_EQ(editor->symbolTextPos, QPoint(1, 24));
    editor->SymTxt->clear();
    // The stamped text is drawn over the last snapshot, so with no text left the image equals that
    // snapshot again.
    EXPECT_EQ(editor->image(), editor->undoStack.back());
    // With an empty text there is nothing to move, so the position stays.
    editor->TxtX->press(platform::UpDownButton::Next);
    EXPECT_EQ(editor->symbolTextPos, QPoint(1, 24));
}

TEST_F(SymbolEditorTest, ANewTransparentColourRecoloursTheOpenSymbol) {
    showEditing(2);
    TSymEditPrefs prefs;
    host->forms["TSymEditPrefs"] = &prefs;
    host->mode = emUnitSymbolEdit;
    // Queued before the command, because SE_SettingsClick does not return until the dialog is
    // closed.
    QTimer::singleShot(0, [&prefs] {
        prefs.imgXClrClick(7);
        prefs.btnDone->click();
    });
    editor->SE_SettingsClick();
    EXPECT_EQ(symbolEditorSettings.transparentDisplayColour, 0x00FFFFu);
    EXPECT_EQ(editor->image().pixel(10, 10), 0x00FFFFu);
    // Level 0 is not on show, so this proves that the buffers of the other levels are recoloured
    // too.
    EXPECT_EQ(workingBuffers[0].pixel(1, 1), 0x00FFFFu);
    EXPECT_EQ(editor->imgXClr->pixelColour(0, 0), 0x00FFFFu);
}

TEST_F(SymbolEditorTest, ExportWritesTheImageAsShownAndImportLiftsBlack) {
    showEditing(2);
    editor->image().setPixel(0, 0, red);
    dialogs.answers = {folder.file("symbol sets/out.bmp")};
    editor->SE_ExportImageClick();
    platform::Raster written;
    ASSERT_TRUE(platform::LoadBmp(folder.file("symbol sets/out.bmp"), written));
    // The file holds the display colours, so transparent pixels are written as lime and not as
    // black.
    EXPECT_EQ(written, editor->image());
    platform::Raster picture(3, 2, 0);
    picture.setPixel(1, 1, red);
    ASSERT_TRUE(platform::SaveBmp(folder.file("symbol sets/in.bmp"), picture));
    dialogs.answers = {folder.file("symbol sets/in.bmp")};
    editor->SE_ImportImageClick();
    ASSERT_TRUE(editor->clipBitmap.has_value());
    // An imported black pixel would count as transparent, so it is lifted to near black; other
    // colours pass unchanged.
    EXPECT_EQ(editor->clipBitmap->pixel(0, 0), nearBlack);
    EXPECT_EQ(editor->clipBitmap->pixel(1, 1), red);
    EXPECT_EQ(editor->toolMode, toolPasteRegion);
    // An empty answer cancels the export. Adding the extension to it would have made a file named
    // just ".bmp".
    dialogs.answers = {""};
    editor->SE_ExportImageClick();
    EXPECT_FALSE(folder.exists("symbol sets/.bmp"));
}

// A picture that cannot be read or written is named by its file alone, as every file message is.
TEST_F(SymbolEditorTest, APictureThatCannotBeReadOrWrittenIsNamedByItsFileAlone) {
    showEditing(2);
    folder.write("symbol sets/broken.bmp", std::string("not a bitmap"));
    struct Case {
        std::string answer;
        void (TYrkSymEditor::*command)();
        std::string message;
    };
    const Case cases[] = {
        {folder.file("symbol sets/broken.bmp"), &TYrkSymEditor::SE_ImportImageClick,
         "\"broken.bmp\" is not a valid bitmap file."},
        {folder.file("no such folder/out.bmp"), &TYrkSymEditor::SE_ExportImageClick,
         "Could not write \"out.bmp\"."},
    };
    for (const Case& c : cases) {
        dialogs.answers = {c.answer};
        try {
            (editor.get()->*c.command)();
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(SymbolEditorTest, TheLabelsUnderTheViewKeepApartAndShowTheIndexWhole) {
    // "010101" sorts before "010102", so symbol 1 is the one that opens and its long name has to
    // fit the label.
    terrainSymbolSet.symbols[1].name = "010101 Grass Of A Name Too Long For Its Label";
    ASSERT_TRUE(SaveSymbolSet(1, true));
    for (QSize size : {QSize(700, 600), QSize(760, 640), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        editor->resize(size);
        showEditing(1);
        QApplication::processEvents();
        ASSERT_EQ(editSymbol, 1);
        // The last pixel gives the highest coordinates, and so the longest position text at this
        // level.
        int last = editor->image().width() - 1;
        editor->DrwGrdMouseMove(last * editor->magnification, last * editor->magnification);
        const QLabel* labels[] = {editor->DMdLbl, editor->lblSymNam, editor->DrwLbl};
        for (const QLabel* a : labels) {
            EXPECT_LE(a->fontMetrics().horizontalAdvance(a->text()), a->width())
                << a->objectName().toStdString() << " " << a->text().toStdString();
            for (const QLabel* b : labels) {
                EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
        // A name that is too long may be shortened, but the index behind it must stay whole.
        EXPECT_TRUE(editor->lblSymNam->text().endsWith(" [1]"));
        EXPECT_TRUE(editor->DrwLbl->text().startsWith("Grid Cell ("));
        // Hidden so that the next round shows the window afresh at its new size.
        editor->hide();
    }
}

TEST_F(SymbolEditorTest, AMirroredCompanionsRowNamesTheSymbolItMirrors) {
    showEditing(2);
    ASSERT_EQ(editor->lbSyms->count(), 4);
    // The companions are stored under the name ".", so their rows take the name of the symbol they
    // follow.
    const char* rows[] = {"Archer", "Archer (mirrored)", "Knight", "Knight (mirrored)"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(editor->lbSyms->item(row)->text().toStdString(), rows[row]);
    }
    editor->lbSyms->setCurrentRow(1);
    editor->lbSymsClick();
    // Row 1 is Archer's companion, stored right after Archer: 2 + 1 = 3. Its name comes from
    // Archer, so it cannot be edited.
    EXPECT_EQ(editSymbol, 3);
    EXPECT_FALSE(editor->SymNam->isEnabled());
}

TEST_F(SymbolEditorTest, WithNoSetOpenNothingOfTheLastSetIsLeftToUse) {
    showEditing(2);
    editor->hide();
    terrainSymbolSet = scenario::SymbolSet();
    unitSymbolSet = scenario::SymbolSet();
    // The window is shown directly because showEditing insists on an open symbol, and here there
    // is none.
    editor->show();
    EXPECT_EQ(editSymbol, -1);
    EXPECT_EQ(editor->lbSyms->count(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{editor->NewSym, editor->XSym, editor->CopySym,
                                                      editor->SaveImg}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(editor->lblSymNam->text().isEmpty());
    // With no symbol to edit, the image falls back to the host's idle picture.
    EXPECT_EQ(editor->image(), host->idle);
}

}  // namespace
}  // namespace cwr
