/*
 * Drives the symbol editor window by the main form's buttons and menus, then compares three
 * things: the widgets, the editor's global state in cwr, and the symbol set files on disk. The
 * early tests cover how the window opens with and without a battle and which commands it allows.
 * The later ones make or change sets, so they run on the scratch folder fixture. Scripted answers
 * for file dialogs and message boxes have to be queued before the command that opens them, because
 * that command returns only when the dialog is done. Several tests put editorMode back to 0 at
 * their end, as it is a global.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/sheet_import_dialog.h"
#include "symbol_editor/symbol_editor_window.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/picture_box.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QWindow>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using EditorSymbolEditor = support::StartedEditor;

TEST_F(EditorSymbolEditor, WithoutSetsTheWindowShowsOnlyTheIdlePicture) {
    // The cast gives null both when no form has this name and when the form is of another class,
    // so the one check after it covers both.
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(m_form->form("TSymEditPrefs"), nullptr);
    EXPECT_NE(m_form->form("TYrkGetText"), nullptr);
    EXPECT_NE(qobject_cast<cwr::TYrkImportImgSheet*>(m_form->form("TYrkImportImgSheet")), nullptr);
    m_form->SpeedButton3->click();
    EXPECT_TRUE(editor->isVisible());
    // The idle state: mode 0, and -1 in editSymbol for no open symbol. The list is disabled with
    // it, while making a new unit set stays possible.
    EXPECT_EQ(cwr::editorMode, 0);
    EXPECT_EQ(cwr::editSymbol, -1);
    EXPECT_FALSE(editor->lbSyms->isEnabled());
    EXPECT_TRUE(editor->SE_NewUnitSet->isEnabled());
    editor->close();
}

// The symbol editor keeps above the editor's window, as its tool window, and not above the
// windows of other programs.
TEST_F(EditorSymbolEditor, StaysAboveTheEditorOnly) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    m_form->SpeedButton3->click();
    ASSERT_TRUE(editor->isVisible());
    // A stay-on-top hint would lift the window over other programs too. A Qt::Tool window with a
    // parent keeps above that parent only, which is why the type, the parent and the native
    // transient parent are checked together.
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(editor->windowType(), Qt::Tool);
    EXPECT_EQ(editor->parentWidget(), m_form);
    // A widget has a native window handle only once that window has been created, so this is
    // checked after the window is shown and before the handle is used.
    ASSERT_NE(editor->windowHandle(), nullptr);
    EXPECT_EQ(editor->windowHandle()->transientParent(), m_form->windowHandle());
    editor->close();
}

TEST_F(EditorSymbolEditor, TheMenuItemShowsTheSymbolEditorOnTheBattlesTerrainSet) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    openSample("Ashford Crossing 1327.yrk");
    // editSet is set before the trigger because the window opens on the set it names. The value 1
    // goes with the terrain set here, the same number the control file helpers below are given for
    // terrain.
    cwr::editSet = 1;
    m_form->SymbolEditor1->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(cwr::editorMode, cwr::emTerrainSymbolEdit);
    EXPECT_EQ(cwr::editSet, 1);
    EXPECT_GE(cwr::CurrentTerrainSymbol, 0);
    EXPECT_GT(editor->lbSyms->count(), 100);
    EXPECT_GT(editor->magnification, 0);
    EXPECT_FALSE(editor->SE_NewUnitSet->isEnabled());
    EXPECT_FALSE(editor->SE_SaveSetAs->isEnabled());
    editor->close();
    // Closing the window drops the chosen terrain symbol, so -1 is expected where an index of 0 or
    // more stood while it was open.
    EXPECT_EQ(cwr::CurrentTerrainSymbol, -1);
    cwr::editorMode = 0;
}

// The set commands an open battle puts out of use say why, in the menu's tips; without a
// battle they take no such tip.
TEST_F(EditorSymbolEditor, TheSetCommandsABattleLocksSayWhy) {
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    m_form->SpeedButton3->click();
    // Opening a set is a submenu, not a plain command, so its menuAction stands for it: that is
    // the action which is enabled, disabled and given a tip.
    const std::vector<QAction*> commands{
        editor->SE_NewUnitSet, editor->SE_OpenSymbolSet->menuAction(), editor->SE_SaveSetAs};
    for (QAction* command : commands) {
        // QAction::toolTip falls back on the action's text when no tip was set, so an empty tip
        // and one equal to the text both count as no tip.
        EXPECT_TRUE(command->toolTip().isEmpty() || command->toolTip() == command->text())
            << command->toolTip().toStdString();
    }
    editor->close();
    openSample("Ashford Crossing 1327.yrk");
    cwr::editSet = 1;
    m_form->SymbolEditor1->trigger();
    // A QMenu shows no tips of its actions unless this property is on, so without it the reasons
    // checked below would be set but not seen.
    EXPECT_TRUE(editor->FileMenu->toolTipsVisible());
    for (QAction* command : commands) {
        EXPECT_FALSE(command->isEnabled());
        // The editor has no command that closes a battle: the road is a new start.
        EXPECT_TRUE(command->toolTip().startsWith(
            "Exit the editor and start it again without a battle to "))
            << command->toolTip().toStdString();
    }
    editor->close();
    cwr::editorMode = 0;
}

using SymbolEditorBesideBattles = support::EditorOnScratchFolder;

// The symbol names of a terrain set as its control file holds them.
std::vector<std::string> TerrainNamesOnDisk(const std::string& setName) {
    std::string name = setName;
    scenario::SymbolSet set;
    // A function that returns a value cannot use the ASSERT macros. A failed read therefore marks
    // the test as failed and the function still returns whatever names the set holds.
    EXPECT_EQ(scenario::ReadControlFile(scenario::ControlFilePathOf(name, 1), 1, set),
              scenario::ControlFileRead::Ok);
    std::vector<std::string> names;
    for (const scenario::symDataType_struct& symbol : set.symbols) {
        names.push_back(symbol.name);
    }
    return names;
}

// The danger is work on the old set leaking into the new one. A set "Mine" gets an extra symbol
// with a typed, unsaved name, then a battle with another terrain set is opened over it. The window
// has to follow to the battle's set, and neither the switch nor a later save may carry the typed
// name into that set's file.
TEST_F(SymbolEditorBesideBattles, OpeningABattleShowsItsSetsAndWritesNothingOfTheOldOnes) {
    support::ScriptedFileDialogs dialogs;
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    auto* getText = qobject_cast<cwr::TYrkGetText*>(m_form->form("TYrkGetText"));
    ASSERT_TRUE(editor != nullptr && getText != nullptr);
    m_form->SymbolEditor1->trigger();
    // Without a battle the author makes a terrain set of his own and gives it a symbol more.
    QTimer::singleShot(0, [getText] {
        getText->SNam->setText("Mine");
        getText->okBtn->click();
    });
    editor->SE_CopyTerSet->trigger();
    ASSERT_EQ(cwr::terrainSetName, "Mine");
    // The new symbol goes to the end, so the old count is its index: with 300 symbols, 0 to 299,
    // the new one is 300.
    const int stock = static_cast<int>(cwr::terrainSymbolSet.symbols.size());
    editor->NewSym->click();
    ASSERT_EQ(cwr::editSymbol, stock);
    editor->SymNam->clear();
    // Key clicks reach the field as typing does and so set off its edit signals, which setText
    // would not do in full. The name is left unsaved on purpose: it is what the question below is
    // about.
    QTest::keyClicks(editor->SymNam, "010199 Mine Only");
    // Read before the battle is opened, so that a write during the switch or by the save further
    // down shows up as a difference.
    const std::vector<std::string> stockNames = TerrainNamesOnDisk("yrkTer");

    support::ModalAnswers answers;
    // 7 is the No answer, so the typed name is to be dropped. One question is expected, although
    // both the set and the open symbol are being replaced.
    answers.answerMessageBox(7);
    dialogs.answers = {platform::ProgramPath("scenarios/Ashford Crossing 1327.yrk")};
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_TRUE(!answers.seen.empty() && answers.seen[0].message == "Save work to active symbol?");
    ASSERT_NE(cwr::terrainSetName, "Mine");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->windowTitle().endsWith(QString::fromStdString(cwr::terrainSetName)));
    const int count = static_cast<int>(cwr::terrainSymbolSet.symbols.size());
    EXPECT_EQ(editor->lbSyms->count(), count);
    // editSymbol pointed one past the stock symbols of "Mine". It has to be brought into the range
    // of the battle's set, and both bounds are asserted because the next check indexes with it.
    ASSERT_GE(cwr::editSymbol, 0);
    ASSERT_LT(cwr::editSymbol, count);
    EXPECT_EQ(editor->SymNam->text().toStdString(),
              cwr::terrainSymbolSet.symbols[static_cast<std::size_t>(cwr::editSymbol)].name);
    EXPECT_FALSE(editor->SE_NewUnitSet->isEnabled());
    EXPECT_FALSE(editor->SE_OpenSymbolSet->menuAction()->isEnabled());
    EXPECT_FALSE(editor->SE_SaveSetAs->isEnabled());

    // The save now acts on a symbol of the battle's set. If the field still held the typed name,
    // this click would write it into that set's file.
    editor->SaveImg->click();
    EXPECT_EQ(TerrainNamesOnDisk(cwr::terrainSetName), stockNames);
    // The last and the first row are the two ends of the index range, where a list left over from
    // the longer set would go wrong first.
    for (int row : {count - 1, 0}) {
        editor->lbSyms->setCurrentRow(row);
        EXPECT_NO_THROW(editor->lbSymsClick());
        EXPECT_LT(cwr::editSymbol, count);
    }
    editor->close();
    cwr::editorMode = 0;
}

// The bytes and times of every file of the symbol sets folder.
std::map<std::string, std::pair<std::vector<std::uint8_t>, std::filesystem::file_time_type>>
SetFolderFiles() {
    std::map<std::string, std::pair<std::vector<std::uint8_t>, std::filesystem::file_time_type>>
        files;
    // The walk is recursive, so files in subfolders such as "sys restore" are compared too.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::ProgramPath("symbol sets"))) {
        if (entry.is_regular_file()) {
            std::vector<std::uint8_t> bytes;
            EXPECT_TRUE(platform::ReadWholeFile(entry.path().string(), bytes));
            // The time is kept beside the bytes because a file written again with the same content
            // differs in its time alone. The path as key lets two snapshots be matched file by
            // file.
            files[entry.path().string()] = {bytes, entry.last_write_time()};
        }
    }
    return files;
}

// Looking through the symbols of the battle's sets changes no set: a click on a row, or a
// switch to the other set, writes no file.
TEST_F(SymbolEditorBesideBattles, ClicksOnSymbolRowsWriteNoSetFile) {
    support::ScriptedFileDialogs dialogs;
    dialogs.answers = {platform::ProgramPath("scenarios/Ashford Crossing 1327.yrk")};
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    ASSERT_NE(editor, nullptr);
    // Taken after the battle is open, so that writes made by opening it are not counted against
    // the clicks.
    const auto before = SetFolderFiles();
    const auto clickRow = [editor](int row) {
        QListWidgetItem* item = editor->lbSyms->item(row);
        // visualItemRect gives a place in the viewport as it is scrolled now. A row out of view
        // would give a point outside it and the click would miss, so the row is scrolled in first.
        editor->lbSyms->scrollToItem(item);
        QTest::mouseClick(editor->lbSyms->viewport(), Qt::LeftButton, {},
                          editor->lbSyms->visualItemRect(item).center());
    };
    m_form->SymbolEditor1->trigger();
    ASSERT_TRUE(editor->isVisible());
    for (QAction* set : {editor->SE_EditMapSyms, editor->SE_EditUnitSyms}) {
        set->trigger();
        const int rows = editor->lbSyms->count();
        // With four rows or more the picks below are four different rows: for 4 they are 1, 3, 0
        // and 2. With 3 rows, rows / 2 would be row 1 again.
        ASSERT_GT(rows, 3);
        for (int row : {1, rows - 1, 0, rows / 2}) {
            clickRow(row);
            EXPECT_EQ(editor->lbSyms->currentRow(), row);
        }
    }
    // A row's place in the list is not the symbol's index, since the list follows the set's own
    // order. The index is kept in the item's user data, and that is what editSymbol has to match.
    EXPECT_EQ(cwr::editSymbol,
              editor->lbSyms->item(editor->lbSyms->currentRow())->data(Qt::UserRole).toInt());
    editor->close();
    cwr::editorMode = 0;
    const auto after = SetFolderFiles();
    // Equal counts together with each old path being found again below mean that no file was added
    // or removed.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, file] : before) {
        const auto now = after.find(path);
        ASSERT_NE(now, after.end()) << path;
        EXPECT_TRUE(now->second.first == file.first) << path << " written over";
        EXPECT_TRUE(now->second.second == file.second) << path << " written again";
    }
}

}  // namespace

namespace {

// A battle open through the menu and a symbol of its terrain set painted in the symbol editor,
// not saved.
class UnsavedSymbolWork : public support::EditorOnScratchFolder {
protected:
    // The base class has made m_form by the time this body runs. ASSERT macros cannot be used in a
    // constructor, so the tests themselves check that the battle is open and that the click left
    // unsaved work.
    UnsavedSymbolWork() {
        dialogs.answers = {platform::ProgramPath("scenarios/Ashford Crossing 1327.yrk")};
        m_form->mmOpnBtl->trigger();
        editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        m_form->SymbolEditor1->trigger();
        const int m = editor->magnification;
        // With m widget pixels to a symbol pixel, the point falls in the middle of the third
        // square both across and down: for m = 8 it is 20, within 16 to 23. Aiming at the middle
        // keeps the click off the square's edges.
        QTest::mouseClick(editor->DrwGrd, Qt::LeftButton, {}, QPoint(2 * m + m / 2, 2 * m + m / 2));
    }

    // The questions asked about the painted symbol.
    static std::size_t symbolQuestions(const support::ModalAnswers& answers) {
        // Counts by the exact text of the question, so other message boxes do not add to it. The
        // tests check the full number of questions separately.
        return static_cast<std::size_t>(std::count_if(
            answers.seen.begin(), answers.seen.end(),
            [](const auto& seen) { return seen.message == "Save work to active symbol?"; }));
    }

    // As a member it is constructed before the constructor's body runs, so the scripted answers
    // are in place when the battle is opened there.
    support::ScriptedFileDialogs dialogs;
    cwr::TYrkSymEditor* editor = nullptr;
};

// No to the symbol question is the author's answer for that work: Exit asks it no more.
TEST_F(UnsavedSymbolWork, ClosingTheSymbolEditorAndThenExitAsksOnce) {
    ASSERT_EQ(cwr::battleActive, 1);
    ASSERT_NE(editor->dirtyCode, 0);
    support::ModalAnswers answers;
    answers.answerMessageBox(7);
    editor->close();
    EXPECT_EQ(symbolQuestions(answers), 1u);
    m_form->mmExit->trigger();
    // The count covers both steps, so a value still at 1 means that Exit asked nothing of its own.
    EXPECT_EQ(symbolQuestions(answers), 1u);
    EXPECT_EQ(answers.seen.size(), 1u) << answers.seen.back().message;
    EXPECT_FALSE(m_form->isVisible());
}

// Here the symbol editor is not closed first, so the question has to come from Exit itself.
// Closing the open window on the way out must not ask it a second time.
TEST_F(UnsavedSymbolWork, ExitWithTheSymbolEditorOpenAsksOnce) {
    ASSERT_NE(editor->dirtyCode, 0);
    support::ModalAnswers answers;
    answers.answerMessageBox(7);
    m_form->mmExit->trigger();
    EXPECT_EQ(symbolQuestions(answers), 1u);
    EXPECT_EQ(answers.seen.size(), 1u) << answers.seen.back().message;
    EXPECT_FALSE(m_form->isVisible());
}

}  // namespace

namespace {

// A terrain set of the stock symbols, listed in reverse, under the name in the symbol sets
// folder.
void WriteReversedTerrainSet(const std::string& name) {
    // Four paths belong to a terrain set: the control file at index 0 and three more files after
    // it. The stock content is read from "sys restore", so the result does not depend on what is
    // in the live folder.
    const std::vector<std::string> stock = scenario::SymbolSetFilePaths("yrkTer", 1);
    const std::vector<std::string> files = scenario::SymbolSetFilePaths(name, 1);
    ASSERT_TRUE(stock.size() == 4u && files.size() == 4u);
    const auto restored = [](const std::string& path) {
        return platform::ProgramPath("symbol sets/sys restore/" +
                                     std::filesystem::path(path).filename().string());
    };
    scenario::SymbolSet set;
    ASSERT_EQ(scenario::ReadControlFile(restored(stock[0]), 1, set), scenario::ControlFileRead::Ok);
    // Only the display order is turned round, 0, 1, 2 becoming 2, 1, 0. The symbols keep their
    // indexes, so the other files can be copied as they are.
    std::reverse(set.symbolOrderList.begin(), set.symbolOrderList.end());
    ASSERT_TRUE(platform::WriteFileSafely(files[0], scenario::EncodeControlFile(set)));
    // Starts at 1 because file 0, the control file, has just been written from the changed set.
    for (std::size_t i = 1; i < files.size(); ++i) {
        std::vector<std::uint8_t> sheet;
        ASSERT_TRUE(platform::ReadWholeFile(restored(stock[i]), sheet));
        ASSERT_TRUE(platform::WriteFileSafely(files[i], sheet));
    }
}

// What the author changes in a set: its order and its names, by the set's own commands and by
// the open symbol's.
enum class SetStep { ReSort, ClickLastRow, ReIndexTo9999, RenameTheOpenSymbol, CopyTheOpenSymbol };
// How the window's set is left.
enum class Leaving { CloseTheSymbolEditor, OpenAnotherSet, ExitTheEditor };

struct SetChangeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    std::string name;
    std::vector<SetStep> steps;
    Leaving leaving;
};

// GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
// bytes.
void PrintTo(const SetChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Changes of a set's order and names, made in the symbol editor on a set whose file lists its
// symbols in reverse, and the window left by one of its roads.
class SetChangesBeforeLeaving : public support::EditorOnScratchFolder,
                                public ::testing::WithParamInterface<SetChangeCase> {
protected:
    // The files must exist before the window is asked to open one. No battle is opened, since the
    // command to open a set is disabled while there is one. "Moor" is the set to change, and
    // "Fen", with the same content, is the one to switch to.
    SetChangesBeforeLeaving() {
        WriteReversedTerrainSet("Moor");
        WriteReversedTerrainSet("Fen");
        editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        m_form->SymbolEditor1->trigger();
        dialogs.answers = {platform::ProgramPath("symbol sets/Moor.yts")};
        editor->TerrainSet1->trigger();
    }

    void clickRow(int row) {
        QListWidgetItem* item = editor->lbSyms->item(row);
        editor->lbSyms->scrollToItem(item);
        QTest::mouseClick(editor->lbSyms->viewport(), Qt::LeftButton, {},
                          editor->lbSyms->visualItemRect(item).center());
    }

    support::ScriptedFileDialogs dialogs;
    cwr::TYrkSymEditor* editor = nullptr;
};

// The rows of the list: each symbol's index and its name as shown.
std::vector<std::pair<int, std::string>> ListedSymbols(const QListWidget& list) {
    std::vector<std::pair<int, std::string>> rows;
    for (int row = 0; row < list.count(); ++row) {
        // The user data holds the symbol's index in the set, so these rows can be compared
        // directly with the order list read from disk.
        rows.emplace_back(list.item(row)->data(Qt::UserRole).toInt(),
                          list.item(row)->text().toStdString());
    }
    return rows;
}

// The same rows as a set's control file on disk lists them.
std::vector<std::pair<int, std::string>> SymbolsOnDisk(const std::string& setName) {
    scenario::SymbolSet set;
    EXPECT_EQ(scenario::ReadControlFile(scenario::SymbolSetFilePaths(setName, 1).at(0), 1, set),
              scenario::ControlFileRead::Ok);
    std::vector<std::pair<int, std::string>> rows;
    for (int index : set.symbolOrderList) {
        rows.emplace_back(index, set.symbols.at(static_cast<std::size_t>(index)).name);
    }
    return rows;
}

// A change of the set's order or names reaches its file before the set can be left: the new
// order and names read back from disk as the list showed them, and no question was needed.
TEST_P(SetChangesBeforeLeaving, TheSetsOrderAndNamesAreOnDisk) {
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(cwr::terrainSetName, "Moor.yts");
    const auto original = SymbolsOnDisk("Moor");
    // Shows that opening a set keeps the order of its file. Were it sorted on loading, a later
    // ReSort would have nothing to change and the test would prove little.
    ASSERT_EQ(ListedSymbols(*editor->lbSyms), original);
    support::ModalAnswers answers;
    for (SetStep step : GetParam().steps) {
        switch (step) {
            case SetStep::ReSort:
                editor->MM_ForceReSort->trigger();
                break;
            case SetStep::ClickLastRow: {
                // The set's changes so far are on disk: a row click on it writes nothing more.
                const std::string control = scenario::SymbolSetFilePaths("Moor", 1).at(0);
                const auto written = std::filesystem::last_write_time(control);
                // Besides the check on the file's time, this opens the last row's symbol, so a
                // ReIndex step that follows works on the last group instead of the first.
                clickRow(editor->lbSyms->count() - 1);
                ASSERT_EQ(editor->lbSyms->currentRow(), editor->lbSyms->count() - 1);
                EXPECT_EQ(std::filesystem::last_write_time(control), written);
                break;
            }
            case SetStep::ReIndexTo9999: {
                const auto before = ListedSymbols(*editor->lbSyms);
                // Queued before the trigger because the prompt blocks it. That no answer is
                // pending afterwards shows the prompt did come up and took this one.
                answers.onDialog([](QDialog& prompt) {
                    auto* text = prompt.findChild<QLineEdit*>("CWRGetTxt");
                    auto* ok = prompt.findChild<QPushButton*>("btnOK");
                    ASSERT_TRUE(text != nullptr && ok != nullptr)
                        << prompt.objectName().toStdString();
                    text->setText("9999");
                    ok->click();
                });
                editor->MM_ReIndexName->trigger();
                EXPECT_EQ(answers.pending(), 0u);
                // Guards against a step that does nothing, which would otherwise let the
                // comparison with the disk pass without a change.
                ASSERT_NE(ListedSymbols(*editor->lbSyms), before);
                break;
            }
            case SetStep::RenameTheOpenSymbol:
                editor->SymNam->clear();
                QTest::keyClicks(editor->SymNam, "000000 Renamed");
                // Return ends the entry. No save button is pressed, so both the list and the file
                // have to take the new name from this alone.
                QTest::keyClick(editor->SymNam, Qt::Key_Return);
                ASSERT_EQ(editor->lbSyms->item(0)->text(), "000000 Renamed");
                break;
            case SetStep::CopyTheOpenSymbol:
                editor->CopySym->click();
                ASSERT_EQ(editor->lbSyms->count(), static_cast<int>(original.size()) + 1);
                break;
        }
    }
    // What the window shows is recorded before it is left, as opening another set refills the
    // list. It has to differ from the original, or the file could match without having been
    // written.
    const auto shown = ListedSymbols(*editor->lbSyms);
    ASSERT_NE(shown, original);

    switch (GetParam().leaving) {
        case Leaving::CloseTheSymbolEditor:
            editor->close();
            EXPECT_FALSE(editor->isVisible());
            break;
        case Leaving::OpenAnotherSet:
            // Replaces the constructor's answer, which named "Moor", so that the same command now
            // opens the other set.
            dialogs.answers = {platform::ProgramPath("symbol sets/Fen.yts")};
            editor->TerrainSet1->trigger();
            EXPECT_EQ(cwr::terrainSetName, "Fen.yts");
            editor->close();
            break;
        case Leaving::ExitTheEditor:
            m_form->mmExit->trigger();
            EXPECT_FALSE(m_form->isVisible());
            break;
    }
    cwr::editorMode = 0;
    // The only dialog allowed is the prompt that ReIndex opens. A question about saving would
    // appear here under another name and fail.
    for (const auto& seen : answers.seen) {
        EXPECT_EQ(seen.name, "TCWRGetString") << seen.message;
    }
    EXPECT_EQ(SymbolsOnDisk("Moor"), shown);
    // The other set was only opened: its file is as it was.
    EXPECT_EQ(SymbolsOnDisk("Fen"), original);
}

std::vector<SetChangeCase> SetChangeCases() {
    // ReSort and ReIndex are tried in both orders, because each must reach the file whether it is
    // the first change or follows one already written.
    const std::pair<const char*, std::vector<SetStep>> changes[] = {
        {"ReSort", {SetStep::ReSort}},
        {"ReSortThenRenameTheLastGroup",
         {SetStep::ReSort, SetStep::ClickLastRow, SetStep::ReIndexTo9999}},
        {"ReIndexThenReSort", {SetStep::ReIndexTo9999, SetStep::ReSort}},
        {"RenameTheOpenSymbol", {SetStep::RenameTheOpenSymbol}},
        {"CopyTheOpenSymbol", {SetStep::CopyTheOpenSymbol}}};
    const std::pair<const char*, Leaving> roads[] = {{"Close", Leaving::CloseTheSymbolEditor},
                                                     {"OpenAnotherSet", Leaving::OpenAnotherSet},
                                                     {"Exit", Leaving::ExitTheEditor}};
    // Five changes by three roads give 15 cases, with names such as "ReSort_Close" and
    // "CopyTheOpenSymbol_Exit".
    std::vector<SetChangeCase> cases;
    for (const auto& [change, steps] : changes) {
        for (const auto& [road, leaving] : roads) {
            cases.push_back({std::string(change) + "_" + road, steps, leaving});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SymbolEditor, SetChangesBeforeLeaving,
                         ::testing::ValuesIn(SetChangeCases()),
                         [](const ::testing::TestParamInfo<SetChangeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
