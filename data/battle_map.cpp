/*
 * Does the hex arithmetic of a sample map and lays terrain symbols on its hexes. A hex is a single
 * number, counted row by row, so all of it depends on the shared cwr map size being set first.
 * WanderingPath yields a chain of neighbouring hexes, which LayLinear turns into overlay pieces.
 * Order matters for the finishing passes: the border wipes the overlays of edge hexes, and grass
 * goes only where no overlay lies yet.
 */
#include "data/battle_map.h"

#include "data/terrain_catalogue.h"
#include "scenario/editor_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace stock {

namespace {

// Neighbour offsets N, NE, SE, S, SW, NW for even and odd columns.
constexpr int columnStep[6] = {0, 1, 1, 0, -1, -1};
// From an even column, NE climbs a row and SE stays level; from an odd column, which lies half a
// hex lower, NE stays level and SE drops a row.
constexpr int rowStepEven[6] = {-1, -1, 0, 1, 0, -1};
constexpr int rowStepOdd[6] = {-1, 0, 1, 1, 1, 0};
constexpr std::string_view sideNames[6] = {"N", "NE", "SE", "S", "SW", "NW"};

struct Point2 {
    double x;
    double y;
};

// Where a hex's centre stands, in hex heights.
Point2 CentreOf(int hex) {
    // Columns stand 0.866 (half the root of 3) hex heights apart. Column 3, row 2 gives x 2.598
    // and y 2.5.
    int c = ColumnOf(hex);
    return {c * 0.866, RowOf(hex) + (c % 2 == 1 ? 0.5 : 0.0)};
}

cwr::hextype_struct& Hex(int hex) {
    return cwr::hexList.at(static_cast<std::size_t>(hex));
}

// Cube coordinates of a hex of the odd-columns-lower layout.
std::array<int, 3> Cube(int hex) {
    int c = ColumnOf(hex);
    int r = RowOf(hex);
    int x = c;
    // Takes out the half-row shift of the columns, so the three coordinates sum to 0. Column 3,
    // row 2 becomes (3, -4, 1).
    int z = r - (c - (c & 1)) / 2;
    return {x, -x - z, z};
}

// The side must be 0 to 5, since it indexes sideNames unchecked. Side 1 of "Road" asks for "Road
// (NE)" with number 2.
int Piece(std::string_view group, int side) {
    return StockTerrainSymbol(std::string(group) + " (" + std::string(sideNames[side]) + ")",
                              side + 1);
}

}  // namespace

int HexAt(int column, int row) {
    if (column < 0 || row < 0 || column >= cwr::mapColumns || row >= cwr::mapRows) {
        return -1;
    }
    // On 32 columns, column 3 of row 2 is hex 67.
    return row * cwr::mapColumns + column;
}

int ColumnOf(int hex) {
    return hex % cwr::mapColumns;
}

int RowOf(int hex) {
    return hex / cwr::mapColumns;
}

int Neighbour(int hex, int side) {
    int c = ColumnOf(hex);
    int r = RowOf(hex);
    int dr = (c % 2 == 0 ? rowStepEven : rowStepOdd)[side];
    return HexAt(c + columnStep[side], r + dr);
}

int SideTowards(int a, int b) {
    for (int s = 0; s < 6; ++s) {
        if (Neighbour(a, s) == b) {
            return s;
        }
    }
    return -1;
}

