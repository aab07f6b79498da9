// The symbol editor's "File" menu: creating, opening and saving whole symbol sets.
#include "symbol_editor/symbol_editor_window.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "platform/core/safe_file_set.h"
#include "scenario/editor_data.h"
#include "scenario/editor_utilities.h"
#include "scenario/binary_io.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/unit_presets.h"
#include "symbol_editor/sheet_engine.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/name_dialog.h"

#include <QLineEdit>

#include <filesystem>
#include <vector>

namespace cwr {

namespace {

// Switches the editor between whole symbol sets by putting a new name into terrainSetName or
// unitSetName and then reading or writing the set that name stands for. Opening, copying and
// saving under a new name share one order: settle unsaved symbol work, get and check a name, keep
// the old name, act, and put the old name back if the act fails. The list of a set's files, with
// its companion last, serves both the replace question and the writing. A set that opens goes into
// editSet before ShowOpenedSet, which reads the kind from there.
std::string& SetNameOfKind(int kind) {
    return kind == 1 ? terrainSetName : unitSetName;
}

std::string BareName(const std::string& path) {
    // A path that yields no bare name is shown as it stands, so the message that uses it still
    // names something.
    return platform::BareFileName(path).value_or(path);
}

// The file beside a set that belongs to it: a terrain set's chart, a unit set's presets.
std::string CompanionPath(const std::string& setName, int kind) {
    std::string file = scenario::SymbolSetCompanionFileName(setName, kind == 1 ? ".tec" : ".pst");
    // An empty companion name stays empty instead of becoming the path of the sets folder itself,
    // and SE_SaveSetAsClick tests for that before it looks for the file.
    return file.empty() ? std::string() : scenario::SymbolSetsFolderPath(file);
}

// A companion file of no entries, for a set that has none.
std::vector<std::uint8_t> EmptyCompanion(int kind) {
    return kind == 1 ? EmptyTecFile() : EncodePresets({});
}

// True when none of the files exists or the user agrees to replace those that do, which the
// question names.
bool MayReplaceFiles(const std::vector<std::string>& paths) {
    std::string existing;
    for (const std::string& path : paths) {
        if (scenario::FileExistsForRead(path) != 0) {
            existing += "\n" + platform::FileNameAsWindows1252(path);
        }
    }
    // With nothing to replace no question is put, and the caller goes on as if the user had
    // agreed.
    if (existing.empty()) {
        return true;
    }
    // The box's answer 1 means yes; any other answer stops the caller before it has written a
    // file.
    return ShowMessageBox("Replace Symbol Set",
                          "These files exist and would be replaced:" + existing + "\nReplace them?",
                          2) == 1;
}

// A set's files and its companion: what saving a set under the name replaces.
std::vector<std::string> SetFilesWithCompanion(const std::string& name, int kind) {
    std::vector<std::string> paths = scenario::SymbolSetFilePaths(name, kind);
    // The companion goes in last, which SE_SaveSetAsClick relies on when it takes files.back(). A
    // name that gives no set files gives an empty list, without a lone companion, so callers can
    // test for empty to refuse the name.
    if (!paths.empty()) {
        paths.push_back(CompanionPath(name, kind));
    }
    return paths;
}

// Copies the stock terrain set's files under the name, all of them or none; false after a
// message naming the file that failed.
bool CopyStockTerrainSet(const std::vector<std::string>& targets) {
    platform::SafeFileSet save;
    // The suffixes are matched to the targets by position, so they must stay in the order of
    // SetFilesWithCompanion for a terrain set: control file, three sheets, then the chart that was
    // appended last.
    const char* suffixes[] = {".yts", "-t1.bmp", "-t2.bmp", "-t3.bmp", ".tec"};
    for (std::size_t i = 0; i < targets.size() && i < std::size(suffixes); ++i) {
        std::string from =
            platform::ProgramPath(std::string("symbol sets/sys restore/yrkTer") + suffixes[i]);
        std::vector<std::uint8_t> bytes;
        if (!platform::ReadWholeFile(from, bytes)) {
            ShowMessageBox("Warning",
                           "Could not read " + platform::FileNameAsWindows1252(from) + ".", 1);
            // Leaving before the commit drops what was gathered so far, so one unreadable stock
            // file keeps the whole copy from being made.
            return false;
        }
        if (!save.add(targets[i], bytes)) {
            break;
        }
    }
    // A refused add leaves the loop without a message of its own; the failure is reported here,
    // where failedPath names the file.
    if (!save.commit()) {
        ShowMessageBox(
            "Warning",
            platform::SaveFailureMessage(
                "Could not write " + platform::FileNameAsWindows1252(save.failedPath()) + ".",
                save.failedPath()),
            1);
        return false;
    }
    return true;
}

}  // namespace

void TYrkSymEditor::openSetOfKind(int kind, int dialogCode) {
    if (MapLoaded()) {
        return;
    }
    // Asked before the dialog, while editSet and editSymbol still point at the symbol the work
    // belongs to.
    AskSaveSymbol();
    std::string path = RunOpenFileDialog(dialogCode);
    if (path.empty()) {
        return;
    }
    std::optional<std::string> file = ChosenSetName(path, "Warning");
    if (!file) {
        return;
    }
    std::string& name = SetNameOfKind(kind);
    std::string previous = name;
    // ReloadSymbolSet is told just the kind, so the new name has to be in the shared variable
    // before the call. The old one is kept in previous, a copy, because name is a reference to
    // that variable.
    name = *file;
    // "forest.SET" has ten characters and becomes "forest", whatever the case of its ending. A
    // bare ".set" has four, fails the length test and is kept whole, so the name cannot become
    // empty here.
    if (file->size() > 4 &&
        platform::SameNameIgnoringCase(file->substr(file->size() - 4), ".set")) {
        name = file->substr(0, file->size() - 4);  // an old set, imported under its own name
    }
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
    if (MapLoaded()) {
        return;
    }
    AskSaveSymbol();
    // The order of the two tests matters: the set is created after the user has agreed to the
    // replacement, and a refusal leaves the open set as it was.
    if (!MayReplaceFiles(SetFilesWithCompanion(newUnitSetName, scenario::unitSymbolKind)) ||
        !CreateNewUnitSet({15, 30, 45})) {
        return;
    }
    editSet = 2;
    // The order list is built before the set is shown, because ShowOpenedSet starts with the first
    // symbol in display order.
    ResetSymbolOrder(true, 2);
    ShowOpenedSet();
}

// Unlike opening a set or making a unit set, this is allowed with a battle open. It then asks
// twice, once about the battle's terrain set and once about files on disk, and writes after both
// are agreed.
void TYrkSymEditor::SE_CopyTerSetClick() {
    auto* getText = qobject_cast<TYrkGetText*>(m_host->form("TYrkGetText"));
    if (getText == nullptr) {
        return;
    }
    AskSaveSymbol();
    PresetGetText(*getText, 1);
    if (getText->exec() != QDialog::Accepted) {
        return;
    }
    std::optional<std::string> typed =
        platform::PathAsExactWindows1252(getText->SNam->text().toStdString());
    if (!typed) {
        RefuseSetNameLetters("Warning");
        return;
    }
    const std::string name = *typed;
    std::optional<std::string> bare = platform::BareFileName(name);
    std::vector<std::string> files;
    // A name with a folder in it, such as "old/forest", differs from its bare form "forest" and is
    // refused. It leaves files empty, as does a name without set files, so both meet the same
    // message.
    if (bare && *bare == name) {
        files = SetFilesWithCompanion(name, scenario::terrainSymbolKind);
    }
    if (files.empty()) {
        ShowMessageBox("Warning", "A terrain set needs a name.", 1);
        return;
    }
    if (MapLoaded() && ShowMessageBox("Create Terrain Set",
                                      "The open battle's terrain set " + BareName(terrainSetName) +
                                          " is replaced by the new set " + name + ".\nGo on?",
                                      2) != 1) {
        return;
    }
    if (!MayReplaceFiles(files) || !CopyStockTerrainSet(files)) {
        return;
    }
    std::string previous = terrainSetName;
    terrainSetName = name;
    // The set is read back from the files just written; should that fail, the former name returns
    // and the editor stays with its former set.
    if (!ReloadSymbolSet(1)) {
        terrainSetName = previous;
        return;
    }
    editSet = 1;
    // The host hears of the new terrain before the editor shows it, as an open battle may be drawn
    // with that set.
    m_host->terrainSetReplaced();
    ShowOpenedSet();
}

// Writes the set without committing the canvas first. dirtyCode keeps its value, so AskSaveSymbol
// still asks about open work later.
void TYrkSymEditor::SE_SaveSetClick() {
    SaveSetControlFile(editSet);
}

void TYrkSymEditor::SE_SaveSetAsClick() {
    if (!IsSymbolSetKind(editSet) || MapLoaded()) {
        return;
    }
    std::string& name = SetNameOfKind(editSet);
    // The dialog code is ten times the kind, 10 for terrain and 20 for units, the same codes the
    // two open commands pass.
    std::string path = RunSaveFileDialog(editSet * 10, platform::Windows1252AsPath(name));
    if (path.empty()) {
        return;
    }
    std::optional<std::string> file = ChosenSetName(path, "Warning");
    if (!file) {
        return;
    }
    std::string previous = name;
    std::vector<std::string> files = SetFilesWithCompanion(*file, editSet);
    if (files.empty()) {
        return;
    }
    // File lists are compared rather than names, so two spellings that lead to the same files
    // count as the set's own name and raise no replace question.
    if (files == SetFilesWithCompanion(previous, editSet)) {
        // The set's own name: a plain save.
        if (editSymbol >= 0) {
            SaveCurrentSymbol();
        } else {
            SaveSetControlFile(editSet);
        }
        return;
    }
    // The copy takes the set's chart or presets along; a set without one leaves none behind.
    std::vector<std::uint8_t> companion;
    std::string oldCompanion = CompanionPath(previous, editSet);
    std::error_code error;
    // The error_code form of the test reports trouble as false instead of throwing, so a companion
    // that cannot be looked up or read counts as absent.
    bool hasCompanion = !oldCompanion.empty() &&
                        std::filesystem::is_regular_file(oldCompanion, error) &&
                        platform::ReadWholeFile(oldCompanion, companion);
    std::vector<scenario::ExtraFile> extra;
    // Three cases: a companion that was read is copied; without one, a file already at the target
    // is overwritten with an empty companion, so the new set does not inherit a stranger's; with
    // neither, the path leaves the list because nothing is written there.
    if (hasCompanion || scenario::FileExistsForRead(files.back()) != 0) {
        extra.push_back(
            {files.back(), hasCompanion ? std::move(companion) : EmptyCompanion(editSet)});
    } else {
        files.pop_back();
    }
    if (!MayReplaceFiles(files)) {
        return;
    }
    // The canvas is stored after the user has agreed and before the set is written, so the copy
    // holds the latest work.
    bool symbolOpen = commitOpenSymbol();
    name = *file;
    if (!SaveSymbolSet(editSet, true, extra)) {
        // The old name returns and dirtyCode is left alone, so the work still counts as unsaved.
        name = previous;
        return;
    }
    ShowEditorCaption(editSet);
    if (symbolOpen) {
        RenameListEntry(editSymbol);
        m_host->redrawMap();
    }
    dirtyCode = 0;
}

}  // namespace cwr
