#pragma once

#include "scenario/symbol_control_file.h"
#include "scenario/symbol_set.h"

#include <array>
#include <string>
#include <vector>

namespace yrk {

// Names of the loaded sets, as the scenario gives them (reduced to bare file names on use).
extern std::string terrainSetName;
extern std::string unitSetName;

// The game's two loaded sets.
extern scenario::SymbolSet terrainSymbolSet;
extern scenario::SymbolSet unitSymbolSet;

// Map cell size per zoom, from terrain symbol 0.
extern std::array<scenario::CellSize, 3> HexCellSize;

// The cell fields of the map record that ComputeCellSizes fills.
struct CellPitches {
    std::array<int, 3> colPitch{};
    std::array<int, 3> rowPitch{};
    int cellNotSquare = 0;
    // The wreck ("12") terrain symbols, in index order.
    std::vector<int> wreckSymbols;
};

// The control-file path of the terrain (1) or unit (2) set; "" for another kind. The set's
// name is reduced to its bare file name in place.
std::string SymbolSetPath(int kind);

// Reads the set's control file; "Could not open symbol control file." when it cannot be opened.
// A refused file leaves the set as it was.
bool LoadSymbolControlFile(int kind, scenario::SetLoadReporter& report);

// Loads the set's three sheets and builds the masks (scenario::LoadSymbolSheets).
bool LoadSymbolBitmaps(int kind, scenario::SetLoadReporter& report);

// Switches the set of the kind to the one its name now names, all or nothing: the control file
// and the three sheets are read into a fresh set that replaces the old one only when all of them
// read. On failure (a warning names the control file that is damaged or holds no symbols) the
// old set stays and the name goes back to previousName, so that a later battle tries again.
bool SwitchSymbolSet(int kind, const std::string& previousName, scenario::SetLoadReporter& report);

// Fills HexCellSize and the map's pitches, cellNotSquare and wreckSymbols from the terrain set;
// false, with nothing changed, while the set has no symbol 0 or its cell gives no positive step.
bool ComputeCellSizes(CellPitches& map);

}  // namespace yrk
