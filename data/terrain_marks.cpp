/*
 * Draws the markers that lie over a hex, such as rings, target brackets, chevrons, stakes and
 * pavises, with PaintMark choosing the painter by art kind. The markers touch only some of the
 * pixels, so what is already on the canvas shows between the strokes. Several shapes are drawn
 * twice, first wide and dark and then narrower and bright, and that order gives them their
 * outline. Where the variant matters, the test is whether it equals 1.
 */
#include "data/terrain_painters.h"

#include <cmath>

namespace stock {

namespace {

const Colour gridLine = MakeColour(30, 36, 20);
const Colour selectYellow = MakeColour(252, 226, 40);
const Colour selectDark = MakeColour(150, 110, 10);
const Colour burstOrange = MakeColour(250, 150, 30);
const Colour burstYellow = MakeColour(255, 232, 96);
const Colour stipple = MakeColour(236, 236, 196);
const Colour white = MakeColour(244, 244, 236);
const Colour red = MakeColour(228, 40, 32);
const Colour darkRed = MakeColour(120, 20, 16);
const Colour orange = MakeColour(246, 128, 24);
const Colour pink = MakeColour(246, 96, 170);
const Colour amber = MakeColour(250, 200, 40);
const Colour leaderGold = MakeColour(236, 196, 60);
const Colour columnLine = MakeColour(226, 214, 160);
const Colour stakeWood = MakeColour(140, 104, 60);
const Colour stakeTip = MakeColour(206, 186, 140);
const Colour paviseWood = MakeColour(150, 110, 64);
const Colour paviseRim = MakeColour(84, 60, 34);
const Colour paviseCross = MakeColour(196, 40, 36);

// Outlines the hexagon, moved inwards by inset. The first corner is added again at the end,
// because the list of corners alone would leave the last side open. The polygon must not be empty,
// or front would be invalid.
void Ring(Canvas& canvas, const HexCell& cell, double inset, double width, Colour c) {
    std::vector<Point> hex = cell.polygon(inset);
    hex.push_back(hex.front());
    canvas.polyline(hex, width, c);
}

void DashedRing(Canvas& canvas, const HexCell& cell, double inset, double width, int dashes,
                Colour c) {
    std::vector<Point> hex = cell.polygon(inset);
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const Point& a = hex[i];
        const Point& b = hex[(i + 1) % hex.size()];
        for (int d = 0; d < dashes; ++d) {
            // A dash fills 0.15 to 0.65 of its slot. With two dashes per side they run from 0.075
            // to 0.325 and from 0.575 to 0.825 of the side, so the corners stay open.
            double t0 = (d + 0.15) / dashes;
            double t1 = (d + 0.65) / dashes;
            canvas.line(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1,
                        a.y + (b.y - a.y) * t1, width, c);
        }
    }
}

// Short strokes at each corner along the two sides that meet there.
void CornerBrackets(Canvas& canvas, const HexCell& cell, double inset, double width, double reach,
                    Colour c) {
    std::vector<Point> hex = cell.polygon(inset);
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const Point& p = hex[i];
        // Adding hex.size() before taking off 1 keeps the unsigned index from wrapping at i = 0.
        // With six corners the previous one is then 5.
        for (const Point& q : {hex[(i + 1) % hex.size()], hex[(i + hex.size() - 1) % hex.size()]}) {
            double dx = q.x - p.x;
            double dy = q.y - p.y;
            double len = std::hypot(dx, dy);
            // Dividing by len makes reach a length in pixels. It isn't limited by the side, so a
            // reach over half a side would make the strokes of neighbouring corners meet.
            canvas.line(p.x, p.y, p.x + dx / len * reach, p.y + dy / len * reach, width, c);
        }
    }
}

// Chevrons pointing left (west) or right (east) across the counter.
void Chevrons(Canvas& canvas, const HexCell& cell, bool pointLeft, int count, Colour fill,
              Colour rim) {
    double s = cell.scale();
    Point c = cell.centre();
    // The sign mirrors both the order of the chevrons and the direction of their tips.
    double d = pointLeft ? -1 : 1;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the hex: two chevrons sit at -4.5 * s and 4.5 * s. Dividing by 2.0
        // matters, as integer division would turn that half into 0.
        double x = c.x + d * (i - (count - 1) / 2.0) * 9 * s;
        std::vector<Point> pts{
            {x - d * 4 * s, c.y - 9 * s}, {x + d * 4 * s, c.y}, {x - d * 4 * s, c.y + 9 * s}};
        // The rim stroke is 2.5 * s wider than the fill at larger scales, so 1.25 * s of it shows
        // on either side.
        canvas.polyline(pts, std::max(2.0, 5.5 * s), rim);
        canvas.polyline(pts, std::max(1.0, 3 * s), fill);
    }
}

