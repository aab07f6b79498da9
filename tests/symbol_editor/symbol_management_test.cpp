/*
 * Drives the symbol editor window through its click handlers and checks the global unit and
 * terrain sets, the window's widgets and the files in the fixture's folder. A test opens the
 * window with showEditing for kind 1 (terrain) or 2 (units) and queues answers for file dialogs
 * and message boxes before the handler that consumes them. To show that something reached the
 * disk, tests reload the set or spoil the copy in memory first. Unit symbols come in pairs, the
 * symbol and a companion named ".", so unit counts move in twos.
 */
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/safe_file.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_engine.h"
#include "platform/core/images.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "tests/support/core/synthetic_symbol_set.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include <array>

namespace cwr {
namespace {

using support::SymbolEditorTest;

constexpr std::array<int, 3> unitSizes{9, 35, 50};

TEST_F(SymbolEditorTest, NewSymbolsAreNamedAfterTheCountAndWritten) {
    struct Case {
        int kind;
        int before;
        const char* name;
    };
    for (const Case& c : {Case{2, 40, "Unit Sym 40"}, Case{1, 120, "Map Sym 120"}}) {
        SCOPED_TRACE(c.name);
        // Fills the set up to the count the case wants. Unit filler goes in as symbol and
        // companion, so the count meets 40 exactly only from an even start, which the fixture's
        // four unit symbols give.
        while (SymbolCount(c.kind) < c.before) {
            if (c.kind == 1) {
                AddSymbolToSet(1, "020101 Filler", {}, {}, false);
            } else {
                AddSymbolToSet(2, "Filler", unitSizes, unitSizes, false);
                AddSymbolToSet(2, ".", unitSizes, unitSizes, false);
            }
        }
        ResetSymbolOrder(true, c.kind);
        editor->hide();
        showEditing(c.kind);
        editor->NewSymClick();
        ASSERT_EQ(SymbolCount(c.kind), c.before + (c.kind == 2 ? 2 : 1));
        // The new name carries the count from before the click, which is also the index of the new
        // symbol: with 40 symbols present it is "Unit Sym 40" at index 40, and its companion takes
        // 41.
        EXPECT_EQ(SymbolSetOfKind(c.kind).symbols[static_cast<std::size_t>(c.before)].name, c.name);
        EXPECT_EQ(editSymbol, c.before);
        EXPECT_EQ(editor->dirtyCode, 0);
        scenario::SymbolSet onDisk;
        // Reading the set back replaces the one in memory, so the checks after this line show what
        // the click wrote to disk.
        ASSERT_TRUE(ReloadSymbolSet(c.kind));
        ASSERT_EQ(SymbolCount(c.kind), c.before + (c.kind == 2 ? 2 : 1));
        if (c.kind == 2) {
            EXPECT_EQ(unitSymbolSet.symbols.back().name, ".");
            EXPECT_EQ(unitSymbolSet.symbols[40].cells[2].width(), 50);
        }
    }
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(SymbolEditorTest, ACompanionRowCannotBeRenamedCopiedOrDeleted) {
    showEditing(2);
    // The list is sorted by name, so its rows differ from symbol indexes; rowOf turns index 1,
    // Knight's companion, into its row.
    editor->lbSyms->setCurrentRow(rowOf(1));
    editor->lbSymsClick();
    EXPECT_EQ(editSymbol, 1);
    EXPECT_FALSE(editor->SymNam->isEnabled());
    EXPECT_FALSE(editor->CopySym->isEnabled());
    EXPECT_FALSE(editor->XSym->isEnabled());
    editor->lbSyms->setCurrentRow(rowOf(0));
    editor->lbSymsClick();
    EXPECT_EQ(host->current, 0);
    EXPECT_TRUE(editor->SymNam->isEnabled());
    EXPECT_TRUE(editor->CopySym->isEnabled());
    EXPECT_EQ(editor->lblSymNam->text(), "Knight [0]");
}

TEST_F(SymbolEditorTest, CopyingAUnitSymbolCopiesItsCompanionAndSortsTheList) {
    showEditing(2);
    // Marks one pixel inside Knight's cell on the largest sheet. The copy has to show it at the
    // same offset from its own cell's left edge, which proves that the pixels were copied and not
    // just the name.
    unitSymbolSet.sheets[2].setPixel(3, 3, 0x0000FF);
    editor->lbSyms->setCurrentRow(rowOf(0));
    editor->CopySymClick();
    ASSERT_EQ(SymbolCount(2), 6);
    EXPECT_EQ(unitSymbolSet.symbols[4].name, "Knight (Cpy)");
    EXPECT_EQ(unitSymbolSet.symbols[5].name, ".");
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(unitSymbolSet.symbols[4].cells[2].left + 3, 3),
              0x0000FFu);
    // Sorted by name with companions kept behind their symbols: Archer 2 and 3, Knight 0 and 1,
    // then the copy 4 and 5. The copy sorts last, so its row and its index are both 4.
    EXPECT_EQ(unitSymbolSet.symbolOrderList, (std::vector<int>{2, 3, 0, 1, 4, 5}));
    EXPECT_EQ(editSymbol, 4);
    EXPECT_EQ(editor->lbSyms->currentRow(), 4);
    EXPECT_EQ(editor->lbSyms->item(4)->text(), "Knight (Cpy)");
}

TEST_F(SymbolEditorTest, ARenameSavedWithEnterReachesTheControlFileAndTheMap) {
    showEditing(2);
    editor->SymNam->setText("Bowman");
    editor->SymNamChange();
    EXPECT_EQ(editor->dirtyCode, 99);
    editor->SymNamKeyPress();
    EXPECT_EQ(editor->dirtyCode, 0);
    EXPECT_EQ(host->redraws, 1);
    // Spoils the name in memory, so that "Bowman" can come back only from the control file.
    unitSymbolSet.symbols[2].name = "changed in memory";
    ASSERT_TRUE(ReadSymbolControlFile(2));
    EXPECT_EQ(unitSymbolSet.symbols[2].name, "Bowman");
    EXPECT_EQ(editor->lbSyms->item(0)->text(), "Bowman");
    EXPECT_EQ(editor->lbSyms->item(0)->toolTip(), "Bowman") << "the whole name of a cut one";
}

TEST_F(SymbolEditorTest, PaintedPixelsAreSavedTransparentAsBlackAndTheSheetBeforeTheFile) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(5, 5);
    editor->SaveImgClick();
    // Archer, symbol 2, is first in the sorted list and so the one being edited after showEditing.
    const auto& cell = unitSymbolSet.symbols[2].cells[2];
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(cell.left + 5, 5), 0x0000FFu);
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(cell.left + 6, 5), 0u);
    scenario::SymbolSet written = unitSymbolSet;
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.sheets[2], written.sheets[2]);
}

