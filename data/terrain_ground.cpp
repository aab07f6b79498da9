/*
 * Paints the base layer of a terrain hex: PaintGround picks a painter from the art kind, and the
 * painter writes straight into the canvas. Several painters lay a textured ramp with FillTextured
 * and then add speckles, pools, arcs or rocks, so the fill has to come first or it would wipe out
 * the details. The hill, map edge and map border painters make their own background instead.
 * Variety comes from fixed seeds, some with the variant added, and no state is kept between calls.
 */
#include "data/terrain_painters.h"

#include "data/palette.h"

#include <array>
#include <cmath>

namespace stock {

namespace {

using namespace palette;

// PaintOpenGround takes index 5 as the lightest green, so this ramp needs its six steps.
const Ramp groundGreen = Ramp::Between(MakeColour(78, 100, 44), MakeColour(136, 156, 78), 6);
const Ramp hillOchre = Ramp::Between(MakeColour(104, 100, 52), MakeColour(182, 170, 104), 7);
const Ramp highHillBrown = Ramp::Between(MakeColour(100, 80, 52), MakeColour(190, 168, 124), 7);
const Ramp water = Ramp::Between(MakeColour(26, 54, 104), MakeColour(74, 124, 176), 5);
const Colour waterGlint = MakeColour(150, 192, 222);
const Ramp marshGreen = Ramp::Between(MakeColour(78, 96, 62), MakeColour(118, 132, 84), 4);
const Ramp bogBrown = Ramp::Between(MakeColour(56, 54, 34), MakeColour(98, 90, 56), 4);
const Ramp sand = Ramp::Between(MakeColour(186, 164, 106), MakeColour(230, 214, 156), 4);
const Ramp rockyGround = Ramp::Between(MakeColour(100, 94, 80), MakeColour(148, 142, 124), 4);
// PaintMapBorder uses indexes 0 to 2, so slate can't have fewer than three steps.
const Ramp slate = Ramp::Between(MakeColour(30, 28, 36), MakeColour(56, 54, 66), 3);
const Colour reed = MakeColour(66, 84, 34);
const Colour reedTip = MakeColour(140, 112, 60);
const Colour rimGold = MakeColour(206, 172, 76);
const Colour rimGoldDark = MakeColour(140, 110, 40);

// Distance of a point from the hexagon's outline (positive inside).
double EdgeDistance(const HexCell& cell, double x, double y) {
    // A start value far larger than a cell, so the first side replaces it.
    double best = 1e9;
    for (int s = 0; s < sideCount; ++s) {
        Point a = cell.sideStart(static_cast<Side>(s));
        Point b = cell.sideEnd(static_cast<Side>(s));
        double dx = b.x - a.x;
        double dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        // The cross product divided by the side's length is the signed distance to the line
        // through that side. For a side from (0,0) to (10,0) and the point (5,3) it is 10 * 3 / 10
        // = 3. Inside is positive only while the sides run round the hexagon in that same
        // direction, and a side of zero length would divide by zero.
        double d = (dx * (y - a.y) - dy * (x - a.x)) / len;
        best = std::min(best, d);
    }
    // The smallest signed distance wins, so a single negative value is enough to mark a point as
    // outside.
    return best;
}

// Fills the hexagon with a textured ramp: light from the upper left, darker towards the rim.
void FillTextured(Canvas& canvas, const HexCell& cell, const Ramp& ramp, int seed, double contrast,
                  double rimShade) {
    // At scale 1 the grain is 7; small cells keep at least 2.
    double grain = std::max(2.0, 7 * cell.scale());
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            double n = Texture(x, y, grain, seed);
            // Contrast stretches or flattens the noise about 0.5, which alters the spread without
            // moving the middle brightness. With 0.9, a noise of 0.7 becomes 0.68.
            double light = 0.5 + (n - 0.5) * contrast;
            // Adds 0.08 in the upper left corner, nothing in the middle, and takes off almost 0.08
            // in the lower right corner.
            light -= 0.08 * ((x / static_cast<double>(cell.width())) +
                             (y / static_cast<double>(cell.height())) - 1);
            // The distance to the outline as a share of half the cell height, taken at the pixel's
            // centre. It is negative outside the hexagon, where the shading below keeps growing.
            double rim = EdgeDistance(cell, x + 0.5, y + 0.5) / (cell.height() * 0.5);
            // Shading begins where rim drops under 0.35. On the outline itself, a rimShade of 0.4
            // takes off 0.4 * 0.35 = 0.14. The result goes to the ramp without being clamped here.
            light -= rimShade * std::max(0.0, 0.35 - rim);
            canvas.plot(x, y, ramp.at(light));
        }
    }
}

