#include "tests/editor_window/editor_window_fixture.h"

#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/startup.h"
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"

#include <QApplication>
#include <QMenuBar>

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

StartedEditor::StartedEditor() : m_folder(EditorProgramFolder()) {
    m_form = cwr::StartEditor(*qApp);
    m_form->resize(1000, 640 + m_form->menuBar()->height());
    QApplication::processEvents();
}

StartedEditor::~StartedEditor() {
    m_form->setAttribute(Qt::WA_DeleteOnClose, false);
    m_form->close();
    delete m_form;
    cwr::currentBattle = cwr::EditorBattle();
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    cwr::presetList.clear();
    cwr::selectedHex = -1;
    cwr::scenarioUntitled = 0;
    cwr::windowClosing = 0;
    cwr::showMapText = 1;
    cwr::showMapGrid = 1;
    cwr::showElevation = 1;
    cwr::unitDisplayStyle = 1;
}

void StartedEditor::openSample(const std::string& fileName) {
    cwr::scenarioPath = platform::ProgramPath("scenarios/" + fileName);
    ASSERT_EQ(cwr::LoadScenarioFile(), 1) << fileName;
    ASSERT_TRUE(cwr::LoadSymbolSets());
    cwr::UpdateCellMetrics();
    m_form->BattleOpened();
}

}  // namespace support
