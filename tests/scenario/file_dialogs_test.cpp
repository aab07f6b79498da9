/*
 * Checks how a numeric code becomes the title, folder, extension and filter of a file dialog, and
 * what is done with the path the dialog returns. RunOpenFileDialog and RunSaveFileDialog build a
 * setup, pass it to the installed backend and complete the answer. The tests install a scripted
 * backend for this, so no window opens. Folders are expected below the program folder, which each
 * test that needs one redirects to a temporary folder.
 */
#include "scenario/file_dialogs.h"

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cwr {
namespace {

// Answers each dialog with a fixed path and remembers how it was set up.
class ScriptedDialogs : public FileDialogBackend {
public:
    std::string runOpen(const FileDialogSetup& setup) override {
        // The setup arrives by reference, so a copy is stored for the test to read after the call.
        shown.push_back(setup);
        return answer;
    }
    std::string runSave(const FileDialogSetup& setup, const std::string& proposedName) override {
        shown.push_back(setup);
        proposed = proposedName;
        return answer;
    }

    // Given for each dialog until the test changes it; an empty string plays the part of a
    // cancelled dialog.
    std::string answer;
    // Written by runSave alone, as an open dialog has no proposed name.
    std::string proposed;
    std::vector<FileDialogSetup> shown;
};

// The folder is relative to the program folder; ExpectRows puts the temporary folder in front of
// it.
struct Row {
    int code;
    const char* title;
    const char* folder;
    const char* extension;
    const char* filter;
};

// Taking the setup function as a pointer lets open and save codes share these checks. The given
// folder must be the current program folder, or the folder comparison fails.
void ExpectRows(const std::vector<Row>& rows, FileDialogSetup (*setupOf)(int),
                const support::TempFolder& folder) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        FileDialogSetup s = setupOf(r.code);
        EXPECT_EQ(s.title, r.title);
        EXPECT_EQ(s.folder, folder.file(r.folder));
        EXPECT_EQ(s.defaultExtension, r.extension);
        EXPECT_EQ(s.filter, r.filter);
    }
}

TEST(FileDialogs, OpenCodesGiveTheirTitleFolderExtensionAndFilter) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    // A filter is a chain of label and pattern pairs separated by bars; codes 20 and 60 below
    // offer more than one pair.
    const char* images = "Image Files (*.bmp)|*.bmp";
    ExpectRows(
        {
            {1, "Open Image", "Map Images/", ".bmp", images},
            {2, "Open Image", "Icons/Battle/", ".bmp", images},
            {10, "Open Terrain Set", "symbol sets/", ".yts",
             "Yarrowick Terrain Sets (*.yts)|*.yts"},
            {20, "Open Unit Set", "symbol sets/", ".yus",
             "Yarrowick Unit Sets (*.yus)|*.yus|Zidezezo 2 Unit Sets|*.set"},
            {30, "Open Unit Set", "symbol sets/", ".set", "FQX2 Symbol Sets (*.set)|*.set"},
            {40, "Open Symbol Image", "symbol sets/", ".bmp", images},
            {50, "Open Image", "icons/groups/", ".bmp", images},
            {60, "Open Image", "symbol sets/", ".bmp",
             "Images (*.bmp)|*.bmp|PNG File (*.png)|*.png|JPG File (*.jpg)|*.jpg"},
        },
        OpenFileDialogSetup, folder);
}

TEST(FileDialogs, SaveCodesGiveTheirTitleFolderExtensionAndFilter) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    const char* bmp = "BMP Files (*.bmp)|*.bmp|All Files|*.*";
    // Open and save codes are separate sets: 10 is "Open Terrain Set" above and "Save Terrain Set"
    // here, and 4 and 5 are listed only for saving.
    ExpectRows(
        {
            {4, "Export Image", "symbol sets/", ".bmp", bmp},
            {5, "Export Map Image", "scenarios/map images/", ".bmp", bmp},
            {10, "Save Terrain Set", "symbol sets/", ".yts",
             "Yarrowick Terrain Symbol Files (*.yts)|*.yts"},
            {20, "Save Symbol Set", "symbol sets/", ".yus",
             "Yarrowick Unit Symbol Files (*.yus)|*.yus"},
            {40, "Export Image", "symbol sets/", ".bmp", bmp},
        },
        SaveFileDialogSetup, folder);
}

