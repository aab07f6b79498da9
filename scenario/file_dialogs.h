#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cwr {

// How one file dialog is set up: title, starting folder (a full path), the extension added to
// a typed name without one, and the filter in the "description|pattern|..." form.
struct FileDialogSetup {
    std::string title;
    std::string folder;
    std::string defaultExtension;
    std::string filter;
    // A save dialog asks before it names an existing file, unless the command asks itself.
    bool confirmOverwrite = true;
    // The chosen name becomes a symbol set's, which a battle stores as Windows-1252.
    bool setName = false;
};

// Shows the dialogs; the editor window installs the real one, tests a fake. Each returns the
// path the user chose or typed, "" after Cancel.
class FileDialogBackend {
public:
    virtual ~FileDialogBackend() = default;
    virtual std::string runOpen(const FileDialogSetup& setup) = 0;
    virtual std::string runSave(const FileDialogSetup& setup, const std::string& proposedName) = 0;
};

// While alive, the dialogs below are shown through the given backend.
class FileDialogBackendScope {
public:
    explicit FileDialogBackendScope(FileDialogBackend& backend);
    ~FileDialogBackendScope();
    FileDialogBackendScope(const FileDialogBackendScope&) = delete;
    FileDialogBackendScope& operator=(const FileDialogBackendScope&) = delete;

private:
    FileDialogBackend* m_previous;
};

// The set-up of an open dialog code (1, 2, 10, 20, 30, 40, 50, 60) or of a save dialog code
// (4, 5, 10, 20, 40); another code gives no title, extension or filter, starting in the program
// folder.
FileDialogSetup OpenFileDialogSetup(int code);
FileDialogSetup SaveFileDialogSetup(int code);

// The chosen file's full path, or "" when the user cancels; a typed name without extension
// gets the code's default extension. Throws std::logic_error when no backend is installed.
std::string RunOpenFileDialog(int code);
std::string RunSaveFileDialog(int code, const std::string& proposedName);
// The same for a dialog set up by its caller.
std::string RunOpenFileDialog(const FileDialogSetup& setup);
std::string RunSaveFileDialog(const FileDialogSetup& setup, const std::string& proposedName);

// A filter "description|pattern|..." as name filters "description (pattern)" for a dialog
// that reads its patterns from the parentheses.
std::vector<std::string> FileDialogNameFilters(std::string_view filter);

}  // namespace cwr
