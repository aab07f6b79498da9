#include "editor_window/qt_file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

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
    QFileDialog dialog(m_parent, QString::fromStdString(setup.title),
                       QString::fromStdString(setup.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : FileDialogNameFilters(setup.filter)) {
        filters << QString::fromStdString(filter);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (save && !proposedName.empty()) {
        dialog.selectFile(QString::fromStdString(proposedName));
    }
    if (onShown) {
        onShown(dialog);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace cwr
