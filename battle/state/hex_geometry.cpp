#include "battle/state/hex_geometry.h"

#include "battle/state/battle_records.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace yrk {

std::array<int, 6> neighbourHexes{};
int currentHexRow = 0;
int currentHexColumn = 0;

namespace {

int Columns() {
    return mapDisplay.columns;
}

bool InsideMap(int hex) {
    return hex >= 0 && hex < mapDisplay.hexCount;
}

// The neighbour by the arithmetic alone, before the map bounds are applied, of a hex in the
// given column.
int RawNeighbour(int direction, int hex, int column) {
    const int c = Columns();
    const bool odd = column % 2 != 0;
    switch (direction) {
        case dirN:
            return hex - c;
        case dirNE:
            return odd ? hex + 1 : hex - c + 1;
        case dirSE:
            return odd ? hex + c + 1 : hex + 1;
        case dirS:
            return hex + c;
        case dirSW:
            return odd ? hex + c - 1 : hex - 1;
        case dirNW:
            return odd ? hex - 1 : hex - c - 1;
        default:
            return -1;
    }
}

int RawNeighbour(int direction, int hex) {
    return RawNeighbour(direction, hex, hex % Columns());
}

// The straight walk from a towards b, both on the map, until it reaches b or leaves the map: the
// passes it made, each writing the hex it reaches to `hexes` when given. Each pass moves the row
// or the column (or both) one towards b's, so there are at most as many passes as rows and
// columns between the two. Rows and columns are plain integers, which the checking build keeps
// in registers.
int WalkStraight(int a, int b, int* hexes) {
    const int c = Columns();
    const int count = mapDisplay.hexCount;
    const int rb = b / c;
    const int cb = b - rb * c;
    int rn = a / c;
    int cn = a - rn * c;
    for (int passes = 1;; ++passes) {
        const int dr = std::abs(rn - rb);
        const int dc = std::abs(cn - cb);
        if (rn == rb) {
            cn += cn > cb ? -1 : 1;
        } else if (cn == cb) {
            rn += rn > rb ? -1 : 1;
        } else {
            // The diagonal neighbour towards b: below an odd column's lies a row down, above an
            // even column's a row up.
            const bool below = rb > rn;
            const bool odd = cn % 2 != 0;
            const int row = rn + (below ? (odd ? 1 : 0) : (odd ? 0 : -1));
            const int column = cn + (cb > cn ? 1 : -1);
            if ((row == rb && column == cb) || dr < dc || (dr == rb && dc == cb)) {
                rn = row;
                cn = column;
            } else {
                rn += below ? 1 : -1;
            }
        }
        const int n = rn * c + cn;
        if (hexes != nullptr) {
            hexes[passes - 1] = n;
        }
        if (n == b || n < 0 || n >= count) {  // b reached or the map left
            return passes;
        }
    }
}

}  // namespace

void SetCurrentRowCol(int hex) {
    HexToRowCol(hex, currentHexRow, currentHexColumn);
}

bool IsEdgeHex(int hex) {
    const RowCol at = RowColOf(hex);
    return at.row == 0 || at.column == 0 || at.row == mapDisplay.rows - 1 ||
           at.column == mapDisplay.columns - 1;
}

int GetNeighbourHex(int direction, int hex) {
    if (Columns() <= 0 || !InsideMap(hex)) {
        return -1;
    }
    const int n = RawNeighbour(direction, hex);
    return InsideMap(n) ? n : -1;
}

void FillNeighbourHexes(int hex) {
    for (int d = dirN; d <= dirNW; ++d) {
        neighbourHexes[static_cast<std::size_t>(d - 1)] = GetNeighbourHex(d, hex);
    }
}

void ListNeighbourHexes(int hex, std::vector<int>& out) {
    out.clear();
    if (Columns() <= 0 || !InsideMap(hex)) {
        return;
    }
    const int column = hex % Columns();
    for (int d = dirN; d <= dirNW; ++d) {
        const int n = RawNeighbour(d, hex, column);
        if (InsideMap(n)) {
            out.push_back(n);
        }
    }
}

bool AreHexesAdjacent(int a, int b) {
    return NeighbourDirection(a, b) != 0;
}

int NeighbourDirection(int a, int b) {
    const int c = Columns();
    // A neighbour's index is at most a row and one more away.
    if (b < 0 || c <= 0 || !InsideMap(a) || !InsideMap(b) || std::abs(b - a) > c + 1) {
        return 0;
    }
    const int column = a % c;
    for (int d = dirN; d <= dirNW; ++d) {
        if (RawNeighbour(d, a, column) == b) {
            return d;
        }
    }
    return 0;
}

int GetUnitRange(int unitA, int unitB) {
    return GetHexRange(UnitAt(unitA).hexIndex, UnitAt(unitB).hexIndex);
}

bool GetHexLine(int a, int b, std::vector<int>& out) {
    out.clear();
    if (a == b) {
        return true;
    }
    if (AreHexesAdjacent(a, b)) {
        out.push_back(b);
        return true;
    }
    if (Columns() <= 0 || !InsideMap(a) || !InsideMap(b)) {
        return false;
    }
    out.resize(static_cast<std::size_t>(GetRowDistance(a, b) + GetColumnDistance(a, b)));
    out.resize(static_cast<std::size_t>(WalkStraight(a, b, out.data())));
    if (out.back() == b) {
        return true;
    }
    out.pop_back();  // the pass that left the map
    return false;
}

int GetHexPathDistance(int a, int b) {
    if (a == b || AreHexesAdjacent(a, b) || !InsideMap(a) || !InsideMap(b)) {
        return 0;
    }
    return WalkStraight(a, b, nullptr) - 1;
}

int GetUnitPathDistance(int unitA, int unitB) {
    if (unitA < 0 || unitB < 0) {
        return -1;
    }
    return GetHexPathDistance(UnitAt(unitA).hexIndex, UnitAt(unitB).hexIndex);
}

int PercentRoundedUp(int a, int b) {
    if (b == 0) {
        return 0;
    }
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    return static_cast<int>(std::ceil(fa * 100.0f / fb));
}

}  // namespace yrk
