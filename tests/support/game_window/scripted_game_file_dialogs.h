#pragma once

#include "game_window/game_file_dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace support {

// The game's file dialogs for tests: each run records which dialog and folder were asked for
// and answers with the next scripted path ("" when the script is empty: Cancel). Installed while
// alive.
class ScriptedGameFileDialogs : public yrk::GameFileDialogBackend {
public:
    struct Run {
        yrk::GameFileDialog dialog;
        std::string folder;
    };

    ScriptedGameFileDialogs();

    std::string run(yrk::GameFileDialog dialog, const std::string& folder) override;

    std::deque<std::string> answers;
    std::vector<Run> runs;

private:
    yrk::GameFileDialogScope m_scope;
};

}  // namespace support
