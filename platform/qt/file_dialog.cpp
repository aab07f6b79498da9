/*
 * Sets up a Qt file dialog from a request, runs it modally and returns the chosen path as UTF-8.
 * Suffix, name box and proposed name are settled before the caller's hook runs, so the hook can
 * still change any of them.
 */
#include "platform/qt/file_dialog.h"

#include "platform/qt/text_1252.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>

namespace platform {

QString FilterExtension(const QString& nameFilter) {
    // Only the first match counts: "Maps (*.map *.dat)" gives "map", while "All files (*)" and
    // "*.*" match nothing and give no suffix.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9_]+))"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::string RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                          const std::function<void(QFileDialog&)>& onShown) {
    QFileDialog dialog(parent, request.title, request.folder);
    // The name box looked up below is a widget of Qt's own dialog, which a native one would not
    // offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else if (!request.nameFilters.isEmpty()) {
        // A name typed without its extension takes the chosen filter's.
        dialog.setDefaultSuffix(FilterExtension(request.nameFilters.front()));
        // The suffix set above fits the first filter only, so it has to follow when the user picks
        // another.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); });
    }
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name != nullptr && request.windows1252Name) {
        TakeOnlyWindows1252(name);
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
