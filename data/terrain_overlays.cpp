/*
 * Draws the features that lie on top of a hex's ground, such as plants, buildings, roads, rivers
 * and walls, with PaintOverlay choosing the painter by art kind. Some are scattered with
 * ScatterInHex, some are fixed drawings placed around the centre, and others belong to one side of
 * the hex. For the pieces tied to a side the variant is the side's number; elsewhere, where it is
 * used, it picks a look. Within a painter the darker or rear parts generally go first and lighter
 * or nearer ones cover them, and small scales leave out some details.
 */
#include "data/terrain_painters.h"

#include "data/palette.h"

#include <algorithm>
#include <cmath>

namespace stock {

namespace {

using namespace palette;

// Three shades, because PaintGrass cycles through indexes 0 to 2.
const Ramp grassTuft{MakeColour(70, 118, 38), MakeColour(104, 156, 56), MakeColour(150, 190, 82)};
const Ramp woodsCrown{MakeColour(30, 66, 30), MakeColour(44, 94, 40), MakeColour(74, 130, 58)};
const Ramp forestCrown{MakeColour(20, 48, 26), MakeColour(32, 72, 34), MakeColour(54, 100, 46)};
const Ramp orchardCrown{MakeColour(62, 118, 46), MakeColour(90, 150, 64), MakeColour(136, 184, 90)};
const Ramp brushCrown{MakeColour(76, 90, 42), MakeColour(104, 120, 56), MakeColour(140, 150, 76)};
const Colour trunk = MakeColour(84, 62, 38);
const Colour fruit = MakeColour(196, 62, 40);
const Ramp wheat{MakeColour(160, 132, 58), MakeColour(196, 170, 82), MakeColour(224, 200, 116)};
const Ramp ploughed{MakeColour(104, 78, 48), MakeColour(132, 102, 64), MakeColour(156, 124, 82)};
const Colour wallLight = MakeColour(206, 194, 162);
const Colour wallShade = MakeColour(170, 158, 128);
const Colour roofBrown = MakeColour(132, 96, 58);
const Colour roofBrownShade = MakeColour(98, 70, 42);
const Colour moss = MakeColour(92, 116, 56);
const Ramp roadRamp{MakeColour(116, 92, 60), MakeColour(158, 128, 86), MakeColour(184, 156, 108)};
// Only two shades, unlike roadRamp, so index 2 must not be used with it.
const Ramp trackRamp{MakeColour(126, 104, 70), MakeColour(150, 128, 90)};
const Ramp riverRamp{MakeColour(34, 68, 120), MakeColour(56, 104, 164), MakeColour(104, 152, 200)};
const Ramp wallRamp{MakeColour(90, 88, 82), MakeColour(138, 136, 128), MakeColour(184, 182, 172)};
const Ramp hedgeRamp{MakeColour(28, 60, 26), MakeColour(46, 92, 38), MakeColour(70, 124, 52)};
const Colour foam = MakeColour(206, 224, 232);
const Colour hachure = MakeColour(92, 80, 46);
const Ramp mudRamp{MakeColour(84, 64, 40), MakeColour(110, 86, 54), MakeColour(134, 108, 70)};
const Ramp earthRamp{MakeColour(92, 72, 44), MakeColour(128, 102, 64), MakeColour(164, 138, 92)};
const Colour bone = MakeColour(206, 198, 180);

// Scales a width given for scale 1 but holds it at least wide. For example, Width(cell, 7, 3) at
// scale 0.4 works out 2.8 and returns 3.
double Width(const HexCell& cell, double atLargest, double least = 1.0) {
    return std::max(least, atLargest * cell.scale());
}

void PaintGrass(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    // Gives 7, 8 or 9 tufts for variants 0, 1 and 2.
    int count = 7 + variant % 3;
    int i = 0;
    for (const Point& p : ScatterInHex(cell, count, 8 * s, 3 * s, 900 + variant)) {
        // The extra pixel keeps a tuft visible in small cells, where the scaled part shrinks
        // towards nothing.
        double h = (3 + 2 * LatticeNoise(i, 0, 910 + variant)) * s + 1;
        Colour c = grassTuft[i % 3];
        // The three blades share one foot, and the middle one is 15 percent taller than the outer
        // pair.
        canvas.thinLine(p.x, p.y, p.x - 1.6 * s, p.y - h, c);
        canvas.thinLine(p.x, p.y, p.x, p.y - h * 1.15, c);
        canvas.thinLine(p.x, p.y, p.x + 1.6 * s, p.y - h, c);
        ++i;
    }
}

// Forest and woods differ in crown colours, tree size, seeds and number of trees. The variant adds
// trees only to woods, 8 + variant, while forest asks for 12 whatever the variant.
void PaintWoods(Canvas& canvas, const HexCell& cell, int variant, bool forest) {
    double s = cell.scale();
    const Ramp& crown = forest ? forestCrown : woodsCrown;
    int count = forest ? 12 : 8 + variant;
    double r = (forest ? 6.5 : 6.2) * s;
    auto spots = ScatterInHex(cell, count, r * (forest ? 1.25 : 1.4), r * 0.6,
                              (forest ? 1000 : 1010) + variant);
    // Back trees first so that lower ones overlap them.
    std::sort(spots.begin(), spots.end(), [](Point a, Point b) { return a.y < b.y; });
    int i = 0;
    for (const Point& p : spots) {
        // The index counts trees after sorting, so a tree's size depends on its place from back to
        // front. With noise from 0 to 1, the radius varies between 0.85 and 1.15 of r.
        PaintTree(canvas, p.x, p.y, r * (0.85 + 0.3 * LatticeNoise(i, 4, variant)), crown, trunk);
        ++i;
    }
}

void PaintOrchard(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    Point c = cell.centre();
    double dx = 11 * s;
    double dy = 10 * s;
    for (int row = -1; row <= 1; ++row) {
        for (int col = -1; col <= 1; ++col) {
            // Rows -1 and 1 move right by half a gap, so the trees stand staggered. Comparing with
            // 0 matters, because -1 % 2 is -1 in C++ and a test for 1 would miss the top row. A
            // variant other than 0 moves the whole orchard left by a quarter of a gap.
            double x = c.x + col * dx + (row % 2 == 0 ? 0 : dx * 0.5) - (variant ? dx * 0.25 : 0);
            double y = c.y + row * dy;
            // Rows run from top to bottom, so lower trees cover the ones behind them.
            PaintTree(canvas, x, y, 3.6 * s + 0.4, orchardCrown, trunk);
            // Fruit is one pixel in size at every scale, which would be too heavy on the small
            // trees of a small cell.
            if (s > 0.5) {
                canvas.plot(x + 1.2 * s, y + 0.5 * s, fruit);
            }
        }
    }
}

void PaintBrush(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    int i = 0;
    // The variant changes only where the bushes stand, as the size noise below has a fixed seed.
    for (const Point& p : ScatterInHex(cell, 9, 7 * s, 3 * s, 1100 + variant)) {
        double r = (2.2 + 1.2 * LatticeNoise(i, 1, 1101)) * s + 0.5;
        canvas.fillEllipse(p.x, p.y, r * 1.3, r, brushCrown[0]);
        // The lighter ellipse is smaller and moved up and left, so the dark one stays visible as
        // shade at the lower right.
        canvas.fillEllipse(p.x - r * 0.3, p.y - r * 0.3, r * 0.9, r * 0.7, brushCrown[1]);
        if (s > 0.6) {
            canvas.plot(p.x - r * 0.5, p.y - r * 0.6, brushCrown[2]);
        }
        ++i;
    }
}

void PaintFields(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    const Ramp& crop = variant == 1 ? ploughed : wheat;
    // Moving the outline in by 3 * s leaves a strip of ground around the field.
    std::vector<Point> patch = cell.polygon(3 * s);
    canvas.fillPolygon(patch, crop[1]);
    // Furrows at an angle that differs by variant.
    double angle = variant == 0 ? 0.45 : variant == 1 ? -0.35 : 1.35;
    double ca = std::cos(angle);
    double sa = std::sin(angle);
    double spacing = std::max(2.0, 3.2 * s);
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            // The canvas itself serves as the mask: only pixels that still have the fill colour
            // are inside the field. This relies on crop[1] not being present elsewhere in the
            // cell, since such pixels would get furrows too.
            if (canvas.get(x, y) != crop[1]) {
                continue;
            }
            // Projects the pixel on the direction across the furrows, so pixels with the same u
            // lie on one furrow line.
            double u = x * ca + y * sa;
            // For the negative angle u can drop below 0, and fmod keeps the sign. Without abs,
            // each negative u would pass the test for less than 1 and come out as solid dark
            // colour.
            double band = std::fmod(std::abs(u), spacing);
            // At scale 1 the spacing is 3.2: the first pixel of each band is dark, the second
            // light, and the remaining 1.2 keep the fill colour.
            if (band < 1.0) {
                canvas.plot(x, y, crop[0]);
            } else if (band < 2.0 && s > 0.6) {
                canvas.plot(x, y, crop[2]);
            }
        }
    }
}

