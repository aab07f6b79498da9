/*
 * Stands in for the editor's user interface: each request is logged in a public list or counter,
 * and questions are answered from values the test sets beforehand.
 */
#include "tests/support/scenario/recording_editor_services.h"

namespace support {

// The scope is the last member, so it is built after the logs and destroyed before them; a member
// declared after it would lose that protection.
RecordingEditorServices::RecordingEditorServices() : m_scope(*this) {}

void RecordingEditorServices::showProgressBar(int position) {
    progressPosition = position;
    progress.push_back(position);
}

void RecordingEditorServices::advanceProgressBar(int step) {
    progressPosition += step;
    // Logs the position reached, not the step: show 10, then advance 5, leaves 10, 15.
    progress.push_back(progressPosition);
}

void RecordingEditorServices::hideProgressBar() {
    progress.push_back(-1);
}

int RecordingEditorServices::showMessageBox(const std::string& caption, const std::string& message,
                                            int kind) {
    messageBoxes.push_back({caption, message, kind});
    if (messageBoxAnswers.empty()) {
        return 1;
    }
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

void RecordingEditorServices::showInformation(const std::string& message) {
    informations.push_back(message);
}

bool RecordingEditorServices::playSound(const std::string& path, int mode) {
    sounds.push_back({path, mode});
    return soundResult;
}

void RecordingEditorServices::setBusyCursor(bool busy) {
    busyCursor = busy;
    // Counts calls, even those that repeat the current state.
    ++busyCursorChanges;
}

void RecordingEditorServices::markerSymbolDefaults() {
    ++markerDefaultsCalls;
    // Calling an empty std::function would throw, so tests may leave the hook unset.
    if (onMarkerSymbolDefaults) {
        onMarkerSymbolDefaults();
    }
}

}  // namespace support
