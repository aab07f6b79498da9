/*
 * Logs each dialog run, then takes the front answer off a queue, so answers are used once and in
 * order and an empty queue gives an empty path.
 */
#include "tests/support/game_window/scripted_file_dialogs.h"

namespace support {

ScriptedFileDialogs::ScriptedFileDialogs() : m_scope(*this) {}

std::string ScriptedFileDialogs::run(yrk::GameFileDialog dialog, const std::string& folder) {
    runs.push_back({dialog, folder});
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace support
