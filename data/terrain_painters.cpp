/*
 * Renders one terrain symbol into a hexagonal cell and supplies the trees, rocks, houses and
 * scattered positions that pictures can be composed from. The entry point clears the canvas,
 * offers the definition to the painter families in turn and clips last, so a painter may draw past
 * the outline. The shared pieces work in canvas coordinates and keep no state between calls; their
 * irregular shapes and positions come from seeded noise.
 */
#include "data/terrain_painters.h"

#include <cmath>

namespace stock {

void PaintTerrainSymbol(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def) {
    canvas.fill(transparent);
    // The first family to return true ends the chain; marks come last and their result is ignored.
    if (!PaintGround(canvas, cell, def) && !PaintOverlay(canvas, cell, def) &&
        !PaintFeature(canvas, cell, def)) {
        PaintMark(canvas, cell, def);
    }
    cell.clip(canvas);
}

void PaintTree(Canvas& canvas, double x, double y, double r, const Ramp& crown, Colour trunk) {
    // Below a radius of 2.5 the trunk and highlight are left out; from there on the crown needs
    // three shades. The trunk goes first so that the crown covers its top.
    if (r >= 2.5) {
        canvas.fillRect(x - r * 0.18, y + r * 0.4, std::max(1.0, r * 0.36), r * 0.8, trunk);
    }
    canvas.fillCircle(x, y, r, crown[0]);
    canvas.fillCircle(x - r * 0.12, y - r * 0.12, r * 0.82, crown[1]);
    if (r >= 2.5) {
        canvas.fillCircle(x - r * 0.3, y - r * 0.32, r * 0.42, crown[2]);
    }
}

void PaintRock(Canvas& canvas, double x, double y, double r, int seed, const Ramp& stone) {
    std::vector<Point> outline;
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * 3.14159265 / 7 + LatticeNoise(i, 3, seed);
        double k = 0.75 + 0.35 * LatticeNoise(i, 5, seed);
        outline.push_back({x + std::cos(a) * r * k, y + std::sin(a) * r * k * 0.8});
    }
    canvas.fillPolygon(outline, stone[0]);
    // The same corners are reused, pulled in and shifted up and left, so stone[0] stays visible
    // mainly at the lower right.
    for (Point& p : outline) {
        p = {x + (p.x - x) * 0.72 - r * 0.12, y + (p.y - y) * 0.65 - r * 0.14};
    }
    canvas.fillPolygon(outline, stone[stone.size() / 2]);
    if (r >= 3) {
        canvas.fillCircle(x - r * 0.3, y - r * 0.32, r * 0.28, stone[stone.size() - 1]);
    }
}

void PaintHouse(Canvas& canvas, double x, double y, double w, double h, Colour wall, Colour roof,
                Colour roofShade) {
    // (x, y) is the top-left of the walls; the roof rises above them.
    double roofH = h * 0.7;
    canvas.fillRect(x, y, w, h, wall);
    canvas.fillPolygon({{x - w * 0.08, y + 0.5}, {x + w * 0.5, y - roofH}, {x + w * 1.08, y + 0.5}},
                       roof);
    canvas.fillPolygon({{x + w * 0.5, y - roofH}, {x + w * 1.08, y + 0.5}, {x + w * 0.5, y + 0.5}},
                       roofShade);
    if (w >= 6) {
        canvas.fillRect(x + w * 0.4, y + h * 0.45, std::max(1.0, w * 0.2), h * 0.55,
                        MakeColour(70, 50, 34));
    }
}

std::vector<Point> ScatterInHex(const HexCell& cell, int count, double spacing, double margin,
                                int seed) {
    std::vector<Point> points;
    std::vector<Point> hex = cell.polygon(margin);
    // The sign test needs a convex outline running clockwise on screen; a point exactly on an edge
    // counts as inside.
    auto inHex = [&](Point p) {
        for (std::size_t i = 0; i < hex.size(); ++i) {
            const Point& a = hex[i];
            const Point& b = hex[(i + 1) % hex.size()];
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) {
                return false;
            }
        }
        return true;
    };
    // Gives up after 400 tries, so a crowded hexagon can yield fewer than count points.
    for (int attempt = 0; attempt < 400 && static_cast<int>(points.size()) < count; ++attempt) {
        Point p{LatticeNoise(attempt, 1, seed) * cell.width(),
                LatticeNoise(attempt, 2, seed) * cell.height()};
        if (!inHex(p)) {
            continue;
        }
        bool clear = true;
        for (const Point& q : points) {
            if (std::hypot(q.x - p.x, q.y - p.y) < spacing) {
                clear = false;
            }
        }
        if (clear) {
            points.push_back(p);
        }
    }
    return points;
}

}  // namespace stock
