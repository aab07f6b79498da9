/*
 * Drives the real symbol editor window through its menu commands and checks three things: the
 * symbol sets in memory, their files in a temporary folder, and the questions asked. Set 1 is the
 * terrain set, set 2 the unit set. Message box answers (1 goes ahead, 7 declines) and file dialog
 * paths have to be queued before the command runs. Modal dialogs block the command that opens
 * them, so their clicks are queued first, on a zero timer that fires inside the dialog's own loop.
 * Reloading a set shows that a change reached the disk.
 */
#include "symbol_editor/symbol_editor_window.h"

#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "platform/qt/up_down.h"
#include "symbol_editor/symbol_resize_dialog.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "platform/core/images.h"
#include "platform/core/safe_file.h"
#include "scenario/unit_presets.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace cwr {
namespace {

using support::SymbolEditorTest;

// Every pixel of the symbol's cells on the three sheets.
bool CellsArePureBlack(const scenario::SymbolSet& set, int symbol) {
    // Cell bounds include right and bottom, hence the <= in both loops. The whole pixel value has
    // to be 0, top byte included.
    for (std::size_t z = 0; z < 3; ++z) {
        const scenario::symDataType_struct::Cell& c =
            set.symbols.at(static_cast<std::size_t>(symbol)).cells[z];
        for (int y = c.top; y <= c.bottom; ++y) {
            for (int x = c.left; x <= c.right; ++x) {
                if (set.sheets[z].pixel(x, y) != 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Both the sizes and the terrain set are emptied, so the 40 pixel cell of the new symbol and the
// width of 10 can only come from opening the set.
TEST_F(SymbolEditorTest, ATerrainSetOpenedBeforeAnyBattleTakesNewSymbols) {
    // At start no battle has set the cell sizes.
    HexCellSize = {};
    terrainSymbolSet = scenario::SymbolSet();
    showEditing(2);
    dialogs.answers = {folder.file("symbol sets/Plains.yts")};
    editor->TerrainSet1Click();
    ASSERT_EQ(editSet, 1);
    editor->NewSymClick();
    EXPECT_EQ(SymbolCount(1), 3);
    EXPECT_EQ(terrainSymbolSet.symbols[2].cells[2].width(), 40);
    EXPECT_EQ(HexCellSize[0].width, 10);
}

// The click leaves unsaved paint, which is what brings up the question; answer 1 saves it. After
// closing, the host has no current symbol (-1), and the painted pixel is found in the sheet. Its
// row is given without the cell's top, so this relies on the cell lying at the top of the sheet.
TEST_F(SymbolEditorTest, EscapeClosesLikeTheCloseBoxAndAsksToSave) {
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(5, 5);
    services.messageBoxAnswers = {1};
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Save work to active symbol?");
    EXPECT_EQ(host->current, -1);
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(unitSymbolSet.symbols[2].cells[2].left + 5, 5),
              0x0000FFu);
}

// Unit symbols come in pairs: one command takes the count from 4 to 6 and adds indexes 4 and 5.
// Both must be fully transparent in memory, and the companion also after a reload from disk.
TEST_F(SymbolEditorTest, ANewUnitSymbolAndItsCompanionReachTheSheetsTransparent) {
    showEditing(2);
    editor->NewSymClick();
    ASSERT_EQ(SymbolCount(2), 6);
    EXPECT_TRUE(CellsArePureBlack(unitSymbolSet, 4));
    EXPECT_TRUE(CellsArePureBlack(unitSymbolSet, 5));
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_TRUE(CellsArePureBlack(unitSymbolSet, 5));
}

// Letter case and a missing extension must not hide the stock set. The boxes are cleared in each
// round, so the count of one belongs to that spelling alone. The last name only begins like the
// stock set's and has to pass without a box.
TEST_F(SymbolEditorTest, DeleteExplainsForTheStockUnitSetUnderAnySpelling) {
    showEditing(2);
    for (const char* name : {"yrkSym.yus", "YRKSYM.YUS", "yrksym"}) {
        SCOPED_TRACE(name);
        services.messageBoxes.clear();
        unitSetName = name;
        editor->XSymClick();
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].caption, "Yarrowick Symbols");
    }
    unitSetName = "yrkSym2.yus";
    services.messageBoxes.clear();
    editor->XSymClick();
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(SymbolEditorTest, ACreatedUnitSetReopensAndIsNotReplacedWithoutAsking) {
    showEditing(1);
    editor->SE_NewUnitSetClick();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(folder.exists("symbol sets/New Unit Set-u" + std::to_string(n) + ".bmp"));
        EXPECT_FALSE(folder.exists("symbol sets/NewSet-U" + std::to_string(n) + ".bmp"));
    }
    ASSERT_TRUE(ReloadSymbolSet(2));
    // Growing the new set from 2 to 4 symbols makes it differ from a fresh one, so the counts
    // below tell whether it was replaced: 4 after declining, 2 after agreeing.
    editor->NewSymClick();
    ASSERT_EQ(SymbolCount(2), 4);
    std::vector<std::uint8_t> control = folder.read("symbol sets/New Unit Set.yus");
    services.messageBoxAnswers = {7};
    editor->SE_NewUnitSetClick();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].kind, 2);
    EXPECT_EQ(folder.read("symbol sets/New Unit Set.yus"), control);
    EXPECT_EQ(SymbolCount(2), 4);
    services.messageBoxAnswers = {1};
    editor->SE_NewUnitSetClick();
    EXPECT_EQ(SymbolCount(2), 2);
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(SymbolCount(2), 2);
}

// Adds the stock terrain set and a name dialog that the test owns. The dialog is registered with
// the host under its form name, so the command shows this instance and the test can fill it in.
class TerrainSetCreationTest : public SymbolEditorTest {
protected:
    void SetUp() override {
        SymbolEditorTest::SetUp();
        writeStockTerrainSet();
        host->forms["TYrkGetText"] = &getText;
    }
    // Runs "Create Yarrowick Terrain Set" answering the name dialog with the name.
    void createNamed(const QString& name) {
        // The timer is set before the command, which does not return until the dialog closes. The
        // name is captured by value, so the callback does not depend on the caller's string.
        QTimer::singleShot(0, [this, name] {
            getText.SNam->setText(name);
            getText.okBtn->click();
        });
        editor->SE_CopyTerSetClick();
    }
    TYrkGetText getText;
};

TEST_F(TerrainSetCreationTest, AnEmptyNameIsRefusedAndMakesNoFiles) {
    showEditing(2);
    createNamed("");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    // With an empty name the files would be called by their bare suffixes, so those are the names
    // to look for.
    for (const char* file : {".yts", ".tec", "-t1.bmp"}) {
        EXPECT_FALSE(folder.exists(std::string("symbol sets/") + file)) << file;
    }
    // Only the first six letters are compared, so it makes no difference whether the name carries
    // its extension.
    EXPECT_EQ(terrainSetName.substr(0, 6), "Plains");
}

TEST_F(TerrainSetCreationTest, AnExistingSetIsReplacedOnlyAfterAsking) {
    showEditing(2);
    std::vector<std::uint8_t> control = folder.read("symbol sets/Plains.yts");
    // Makes Plains differ from the stock set; without this, a refused and a completed replacement
    // would leave the same bytes.
    terrainSymbolSet.symbols[0].name = "010109 Changed";
    ASSERT_TRUE(SaveSymbolSet(1, true));
    control = folder.read("symbol sets/Plains.yts");
    services.messageBoxAnswers = {7};
    createNamed("Plains");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].kind, 2);
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"), control);
    services.messageBoxAnswers = {1};
    createNamed("Plains");
    EXPECT_EQ(folder.read("symbol sets/Plains.yts"),
              folder.read("symbol sets/sys restore/yrkTer.yts"));
}

