/*
 * Answers open and save dialogs from one shared queue, so a test lists its answers in the order
 * the dialogs will appear, whatever their kind.
 */
#include "tests/support/scenario/scripted_file_dialogs.h"

namespace support {

ScriptedFileDialogs::ScriptedFileDialogs() : m_scope(*this) {}

std::string ScriptedFileDialogs::runOpen(const cwr::FileDialogSetup& setup) {
    return next(setup);
}

std::string ScriptedFileDialogs::runSave(const cwr::FileDialogSetup& setup,
                                         const std::string& /*proposedName*/) {
    return next(setup);
}

std::string ScriptedFileDialogs::next(const cwr::FileDialogSetup& setup) {
    // Recorded before the answer is looked up, so cancelled dialogs are logged too.
    shown.push_back(setup);
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace support