// Plots c on each pixel whose noise falls below density, so density is roughly the share of pixels
// hit if the noise is spread evenly from 0 to 1. Two calls on one cell need different seeds, or
// the sparser one would land on pixels of the denser one.
void Speckle(Canvas& canvas, const HexCell& cell, double density, Colour c, int seed) {
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (LatticeNoise(x, y, seed) < density) {
                canvas.plot(x, y, c);
            }
        }
    }
}

// Variants differ in their seeds and in the amount of light speckles: variant 2 gives 0.015 +
// 0.012 = 0.027, against a fixed 0.012 for the dark ones.
void PaintOpenGround(Canvas& canvas, const HexCell& cell, int variant) {
    FillTextured(canvas, cell, groundGreen, 100 + variant, 0.9, 0.4);
    Speckle(canvas, cell, 0.015 + 0.006 * variant, groundGreen[5], 200 + variant);
    Speckle(canvas, cell, 0.012, groundGreen[0], 300 + variant);
}

// Hachures: short strokes from the rim inwards, as on old maps.
void Hachures(Canvas& canvas, const HexCell& cell, double inset, double length, Colour c,
              int seed) {
    Point centre = cell.centre();
    // At scale 1 there are 22 strokes; small cells keep at least 6.
    int strokes = std::max(6, static_cast<int>(22 * cell.scale()));
    for (int i = 0; i < strokes; ++i) {
        // The noise is weighted with 0.3 of the gap between strokes, so the spacing looks uneven
        // while the strokes keep their order round the hex.
        double a = 2 * 3.14159265 * (i + 0.3 * LatticeNoise(i, 9, seed)) / strokes;
        // The strokes start on an ellipse within the cell, not on the hexagon's sides. Their inner
        // ends use radii shortened by length, a little less in the vertical.
        double rx = cell.width() * 0.5 - inset;
        double ry = cell.height() * 0.5 - inset;
        double x0 = centre.x + std::cos(a) * rx;
        double y0 = centre.y + std::sin(a) * ry;
        double x1 = centre.x + std::cos(a) * (rx - length);
        double y1 = centre.y + std::sin(a) * (ry - length * 0.85);
        canvas.thinLine(x0, y0, x1, y1, c);
    }
}

// Shades the cell as a dome and draws the hachures over it. The high form takes the brown ramp and
// other seeds, and gets a ring and a bright summit as well.
void PaintHill(Canvas& canvas, const HexCell& cell, int variant, bool high) {
    const Ramp& ramp = high ? highHillBrown : hillOchre;
    Point c = cell.centre();
    double s = cell.scale();
    double grain = std::max(2.0, 8 * s);
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            // Adding 8 percent of the cell size moves the top of the dome up and left of the
            // centre, so that side looks lit. The division makes dx and dy about 1 at the cell's
            // edges.
            double dx = (x + 0.5 - c.x + cell.width() * 0.08) / (cell.width() * 0.5);
            double dy = (y + 0.5 - c.y + cell.height() * 0.08) / (cell.height() * 0.5);
            double dome = 1 - std::sqrt(dx * dx + dy * dy);
            double n = Texture(x, y, grain, 400 + variant + (high ? 50 : 0));
            // With a noise of 0.5 the top of the dome gets 0.3 + 0.55 = 0.85, and a point where
            // dome is 0 gets 0.3. Dome is negative in the corners, which turn darker still.
            canvas.plot(x, y, ramp.at(0.3 + dome * 0.55 + (n - 0.5) * 0.35));
        }
    }
    Hachures(canvas, cell, 1.5 * s, 7 * s, ramp[0], variant + (high ? 11 : 0));
    if (high) {
        // 6.3 is just over a full turn in radians, so the ring closes.
        canvas.arc(c.x - 2 * s, c.y - 2 * s, cell.width() * 0.22, cell.height() * 0.2, 0, 6.3,
                   std::max(1.0, s), ramp[1]);
        canvas.fillEllipse(c.x - 3 * s, c.y - 3 * s, cell.width() * 0.1, cell.height() * 0.08,
                           ramp[ramp.size() - 1]);
    }
}

void PaintWater(Canvas& canvas, const HexCell& cell) {
    FillTextured(canvas, cell, water, 500, 0.8, 0.6);
    double s = cell.scale();
    for (int i = 0; i < 5; ++i) {
        double x = cell.width() * (0.2 + 0.15 * i) + 3 * s * LatticeNoise(i, 1, 7);
        // The term (i * 3) % 5 runs 0, 3, 1, 4, 2, so the glints lie at 0.25, 0.61, 0.37, 0.73 and
        // 0.49 of the height and do not form a slanting row.
        double y = cell.height() * (0.25 + 0.12 * ((i * 3) % 5));
        canvas.arc(x, y + 2 * s, 3.5 * s, 2 * s, 3.6, 5.8, std::max(1.0, 0.9 * s), waterGlint);
    }
}