// The four hexes stand for an open battle. Declining must leave both the files and the set name
// alone; agreeing creates the set, switches to it and redraws the map. The redraw count is taken
// beforehand because only its growth matters.
TEST_F(TerrainSetCreationTest, UnderAnOpenBattleTheSwapOfItsTerrainSetIsAskedFirst) {
    hexList.resize(4);
    showEditing(1);
    const int redraws = host->redraws;
    services.messageBoxAnswers = {7};
    createNamed("Alpine");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Create Terrain Set");
    EXPECT_NE(services.messageBoxes[0].message.find("Alpine"), std::string::npos);
    EXPECT_FALSE(folder.exists("symbol sets/Alpine.yts"));
    EXPECT_EQ(terrainSetName.substr(0, 6), "Plains");
    services.messageBoxAnswers = {1};
    createNamed("Alpine");
    EXPECT_EQ(terrainSetName, "Alpine");
    EXPECT_TRUE(folder.exists("symbol sets/Alpine.yts"));
    EXPECT_GT(host->redraws, redraws) << "the battle's map follows its new set";
}

// One sheet of the stock set is removed, so the copy cannot be completed although its other files
// are there. All five target names are checked, since files copied before the failure must not
// stay behind either.
TEST_F(TerrainSetCreationTest, AFailedCopyStopsWithAMessageAndLeavesNoHalfSet) {
    std::filesystem::remove(folder.file("symbol sets/sys restore/yrkTer-t2.bmp"));
    showEditing(2);
    createNamed("Alpine");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    for (const char* suffix : {".yts", ".tec", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        EXPECT_FALSE(folder.exists(std::string("symbol sets/Alpine") + suffix)) << suffix;
    }
    EXPECT_EQ(terrainSetName.substr(0, 6), "Plains");
}

TEST_F(SymbolEditorTest, PixelsOfTheDisplayColourStayOpaqueThroughOpeningAndSaving) {
    constexpr platform::Colour lime = 0x00FF00;
    // A copy, not a reference: its coordinates stay usable after the reload further down replaces
    // the set.
    const scenario::symDataType_struct::Cell archer = unitSymbolSet.symbols[2].cells[2];
    unitSymbolSet.sheets[2].setPixel(archer.left + 3, archer.top + 3, lime);
    ASSERT_TRUE(SaveSymbolSet(2, true));
    showEditing(2);
    ASSERT_EQ(editSymbol, 2);
    // The mask drops the top byte, so only the colour itself is compared.
    EXPECT_EQ(editor->image().pixel(3, 3) & 0x00FFFFFF, lime) << "shown in its colour";
    // Saved twice, as a loss may show only when an already saved picture goes through again. The
    // pixel at (10, 10) is the counterpart: it was transparent and must stay 0, not turn lime.
    for (int pass = 0; pass < 2; ++pass) {
        editor->SaveImgClick();
        EXPECT_EQ(unitSymbolSet.sheets[2].pixel(archer.left + 3, archer.top + 3), lime);
        EXPECT_EQ(unitSymbolSet.sheets[2].pixel(archer.left + 10, archer.top + 10), 0u);
    }
    // Switching to another level and back, or scaling down, keeps it too.
    editor->ZmLvMinClick();
    editor->ZmLvPlsClick();
    editor->SaveImgClick();
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(archer.left + 3, archer.top + 3), lime);
    // Painting with the transparent swatch still makes a pixel transparent.
    editor->imgXClrMouseDown(Qt::LeftButton);
    editor->SetToolMode(toolDraw);
    clickPixel(3, 3);
    editor->SaveImgClick();
    EXPECT_EQ(unitSymbolSet.sheets[2].pixel(archer.left + 3, archer.top + 3), 0u);
}

