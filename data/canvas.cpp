/*
 * Provides tools for drawing small-palette pictures: colour ramps, repeatable noise, and shapes
 * filled by pixel centres. Complex shapes are built from simpler ones, as arc is from polyline and
 * polyline from line, and their pixels end in the integer plot, which drops those outside the
 * area. Pure black stands for an undrawn pixel, so ramps avoid it and outlineDrawn looks for it. A
 * Canvas holds only a reference to its raster, which must outlive it.
 */
#include "data/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stock {

namespace {

int Lerp8(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

// The slope is 0 at both t = 0 and t = 1, so neighbouring noise cells join without a crease.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

// A count of 1 gives just the dark colour, without dividing by zero; a count of 0 leaves the ramp
// empty, and lookups then return magenta.
Ramp Ramp::Between(Colour dark, Colour light, int count) {
    Ramp ramp;
    for (int i = 0; i < count; ++i) {
        double t = count == 1 ? 0.0 : static_cast<double>(i) / (count - 1);
        Colour c = MakeColour(Lerp8(platform::RedOf(dark), platform::RedOf(light), t),
                              Lerp8(platform::GreenOf(dark), platform::GreenOf(light), t),
                              Lerp8(platform::BlueOf(dark), platform::BlueOf(light), t));
        ramp.m_shades.push_back(platform::IsPureBlack(c) ? MakeColour(1, 1, 1) : c);
    }
    return ramp;
}

Colour Ramp::operator[](int i) const {
    // This has to come before the clamp, which would otherwise get an upper bound of -1, below its
    // lower one.
    if (m_shades.empty()) {
        return MakeColour(255, 0, 255);
    }
    return m_shades[static_cast<std::size_t>(std::clamp(i, 0, size() - 1))];
}

// The cap just below 1 keeps t = 1 on the last shade: with 12 shades, 0.999999 * 12 rounds down to
// 11. A t of 0.5 gives shade 6.
Colour Ramp::at(double t) const {
    int i = static_cast<int>(std::floor(std::clamp(t, 0.0, 0.999999) * size()));
    return (*this)[i];
}

// Unsigned arithmetic wraps by definition, so overflow and negative coordinates still give a
// repeatable value. The low 24 bits divided by 2^24 stay below 1.
double LatticeNoise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Blends the four surrounding lattice values, along x and then y. With cell 10, x = 12.5 lies a
// quarter of the way from lattice column 1 to 2, and Smooth makes that a weight of 0.15625 for
// column 2. The cell size must not be zero.
double ValueNoise(double x, double y, double cell, int seed) {
    double gx = x / cell;
    double gy = y / cell;
    int x0 = static_cast<int>(std::floor(gx));
    int y0 = static_cast<int>(std::floor(gy));
    double tx = Smooth(gx - x0);
    double ty = Smooth(gy - y0);
    double a = LatticeNoise(x0, y0, seed);
    double b = LatticeNoise(x0 + 1, y0, seed);
    double c = LatticeNoise(x0, y0 + 1, seed);
    double d = LatticeNoise(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// The weights add up to 1, so the result keeps the range of ValueNoise; the shifted seed gives the
// finer layer lattice values of its own.
double Texture(double x, double y, double cell, int seed) {
    return 0.65 * ValueNoise(x, y, cell, seed) + 0.35 * ValueNoise(x, y, cell / 2.5, seed + 17);
}

Canvas::Canvas(platform::Raster& raster, platform::Rect area) : m_raster(raster), m_area(area) {}

Colour Canvas::get(int x, int y) const {
    return inside(x, y) ? m_raster.pixel(m_area.x + x, m_area.y + y) : transparent;
}

void Canvas::plot(int x, int y, Colour c) {
    if (inside(x, y)) {
        m_raster.setPixel(m_area.x + x, m_area.y + y, c);
    }
}

// With floor, -0.4 becomes pixel -1 and is dropped; a plain cast would pull it into column 0.
void Canvas::plot(double x, double y, Colour c) {
    plot(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
}

void Canvas::fill(Colour c) {
    fillRect(0, 0, width(), height(), c);
}

// Rounds both edges rather than the size, so rectangles sharing an edge meet without gap or
// overlap. The far edge is exclusive: x = 8.5 with w = 7 covers columns 9 to 15.
void Canvas::fillRect(double x, double y, double w, double h, Colour c) {
    int x0 = static_cast<int>(std::lround(x));
    int y0 = static_cast<int>(std::lround(y));
    int x1 = static_cast<int>(std::lround(x + w));
    int y1 = static_cast<int>(std::lround(y + h));
    for (int py = std::max(0, y0); py < std::min(height(), y1); ++py) {
        for (int px = std::max(0, x0); px < std::min(width(), x1); ++px) {
            plot(px, py, c);
        }
    }
}

void Canvas::fillPolygon(const std::vector<Point>& points, Colour c) {
    if (points.size() < 3) {
        return;
    }
    double minY = points[0].y;
    double maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int py = y0; py <= y1; ++py) {
        double sy = py + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Each edge includes its upper end but not its lower one, so a corner exactly on the
            // row keeps the crossings in pairs. A level edge never matches, which also rules out a
            // zero divisor below.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Takes the pixels whose centres lie within the span: crossings at 2.0 and 5.0 give
            // ceil(1.5) = 2 to floor(4.5) = 4.
            int px0 = static_cast<int>(std::ceil(crossings[i] - 0.5));
            int px1 = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            for (int px = std::max(0, px0); px <= std::min(width() - 1, px1); ++px) {
                plot(px, py, c);
            }
        }
    }
}

void Canvas::fillCircle(double cx, double cy, double r, Colour c) {
    fillEllipse(cx, cy, r, r, c);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Colour c) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(cy + ry)));
    int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(cx + rx)));
    bool drew = false;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            double dx = (px + 0.5 - cx) / rx;
            double dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                plot(px, py, c);
                drew = true;
            }
        }
    }
    // A shape smaller than a pixel still shows as one.
    if (!drew) {
        plot(cx, cy, c);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double w, Colour c) {
    double r = w / 2;
    // A stroke this narrow can slip between pixel centres in the distance test below, so it is
    // stepped along instead.
    if (w <= 1.2) {
        thinLine(x0, y0, x1, y1, c);
        return;
    }
    int minX = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r)));
    int maxX = std::min(width() - 1, static_cast<int>(std::ceil(std::max(x0, x1) + r)));
    int minY = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r)));
    int maxY = std::min(height() - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r)));
    double dx = x1 - x0;
    double dy = y1 - y0;
    double len2 = dx * dx + dy * dy;
    for (int py = minY; py <= maxY; ++py) {
        for (int px = minX; px <= maxX; ++px) {
            double qx = px + 0.5 - x0;
            double qy = py + 0.5 - y0;
            // Clamping the nearest point to the segment is what makes the ends round; a line of
            // zero length becomes a disc.
            double t = len2 > 0 ? std::clamp((qx * dx + qy * dy) / len2, 0.0, 1.0) : 0.0;
            double ex = qx - t * dx;
            double ey = qy - t * dy;
            if (ex * ex + ey * ey <= r * r) {
                plot(px, py, c);
            }
        }
    }
}

