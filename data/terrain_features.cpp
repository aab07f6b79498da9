/*
 * Paints objectives, reinforcement arrows, structures, wrecks and caltrops into a hex cell of a
 * given size. PaintFeature wraps canvas, cell, scale and centre in a Frame and picks one painter
 * by the symbol's art. The painters work in the units of the largest cell and let the Frame scale
 * and shift them; where a helper takes canvas coordinates, the painter converts them itself. Later
 * shapes cover earlier ones, so the order of calls inside a painter is its layering.
 */
#include "data/terrain_painters.h"

#include "data/palette.h"

#include <cmath>

namespace stock {

namespace {

using namespace palette;

// Index 0 is the darkest shade and 2 the lightest.
const Ramp timber{MakeColour(84, 60, 36), MakeColour(120, 88, 52), MakeColour(160, 122, 76)};
const Colour westBlue = MakeColour(52, 92, 204);
const Colour westBlueDark = MakeColour(28, 50, 124);
const Colour eastRed = MakeColour(204, 52, 40);
const Colour eastRedDark = MakeColour(120, 28, 24);
const Colour white = MakeColour(236, 234, 222);
const Colour roofSlate = MakeColour(86, 92, 110);
const Colour roofSlateShade = MakeColour(60, 64, 80);
const Colour thatch = MakeColour(176, 150, 84);
const Colour thatchShade = MakeColour(136, 112, 58);
const Colour plaster = MakeColour(214, 202, 170);
const Colour canvasCloth = MakeColour(222, 214, 184);
const Colour canvasShade = MakeColour(176, 166, 134);
const Colour water = MakeColour(56, 104, 164);
const Colour horseBrown = MakeColour(110, 72, 42);
const Colour horseDark = MakeColour(72, 46, 28);
const Ramp spikes{MakeColour(96, 98, 104), MakeColour(168, 170, 176)};

// Picture coordinates are those of the largest cell (60 x 52) around its centre.
struct Frame {
    // Held by reference, so a Frame must not outlive the canvas and cell it was made from;
    // PaintFeature builds one per call.
    Canvas& canvas;
    const HexCell& cell;
    // Canvas units per picture unit: with s = 0.5, a point at u = 20 lies 10 to the right of the
    // centre.
    double s;
    Point c;
    double x(double u) const { return c.x + u * s; }
    // v grows downward, so roofs and flags have negative values.
    double y(double v) const { return c.y + v * s; }
    // Keeps thin strokes visible in small cells: at s = 0.5 a width of 1.2 would be 0.6 and is
    // raised to 1.
    double w(double d, double least = 1.0) const { return std::max(least, d * s); }
    void rect(double u, double v, double wd, double ht, Colour col) const {
        // The size has a minimum but the corner does not, so in small cells thin strips can cover
        // part of their neighbours.
        canvas.fillRect(x(u), y(v), std::max(1.0, wd * s), std::max(1.0, ht * s), col);
    }
    // Scales every point before filling. There is no minimum size here, so narrow polygons shrink
    // with the cell.
    void poly(std::initializer_list<Point> pts, Colour col) const {
        std::vector<Point> p;
        for (const Point& q : pts) {
            p.push_back({x(q.x), y(q.y)});
        }
        canvas.fillPolygon(p, col);
    }
    void circle(double u, double v, double r, Colour col) const {
        canvas.fillCircle(x(u), y(v), std::max(0.6, r * s), col);
    }
    void line(double u0, double v0, double u1, double v1, double width, Colour col) const {
        canvas.line(x(u0), y(v0), x(u1), y(v1), w(width), col);
    }
};

// Sets teeth 3 units high on a wall whose top left corner is (u, v). There is one per full 4 units
// of width, at least two, and each fills 55% of its step: a wall 40 wide gets 10 teeth of 2.2, a
// tower 10 wide gets 2 of 2.75.
void Battlements(const Frame& f, double u, double v, double wd, Colour col) {
    int n = std::max(2, static_cast<int>(wd / 4));
    for (int i = 0; i < n; ++i) {
        f.rect(u + i * wd / n, v - 3, wd / n * 0.55, 3, col);
    }
}

// (u, v) is the top left corner of the body, and the battlements rise 3 units above it. The window
// comes last because it spans 35% to 65% of the width and crosses into the shaded strip that
// starts at 60%.
void Tower(const Frame& f, double u, double v, double wd, double ht) {
    f.rect(u, v, wd, ht, stone[2]);
    f.rect(u + wd * 0.6, v, wd * 0.4, ht, stone[1]);
    Battlements(f, u, v, wd, stone[2]);
    f.rect(u + wd * 0.35, v + ht * 0.25, wd * 0.3, ht * 0.18, stone[0]);
}

void PaintBanner(const Frame& f, Colour flag, Colour flagDark, bool star) {
    f.line(-6, 16, -6, -18, 2, pole);
    f.poly({{-5, -18}, {16, -14}, {8, -9}, {16, -4}, {-5, -4}}, flag);
    f.poly({{-5, -11}, {12, -7}, {16, -4}, {-5, -4}}, flagDark);
    f.circle(-6, -19, 1.8, gold);
    if (star) {
        // These points go straight to the canvas, so centre and radii are scaled here; f.poly
        // would scale them a second time. The last argument is minus a quarter turn in radians,
        // which is upward as y grows downward.
        std::vector<Point> st = Star(f.x(3), f.y(-11), 4.5 * f.s, 1.9 * f.s, 5, -1.5708);
        f.canvas.fillPolygon(st, gold);
    }
    f.poly({{-12, 16}, {0, 16}, {-2, 19}, {-10, 19}}, stone[1]);
}

// Multiplying each u by d mirrors the arrow: the tip at 20 moves to -20 when it points left. The
// rim shape is drawn first and the smaller fill over it, which leaves a border 2 units wide along
// the shaft.
void PaintArrow(const Frame& f, bool pointsRight, Colour fillColour, Colour rim) {
    double d = pointsRight ? 1 : -1;
    f.poly({{-18 * d, -5},
            {4 * d, -5},
            {4 * d, -12},
            {20 * d, 0},
            {4 * d, 12},
            {4 * d, 5},
            {-18 * d, 5}},
           rim);
    f.poly({{-16 * d, -3},
            {6 * d, -3},
            {6 * d, -8},
            {17 * d, 0},
            {6 * d, 8},
            {6 * d, 3},
            {-16 * d, 3}},
           fillColour);
}

void PaintCastle(const Frame& f) {
    f.rect(-20, -4, 40, 20, stone[1]);
    f.rect(-20, -4, 40, 3, stone[3]);
    Battlements(f, -20, -4, 40, stone[2]);
    Tower(f, -24, -14, 10, 30);
    Tower(f, 14, -14, 10, 30);
    // The middle tower comes after the wall so that it hides the wall's battlements behind it. The
    // gate then goes over both, down to the wall's foot at v = 16.
    Tower(f, -6, -20, 12, 20);
    f.poly({{-4, 16}, {-4, 8}, {0, 4}, {4, 8}, {4, 16}}, MakeColour(60, 44, 30));
    f.line(0, -20, 0, -27, 1, pole);
    f.poly({{0, -27}, {7, -25}, {0, -23}}, eastRed);
}

void PaintKeep(const Frame& f) {
    Tower(f, -11, -16, 22, 32);
    f.rect(-3, 6, 6, 10, MakeColour(60, 44, 30));
    f.rect(-8, -6, 3, 4, stone[0]);
    f.rect(5, -6, 3, 4, stone[0]);
}

void PaintChurch(const Frame& f) {
    // PaintHouse takes canvas units, so position and size are scaled here, without the minimum
    // sizes that Frame applies.
    PaintHouse(f.canvas, f.x(-16), f.y(-2), 26 * f.s, 14 * f.s, plaster, roofSlate, roofSlateShade);
    f.rect(10, -16, 9, 28, plaster);
    f.rect(15, -16, 4, 28, stone[3]);
    f.poly({{9, -16}, {14.5, -26}, {20, -16}}, roofSlate);
    // The cross stands on the tower's axis, 10 + 9 / 2 = 14.5, which is also the middle of the bar
    // from 12 to 17.
    f.line(14.5, -26, 14.5, -32, 1.4, gold);
    f.line(12, -30, 17, -30, 1.4, gold);
    f.rect(12.5, -10, 4, 5, stone[0]);
}

void PaintManor(const Frame& f) {
    f.rect(-22, 4, 44, 12, stone[3]);
    // Inset by 2 units on each side, so the stone rectangle beneath stays visible as a wall around
    // the green.
    f.rect(-20, 6, 40, 8, MakeColour(118, 148, 74));
    PaintHouse(f.canvas, f.x(-16), f.y(-8), 24 * f.s, 12 * f.s, plaster, roofRed, roofRedShade);
    PaintHouse(f.canvas, f.x(10), f.y(-4), 10 * f.s, 10 * f.s, plaster, roofRed, roofRedShade);
    f.rect(-22, 4, 2, 12, stone[1]);
    f.rect(20, 4, 2, 12, stone[1]);
}

void PaintFarmstead(const Frame& f) {
    PaintHouse(f.canvas, f.x(-18), f.y(-4), 16 * f.s, 11 * f.s, plaster, thatch, thatchShade);
    PaintHouse(f.canvas, f.x(2), f.y(-8), 18 * f.s, 14 * f.s, timber[2], timber[1], timber[0]);
    f.circle(-4, 12, 4, MakeColour(188, 160, 76));
    f.circle(6, 13, 3.5, MakeColour(188, 160, 76));
}

void PaintMill(const Frame& f) {
    f.poly({{-8, 16}, {-5, -8}, {5, -8}, {8, 16}}, plaster);
    f.poly({{2, -8}, {5, -8}, {8, 16}, {4, 16}}, stone[3]);
    f.poly({{-7, -8}, {0, -16}, {7, -8}}, thatch);
    f.rect(-2, 8, 4, 8, MakeColour(70, 50, 34));
    for (int i = 0; i < 4; ++i) {
        // Four sails a quarter turn apart, tilted by 0.5 radians so that none stands upright. ux
        // and vy are offsets from the hub at (0, -10): the first sail ends near (17.6, -0.4).
        double a = 0.5 + i * 1.5708;
        double ux = std::cos(a) * 20;
        double vy = std::sin(a) * 20;
        f.line(0, -10, ux, -10 + vy, 1.6, timber[0]);
        // The cloth starts 40% of the way out, near (7.0, -6.2) on the first sail, so the bare arm
        // shows next to the hub.
        f.line(ux * 0.4, -10 + vy * 0.4, ux, -10 + vy, 4, canvasShade);
    }
    f.circle(0, -10, 1.8, timber[0]);
}

void PaintSupplyDepot(const Frame& f) {
    f.rect(-20, 2, 12, 10, timber[1]);
    f.rect(-20, 2, 12, 2, timber[2]);
    f.rect(-6, -6, 12, 18, timber[1]);
    f.rect(-6, -6, 12, 2, timber[2]);
    f.line(-6, -6, 6, 12, 1, timber[0]);
    f.line(6, -6, -6, 12, 1, timber[0]);
    // Barrel centres. At 6 units wide they cover 7 to 13 and 14 to 20, which leaves a gap of 1.
    for (double u : {10.0, 17.0}) {
        f.rect(u - 3, 2, 6, 10, timber[2]);
        f.rect(u - 3, 4, 6, 1.2, iron);
        f.rect(u - 3, 9, 6, 1.2, iron);
    }
    f.line(-14, -10, -14, -20, 1.2, pole);
    f.poly({{-14, -20}, {-6, -18}, {-14, -16}}, gold);
}

// (u, v) is the middle of the base and size half its width. The shaded triangle covers the right
// half, and the pole sticks out above the peak: for size 9 at v = -2 the peak is at -12.8 and the
// pole ends at -16.4.
void PaintTent(const Frame& f, double u, double v, double size) {
    f.poly({{u - size, v}, {u, v - size * 1.2}, {u + size, v}}, canvasCloth);
    f.poly({{u, v - size * 1.2}, {u + size, v}, {u, v}}, canvasShade);
    f.line(u, v - size * 1.2, u, v - size * 1.6, 1, pole);
}

void PaintCamp(const Frame& f) {
    PaintTent(f, -12, -2, 9);
    PaintTent(f, 10, -6, 8);
    // The nearest tent is drawn last so that it overlaps the ones behind it.
    PaintTent(f, -2, 14, 9);
    f.circle(12, 10, 2.5, MakeColour(230, 140, 40));
    f.circle(12, 10, 1.2, MakeColour(250, 220, 90));
}

void PaintPalisadeFort(const Frame& f) {
    int posts = 18;
    for (int i = 0; i < posts; ++i) {
        // Places the posts 20 degrees apart on an ellipse, wider than high to suggest a view from
        // above at a slant. The double factor comes first, so i / posts is not cut to an integer.
        double a = 2 * 3.14159265 * i / posts;
        double u = std::cos(a) * 19;
        double v = std::sin(a) * 15;
        f.line(u, v + 3, u, v - 4, 2.4, timber[1]);
        f.poly({{u - 1.2, v - 4}, {u, v - 7}, {u + 1.2, v - 4}}, timber[2]);
    }
    PaintTent(f, -3, 4, 7);
}

void PaintBridge(const Frame& f) {
    f.rect(-30, -5, 60, 10, water);
    // The deck is 2 units taller than the water on both sides and 6 shorter at each end, where the
    // water stays visible.
    f.rect(-24, -7, 48, 14, stone[2]);
    f.rect(-24, -7, 48, 2, stone[4]);
    f.rect(-24, 5, 48, 2, stone[0]);
    for (double u : {-12.0, 0.0, 12.0}) {
        f.rect(u - 1, -7, 2, 14, stone[1]);
    }
}

void PaintWatchtower(const Frame& f) {
    f.line(-8, 18, -5, -10, 2, timber[0]);
    f.line(8, 18, 5, -10, 2, timber[0]);
    f.line(-7, 10, 7, 2, 1.2, timber[1]);
    f.line(7, 10, -7, 2, 1.2, timber[1]);
    // Drawn after the legs, whose ends at v = -10 it hides, as the platform reaches from -16 to
    // -8.
    f.rect(-9, -16, 18, 8, timber[2]);
    f.poly({{-11, -16}, {0, -25}, {11, -16}}, roofRed);
}

void PaintTownGate(const Frame& f) {
    f.rect(-26, -2, 52, 14, stone[1]);
    Battlements(f, -26, -2, 52, stone[1]);
    Tower(f, -14, -16, 10, 28);
    Tower(f, 4, -16, 10, 28);
    // Fills the gap between the towers, which end at u = -4 and begin again at u = 4. Wall, towers
    // and gate share the foot line v = 12.
    f.rect(-4, -8, 8, 20, stone[2]);
    f.poly({{-4, 12}, {-4, 0}, {0, -4}, {4, 0}, {4, 12}}, MakeColour(60, 44, 30));
}

void PaintWreckUnit(const Frame& f) {
    f.circle(-4, 4, 7, MakeColour(150, 40, 34));
    f.circle(-4, 4, 5, MakeColour(196, 176, 80));
    f.line(-4, 4, 2, 10, 1.5, MakeColour(120, 30, 26));
    f.line(-18, 12, 16, -10, 1.6, timber[1]);
    f.poly({{16, -10}, {12, -10}, {15, -13}}, ironLight);
    f.line(6, 14, 20, 6, 1.4, ironLight);
}

void PaintBrokenWagon(const Frame& f) {
    f.poly({{-18, 4}, {12, -2}, {14, 6}, {-16, 12}}, timber[1]);
    f.line(-18, 4, 12, -2, 1.2, timber[2]);
    f.circle(-12, 13, 5, timber[0]);
    f.circle(-12, 13, 3, timber[2]);
    // Frame has no arc, so the values are scaled here. The sweep from 3.2 to 6.0 radians is a
    // little under half a turn, which leaves the second wheel broken.
    f.canvas.arc(f.x(14), f.y(12), 6 * f.s, 5 * f.s, 3.2, 6.0, f.w(1.6), timber[0]);
}

void PaintDeadHorse(const Frame& f) {
    f.poly({{-16, 6}, {-12, -2}, {8, -3}, {14, 2}, {10, 8}, {-12, 9}}, horseBrown);
    // Shares the edge from (8, -3) to (14, 2) with the body, so no gap opens between them at any
    // scale.
    f.poly({{8, -3}, {18, -8}, {21, -5}, {14, 2}}, horseBrown);
    f.line(-10, 8, -16, 14, 2, horseDark);
    f.line(4, 8, 10, 15, 2, horseDark);
    f.line(-14, 0, -22, -2, 1.4, horseDark);
    f.circle(-2, 9, 3, blood);
}

void PaintShatteredGun(const Frame& f) {
    f.poly({{-18, -2}, {6, -6}, {7, -1}, {-17, 3}}, iron);
    // The muzzle piece starts 4 units beyond the end of the barrel, which makes the break visible.
    f.poly({{10, -7}, {18, -9}, {19, -5}, {11, -3}}, iron);
    f.line(-18, -2, 6, -6, 1, ironLight);
    f.circle(-8, 10, 6, timber[0]);
    f.circle(-8, 10, 4, timber[1]);
    f.line(-8, 10, -8, 4, 1, timber[0]);
    f.line(-8, 10, -13, 13, 1, timber[0]);
}

// Variant 0 gives 9 spots and any other value 14 at a tighter setting. The spots come back in
// canvas coordinates, so the drawing below bypasses the Frame and scales only the lengths.
void PaintCaltrops(const Frame& f, int variant) {
    int count = variant == 0 ? 9 : 14;
    auto spots =
        ScatterInHex(f.cell, count, (variant == 0 ? 9 : 6.5) * f.s, 5 * f.s, 1600 + variant);
    for (const Point& p : spots) {
        // The added 0.5 keeps the spikes from vanishing in small cells: 3.3 at s = 1, but still
        // 1.2 at s = 0.25.
        double r = 2.8 * f.s + 0.5;
        for (int k = 0; k < 4; ++k) {
            double a = 0.4 + k * 1.5708;
            f.canvas.line(p.x, p.y, p.x + std::cos(a) * r, p.y + std::sin(a) * r,
                          std::max(1.0, 0.9 * f.s), spikes[0]);
        }
        // Plotted after the four spikes, which would otherwise cover the bright centre.
        f.canvas.plot(p.x, p.y, spikes[1]);
    }
}

void PaintObjectiveTower(const Frame& f) {
    Tower(f, -7, -12, 14, 26);
    // Starts at -15, the top of the battlements: the tower's top edge at -12 less 3.
    f.line(0, -15, 0, -24, 1.2, pole);
    f.poly({{0, -24}, {9, -21}, {0, -18}}, gold);
}

void PaintObjectiveStandard(const Frame& f) {
    f.line(0, 18, 0, -16, 2, pole);
    f.rect(-9, -12, 18, 3, goldDark);
    f.poly({{-8, -9}, {8, -9}, {8, 6}, {0, 10}, {-8, 6}}, eastRedDark);
    // Lies inside the dark shield drawn before it, which remains as a rim 2 units wide at the top
    // and sides.
    f.poly({{-6, -7}, {6, -7}, {6, 5}, {0, 8}, {-6, 5}}, gold);
    std::vector<Point> st = Star(f.x(0), f.y(-1), 4.5 * f.s, 2 * f.s, 5, -1.5708);
    f.canvas.fillPolygon(st, eastRedDark);
    f.circle(0, -18, 2.2, gold);
}

}  // namespace

// Returns true once a painter has run, and false with the canvas untouched for art that has no
// case here, so the caller can tell the two apart. The variant matters only for caltrops; the
// direction of an arrow follows from the art, not from the variant 1 or 2 in the catalogue.
bool PaintFeature(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def) {
    Frame f{canvas, cell, cell.scale(), cell.centre()};
    switch (def.art) {
        case TerrainArt::ObjectiveBanner:
            PaintBanner(f, eastRed, eastRedDark, true);
            return true;
        case TerrainArt::WestReinforcements:
            PaintArrow(f, true, westBlue, white);
            return true;
        case TerrainArt::EastReinforcements:
            PaintArrow(f, false, eastRed, white);
            return true;
        case TerrainArt::ObjectiveTower:
            PaintObjectiveTower(f);
            return true;
        case TerrainArt::ObjectiveStandard:
            PaintObjectiveStandard(f);
            return true;
        case TerrainArt::Reinforcements:
            PaintArrow(f, true, white, westBlueDark);
            return true;
        case TerrainArt::Castle:
            PaintCastle(f);
            return true;
        case TerrainArt::Keep:
            PaintKeep(f);
            return true;
        case TerrainArt::Church:
            PaintChurch(f);
            return true;
        case TerrainArt::Manor:
            PaintManor(f);
            return true;
        case TerrainArt::Farmstead:
            PaintFarmstead(f);
            return true;
        case TerrainArt::Mill:
            PaintMill(f);
            return true;
        case TerrainArt::SupplyDepot:
            PaintSupplyDepot(f);
            return true;
        case TerrainArt::Camp:
            PaintCamp(f);
            return true;
        case TerrainArt::PalisadeFort:
            PaintPalisadeFort(f);
            return true;
        case TerrainArt::Bridge:
            PaintBridge(f);
            return true;
        case TerrainArt::Watchtower:
            PaintWatchtower(f);
            return true;
        case TerrainArt::TownGate:
            PaintTownGate(f);
            return true;
        case TerrainArt::FallenUnit:
            PaintWreckUnit(f);
            return true;
        case TerrainArt::BrokenWagon:
            PaintBrokenWagon(f);
            return true;
        case TerrainArt::DeadHorse:
            PaintDeadHorse(f);
            return true;
        case TerrainArt::ShatteredGun:
            PaintShatteredGun(f);
            return true;
        case TerrainArt::Caltrops:
            PaintCaltrops(f, def.variant);
            return true;
        default:
            return false;
    }
}

}  // namespace stock