TEST_F(SymbolEditorTest, TheFontChoiceGivesTheSymbolTextItsColour) {
    showEditing(2);
    editor->SetTxtMdeClick();
    // Two modal dialogs follow each other. The outer callback runs inside the font dialog and
    // queues the inner one before accepting, so that the inner one finds the colour dialog open.
    QTimer::singleShot(0, [] {
        auto* font = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(font, nullptr);
        QTimer::singleShot(0, [] {
            auto* colour = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colour, nullptr);
            colour->setCurrentColor(QColor(255, 0, 0));
            colour->accept();
        });
        font->accept();
    });
    editor->TxtFntClick();
    // Colours keep red in the low byte, so QColor(255, 0, 0) arrives as 0x0000FF.
    EXPECT_EQ(editor->symbolTextColour, 0x0000FFu);
    int red = 0;
    for (int y = 0; y < editor->image().height(); ++y) {
        for (int x = 0; x < editor->image().width(); ++x) {
            red += (editor->image().pixel(x, y) & 0x00FFFFFF) == 0x0000FF ? 1 : 0;
        }
    }
    // How many pixels the text covers depends on the font, so any red at all is enough.
    EXPECT_GT(red, 0);
}

TEST_F(SymbolEditorTest, ChangeSymIndexGivesTheCurrentGroupTheNewPrefix) {
    // Builds two groups: the Grass symbols with prefix 0101 and one Road with 0301. The order list
    // needs the new index 2 as well, or it would not cover the added symbol.
    terrainSymbolSet.symbols.push_back(terrainSymbolSet.symbols[0]);
    terrainSymbolSet.symbols.back().name = "0301 Road";
    terrainSymbolSet.symbolOrderList.push_back(2);
    QDialog prompt;
    auto* text = new QLineEdit(&prompt);
    text->setObjectName("CWRGetTxt");
    host->forms["TCWRGetString"] = &prompt;
    showEditing(1);
    ASSERT_EQ(host->current, 1);  // "010101 Grass" sorts first
    QTimer::singleShot(0, [&prompt, text] {
        // Only the first four characters become the prefix, the x is dropped. Each symbol keeps
        // its last two digits: 010102 becomes 070702 and 010101 becomes 070701. Road, outside the
        // group, keeps its name and now sorts first.
        text->setText("0707x");
        prompt.done(1);
    });
    editor->MM_ReIndexName->trigger();
    EXPECT_EQ(terrainSymbolSet.symbols[0].name, "070702 Grass");
    EXPECT_EQ(terrainSymbolSet.symbols[1].name, "070701 Grass");
    EXPECT_EQ(terrainSymbolSet.symbols[2].name, "0301 Road");
    EXPECT_EQ(editor->lbSyms->item(0)->text(), "0301 Road");
    // Closing the prompt with 2 instead of 1 cancels, so the names stay as the first run left
    // them.
    QTimer::singleShot(0, [&prompt] { prompt.done(2); });
    editor->MM_ReIndexName->trigger();
    EXPECT_EQ(terrainSymbolSet.symbols[0].name, "070702 Grass");
}

