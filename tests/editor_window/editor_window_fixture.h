#pragma once

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace cwr {
class TMainForm;
}

namespace support {

// The built program folder with the stock data.
std::string EditorProgramFolder();
// The build's folder for pictures written by tests (created when missing).
std::string EditorTestOutputFolder();

// The editor started as the program starts it, on the stock program folder, offscreen; the
// editor's globals are reset when the test ends.
class StartedEditor : public ::testing::Test {
protected:
    StartedEditor();
    ~StartedEditor() override;

    // Opens a sample scenario of "scenarios/" through the data layer into the window.
    void openSample(const std::string& fileName);

    ProgramFolderScope m_folder;
    cwr::TMainForm* m_form = nullptr;
};

}  // namespace support
