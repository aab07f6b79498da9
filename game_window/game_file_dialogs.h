#pragma once

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace yrk {

// The main window's file dialogs.
enum class GameFileDialog { OpenGame, SaveGameDlg, OpenPBM, SavePBEMDlg };

// Title, name filter and default extension of a dialog, and whether it saves.
struct GameFileDialogSetup {
    const char* title;
    const char* nameFilter;
    const char* defaultExtension;
    bool save;
};
GameFileDialogSetup FileDialogSetupOf(GameFileDialog dialog);

// Shows the dialogs: Qt's own file dialog in the program, a fake in tests. Returns the chosen
// path, "" after Cancel.
class GameFileDialogBackend {
public:
    virtual ~GameFileDialogBackend() = default;
    virtual std::string run(GameFileDialog dialog, const std::string& folder) = 0;
};

// While alive, the dialogs run through the given backend.
class GameFileDialogScope {
public:
    explicit GameFileDialogScope(GameFileDialogBackend& backend);
    ~GameFileDialogScope();
    GameFileDialogScope(const GameFileDialogScope&) = delete;
    GameFileDialogScope& operator=(const GameFileDialogScope&) = delete;

private:
    GameFileDialogBackend* m_previous;
};

// Runs the dialog starting in the folder: through the installed backend, else as Qt's own
// dialog over the parent.
std::string RunGameFileDialog(GameFileDialog dialog, const std::string& folder, QWidget* parent);

}  // namespace yrk