TEST_F(SymbolEditorTest, ResizingRebuildsTheMasksAndTheOpenSymbol) {
    showEditing(2);
    QTimer::singleShot(0, [] {
        auto* resize = qobject_cast<TReSizeSyms*>(QApplication::activeModalWidget());
        ASSERT_NE(resize, nullptr);
        // Picks the zoom 2 level, raises the size by one press, applies it and only then closes
        // the dialog. The level click handler is called by hand after the row is set.
        resize->LevelBox->setCurrentRow(2);
        resize->LevelBoxClick();
        resize->udSze->press(platform::UpDownButton::Next);
        resize->btnReSze->click();
        resize->btnOk->click();
    });
    editor->SE_ReSizeClick();
    ASSERT_EQ(unitSymbolSet.symbols[2].cells[2].width(), 55);
    // The working buffer and the open image have to take the new cell width along with the set,
    // and each mask has to keep the size of its sheet.
    EXPECT_EQ(workingBuffers[2].width(), 55);
    EXPECT_EQ(editor->image().width(), 55);
    EXPECT_EQ(unitSymbolSet.masks[2].width(), unitSymbolSet.sheets[2].width());
    EXPECT_EQ(unitSymbolSet.masks[2].height(), unitSymbolSet.sheets[2].height());
}

