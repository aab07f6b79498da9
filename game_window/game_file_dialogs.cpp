/*
 * Gives each of the game's file dialogs its fixed title, filter, extension and save flag, and runs
 * the one asked for. A run goes to the backend held in a file-wide pointer; when that is null, the
 * texts are copied into a request for the platform's dialog. Scope objects set the pointer and put
 * back what they found, so nested scopes must end in reverse order.
 */
#include "game_window/game_file_dialogs.h"

#include "platform/qt/file_dialog.h"

namespace yrk {

namespace {

GameFileDialogBackend* g_backend = nullptr;

}  // namespace

GameFileDialogSetup FileDialogSetupOf(GameFileDialog dialog) {
    switch (dialog) {
        case GameFileDialog::OpenGame:
            return {"Open Yarrowick Saved Game File", "Yarrowickl Game Files (*.ygme)", "ygme",
                    false};
        case GameFileDialog::SaveGameDlg:
            return {"Save Yarrowick Game File", "Yarrowick Games (*.ygme)", "ygme", true};
        case GameFileDialog::OpenPBM:
            return {"Open Yarrowick PBEM Game File", "Yarrowick PBEM Files (*.ypbm)", "ypbm",
                    false};
        case GameFileDialog::SavePBEMDlg:
            return {"Save Yarrowick PBEM Game", "Yarrowick PBEM Games (*.ypbm)", "ypbm", true};
    }
    return {"", "", "", false};
}

GameFileDialogScope::GameFileDialogScope(GameFileDialogBackend& backend) : m_previous(g_backend) {
    // Only the address is kept, so the backend must outlive the scope.
    g_backend = &backend;
}

GameFileDialogScope::~GameFileDialogScope() {
    g_backend = m_previous;
}

std::string RunGameFileDialog(GameFileDialog dialog, const std::string& folder, QWidget* parent) {
    if (g_backend != nullptr) {
        // The backend is not told the parent window.
        return g_backend->run(dialog, folder);
    }
    const GameFileDialogSetup setup = FileDialogSetupOf(dialog);
    platform::FileDialogRequest request;
    request.title = setup.title;
    request.folder = QString::fromStdString(folder);
    request.nameFilters << setup.nameFilter;
    request.defaultSuffix = setup.defaultExtension;
    request.save = setup.save;
    return platform::RunFileDialog(parent, request);
}

}  // namespace yrk
