/*
 * Paints the pictures of the "sys images/" folder in code. DrawSystemImages calls one painter per
 * kind of picture and collects the results with their paths. Counter boxes and miniature bases
 * come with masks, black inside the shape and white outside; picture and mask use the same shape
 * test, so their outlines agree as long as both get the same size. Layered pictures are painted
 * from back to front, so the order of the drawing calls matters.
 */
#include "data/hex_cell.h"
#include "data/pixel_font.h"
#include "data/stock_image.h"
#include "data/unit_painters.h"

#include <algorithm>
#include <cmath>

namespace stock {

namespace {

// The code becomes part of the file name: BK at zoom 1 gives CBBK1.bmp and MBBK1.bmp.
struct ColourStyle {
    const char* code;
    Colour fill;
};

// The counter colour styles by index, with the fill of their boxes.
constexpr ColourStyle colourStyles[8] = {
    {"BK", MakeColour(26, 28, 30)},   {"WT", MakeColour(206, 198, 174)},
    {"BL", MakeColour(24, 30, 57)},   {"RD", MakeColour(77, 29, 29)},
    {"GR", MakeColour(38, 82, 60)},   {"PR", MakeColour(64, 58, 83)},
    {"GD", MakeColour(167, 141, 37)}, {"CP", MakeColour(150, 92, 54)},
};

constexpr Colour white = MakeColour(255, 255, 255);
constexpr Colour black = MakeColour(0, 0, 0);

// Lightens or darkens each channel, clamped to 8..250. The lower limit keeps a shaded pixel
// distinct from the black background: the BK fill (26, 28, 30) shifted by -60 becomes (8, 8, 8),
// not (0, 0, 0).
Colour Shift(Colour c, int by) {
    auto ch = [by](int v) { return std::clamp(v + by, 8, 250); };
    return MakeColour(ch(platform::RedOf(c)), ch(platform::GreenOf(c)), ch(platform::BlueOf(c)));
}

// Finds the nearest point of an inner square inset by radius and tests the distance to it, which
// rounds only the corners. With size 50 and radius 4, pixel (0, 0) has a squared distance of 32
// against a limit of 16.5 and is outside, while (0, 4) has 16 and is inside. Coordinates off the
// picture count as outside.
bool InRoundedSquare(int x, int y, int size, int radius) {
    int cx = std::clamp(x, radius, size - 1 - radius);
    int cy = std::clamp(y, radius, size - 1 - radius);
    double dx = x - cx;
    double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius + 0.5;
}

platform::Raster CounterBox(int size, Colour fill) {
    platform::Raster box(size, size, black);
    int radius = size / 12;
    int bevel = size >= 50 ? 2 : 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!InRoundedSquare(x, y, size, radius)) {
                continue;
            }
            Colour c = fill;
            // A pixel is on the rim if one of its four neighbours is outside; neighbours off the
            // picture need no bounds check.
            bool rim = !InRoundedSquare(x - 1, y, size, radius) ||
                       !InRoundedSquare(x + 1, y, size, radius) ||
                       !InRoundedSquare(x, y - 1, size, radius) ||
                       !InRoundedSquare(x, y + 1, size, radius);
            if (rim) {
                // The order settles overlaps: the rim comes first, and where the light top or left
                // edge meets the dark right or bottom one, the light edge wins.
                c = Shift(fill, -60);
            } else if (x <= bevel || y <= bevel) {
                c = Shift(fill, 45);
            } else if (x >= size - 1 - bevel || y >= size - 1 - bevel) {
                c = Shift(fill, -35);
            }
            box.setPixel(x, y, c);
        }
    }
    return box;
}

platform::Raster CounterMask(int size) {
    platform::Raster mask(size, size, white);
    // Must stay the same formula as in CounterBox, or the mask no longer fits the box.
    int radius = size / 12;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (InRoundedSquare(x, y, size, radius)) {
                mask.setPixel(x, y, black);
            }
        }
    }
    return mask;
}

