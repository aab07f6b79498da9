#pragma once

#include "platform/core/raster.h"

namespace cwr {

// The opaque colour that stands for black while editing (pure black is transparent).
inline constexpr platform::Colour nearBlack = 0x000005;

// A colour picked or imported as a paint colour: pure black becomes nearBlack.
constexpr platform::Colour PaintColour(platform::Colour c) {
    return platform::IsPureBlack(c) ? nearBlack : (c & 0x00FFFFFF);
}

// The pen of the edited image. style: 1 dashed, 2 dotted, 3 dash-dot, 4 no pen, other solid;
// the dash patterns apply to one-pixel pens, wider pens draw solid.
struct Pen {
    platform::Colour colour = 0;
    int width = 1;
    int style = 0;
};

// The brush. style: 1 hollow, 2 back-diagonal, 3 forward-diagonal, 4 cross, 5 diagonal cross,
// 6 horizontal, 7 vertical hatch, other solid. Hatches paint only their lines.
struct Brush {
    platform::Colour colour = 0;
    int style = 0;
};

// Whether the brush paints pixel (x, y) (its hatch is aligned to the image's origin).
bool BrushCovers(const Brush& brush, int x, int y);

// A pen line from (x1, y1) to (x2, y2), the end pixel excluded; each point is a square of the
// pen's width.
void PenLineTo(platform::Raster& image, const Pen& pen, int x1, int y1, int x2, int y2);
// One point of the pen at (x, y).
void PenDot(platform::Raster& image, const Pen& pen, int x, int y);

// The rectangle with corners (x1, y1) and (x2, y2), right and bottom edges excluded: filled with
// the brush, outlined with the pen.
void DrawRectangleShape(platform::Raster& image, const Pen& pen, const Brush& brush, int x1, int y1,
                        int x2, int y2);
// The ellipse inscribed in that rectangle, filled with the brush and outlined with the pen.
void DrawEllipseShape(platform::Raster& image, const Pen& pen, const Brush& brush, int x1, int y1,
                      int x2, int y2);

// The 4-connected area of (x, y)'s exact colour that contains it, painted with the brush.
void BrushFloodFill(platform::Raster& image, const Brush& brush, int x, int y);

// The air brush at (x, y): r = size / 2, at least 1; each pixel of the square x-r..x+r-1,
// y-r..y+r-1 inside the image gets the colour when a C-style random number modulo 500 is below
// flow x 10. One draw per pixel, columns left to right, each column top to bottom.
void SprayAirBrush(platform::Raster& image, int x, int y, int size, int flow,
                   platform::Colour colour);

// Every pixel of exactly the colour from gets to.
void ReplaceColour(platform::Raster& image, platform::Colour from, platform::Colour to);

// The rectangle spanned by two pixels, both included.
platform::Rect SelectionRect(int x1, int y1, int x2, int y2);
// A new bitmap with the image's pixels of the rectangle.
platform::Raster CopyRegion(const platform::Raster& image, const platform::Rect& area);
// The clip copied into the image with its top-left at (x, y), clipped at the image's edges.
void PasteRegionAt(platform::Raster& image, const platform::Raster& clip, int x, int y);

// Screen pixels per symbol pixel in a view panel of panelWidth x panelHeight (20 pixels kept
// for the labels) for a w x h image; 0 when the image does not fit or w is 0.
int ComputeMagnification(int panelWidth, int panelHeight, int w, int h);
// A white bitmap with black lines at every multiple of m across and down.
platform::Raster BuildGridOverlay(int width, int height, int m);
// Each pixel of the target ANDed with the mask's pixel at the same place.
void AndRaster(platform::Raster& target, const platform::Raster& mask, int dx = 0, int dy = 0);
// Each pixel of the target ORed with the source's pixel placed at (dx, dy).
void OrRaster(platform::Raster& target, const platform::Raster& source, int dx, int dy);

}  // namespace cwr
