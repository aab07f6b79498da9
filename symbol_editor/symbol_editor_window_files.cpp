// The symbol editor's "File" menu: creating, opening and saving whole symbol sets.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/safe_file_set.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/editor_utilities.h"
#include "scenario/binary_io.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/name_dialog.h"

#include <QLineEdit>

#include <filesystem>
#include <vector>

namespace cwr {

namespace {

std::string& SetNameOfKind(int kind) {
    return kind == 1 ? terrainSetName : unitSetName;
}

std::string BareName(const std::string& path) {
    return platform::BareFileName(path).value_or(path);
}

// True when no set of the name exists or the user agrees to replace it.
bool MayReplaceSet(std::string name, int kind) {
    std::string control = scenario::ControlFilePathOf(name, kind);
    if (!scenario::FileExistsForRead(control)) {
        return true;
    }
    return ShowMessageBox("Replace Symbol Set",
                          "A symbol set named \"" + BareName(control) + "\" exists. Replace it?",
                          2) == 1;
}

// Copies the stock terrain set's files under the name, all of them or none; false after a
// message naming the file that failed.
bool CopyStockTerrainSet(const std::string& name) {
    platform::SafeFileSet save;
    for (const char* suffix : {".yts", ".tec", "-t1.bmp", "-t2.bmp", "-t3.bmp"}) {
        std::string from =
            platform::ProgramPath(std::string("symbol sets/sys restore/yrkTer") + suffix);
        std::vector<std::uint8_t> bytes;
        if (!platform::ReadWholeFile(from, bytes)) {
            ShowMessageBox("Warning", "Could not read " + BareName(from) + ".", 1);
            return false;
        }
        std::string to = scenario::SymbolSetsFolderPath(name + suffix);
        if (!save.add(to, bytes)) {
            break;
        }
    }
    if (!save.commit()) {
        ShowMessageBox(
            "Warning",
            platform::SaveFailureMessage("Could not write " + BareName(save.failedPath()) + ".",
                                         save.failedPath()),
            1);
        return false;
    }
    return true;
}

}  // namespace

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
    std::string name = newUnitSetName;
    if (!MayReplaceSet(name, scenario::unitSymbolKind) || !CreateNewUnitSet({15, 30, 45})) {
        return;
    }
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
    std::optional<std::string> bare = platform::BareFileName(name);
    if (!bare || *bare != name) {
        ShowMessageBox("Warning", "A terrain set needs a name.", 1);
        return;
    }
    if (!MayReplaceSet(name, scenario::terrainSymbolKind) || !CopyStockTerrainSet(name)) {
        return;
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
    SaveCurrentSymbol();
    std::string& name = SetNameOfKind(editSet);
    std::string path = RunSaveFileDialog(editSet * 10, name);
    std::optional<std::string> file = platform::BareFileName(path);
    if (path.empty() || !file) {
        return;
    }
    std::string previous = name;
    // A unit set's presets go along, in the same save as the set's own files.
    std::vector<scenario::ExtraFile> extra;
    if (editSet == 2) {
        std::string oldPresets =
            scenario::SymbolSetsFolderPath(scenario::SymbolSetCompanionFileName(previous, ".pst"));
        std::string newPresets =
            scenario::SymbolSetsFolderPath(scenario::SymbolSetCompanionFileName(*file, ".pst"));
        std::error_code error;
        std::vector<std::uint8_t> bytes;
        if (!oldPresets.empty() && oldPresets != newPresets &&
            std::filesystem::is_regular_file(oldPresets, error) &&
            platform::ReadWholeFile(oldPresets, bytes)) {
            extra.push_back({newPresets, std::move(bytes)});
        }
    }
    name = *file;
    if (!SaveSymbolSet(editSet, true, extra)) {
        name = previous;
        return;
    }
    ShowEditorCaption(editSet);
}

}  // namespace cwr
