#include "platform/qt/file_dialog.h"

#include <QFileDialog>

namespace platform {

std::string RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                          const std::function<void(QFileDialog&)>& onShown) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    if (request.save && !request.proposedName.isEmpty()) {
        dialog.selectFile(request.proposedName);
    }
    if (onShown) {
        onShown(dialog);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace platform
