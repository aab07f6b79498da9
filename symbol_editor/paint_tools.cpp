/*
 * Draws the paint tools straight into a raster: lines, shapes, fills, spray and colour
 * replacement, along with region copies and the overlays of a magnified view. Outlines and lines
 * are both built from PenDot, and shapes and flood fill both ask BrushCovers which pixels a hatch
 * paints. Rectangle and ellipse share DrawFilledShape and differ only in the test for a pixel
 * being inside. No state is kept between calls, so a dash pattern starts anew with each line.
 */
#include "symbol_editor/paint_tools.h"

#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace cwr {

namespace {

// All three colour bytes are set, which makes white neutral when a raster is ANDed with it.
constexpr platform::Colour white = 0x00FFFFFF;

// The on/off run pattern of a one-pixel pen style, in pixels; empty for solid.
std::vector<int> DashPattern(int style) {
    switch (style) {
        case 1:
            return {6, 2};
        case 2:
            return {1, 1};
        case 3:
            return {4, 2, 1, 2};
        default:
            return {};
    }
}

bool PatternDraws(const std::vector<int>& pattern, int step) {
    if (pattern.empty()) {
        return true;
    }
    int period = 0;
    for (int run : pattern) {
        period += run;
    }
    // Even entries of the pattern draw and odd ones skip. With {4, 2, 1, 2} the period is 9; step
    // 15 falls at 6, passes the runs of 4 and 2, and lands in the third run, which draws.
    int at = step % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i]) {
            return i % 2 == 0;
        }
        at -= pattern[i];
    }
    return true;
}

void Normalise(int& a, int& b) {
    if (a > b) {
        std::swap(a, b);
    }
}

// Pixels of the rectangle [x1, x2) x [y1, y2) that belong to the shape, and its outline.
template <typename Inside>
void DrawFilledShape(platform::Raster& image, const Pen& pen, const Brush& brush, int x1, int y1,
                     int x2, int y2, Inside inside) {
    Normalise(x1, x2);
    Normalise(y1, y2);
    // The bounds are tested before inside, so the shape's own test is not called for an empty
    // rectangle. The bounds must already be in order, hence the two swaps above.
    auto on = [&](int x, int y) { return x >= x1 && x < x2 && y >= y1 && y < y2 && inside(x, y); };
    bool outlined = pen.style != 4;
    for (int y = std::max(0, y1); y < std::min(image.height(), y2); ++y) {
        for (int x = std::max(0, x1); x < std::min(image.width(), x2); ++x) {
            if (!on(x, y)) {
                continue;
            }
            // An edge pixel belongs to the shape but has a neighbour left, right, above or below
            // that does not. In a rectangle 4 wide and 3 high only the two middle pixels are not
            // edge.
            bool edge = !on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1);
            // Edge pixels are left to the pen when there is one; without a pen the brush covers
            // them too.
            if ((!edge || !outlined) && BrushCovers(brush, x, y)) {
                image.setPixel(x, y, brush.colour);
            }
        }
    }
    if (!outlined) {
        return;
    }
    // A second pass, so that a wide pen lies over the finished fill. It covers the whole rectangle
    // and not just the part in the image, because a wide dot centred outside can still reach in.
    // Dash patterns are not applied to outlines.
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (on(x, y) && (!on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1))) {
                PenDot(image, pen, x, y);
            }
        }
    }
}

}  // namespace

bool BrushCovers(const Brush& brush, int x, int y) {
    // The second modulo brings negative coordinates into 0..7 as well: -3 becomes 5, so the hatch
    // continues unbroken across the origin.
    int u = ((x % 8) + 8) % 8;
    int v = ((y % 8) + 8) % 8;
    switch (brush.style) {
        case 1:
            return false;
        case 2:
            return (u + v) % 8 == 7;
        case 3:
            return u == v;
        case 4:
            return u == 0 || v == 0;
        case 5:
            return (u + v) % 8 == 7 || u == v;
        case 6:
            return v == 0;
        case 7:
            return u == 0;
        default:
            return true;
    }
}

void PenDot(platform::Raster& image, const Pen& pen, int x, int y) {
    if (pen.style == 4) {
        return;
    }
    int w = std::max(1, pen.width);
    // A width of 3 at x = 10 covers 9 to 11. An even width cannot be centred and extends one pixel
    // further left and up: 2 covers 9 and 10.
    platform::FillRect(image, platform::Rect{x - w / 2, y - w / 2, w, w}, pen.colour);
}