void PaintVillage(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    Point c = cell.centre();
    // Position of the house relative to the hex centre and its size, both in units that are
    // multiplied by the scale when painted.
    struct House {
        double x, y, w, h;
        bool red;
    };
    // Layouts with four houses fill the fifth slot with zeros, and the loop below skips an entry
    // whose width is 0.
    const House layouts[3][5] = {
        {{-16, -8, 11, 7, true},
         {2, -12, 12, 8, false},
         {-8, 6, 12, 8, false},
         {8, 4, 10, 7, true},
         {0, 0, 0, 0, false}},
        {{-18, -3, 10, 7, false},
         {-5, -12, 11, 7, true},
         {9, -6, 11, 8, false},
         {-10, 8, 11, 7, true},
         {6, 9, 10, 7, false}},
        {{-12, -10, 13, 8, true},
         {6, -9, 10, 7, true},
         {-16, 6, 10, 7, false},
         {0, 4, 14, 9, false},
         {0, 0, 0, 0, false}},
    };
    // A lane between the houses.
    canvas.line(c.x - cell.width() * 0.4, c.y + 2 * s, c.x + cell.width() * 0.4, c.y - 2 * s,
                Width(cell, 3), roadRamp[1]);
    // The remainder brings variants of 3 and up back to the first layouts; a negative variant
    // would give a negative index. Houses go on after the lane, so they cover it where they
    // overlap.
    for (const House& h : layouts[variant % 3]) {
        if (h.w == 0) {
            continue;
        }
        PaintHouse(canvas, c.x + h.x * s, c.y + h.y * s, h.w * s, h.h * s,
                   h.red ? wallLight : wallShade, h.red ? roofRed : roofBrown,
                   h.red ? roofRedShade : roofBrownShade);
    }
}