// Measures from the pixel's centre to the centre of a w by h box, scaled so that the ellipse
// touches all four sides. Both sizes must be above zero.
bool InEllipse(int x, int y, int w, int h) {
    double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
    double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
    return dx * dx + dy * dy <= 1.0;
}

platform::Raster MiniatureBase(int w, int h, Colour fill) {
    platform::Raster base(w, h, black);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!InEllipse(x, y, w, h)) {
                continue;
            }
            bool rim = !InEllipse(x, y - 1, w, h) || !InEllipse(x, y + 1, w, h) ||
                       !InEllipse(x - 1, y, w, h) || !InEllipse(x + 1, y, w, h);
            Colour c = rim ? Shift(fill, -60) : (y < h / 2 ? Shift(fill, 30) : fill);
            base.setPixel(x, y, c);
        }
    }
    return base;
}

platform::Raster BaseMask(int w, int h) {
    platform::Raster mask(w, h, white);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (InEllipse(x, y, w, h)) {
                mask.setPixel(x, y, black);
            }
        }
    }
    return mask;
}

platform::Raster Indicator(int kind) {
    platform::Raster r(7, 7, black);
    Canvas c(r, {0, 0, 7, 7});
    switch (kind) {
        case 0:
            c.fillPolygon(Star(3.5, 3.8, 3.6, 1.5, 5, -1.5708), MakeColour(240, 200, 60));
            break;
        case 1:
            c.fillPolygon({{3.5, 0}, {7, 3.5}, {3.5, 7}, {0, 3.5}}, MakeColour(60, 200, 80));
            break;
        default:
            // Each stroke of the cross is two thin lines one pixel apart, which makes it bolder.
            c.thinLine(0.5, 0.5, 6.5, 6.5, MakeColour(230, 40, 32));
            c.thinLine(1.5, 0.5, 6.5, 5.5, MakeColour(230, 40, 32));
            c.thinLine(6.5, 0.5, 0.5, 6.5, MakeColour(230, 40, 32));
            c.thinLine(5.5, 0.5, 0.5, 5.5, MakeColour(230, 40, 32));
            break;
    }
    return r;
}

platform::Raster Parchment(int w, int h) {
    platform::Raster r(w, h);
    Ramp tone = Ramp::Between(MakeColour(150, 122, 78), MakeColour(232, 214, 170), 24);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double n = Texture(x, y, 48, 3) * 0.7 + Texture(x, y, 9, 5) * 0.3;
            double dx = (x - w / 2.0) / (w / 2.0);
            double dy = (y - h / 2.0) / (h / 2.0);
            // Darkening starts at 0.55 of the way from the centre to an edge and is strongest in
            // the corners, where it reaches about 0.86.
            double vignette = std::max(0.0, std::sqrt(dx * dx + dy * dy) - 0.55);
            // Dividing x by 3 in whole numbers gives three neighbouring pixels the same noise
            // value, so the dark flecks come out as short horizontal fibres.
            double fibre = LatticeNoise(x / 3, y, 7) < 0.04 ? -0.08 : 0.0;
            // Average noise in the middle gives 0.6 on the ramp; in a corner the vignette takes
            // off about 0.6, leaving nearly 0.
            r.setPixel(x, y, tone.at(0.35 + (n - 0.5) * 0.9 - vignette * 0.7 + fibre + 0.25));
        }
    }
    return r;
}

