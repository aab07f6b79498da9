#pragma once

#include <cstddef>
#include <vector>

namespace yrk {

struct hextype_struct;

// Marks every hex the unit can still reach this segment (reached, predecessor, pathCost) by a
// breadth-first flood over usable terrain; the first visit of a hex fixes its cost. Returns
// the number of hexes marked, -1 when the unit has moved and stands in an enemy zone of control.
int ComputeMovementRange(int unit);
// The same, with the hexes it marked reached in ascending order (the map holds no others).
int ComputeMovementRange(int unit, std::vector<int>& reached);
// The same flood, stopped as soon as the hex is marked: the marks of the hex and of the way to it
// are those ComputeMovementRange leaves; hexes it had not got to by then stay unmarked. True when
// the hex is marked reached. For trials that ask about one hex.
bool MarkReachTo(int unit, int hex);
// The same for the next flood of a run in which, since the last flood, nothing changed but the
// hexes of units that moved (`moved`: the hexes they left and entered): the marks and zones it
// leaves are those of MarkReachTo, the zones brought up to date around those hexes only.
bool MarkReachToAfterMoves(int unit, int hex, const std::vector<int>& moved);
// What a flood does before it spreads: clears the marks the last searches left and marks the
// zones of control of the units as they stand.
void StartMovementSearch();
// A breadth-first search over usable terrain that ignores costs, zones of control and units;
// true when `to` is reached, with the path from the hex before `to` back to `from`.
bool FindHexPath(int from, int to, std::vector<int>& path);
// The hex of the path to the target nearest to the target that the unit can reach now; -1
// when none.
int FirstReachableHexOnPath(int unit, int target);

// The searches here and the zones of control keep lists of the hexes they marked, and the next
// flood clears only those. Whoever writes those marks otherwise, or replaces hexList as a whole,
// calls this: the next flood then clears the whole map, and the marks are nobody's reach.
void ForgetMarkedSearchHexes();
// Adds the hex to the zones' list (for writers of the zones of control).
void NoteMarkedSearchHex(int hex);

// The hexes marked reached by the searches, in ascending order (the listed ones only while the
// list holds: the map holds no others).
void ListReachedHexes(std::vector<int>& hexes);
// True when the hex is marked reached by the last search and holds no unit.
bool IsReachedAndFree(int hex);
// The unit whose reach the hexes' marks hold (by its last ComputeMovementRange); -1 once another
// search has marked them since.
int MarkedReachUnit();

// What the searches know of the marks they left (the hexes they marked, whose reach it is), kept
// with a copy of hexList so that both can be put back together.
struct SearchMarksState {
    std::vector<int> reach;
    std::vector<int> zones;
    const hextype_struct* map = nullptr;
    std::size_t size = 0;
    bool valid = false;
    int reachUnit = -1;
};
SearchMarksState TakeSearchMarksState();
void PutBackSearchMarksState(const SearchMarksState& state);

// hexList becomes a copy of hexListBackup, with who stood over whom.
void RestoreHexSnapshot();

// hexList becomes n hexes with every word 0.
bool ResetHexArray(int n);

}  // namespace yrk
