#pragma once

#include <QStringList>

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace platform {

// One open or save dialog: title, starting folder, name filters ("description (pattern)"), the
// extension added to a typed name without one (the first filter's when empty), and for a save the
// proposed file name.
struct FileDialogRequest {
    QString title;
    QString folder;
    QStringList nameFilters;
    QString defaultSuffix;
    bool save = false;
    QString proposedName;
    // A save asks before it chooses an existing file.
    bool confirmOverwrite = true;
    // The name box takes only what a Windows-1252 name holds (a symbol set's name).
    bool windows1252Name = false;
};

// The extension of a filter's first "*.ext" pattern ("Terrain Sets (*.yts)" gives "yts"), or "".
QString FilterExtension(const QString& nameFilter);

// Runs Qt's own (non-native) file dialog; onShown, when set, gets the dialog once it is set up
// and before it runs. The chosen path, or "" after Cancel.
std::string RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                          const std::function<void(QFileDialog&)>& onShown = {});

}  // namespace platform
