// Seeded random sessions of the symbol editor's set commands, checking after every step that the
// editor names only symbols of the set it shows and that every set file it wrote loads again.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/safe_file_set.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/sheet_engine.h"
#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace cwr {
namespace {

// Each session picks commands from the table that steps builds and runs expectConsistent after
// each one. The numbers come from one seeded generator, so a failing trace names the seed, the
// step number and the command that led to it.
class SymbolEditorFlow : public support::SymbolEditorTest {
protected:
    void SetUp() override {
        SymbolEditorTest::SetUp();
        // The stock files are copies of Plains, so this has to follow the base SetUp that writes
        // Plains, and has to come before a step that creates a terrain set.
        writeStockTerrainSet();
        // The host hands this dialog out by class name. It is a member, so it outlives the editor,
        // which the base TearDown destroys first.
        host->forms["TYrkGetText"] = &getText;
    }

    // Gives 0 to n - 1, and n must be above zero. The generator's raw output is fixed by the
    // standard while the library's distributions are not, so the remainder gives the same numbers
    // for a seed everywhere.
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    // The control files of one kind now in the symbol sets folder.
    std::vector<std::string> setFiles(const char* extension) const {
        std::vector<std::string> files;
        // The iterator does not enter subfolders, so the stock set under "sys restore" is not
        // among the results.
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("symbol sets"))) {
            if (entry.path().extension() == extension) {
                files.push_back(entry.path().string());
            }
        }
        return files;
    }

    // Every step the editor can take on its sets, with the dialogs it opens answered.
    std::vector<std::pair<const char*, std::function<void()>>> steps() {
        // The names cover a plain one, one with a dot that is no set extension, two that clash
        // with the fixture's sets, two that already carry an extension, and an empty one.
        const char* names[] = {"Copy", "Mine.v2", "Army", "Plains", "Hills.yts", "Band.yus", ""};
        return {
            {"paint",
             [this] {
                 // An earlier step may have left another tool active, so the tool is set each
                 // time. Pixels 0 to 4 lie inside even the smallest cells of the fixture's sets, 9
                 // and 10 wide.
                 editor->SetToolMode(toolDraw);
                 clickPixel(below(5), below(5));
             }},
            {"rename",
             [this] {
                 // The name box is disabled for a mirrored companion. Typing key by key sends the
                 // box one edit per character, as a user would, where setText would make a single
                 // change.
                 if (editor->SymNam->isEnabled()) {
                     editor->SymNam->clear();
                     QTest::keyClicks(editor->SymNam, "0101 Renamed " + QString::number(below(9)));
                 }
             }},
            {"new", [this] { editor->NewSymClick(); }},
            {"copy", [this] { editor->CopySymClick(); }},
            {"save", [this] { editor->SaveImgClick(); }},
            {"click a row",
             [this] {
                 // An empty list has no row to choose, and below(0) would divide by zero.
                 if (editor->lbSyms->count() > 0) {
                     editor->lbSyms->setCurrentRow(below(editor->lbSyms->count()));
                     editor->lbSymsClick();
                 }
             }},
            {"other set",
             [this] {
                 if (editSet == 1) {
                     editor->SE_EditUnitSymsClick();
                 } else {
                     editor->SE_EditMapSymsClick();
                 }
             }},
            {"save as",
             [this, names] {
                 std::string name = names[below(7)];
                 // An empty answer stands for a cancelled dialog, so it is passed on bare and not
                 // joined to the folder.
                 dialogs.answers = {name.empty() ? "" : folder.file("symbol sets/" + name)};
                 editor->SE_SaveSetAsClick();
             }},
            {"open a set",
             [this] {
                 int kind = 1 + below(2);
                 std::vector<std::string> files = setFiles(kind == 1 ? ".yts" : ".yus");
                 dialogs.answers = {
                     files[static_cast<std::size_t>(below(static_cast<int>(files.size())))]};
                 if (kind == 1) {
                     editor->TerrainSet1Click();
                 } else {
                     editor->SE_UnitSetClick();
                 }
             }},
            {"create a terrain set",
             [this, names] {
                 // Only the first three names are used here: "Copy", "Mine.v2" and "Army".
                 QString name = names[below(3)];
                 // The command waits inside the dialog, so the answer has to be queued first; the
                 // timer then fires in the dialog's own event loop.
                 QTimer::singleShot(0, [this, name] {
                     getText.SNam->setText(name);
                     getText.okBtn->click();
                 });
                 editor->SE_CopyTerSetClick();
             }},
            {"create a unit set", [this] { editor->SE_NewUnitSetClick(); }},
            {"a save cut short, then the set loaded again",
             [this] {
                 int kind = editSet;
                 {
                     // The argument runs from -1 to 4, so the save is tried with different
                     // interruption points. The inner braces end the scope before the set is
                     // loaded again, so the reload runs without it.
                     platform::SaveInterruptScope killed(below(6) - 1);
                     SaveSymbolSet(kind, true);
                 }
                 ReloadSymbolSet(kind);
                 // The reload replaced the set underneath the open window, which has to be told
                 // before its list and selection are checked.
                 editor->SetsReplaced();
             }},
        };
    }

    void expectConsistent(const std::string& step) {
        SCOPED_TRACE(step);
        int count = SymbolCount(editSet);
        // -1 means that no symbol is open; any other value must index the set on show. An
        // assertion leaves only this function, and the session loop stops by asking
        // HasFatalFailure.
        ASSERT_TRUE(editSymbol == -1 || (editSymbol >= 0 && editSymbol < count)) << editSymbol;
        EXPECT_EQ(editor->lbSyms->count(), count);
        for (int row = 0; row < editor->lbSyms->count(); ++row) {
            int symbol = editor->lbSyms->item(row)->data(Qt::UserRole).toInt();
            ASSERT_TRUE(symbol >= 0 && symbol < count) << "row " << row;
        }
        // Each unit symbol is stored with its companion, so an odd count means that a pair was
        // split.
        EXPECT_EQ(unitSymbolSet.symbols.size() % 2, 0u);
        if (editSymbol >= 0) {
            EXPECT_EQ(host->current, editSymbol);
        }
        for (const char* extension : {".yts", ".yus"}) {
            for (const std::string& path : setFiles(extension)) {
                int kind = std::string(extension) == ".yts" ? 1 : 2;
                std::string name = std::filesystem::path(path).filename().string();
                if (!changedSinceChecked(name, kind)) {
                    continue;
                }
                // Each file is read into a local set, so the check does not disturb the sets being
                // edited.
                scenario::SymbolSet set;
                support::RecordingSetLoadReporter report;
                EXPECT_EQ(scenario::ReadControlFile(path, kind, set), scenario::ControlFileRead::Ok)
                    << name;
                EXPECT_TRUE(scenario::LoadSymbolSheets(name, kind, set, report)) << name;
                EXPECT_TRUE(kind == 1 || set.symbols.size() % 2 == 0) << name;
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("symbol sets"))) {
            // rfind with position 0 tests only the start of the name, so this fails for a file
            // whose name begins with ".yrk-".
            EXPECT_NE(entry.path().filename().string().rfind(".yrk-", 0), 0u)
                << "left after a load: " << entry.path().filename();
        }
    }

    // True when a file of the set was written since the set was last checked.
    bool changedSinceChecked(const std::string& name, int kind) {
        std::vector<std::string> files = scenario::SymbolSetFilePaths(name, kind);
        std::filesystem::file_time_type newest{};
        std::error_code error;
        for (const std::string& file : files) {
            newest = std::max(newest, std::filesystem::last_write_time(file, error));
        }
        std::filesystem::file_time_type& checked = m_checked[name];
        bool changed = newest != checked;
        checked = newest;
        return changed;
    }

    std::mt19937 random;
    TYrkGetText getText;
    std::map<std::string, std::filesystem::file_time_type> m_checked;
};

TEST_F(SymbolEditorFlow, RandomSessionsKeepEverySetLoadableAndTheListTrue) {
    for (unsigned seed : {11u, 29u, 47u}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        // Showing a visible window does nothing in Qt, so it is hidden first to make the next show
        // a real one. Files and sets carry over from one seed to the next.
        editor->hide();
        showEditing(1 + below(2));
        auto all = steps();
        // A fatal failure ends this session, and the seeds after it then run no steps.
        for (int i = 0; i < 20 && !HasFatalFailure(); ++i) {
            const auto& [name, run] =
                all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
            // Both answers are set afresh for every step, so one left unused cannot shift the
            // answers of the next.
            services.messageBoxAnswers = {below(2) == 0 ? 1 : 7, 1};
            run();
            expectConsistent(std::to_string(i) + " " + name);
        }
    }
}

}  // namespace
}  // namespace cwr
