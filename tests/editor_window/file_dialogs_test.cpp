/*
 * Runs the open and save file dialogs and checks the path they return, with no person there to
 * answer. DrivenDialogs puts its own backend in place for its lifetime, records how each dialog
 * was set up and answers it from the event loop. The number passed to a run decides what the
 * dialog is for, such as 10 for terrain sets, and the tests put their temporary program folder in
 * scope before a dialog runs.
 */
#include "editor_window/qt_file_dialogs.h"

#include "platform/qt/file_dialog.h"

#include "scenario/file_dialogs.h"
#include "tests/support/core/temp_folder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The backend with each dialog answered from the message loop once it runs.
struct DrivenDialogs {
    explicit DrivenDialogs(std::function<void(QFileDialog&)> answer) {
        // The callback captures this and writes to seen, so the object has to stay where it was
        // built; a copy or move would leave the callback pointing at the old one.
        backend.onShown = [this, answer](QFileDialog& dialog) {
            seen.push_back({dialog.windowTitle().toStdString(),
                            dialog.directory().absolutePath().toStdString(),
                            dialog.nameFilters().join(";").toStdString(),
                            dialog.testOption(QFileDialog::DontUseNativeDialog)});
            // The answer waits for the event loop, when the dialog is already running; naming the
            // dialog as context drops the call if it is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, answer] { answer(dialog); });
        };
    }
    struct Seen {
        std::string title;
        std::string folder;
        std::string filters;
        bool nonNative;
    };
    cwr::QtFileDialogBackend backend;
    // Declared after backend, so it is built from a finished backend and ends before the backend
    // does.
    cwr::FileDialogBackendScope scope{backend};
    std::vector<Seen> seen;
};

TEST(EditorFileDialogs, AnOpenDialogReturnsTheAcceptedFileAndShowsTheCodesSetUp) {
    support::TempFolder folder;
    folder.write("symbol sets/Hills.yts", std::vector<std::uint8_t>{1});
    support::ProgramFolderScope program(folder.path());
    std::string chosen = folder.file("symbol sets/Hills.yts");
    DrivenDialogs dialogs([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(chosen));
        // QFileDialog makes accept() protected, so the call goes through QDialog, where it is
        // public; being virtual, it still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(cwr::RunOpenFileDialog(10), chosen);
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(dialogs.seen[0].title, "Open Terrain Set");
    EXPECT_NE(dialogs.seen[0].folder.find("symbol sets"), std::string::npos);
    EXPECT_NE(dialogs.seen[0].filters.find("(*.yts)"), std::string::npos);
    EXPECT_TRUE(dialogs.seen[0].nonNative);
}

TEST(EditorFileDialogs, ASaveDialogAddsTheDefaultExtensionToATypedName) {
    support::TempFolder folder;
    folder.write("symbol sets/keep.txt", std::vector<std::uint8_t>{1});
    support::ProgramFolderScope program(folder.path());
    std::string typed = folder.file("symbol sets/NewHills");
    DrivenDialogs dialogs([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(typed));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(cwr::RunSaveFileDialog(10, "Hills"), typed + ".yts");
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(dialogs.seen[0].title, "Save Terrain Set");
}

TEST(EditorFileDialogs, OnlyASymbolSetsSaveAsLeavesTheReplaceQuestionToItsCommand) {
    support::TempFolder folder;
    folder.write("symbol sets/Army.yus", std::vector<std::uint8_t>{1});
    folder.write("symbol sets/Army.bmp", std::vector<std::uint8_t>{1});
    support::ProgramFolderScope program(folder.path());
    struct Case {
        int code;
        const char* file;
        bool asks;
    };
    // Both files exist beforehand: code 20 returns Army.yus with no question, while code 40 asks
    // once about Army.bmp and, when refused, gives an empty path.
    for (const Case c : {Case{20, "Army.yus", false}, Case{40, "Army.bmp", true}}) {
        SCOPED_TRACE(c.code);
        const std::string existing = folder.file(std::string("symbol sets/") + c.file);
        int questions = 0;
        QTimer watch;
        watch.setInterval(5);
        // The replace question opens inside accept() and blocks there, so a separate timer has to
        // find it, count it and refuse it.
        QObject::connect(&watch, &QTimer::timeout, [&questions] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++questions;
                box->reject();
            }
        });
        watch.start();
        DrivenDialogs dialogs([&](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(existing));
            static_cast<QDialog&>(dialog).accept();
            // A refused replacement leaves the file dialog open, and without this reject the save
            // call would not return.
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        const std::string chosen = cwr::RunSaveFileDialog(c.code, "");
        EXPECT_EQ(questions, c.asks ? 1 : 0);
        EXPECT_EQ(chosen, c.asks ? std::string() : existing);
    }
}

TEST(EditorFileDialogs, CancelGivesAnEmptyPath) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    DrivenDialogs dialogs([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(cwr::RunOpenFileDialog(40), "");
    EXPECT_EQ(cwr::RunSaveFileDialog(40, "picture.bmp"), "");
    EXPECT_EQ(dialogs.seen.size(), 2u);
}

}  // namespace

namespace {

TEST(EditorFileDialogs, AnOpenDialogFindsANameTypedWithoutItsExtension) {
    support::TempFolder folder;
    folder.write("symbol sets/Hills.yts", std::vector<std::uint8_t>{1});
    support::ProgramFolderScope program(folder.path());
    DrivenDialogs dialogs([&](QFileDialog& dialog) {
        // The typed name has no file of its own; only Hills.yts exists, so the result shows that
        // the extension was added.
        dialog.selectFile(QString::fromStdString(folder.file("symbol sets/Hills")));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(cwr::RunOpenFileDialog(10), folder.file("symbol sets/Hills.yts"));
}

TEST(EditorFileDialogs, TheExtensionComesFromTheFiltersPattern) {
    // With several patterns the first one counts, so (*.yrk *.r2s) gives yrk, and a bare * has no
    // extension to give.
    const std::pair<const char*, const char*> cases[] = {
        {"Terrain Sets (*.yts)", "yts"}, {"Battles (*.yrk *.r2s)", "yrk"}, {"All files (*)", ""}};
    for (const auto& [filter, extension] : cases) {
        EXPECT_EQ(platform::FilterExtension(filter).toStdString(), extension) << filter;
    }
}

}  // namespace
