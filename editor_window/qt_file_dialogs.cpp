/*
 * Turns a file dialog setup into a platform request, runs the dialog and returns the string that
 * run yields. Opening and saving share one path, run(). They differ only in the save flag and in
 * the proposed name, which is empty for opening.
 */
#include "editor_window/qt_file_dialogs.h"

#include "editor_window/window_placement.h"
#include "platform/qt/file_dialog.h"

namespace cwr {

QtFileDialogBackend::QtFileDialogBackend(QWidget* parent) : m_parent(parent) {}

std::string QtFileDialogBackend::runOpen(const FileDialogSetup& setup) {
    return run(setup, false, {});
}

std::string QtFileDialogBackend::runSave(const FileDialogSetup& setup,
                                         const std::string& proposedName) {
    return run(setup, true, proposedName);
}

std::string QtFileDialogBackend::run(const FileDialogSetup& setup, bool save,
                                     const std::string& proposedName) {
    platform::FileDialogRequest request;
    request.title = QString::fromStdString(setup.title);
    request.folder = QString::fromStdString(setup.folder);
    for (const std::string& filter : FileDialogNameFilters(setup.filter)) {
        request.nameFilters << QString::fromStdString(filter);
    }
    request.save = save;
    request.proposedName = QString::fromStdString(proposedName);
    request.confirmOverwrite = setup.confirmOverwrite;
    request.windows1252Name = setup.setName;
    // The window to open over is worked out from m_parent at each run, not once at construction.
    return platform::RunFileDialog(OpeningWindow(m_parent), request, onShown);
}

}  // namespace cwr
