#pragma once

#include "scenario/file_dialogs.h"

#include <functional>

class QFileDialog;
class QWidget;

namespace cwr {

// The editor's file dialogs shown as Qt's own (non-native) file dialog.
class QtFileDialogBackend : public FileDialogBackend {
public:
    explicit QtFileDialogBackend(QWidget* parent = nullptr);

    std::string runOpen(const FileDialogSetup& setup) override;
    std::string runSave(const FileDialogSetup& setup, const std::string& proposedName) override;

    // Called with each dialog after it is set up and before it runs (tests drive it from here).
    std::function<void(QFileDialog&)> onShown;

private:
    std::string run(const FileDialogSetup& setup, bool save, const std::string& proposedName);

    QWidget* m_parent;
};

}  // namespace cwr
