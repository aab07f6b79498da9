#pragma once

#include "data/canvas.h"

#include <array>
#include <cstdint>
#include <vector>

namespace stock {

struct CellSize {
    int width = 0;
    int height = 0;
};

// The terrain cell of each zoom level (symbol 0's cell). Widths are multiples of five so that
// the hexagon's slanted sides, a fifth of the width, meet exactly at the column step.
inline constexpr std::array<CellSize, 3> terrainCellSizes{{{25, 22}, {45, 40}, {60, 52}}};
// Unit symbols, counter boxes: square, per zoom level.
inline constexpr std::array<int, 3> unitCellSizes{9, 35, 50};
// Cell shape of the stock terrain set: hexes, odd columns half a hex lower.
inline constexpr int stockTerrainCellShape = 1;
// Cells per sheet row, as the symbol editor lays out sets it grows.
inline constexpr int cellsPerSheetRow = 50;

// Hexsides in the order of linear pieces and transitions.
enum class Side { N, NE, SE, S, SW, NW };
inline constexpr int sideCount = 6;

// A hexagonal cell of one zoom level: its outline corners (pixel centres), the inside mask that
// the symbol editor builds for the same cell, and helpers for the sides.
class HexCell {
public:
    HexCell(CellSize size, int zoom);

    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    int zoom() const { return m_zoom; }
    // Scale relative to the largest zoom level's cell height.
    double scale() const { return m_size.height / 52.0; }
    Point centre() const { return {m_size.width / 2.0, m_size.height / 2.0}; }

    // Corner k (0 = top-left, then clockwise) in pixel-centre coordinates.
    Point corner(int k) const;
    // The two corners of a side, in clockwise order, and its midpoint.
    Point sideStart(Side s) const;
    Point sideEnd(Side s) const;
    Point sideMid(Side s) const;
    // A point on the way from the centre to the midpoint of a side (t = 0 centre, 1 side).
    Point towards(Side s, double t) const;
    // The outline's corners as a polygon, shrunk towards the centre by inset pixels.
    std::vector<Point> polygon(double inset = 0) const;

    // True on the outline and inside it.
    bool inside(int x, int y) const;
    // Makes everything outside the hexagon transparent.
    void clip(Canvas& canvas) const;

private:
    CellSize m_size;
    int m_zoom = 0;
    std::array<Point, 6> m_corners{};
    std::vector<std::uint8_t> m_inside;
};

}  // namespace stock