TEST_F(SymbolEditorTest, SaveAsWritesTheSetAndItsPresetsAllOrNothing) {
    folder.write("symbol sets/Army.pst", std::string("presets"));
    // Writing a file below Third.pst turns that name into a folder, so the presets cannot be put
    // there and the save has to fail. No answers are queued, so the replace question gets the
    // default 1 and the save goes ahead up to that failure.
    folder.write("symbol sets/Third.pst/busy", std::string("a folder where the presets go"));
    showEditing(2);
    dialogs.answers = {folder.file("symbol sets/Third.yus")};
    editor->SE_SaveSetAsClick();
    // Asked about the presets' place, then told the save failed.
    ASSERT_EQ(services.messageBoxes.size(), 2u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Replace Symbol Set");
    for (const char* file : {"Third.yus", "Third-u1.bmp", "Third-u2.bmp", "Third-u3.bmp"}) {
        EXPECT_FALSE(folder.exists(std::string("symbol sets/") + file)) << file;
    }
    EXPECT_EQ(unitSetName.substr(0, 4), "Army");
    // The same command with a free name is the counterpart: sheets, presets and the set's name all
    // follow.
    dialogs.answers = {folder.file("symbol sets/Fourth.yus")};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(folder.read("symbol sets/Fourth.pst"), folder.read("symbol sets/Army.pst"));
    EXPECT_TRUE(folder.exists("symbol sets/Fourth-u3.bmp"));
    EXPECT_EQ(unitSetName, "Fourth.yus");
}

// The pixel of the open unit symbol's zoom 2 cell as its sheet file holds it.
platform::Colour SavedUnitPixel(const support::TempFolder& folder, const std::string& set,
                                int symbol, int x, int y) {
    // The sheet is read from disk, but the cell's place comes from the set in memory. The set
    // loaded at the time must therefore have the same layout as the file.
    platform::Raster sheet;
    EXPECT_TRUE(platform::LoadBmp(folder.file("symbol sets/" + set + "-u3.bmp"), sheet));
    const scenario::symDataType_struct::Cell& c =
        unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).cells[2];
    return sheet.pixel(c.left + x, c.top + y);
}

std::vector<std::vector<std::uint8_t>> SetFilesOf(const support::TempFolder& folder,
                                                  const std::string& set) {
    // Control file first, then the three sheets, always in this order, so two results can be
    // compared as a whole. A file that cannot be read fails the test.
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* suffix : {".yus", "-u1.bmp", "-u2.bmp", "-u3.bmp"}) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(platform::ReadWholeFile(folder.file("symbol sets/" + set + suffix), bytes));
        files.push_back(std::move(bytes));
    }
    return files;
}

