#pragma once

#include "tests/support/core/temp_folder.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;

namespace cwr {
class TMainForm;
}

namespace support {

// The stock battles' file names.
inline const std::string ashford = "Ashford Crossing 1327.yrk";
inline const std::string harrow = "Harrow Field 1415.yrk";

// The built program folder with the stock data.
std::string EditorProgramFolder();
// The build's folder for pictures written by tests (created when missing).
std::string EditorTestOutputFolder();

// The editor started as the program starts it, offscreen, on a program folder of the test's own
// with the stock data (or on the one given); the editor's globals are reset when the test ends.
class StartedEditor : public ::testing::Test {
protected:
    StartedEditor();
    explicit StartedEditor(const std::string& programFolder);
    ~StartedEditor() override;

    // Opens a sample scenario of "scenarios/" through the data layer into the window.
    void openSample(const std::string& fileName);

private:
    StartedEditor(std::unique_ptr<LinkedProgramFolder> own, const std::string& programFolder);
    std::unique_ptr<LinkedProgramFolder> m_own;

protected:
    ProgramFolderScope m_folder;
    cwr::TMainForm* m_form = nullptr;
};

// A click on the editor's map in the middle of the hex, as a person clicks it; false when the
// hex is out of view.
bool ClickHex(cwr::TMainForm& form, int hex, Qt::MouseButton button = Qt::LeftButton);

// A program folder of its own holding a copy of the stock data, so that tests may write files.
struct ScratchProgramFolder {
    ScratchProgramFolder();
    TempFolder m_scratch;
};

// The editor started on a scratch copy of the program folder.
class EditorOnScratchFolder : protected ScratchProgramFolder, public StartedEditor {
protected:
    EditorOnScratchFolder() : StartedEditor(m_scratch.path()) {}
};

// Answers the modal dialogs the window opens, one step each, in order, from the message loop;
// a dialog beyond the steps is recorded as "unexpected" and rejected.
class ModalAnswers {
public:
    struct Seen {
        std::string name;
        std::string caption;
        std::string message;
    };

    ModalAnswers();
    // The next TYrkMsgBox: 1 Yes or Ok, 7 No, 2 Cancel.
    void answerMessageBox(int result);
    // The next other dialog closes with accept() or reject().
    void closeDialog(bool accept);
    // A step of the caller's own on the next modal dialog.
    void onDialog(std::function<void(QDialog&)> step);
    std::size_t pending() const { return m_steps.size(); }

    std::vector<Seen> seen;

private:
    void poll();

    QTimer m_timer;
    std::deque<std::function<void(QDialog&)>> m_steps;
};

}  // namespace support