void PaintBoulders(Canvas& canvas, const HexCell& cell, int variant) {
    double s = cell.scale();
    int i = 0;
    for (const Point& p : ScatterInHex(cell, 5, 10 * s, 5 * s, 1200 + variant)) {
        // The shape seed depends only on i, so a variant moves the boulders without changing their
        // sizes or shape seeds.
        PaintRock(canvas, p.x, p.y, (3.5 + 2 * LatticeNoise(i, 2, 1201)) * s + 0.5, 1210 + i,
                  stone);
        ++i;
    }
}

void PaintRuins(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    Point c = cell.centre();
    // One width for the three wall pieces, 3 pixels at scale 1 and at least 1.
    double w = Width(cell, 3);
    // Two bent wall pieces and a straight one below trace a rectangle with openings: the top wall
    // has a gap from -2 * s to 4 * s.
    canvas.polyline(
        {{c.x - 14 * s, c.y + 8 * s}, {c.x - 14 * s, c.y - 8 * s}, {c.x - 2 * s, c.y - 8 * s}}, w,
        stone[1]);
    canvas.polyline(
        {{c.x + 4 * s, c.y - 8 * s}, {c.x + 14 * s, c.y - 8 * s}, {c.x + 14 * s, c.y + 2 * s}}, w,
        stone[1]);
    canvas.line(c.x - 6 * s, c.y + 8 * s, c.x + 8 * s, c.y + 8 * s, w, stone[1]);
    canvas.fillRect(c.x - 16 * s, c.y - 12 * s, 4 * s + 1, 6 * s, stone[3]);
    canvas.fillRect(c.x + 12 * s, c.y - 12 * s, 4 * s + 1, 5 * s, stone[3]);
    // Moss goes on last so that it can lie over the masonry.
    for (const Point& p : ScatterInHex(cell, 4, 6 * s, 8 * s, 1300)) {
        canvas.fillCircle(p.x, p.y, 1.4 * s + 0.3, moss);
    }
}