TEST_F(SymbolEditorTest, LeavingAModifiedSymbolAsksAndSavesOnYes) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(5, 5);
    // Answer 7 drops the stroke: the unit sheet still holds 0 at that pixel, while the switch to
    // terrain goes through. Answer 1, given further down when the window closes, puts the stroke
    // into the terrain sheet.
    services.messageBoxAnswers = {7};
    editor->SE_EditMapSymsClick();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Save Symbol");
    EXPECT_EQ(services.messageBoxes[0].message, "Save work to active symbol?");
    EXPECT_EQ(services.messageBoxes[0].kind, 2);
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(unitSymbolSet.symbols[2].cells[2].left + 5, 5), 0u);
    EXPECT_EQ(editSet, 1);
    EXPECT_EQ(host->mode, emTerrainSymbolEdit);
    EXPECT_EQ(editSymbol, 0);
    EXPECT_FALSE(editor->MM_ImportSheet->isEnabled());
    clickPixel(1, 1);
    services.messageBoxAnswers = {1};
    editor->close();
    EXPECT_EQ(host->current, -1);
    EXPECT_EQ(terrainSymbolSet.sheets[2].pixel(1, 1), 0x0000FFu);
}

TEST_F(SymbolEditorTest, TheLabelUnderTheViewNamesTheSymbolOfTheSetNowEdited) {
    showEditing(2);
    EXPECT_EQ(editor->lblSymNam->text(), "Archer [2]");
    // Triggering the menu action covers its connection to the handler as well. A switch selects
    // the first listed symbol of the set, which for units is Archer with index 2, not index 0.
    editor->SE_EditMapSyms->trigger();
    EXPECT_EQ(editor->lblSymNam->text(), "010102 Grass [0]");
    editor->SE_EditUnitSyms->trigger();
    EXPECT_EQ(editor->lblSymNam->text(), "Archer [2]");
}

