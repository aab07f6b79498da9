/*
 * Holds the current terrain and unit symbol sets with their names, and routes each load to one of
 * them by kind. The plain loaders work directly on the current set, whereas a switch reads into a
 * staging set and replaces the current one only on success. Cell sizes are derived from the
 * terrain set, so they have to be computed again after it changes.
 */
#include "battle/state/symbol_sets.h"

#include "platform/core/paths.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_names.h"

#include <utility>

namespace yrk {

std::string terrainSetName;
std::string unitSetName;
scenario::SymbolSet terrainSymbolSet;
scenario::SymbolSet unitSymbolSet;
std::array<scenario::CellSize, 3> HexCellSize{};

namespace {

// Any kind other than terrain selects the unit set, here and in SetOfKind.
std::string& SetNameOfKind(int kind) {
    return kind == scenario::terrainSymbolKind ? terrainSetName : unitSetName;
}

scenario::SymbolSet& SetOfKind(int kind) {
    return kind == scenario::terrainSymbolKind ? terrainSymbolSet : unitSymbolSet;
}

}  // namespace

std::string SymbolSetPath(int kind) {
    return scenario::ControlFilePathOf(SetNameOfKind(kind), kind);
}

bool LoadSymbolControlFile(int kind, scenario::SetLoadReporter& report) {
    return scenario::LoadControlFileInto(SetNameOfKind(kind), kind, SetOfKind(kind), report);
}

bool LoadSymbolBitmaps(int kind, scenario::SetLoadReporter& report) {
    return scenario::LoadSymbolSheets(SetNameOfKind(kind), kind, SetOfKind(kind), report);
}

// The caller stores the new name before calling; previousName is what the name goes back to on
// failure. The control file is read before the sheets, since its symbols are what the sheets are
// loaded for.
bool SwitchSymbolSet(int kind, const std::string& previousName, scenario::SetLoadReporter& report) {
    std::string& name = SetNameOfKind(kind);
    scenario::SymbolSet staging;
    const std::string path = scenario::ControlFilePathOf(name, kind);
    bool loaded = false;
    switch (scenario::ReadControlFile(path, kind, staging)) {
        case scenario::ControlFileRead::CannotOpen:
            report.warning("Could not open symbol control file.");
            break;
        case scenario::ControlFileRead::Refused:
            report.warning("The symbol control file " + platform::PathAsWindows1252(path) +
                           " is damaged.");
            break;
        case scenario::ControlFileRead::Ok:
            if (staging.symbols.empty()) {
                report.warning("The symbol control file " + platform::PathAsWindows1252(path) +
                               " holds no symbols.");
            } else {
                loaded = scenario::LoadSymbolSheets(name, kind, staging, report);
            }
            break;
    }
    if (!loaded) {
        // name refers to the global, so this restores the set's name to match the symbols still in
        // use.
        name = previousName;
        return false;
    }
    SetOfKind(kind) = std::move(staging);
    return true;
}

bool ComputeCellSizes(CellPitches& map) {
    std::optional<scenario::CellGeometry> geometry =
        scenario::ComputeCellGeometry(terrainSymbolSet);
    // Without a geometry, HexCellSize and the map's pitches and wreck symbols all keep their
    // earlier values.
    if (!geometry) {
        return false;
    }
    HexCellSize = geometry->cellSize;
    map.colPitch = geometry->stepX;
    map.rowPitch = geometry->stepY;
    map.cellNotSquare = geometry->cellNotSquare;
    map.wreckSymbols =
        scenario::SymbolsOfCategory(terrainSymbolSet.symbols, scenario::wreckCategory);
    return true;
}

}  // namespace yrk