// A piece from the hex centre out to the side's midpoint, a little beyond it.
void Spoke(Canvas& canvas, const HexCell& cell, int side, double width, Colour c) {
    Point a = cell.centre();
    // The 12 percent beyond the side lets the piece run into its border, so that two pieces
    // meeting there leave no gap.
    Point b = cell.towards(static_cast<Side>(side), 1.12);
    canvas.line(a.x, a.y, b.x, b.y, width, c);
}

// Paints the branch to one side only. Since each branch starts at the hex centre, several calls
// with different sides join there into a bend or a crossing.
void PaintRoad(Canvas& canvas, const HexCell& cell, int side, bool track) {
    if (track) {
        double w = Width(cell, 4.5, 2);
        Spoke(canvas, cell, side, w, trackRamp[0]);
        // A track may be only 2 pixels wide, so w - 2 can reach 0 and needs the floor of 1.
        Spoke(canvas, cell, side, std::max(1.0, w - 2), trackRamp[1]);
        return;
    }
    double w = Width(cell, 7, 3);
    Spoke(canvas, cell, side, w, roadRamp[0]);
    // No floor is needed here, as w is at least 3. At scale 1 the surface is 5 wide on a casing of
    // 7, with one pixel of dark edge on either side.
    Spoke(canvas, cell, side, w - 2, roadRamp[1]);
    if (cell.scale() > 0.6) {
        Spoke(canvas, cell, side, 1, roadRamp[2]);
    }
}

void PaintRiver(Canvas& canvas, const HexCell& cell, int side, bool stream) {
    // A stream is as wide as a track, while a river has at least 4 pixels so that its banks and
    // water can both be seen.
    double w = stream ? Width(cell, 4.5, 2) : Width(cell, 10, 4);
    Spoke(canvas, cell, side, w, riverRamp[0]);
    Spoke(canvas, cell, side, std::max(1.0, w - 2), riverRamp[1]);
    if (!stream && cell.scale() > 0.6) {
        // The highlight covers only 0.25 to 0.8 of the way to the side, so it does not meet the
        // highlights of other branches at the centre.
        Point a = cell.towards(static_cast<Side>(side), 0.25);
        Point b = cell.towards(static_cast<Side>(side), 0.8);
        canvas.thinLine(a.x - 1, a.y - 1, b.x - 1, b.y - 1, riverRamp[2]);
    }
}

// The ends of a side moved inwards, for pieces that lie along it.
void SideLine(const HexCell& cell, int side, double inset, double trim, Point& a, Point& b) {
    Point p = cell.sideStart(static_cast<Side>(side));
    Point q = cell.sideEnd(static_cast<Side>(side));
    Point m = cell.sideMid(static_cast<Side>(side));
    Point c = cell.centre();
    double nx = c.x - m.x;
    double ny = c.y - m.y;
    double nl = std::hypot(nx, ny);
    // Scaled to length 1, the direction from the side's middle to the centre makes inset a
    // distance in pixels. In a regular hexagon it is at right angles to the side.
    nx /= nl;
    ny /= nl;
    // Trim is the share of the side cut off at each end: 0.04 of a 25 pixel side is 1 pixel. At
    // 0.5 both points would fall on the middle. The point a stays near the side's start and b near
    // its end, an order PaintShore depends on.
    a = {p.x + (q.x - p.x) * trim + nx * inset, p.y + (q.y - p.y) * trim + ny * inset};
    b = {q.x + (p.x - q.x) * trim + nx * inset, q.y + (p.y - q.y) * trim + ny * inset};
}

