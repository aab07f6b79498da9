#pragma once

#include "scenario/terrain_effects.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cwr {

inline constexpr int tecFileVersion = 300;
// The highest move cost a chart entry holds; a hex that costs more cannot be entered.
inline constexpr int highestMoveCost = 8;

// The chart file of the current terrain set, without folder: the bare file name of
// terrainSetName with the extension ".tec"; "" when the name has none.
std::string TecFileName();

// Replaces terrainDefList with the current terrain set's chart (elevations of 5 or more become
// 4; from version 300 on a line-of-sight value below 0 or not a multiple of 5 becomes 0). False
// after the information "Campwright Error: Could not open <file>" when it cannot be opened, and
// false without a message for a negative count or a file that ends early; a value outside the
// terrain dialog's range refuses the chart after "Campwright Error: Could not read <file>" and a
// line naming the entry and the value. A refused chart leaves the list unchanged.
bool LoadTecFile();

// Writes terrainDefList as version 300: entries of unused ("99") symbols become "-" with all
// numbers 0 and move costs above 8 become 0, in the list too once written. False after the
// information "Campwright Error: Could not write <file>"; the list and the old file then stay.
bool SaveTecFile();

// The bytes of a chart of no entries.
std::vector<std::uint8_t> EmptyTecFile();

// Lengthens terrainDefList to the terrain symbol count with "?" entries and then sorts the
// terrain display order; the list stays when it is long enough. Writes no file.
void LengthenTerrainDefs();

// After a terrain symbol was added: lengthens terrainDefList as LengthenTerrainDefs does and
// grows the set's chart file by GrowTecFile. Without a chart that reads, a list that grew and is
// the battle's own (not kept from another set's chart) is saved as the chart by SaveTecFile.
void GrowTerrainDefs();

// Gives the current set's chart file a "?" entry for each terrain symbol beyond its own entries,
// in the file's own version and layout, every byte it held kept: a grown chart reads back as it
// read before. A chart that cannot be written is told once, naming its whole path, and stays as
// it was. False when there is no chart that reads; the file is then left alone.
bool GrowTecFile();

// After a change of the battle's terrain set: the set's chart, read as LoadTecFile reads it,
// replaces terrainDefList; when it differs from the battle's entries laid over it (as a battle's
// load lays them), "Change Terrain Set" asks, and No keeps them laid over it. Without a chart that
// reads, the battle keeps its entries. Kept entries are written into no chart by GrowTerrainDefs.
void TakeChartOfNewTerrainSet();

// Move cost 0 for the entries of the terrain set's transition symbols.
void ClearTransitionMoveCosts(std::vector<scenario::tecdefs_struct>& chart);

}  // namespace cwr