// The upper-left ornament; the others are its mirror images. White is transparent.
platform::Raster Corner(bool mirrorX, bool mirrorY) {
    const int size = 48;
    platform::Raster r(size, size, white);
    Canvas c(r, {0, 0, size, size});
    Colour gold = MakeColour(198, 160, 60);
    Colour dark = MakeColour(96, 64, 28);
    // The smaller gold triangle goes on top and leaves a dark strip along the slanting side.
    c.fillPolygon({{0, 0}, {30, 0}, {0, 30}}, dark);
    c.fillPolygon({{0, 0}, {26, 0}, {0, 26}}, gold);
    c.line(2, 2, 44, 2, 2.2, dark);
    c.line(2, 2, 2, 44, 2.2, dark);
    c.arc(14, 14, 13, 13, 0, 1.5708, 2.4, dark);
    c.fillCircle(9, 9, 4.5, dark);
    c.fillCircle(9, 9, 3, MakeColour(170, 40, 36));
    c.arc(30, 8, 6, 5, 1.2, 4.4, 1.6, dark);
    c.arc(8, 30, 5, 6, -0.3, 2.9, 1.6, dark);
    c.fillCircle(44, 2.5, 2.2, gold);
    c.fillCircle(2.5, 44, 2.2, gold);
    if (mirrorX) {
        platform::FlipHorizontal(r, {0, 0, size, size});
    }
    if (mirrorY) {
        platform::FlipVertical(r, {0, 0, size, size});
    }
    return r;
}

// Fills each column from the ridge down to the bottom edge, so a later, nearer range covers the
// foot of an earlier one. The sine lifts the ridge by 0 to height above base, and noise roughens
// it. A full wave is 2 pi times period, about 377 pixels for 60. The seed shifts the wave and
// selects the noise.
void Hills(Canvas& c, double base, double height, double period, int seed, Colour colour) {
    for (int x = 0; x < c.width(); ++x) {
        double top = base - height * (0.5 + 0.5 * std::sin(x / period + seed)) -
                     height * 0.3 * ValueNoise(x, 0, period * 0.6, seed);
        c.fillRect(x, top, 1, c.height() - top, colour);
    }
}

void CastleSilhouette(Canvas& c, double x, double ground, double s, Colour colour) {
    c.fillRect(x, ground - 40 * s, 90 * s, 40 * s, colour);
    for (double tx : {x - 8 * s, x + 36 * s, x + 84 * s}) {
        // Picks out the taller middle tower by repeating the expression that placed it, so the two
        // must change together.
        double th = tx == x + 36 * s ? 78 : 60;
        c.fillRect(tx, ground - th * s, 16 * s, th * s, colour);
        for (int k = 0; k < 3; ++k) {
            c.fillRect(tx + k * 6 * s, ground - th * s - 5 * s, 3.5 * s, 5 * s, colour);
        }
    }
    for (int k = 0; k < 9; ++k) {
        c.fillRect(x + k * 10 * s, ground - 45 * s, 5 * s, 5 * s, colour);
    }
    c.line(x + 44 * s, ground - 78 * s, x + 44 * s, ground - 100 * s, 2 * s, colour);
    // The flag keeps its own red whatever colour the silhouette has.
    c.fillPolygon({{x + 45 * s, ground - 100 * s},
                   {x + 62 * s, ground - 95 * s},
                   {x + 45 * s, ground - 90 * s}},
                  MakeColour(170, 40, 36));
}

// Centres the text and draws the shadow first so that the text lies over it. The offset grows with
// the letter size: 4 pixels for size 7, 1 for size 1.
void Title(Canvas& c, std::string_view text, int y, int pixel, Colour fill, Colour shadow) {
    int x = (c.width() - PixelTextWidth(text, pixel)) / 2;
    DrawPixelText(c, x + pixel / 2 + 1, y + pixel / 2 + 1, text, pixel, shadow);
    DrawPixelText(c, x, y, text, pixel, fill);
}

