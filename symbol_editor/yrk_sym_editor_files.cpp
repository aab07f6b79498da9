// The symbol editor's "File" menu: creating, opening and saving whole symbol sets.
#include "symbol_editor/yrk_sym_editor.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/yrk_get_text.h"

#include <QLineEdit>

#include <filesystem>
#include <vector>

namespace cwr {

namespace {

// Returns a reference to the global name itself, so assigning through it renames the set. Each
// kind other than 1 gives the unit set.
std::string& SetNameOfKind(int kind) {
    return kind == 1 ? terrainSetName : unitSetName;
}

// Copies a file over the target through the safe writer; false when either side fails.
bool CopyFileReplacing(const std::string& from, const std::string& to) {
    std::vector<std::uint8_t> bytes;
    // The write is reached only after a successful read, so a source that cannot be read leaves
    // the target untouched.
    return platform::ReadWholeFile(from, bytes) && platform::WriteFileSafely(to, bytes);
}

}  // namespace

// ReloadSymbolSet is given only the kind, so the new name goes into the global first and is put
// back if the load fails. editSet changes only after a successful load; a cancelled dialog changes
// nothing.
void TYrkSymEditor::openSetOfKind(int kind, int dialogCode) {
    std::string path = RunOpenFileDialog(dialogCode);
    if (path.empty()) {
        return;
    }
    std::optional<std::string> file = platform::BareFileName(path);
    if (!file) {
        return;
    }
    std::string& name = SetNameOfKind(kind);
    std::string previous = name;
    name = *file;
    if (!ReloadSymbolSet(kind)) {
        name = previous;
        return;
    }
    editSet = kind;
    ShowOpenedSet();
}

void TYrkSymEditor::TerrainSet1Click() {
    openSetOfKind(1, 10);
}

void TYrkSymEditor::SE_UnitSetClick() {
    openSetOfKind(2, 20);
}

void TYrkSymEditor::SE_NewUnitSetClick() {
    CreateNewUnitSet({15, 30, 45});
    editSet = 2;
    ResetSymbolOrder(true, 2);
    ShowOpenedSet();
}

void TYrkSymEditor::SE_CopyTerSetClick() {
    auto* getText = qobject_cast<TYrkGetText*>(m_host->form("TYrkGetText"));
    if (getText == nullptr) {
        return;
    }
    PresetGetText(*getText, 1);
    if (getText->exec() != QDialog::Accepted) {
        return;
    }
    std::string name = platform::ToWindows1252(getText->SNam->text());
    // For the name "Hills" this copies yrkTer.yts to Hills.yts and yrkTer-t1.bmp to Hills-t1.bmp,
    // replacing files already so named. The copies must precede the reload below, which is to load
    // the set under its new name.
    for (const char* suffix : {".yts", ".tec", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        CopyFileReplacing(
            platform::ProgramPath(std::string("symbol sets/sys restore/yrkTer") + suffix),
            scenario::SymbolSetsFolderPath(name + suffix));
    }
    std::string previous = terrainSetName;
    terrainSetName = name;
    if (!ReloadSymbolSet(1)) {
        terrainSetName = previous;
        return;
    }
    editSet = 1;
    ShowOpenedSet();
}

void TYrkSymEditor::SE_SaveSetClick() {
    SaveSetControlFile(editSet);
}

void TYrkSymEditor::SE_SaveSetAsClick() {
    if (!IsSymbolSetKind(editSet)) {
        return;
    }
    // Runs before the dialog opens, so it takes effect even when the user then cancels.
    SaveCurrentSymbol();
    std::string& name = SetNameOfKind(editSet);
    // The dialog code is ten times the kind, 10 for terrain and 20 for units, matching the codes
    // used by the open commands.
    std::string path = RunSaveFileDialog(editSet * 10, name);
    std::optional<std::string> file = platform::BareFileName(path);
    if (path.empty() || !file) {
        return;
    }
    // A copy is needed because name refers to the global that the next line overwrites, and the
    // old name is still used to find the presets file.
    std::string previous = name;
    name = *file;
    SaveSetControlFile(editSet);
    ShowEditorCaption(editSet);
    if (editSet == 2) {
        std::string oldPresets =
            scenario::SymbolSetsFolderPath(scenario::SymbolSetCompanionFileName(previous, ".pst"));
        std::string newPresets =
            scenario::SymbolSetsFolderPath(scenario::SymbolSetCompanionFileName(name, ".pst"));
        std::error_code error;
        // Saving under the same name is skipped, as source and target would be one file. The
        // error_code overload makes a failed file check count as false instead of throwing.
        if (!oldPresets.empty() && std::filesystem::is_regular_file(oldPresets, error) &&
            oldPresets != newPresets) {
            CopyFileReplacing(oldPresets, newPresets);
        }
    }
}

}  // namespace cwr
