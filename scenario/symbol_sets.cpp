/*
 * Loads, saves and exchanges the editor's terrain and unit symbol sets, kept in two globals that a
 * kind number selects together with the matching set name. The load and reload paths read the
 * control file, or import a legacy file, into a local set, add the sheets, and move the result
 * into the global once everything has succeeded. Saving first asks whether the written set would
 * load again. Hex cell sizes and steps are taken from terrain symbol 0, so they follow a change of
 * the terrain set.
 */
#include "scenario/symbol_sets.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/legacy_symbol_set.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_names.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/unit_presets.h"

#include <algorithm>
#include <utility>

namespace cwr {

scenario::SymbolSet terrainSymbolSet;
scenario::SymbolSet unitSymbolSet;
// Indexed by zoom level. ApplyCellGeometry sets these three together, so that sizes and steps come
// from the same terrain set.
std::array<scenario::CellSize, 3> HexCellSize{};
std::array<int, 3> hexStepX{};
std::array<int, 3> hexStepY{};

namespace {

// Returns a reference because ControlFilePathOf stores the bare file name back: merely asking for
// a set's path can shorten the global name.
std::string& SetNameOfKind(int kind) {
    return kind == scenario::terrainSymbolKind ? terrainSetName : unitSetName;
}

// The kind the control-file reader and writer use: any kind but terrain is the unit set.
int ControlFileKind(int kind) {
    return kind == scenario::terrainSymbolKind ? scenario::terrainSymbolKind
                                               : scenario::unitSymbolKind;
}

// Set loading reports through the editor window: "Warning" boxes and the progress bar.
class EditorSetLoadReporter : public scenario::SetLoadReporter {
public:
    void warning(const std::string& message) override {
        Services().showMessageBox("Warning", message, 1);
    }
    void advanceProgress(int step) override { Services().advanceProgressBar(step); }
};

// The list is emptied first, so that presets of the previous unit set cannot remain beside those
// of the new one.
void ReloadPresets() {
    presetList.clear();
    LoadPresets();
}

// A unit set holds each symbol with its mirrored companion after it; an odd count is refused.
bool SymbolsPaired(int kind, const scenario::SymbolSet& set, scenario::SetLoadReporter& report) {
    // Terrain symbols have no mirrored companions, so their count is free. Zero counts as even and
    // passes here; LoadSymbolSheets then refuses the empty list.
    if (kind == scenario::terrainSymbolKind || set.symbols.size() % 2 == 0) {
        return true;
    }
    report.warning(
        "The unit set has an odd number of symbols: every unit symbol needs its "
        "mirrored companion.");
    return false;
}

// Reads one set for LoadSymbolSets: its control file when it exists, else the legacy file.
bool ReadSetForLoad(int kind, scenario::SymbolSet& staging, bool& imported,
                    scenario::SetLoadReporter& report) {
    // The flag tells the caller to run KeepImportedSet, which cannot happen here because it works
    // on the global set and staging has not been moved there yet.
    imported = scenario::FileExistsForRead(SymbolSetPath(kind)) == 0;
    bool read = false;
    if (!imported) {
        read = scenario::LoadControlFileInto(SetNameOfKind(kind), kind, staging, report);
    } else {
        read = kind == scenario::terrainSymbolKind ? LoadLegacyTerrainSet(staging, report)
                                                   : LoadLegacyUnitSet(staging, report);
    }
    return read && SymbolsPaired(kind, staging, report);
}

// An imported set takes the cells of its kind's old files and is written as a control file.
void KeepImportedSet(int kind) {
    // Shape 1 makes the hexes overlap: a terrain cell of 40 by 40 steps by 40 * 4 / 5 - 1 = 31
    // across and 40 - 2 = 38 down. A failed write shows its own message and leaves the set loaded.
    SymbolSetOfKind(kind).cellShape = kind == scenario::terrainSymbolKind ? 1 : 0;
    WriteSymbolControlFile(kind);
}

// A failed set save names the sheet that failed; the control file has its own message.
void ReportFailedSave(const std::string& failedPath, int kind) {
    // The save returns just a path, so the sheet is found by building the three sheet paths again
    // and comparing. This needs the set name to be the one the save used.
    for (int n = 1; n <= 3; ++n) {
        if (failedPath == scenario::SymbolSheetPath(SetNameOfKind(kind), kind, n)) {
            Services().showMessageBox(
                "Warning",
                platform::SaveFailureMessage("Could not save symbol sheet " +
                                                 platform::FileNameAsWindows1252(failedPath) + ".",
                                             failedPath),
                1);
            return;
        }
    }
    // Neither a sheet nor the control file: one of the extra files saved along with the set.
    if (failedPath != scenario::ControlFilePathOf(SetNameOfKind(kind), kind)) {
        Services().showMessageBox(
            "Warning",
            platform::SaveFailureMessage(
                "Could not save " + platform::FileNameAsWindows1252(failedPath) + ".", failedPath),
            1);
        return;
    }
    Services().showMessageBox("Warning",
                              platform::SaveFailureMessage(
                                  "Could not open symbol set control file for save.", failedPath),
                              1);
}

// A set is written only when it would load again; otherwise a message says why.
bool SetLoadsWhenWritten(int kind, bool withSheets) {
    // The fault is the middle of a sentence; the text below puts the set name before it and the
    // full stop after it.
    std::string fault = scenario::SetWriteFault(SymbolSetOfKind(kind), kind, withSheets);
    if (fault.empty()) {
        return true;
    }
    std::optional<std::string> bare = platform::BareFileName(SetNameOfKind(kind));
    Services().showMessageBox(
        "Warning",
        "The symbol set " + bare.value_or(SetNameOfKind(kind)) + " is not saved: " + fault + ".",
        1);
    return false;
}

// Takes the cell sizes and hex steps from terrain symbol 0; false when the set gives none.
bool ApplyCellGeometry() {
    // Without a result the three globals keep their former values. A shape 1 cell 2 pixels wide
    // would step by 2 * 4 / 5 - 1 = 0 and is refused.
    std::optional<scenario::CellGeometry> g = scenario::ComputeCellGeometry(terrainSymbolSet);
    if (!g) {
        return false;
    }
    HexCellSize = g->cellSize;
    hexStepX = g->stepX;
    hexStepY = g->stepY;
    return true;
}

bool LoadFailed(const char* message) {
    Services().showMessageBox("Warning", message, 1);
    return false;
}

}  // namespace

scenario::SymbolSet& SymbolSetOfKind(int kind) {
    return kind == scenario::terrainSymbolKind ? terrainSymbolSet : unitSymbolSet;
}

std::string SymbolSetPath(int kind) {
    return scenario::ControlFilePathOf(SetNameOfKind(kind), kind);
}

// Both sets are read into locals, so a failure in either one, even at the last sheet, leaves both
// global sets as they were.
bool LoadSymbolSets() {
    // Before a control file is looked for: an unfinished save may have been its first.
    scenario::FinishInterruptedSetSaves();
    EditorSetLoadReporter report;
    // The three steps of 10 in this method and 10 for each of the six sheets make 90 before the
    // bar is shown at 100 and hidden.
    Services().advanceProgressBar(10);
    scenario::SymbolSet terrain;
    scenario::SymbolSet units;
    bool terrainImported = false;
    bool unitsImported = false;
    if (!ReadSetForLoad(scenario::terrainSymbolKind, terrain, terrainImported, report)) {
        return LoadFailed("Yarrowick Terrain Symbol Set Load Error");
    }
    if (!ReadSetForLoad(scenario::unitSymbolKind, units, unitsImported, report)) {
        return LoadFailed("Yarrowick Unit Symbol Set Load Error");
    }
    Services().advanceProgressBar(10);
    // The symbols must be in the local set by now, because their cells are checked against the
    // sheets being loaded.
    if (!scenario::LoadSymbolSheets(terrainSetName, scenario::terrainSymbolKind, terrain, report)) {
        return LoadFailed("Yarrowick Terrain Images Load Error.");
    }
    Services().advanceProgressBar(10);
    if (!scenario::LoadSymbolSheets(unitSetName, scenario::unitSymbolKind, units, report)) {
        return LoadFailed("Yarrowick Unit Images Load Error.");
    }
    Services().showProgressBar(100);
    Services().hideProgressBar();

    terrainSymbolSet = std::move(terrain);
    unitSymbolSet = std::move(units);
    ApplyCellGeometry();
    // An imported set too: the presets of its own name, or none.
    ReloadPresets();
    // Comes after the moves above, since KeepImportedSet changes and writes the global set.
    if (terrainImported) {
        KeepImportedSet(scenario::terrainSymbolKind);
    }
    if (unitsImported) {
        KeepImportedSet(scenario::unitSymbolKind);
    }
    // Replaces the terrain order read from the file with one sorted by name; the unit set keeps
    // the order it was read with.
    SortSymbolDisplayOrder(scenario::terrainSymbolKind);
    SortTerrainDisplayOrder();
    return true;
}

bool ReadSymbolControlFile(int kind) {
    int setKind = ControlFileKind(kind);
    EditorSetLoadReporter report;
    // A local set is needed because the pairing check follows the read: read straight into the
    // global, a unit set with an odd count would already have replaced the good one.
    scenario::SymbolSet staging;
    if (!scenario::LoadControlFileInto(SetNameOfKind(setKind), setKind, staging, report) ||
        !SymbolsPaired(setKind, staging, report)) {
        return false;
    }
    scenario::SymbolSet& set = SymbolSetOfKind(setKind);
    // Four fields are taken over one by one, so that the sheets and masks already loaded survive.
    // The new cells are not checked against those sheets here.
    set.cellShape = staging.cellShape;
    set.symbolCount = staging.symbolCount;
    set.symbols = std::move(staging.symbols);
    set.symbolOrderList = std::move(staging.symbolOrderList);
    if (setKind == scenario::unitSymbolKind) {
        ReloadPresets();
    } else {
        SortTerrainDisplayOrder();
    }
    return true;
}

bool WriteSymbolControlFile(int kind) {
    int setKind = ControlFileKind(kind);
    std::string path = scenario::ControlFilePathOf(SetNameOfKind(setKind), setKind);
    // An empty path skips this check and goes on to the failure message below, so the user sees
    // one message and not two. The sheets are left out of the check because they are not written.
    if (!path.empty() && !SetLoadsWhenWritten(setKind, false)) {
        return false;
    }
    if (path.empty() ||
        !platform::WriteFileSafely(path, scenario::EncodeControlFile(SymbolSetOfKind(setKind)))) {
        Services().showMessageBox(
            "Warning",
            platform::SaveFailureMessage("Could not open symbol set control file for save.", path),
            1);
        return false;
    }
    return true;
}

bool SaveSymbolSet(int kind, bool withSheets, const std::vector<scenario::ExtraFile>& extra) {
    int setKind = ControlFileKind(kind);
    // An empty symbol list turns the sheets off, so the check and the save both cover just the
    // control file and the extra files.
    bool sheets = withSheets && !SymbolSetOfKind(setKind).symbols.empty();
    if (!SetLoadsWhenWritten(setKind, sheets)) {
        return false;
    }
    std::string failed = scenario::SaveSymbolSetFiles(SetNameOfKind(setKind), setKind,
                                                      SymbolSetOfKind(setKind), sheets, extra);
    if (!failed.empty()) {
        ReportFailedSave(failed, setKind);
        return false;
    }
    return sheets;
}

// Works on the global set directly: its symbols must have been read before, and a failed load
// leaves its old sheets and masks in place.
bool LoadSymbolBitmaps(int kind) {
    EditorSetLoadReporter report;
    return scenario::LoadSymbolSheets(SetNameOfKind(kind), kind, SymbolSetOfKind(kind), report);
}

bool ReloadSymbolSet(int kind) {
    int setKind = ControlFileKind(kind);
    EditorSetLoadReporter report;
    scenario::SymbolSet staging;
    // A set without a control file is imported from its legacy file, as a battle's load does.
    const bool imported =
        scenario::FileExistsForRead(SymbolSetPath(setKind)) == 0 && LegacySetFileExists(setKind);
    bool read = false;
    if (imported) {
        bool legacy = false;
        read = ReadSetForLoad(setKind, staging, legacy, report);
    } else {
        // Also taken when neither a control file nor a legacy file exists, so that the user is
        // told the control file could not be opened.
        read = scenario::LoadControlFileInto(SetNameOfKind(setKind), setKind, staging, report) &&
               SymbolsPaired(setKind, staging, report);
    }
    if (!read || !scenario::LoadSymbolSheets(SetNameOfKind(setKind), setKind, staging, report)) {
        return false;
    }
    SymbolSetOfKind(setKind) = std::move(staging);
    // Must precede the geometry below: KeepImportedSet sets the cell shape from which the hex
    // steps are worked out.
    if (imported) {
        KeepImportedSet(setKind);
    }
    if (setKind == scenario::unitSymbolKind) {
        ReloadPresets();
    } else {
        SortTerrainDisplayOrder();
        if (!hexList.empty()) {
            UpdateCellMetrics();  // a battle's map follows the new cells
        } else {
            ApplyCellGeometry();
        }
    }
    return true;
}

bool SaveSymbolImages(int kind) {
    return scenario::SaveSymbolSheets(SetNameOfKind(kind), kind, SymbolSetOfKind(kind));
}

void UpdateCellMetrics() {
    // A terrain set that gives no steps leaves the hexes and the move costs untouched as well.
    if (!ApplyCellGeometry()) {
        return;
    }
    // Symbol numbers the set lacks stay: they are not drawn, and a set that has them shows them.
    for (hextype_struct& hex : hexList) {
        hex.commandHighlight = 0;
    }
    ClearTransitionMoveCosts(terrainDefList);
}

void SortSymbolDisplayOrder(int kind) {
    scenario::SymbolSet& set = SymbolSetOfKind(kind);
    // Whichever kind is sorted, the terrain definitions grow to one per terrain symbol, and they
    // never shrink here: 120 definitions with 130 symbols become 130, while 140 stay 140.
    if (terrainDefList.size() < terrainSymbolSet.symbols.size()) {
        terrainDefList.resize(terrainSymbolSet.symbols.size());
    }
    scenario::SortIndexesByName(set.symbolOrderList, set.symbols);
}

// Gives no name in two cases: a path without a file-name part fails silently, a name that
// Windows-1252 cannot hold exactly is refused with a message under the caption.
std::optional<std::string> ChosenSetName(const std::string& path, const std::string& caption) {
    std::optional<std::string> file = platform::BareFileName(path);
    if (!file) {
        return std::nullopt;
    }
    std::optional<std::string> name = platform::PathAsExactWindows1252(*file);
    if (!name) {
        RefuseSetNameLetters(caption);
    }
    return name;
}

void RefuseSetNameLetters(const std::string& caption) {
    Services().showMessageBox(caption,
                              "A symbol set's name can hold only the letters of Western European "
                              "languages (Windows-1252), as a battle file stores it.\nChoose a "
                              "name without the others.",
                              1);
}

bool IsStockSymbolSet() {
    std::optional<std::string> bare = platform::BareFileName(unitSetName);
    if (!bare) {
        return false;
    }
    std::string name = *bare;
    // Works on a copy, so the global name keeps its extension. "yrksym.YUS" has 10 characters, is
    // cut to 6 and matches; a bare ".yus" is not longer than 4 and stays whole.
    if (name.size() > 4 && platform::SameNameIgnoringCase(name.substr(name.size() - 4), ".yus")) {
        name.resize(name.size() - 4);
    }
    return platform::SameNameIgnoringCase(name, "YRKSYM");
}

}  // namespace cwr
