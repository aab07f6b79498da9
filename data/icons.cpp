/*
 * Draws battle, banner and equipment icons and returns them paired with their file paths.
 * DrawIcons is the entry point: its tables and loop indexes choose both the file name and the
 * argument of a drawing function, so table order decides which picture lands in which file.
 * Equipment icons start from a common gradient field, and weapons are first drawn on a scratch
 * picture to learn their size. Shapes are painted back to front, since later ones cover earlier
 * ones.
 */
#include "data/palette.h"
#include "data/stock_image.h"
#include "data/unit_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace stock {

namespace {

using namespace palette;

const Colour steelDark = MakeColour(110, 112, 120);
const Colour clothRed = MakeColour(160, 40, 34);
const Colour cloth = MakeColour(176, 160, 120);
const Colour placeholder = MakeColour(110, 110, 116);

platform::Raster Field(int w, int h, Colour top, Colour bottom) {
    platform::Raster r(w, h);
    // Ramps start with their first colour, so bottom is passed first and row 0, with t = 1, gets
    // the top colour. At a height of 120 the 12 shades form bands of about ten rows.
    Ramp ramp = Ramp::Between(bottom, top, 12);
    for (int y = 0; y < h; ++y) {
        Colour c = ramp.at(1.0 - static_cast<double>(y) / h);
        for (int x = 0; x < w; ++x) {
            r.setPixel(x, y, c);
        }
    }
    return r;
}

// Battle icons: 120 x 120 pictures on a dark field.
platform::Raster BattleIcon(int kind) {
    platform::Raster r = Field(120, 120, MakeColour(70, 40, 36), MakeColour(24, 18, 20));
    Canvas c(r, {0, 0, 120, 120});
    switch (kind) {
        case 0:
            // Blade and guard are each a wide dark stroke under a narrower light one: 9 under 5
            // leaves an edge of 2 pixels on either side.
            c.line(30, 96, 88, 20, 9, steelDark);
            c.line(30, 96, 88, 20, 5, steel);
            c.line(22, 74, 50, 96, 7, goldDark);
            c.line(22, 74, 50, 96, 4, gold);
            c.line(26, 100, 16, 110, 6, wood);
            c.fillCircle(14, 112, 5, gold);
            break;
        case 1:
            c.fillRect(20, 50, 80, 56, MakeColour(150, 148, 140));
            for (double x : {14.0, 50.0, 86.0}) {
                c.fillRect(x, 30, 20, 76, MakeColour(176, 174, 166));
                // Three teeth 4.5 wide at steps of 7.5 end at x + 19.5, within the tower's width
                // of 20.
                for (int k = 0; k < 3; ++k) {
                    c.fillRect(x + k * 7.5, 24, 4.5, 6, MakeColour(176, 174, 166));
                }
            }
            c.fillPolygon({{52, 106}, {52, 84}, {60, 74}, {68, 84}, {68, 106}},
                          MakeColour(60, 44, 30));
            c.line(60, 30, 60, 10, 2, wood);
            c.fillPolygon({{61, 10}, {80, 15}, {61, 20}}, clothRed);
            break;
        case 2:
            c.fillPolygon({{20, 90}, {20, 40}, {40, 66}, {60, 30}, {80, 66}, {100, 40}, {100, 90}},
                          gold);
            c.fillRect(20, 88, 80, 12, goldDark);
            for (double x : {36.0, 60.0, 84.0}) {
                c.fillCircle(x, 94, 4, clothRed);
            }
            break;
        case 3:
            c.line(40, 112, 40, 8, 4, wood);
            c.fillPolygon({{42, 10}, {104, 18}, {88, 36}, {104, 56}, {42, 50}}, clothRed);
            // The start angle is about -90 degrees, which points the star upwards because y grows
            // downwards.
            c.fillPolygon(Star(66, 32, 12, 5, 5, -1.5708), gold);
            c.fillCircle(40, 8, 4, gold);
            break;
        default:
            PaintHeraldicShield(UnitFrame{c, 2.2, 5, 4}, MakeColour(40, 70, 150), Charge::Lion);
            break;
    }
    return r;
}

// Battle-group banners: 50 x 60 pennants.
platform::Raster GroupBanner(int kind) {
    platform::Raster r(50, 60, MakeColour(40, 40, 44));
    Canvas c(r, {0, 0, 50, 60});
    if (kind < 0) {
        // The empty banner of no group.
        c.fillPolygon({{8, 6}, {42, 6}, {42, 46}, {25, 56}, {8, 46}}, MakeColour(90, 90, 96));
        c.fillPolygon({{11, 9}, {39, 9}, {39, 44}, {25, 52}, {11, 44}}, MakeColour(60, 60, 66));
        return r;
    }
    const Colour fields[] = {MakeColour(150, 40, 34),  MakeColour(40, 70, 150),
                             MakeColour(50, 110, 56),  MakeColour(170, 140, 40),
                             MakeColour(110, 60, 120), MakeColour(200, 194, 176),
                             MakeColour(130, 80, 44)};
    const Charge charges[] = {Charge::Lion,  Charge::Eagle, Charge::Tower,
                              Charge::Cross, Charge::Stag,  Charge::Boar};
    c.line(4, 58, 4, 2, 2.4, wood);
    c.fillCircle(4, 2, 2.2, gold);
    // Fields are indexed by kind and charges by kind - 1, because kind 0 has no charge: kind 1
    // takes the second field and the lion. The divisors 7 and 6 are the array lengths and must
    // follow them.
    Colour field = fields[kind % 7];
    c.fillPolygon({{6, 4}, {46, 4}, {46, 48}, {26, 58}, {6, 48}}, field);
    if (kind == 0) {
        // The default banner: plain bands.
        for (int band = 0; band < 4; ++band) {
            // The bands start at 10, 21, 32 and 43, so the last ends at 47, just above the point
            // where the pennant tapers.
            c.fillRect(6, 10 + band * 11, 40, 4, gold);
        }
        return r;
    }
    PaintHeraldicShield(UnitFrame{c, 0.72, 8, 12}, field, charges[(kind - 1) % 6]);
    return r;
}

platform::Raster EquipmentField() {
    return Field(50, 50, MakeColour(92, 84, 70), MakeColour(52, 46, 40));
}

platform::Raster WeaponIcon(Arm arm, bool missile) {
    platform::Raster r = EquipmentField();
    Canvas c(r, {0, 0, 50, 50});
    // Must return before the measuring: with nothing drawn, the box would keep its start values
    // and give a negative scale.
    if (arm == Arm::None) {
        return r;
    }
    bool gun = missile && (arm == Arm::LightGun || arm == Arm::Bombard || arm == Arm::HeavyGun);
    // Measuring and final drawing share this, so both passes make the same shape and differ only
    // in their frame.
    auto draw = [&](const UnitFrame& f) {
        if (gun) {
            PaintGun(f, arm);
        } else {
            PaintWeapon(f, arm, 25, 25);
        }
    };
    // Measured once at scale 1 on a large scratch picture, then drawn to fill the icon.
    platform::Raster scratch(100, 100);
    Canvas probe(scratch, {0, 0, 100, 100});
    draw(UnitFrame{probe, 1.0, 25, 25});
    // The box starts inside out, so the first drawn pixel sets all four sides.
    int x0 = 100;
    int y0 = 100;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (!platform::IsPureBlack(scratch.pixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // The tighter axis decides, so the shape fits into 40 of the 50 pixels and keeps its
    // proportions: a box 30 wide and 20 high gives min(1.33, 2) = 1.33.
    double scale = std::min(40.0 / (x1 - x0 + 1), 40.0 / (y1 - y0 + 1));
    // The middle of the box, relative to the probe frame's origin at 25. With x0 = 35 and x1 = 64,
    // cx is 25; at scale 1.33 the new origin becomes 25 - 33.3 = -8.3, which brings the middle of
    // the shape to 25.
    double cx = (x0 + x1 + 1) / 2.0 - 25;
    double cy = (y0 + y1 + 1) / 2.0 - 25;
    draw(UnitFrame{c, scale, 25 - cx * scale, 25 - cy * scale});
    c.outlineDrawn(outlineColour);
    return r;
}

platform::Raster ArmourIcon(int row) {
    platform::Raster r = EquipmentField();
    Canvas c(r, {0, 0, 50, 50});
    // The row is used as an index unchecked and must be 0 to 5. Rows 3 to 5 share the plate colour
    // and are told apart by the details added below.
    const Colour colours[] = {cloth, leather, mail, plate, plate, plate};
    Colour body = colours[row];
    c.fillPolygon({{14, 10}, {36, 10}, {40, 18}, {36, 42}, {14, 42}, {10, 18}}, body);
    c.fillPolygon({{20, 10}, {30, 10}, {25, 16}}, MakeColour(52, 46, 40));
    if (row == 2) {
        for (int y = 14; y < 42; y += 3) {
            // Staggers the links by one pixel from row to row: 14 / 3 = 4 is even, so that row
            // starts at x = 14, while 17 / 3 = 5 is odd and starts at 15.
            for (int x = 14 + (y / 3) % 2; x < 36; x += 3) {
                c.plot(x, y, MakeColour(100, 102, 108));
            }
        }
    }
    if (row >= 3) {
        c.line(16, 24, 34, 24, 1, MakeColour(140, 142, 150));
        c.line(16, 32, 34, 32, 1, MakeColour(140, 142, 150));
        c.fillCircle(20, 15, 2, MakeColour(240, 242, 246));
    }
    if (row == 3) {
        c.fillRect(14, 34, 22, 8, mail);
    }
    if (row == 5) {
        c.fillPolygon({{6, 40}, {44, 40}, {40, 48}, {10, 48}}, clothRed);
    }
    c.outlineDrawn(outlineColour);
    return r;
}

// The discs go from large to small, as each covers the middle of the one before. The visible rim
// is outer - inner wide, 1.5 pixels for the smallest shield.
void RoundShield(Canvas& c, double outer, double inner, double boss, Colour rim, Colour face) {
    c.fillCircle(25, 25, outer, rim);
    c.fillCircle(25, 25, inner, face);
    c.fillCircle(25, 25, boss, steel);
}

platform::Raster ShieldIcon(int row) {
    platform::Raster r = EquipmentField();
    Canvas c(r, {0, 0, 50, 50});
    Colour face = clothRed;
    Colour rim = MakeColour(90, 24, 20);
    switch (row) {
        case 0:
            // Row 0 stands for no shield and keeps the plain field.
            return r;
        case 1:
            RoundShield(c, 10, 8.5, 2.5, rim, face);
            break;
        case 2:
            RoundShield(c, 15, 13, 3.5, rim, face);
            break;
        case 3:
            // The face repeats the rim's outline about two pixels further in, so both must be
            // changed together.
            c.fillPolygon({{12, 6}, {38, 6}, {38, 24}, {25, 46}, {12, 24}}, rim);
            c.fillPolygon({{14, 8}, {36, 8}, {36, 24}, {25, 42}, {14, 24}}, face);
            break;
        case 4:
            RoundShield(c, 20, 18, 4, rim, face);
            break;
        case 5:
            c.fillRect(11, 4, 28, 42, rim);
            c.fillRect(13, 6, 24, 38, face);
            c.fillRect(23, 6, 4, 38, gold);
            break;
        default:
            c.fillRect(13, 2, 24, 46, MakeColour(84, 60, 34));
            c.fillRect(15, 4, 20, 42, MakeColour(150, 110, 64));
            c.fillRect(23, 8, 4, 30, face);
            c.fillRect(15, 16, 20, 4, face);
            break;
    }
    c.outlineDrawn(outlineColour);
    return r;
}

// The unit box's empty pictures: a grey outline of what is missing.
platform::Raster Placeholder(int kind) {
    platform::Raster r = EquipmentField();
    Canvas c(r, {0, 0, 50, 50});
    UnitFrame f{c, 1.0};
    switch (kind) {
        case 0:
            f.circle(25, 12, 6, placeholder);
            f.poly({{16, 20}, {34, 20}, {37, 40}, {13, 40}}, placeholder);
            break;
        case 1:
            f.line(14, 40, 36, 10, 3, placeholder);
            f.line(12, 30, 22, 40, 3, placeholder);
            break;
        default:
            // The same outline as the body in ArmourIcon, so the empty picture lines up with the
            // filled ones.
            f.poly({{14, 10}, {36, 10}, {40, 18}, {36, 42}, {14, 42}, {10, 18}}, placeholder);
            break;
    }
    return r;
}

// Pads the row to two digits, so MSL and 3 give MSL03.bmp. A name longer than 31 characters would
// be cut off by snprintf rather than overrun the buffer.
std::string Numbered(const char* prefix, int row) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.bmp", prefix, row);
    return name;
}

}  // namespace

std::vector<StockImage> DrawIcons() {
    std::vector<StockImage> images;
    const char* battles[] = {"sword", "castle", "crown", "banner", "shield"};
    for (int k = 0; k < 5; ++k) {
        images.push_back({std::string("icons/battle/") + battles[k] + ".bmp", BattleIcon(k)});
    }
    images.push_back({"icons/groups/default.bmp", GroupBanner(0)});
    images.push_back({"icons/groups/blank.bmp", GroupBanner(-1)});
    const char* banners[] = {"lion", "eagle", "tower", "cross", "stag", "boar"};
    for (int k = 0; k < 6; ++k) {
        // Kind 0 is the default banner, hence k + 1; the names must keep the order of the charges
        // in GroupBanner.
        images.push_back({std::string("icons/groups/") + banners[k] + ".bmp", GroupBanner(k + 1)});
    }
    // The position is the row number in the file name. A repeated arm gives the same picture
    // again, as Bow does in rows 5 and 6, and row 0 stays an empty field.
    const Arm missiles[14] = {Arm::None,       Arm::ThrowingAxe, Arm::Javelin,  Arm::Sling,
                              Arm::StaffSling, Arm::Bow,         Arm::Bow,      Arm::Crossbow,
                              Arm::LongBow,    Arm::HandCannon,  Arm::Arquebus, Arm::LightGun,
                              Arm::Bombard,    Arm::HeavyGun};
    for (int row = 0; row < 14; ++row) {
        images.push_back({"icons/equip/" + Numbered("MSL", row), WeaponIcon(missiles[row], true)});
    }
    const Arm melee[14] = {Arm::Pitchfork, Arm::Mace,  Arm::Sword, Arm::Axe,  Arm::Mace,
                           Arm::Maul,      Arm::Sword, Arm::Spear, Arm::Pike, Arm::Maul,
                           Arm::Halberd,   Arm::Flail, Arm::Lance, Arm::Lance};
    for (int row = 0; row < 14; ++row) {
        images.push_back({"icons/equip/" + Numbered("WPN", row), WeaponIcon(melee[row], false)});
    }
    // The limits of this loop and the next match the drawing functions: ArmourIcon's colour table
    // ends at row 5, and ShieldIcon draws row 6 in its default case.
    for (int row = 0; row < 6; ++row) {
        images.push_back({"icons/equip/" + Numbered("ARM", row), ArmourIcon(row)});
    }
    for (int row = 0; row < 7; ++row) {
        images.push_back({"icons/equip/" + Numbered("SHL", row), ShieldIcon(row)});
    }
    images.push_back({"icons/equip/UNTXX.bmp", Placeholder(0)});
    images.push_back({"icons/equip/WPNXX.bmp", Placeholder(1)});
    images.push_back({"icons/equip/ARMXX.bmp", Placeholder(2)});
    return images;
}

}  // namespace stock
