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

// The neighbour by the arithmetic alone, before the map bounds are applied.
int RawNeighbour(int direction, int hex) {
    const int c = Columns();
    const bool odd = (hex % c) % 2 != 0;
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

// One pass of the straight walk from n towards b.
int NextWalkHex(int n, int b) {
    const int c = Columns();
    int rn = 0, cn = 0, rb = 0, cb = 0;
    HexToRowCol(n, rn, cn);
    HexToRowCol(b, rb, cb);
    const int dr = std::abs(rn - rb);
    const int dc = std::abs(cn - cb);
    if (rn == rb) {
        return cn > cb ? n - 1 : n + 1;
    }
    if (cn == cb) {
        return rn > rb ? n - c : n + c;
    }
    const bool below = rb > rn;
    const int diagonal =
        below ? RawNeighbour(cb > cn ? dirSE : dirSW, n) : RawNeighbour(cb > cn ? dirNE : dirNW, n);
    if (diagonal == b || dr < dc || (dr == rb && dc == cb)) {
        return diagonal;
    }
    return below ? n + c : n - c;
}

}  // namespace

void SetCurrentRowCol(int hex) {
    HexToRowCol(hex, currentHexRow, currentHexColumn);
}

void HexToRowCol(int hex, int& row, int& column) {
    const int c = Columns();
    if (c <= 0) {
        row = 0;
        column = 0;
        return;
    }
    row = hex / c;
    column = hex - row * c;
}

bool IsEdgeHex(int hex) {
    int row = 0, column = 0;
    HexToRowCol(hex, row, column);
    return row == 0 || column == 0 || row == mapDisplay.rows - 1 ||
           column == mapDisplay.columns - 1;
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
    for (int d = dirN; d <= dirNW; ++d) {
        const int n = RawNeighbour(d, hex);
        if (InsideMap(n)) {
            out.push_back(n);
        }
    }
}

bool AreHexesAdjacent(int a, int b) {
    return NeighbourDirection(a, b) != 0;
}

int NeighbourDirection(int a, int b) {
    if (b < 0) {
        return 0;
    }
    for (int d = dirN; d <= dirNW; ++d) {
        if (GetNeighbourHex(d, a) == b) {
            return d;
        }
    }
    return 0;
}

int GetHexRange(int a, int b) {
    return std::max(GetColumnDistance(a, b), GetRowDistance(a, b));
}

int GetUnitRange(int unitA, int unitB) {
    return GetHexRange(UnitAt(unitA).hexIndex, UnitAt(unitB).hexIndex);
}

int GetColumnDistance(int a, int b) {
    int ra = 0, ca = 0, rb = 0, cb = 0;
    HexToRowCol(a, ra, ca);
    HexToRowCol(b, rb, cb);
    return std::abs(ca - cb);
}

int GetRowDistance(int a, int b) {
    int ra = 0, ca = 0, rb = 0, cb = 0;
    HexToRowCol(a, ra, ca);
    HexToRowCol(b, rb, cb);
    return std::abs(ra - rb);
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
    int n = a;
    while (true) {
        n = NextWalkHex(n, b);
        if (!InsideMap(n)) {
            return false;
        }
        out.push_back(n);
        if (n == b) {
            return true;
        }
    }
}

int GetHexPathDistance(int a, int b) {
    if (a == b || AreHexesAdjacent(a, b) || !InsideMap(a) || !InsideMap(b)) {
        return 0;
    }
    int steps = 0;
    int n = a;
    while (n != b && InsideMap(n)) {
        n = NextWalkHex(n, b);
        ++steps;
    }
    return steps - 1;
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
