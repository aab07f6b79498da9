/*
 * Starts the real editor window for a test, drives it as a user would and puts the shared editor
 * globals back afterwards. The private constructor does the start-up for both other constructors,
 * and the destructor undoes it. Because a modal dialog holds up the test's own code until it
 * closes, its answers are queued beforehand and a timer hands them out while the dialog runs its
 * event loop.
 */
#include "tests/editor_window/editor_window_fixture.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/map_view.h"
#include "editor_window/message_box.h"
#include "editor_window/startup.h"
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/symbol_editor_state.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace support {

std::string EditorProgramFolder() {
    return std::string(YRK_PROGRAM_DIR) + "/";
}

std::string EditorTestOutputFolder() {
    std::string folder = std::string(YRK_TEST_OUTPUT_DIR) + "/editor_window/";
    std::filesystem::create_directories(folder);
    return folder;
}

StartedEditor::StartedEditor()
    : StartedEditor(std::make_unique<LinkedProgramFolder>(EditorProgramFolder()), "") {}

StartedEditor::StartedEditor(const std::string& programFolder)
    : StartedEditor(nullptr, programFolder) {}

// m_own is declared before m_folder in the class, so it is initialized first and the folder choice
// can read it. The given path counts only when no folder is owned, which is why the default
// constructor can pass an empty one.
StartedEditor::StartedEditor(std::unique_ptr<LinkedProgramFolder> own,
                             const std::string& programFolder)
    : m_own(std::move(own)), m_folder(m_own ? m_own->path() : programFolder) {
    m_form = cwr::StartEditor(*qApp);
    // The menu bar's height is added on top, so a bar of 25 pixels gives a form 665 high and
    // leaves 640 for the rest.
    m_form->resize(1000, 640 + m_form->menuBar()->height());
    QApplication::processEvents();
}

StartedEditor::~StartedEditor() {
    // No save question while the test's window closes.
    cwr::scenarioModified = 0;
    cwr::battleActive = 0;
    // close() would delete a form that has this attribute set, and the delete below would then
    // free it twice.
    m_form->setAttribute(Qt::WA_DeleteOnClose, false);
    m_form->close();
    delete m_form;
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    // The battle, the window and the symbol editor keep what the test left (the symbol editor opens
    // on the set and symbol it last showed): they go back to what the program starts with.
    cwr::StartEditorData();
    cwr::StartEditorState();
    cwr::StartSymbolEditorState();
}

void StartedEditor::openSample(const std::string& fileName) {
    cwr::scenarioPath = platform::ProgramPath("scenarios/" + fileName);
    // A failed ASSERT returns from this helper only; the calling test runs on after it.
    ASSERT_EQ(cwr::LoadScenarioFile(), 1) << fileName;
    ASSERT_TRUE(cwr::LoadSymbolSets());
    cwr::UpdateCellMetrics();
    m_form->BattleOpened();
}

bool ClickHex(cwr::TMainForm& form, int hex, Qt::MouseButton button) {
    int x = 0;
    int y = 0;
    cwr::HexToPixel(hex, x, y);
    const auto zoom = static_cast<std::size_t>(cwr::ZoomLevel);
    const QPoint middle(x + cwr::hexStepX[zoom] / 2, y + cwr::hexStepY[zoom] / 2);
    // The middle must map back to the same hex, so no click is sent to a neighbour or outside the
    // widget.
    if (!form.MapWin->rect().contains(middle) || cwr::PixelToHex(middle.x(), middle.y()) != hex) {
        return false;
    }
    QTest::mouseClick(form.MapWin, button, {}, middle);
    return true;
}

ScratchProgramFolder::ScratchProgramFolder() {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(EditorProgramFolder())) {
        // Only folders are copied, with all they contain; loose files at the top level are left
        // out.
        if (entry.is_directory()) {
            fs::copy(entry.path(), fs::path(m_scratch.path()) / entry.path().filename(),
                     fs::copy_options::recursive);
        }
    }
}

ModalAnswers::ModalAnswers() {
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalAnswers::answerMessageBox(int result) {
    m_steps.push_back([result](QDialog& dialog) {
        auto* box = qobject_cast<cwr::TYrkMsgBox*>(&dialog);
        ASSERT_NE(box, nullptr) << dialog.objectName().toStdString();
        (result == 1 ? box->yesbtn : result == 7 ? box->nobtn : box->canbtn)->click();
    });
}

void ModalAnswers::closeDialog(bool accept) {
    m_steps.push_back([accept](QDialog& dialog) { accept ? dialog.accept() : dialog.reject(); });
}

void ModalAnswers::onDialog(std::function<void(QDialog&)> step) {
    m_steps.push_back(std::move(step));
}

void ModalAnswers::poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
        return;
    }
    Seen entry{dialog->objectName().toStdString(), dialog->windowTitle().toStdString(), {}};
    if (auto* box = qobject_cast<cwr::TYrkMsgBox*>(dialog)) {
        entry.message = box->lblMsg->text().toStdString();
    } else if (auto* information = qobject_cast<QMessageBox*>(dialog)) {
        entry.message = information->text().toStdString();
    }
    if (m_steps.empty()) {
        // A dialog nobody expected is recorded and closed, so that the test does not hang.
        entry.name = "unexpected " + entry.name;
        seen.push_back(entry);
        dialog->reject();
        return;
    }
    seen.push_back(entry);
    // Each tick uses up one step, popped before it runs so that pending() no longer counts it. A
    // step that leaves its dialog open hands the same dialog to the next step, or to the rejection
    // above when none is left.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step(*dialog);
}

}  // namespace support
