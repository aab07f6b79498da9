/*
 * Works out the geometry of one hexagonal terrain cell. The constructor derives six corners and a
 * pixel mask from the same integer coordinates; the side helpers and polygon then read the
 * corners, while inside and clip read the mask.
 */
#include "data/hex_cell.h"

#include <cmath>

namespace stock {

namespace {

constexpr Colour maskWhite = MakeColour(255, 255, 255);
constexpr Colour maskBlack = MakeColour(0, 0, 0);

}  // namespace

HexCell::HexCell(CellSize size, int zoom) : m_size(size), m_zoom(zoom) {
    int w = size.width;
    int h = size.height;
    // For a 60 x 52 cell q is 12, r is 47 and m is 26, so the corners run clockwise from (12, 0)
    // and (47, 0) to (59, 26) and on round to (0, 26).
    int q = w / 5;
    int r = w - q - 1;
    int m = h / 2;
    std::array<std::array<int, 2>, 6> corners{
        {{q, 0}, {r, 0}, {w - 1, m}, {r, h - 1}, {q, h - 1}, {0, m}}};
    for (int k = 0; k < 6; ++k) {
        m_corners[static_cast<std::size_t>(k)] = {corners[static_cast<std::size_t>(k)][0] + 0.5,
                                                  corners[static_cast<std::size_t>(k)][1] + 0.5};
    }

    // The outline drawn in black on white, the inside flood-filled from the centre, inverted:
    // the same hex mask the symbol editor clips terrain cells with.
    platform::Raster work(w, h, maskWhite);
    for (int k = 0; k < 6; ++k) {
        const auto& a = corners[static_cast<std::size_t>(k)];
        const auto& b = corners[static_cast<std::size_t>((k + 1) % 6)];
        platform::DrawLine(work, a[0], a[1], b[0], b[1], maskBlack);
    }
    // The outline must be closed to hold the fill in. Outline and interior are then both black, so
    // black means inside when the mask is read.
    platform::FloodFillSurface(work, w / 2, h / 2, maskWhite, maskBlack);
    m_inside.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            m_inside[static_cast<std::size_t>(y * w + x)] =
                platform::IsPureBlack(work.pixel(x, y)) ? 1 : 0;
        }
    }
}

Point HexCell::corner(int k) const {
    // Wraps in both directions: sideEnd of NW asks for corner 6 and gets 0, and -1 gives 5.
    return m_corners[static_cast<std::size_t>(((k % 6) + 6) % 6)];
}

Point HexCell::sideStart(Side s) const {
    return corner(static_cast<int>(s));
}

Point HexCell::sideEnd(Side s) const {
    return corner(static_cast<int>(s) + 1);
}

Point HexCell::sideMid(Side s) const {
    Point a = sideStart(s);
    Point b = sideEnd(s);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

Point HexCell::towards(Side s, double t) const {
    Point c = centre();
    Point m = sideMid(s);
    return {c.x + (m.x - c.x) * t, c.y + (m.y - c.y) * t};
}

std::vector<Point> HexCell::polygon(double inset) const {
    std::vector<Point> points;
    Point c = centre();
    for (const Point& p : m_corners) {
        double dx = p.x - c.x;
        double dy = p.y - c.y;
        double len = std::sqrt(dx * dx + dy * dy);
        // The inset is measured from corner to centre, so the sides move in by somewhat less. An
        // inset longer than that distance puts the corner on the centre.
        double k = len > 0 ? std::max(0.0, len - inset) / len : 0.0;
        // A corner half a pixel outwards covers the outline pixels themselves.
        double grow = inset == 0 ? 0.5 / std::max(1.0, len) : 0.0;
        points.push_back({c.x + dx * (k + grow), c.y + dy * (k + grow)});
    }
    return points;
}

bool HexCell::inside(int x, int y) const {
    // The mask is one flat array, so without this test x = -1 would read the last pixel of the row
    // above.
    if (x < 0 || y < 0 || x >= m_size.width || y >= m_size.height) {
        return false;
    }
    return m_inside[static_cast<std::size_t>(y * m_size.width + x)] != 0;
}

void HexCell::clip(Canvas& canvas) const {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!inside(x, y)) {
                canvas.plot(x, y, transparent);
            }
        }
    }
}

}  // namespace stock
