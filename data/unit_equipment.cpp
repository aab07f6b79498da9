/*
 * Turns picture coordinates of a 50-unit square into canvas pixels and uses them to paint hand
 * weapons, heraldic shields, guns and wagons. The UnitFrame methods scale positions and sizes and
 * hand them to the canvas; the painters are fixed lists of such calls, chosen by a switch on the
 * arm or the charge. No painter keeps state between calls. Later calls cover earlier ones, so the
 * order of the calls is the order of the layers from back to front. The u axis runs right and v
 * runs down, so a smaller v is higher up.
 */
#include "data/unit_painters.h"

#include "data/palette.h"

#include <cmath>

namespace stock {

namespace {

using namespace palette;

const Colour bronze = MakeColour(170, 120, 60);
const Colour canvasCover = MakeColour(222, 212, 180);
const Colour canvasShade = MakeColour(180, 168, 136);
const Colour sack = MakeColour(190, 166, 116);
const Colour white = MakeColour(236, 232, 220);

// Draws a triangle on a shaft's end (u, v) pointing along (du, dv). The direction is scaled to
// length 1, so its length has no effect but it must not be zero, or the division fails. The tip
// lies 2.2 sizes ahead and the base corners 0.8 sizes to either side. For the lance, (30, -10) has
// length 31.6 and gives (0.95, -0.32), so with size 1.4 the tip is about 2.9 right of the shaft's
// end and 1.0 above it.
void SpearHead(const UnitFrame& f, double u, double v, double du, double dv, double size) {
    double len = std::hypot(du, dv);
    double ux = du / len;
    double uy = dv / len;
    f.poly({{u + ux * size * 2.2, v + uy * size * 2.2},
            {u - uy * size * 0.8, v + ux * size * 0.8},
            {u + uy * size * 0.8, v - ux * size * 0.8}},
           steel);
}

void Wheel(const UnitFrame& f, double u, double v, double r) {
    // The dark disc stays visible as the rim because the lighter one on top has only 0.68 of its
    // radius.
    f.circle(u, v, r, woodDark);
    f.circle(u, v, r * 0.68, wood);
    for (int k = 0; k < 4; ++k) {
        // Steps of 0.785 are about an eighth of a turn. Each line runs through the hub to both
        // sides, so four lines make eight spokes, and their length of 0.7 r just reaches the rim
        // at 0.68 r.
        double a = k * 0.785;
        f.line(u - std::cos(a) * r * 0.7, v - std::sin(a) * r * 0.7, u + std::cos(a) * r * 0.7,
               v + std::sin(a) * r * 0.7, 0.9, woodDark);
    }
    f.circle(u, v, r * 0.22, iron);
}

}  // namespace

// Corners are scaled but, unlike the other shapes, get no minimum size, so a thin polygon can
// shrink below a pixel on a small canvas.
void UnitFrame::poly(std::initializer_list<Point> points, Colour c) const {
    std::vector<Point> p;
    for (const Point& q : points) {
        p.push_back({x(q.x), y(q.y)});
    }
    canvas.fillPolygon(p, c);
}

void UnitFrame::rect(double u, double v, double wd, double ht, Colour c) const {
    // Each side is kept to at least one pixel so that thin bands survive a small scale: a band 1.2
    // high at s = 0.5 would be 0.6 pixels and is drawn as 1.
    canvas.fillRect(x(u), y(v), std::max(1.0, wd * s), std::max(1.0, ht * s), c);
}

void UnitFrame::circle(double u, double v, double r, Colour c) const {
    // The radius is held at 0.6 pixels or more, so small dots do not vanish; a radius of 0.7 at s
    // = 0.5 would otherwise be 0.35.
    canvas.fillCircle(x(u), y(v), std::max(0.6, r * s), c);
}

void UnitFrame::ellipse(double u, double v, double rx, double ry, Colour c) const {
    canvas.fillEllipse(x(u), y(v), std::max(0.6, rx * s), std::max(0.6, ry * s), c);
}

void UnitFrame::line(double u0, double v0, double u1, double v1, double width, Colour c) const {
    canvas.line(x(u0), y(v0), x(u1), y(v1), w(width), c);
}

void UnitFrame::arc(double u, double v, double rx, double ry, double a0, double a1, double width,
                    Colour c) const {
    // The angles pass through unchanged because both axes share the scale s. The stroke width has
    // a minimum of one pixel through w(), the radii have none.
    canvas.arc(x(u), y(v), rx * s, ry * s, a0, a1, w(width), c);
}

// Offsets are taken from the gripping hand at (hx, hy), so the same weapon fits a figure on foot,
// a rider or a leader wherever the hand is. Subtracting from hy moves up the picture.
void PaintWeapon(const UnitFrame& f, Arm arm, double hx, double hy) {
    switch (arm) {
        case Arm::Spear:
            f.line(hx - 2, hy + 15, hx + 4, hy - 17, 1.6, wood);
            // The direction repeats the shaft's own run, from (-2, 15) to (4, -17), which is (6,
            // -32). The other calls of SpearHead below follow the same rule, so moving a shaft's
            // end means changing the direction too, or the head sits askew.
            SpearHead(f, hx + 4, hy - 17, 6, -32, 1.6);
            break;
        case Arm::Pike:
            f.line(hx - 12, hy + 15, hx + 17, hy - 16, 1.6, wood);
            SpearHead(f, hx + 17, hy - 16, 29, -31, 1.5);
            break;
        case Arm::Sword:
            f.line(hx, hy, hx + 5, hy - 13, 1.8, steel);
            // The cross-guard runs along (5, 2), almost at a right angle to the blade's (5, -13),
            // and passes through the hand.
            f.line(hx - 2.5, hy - 1, hx + 2.5, hy + 1, 1.4, gold);
            break;
        case Arm::Axe:
            f.line(hx - 1, hy + 8, hx + 4, hy - 10, 1.6, wood);
            f.poly({{hx + 3, hy - 11}, {hx + 9, hy - 13}, {hx + 8, hy - 5}, {hx + 3, hy - 6}},
                   steel);
            break;
        case Arm::GreatAxe:
            f.line(hx - 3, hy + 14, hx + 5, hy - 15, 1.8, wood);
            f.poly({{hx + 4, hy - 16}, {hx + 12, hy - 18}, {hx + 11, hy - 6}, {hx + 3, hy - 9}},
                   steel);
            break;
        case Arm::Mace:
            f.line(hx, hy + 3, hx + 3, hy - 9, 1.6, wood);
            f.circle(hx + 3.4, hy - 10.5, 2.8, iron);
            f.circle(hx + 2.8, hy - 11.2, 1.2, ironLight);
            break;
        case Arm::Flail:
            f.line(hx, hy + 2, hx + 2, hy - 6, 1.6, wood);
            f.line(hx + 2, hy - 6, hx + 7, hy - 10, 0.9, ironLight);
            f.circle(hx + 8, hy - 11, 2.6, iron);
            break;
        case Arm::Maul:
            f.line(hx - 3, hy + 13, hx + 4, hy - 13, 1.8, wood);
            f.rect(hx + 1, hy - 18, 8, 6, ironLight);
            break;
        case Arm::Halberd:
            f.line(hx - 2, hy + 15, hx + 4, hy - 18, 1.6, wood);
            SpearHead(f, hx + 4, hy - 18, 6, -33, 1.3);
            f.poly({{hx + 3, hy - 14}, {hx + 9, hy - 15}, {hx + 8, hy - 9}, {hx + 2, hy - 10}},
                   steel);
            break;
        case Arm::Bill:
            f.line(hx - 2, hy + 15, hx + 4, hy - 16, 1.6, wood);
            f.poly({{hx + 3, hy - 16},
                    {hx + 8, hy - 18},
                    {hx + 7, hy - 12},
                    {hx + 4, hy - 13},
                    {hx + 2, hy - 10}},
                   steel);
            break;
        case Arm::Pitchfork:
            f.line(hx - 2, hy + 15, hx + 4, hy - 13, 1.4, wood);
            // The tines start at hx + 1.5, hx + 4 and hx + 6.5, so the crossbar drawn after them
            // spans exactly from the first to the last.
            for (double d : {-2.5, 0.0, 2.5}) {
                f.line(hx + 4 + d, hy - 13, hx + 4.6 + d, hy - 18, 0.9, ironLight);
            }
            f.line(hx + 1.5, hy - 13, hx + 6.5, hy - 13, 0.9, ironLight);
            break;
        case Arm::Lance:
            f.line(hx - 6, hy + 2, hx + 24, hy - 8, 1.8, woodLight);
            SpearHead(f, hx + 24, hy - 8, 30, -10, 1.4);
            break;
        case Arm::Bow:
            f.arc(hx - 4, hy, 7, 12, -1.15, 1.15, 1.5, woodDark);
            // The string joins the ends of the arc: the cosine of 1.15 is about 0.41, which gives
            // its place across, and 12 times the sine is about 11, which gives its half height.
            // Changing the arc's angles or radii means working these out again.
            f.line(hx - 4 + 7 * 0.41, hy - 11, hx - 4 + 7 * 0.41, hy + 11, 0.7, white);
            f.line(hx - 6, hy, hx + 8, hy, 0.9, woodLight);
            break;
        case Arm::LongBow:
            f.arc(hx - 6, hy, 9, 17, -1.2, 1.2, 1.5, woodDark);
            // Worked out as for the short bow: the cosine of 1.2 is about 0.36 and 17 times its
            // sine is about 16.
            f.line(hx - 6 + 9 * 0.36, hy - 16, hx - 6 + 9 * 0.36, hy + 16, 0.7, white);
            f.line(hx - 8, hy, hx + 7, hy, 0.9, woodLight);
            break;
        case Arm::Crossbow:
            f.line(hx - 10, hy + 1, hx + 8, hy - 1, 2.2, wood);
            // The angles lie around half a turn, so the curve bulges left from its centre at hx +
            // 12. Its leftmost point is hx + 8, where the stock ends.
            f.arc(hx + 12, hy - 1, 4, 7, 1.9, 4.4, 1.5, iron);
            break;
        case Arm::Sling:
            f.line(hx, hy, hx + 3, hy - 12, 0.8, woodLight);
            f.circle(hx + 3.5, hy - 13, 1.8, wood);
            break;
        case Arm::StaffSling:
            f.line(hx - 4, hy + 12, hx + 6, hy - 14, 1.6, wood);
            f.arc(hx + 6, hy - 12, 3, 3, -1.6, 1.6, 0.8, woodLight);
            f.circle(hx + 8, hy - 10, 1.6, iron);
            break;
        case Arm::Javelin:
            f.line(hx - 12, hy - 6, hx + 10, hy - 14, 1.4, woodLight);
            SpearHead(f, hx + 10, hy - 14, 22, -8, 1.3);
            break;
        case Arm::ThrowingAxe:
            f.line(hx, hy, hx + 2, hy - 9, 1.4, wood);
            f.poly({{hx + 1, hy - 10}, {hx + 6, hy - 11}, {hx + 5, hy - 6}}, steel);
            break;
        case Arm::HandCannon:
            f.line(hx - 12, hy + 6, hx + 2, hy + 1, 1.6, wood);
            f.line(hx + 1, hy + 1, hx + 11, hy - 2, 3.2, iron);
            break;
        case Arm::Arquebus:
            f.line(hx - 8, hy + 2, hx + 2, hy, 2.6, wood);
            f.line(hx + 1, hy, hx + 15, hy - 2, 1.8, iron);
            break;
        // An arm without a case here draws nothing, which leaves the hand empty.
        default:
            break;
    }
}

void PaintHeraldicShield(const UnitFrame& f, Colour field, Charge charge) {
    f.poly({{4, 3}, {46, 3}, {46, 26}, {25, 47}, {4, 26}}, gold);
    // The field repeats the outline three units further in at the top and sides, so the gold
    // beneath shows as a border.
    f.poly({{7, 6}, {43, 6}, {43, 25}, {25, 43}, {7, 25}}, field);
    // Cross and star are gold and the other charges white. A charge without a case below leaves
    // the bare field.
    Colour c = charge == Charge::Cross || charge == Charge::Star ? gold : white;
    switch (charge) {
        case Charge::Lion:
            f.poly({{14, 36},
                    {17, 22},
                    {13, 14},
                    {18, 9},
                    {24, 11},
                    {26, 16},
                    {32, 15},
                    {34, 20},
                    {30, 22},
                    {33, 30},
                    {36, 36},
                    {29, 36},
                    {26, 28},
                    {21, 30},
                    {20, 36}},
                   c);
            f.line(33, 30, 38, 22, 1.6, c);
            break;
        case Charge::Eagle:
            f.poly({{25, 10},
                    {28, 14},
                    {38, 10},
                    {36, 20},
                    {28, 22},
                    {30, 34},
                    {25, 38},
                    {20, 34},
                    {22, 22},
                    {14, 20},
                    {12, 10},
                    {22, 14}},
                   c);
            break;
        case Charge::Tower:
            f.rect(16, 16, 18, 22, c);
            for (double u : {16.0, 22.0, 28.0}) {
                f.rect(u, 12, 4, 4, c);
            }
            // Painting in the field colour over the wall makes the gate look cut through; it ends
            // at 38, level with the wall's foot.
            f.rect(22, 28, 6, 10, field);
            break;
        case Charge::Cross:
            f.rect(22, 9, 6, 30, c);
            f.rect(12, 17, 26, 6, c);
            break;
        case Charge::Stag:
            f.ellipse(25, 26, 6, 9, c);
            f.line(22, 18, 15, 8, 1.6, c);
            f.line(28, 18, 35, 8, 1.6, c);
            f.line(18, 12, 13, 13, 1.3, c);
            f.line(32, 12, 37, 13, 1.3, c);
            break;
        case Charge::Boar:
            f.poly({{11, 30},
                    {14, 20},
                    {26, 17},
                    {36, 20},
                    {40, 26},
                    {36, 30},
                    {33, 36},
                    {30, 30},
                    {19, 31},
                    {17, 36}},
                   c);
            f.line(38, 26, 40, 22, 1.2, field);
            break;
        case Charge::Crown:
            f.poly({{12, 32}, {12, 16}, {18, 24}, {25, 12}, {32, 24}, {38, 16}, {38, 32}}, c);
            f.rect(12, 32, 26, 4, c);
            break;
        case Charge::Star:
            // Centre and radii are converted to pixels here because the points go straight to the
            // canvas; sending them through poly() would scale them twice. The angle is minus a
            // quarter turn, which is straight up with v running down.
            f.canvas.fillPolygon(Star(f.x(25), f.y(22), 13 * f.s, 5.5 * f.s, 6, -1.5708), c);
            break;
    }
}

// Guns: a barrel on its carriage, pointing right.
void PaintGun(const UnitFrame& f, Arm arm) {
    switch (arm) {
        case Arm::Bombard:
            f.poly({{4, 32}, {36, 26}, {38, 31}, {6, 36}}, woodDark);
            f.line(8, 26, 38, 17, 10, iron);
            f.line(8, 26, 38, 17, 4, ironLight);
            for (double t : {0.25, 0.55, 0.85}) {
                // Each hoop crosses the barrel at the fraction t of its run of (30, -9). At t =
                // 0.25 the middle is (15.5, 23.75) and the hoop goes from (14, 18.75) to (17,
                // 28.75). Its run of (3, 10) is square to the barrel, and its height matches the
                // barrel's width of 10.
                f.line(8 + 30 * t - 1.5, 26 - 9 * t - 5, 8 + 30 * t + 1.5, 26 - 9 * t + 5, 1.4,
                       bronze);
            }
            break;
        case Arm::HeavyGun:
            f.line(2, 33, 22, 25, 3, wood);
            f.line(12, 24, 44, 14, 6, iron);
            f.line(12, 24, 44, 14, 2, ironLight);
            f.circle(44, 14, 2.4, iron);
            // The wheel comes last because it stands in front of the barrel and the trail.
            Wheel(f, 20, 27, 8);
            break;
        case Arm::LightGun:
            f.line(4, 33, 22, 27, 2.6, wood);
            f.line(14, 26, 40, 19, 4, bronze);
            f.line(14, 26, 40, 19, 1.4, gold);
            Wheel(f, 20, 28, 7);
            break;
        default:
            // Any arm without its own case gets this cart with four barrels in rows. The rows are
            // 2.4 apart and 1.8 thick, which keeps a narrow gap between them.
            f.rect(6, 20, 30, 8, wood);
            for (int i = 0; i < 4; ++i) {
                f.line(10, 12 + i * 2.4, 40, 10 + i * 2.4, 1.8, iron);
            }
            Wheel(f, 12, 30, 5.5);
            Wheel(f, 30, 30, 5.5);
            break;
    }
}

// Wagons: a cart with its load, the shaft to the right.
void PaintWagon(const UnitFrame& f, Arm arm) {
    // The shaft goes first so that the wagon's body, which reaches at least to 36, covers its
    // inner end at 34.
    f.line(34, 25, 46, 28, 1.6, woodDark);
    switch (arm) {
        case Arm::SupplyWagon:
            f.rect(6, 17, 30, 10, wood);
            f.poly({{6, 17}, {8, 8}, {14, 5}, {28, 5}, {34, 8}, {36, 17}}, canvasCover);
            // The shade lies over the right end of the cover, so it has to follow it.
            f.poly({{24, 5}, {28, 5}, {34, 8}, {36, 17}, {30, 17}}, canvasShade);
            break;
        case Arm::Baggage:
            f.rect(6, 19, 30, 8, wood);
            f.ellipse(12, 16, 5, 4, sack);
            f.ellipse(21, 14, 5, 5, sack);
            f.ellipse(30, 16, 5, 4, canvasShade);
            break;
        case Arm::Ammunition:
            f.rect(6, 19, 30, 8, wood);
            for (double u : {12.0, 21.0, 30.0}) {
                // Each barrel is seven wide around its centre, which leaves gaps of two, and it
                // ends at 19, where the wagon's bed begins.
                f.rect(u - 3.5, 9, 7, 10, woodLight);
                f.rect(u - 3.5, 11, 7, 1.2, iron);
                f.rect(u - 3.5, 16, 7, 1.2, iron);
            }
            break;
        default:
            // Any other arm gets a closed wagon. The lighter box is one unit smaller on each side,
            // which leaves a dark frame.
            f.rect(4, 10, 34, 17, woodDark);
            f.rect(5, 11, 32, 15, wood);
            for (double u : {10.0, 18.0, 26.0, 32.0}) {
                f.rect(u, 15, 2, 4, MakeColour(30, 26, 22));
            }
            break;
    }
    // The wheels are common to all loads and come last, since their tops at 24.5 overlap the body.
    Wheel(f, 12, 30, 5.5);
    Wheel(f, 30, 30, 5.5);
}

}  // namespace stock
