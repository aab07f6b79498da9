/*
 * Holds the terrain and the unit symbol set with their names, and hands the pair that a kind
 * selects to the scenario loaders. The control file and the bitmap sheets of a kind go into the
 * same set, while the hex cell sizes and map pitches come from the terrain set alone.
 */
#include "battle/symbol_sets.h"

#include "scenario/symbol_names.h"

namespace yrk {

std::string terrainSetName;
std::string unitSetName;
scenario::SymbolSet terrainSymbolSet;
scenario::SymbolSet unitSymbolSet;
std::array<scenario::CellSize, 3> HexCellSize{};

namespace {

// A kind other than terrainSymbolKind selects the unit set; SetOfKind follows the same rule, so
// name and set match.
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

bool ComputeCellSizes(CellPitches& map) {
    std::optional<scenario::CellGeometry> geometry =
        scenario::ComputeCellGeometry(terrainSymbolSet);
    // Returns before the first assignment, so the earlier sizes and pitches stay whole.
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
