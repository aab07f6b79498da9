#pragma once

#include "scenario/symbol_control_file.h"
#include "scenario/symbol_set.h"

#include <array>
#include <optional>
#include <string>

namespace cwr {

// The editor's two loaded sets; terrainSetName and unitSetName (editor_data.h) name them.
extern scenario::SymbolSet terrainSymbolSet;
extern scenario::SymbolSet unitSymbolSet;

// Map cell size and the pixel steps between hex columns and rows, per zoom, from terrain
// symbol 0.
extern std::array<scenario::CellSize, 3> HexCellSize;
extern std::array<int, 3> hexStepX;
extern std::array<int, 3> hexStepY;

// The terrain set for kind 1, the unit set for any other kind.
scenario::SymbolSet& SymbolSetOfKind(int kind);

// The control-file path of a set (kind 1 terrain, 2 units; "" for another kind); the set's
// name is reduced to its bare file name in place.
std::string SymbolSetPath(int kind);

// Loads both named sets (control file, else a legacy file which is then converted) with their
// sheets, advancing the progress bar; shows the step's "Warning" and returns false on the first
// failure, leaving both sets as they were.
bool LoadSymbolSets();

// Reads the set's control file; a unit set then reloads its presets. The set is unchanged when
// the file cannot be opened or is refused.
bool ReadSymbolControlFile(int kind);

// Writes the set's control file; false after "Could not open symbol set control file for save."
bool WriteSymbolControlFile(int kind);

// Writes the set's three sheets; false for an empty set or a failed write.
bool SaveSymbolImages(int kind);

// With withSheets and symbols: the three sheets and the control file saved as one (every file
// replaced or none); true when all were written. Without sheets (or symbols) only the control
// file is written and false returned. A failure shows "Could not save symbol sheet <file>." for
// a sheet, the control-file message otherwise, and returns false.
bool SaveSymbolSet(int kind, bool withSheets, const std::vector<scenario::ExtraFile>& extra = {});

// Loads the set's sheets and builds their masks (see scenario::LoadSymbolSheets).
bool LoadSymbolBitmaps(int kind);

// Reads the control file and then the sheets (a unit set also reloads its presets, a terrain set
// sets HexCellSize, hexStepX and hexStepY); false, with the set unchanged, when either fails.
bool ReloadSymbolSet(int kind);

// Recomputes HexCellSize, hexStepX and hexStepY from terrain symbol 0 and repairs the battle
// against the set: every commandHighlight 0, and chart entries of transition symbols cost 0; the
// hexes keep their symbol numbers, also those the set lacks. Does nothing while the terrain set
// is empty.
void UpdateCellMetrics();

// Rebuilds the set's symbolOrderList sorted by name and lengthens terrainDefList to the
// terrain symbol count.
void SortSymbolDisplayOrder(int kind);

// The set name of a file a dialog chose (a UTF-8 path): its bare file name in Windows-1252, as a
// battle stores it (the folders may hold any letter). nullopt when it has none, or, after
// RefuseSetNameLetters, when it has a letter the code page lacks: no battle could name that set,
// nor tell it from another.
std::optional<std::string> ChosenSetName(const std::string& path, const std::string& caption);

// Says, in a box under the caption, that a set name may hold only Windows-1252 letters.
void RefuseSetNameLetters(const std::string& caption);

// True when the unit set is the stock set "yrkSym" (any case, with or without ".yus").
bool IsStockSymbolSet();

}  // namespace cwr