// The hexagon's own outline pixels, as the symbol editor's hex mask has them.
void PaintGrid(Canvas& canvas, const HexCell& cell) {
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            // An outline pixel is inside and has at least one of its four direct neighbours
            // outside. At the cell's edges this asks about positions such as -1 and width(), so
            // inside has to answer for those too.
            if (cell.inside(x, y) && (!cell.inside(x - 1, y) || !cell.inside(x + 1, y) ||
                                      !cell.inside(x, y - 1) || !cell.inside(x, y + 1))) {
                canvas.plot(x, y, gridLine);
            }
        }
    }
}

void PaintMoveRange(Canvas& canvas, const HexCell& cell) {
    int step = cell.zoom() == 0 ? 2 : 3;
    for (int y = 1; y < cell.height(); y += step) {
        // With a step of 3 the rows start at x = 1 and x = 3 in turn, which staggers the dots.
        for (int x = (y / step) % 2 == 0 ? 1 : 1 + step / 2 + 1; x < cell.width(); x += step) {
            canvas.plot(x, y, stipple);
        }
    }
}

void PaintCombatHex(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    Point c = cell.centre();
    int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Half a step of offset puts the first ray at 15 degrees and the others 30 degrees apart.
        // The number of rays is even, so the two colours alternate all the way round.
        double a = 2 * 3.14159265 * (i + 0.5) / rays;
        double rx = cell.width() * 0.5;
        double ry = cell.height() * 0.5;
        // The rays fill only the band from 0.72 to 0.98 of the half size, which keeps the middle
        // of the hex free.
        double k0 = 0.72;
        double k1 = 0.98;
        canvas.line(c.x + std::cos(a) * rx * k0, c.y + std::sin(a) * ry * k0,
                    c.x + std::cos(a) * rx * k1, c.y + std::sin(a) * ry * k1,
                    std::max(1.0, 2.6 * s), i % 2 == 0 ? burstOrange : burstYellow);
    }
}

void PaintBroken(Canvas& canvas, const HexCell& cell, bool west) {
    double s = cell.scale();
    Point c = cell.centre();
    double r = 13 * s;
    for (const auto& [dx, dy] : {std::pair{1.0, 1.0}, {1.0, -1.0}}) {
        // Each bar gets its dark edge just before its red core, so the edge of the second bar cuts
        // across the first and the second seems to lie on top.
        canvas.line(c.x - r * dx, c.y - r * dy * 0.8, c.x + r * dx, c.y + r * dy * 0.8,
                    std::max(2.0, 6 * s), darkRed);
        canvas.line(c.x - r * dx, c.y - r * dy * 0.8, c.x + r * dx, c.y + r * dy * 0.8,
                    std::max(1.0, 3.2 * s), red);
    }
    // A single chevron shows the way home.
    double d = west ? -1 : 1;
    // The arms of the cross end 13 * s from the centre and the chevron spans 13 * s to 19 * s, so
    // it sits just beyond them.
    double x = c.x + d * 16 * s;
    std::vector<Point> pts{
        {x - d * 3 * s, c.y - 6 * s}, {x + d * 3 * s, c.y}, {x - d * 3 * s, c.y + 6 * s}};
    canvas.polyline(pts, std::max(1.0, 2.4 * s), white);
}

void PaintFlash(Canvas& canvas, const HexCell& cell) {
    double s = cell.scale();
    Point c = cell.centre();
    // The white star is smaller and goes on second, so yellow is left around it.
    canvas.fillPolygon(Star(c.x, c.y, 20 * s, 7 * s, 8, 0.2), burstYellow);
    canvas.fillPolygon(Star(c.x, c.y, 13 * s, 5 * s, 8, 0.6), white);
}

void PaintStakes(Canvas& canvas, const HexCell& cell, bool west) {
    double s = cell.scale();
    // When west is true the stakes stand on the NE and SE sides, otherwise on SW and NW.
    const Side sides[2] = {west ? Side::NE : Side::SW, west ? Side::SE : Side::NW};
    Point c = cell.centre();
    for (Side side : sides) {
        Point a = cell.sideStart(side);
        Point b = cell.sideEnd(side);
        int n = cell.zoom() == 0 ? 2 : 4;
        for (int i = 0; i < n; ++i) {
            // Leaves half a gap at each end of the side: four stakes stand at 0.125, 0.375, 0.625
            // and 0.875 of it.
            double t = (i + 0.5) / n;
            double x = a.x + (b.x - a.x) * t;
            double y = a.y + (b.y - a.y) * t;
            // Each stake leans out of the hex, its point outwards.
            double ox = x - c.x;
            double oy = y - c.y;
            double ol = std::hypot(ox, oy);
            ox /= ol;
            oy /= ol;
            // A stake runs from 7 * s inside the side to a fixed 1.5 pixels inside it, which is
            // 5.5 pixels long at scale 1. The direction is taken from the hex centre, so the
            // stakes fan out a little.
            double inner = 7 * s;
            canvas.line(x - ox * inner, y - oy * inner, x - ox * 1.5, y - oy * 1.5,
                        std::max(1.0, 2.2 * s), stakeWood);
            canvas.plot(x - ox * 1.5, y - oy * 1.5, stakeTip);
        }
    }
}