// Marsh and bog share the steps but have their own ramp, seeds and counts. Pools come before reeds
// so that the stems stand in front of the water.
void PaintMarsh(Canvas& canvas, const HexCell& cell, bool bog) {
    const Ramp& base = bog ? bogBrown : marshGreen;
    FillTextured(canvas, cell, base, bog ? 610 : 600, 0.9, 0.3);
    double s = cell.scale();
    int pools = bog ? 5 : 4;
    for (const Point& p : ScatterInHex(cell, pools, 11 * s, 4 * s, bog ? 61 : 60)) {
        Colour pool = bog ? MakeColour(38, 42, 32) : water[1];
        canvas.fillEllipse(p.x, p.y, 6 * s, 2.8 * s, pool);
        // A second, smaller ellipse to one side breaks the regular outline of the pool.
        canvas.fillEllipse(p.x + 3.5 * s, p.y + 1.6 * s, 3.5 * s, 2 * s, pool);
        if (!bog && s > 0.5) {
            canvas.fillEllipse(p.x - 1.5 * s, p.y - 0.8 * s, 2.5 * s, 0.8 * s, water[3]);
        }
    }
    for (const Point& p : ScatterInHex(cell, bog ? 7 : 10, 6 * s, 3 * s, bog ? 71 : 70)) {
        double h = 5 * s;
        // Three strokes share one foot: the middle one is 5 * s high, and the outer two lean away
        // and reach 0.8 of that.
        canvas.thinLine(p.x, p.y, p.x, p.y - h, reed);
        canvas.thinLine(p.x, p.y, p.x - 1.5 * s, p.y - h * 0.8, reed);
        canvas.thinLine(p.x, p.y, p.x + 1.5 * s, p.y - h * 0.8, reed);
        if (s > 0.6) {
            canvas.plot(p.x, p.y - h, reedTip);
        }
    }
}

void PaintSand(Canvas& canvas, const HexCell& cell) {
    FillTextured(canvas, cell, sand, 700, 0.7, 0.3);
    Speckle(canvas, cell, 0.05, sand[0], 701);
    double s = cell.scale();
    for (int i = 0; i < 3; ++i) {
        // The ripples lie at 0.3, 0.5 and 0.7 of the height, each with its arc centre 6 * s lower.
        double y = cell.height() * (0.3 + 0.2 * i);
        canvas.arc(cell.width() * 0.5, y + 6 * s, cell.width() * 0.3, 5 * s, 3.5, 5.9,
                   std::max(1.0, 0.8 * s), sand[1]);
    }
}

void PaintRocky(Canvas& canvas, const HexCell& cell) {
    FillTextured(canvas, cell, rockyGround, 800, 0.9, 0.3);
    double s = cell.scale();
    int i = 0;
    for (const Point& p : ScatterInHex(cell, 7, 9 * s, 4 * s, 81)) {
        // The noise varies the size, and adding i gives each rock a seed of its own.
        PaintRock(canvas, p.x, p.y, (2.5 + 1.5 * LatticeNoise(i, 0, 82)) * s, 83 + i, stone);
        ++i;
    }
}

void PaintMapEdge(Canvas& canvas, const HexCell& cell) {
    canvas.fill(slate[0]);
    double step = std::max(3.0, 6 * cell.scale());
    // Each line climbs at 45 degrees over the full height. The first starts one cell height to the
    // left of the canvas, since starting at 0 would leave the upper left corner bare.
    for (double d = -cell.height(); d < cell.width(); d += step) {
        canvas.thinLine(d, cell.height(), d + cell.height(), 0, slate[1]);
    }
}

