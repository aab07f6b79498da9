/*
 * Draws the four mouse cursor pictures and lists their hot spots as text. Each drawing function
 * paints a shape on its own 32 x 32 raster and finishes with outlineDrawn, which needs the shape
 * complete and its surroundings pure black. The cursors table supplies the file names for both
 * outputs.
 */
#include "data/stock_image.h"

#include "data/canvas.h"

namespace stock {

namespace {

constexpr int cursorSize = 32;
// Just above black, which is the transparent colour of cursor pictures.
constexpr Colour rim = MakeColour(12, 12, 12);
constexpr Colour face = MakeColour(248, 246, 236);
constexpr Colour steel = MakeColour(206, 208, 214);
constexpr Colour gold = MakeColour(222, 184, 70);
constexpr Colour glass = MakeColour(170, 210, 232);

struct Cursor {
    const char* name;
    int hotX;
    int hotY;
};

// DrawCursors pairs these entries with drawing functions by position, so the order must match. A
// hot spot has to move with its shape, as with the arrow's tip at (1, 1).
constexpr Cursor cursors[] = {
    {"Cursor_ArwHd", 1, 1},
    {"Cursor_Atk", 15, 15},
    {"HAND", 10, 1},
    {"ZOOM", 12, 12},
};

platform::Raster ArrowHead() {
    platform::Raster r(cursorSize, cursorSize);
    Canvas c(r, {0, 0, cursorSize, cursorSize});
    c.fillPolygon({{1, 1}, {19, 11}, {11, 13}, {8, 21}}, face);
    c.line(10, 12, 17, 19, 3, face);
    c.outlineDrawn(rim);
    return r;
}

platform::Raster CrossedSwords() {
    platform::Raster r(cursorSize, cursorSize);
    Canvas c(r, {0, 0, cursorSize, cursorSize});
    // The second blade mirrors the first by x to 31 - x (4 to 27, 25 to 6), so the two cross close
    // to the hot spot at (15, 15).
    for (bool flip : {false, true}) {
        double x0 = flip ? 27 : 4;
        double x1 = flip ? 6 : 25;
        c.line(x0, 27, x1, 5, 2.6, steel);
        double gx = flip ? 24 : 7;
        c.line(gx - 3, 21, gx + 3, 27, 2.2, gold);
        c.line(x0, 27, flip ? 29.5 : 1.5, 29.5, 2.2, gold);
    }
    c.outlineDrawn(rim);
    return r;
}

platform::Raster PointingHand() {
    platform::Raster r(cursorSize, cursorSize);
    Canvas c(r, {0, 0, cursorSize, cursorSize});
    c.fillRect(9, 1, 4, 14, face);
    c.fillCircle(11, 2, 2, face);
    for (double x : {13.0, 17.0, 21.0}) {
        c.fillRect(x, 9, 4, 8, face);
        c.fillCircle(x + 2, 9.5, 2, face);
    }
    c.fillPolygon({{5, 14}, {9, 12}, {9, 18}}, face);
    c.fillRect(7, 15, 18, 10, face);
    c.fillRect(9, 25, 14, 4, face);
    c.outlineDrawn(rim);
    return r;
}

platform::Raster Magnifier() {
    platform::Raster r(cursorSize, cursorSize);
    Canvas c(r, {0, 0, cursorSize, cursorSize});
    // Painted back to front: the lens covers the end of the handle, and the smaller glass leaves a
    // steel ring 2.5 pixels wide.
    c.line(18, 18, 28, 28, 5, gold);
    c.fillCircle(12, 12, 10, steel);
    c.fillCircle(12, 12, 7.5, glass);
    c.fillRect(8.5, 11, 7, 2, rim);
    c.fillRect(11, 8.5, 2, 7, rim);
    c.outlineDrawn(rim);
    return r;
}

}  // namespace

std::vector<StockImage> DrawCursors() {
    return {
        {std::string("sys images/") + cursors[0].name + ".bmp", ArrowHead()},
        {std::string("sys images/") + cursors[1].name + ".bmp", CrossedSwords()},
        {std::string("sys images/") + cursors[2].name + ".bmp", PointingHand()},
        {std::string("sys images/") + cursors[3].name + ".bmp", Magnifier()},
    };
}

std::string CursorHotSpotList() {
    std::string text;
    for (const Cursor& cursor : cursors) {
        // The name carries no folder here, unlike in DrawCursors: the hand gives HAND.bmp, 10 and
        // 1, separated by tabs.
        text += std::string(cursor.name) + ".bmp\t" + std::to_string(cursor.hotX) + "\t" +
                std::to_string(cursor.hotY) + "\n";
    }
    return text;
}

}  // namespace stock
