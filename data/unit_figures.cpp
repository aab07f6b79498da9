/*
 * Paints the complete picture of a unit from its look, choosing the painter by the unit's kind.
 * PaintUnitSymbol clears the canvas, then either draws a tiny sign in raw pixels at zoom level 0
 * or sets up a UnitFrame and composes a figure from smaller pieces: body, head, weapon, shield,
 * horse and banner. A soldier's painter reports where the hand is, and the weapon is placed there,
 * so the body must come before the weapon. Parts are laid from back to front, and the outline is
 * added once the figure is complete.
 */
#include "data/unit_painters.h"

#include "data/palette.h"

#include <cmath>

namespace stock {

namespace {

using namespace palette;

const Colour skin = MakeColour(226, 186, 146);
const Colour hose = MakeColour(82, 62, 46);
const Colour boot = MakeColour(52, 40, 30);
const Colour mailDark = MakeColour(104, 106, 112);
const Colour plateLight = MakeColour(236, 238, 242);
const Colour slit = MakeColour(40, 40, 44);
const Colour boss = MakeColour(206, 198, 170);
const Colour paviseWood = MakeColour(150, 110, 64);
const Colour flagRed = MakeColour(190, 44, 36);
const Colour sign = MakeColour(232, 222, 196);
// CoatFor picks from this table with a remainder of 4, so the size and that divisor must change
// together.
const Colour horseCoats[4] = {MakeColour(124, 78, 44), MakeColour(172, 168, 160),
                              MakeColour(74, 62, 56), MakeColour(156, 96, 52)};
const Colour mane = MakeColour(50, 38, 30);

// Lowers each channel by the given amount but not below 8. With 40, (150, 110, 64) becomes (110,
// 70, 24), while a channel of 30 lowered by 50 stops at 8. A channel already under 8 is raised to
// it.
Colour Darker(Colour c, int by) {
    return MakeColour(std::max(8, platform::RedOf(c) - by), std::max(8, platform::GreenOf(c) - by),
                      std::max(8, platform::BlueOf(c) - by));
}

// Cloth has no colour of its own and takes a darker tone of the tabard, so plain troops still show
// their unit's colour. The last return covers a value outside the four cases.
Colour HarnessColour(Harness h, Colour tabard) {
    switch (h) {
        case Harness::Cloth:
            return Darker(tabard, 40);
        case Harness::Leather:
            return leather;
        case Harness::Mail:
            return mail;
        case Harness::Plate:
            return plate;
    }
    return leather;
}

// The skin disc goes down first and the headgear over it, with (u, v) as the middle of the head.
// Cloth, leather and mail leave part of the face free; the plate helmet's larger disc hides it
// entirely, and a dark slit on the right shows which way the figure looks. The crown comes last,
// above whatever is worn.
void PaintHead(const UnitFrame& f, double u, double v, Harness h, Colour tabard, bool crowned) {
    f.circle(u, v, 3.8, skin);
    switch (h) {
        case Harness::Cloth:
            f.poly({{u - 4.2, v},
                    {u - 3, v - 4},
                    {u + 3, v - 4},
                    {u + 4.2, v - 1},
                    {u + 1, v - 1},
                    {u - 1.5, v + 3}},
                   Darker(tabard, 30));
            break;
        case Harness::Leather:
            f.poly({{u - 4.2, v - 0.5}, {u - 3, v - 4.2}, {u + 3, v - 4.2}, {u + 4.2, v - 0.5}},
                   leather);
            break;
        case Harness::Mail:
            f.poly({{u - 4.3, v + 3.5},
                    {u - 4.3, v - 2},
                    {u - 2, v - 4.5},
                    {u + 2.5, v - 4.5},
                    {u + 4.2, v - 1.5},
                    {u + 1, v - 1},
                    {u + 0.5, v + 3.5}},
                   mail);
            break;
        case Harness::Plate:
            f.circle(u, v - 0.3, 4.3, plate);
            f.rect(u + 0.5, v - 1.2, 3.8, 1.2, slit);
            f.circle(u - 1.5, v - 2.5, 1.2, plateLight);
            break;
    }
    if (crowned) {
        f.poly({{u - 3.5, v - 4},
                {u - 3.5, v - 7.5},
                {u - 1.5, v - 5.5},
                {u, v - 8.5},
                {u + 1.5, v - 5.5},
                {u + 3.5, v - 7.5},
                {u + 3.5, v - 4}},
               gold);
    }
}

// Most shapes are painted twice, first in a darker tone and then smaller in the tabard colour,
// which leaves a rim: a round shield has radius 6 and then 5. Guard::None draws nothing, so
// callers need not test for it.
void PaintShield(const UnitFrame& f, Guard guard, Colour tabard, double u, double v) {
    Colour face = tabard;
    switch (guard) {
        case Guard::None:
            break;
        case Guard::Round:
            f.circle(u, v, 6, Darker(face, 50));
            f.circle(u, v, 5, face);
            f.circle(u, v, 1.6, boss);
            break;
        case Guard::Large:
            f.circle(u, v, 8.2, Darker(face, 50));
            f.circle(u, v, 7.2, face);
            f.circle(u, v, 2, boss);
            break;
        case Guard::Kite:
            f.poly({{u - 5, v - 7}, {u + 5, v - 7}, {u + 5, v + 3}, {u, v + 12}, {u - 5, v + 3}},
                   Darker(face, 50));
            f.poly({{u - 4, v - 6}, {u + 4, v - 6}, {u + 4, v + 3}, {u, v + 10}, {u - 4, v + 3}},
                   face);
            break;
        case Guard::Heater:
            f.poly({{u - 5, v - 6}, {u + 5, v - 6}, {u + 5, v + 1}, {u, v + 8}, {u - 5, v + 1}},
                   Darker(face, 50));
            f.poly({{u - 4, v - 5}, {u + 4, v - 5}, {u + 4, v + 1}, {u, v + 6.5}, {u - 4, v + 1}},
                   face);
            f.rect(u - 0.6, v - 5, 1.2, 11, gold);
            break;
        case Guard::Pavise:
            // The pavise has its own wood colours instead of the tabard. It is not centred on u
            // either: it spans from u - 7 to u + 1.
            f.rect(u - 7, v - 12, 8, 26, Darker(paviseWood, 40));
            f.rect(u - 6, v - 11, 6, 24, paviseWood);
            f.rect(u - 3.6, v - 8, 1.2, 16, flagRed);
            break;
    }
}

// A standing soldier facing right; returns the weapon hand in (hx, hy).
void PaintSoldier(const UnitFrame& f, const UnitLook& look, double u0, bool crowned, double& hx,
                  double& hy) {
    // Missile troops wear the tabard colour whatever their harness, which is why the extra tabard
    // further down is left out for them. Their headgear still follows the harness.
    Colour body =
        look.kind == UnitKind::Missile ? look.tabard : HarnessColour(look.harness, look.tabard);
    f.rect(u0 + 14.5, 24, 3.6, 9, hose);
    f.rect(u0 + 20, 24, 3.6, 9, hose);
    f.rect(u0 + 14.5, 32.5, 5, 2, boot);
    f.rect(u0 + 20, 32.5, 5, 2, boot);
    f.poly({{u0 + 14, 12}, {u0 + 24, 12}, {u0 + 25.5, 25}, {u0 + 12.5, 25}}, body);
    if (look.harness != Harness::Cloth && look.kind != UnitKind::Missile) {
        // A tabard over the armour shows the unit's colours.
        f.poly({{u0 + 16, 14}, {u0 + 22, 14}, {u0 + 23, 25}, {u0 + 15, 25}}, look.tabard);
    }
    if (look.harness == Harness::Mail) {
        f.rect(u0 + 13, 23, 12, 1, mailDark);
    }
    f.rect(u0 + 13, 21.5, 12, 1.4, Darker(leather, 30));
    f.line(u0 + 22, 14, u0 + 27, 19, 2.6, body);
    PaintHead(f, u0 + 19.5, 8, look.harness, look.tabard, crowned);
    // The hand sits just past the end of the arm drawn above and moves with u0: a figure at 2 has
    // it at 29.5. Moving the arm means moving this point, or the weapon floats free.
    hx = u0 + 27.5;
    hy = 19.5;
}

void PaintFootFigure(const UnitFrame& f, const UnitLook& look) {
    double hx = 0;
    double hy = 0;
    // A pikeman stands two units further left than the others because the pike leans far forward.
    // With the hand at 27.5 the shaft ends at 44.5 and the tip at about 46.8, inside the 50 units.
    double u0 = look.arm == Arm::Pike ? 0 : 2;
    // A pavise stands on the ground behind the soldier and is therefore painted before him. The
    // other shields are carried in front and come after body and weapon.
    if (look.guard == Guard::Pavise) {
        PaintShield(f, look.guard, look.tabard, 10, 21);
    }
    PaintSoldier(f, look, u0, false, hx, hy);
    PaintWeapon(f, look.arm, hx, hy);
    if (look.guard != Guard::Pavise) {
        PaintShield(f, look.guard, look.tabard, u0 + 14, 19);
    }
}

// The top of the pole is fixed near the picture's upper edge; the caller chooses where its foot
// stands. The flag flies right with a notch in its end, and its lower part is overpainted in a
// darker tone as a fold.
void PaintBannerPole(const UnitFrame& f, double u, double bottom, Colour tabard) {
    f.line(u, bottom, u, 1, 1.6, pole);
    f.poly({{u + 0.5, 1.5}, {u + 13, 3}, {u + 10, 7.5}, {u + 13, 12}, {u + 0.5, 10.5}}, tabard);
    f.poly({{u + 0.5, 6}, {u + 11.5, 7.5}, {u + 13, 12}, {u + 0.5, 10.5}}, Darker(tabard, 40));
    f.circle(u, 1.2, 1.5, gold);
}

// Expects the horse to be on the canvas already, since the leg has to lie over its flank. The
// torso follows the leg and hides its upper end. The place of the hand is fixed at (30.5, 14),
// just past the arm's end.
void PaintRider(const UnitFrame& f, const UnitLook& look, bool crowned) {
    Colour body = HarnessColour(look.harness, look.tabard);
    f.line(24, 17, 25.5, 27, 3.2, body);
    f.rect(24, 26, 3, 2, boot);
    f.poly({{20, 6}, {28, 6}, {28.5, 18}, {19.5, 18}}, body);
    if (look.harness != Harness::Cloth) {
        f.poly({{21.5, 8}, {26.5, 8}, {27, 18}, {21, 18}}, look.tabard);
    }
    f.line(26, 9, 30, 14, 2.6, body);
    PaintHead(f, 24, 2.5, look.harness, look.tabard, crowned);
    if (look.arm != Arm::None) {
        PaintWeapon(f, look.arm, 30.5, 14);
    }
    if (look.guard != Guard::None) {
        PaintShield(f, look.guard, look.tabard, 20.5, 13);
    }
}

Colour CoatFor(const UnitLook& look) {
    // The coat is worked out from the look alone, so the same unit gets the same horse at each
    // zoom level. With a tabard of (190, 44, 36) and an arm of value 2 the sum is 190 + 132 + 14 =
    // 336, and the remainder 0 picks the first coat.
    int k = (platform::RedOf(look.tabard) + 3 * platform::GreenOf(look.tabard) +
             static_cast<int>(look.arm) * 7) %
            4;
    return horseCoats[k];
}

void PaintHorseman(const UnitFrame& f, const UnitLook& look, bool crowned) {
    PaintHorse(f, CoatFor(look), look.barded ? &look : nullptr);
    PaintRider(f, look, crowned);
}

void PaintLeader(const UnitFrame& f, const UnitLook& look) {
    if (look.mounted) {
        // The pole goes first, so the horse's back covers its foot at 20.
        PaintBannerPole(f, 17, 20, look.tabard);
        // A copy is needed because the look is constant; a mounted leader's horse is barded
        // whatever the look says.
        UnitLook rider = look;
        rider.barded = true;
        PaintHorseman(f, rider, true);
        return;
    }
    PaintBannerPole(f, 33, 34, look.tabard);
    double hx = 0;
    double hy = 0;
    PaintSoldier(f, look, 0, true, hx, hy);
    // A leader on foot carries a sword here whatever arm the look names.
    PaintWeapon(f, Arm::Sword, hx, hy);
    PaintShield(f, look.guard, look.tabard, 14, 19);
}

// Zoom level 0: nine pixels, a plain sign of the kind.
void PaintKindSign(Canvas& c, const UnitLook& look) {
    // Coordinates below are canvas pixels, not units of the 50-unit square, because at nine pixels
    // each one has to be placed by hand.
    Colour t = look.tabard;
    switch (look.kind) {
        case UnitKind::Foot:
            c.fillRect(4, 1, 2, 2, sign);
            c.fillRect(3, 3, 4, 3, t);
            c.fillRect(3, 6, 1, 3, sign);
            c.fillRect(6, 6, 1, 3, sign);
            break;
        case UnitKind::Missile:
            c.arc(3, 4.5, 3, 4, -1.3, 1.3, 1, sign);
            c.thinLine(1, 4, 7, 4, t);
            break;
        case UnitKind::Horse:
            c.fillRect(1, 3, 6, 3, sign);
            c.fillRect(6, 1, 2, 3, sign);
            c.fillRect(1, 6, 1, 3, sign);
            c.fillRect(5, 6, 1, 3, sign);
            c.fillRect(3, 1, 2, 2, t);
            break;
        case UnitKind::Gun:
            c.thinLine(1, 5, 8, 2, sign);
            c.thinLine(1, 6, 8, 3, sign);
            c.fillCircle(3.5, 6.5, 2, t);
            break;
        case UnitKind::Wagon:
            c.fillRect(1, 2, 7, 4, sign);
            c.plot(2, 7, t);
            c.plot(6, 7, t);
            break;
        case UnitKind::Leader:
            c.fillPolygon(Star(4.5, 4.5, 4.4, 1.8, 5, -1.5708), gold);
            break;
        case UnitKind::Personality:
            c.fillPolygon({{1, 1}, {8, 1}, {8, 5}, {4.5, 8.5}, {1, 5}}, t);
            c.plot(4, 4, gold);
            break;
    }
}

}  // namespace

// The far legs are darker and go under the body, the near legs in the coat's own colour go over
// it, which gives the horse depth. The barding may be null for a bare horse; otherwise just its
// tabard colour is read.
void PaintHorse(const UnitFrame& f, Colour coat, const UnitLook* barding) {
    Colour dark = Darker(coat, 40);
    f.line(12, 27, 10.5, 36, 2.4, dark);
    f.line(32, 27, 34, 36, 2.4, dark);
    f.line(9, 21, 5, 31, 2.2, mane);
    f.ellipse(22, 23, 13.5, 7, coat);
    f.poly({{30, 21}, {34, 10}, {39, 9}, {37, 22}}, coat);
    f.poly({{35, 8}, {44, 12}, {43.5, 15.5}, {38, 15}}, coat);
    f.poly({{35, 8}, {36.5, 5}, {37.5, 8}}, coat);
    f.line(33.5, 11, 31, 20, 1.4, mane);
    f.circle(40, 10.5, 0.7, mane);
    f.line(16, 28, 17, 36, 2.4, coat);
    f.line(28, 28, 27, 36, 2.4, coat);
    f.rect(15.5, 35, 3, 1.6, boot);
    f.rect(25.5, 35, 3, 1.6, boot);
    if (barding != nullptr) {
        // The cloth goes over the finished horse and ends at 31, so the legs remain visible down
        // to 36.
        f.poly({{9, 19}, {35, 18}, {37, 22}, {35, 31}, {9, 31}}, barding->tabard);
        f.line(9, 31, 35, 31, 1.4, gold);
        f.poly({{34, 10}, {39, 9}, {44, 12}, {43.5, 15.5}, {37, 17}}, barding->tabard);
    }
}

void PaintUnitSymbol(Canvas& canvas, int zoom, const UnitLook& look) {
    // Clearing comes first because the painters cover only part of the cell.
    canvas.fill(transparent);
    if (zoom == 0) {
        PaintKindSign(canvas, look);
        return;
    }
    // One set of coordinates serves both larger zoom levels: a canvas 75 pixels wide gives a scale
    // of 1.5. Only the width is used, so the cell has to be square.
    UnitFrame f{canvas, canvas.width() / 50.0};
    switch (look.kind) {
        case UnitKind::Foot:
        case UnitKind::Missile:
            PaintFootFigure(f, look);
            break;
        case UnitKind::Horse:
            PaintHorseman(f, look, false);
            break;
        case UnitKind::Gun:
            PaintGun(f, look.arm);
            break;
        case UnitKind::Wagon:
            PaintWagon(f, look.arm);
            break;
        case UnitKind::Leader:
            PaintLeader(f, look);
            break;
        case UnitKind::Personality:
            PaintHeraldicShield(f, look.tabard, look.charge);
            // Returns early so that the heraldic shield, which has its own gold border, gets no
            // outline.
            return;
    }
    // Has to follow the last part of the figure, so that the line surrounds the whole and not its
    // pieces.
    canvas.outlineDrawn(outlineColour);
}

}  // namespace stock