void PaintWall(Canvas& canvas, const HexCell& cell, int side) {
    Point a;
    Point b;
    double s = cell.scale();
    SideLine(cell, side, 3.5 * s, 0.04, a, b);
    double w = Width(cell, 6, 3);
    canvas.line(a.x, a.y, b.x, b.y, w, wallRamp[0]);
    canvas.line(a.x, a.y, b.x, b.y, std::max(1.0, w - 2), wallRamp[1]);
    // Spaces the stones about 4 * s + 1 apart, with at least two. At scale 1 a wall of 24 pixels
    // gives 24 / 5, cut down to 4 stones.
    int stones = std::max(2, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (4 * s + 1)));
    for (int i = 0; i < stones; ++i) {
        double t = (i + 0.5) / stones;
        canvas.fillCircle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, std::max(0.6, 1.3 * s),
                          wallRamp[2]);
    }
}

void PaintHedge(Canvas& canvas, const HexCell& cell, int side) {
    Point a;
    Point b;
    double s = cell.scale();
    SideLine(cell, side, 2.8 * s, 0.04, a, b);
    // The scale must be above 0, as nothing else in this divisor keeps it from being zero.
    int bumps = std::max(3, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (3.5 * s)));
    // Counting up to and including bumps puts a circle on both ends of the hedge.
    for (int i = 0; i <= bumps; ++i) {
        double t = static_cast<double>(i) / bumps;
        double x = a.x + (b.x - a.x) * t;
        double y = a.y + (b.y - a.y) * t;
        // The dark circles are 4.8 * s + 0.8 across but only about 3.5 * s apart, so they merge
        // into one strip. The lighter ones alternate between two greens to suggest leaves.
        canvas.fillCircle(x, y, 2.4 * s + 0.4, hedgeRamp[0]);
        canvas.fillCircle(x - 0.5 * s, y - 0.6 * s, 1.5 * s + 0.3, hedgeRamp[1 + i % 2]);
    }
}

void PaintShore(Canvas& canvas, const HexCell& cell, int side) {
    double s = cell.scale();
    Point p = cell.sideStart(static_cast<Side>(side));
    Point q = cell.sideEnd(static_cast<Side>(side));
    Point a;
    Point b;
    SideLine(cell, side, 7 * s, 0.0, a, b);
    // The strip begins with the side itself and returns along the wavy water line, forming one
    // closed shape.
    std::vector<Point> strip{p, q};
    int waves = 6;
    // Counts down because the outline has just reached q, and b is the inner point next to it.
    // Going from a to b instead would make the polygon cross itself.
    for (int i = waves; i >= 0; --i) {
        double t = static_cast<double>(i) / waves;
        // Depth alternates between 7 * s + 1.5 * s = 8.5 * s and 5.5 * s. Both 0 and 6 are even,
        // so the strip is equally deep at its two ends.
        double wobble = (i % 2 == 0 ? 1.5 : -1.5) * s;
        Point m = cell.sideMid(static_cast<Side>(side));
        Point c = cell.centre();
        double nx = (c.x - m.x) / std::hypot(c.x - m.x, c.y - m.y);
        double ny = (c.y - m.y) / std::hypot(c.x - m.x, c.y - m.y);
        strip.push_back({a.x + (b.x - a.x) * t + nx * wobble, a.y + (b.y - a.y) * t + ny * wobble});
    }
    canvas.fillPolygon(strip, riverRamp[1]);
    // Foam along the water's edge.
    for (std::size_t i = 2; i + 1 < strip.size(); ++i) {
        canvas.thinLine(strip[i].x, strip[i].y, strip[i + 1].x, strip[i + 1].y, foam);
    }
}

