#pragma once

#include <string>
#include <vector>

namespace cwr {

struct EditorBattle;
struct hextype_struct;

// A hex of the base terrain with -1 in every other word (no overlay, unit, structure, text,
// objective or marker).
hextype_struct EmptyHex(int baseTerrain);

// Appends a group with the editor's defaults (Attack, break point 30, release 15 / 1, formations
// 2, 2, 6, 8, icon "default.bmp"); returns its index.
int AddBattleGroup(const std::string& name, int side);
int AddBattleGroup(EditorBattle& battle, const std::string& name, int side);

// The reinforcement marker on the hex of the side's first unit entering after turn 1, stored in
// MarkerSymbolTable[4 + side]; the table entry unchanged when there is none.
int ReinforcementMarkerOfSide(int side);
int ReinforcementMarkerOfSide(EditorBattle& battle, int side);

// The lowest breakPoint of the groups the side's units name, kept to 30 below 0 and to 70 above
// 70; 70 when no unit of the side names a group.
int LowestBreakPointOfSide(int side);
int LowestBreakPointOfSide(const EditorBattle& battle, int side);

// Empties hexList and fills it with count hexes of all words 0; false when memory runs out.
bool AllocateHexes(int count);
bool AllocateHexes(EditorBattle& battle, int count);

void CopyUnitToClipboard(int unit);
// Copies every field of unit source over unit target; no hex changes.
void CopyUnitRecord(int source, int target);
// Removes the unit; later units move down and their hexes follow (TellUnitsRenumbered).
void DeleteUnit(int unit);
// Removes the structure and re-indexes the hexes.
void DeleteStructure(int structure);
// Clears the objective's hex and empties the whole objective list.
void RemoveObjective(int objective);
// Appends a copy of the clipboard unit on the hex, in its group when that is a group of its side
// in the open battle, else in its side's first group (-1 for none), arriving by the battle's last
// turn; -1 with an empty clipboard.
int PasteUnitAtHex(int hex);
// Sorts the battle's units by side, group and descending weight (a leader's rating counts ten
// times) with a selection sort and rebuilds its hexes' unitIndex; the new index of each old one.
std::vector<int> SortUnitsOf(EditorBattle& battle);
// SortUnitsOf on the open battle, telling the windows (TellUnitsRenumbered).
void SortUnits();
void SwapUnits(int a, int b);
int SideHasUnits(int side);
int CountUnitsOfSide(int side);

}  // namespace cwr