// Works from far to near: sky, sun, hills, castle, two nearer ranges, swords and text. Moving a
// call changes what hides what.
platform::Raster GameSplash() {
    const int w = 480;
    const int h = 360;
    platform::Raster r(w, h);
    Canvas c(r, {0, 0, w, h});
    Ramp sky = Ramp::Between(MakeColour(40, 30, 60), MakeColour(220, 130, 70), 20);
    for (int y = 0; y < h; ++y) {
        c.fillRect(0, y, w, 1, sky.at(static_cast<double>(y) / (h * 0.75)));
    }
    c.fillCircle(330, 200, 38, MakeColour(246, 200, 110));
    Hills(c, 250, 40, 60, 1, MakeColour(70, 50, 60));
    CastleSilhouette(c, 250, 245, 1.0, MakeColour(44, 32, 44));
    Hills(c, 290, 30, 45, 4, MakeColour(46, 40, 40));
    Hills(c, 330, 18, 30, 7, MakeColour(26, 24, 26));
    // Two crossed swords under the title.
    for (double d : {-1.0, 1.0}) {
        // The wide dark line under the narrower light one leaves an outline along the blade; d
        // mirrors the sword about the centre.
        c.line(w / 2.0 - 70 * d, 130, w / 2.0 + 70 * d, 40, 7, MakeColour(60, 60, 66));
        c.line(w / 2.0 - 70 * d, 130, w / 2.0 + 70 * d, 40, 4, MakeColour(200, 202, 210));
        c.line(w / 2.0 - 52 * d, 100, w / 2.0 - 76 * d, 118, 5, MakeColour(200, 160, 60));
    }
    Title(c, "YARROWICK", 58, 7, MakeColour(236, 196, 80), MakeColour(40, 20, 16));
    Title(c, "BATTLES OF THE WESTERN AND EASTERN FORCES", 330, 1, MakeColour(220, 200, 160),
          MakeColour(20, 16, 14));
    return r;
}

platform::Raster EditorSplash() {
    const int w = 480;
    const int h = 360;
    platform::Raster r = Parchment(w, h);
    Canvas c(r, {0, 0, w, h});
    HexCell cell(terrainCellSizes[2], 2);
    Colour grid = MakeColour(150, 118, 74);
    // A faint hex grid, as on a map being drawn.
    for (int col = 0; col * 47 < w; ++col) {
        for (int row = 0; row * 50 < h + 50; ++row) {
            double ox = col * 47;
            // Odd columns sit half a row lower, so the hexes interlock. Starting 25 pixels above
            // the picture keeps the top edge covered, which is why the row loop runs 50 further.
            double oy = row * 50 + (col % 2 == 1 ? 25 : 0) - 25;
            std::vector<Point> hex = cell.polygon(0);
            for (Point& p : hex) {
                p = {p.x + ox, p.y + oy};
            }
            // A polyline is open, so the first corner is repeated to draw the sixth side.
            hex.push_back(hex.front());
            c.polyline(hex, 1, grid);
        }
    }
    c.fillRect(60, 96, 360, 150, MakeColour(236, 222, 186));
    c.fillRect(60, 96, 360, 3, MakeColour(120, 84, 44));
    c.fillRect(60, 243, 360, 3, MakeColour(120, 84, 44));
    Title(c, "CAMPWRIGHT", 118, 5, MakeColour(120, 40, 30), MakeColour(200, 170, 120));
    Title(c, "YARROWICK", 184, 4, MakeColour(60, 50, 40), MakeColour(200, 170, 120));
    Title(c, "SCENARIO EDITOR", 226, 2, MakeColour(90, 70, 50), MakeColour(220, 200, 160));
    // A quill across the corner.
    c.line(340, 330, 450, 250, 3, MakeColour(80, 60, 40));
    c.fillPolygon({{450, 250}, {400, 300}, {380, 288}, {436, 246}}, MakeColour(236, 232, 220));
    return r;
}