TEST_F(SymbolEditorTest, AnOldUnitSetTheOpenDialogOffersIsImported) {
    showEditing(2);
    support::SyntheticSymbolSet terrain;
    terrain.names = {"010101 Grass"};
    support::SyntheticSymbolSet units;
    units.cellShape = 0;
    units.names = {"Pike", ".", "Bow", "."};
    // The old format keeps terrain and units in a single file with the sheets beside it. Only the
    // unit sheets are written here, as the import is judged by the unit set alone.
    folder.write("symbol sets/Old.set", support::LegacySymbolSetFile(terrain, units));
    units.writeSheetsTo(folder, "Old", 2);
    dialogs.answers = {folder.file("symbol sets/Old.set")};
    editor->SE_UnitSetClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().filter.find("*.set"), std::string::npos);
    EXPECT_TRUE(services.messageBoxes.empty())
        << (services.messageBoxes.empty() ? "" : services.messageBoxes[0].message);
    EXPECT_EQ(unitSetName, "Old");
    EXPECT_EQ(SymbolCount(2), 4);
    EXPECT_EQ(editor->lbSyms->count(), 4);
    EXPECT_TRUE(folder.exists("symbol sets/Old.yus"));
}

TEST_F(SymbolEditorTest, DeleteOnlyExplainsForTheStockSets) {
    showEditing(2);
    editor->XSymClick();
    // With the fixture's set name the click neither asks nor removes anything; the count at the
    // end is still 4. Once the name is yrkSym the same click brings the explanation.
    EXPECT_TRUE(services.messageBoxes.empty());
    unitSetName = "yrkSym";
    editor->XSymClick();
    editor->SE_EditMapSymsClick();
    editor->XSymClick();
    ASSERT_EQ(services.messageBoxes.size(), 2u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Yarrowick Symbols");
    EXPECT_EQ(services.messageBoxes[0].message,
              "Symbols cannot be removed from the Yarrowick Unit Set");
    EXPECT_EQ(services.messageBoxes[1].caption, "Yarrowick Terrain");
    EXPECT_EQ(services.messageBoxes[1].message,
              "Symbols cannot be removed from a Yarrowick Terrain Set");
    EXPECT_EQ(SymbolCount(1), 2);
    EXPECT_EQ(SymbolCount(2), 4);
}

TEST_F(SymbolEditorTest, CreatingATerrainSetFromTheStockOneCopiesItsFilesAndOpensIt) {
    // The stock set is the fixture's terrain set; its chart is a stand-in file.
    for (const char* suffix : {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        folder.write(std::string("symbol sets/sys restore/yrkTer") + suffix,
                     folder.read(std::string("symbol sets/Plains") + suffix));
    }
    folder.write("symbol sets/sys restore/yrkTer.tec", std::string("chart"));
    TYrkGetText getText;
    host->forms["TYrkGetText"] = &getText;
    showEditing(2);
    // The handler blocks while the name dialog is open, so the user's part is queued beforehand
    // and runs inside the dialog's event loop. Queued after the call it would come too late.
    QTimer::singleShot(0, [&getText] {
        EXPECT_EQ(getText.windowTitle(), "New Terrain Set");
        EXPECT_EQ(getText.SNam->text(), "newYrkTerSet");
        // An asterisk is refused: OK leaves the dialog open, and the second, plain name is
        // accepted.
        getText.SNam->setText("Al*pine");
        getText.okBtn->click();
        EXPECT_TRUE(getText.isVisible());
        getText.SNam->setText("Alpine");
        getText.okBtn->click();
    });
    editor->SE_CopyTerSetClick();
    for (const char* suffix : {".yts", ".tec", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        EXPECT_EQ(folder.read(std::string("symbol sets/Alpine") + suffix),
                  folder.read(std::string("symbol sets/sys restore/yrkTer") + suffix))
            << suffix;
    }
    EXPECT_EQ(terrainSetName.substr(0, 6), "Alpine");
    EXPECT_EQ(editSet, 1);
    EXPECT_EQ(editor->windowTitle().toStdString().substr(0, 30), "Symbol Editor: Terrain Alpine");
}

TEST_F(SymbolEditorTest, CancellingTheNameDialogCopiesNothing) {
    TYrkGetText getText;
    host->forms["TYrkGetText"] = &getText;
    showEditing(2);
    QTimer::singleShot(0, [&getText] { getText.cancelBtn->click(); });
    editor->SE_CopyTerSetClick();
    EXPECT_FALSE(folder.exists("symbol sets/newYrkTerSet.yts"));
    EXPECT_EQ(terrainSetName, "Plains");
}

TEST_F(SymbolEditorTest, SavingAUnitSetUnderANewNameTakesItsPresetsAlong) {
    showEditing(2);
    dialogs.answers = {folder.file("symbol sets/Copy.yus")};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(dialogs.shown.back().title, "Save Symbol Set");
    EXPECT_TRUE(folder.exists("symbol sets/Copy.yus"));
    EXPECT_TRUE(folder.exists("symbol sets/Copy-u3.bmp"));
    // The source set has no presets file, so none may appear. Once one exists beside Copy, the
    // next save has to carry it to Second.
    EXPECT_FALSE(folder.exists("symbol sets/Copy.pst"));
    EXPECT_EQ(editor->windowTitle().toStdString(), "Symbol Editor: Units Copy.yus");
    folder.write("symbol sets/Copy.pst", std::string("presets"));
    dialogs.answers = {folder.file("symbol sets/Second.yus")};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(folder.read("symbol sets/Second.pst"), folder.read("symbol sets/Copy.pst"));
    dialogs.answers = {""};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(unitSetName, "Second.yus");
}

TEST_F(SymbolEditorTest, WhileABattlesMapIsLoadedSetCommandsStayDisabled) {
    hexList.resize(4);
    showEditing(2);
    EXPECT_FALSE(editor->SE_NewUnitSet->isEnabled());
    EXPECT_FALSE(editor->SE_OpenSymbolSet->menuAction()->isEnabled());
    EXPECT_FALSE(editor->SE_SaveSetAs->isEnabled());
    editor->lbSyms->setCurrentRow(rowOf(0));
    // Selecting a symbol refreshes the controls, and that refresh must not enable the command
    // again. Saving under the present name stays possible.
    editor->lbSymsClick();
    EXPECT_FALSE(editor->SE_SaveSetAs->isEnabled());
    EXPECT_TRUE(editor->SE_SaveSet->isEnabled());
}

TEST_F(SymbolEditorTest, OpeningASetThatFailsKeepsTheOldNameAndSet) {
    showEditing(2);
    dialogs.answers = {folder.file("symbol sets/Missing.yus")};
    editor->SE_UnitSetClick();
    EXPECT_EQ(unitSetName.substr(0, 4), "Army");
    EXPECT_EQ(SymbolCount(2), 4);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Could not open symbol control file.");
    // Emptied on purpose: the four symbols counted next can only come from reading Army again.
    unitSymbolSet = scenario::SymbolSet();
    dialogs.answers = {folder.file("symbol sets/Army.yus")};
    editor->SE_UnitSetClick();
    EXPECT_EQ(SymbolCount(2), 4);
    EXPECT_EQ(editSet, 2);
    EXPECT_EQ(editor->lbSyms->count(), 4);
}

TEST_F(SymbolEditorTest, ANewUnitSetReplacesTheUnitSetAndIsShown) {
    showEditing(1);
    editor->SE_NewUnitSetClick();
    EXPECT_EQ(unitSetName.substr(0, 12), "New Unit Set");
    EXPECT_EQ(SymbolCount(2), 2);
    EXPECT_EQ(editSet, 2);
    EXPECT_EQ(editSymbol, 0);
    EXPECT_EQ(editor->image().width(), 45);
    EXPECT_TRUE(folder.exists("symbol sets/New Unit Set-u3.bmp"));
    EXPECT_TRUE(editor->MM_ImportSheet->isEnabled());
}

TEST_F(SymbolEditorTest, AFailedSymbolSaveIsReportedAndKeepsThePreviousFiles) {
    showEditing(2);
    std::vector<std::uint8_t> control = folder.read("symbol sets/Army.yus");
    std::vector<std::uint8_t> sheet = folder.read("symbol sets/Army-u3.bmp");
    editor->SymNam->setText("Renamed");
    {
        // The fault is in force inside this block and hits the first write, which by the message
        // is the Army-u1 sheet. Neither the control file nor the Army-u3 sheet may have changed
        // afterwards.
        platform::WriteFaultScope fault(0);
        editor->SymNamKeyPress();
    }
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Could not save symbol sheet Army-u1.bmp.");
    EXPECT_EQ(folder.read("symbol sets/Army.yus"), control);
    EXPECT_EQ(folder.read("symbol sets/Army-u3.bmp"), sheet);
}

TEST_F(SymbolEditorTest, ASymbolSaveOverAWriteProtectedFileSaysSoNamingItAndKeepsTheSet) {
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"Army-u2.bmp", "Could not save symbol sheet Army-u2.bmp."},
        {"Army.yus", "Could not open symbol set control file for save."},
    };
    // The first case fails at the second sheet, the other at the control file. Both the control
    // file and the Army-u2 sheet must hold their old bytes whichever of them stopped the save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        showEditing(2);
        const std::string path = folder.file(std::string("symbol sets/") + c.file);
        std::vector<std::uint8_t> control = folder.read("symbol sets/Army.yus");
        std::vector<std::uint8_t> sheet = folder.read("symbol sets/Army-u2.bmp");
        std::filesystem::permissions(path, std::filesystem::perms(0444));
        services.messageBoxes.clear();
        editor->SymNam->setText("Renamed");
        editor->SymNamKeyPress();
        // Write permission returns before the checks, so an ASSERT that leaves the test early does
        // not leave a protected file behind.
        std::filesystem::permissions(path, std::filesystem::perms(0644));
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message,
                  c.message + "\n" + path + " is write-protected.");
        EXPECT_EQ(folder.read("symbol sets/Army.yus"), control);
        EXPECT_EQ(folder.read("symbol sets/Army-u2.bmp"), sheet);
    }
}

