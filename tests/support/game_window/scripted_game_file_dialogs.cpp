/*
 * Records every dialog run, even one with no answer left, and hands out the queued answers first
 * in, first out, each of them once.
 */
#include "tests/support/game_window/scripted_game_file_dialogs.h"

namespace support {

ScriptedGameFileDialogs::ScriptedGameFileDialogs() : m_scope(*this) {}

std::string ScriptedGameFileDialogs::run(yrk::GameFileDialog dialog, const std::string& folder) {
    runs.push_back({dialog, folder});
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace support