TEST_F(SymbolEditorTest, SaveAsAsksForTheNameFirstAndWritesOnlyUnderIt) {
    showEditing(2);
    const int open = editSymbol;
    editor->SetToolMode(toolDraw);
    clickPixel(5, 5);
    const auto army = SetFilesOf(folder, "Army");
    // An empty path cancels the dialog. The paint must then still count as unsaved, and nothing
    // may have been written to Army on the way to the question.
    dialogs.answers = {""};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(SetFilesOf(folder, "Army"), army) << "a cancelled Save As writes nothing";
    EXPECT_NE(editor->dirtyCode, 0);
    dialogs.answers = {folder.file("symbol sets/Copy.yus")};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(SetFilesOf(folder, "Army"), army) << "the set copied stays as it was";
    EXPECT_EQ(unitSetName, "Copy.yus");
    EXPECT_EQ(editor->dirtyCode, 0);
    EXPECT_TRUE(editor->windowTitle().endsWith("Copy.yus"));
    // The unsaved paint goes into the copy alone: Copy holds the red pixel while Army's four files
    // keep their bytes. No question about saving comes up.
    EXPECT_EQ(SavedUnitPixel(folder, "Copy", open, 5, 5), 0x0000FFu);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// Files beside a set follow it under the new name: Hills gets the chart of Plains, byte for byte.
TEST_F(SymbolEditorTest, ACopyTakesItsSetsChartOrPresetsAndNeverAnotherSets) {
    folder.write("symbol sets/Plains.tec", std::string("the chart of Plains"));
    folder.write("symbol sets/Other.pst", std::string("presets of another set"));
    showEditing(1);
    dialogs.answers = {folder.file("symbol sets/Hills.yts")};
    editor->SE_SaveSetAsClick();
    EXPECT_EQ(folder.read("symbol sets/Hills.tec"), folder.read("symbol sets/Plains.tec"));
    EXPECT_TRUE(services.messageBoxes.empty());
    editor->SE_EditUnitSymsClick();
    // Army has no presets: the copy must not take over those left under its new name.
    services.messageBoxAnswers = {1};
    dialogs.answers = {folder.file("symbol sets/Other.yus")};
    editor->SE_SaveSetAsClick();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message,
              "These files exist and would be replaced:\nOther.pst\nReplace them?");
    // The leftover presets are overwritten with an empty list rather than left in place; otherwise
    // the reload would attach another set's presets to the copy.
    EXPECT_EQ(folder.read("symbol sets/Other.pst"), EncodePresets({}));
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_TRUE(presetList.empty());
}

TEST_F(SymbolEditorTest, ASetNameKeepsItsDotsAndTheQuestionNamesTheFiles) {
    for (const char* suffix : {".yus", "-u1.bmp", "-u2.bmp", "-u3.bmp"}) {
        folder.write(std::string("symbol sets/Mine") + suffix,
                     folder.read(std::string("symbol sets/Army") + suffix));
    }
    // Taken before the save: if the part after the dot were cut off as an extension, Mine.v2 would
    // overwrite these files.
    const auto mine = SetFilesOf(folder, "Mine");
    showEditing(2);
    editor->SetToolMode(toolDraw);
    clickPixel(4, 4);
    const int open = editSymbol;
    // The dialog adds no extension to a name that has a dot.
    dialogs.answers = {folder.file("symbol sets/Mine.v2")};
    editor->SE_SaveSetAsClick();
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(SetFilesOf(folder, "Mine"), mine);
    EXPECT_EQ(SavedUnitPixel(folder, "Mine.v2", open, 4, 4), 0x0000FFu);
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_EQ(unitSetName, "Mine.v2");
    // The extension given here is not part of the set's name, so this path means the set already
    // open, and no question about replacing comes up.
    dialogs.answers = {folder.file("symbol sets/Mine.v2.yus")};
    editor->SE_SaveSetAsClick();
    EXPECT_TRUE(services.messageBoxes.empty()) << "its own name is a plain save";
}

