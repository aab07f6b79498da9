#pragma once

#include "scenario/editor_services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace support {

// Editor services that record every request and answer from scripts; installed while alive.
class RecordingEditorServices : public cwr::EditorServices {
public:
    struct MessageBox {
        std::string caption;
        std::string message;
        int kind;
    };
    struct SoundRequest {
        std::string path;
        int mode;
    };

    RecordingEditorServices();

    void showProgressBar(int position) override;
    void hideProgressBar() override;
    void advanceProgressBar(int step) override;
    int showMessageBox(const std::string& caption, const std::string& message, int kind) override;
    void showInformation(const std::string& message) override;
    bool playSound(const std::string& path, int mode) override;
    void setBusyCursor(bool busy) override;
    void markerSymbolDefaults() override;
    void unitsRenumbered(const std::vector<int>& newIndexOfOld) override {
        renumberings.push_back(newIndexOfOld);
    }

    // Results of the next message boxes; 1 once the script is used up.
    std::deque<int> messageBoxAnswers;
    // Result of every play request.
    bool soundResult = true;

    std::vector<MessageBox> messageBoxes;
    std::vector<std::string> informations;
    std::vector<SoundRequest> sounds;
    // Every progress position shown; -1 for each hide.
    std::vector<int> progress;
    // Where the progress bar stands (a hidden bar keeps its position).
    int progressPosition = 0;
    bool busyCursor = false;
    int busyCursorChanges = 0;
    int markerDefaultsCalls = 0;
    // The new index of every unit, one list per renumbering of the unit list.
    std::vector<std::vector<int>> renumberings;
    // Run by markerSymbolDefaults, standing in for the window's marker tables.
    std::function<void()> onMarkerSymbolDefaults;

private:
    cwr::EditorServicesScope m_scope;
};

}  // namespace support