TEST_F(SymbolEditorTest, AnImportedSheetShowsItsSymbolsInTheList) {
    TYrkImportImgSheet import;
    host->forms["TYrkImportImgSheet"] = &import;
    showEditing(2);
    EXPECT_TRUE(editor->MM_ImportSheet->isEnabled());
    // The sheet is 200 by 100 and is cut into two columns, giving two symbols. With companions
    // that adds four to the fixture's four, hence 8.
    ASSERT_TRUE(platform::SaveBmp(folder.file("symbol sets/two.bmp"),
                                  platform::Raster(200, 100, 0x00AAAA)));
    dialogs.answers = {folder.file("symbol sets/two.bmp")};
    // Queued first, as the import dialog holds up the handler. The order of clicks matters: the
    // sheet and its column count have to be in place before the import button is used.
    QTimer::singleShot(0, [&import] {
        import.Button2->click();
        import.edtGrdCols->setText("2");
        import.btnImport->click();
        import.Button3->click();
    });
    editor->MM_ImportSheetClick();
    EXPECT_EQ(SymbolCount(2), 8);
    EXPECT_EQ(editor->lbSyms->count(), 8);
    EXPECT_EQ(services.informations.size(), 1u);
    EXPECT_EQ(editSymbol, 0);
}

}  // namespace
}  // namespace cwr