void Canvas::polyline(const std::vector<Point>& points, double w, Colour c) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, w, c);
    }
}

void Canvas::thinLine(double x0, double y0, double x1, double y1, Colour c) {
    // The longer extent, rounded up, sets the step count, so neither coordinate moves more than
    // one pixel per step and the line has no gaps.
    int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
    if (steps == 0) {
        plot(x0, y0, c);
        return;
    }
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        plot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c);
    }
}

void Canvas::arc(double cx, double cy, double rx, double ry, double a0, double a1, double w,
                 Colour c) {
    // About one step per pixel of arc at the larger radius: a full circle of radius 10 gets 62.
    int steps = std::max(8, static_cast<int>(std::abs(a1 - a0) * std::max(rx, ry)));
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (a1 - a0) * i / steps;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    polyline(points, w, c);
}

// Black pixels turn into c where a drawn pixel lies directly left, right, above or below.
// Neighbours already in c do not count, so parts drawn in c get no rim and a second call with the
// same colour adds nothing.
void Canvas::outlineDrawn(Colour c) {
    std::vector<Point> rim;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (!platform::IsPureBlack(get(x, y))) {
                continue;
            }
            bool touches = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (inside(x + dx, y + dy) && !platform::IsPureBlack(get(x + dx, y + dy)) &&
                    get(x + dx, y + dy) != c) {
                    touches = true;
                }
            }
            if (touches) {
                rim.push_back({static_cast<double>(x), static_cast<double>(y)});
            }
        }
    }
    for (const Point& p : rim) {
        plot(static_cast<int>(p.x), static_cast<int>(p.y), c);
    }
}

void Canvas::mirror() {
    platform::FlipHorizontal(m_raster, m_area);
}

std::vector<Point> RegularPolygon(double cx, double cy, double rx, double ry, int n, double start) {
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        double a = start + 2 * std::numbers::pi * i / n;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

// Corners alternate between the radii, beginning with an outer one: n = 5 gives 10 corners, 36
// degrees apart.
std::vector<Point> Star(double cx, double cy, double outer, double inner, int n, double start) {
    std::vector<Point> points;
    for (int i = 0; i < 2 * n; ++i) {
        double a = start + std::numbers::pi * i / n;
        double r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

}  // namespace stock