void PenLineTo(platform::Raster& image, const Pen& pen, int x1, int y1, int x2, int y2) {
    if (pen.style == 4) {
        return;
    }
    std::vector<int> pattern = pen.width <= 1 ? DashPattern(pen.style) : std::vector<int>{};
    // Bresenham's line for all directions, with dy kept negative so that err can weigh both axes.
    // From (0, 0) to (4, 2) it draws (0, 0), (1, 1), (2, 1) and (3, 2).
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    // The loop stops on reaching the end pixel without drawing it, so a line of no length draws
    // nothing.
    for (int step = 0; x != x2 || y != y2; ++step) {
        if (PatternDraws(pattern, step)) {
            PenDot(image, pen, x, y);
        }
        // Taken once before either axis moves, so that both tests judge the same error and a
        // diagonal step can move x and y together.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawRectangleShape(platform::Raster& image, const Pen& pen, const Brush& brush, int x1, int y1,
                        int x2, int y2) {
    DrawFilledShape(image, pen, brush, x1, y1, x2, y2, [](int, int) { return true; });
}

void DrawEllipseShape(platform::Raster& image, const Pen& pen, const Brush& brush, int x1, int y1,
                      int x2, int y2) {
    Normalise(x1, x2);
    Normalise(y1, y2);
    double cx = (x1 + x2) / 2.0;
    double cy = (y1 + y2) / 2.0;
    double rx = (x2 - x1) / 2.0;
    double ry = (y2 - y1) / 2.0;
    DrawFilledShape(image, pen, brush, x1, y1, x2, y2, [=](int x, int y) {
        // Pixels are judged by their centres. In a 4 x 4 box pixel (0, 0) has u = v = -0.75, which
        // sums to 1.125 and falls outside, while (1, 0) gives 0.625 and is inside.
        double u = (x + 0.5 - cx) / rx;
        double v = (y + 0.5 - cy) / ry;
        return u * u + v * v <= 1.0;
    });
}

void BrushFloodFill(platform::Raster& image, const Brush& brush, int x, int y) {
    if (!image.contains(x, y)) {
        return;
    }
    platform::Colour surface = image.pixel(x, y);
    int w = image.width();
    // Marks the pixels already taken. A pixel may be on the stack several times, and this lets the
    // later entries drop out.
    std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(image.height()));
    std::vector<std::pair<int, int>> stack{{x, y}};
    std::vector<std::pair<int, int>> area;
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (!image.contains(px, py)) {
            continue;
        }
        std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(px);
        if (seen[at] || image.pixel(px, py) != surface) {
            continue;
        }
        seen[at] = 1;
        area.emplace_back(px, py);
        stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    // Painting waits until the search is over, so the comparison with surface sees the unchanged
    // image throughout. Pixels the hatch does not cover keep their colour.
    for (auto [px, py] : area) {
        if (BrushCovers(brush, px, py)) {
            image.setPixel(px, py, brush.colour);
        }
    }
}

void SprayAirBrush(platform::Raster& image, int x, int y, int size, int flow,
                   platform::Colour colour) {
    int r = std::max(1, size / 2);
    // Size 5 gives r = 2 and columns x-2 to x+1. Pixels cut off by the image's edge use up no
    // random number, so a spray near the edge advances the stream less.
    for (int i = std::max(0, x - r); i < std::min(image.width(), x + r); ++i) {
        for (int j = std::max(0, y - r); j < std::min(image.height(), y + r); ++j) {
            // Flow 5 paints about one pixel in ten; from 50 upwards every pixel is painted, and at
            // 0 none.
            if (platform::RandomBelow(platform::RandomStream::Crt, 500) < flow * 10) {
                image.setPixel(i, j, colour);
            }
        }
    }
}

void ReplaceColour(platform::Raster& image, platform::Colour from, platform::Colour to) {
    platform::Colour* p = image.data();
    std::size_t n =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    // Walks the pixels as one run of width x height, which relies on rows lying in memory without
    // gaps.
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == from) {
            p[i] = to;
        }
    }
}

platform::Rect SelectionRect(int x1, int y1, int x2, int y2) {
    // The 1 counts the last pixel in: corners at 3 and 7 span 5 pixels, and two equal corners
    // select one.
    return platform::Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                          std::abs(y2 - y1) + 1};
}

platform::Raster CopyRegion(const platform::Raster& image, const platform::Rect& area) {
    platform::Raster clip(area.width, area.height, 0);
    platform::CopyRect(clip, 0, 0, image, area);
    return clip;
}

void PasteRegionAt(platform::Raster& image, const platform::Raster& clip, int x, int y) {
    platform::CopyRect(image, x, y, clip, platform::Rect{0, 0, clip.width(), clip.height()});
}

int ComputeMagnification(int panelWidth, int panelHeight, int w, int h) {
    if (w <= 0 || h <= 0) {
        return 0;
    }
    // A 200 x 220 panel and a 32 x 40 image give 6 across and 5 down, so 5. A panel lower than 20
    // pixels can make the height term negative, which is raised to 0.
    return std::max(0, std::min(panelWidth / w, (panelHeight - 20) / h));
}

platform::Raster BuildGridOverlay(int width, int height, int m) {
    platform::Raster grid(width, height, white);
    // A step of 0, which ComputeMagnification can return, would keep the loops below from ending;
    // the result is then plain white.
    if (m <= 0) {
        return grid;
    }
    for (int y = 0; y < height; y += m) {
        platform::FillRect(grid, platform::Rect{0, y, width, 1}, 0);
    }
    for (int x = 0; x < width; x += m) {
        platform::FillRect(grid, platform::Rect{x, 0, 1, height}, 0);
    }
    return grid;
}

void AndRaster(platform::Raster& target, const platform::Raster& mask, int dx, int dy) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Tested per pixel, so the mask may overhang the target on any side and negative
            // offsets work. White mask pixels keep the target's colour and 0 turns it black.
            if (target.contains(x + dx, y + dy)) {
                target.setPixel(x + dx, y + dy, target.pixel(x + dx, y + dy) & mask.pixel(x, y));
            }
        }
    }
}

void OrRaster(platform::Raster& target, const platform::Raster& source, int dx, int dy) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (target.contains(x + dx, y + dy)) {
                // Source pixels of 0 leave the target as it is; others add their bits, so they
                // show unaltered only where the target is 0.
                target.setPixel(x + dx, y + dy, target.pixel(x + dx, y + dy) | source.pixel(x, y));
            }
        }
    }
}

}  // namespace cwr