TEST_F(TerrainSetCreationTest, ANameWithADotMakesItsOwnSetAndTheQuestionNamesItsFiles) {
    for (const char* suffix : {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        folder.write(std::string("symbol sets/Mine") + suffix,
                     folder.read(std::string("symbol sets/Plains") + suffix));
    }
    // Gives Mine a first symbol that the stock set lacks, so its bytes show an overwrite and the
    // name check below shows which set is open.
    terrainSymbolSet.symbols[0].name = "010109 Mine";
    terrainSetName = "Mine";
    ASSERT_TRUE(SaveSymbolSet(1, true));
    const std::vector<std::uint8_t> mine = folder.read("symbol sets/Mine.yts");
    showEditing(2);
    createNamed("Mine.v2");
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(folder.read("symbol sets/Mine.yts"), mine);
    EXPECT_EQ(folder.read("symbol sets/Mine.v2.yts"),
              folder.read("symbol sets/sys restore/yrkTer.yts"));
    EXPECT_EQ(folder.read("symbol sets/Mine.v2.tec"),
              folder.read("symbol sets/sys restore/yrkTer.tec"));
    EXPECT_EQ(terrainSetName, "Mine.v2");
    EXPECT_EQ(terrainSymbolSet.symbols[0].name, "010102 Grass") << "the new set is open";
    // On the second run all five files exist. The question lists them with the full name, dot
    // included, and answer 7 ends the command there.
    services.messageBoxAnswers = {7};
    createNamed("Mine.v2");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message,
              "These files exist and would be replaced:\nMine.v2.yts\nMine.v2-t1.bmp\n"
              "Mine.v2-t2.bmp\nMine.v2-t3.bmp\nMine.v2.tec\nReplace them?");
}

// Every command that opens another symbol afterwards asks first about the paint of the open one.
TEST_F(TerrainSetCreationTest, UnsavedPaintIsAskedForBeforeACommandDropsIt) {
    // One import dialog serves the whole table and has to outlive it, as the host keeps a pointer
    // to it.
    TYrkImportImgSheet import;
    host->forms["TYrkImportImgSheet"] = &import;
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"closing the sheet import",
         [&] {
             QTimer::singleShot(0, [&import] { import.Button3->click(); });
             editor->MM_ImportSheetClick();
         }},
        {"opening a set",
         [&] {
             dialogs.answers = {folder.file("symbol sets/Army.yus")};
             editor->SE_UnitSetClick();
         }},
        {"creating a terrain set", [&] { createNamed("Alpine"); }},
        {"resizing the symbols",
         [&] {
             QTimer::singleShot(0, [] {
                 auto* resize = qobject_cast<TReSizeSyms*>(QApplication::activeModalWidget());
                 ASSERT_NE(resize, nullptr);
                 resize->btnOk->click();
             });
             editor->SE_ReSizeClick();
         }},
        {"creating a unit set", [&] { editor->SE_NewUnitSetClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The commands switch, resize or replace sets, so each case starts again from Army as
        // saved, in a window opened anew.
        unitSetName = "Army";
        ASSERT_TRUE(ReloadSymbolSet(2));
        editor->hide();
        showEditing(2);
        const int open = editSymbol;
        editor->SetToolMode(toolDraw);
        clickPixel(3, 6);
        services.messageBoxes.clear();
        services.messageBoxAnswers = {1};
        c.run();
        // Only the first box is checked, because some commands may ask more afterwards; what
        // counts is that the question about the paint comes before the others.
        ASSERT_FALSE(services.messageBoxes.empty());
        EXPECT_EQ(services.messageBoxes[0].message, "Save work to active symbol?");
        // The command may have left another set in memory. Army is loaded again, since the pixel
        // lookup takes the cell's place from there.
        unitSetName = "Army";
        ASSERT_TRUE(ReloadSymbolSet(2));
        EXPECT_EQ(SavedUnitPixel(folder, "Army", open, 3, 6), 0x0000FFu);
    }
}

// Army's second pair moved to the foot of a zoom 2 sheet nearly as tall as a set loads at.
void PushUnitsToTheFootOfTheirSheet() {
    platform::Raster tall(50, 16370, 0);
    for (int symbol = 2; symbol < 4; ++symbol) {
        // Symbols 2 and 3 get rows 16270 to 16319 and 16320 to 16369, so the last one ends on the
        // sheet's last row and no free space is left below.
        int top = 16270 + 50 * (symbol - 2);
        unitSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2] =
            scenario::symDataType_struct::Cell{top, top + 49, 49, 0};
    }
    unitSymbolSet.sheets[2] = std::move(tall);
}