void PaintPavise(Canvas& canvas, const HexCell& cell, bool left) {
    double s = cell.scale();
    Point c = cell.centre();
    // The two offsets differ because x is the left edge of the panel. With the width of 5.5 * s +
    // 1 counted in, both panels stand about 17 * s from the centre.
    double x = left ? c.x - 22 * s : c.x + 17 * s;
    double w = 5.5 * s + 1;
    double h = 22 * s + 1;
    double y = c.y - h / 2;
    // One pixel larger on every side and painted first, this remains as a frame around the wood.
    canvas.fillRect(x - 1, y - 1, w + 2, h + 2, paviseRim);
    canvas.fillRect(x, y, w, h, paviseWood);
    // Taking off half the stroke's width centres the upright; the floor of 0.5 is half of the 1
    // pixel floor on that width.
    canvas.fillRect(x + w / 2 - std::max(0.5, s * 0.8), y + h * 0.15, std::max(1.0, 1.6 * s),
                    h * 0.6, paviseCross);
    canvas.fillRect(x, y + h * 0.32, w, std::max(1.0, 1.6 * s), paviseCross);
}

void PaintMiddleColumn(Canvas& canvas, const HexCell& cell) {
    int x = cell.width() / 2;
    for (int y = 0; y < cell.height(); ++y) {
        // A period of four rows, two drawn and two left out, makes the dashes.
        if (y % 4 < 2) {
            canvas.plot(x, y, columnLine);
        }
    }
}

}  // namespace

// Returns true when the art kind belongs to this layer, even if nothing is drawn for it. Otherwise
// it returns false and leaves the canvas untouched.
bool PaintMark(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def) {
    double s = cell.scale();
    switch (def.art) {
        case TerrainArt::Grid:
            PaintGrid(canvas, cell);
            return true;
        case TerrainArt::Selection:
            // Both rings share one inset, so at scale 1 the 1.8 wide yellow leaves 0.8 of the 3.4
            // wide dark ring showing on either side.
            Ring(canvas, cell, 1.5 * s + 0.5, std::max(2.0, 3.4 * s), selectDark);
            Ring(canvas, cell, 1.5 * s + 0.5, std::max(1.0, 1.8 * s), selectYellow);
            return true;
        case TerrainArt::CombatHex:
            PaintCombatHex(canvas, cell);
            return true;
        case TerrainArt::MoveRange:
            PaintMoveRange(canvas, cell);
            return true;
        case TerrainArt::Rout:
            Chevrons(canvas, cell, def.variant == 1, 2, white, darkRed);
            return true;
        case TerrainArt::Broken:
            PaintBroken(canvas, cell, def.variant == 1);
            return true;
        case TerrainArt::MeleeTarget:
            Ring(canvas, cell, 1.5 * s + 0.5, std::max(2.0, 3 * s), red);
            return true;
        case TerrainArt::ChargeTarget: {
            Point c = cell.centre();
            // The values -1, 0 and 1 centre three right-pointing chevrons on the hex, 7 * s apart
            // and near its lower edge.
            for (int i = -1; i <= 1; ++i) {
                double x = c.x + i * 7 * s;
                double y = cell.height() - 9 * s;
                canvas.polyline({{x - 3 * s, y - 4 * s}, {x + 2 * s, y}, {x - 3 * s, y + 4 * s}},
                                std::max(1.0, 2.2 * s), red);
            }
            return true;
        }
        case TerrainArt::FireTarget:
            DashedRing(canvas, cell, 1.5 * s + 0.5, std::max(2.0, 3 * s), 2, orange);
            return true;
        case TerrainArt::Charged:
            // The two charge brackets differ only in colour, while the group fire ones are thinner
            // and shorter.
            CornerBrackets(canvas, cell, 1.5 * s + 0.5, std::max(2.0, 3 * s), 9 * s + 1, red);
            return true;
        case TerrainArt::GroupChargeTarget:
            CornerBrackets(canvas, cell, 1.5 * s + 0.5, std::max(2.0, 3 * s), 9 * s + 1, pink);
            return true;
        case TerrainArt::GroupFireTarget:
            CornerBrackets(canvas, cell, 1.5 * s + 0.5, std::max(1.0, 2 * s), 6 * s + 1,
                           def.variant == 1 ? amber : orange);
            return true;
        case TerrainArt::Flash:
            PaintFlash(canvas, cell);
            return true;
        case TerrainArt::Stakes:
            PaintStakes(canvas, cell, def.variant == 1);
            return true;
        case TerrainArt::Pavise:
            PaintPavise(canvas, cell, def.variant == 1);
            return true;
        case TerrainArt::LeaderMark:
            // The fixed inset of half a pixel puts this ring further out than the selection ring,
            // whose inset is 2 at scale 1.
            Ring(canvas, cell, 0.5, std::max(2.0, 2.6 * s), leaderGold);
            return true;
        case TerrainArt::MiddleColumn:
            PaintMiddleColumn(canvas, cell);
            return true;
        // Counts as handled although there is nothing to draw, which sets it apart from kinds that
        // fall to the default.
        case TerrainArt::Unused:
            return true;
        default:
            return false;
    }
}

}  // namespace stock