// Hue across, light at the top to dark at the bottom, greys in the last rows.
platform::Raster ColourPalette() {
    const int w = 165;
    const int h = 88;
    platform::Raster r(w, h);
    const int greyRows = 8;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (y >= h - greyRows) {
                // Greys run from 1 at the left to 255 at the right, so pure black is left out here
                // too.
                int g = 1 + x * 254 / (w - 1);
                r.setPixel(x, y, MakeColour(g, g, g));
                continue;
            }
            double hue = x * 6.0 / w;
            double light = 1.0 - static_cast<double>(y) / (h - greyRows - 1);
            int sector = static_cast<int>(hue);
            double f = hue - sector;
            double rgb[3];
            double q = 1 - f;
            switch (sector % 6) {
                case 0:
                    rgb[0] = 1, rgb[1] = f, rgb[2] = 0;
                    break;
                case 1:
                    rgb[0] = q, rgb[1] = 1, rgb[2] = 0;
                    break;
                case 2:
                    rgb[0] = 0, rgb[1] = 1, rgb[2] = f;
                    break;
                case 3:
                    rgb[0] = 0, rgb[1] = q, rgb[2] = 1;
                    break;
                case 4:
                    rgb[0] = f, rgb[1] = 0, rgb[2] = 1;
                    break;
                default:
                    rgb[0] = 1, rgb[1] = 0, rgb[2] = q;
                    break;
            }
            int ch[3];
            for (int k = 0; k < 3; ++k) {
                // Light 0.5 gives the pure hue; above it the colour blends towards white, below it
                // towards black. Red becomes (255, 128, 128) at 0.75 and (128, 0, 0) at 0.25.
                double v =
                    light > 0.5 ? rgb[k] + (1 - rgb[k]) * (light - 0.5) * 2 : rgb[k] * light * 2;
                ch[k] = std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
            }
            Colour c = MakeColour(ch[0], ch[1], ch[2]);
            // Black means transparent on the symbol sheets, so the palette offers (1, 1, 1) as its
            // darkest colour. The whole last hue row, where light is 0, ends up as this.
            r.setPixel(x, y, platform::IsPureBlack(c) ? MakeColour(1, 1, 1) : c);
        }
    }
    return r;
}

platform::Raster BlankPersonality() {
    platform::Raster r(50, 50, MakeColour(60, 60, 64));
    Canvas c(r, {0, 0, 50, 50});
    UnitFrame f{c, 1.0};
    f.poly({{4, 3}, {46, 3}, {46, 26}, {25, 47}, {4, 26}}, MakeColour(110, 110, 116));
    f.poly({{7, 6}, {43, 6}, {43, 25}, {25, 43}, {7, 25}}, MakeColour(76, 76, 82));
    return r;
}

}  // namespace

std::vector<StockImage> DrawSystemImages() {
    std::vector<StockImage> images;
    auto add = [&](std::string name, platform::Raster picture) {
        images.push_back({"sys images/" + std::move(name), std::move(picture)});
    };
    for (const ColourStyle& style : colourStyles) {
        // Boxes and bases are made for zoom levels 1 and 2 only; z serves as both the size index
        // and the digit in the name.
        for (int z = 1; z <= 2; ++z) {
            std::string suffix = std::string(style.code) + std::to_string(z) + ".bmp";
            int size = unitCellSizes[static_cast<std::size_t>(z)];
            add("CB" + suffix, CounterBox(size, style.fill));
            // The heights 12 and 17 must match those passed to BaseMask below, or the masks no
            // longer fit.
            add("MB" + suffix, MiniatureBase(size, z == 1 ? 12 : 17, style.fill));
        }
    }
    // One mask per size serves all eight colour styles, since the outline does not depend on the
    // fill.
    add("CBXX1.bmp", CounterMask(unitCellSizes[1]));
    add("CBXX2.bmp", CounterMask(unitCellSizes[2]));
    add("MBXX1.bmp", BaseMask(unitCellSizes[1], 12));
    add("MBXX2.bmp", BaseMask(unitCellSizes[2], 17));
    add("ldrind.bmp", Indicator(0));
    add("grpindic.bmp", Indicator(1));
    add("grpindxc.bmp", Indicator(2));
    add("yrkParchment.bmp", Parchment(512, 384));
    add("ULMC.bmp", Corner(false, false));
    add("URMC.bmp", Corner(true, false));
    add("LLMC.bmp", Corner(false, true));
    add("LRMC.bmp", Corner(true, true));
    add("yrkSplash.bmp", GameSplash());
    add("cwrSplash.bmp", EditorSplash());
    add("xpal.bmp", ColourPalette());
    add("blank personality.bmp", BlankPersonality());
    return images;
}

}  // namespace stock
