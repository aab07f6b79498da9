/*
 * Sets up and runs the editor's file dialogs from numeric codes, leaving the display itself to an
 * installed backend. A code is looked up in the open or the save table to give a FileDialogSetup;
 * the run functions then prepare the symbol sets folder if the dialog starts there, call the
 * backend and complete the returned path with the default extension. The dialogs share one backend
 * pointer, so a FileDialogBackendScope must be alive before one of them runs.
 */
#include "scenario/file_dialogs.h"

#include "platform/core/paths.h"
#include "scenario/symbol_control_file.h"

#include <array>
#include <stdexcept>

namespace cwr {
namespace {

struct DialogRow {
    int code;
    const char* title;
    const char* folder;
    const char* defaultExtension;
    const char* filter;
};

constexpr const char* filterA = "Image Files (*.bmp)|*.bmp";
constexpr const char* filterB = "Yarrowick Terrain Sets (*.yts)|*.yts";
constexpr const char* filterC = "Yarrowick Unit Sets (*.yus)|*.yus|Zidezezo 2 Unit Sets|*.set";
constexpr const char* filterD = "FQX2 Symbol Sets (*.set)|*.set";
constexpr const char* filterE =
    "Images (*.bmp)|*.bmp|PNG File (*.png)|*.png|JPG File (*.jpg)|*.jpg";
constexpr const char* filterF = "BMP Files (*.bmp)|*.bmp|All Files|*.*";
constexpr const char* filterG = "Yarrowick Terrain Symbol Files (*.yts)|*.yts";
constexpr const char* filterH = "Yarrowick Unit Symbol Files (*.yus)|*.yus";

constexpr std::array<DialogRow, 8> openRows{{
    {1, "Open Image", "Map Images/", ".bmp", filterA},
    {2, "Open Image", "Icons/Battle/", ".bmp", filterA},
    {10, "Open Terrain Set", "symbol sets/", ".yts", filterB},
    {20, "Open Unit Set", "symbol sets/", ".yus", filterC},
    {30, "Open Unit Set", "symbol sets/", ".set", filterD},
    {40, "Open Symbol Image", "symbol sets/", ".bmp", filterA},
    {50, "Open Image", "icons/groups/", ".bmp", filterA},
    {60, "Open Image", "symbol sets/", ".bmp", filterE},
}};

// Codes have to be unique within one table only: 10, 20 and 40 occur in both and give different
// titles and filters.
constexpr std::array<DialogRow, 5> saveRows{{
    {4, "Export Image", "symbol sets/", ".bmp", filterF},
    {5, "Export Map Image", "scenarios/map images/", ".bmp", filterF},
    {10, "Save Terrain Set", "symbol sets/", ".yts", filterG},
    {20, "Save Symbol Set", "symbol sets/", ".yus", filterH},
    {40, "Export Image", "symbol sets/", ".bmp", filterF},
}};

// Not owned; null while no FileDialogBackendScope is alive.
FileDialogBackend* g_backend = nullptr;

template <std::size_t N>
FileDialogSetup SetupFromTable(const std::array<DialogRow, N>& rows, int code) {
    for (const DialogRow& row : rows) {
        if (row.code == code) {
            return FileDialogSetup{row.title, platform::ProgramPath(row.folder),
                                   row.defaultExtension, row.filter};
        }
    }
    return FileDialogSetup{"", platform::ProgramFolder(), "", ""};
}

FileDialogBackend& Backend() {
    if (g_backend == nullptr) {
        throw std::logic_error("no file dialog backend installed");
    }
    return *g_backend;
}

// The chosen path with the default extension added when its file name has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    // After Cancel the path is empty and has to stay so; adding the extension would turn it into a
    // file name such as ".bmp".
    if (path.empty() || extension.empty()) {
        return path;
    }
    std::size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // Only a dot after the last separator counts: "sets.old/map" becomes "sets.old/map.bmp", while
    // "map.png" stays. A path ending in a separator has no file name and stays too.
    if (nameStart >= path.size() || path.find('.', nameStart) != std::string::npos) {
        return path;
    }
    return path + extension;
}

// A dialog on the symbol sets folder lists the sets a build before named in Windows-1252 bytes.
void ListableSetFiles(const FileDialogSetup& setup) {
    if (setup.folder == scenario::SymbolSetsFolderPath("")) {
        scenario::SpellSetFileNamesInUtf8();
    }
}

}  // namespace

// Scopes nest: the earlier backend is saved before it is replaced and comes back when this scope
// ends. The backend is held by address and must outlive the scope.
FileDialogBackendScope::FileDialogBackendScope(FileDialogBackend& backend) : m_previous(g_backend) {
    g_backend = &backend;
}

FileDialogBackendScope::~FileDialogBackendScope() {
    g_backend = m_previous;
}

FileDialogSetup OpenFileDialogSetup(int code) {
    return SetupFromTable(openRows, code);
}

FileDialogSetup SaveFileDialogSetup(int code) {
    FileDialogSetup setup = SetupFromTable(saveRows, code);
    // A symbol set's Save As asks once itself, naming every file the save replaces.
    setup.confirmOverwrite = code != 10 && code != 20;
    // Codes 10 and 20 thus give confirmOverwrite false and setName true; another code, such as 4,
    // gives the reverse.
    setup.setName = !setup.confirmOverwrite;
    return setup;
}

std::string RunOpenFileDialog(int code) {
    return RunOpenFileDialog(OpenFileDialogSetup(code));
}

std::string RunSaveFileDialog(int code, const std::string& proposedName) {
    return RunSaveFileDialog(SaveFileDialogSetup(code), proposedName);
}

std::string RunOpenFileDialog(const FileDialogSetup& setup) {
    // Runs before the backend so that the dialog lists the file names already respelled.
    ListableSetFiles(setup);
    return WithDefaultExtension(Backend().runOpen(setup), setup.defaultExtension);
}

std::string RunSaveFileDialog(const FileDialogSetup& setup, const std::string& proposedName) {
    ListableSetFiles(setup);
    return WithDefaultExtension(Backend().runSave(setup, proposedName), setup.defaultExtension);
}

// Splits the filter at the bars and takes the parts in pairs, dropping a last description without
// a pattern. "BMP Files (*.bmp)|*.bmp|All Files|*.*" gives "BMP Files (*.bmp)", which already
// shows its pattern, and "All Files (*.*)".
std::vector<std::string> FileDialogNameFilters(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size() && !filter.empty()) {
        std::size_t bar = filter.find('|', start);
        std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& description = parts[i];
        const std::string& pattern = parts[i + 1];
        if (description.find("(" + pattern + ")") != std::string::npos) {
            filters.push_back(description);
        } else {
            filters.push_back(description + " (" + pattern + ")");
        }
    }
    return filters;
}

}  // namespace cwr
