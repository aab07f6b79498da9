#pragma once

#include "battle/state/map_display.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace yrk {

// Directions of the six neighbours.
enum HexDirection : int {
    dirN = 1,
    dirNE = 2,
    dirSE = 3,
    dirS = 4,
    dirSW = 5,
    dirNW = 6,
};

// The neighbours of the last hex given to FillNeighbourHexes, in direction order N..NW.
extern std::array<int, 6> neighbourHexes;
// Row and column of the last hex given to SetCurrentRowCol.
extern int currentHexRow;
extern int currentHexColumn;

// The row and the column of a hex.
struct RowCol {
    int row = 0;
    int column = 0;
};

// Row and column of the hex by the map's columns; 0 and 0 while the map has none.
inline RowCol RowColOf(int hex) {
    const int c = mapDisplay.columns;
    if (c <= 0) {
        return {};
    }
    const int row = hex / c;
    return {row, hex - row * c};
}

void SetCurrentRowCol(int hex);
inline void HexToRowCol(int hex, int& row, int& column) {
    const RowCol at = RowColOf(hex);
    row = at.row;
    column = at.column;
}
// In the first or last row or column of the map.
bool IsEdgeHex(int hex);
// The neighbour in a direction 1..6; -1 outside the map. Left and right map edges wrap onto
// the neighbouring row, as the arithmetic gives; the outer ring is made of edge hexes.
int GetNeighbourHex(int direction, int hex);
void FillNeighbourHexes(int hex);
// The neighbours inside the map, in direction order.
void ListNeighbourHexes(int hex, std::vector<int>& out);
bool AreHexesAdjacent(int a, int b);
// The direction (1..6) in which b neighbours a, 0 when it does not.
int NeighbourDirection(int a, int b);

inline int GetColumnDistance(int a, int b) {
    return std::abs(RowColOf(a).column - RowColOf(b).column);
}
inline int GetRowDistance(int a, int b) {
    return std::abs(RowColOf(a).row - RowColOf(b).row);
}
// The larger of the column and the row difference.
inline int GetHexRange(int a, int b) {
    const RowCol at = RowColOf(a);
    const RowCol to = RowColOf(b);
    return std::max(std::abs(at.column - to.column), std::abs(at.row - to.row));
}
int GetUnitRange(int unitA, int unitB);
// The straight hex walk from a (excluded) to b (included); true when it reaches b.
bool GetHexLine(int a, int b, std::vector<int>& out);
// The steps of the straight walk less one; 0 for the same or an adjacent hex.
int GetHexPathDistance(int a, int b);
// -1 when either unit index is negative, else GetHexPathDistance of their hexes.
int GetUnitPathDistance(int unitA, int unitB);

// ceil(a x 100 / b) in single precision; 0 when b is 0.
int PercentRoundedUp(int a, int b);

}  // namespace yrk