TEST(FileDialogs, FoldersAreFoundWhateverTheirCaseOnDisk) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    // Writing the file creates the folders in lower case. Code 2 asks for "Icons/Battle/", so the
    // result has to take over the spelling on disk.
    folder.write("icons/battle/a.bmp", std::string("x"));
    EXPECT_EQ(OpenFileDialogSetup(2).folder, folder.file("icons/battle/"));
}

TEST(FileDialogs, UnknownCodeOpensInTheProgramFolderWithoutTitleOrFilter) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    // Code 1 is known for opening but not for saving, which shows that the two lookups do not fall
    // back on each other.
    for (FileDialogSetup s : {OpenFileDialogSetup(3), SaveFileDialogSetup(1)}) {
        EXPECT_EQ(s.title, "");
        EXPECT_EQ(s.folder, folder.path());
        EXPECT_EQ(s.defaultExtension, "");
        EXPECT_EQ(s.filter, "");
    }
}

TEST(FileDialogs, TypedNameGetsTheDefaultExtensionAndCancelGivesNothing) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    ScriptedDialogs dialogs;
    // The backend is declared before the scope that installs it, so it is destroyed after the
    // scope has ended.
    FileDialogBackendScope scope(dialogs);
    struct Case {
        std::string answer;
        std::string result;
    };
    const std::string sets = folder.file("symbol sets/");
    // Code 10 has the default extension .yts. It is added only when the answer has none, so "foo"
    // becomes "foo.yts" and "foo.set" stays. An empty answer must stay empty, or a cancelled
    // dialog would look like a file called ".yts".
    const Case cases[] = {
        {sets + "foo", sets + "foo.yts"},
        {sets + "foo.yts", sets + "foo.yts"},
        {sets + "foo.set", sets + "foo.set"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.answer = c.answer;
        EXPECT_EQ(RunOpenFileDialog(10), c.result);
    }
    // Saving completes the name in the same way, here with the .yus of code 20.
    dialogs.answer = sets + "units";
    EXPECT_EQ(RunSaveFileDialog(20, "proposal"), sets + "units.yus");
    EXPECT_EQ(dialogs.proposed, "proposal");
    EXPECT_EQ(dialogs.shown.back().title, "Save Symbol Set");
    dialogs.answer = "";
    EXPECT_EQ(RunSaveFileDialog(20, ""), "");
}

TEST(FileDialogs, NoBackendIsAnError) {
    // Throwing keeps a missing backend apart from a cancelled dialog, which returns an empty
    // string.
    EXPECT_THROW(RunOpenFileDialog(10), std::logic_error);
}

TEST(FileDialogs, FiltersBecomeNameFiltersWithTheirPatterns) {
    // The pattern is appended in brackets only where the label does not show it already: the first
    // label is unchanged, the second gains "(*.set)".
    EXPECT_EQ(
        FileDialogNameFilters("Yarrowick Unit Sets (*.yus)|*.yus|Zidezezo 2 Unit Sets|*.set"),
        (std::vector<std::string>{"Yarrowick Unit Sets (*.yus)", "Zidezezo 2 Unit Sets (*.set)"}));
    EXPECT_EQ(FileDialogNameFilters("BMP Files (*.bmp)|*.bmp|All Files|*.*"),
              (std::vector<std::string>{"BMP Files (*.bmp)", "All Files (*.*)"}));
    EXPECT_TRUE(FileDialogNameFilters("").empty());
}

}  // namespace
}  // namespace cwr