int HexDistance(int a, int b) {
    auto p = Cube(a);
    auto q = Cube(b);
    // The largest of the three differences is the number of steps: from column 0, row 0 to column
    // 3, row 2 it is 4.
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

bool IsEdge(int hex) {
    int c = ColumnOf(hex);
    int r = RowOf(hex);
    return c == 0 || r == 0 || c == cwr::mapColumns - 1 || r == cwr::mapRows - 1;
}

bool HasOverlay(int hex, int symbol) {
    const auto& layers = Hex(hex).overlay;
    return std::find(layers.begin(), layers.end(), symbol) != layers.end();
}

bool HasAnyOverlay(int hex) {
    const auto& layers = Hex(hex).overlay;
    // A negative layer is an empty one.
    return std::any_of(layers.begin(), layers.end(), [](int s) { return s >= 0; });
}

bool AddOverlay(int hex, int symbol) {
    if (HasOverlay(hex, symbol)) {
        return false;
    }
    for (int& layer : Hex(hex).overlay) {
        if (layer < 0) {
            layer = symbol;
            return true;
        }
    }
    return false;
}

void ForEachWithin(int centre, int radius, const std::function<void(int, int)>& f) {
    int c = ColumnOf(centre);
    int r = RowOf(centre);
    for (int dc = -radius; dc <= radius; ++dc) {
        // The box is only a rough cover; the distance test cuts it to shape. Hexes come column by
        // column, top to bottom, and NearestFree settles its ties by that order.
        for (int dr = -radius - 1; dr <= radius + 1; ++dr) {
            int hex = HexAt(c + dc, r + dr);
            if (hex < 0) {
                continue;
            }
            int d = HexDistance(centre, hex);
            if (d <= radius) {
                f(hex, d);
            }
        }
    }
}

std::vector<int> WanderingPath(int from, int to, double wander, MapRandom& random) {
    std::vector<int> path{from};
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The path keeps near the straight line from its start, with a slow drift that wander sets.
    Point2 a = CentreOf(from);
    Point2 b = CentreOf(to);
    double drift = 0;
    int here = from;
    int guard = 4 * (cwr::mapColumns + cwr::mapRows);
    while (here != to && guard-- > 0) {
        // Drift is the wanted distance from the straight line, at most 1.5 hex heights to either
        // side. A wander of 0 keeps it at 0.
        drift = std::clamp(drift + (chance(random) - 0.5) * wander, -1.5, 1.5);
        int d = HexDistance(here, to);
        int best = -1;
        double bestScore = 1e9;
        for (int s = 0; s < 6; ++s) {
            int n = Neighbour(here, s);
            // Only steps that come strictly nearer to the goal count, so the walk never doubles
            // back.
            if (n < 0 || HexDistance(n, to) >= d) {
                continue;
            }
            Point2 p = CentreOf(n);
            double len = std::hypot(b.x - a.x, b.y - a.y);
            // Signed distance of the candidate from the line between the two ends: the cross
            // product divided by the line's length.
            double off =
                len > 0 ? ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len : 0.0;
            double score = std::abs(off - drift);
            if (score < bestScore) {
                bestScore = score;
                best = n;
            }
        }
        here = best;
        path.push_back(here);
    }
    return path;
}

void LayLinear(std::string_view group, const std::vector<int>& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        int hex = path[i];
        // Consecutive hexes of the path must be neighbours, otherwise SideTowards gives -1, which
        // Piece cannot take. Where paths share a piece, AddOverlay lays it once.
        for (int other : {i > 0 ? path[i - 1] : -1, i + 1 < path.size() ? path[i + 1] : -1}) {
            if (other >= 0) {
                AddOverlay(hex, Piece(group, SideTowards(hex, other)));
            }
        }
        // An end on the map edge runs on out of the map.
        if ((i == 0 || i + 1 == path.size()) && IsEdge(hex) && path.size() > 1) {
            int inner = i == 0 ? path[1] : path[i - 1];
            // The side opposite the inner neighbour: if that lies SE (2), the piece goes NW (5).
            int out = (SideTowards(hex, inner) + 3) % 6;
            AddOverlay(hex, Piece(group, out));
        }
    }
}

void PlaceMapBorder() {
    int columns = cwr::mapColumns;
    int rows = cwr::mapRows;
    for (int hex = 0; hex < columns * rows; ++hex) {
        if (!IsEdge(hex)) {
            continue;
        }
        int c = ColumnOf(hex);
        int r = RowOf(hex);
        bool even = c % 2 == 0;
        int symbol = 0;
        // The outer columns come first and settle the corners, so the top and bottom branches see
        // only the columns between. Even and odd columns need different symbols because of their
        // half-hex shift; column 0 is always even.
        if (c == 0) {
            symbol = r == 0 ? 162 : r == rows - 1 ? 161 : 21;
        } else if (c == columns - 1) {
            symbol = r == 0 ? (even ? 210 : 209) : r == rows - 1 ? (even ? 211 : 208) : 206;
        } else if (r == 0) {
            symbol = even ? 205 : 114;
        } else {
            symbol = even ? 204 : 207;
        }
        Hex(hex).baseTerrain = symbol;
        Hex(hex).overlay.fill(-1);
    }
}

void PlaceGrass(MapRandom& random) {
    const int noGrass[] = {6, 89, 94, 61, 110};
    const int grass[] = {143, 152, 153, 154, 155};
    std::uniform_int_distribution<int> roll(0, 99);
    for (int hex = 0; hex < cwr::mapColumns * cwr::mapRows; ++hex) {
        int base = Hex(hex).baseTerrain;
        if (IsEdge(hex) || HasAnyOverlay(hex) ||
            std::find(std::begin(noGrass), std::end(noGrass), base) != std::end(noGrass)) {
            continue;
        }
        // Passes for 51 to 99, or 49 rolls in 100. The second roll picks one of the five grasses
        // with equal chance, as 100 divides evenly by 5.
        if (roll(random) > 50) {
            AddOverlay(hex, grass[roll(random) % 5]);
        }
    }
}

void PlaceShores() {
    const int water = 6;
    for (int hex = 0; hex < cwr::mapColumns * cwr::mapRows; ++hex) {
        if (Hex(hex).baseTerrain == water || IsEdge(hex)) {
            continue;
        }
        // One piece for each side on water, so a hex with water to its N and NE gets two. A piece
        // that finds no empty layer is dropped.
        for (int s = 0; s < 6; ++s) {
            int n = Neighbour(hex, s);
            if (n >= 0 && Hex(n).baseTerrain == water) {
                AddOverlay(hex, Piece("Shore", s));
            }
        }
    }
}

}  // namespace stock