void PaintSlope(Canvas& canvas, const HexCell& cell, int side) {
    double s = cell.scale();
    Point a;
    Point b;
    // The strokes start one pixel inside the side, whatever the scale.
    SideLine(cell, side, 1.0, 0.08, a, b);
    Point m = cell.sideMid(static_cast<Side>(side));
    Point c = cell.centre();
    double nx = (c.x - m.x) / std::hypot(c.x - m.x, c.y - m.y);
    double ny = (c.y - m.y) / std::hypot(c.x - m.x, c.y - m.y);
    // The added 0.5 keeps the strokes from crowding at small scales, and at least three gaps, so
    // four strokes, are drawn.
    int strokes = std::max(3, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (3.2 * s + 0.5)));
    for (int i = 0; i <= strokes; ++i) {
        double t = static_cast<double>(i) / strokes;
        double x = a.x + (b.x - a.x) * t;
        double y = a.y + (b.y - a.y) * t;
        // Long and short strokes alternate, and both point from the side towards the middle of the
        // hex.
        double len = (i % 2 == 0 ? 7 : 4.5) * s;
        canvas.thinLine(x, y, x + nx * len, y + ny * len, hachure);
    }
}

void PaintWoodsEdge(Canvas& canvas, const HexCell& cell, int side) {
    double s = cell.scale();
    Point a;
    Point b;
    // Cutting 0.16 off each end keeps the outer trees away from the corners.
    SideLine(cell, side, 5 * s, 0.16, a, b);
    for (int i = 0; i < 3; ++i) {
        // The trees stand at 1/6, 1/2 and 5/6 of the trimmed line, which is about 0.27, 0.5 and
        // 0.73 of the whole side.
        double t = (i + 0.5) / 3.0;
        PaintTree(canvas, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 4.2 * s + 0.5, woodsCrown,
                  trunk);
    }
}

void PaintMud(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    int i = 0;
    for (const Point& p : ScatterInHex(cell, 6, 9 * s, 4 * s, 1400)) {
        // Half a pixel is added so that a puddle does not vanish in a small cell.
        double r = (3 + 2 * LatticeNoise(i, 3, 1401)) * s + 0.5;
        canvas.fillEllipse(p.x, p.y, r * 1.5, r, mudRamp[0]);
        // Each lighter patch is smaller and lies further up and left, so the puddle seems lit from
        // there.
        canvas.fillEllipse(p.x - r * 0.3, p.y - r * 0.2, r * 0.9, r * 0.55, mudRamp[1]);
        if (s > 0.6) {
            canvas.fillEllipse(p.x - r * 0.6, p.y - r * 0.4, r * 0.3, r * 0.2, mudRamp[2]);
        }
        ++i;
    }
}

void PaintEarthworks(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    Point c = cell.centre();
    // The same arc is drawn twice, wide and dark and then half as wide and light, which makes it
    // look like a raised bank. Its centre lies 10 * s below that of the hex.
    canvas.arc(c.x, c.y + 10 * s, cell.width() * 0.36, cell.height() * 0.42, 3.5, 5.95,
               Width(cell, 6, 2), earthRamp[0]);
    canvas.arc(c.x, c.y + 10 * s, cell.width() * 0.36, cell.height() * 0.42, 3.5, 5.95,
               Width(cell, 3, 1), earthRamp[2]);
}

void PaintShrine(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    Point c = cell.centre();
    canvas.fillRect(c.x - 6 * s, c.y + 5 * s, 12 * s + 1, 4 * s + 1, stone[1]);
    // The upright ends at 6 * s below the centre, while the base starts at 5 * s, so the two
    // overlap and leave no gap.
    canvas.fillRect(c.x - 1.5 * s, c.y - 10 * s, 3 * s + 1, 16 * s, stone[3]);
    canvas.fillRect(c.x - 6 * s, c.y - 6 * s, 12 * s + 1, 3 * s + 1, stone[3]);
    // Lies at half the height of the scaled crossbar, so it marks the point where bar and upright
    // meet.
    canvas.fillCircle(c.x, c.y - 4.5 * s, 1.6 * s + 0.4, gold);
}