// Which sides of a border hex face the playing area, worked out on a small map for the place
// each border symbol stands at.
std::array<bool, 6> BorderRims(int symbol) {
    struct Place {
        int column;
        int row;
        // Set to 10 or 11 because it decides whether the last column is odd or even, and that
        // changes which neighbours are found below.
        int columns;
    };
    constexpr int rows = 8;
    Place p{};
    switch (symbol) {
        case 162:
            p = {0, 0, 10};
            break;
        case 161:
            p = {0, rows - 1, 10};
            break;
        case 21:
            p = {0, 3, 10};
            break;
        case 210:
            p = {10, 0, 11};
            break;
        case 209:
            p = {9, 0, 10};
            break;
        case 211:
            p = {10, rows - 1, 11};
            break;
        case 208:
            p = {9, rows - 1, 10};
            break;
        case 206:
            p = {9, 3, 10};
            break;
        case 205:
            p = {4, 0, 10};
            break;
        case 114:
            p = {5, 0, 10};
            break;
        case 204:
            p = {4, rows - 1, 10};
            break;
        default:
            p = {5, rows - 1, 10};
            break;
    }
    bool odd = p.column % 2 == 1;
    // Neighbour offsets N, NE, SE, S, SW, NW (odd columns stand half a hex lower).
    const int dc[6] = {0, 1, 1, 0, -1, -1};
    const int drEven[6] = {-1, -1, 0, 1, 0, -1};
    const int drOdd[6] = {-1, 0, 1, 1, 1, 0};
    std::array<bool, 6> rims{};
    // PaintMapBorder casts the same index to Side, so the order of these offset tables and the
    // order of Side must agree.
    for (int s = 0; s < 6; ++s) {
        int c = p.column + dc[s];
        int r = p.row + (odd ? drOdd[s] : drEven[s]);
        // A neighbour counts as playing area only if it lies off the map's outermost ring. Symbol
        // 21 stands at column 0, row 3: its NE neighbour is (1, 2) and its SE neighbour (1, 3), so
        // those two sides get a rim. Symbol 162 at (0, 0) gets none.
        bool interior = c > 0 && r > 0 && c < p.columns - 1 && r < rows - 1;
        rims[static_cast<std::size_t>(s)] = interior;
    }
    return rims;
}

void PaintMapBorder(Canvas& canvas, const HexCell& cell, int symbol) {
    canvas.fill(slate[1]);
    // The symbol number doubles as the noise seed, so different border pieces get different
    // speckles.
    Speckle(canvas, cell, 0.08, slate[0], symbol);
    Speckle(canvas, cell, 0.04, slate[2], symbol + 1);
    double s = cell.scale();
    std::array<bool, 6> rims = BorderRims(symbol);
    bool any = false;
    for (int side = 0; side < sideCount; ++side) {
        if (!rims[static_cast<std::size_t>(side)]) {
            continue;
        }
        any = true;
        Side sd = static_cast<Side>(side);
        Point a = cell.sideStart(sd);
        Point b = cell.sideEnd(sd);
        Point c = cell.centre();
        // Moves a corner d pixels towards the centre. A corner shared by two sides moves to the
        // same place for both, so their rims join up.
        auto in = [&](Point p, double d) {
            double dx = c.x - p.x;
            double dy = c.y - p.y;
            double len = std::hypot(dx, dy);
            return Point{p.x + dx / len * d, p.y + dy / len * d};
        };
        Point a1 = in(a, 2.2 * s);
        Point b1 = in(b, 2.2 * s);
        canvas.line(a1.x, a1.y, b1.x, b1.y, std::max(1.0, 2.4 * s), rimGold);
        Point a2 = in(a, 4.2 * s);
        Point b2 = in(b, 4.2 * s);
        canvas.line(a2.x, a2.y, b2.x, b2.y, std::max(1.0, 0.9 * s), rimGoldDark);
    }
    if (!any) {
        // A corner piece: a rosette where the frame turns.
        Point c = cell.centre();
        // Symbols 162, 208 and 210 come here. The gold star is smaller and goes on second, which
        // leaves a dark border round it.
        canvas.fillPolygon(Star(c.x, c.y, 9 * s, 4 * s, 8, 0), rimGoldDark);
        canvas.fillPolygon(Star(c.x, c.y, 7 * s, 3 * s, 8, 0.2), rimGold);
    }
}

}  // namespace

// Returns false, with the canvas untouched, for an art kind this layer does not draw. For
// MapBorder the variant holds the symbol number that BorderRims looks up.
bool PaintGround(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def) {
    switch (def.art) {
        case TerrainArt::OpenGround:
            PaintOpenGround(canvas, cell, def.variant);
            return true;
        case TerrainArt::Hill:
            PaintHill(canvas, cell, def.variant, false);
            return true;
        case TerrainArt::HighHill:
            PaintHill(canvas, cell, def.variant, true);
            return true;
        case TerrainArt::Water:
            PaintWater(canvas, cell);
            return true;
        case TerrainArt::Marsh:
            PaintMarsh(canvas, cell, false);
            return true;
        case TerrainArt::Bog:
            PaintMarsh(canvas, cell, true);
            return true;
        case TerrainArt::Sand:
            PaintSand(canvas, cell);
            return true;
        case TerrainArt::Rocky:
            PaintRocky(canvas, cell);
            return true;
        case TerrainArt::MapEdge:
            PaintMapEdge(canvas, cell);
            return true;
        case TerrainArt::MapBorder:
            PaintMapBorder(canvas, cell, def.variant);
            return true;
        default:
            return false;
    }
}

}  // namespace stock