TEST_F(SymbolEditorTest, NoStepGrowsASetBeyondTheSheetsThatLoad) {
    PushUnitsToTheFootOfTheirSheet();
    ASSERT_TRUE(SaveSymbolSet(2, true));
    const auto army = SetFilesOf(folder, "Army");
    TYrkImportImgSheet import;
    host->forms["TYrkImportImgSheet"] = &import;
    // The picture to import lies in a folder of its own, apart from the sets under test.
    support::TempFolder pictures;
    ASSERT_TRUE(
        platform::SaveBmp(pictures.file("sheet.bmp"), platform::Raster(100, 100, 0xFFFFFF)));
    showEditing(2);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a new symbol", [&] { editor->NewSymClick(); }},
        {"a copy", [&] { editor->CopySymClick(); }},
        {"an import",
         [&] {
             // The dialog blocks the command, so these clicks are queued first; they open the
             // picture, import it and close the dialog.
             QTimer::singleShot(0, [&] {
                 dialogs.answers = {pictures.file("sheet.bmp")};
                 import.Button2->click();
                 import.btnImport->click();
                 import.Button3->click();
             });
             editor->MM_ImportSheetClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBoxes.clear();
        c.run();
        // Another row of 50 would make the sheet 16420 high. Each attempt must end in one message
        // with count, sheet height and files as before, which also gives the next case the same
        // start.
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].caption, "Symbol Set Full");
        EXPECT_EQ(SymbolCount(2), 4);
        EXPECT_EQ(unitSymbolSet.sheets[2].height(), 16370);
        EXPECT_EQ(SetFilesOf(folder, "Army"), army);
    }
    // The sheet of 16370 rows is itself within what loads, so the refusals above concern growth
    // alone.
    EXPECT_TRUE(ReloadSymbolSet(2));
}

TEST_F(SymbolEditorTest, AResizeThatWouldOutgrowTheSheetsIsRefused) {
    // 6900 terrain symbols: cells of 120 pixels, 50 to a row, need a sheet 16560 pixels high.
    terrainSymbolSet.symbols.resize(6900, terrainSymbolSet.symbols[0]);
    // The symbols were added directly to the list, so the order list has to be rebuilt to match.
    // All 6900 share the cell of symbol 0, which is why a sheet 40 pixels high is enough for them.
    ResetSymbolOrder(false, 1);
    TReSizeSyms resize(nullptr, [] {});
    editSet = 1;
    resize.show();
    resize.LevelBox->setCurrentRow(2);
    // Position 80 asks for cells of 120 pixels instead of 40: 138 rows of 120 make 16560.
    resize.udSze->setPosition(80);
    resize.btnReSze->click();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Symbol Set Full");
    // The refusal has to come before any change: the last symbol's cell and the sheet both keep
    // their 40 pixels.
    EXPECT_EQ(terrainSymbolSet.symbols[6899].cells[2].width(), 40);
    EXPECT_EQ(terrainSymbolSet.sheets[2].height(), 40);
}

// Presets could leak in from two sides: the list in memory and a file left under the new set's
// name. The question has to name that file, and afterwards both the list and the file are empty.
TEST_F(SymbolEditorTest, ACreatedUnitSetHasNoPresetsOfAnotherSet) {
    presetList.resize(2);
    presetList[0].name = "Household";
    folder.write("symbol sets/New Unit Set.pst", std::string("presets of an earlier new set"));
    showEditing(2);
    services.messageBoxAnswers = {1};
    editor->SE_NewUnitSetClick();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].message.find("New Unit Set.pst"), std::string::npos);
    EXPECT_EQ(unitSetName, "New Unit Set");
    EXPECT_TRUE(presetList.empty());
    EXPECT_EQ(folder.read("symbol sets/New Unit Set.pst"), EncodePresets({}));
    // Loaded again from disk, to show that the empty list also holds for the next opening.
    ASSERT_TRUE(ReloadSymbolSet(2));
    EXPECT_TRUE(presetList.empty());
}

}  // namespace
}  // namespace cwr