void PaintFallenDead(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    int i = 0;
    for (const Point& p : ScatterInHex(cell, 6, 9 * s, 5 * s, 1500)) {
        // Three kinds of remains take turns, so six points give two of each.
        switch (i % 3) {
            case 0:
                canvas.fillEllipse(p.x, p.y, 3 * s + 0.4, 2.2 * s + 0.4, blood);
                canvas.fillCircle(p.x, p.y, 1.6 * s + 0.3, iron);
                break;
            case 1:
                canvas.line(p.x - 4 * s, p.y + 2 * s, p.x + 4 * s, p.y - 2 * s, Width(cell, 1.2),
                            bone);
                break;
            default:
                canvas.line(p.x - 5 * s, p.y - 3 * s, p.x + 5 * s, p.y + 3 * s, Width(cell, 1.1),
                            trunk);
                // A small triangle whose first corner is the lower right end of the shaft, so the
                // tip stays attached at any scale.
                canvas.fillPolygon({{p.x + 5 * s, p.y + 3 * s},
                                    {p.x + 3 * s, p.y + 4 * s},
                                    {p.x + 4 * s, p.y + 1.5 * s}},
                                   iron);
                break;
        }
        ++i;
    }
}

}  // namespace

// Returns false, with the canvas untouched, when the art kind is not an overlay. For the kinds
// from Road to WoodsEdge below, v is cast to Side and so must be a valid side number.
bool PaintOverlay(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def) {
    int v = def.variant;
    switch (def.art) {
        case TerrainArt::Grass:
            PaintGrass(canvas, cell, v);
            return true;
        case TerrainArt::Woods:
            PaintWoods(canvas, cell, v, false);
            return true;
        case TerrainArt::Forest:
            PaintWoods(canvas, cell, v, true);
            return true;
        case TerrainArt::Orchard:
            PaintOrchard(canvas, cell, v);
            return true;
        case TerrainArt::Brush:
            PaintBrush(canvas, cell, v);
            return true;
        case TerrainArt::Fields:
            PaintFields(canvas, cell, v);
            return true;
        case TerrainArt::Village:
            PaintVillage(canvas, cell, v);
            return true;
        case TerrainArt::Boulders:
            PaintBoulders(canvas, cell, v);
            return true;
        case TerrainArt::Ruins:
            PaintRuins(canvas, cell);
            return true;
        case TerrainArt::Road:
            PaintRoad(canvas, cell, v, false);
            return true;
        case TerrainArt::Track:
            PaintRoad(canvas, cell, v, true);
            return true;
        case TerrainArt::River:
            PaintRiver(canvas, cell, v, false);
            return true;
        case TerrainArt::Stream:
            PaintRiver(canvas, cell, v, true);
            return true;
        case TerrainArt::Wall:
            PaintWall(canvas, cell, v);
            return true;
        case TerrainArt::Hedge:
            PaintHedge(canvas, cell, v);
            return true;
        case TerrainArt::Shore:
            PaintShore(canvas, cell, v);
            return true;
        case TerrainArt::Slope:
            PaintSlope(canvas, cell, v);
            return true;
        case TerrainArt::WoodsEdge:
            PaintWoodsEdge(canvas, cell, v);
            return true;
        case TerrainArt::Mud:
            PaintMud(canvas, cell);
            return true;
        case TerrainArt::Earthworks:
            PaintEarthworks(canvas, cell);
            return true;
        case TerrainArt::Shrine:
            PaintShrine(canvas, cell);
            return true;
        case TerrainArt::FallenDead:
            PaintFallenDead(canvas, cell);
            return true;
        default:
            return false;
    }
}

}  // namespace stock
