#pragma once

#include "platform/core/raster.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace stock {

using platform::Colour;
using platform::MakeColour;

struct Point {
    double x = 0;
    double y = 0;
};

// A few shades of one colour, darkest first; pictures draw only from ramps so that every sheet
// keeps to a small palette and can be written as an 8-bit file.
class Ramp {
public:
    Ramp() = default;
    Ramp(std::initializer_list<Colour> shades) : m_shades(shades) {}
    // Shades from dark to light between two colours.
    static Ramp Between(Colour dark, Colour light, int count);

    int size() const { return static_cast<int>(m_shades.size()); }
    Colour operator[](int i) const;
    // t in 0..1 picks a shade; values outside are clamped.
    Colour at(double t) const;

private:
    std::vector<Colour> m_shades;
};

// The colour never used for drawn pixels: pure black is transparent on sheets.
inline constexpr Colour transparent = 0;
// The darkest drawn colour, for outlines.
inline constexpr Colour outlineColour = MakeColour(18, 16, 14);

// Deterministic noise: a hash of a lattice point, and smooth value noise between lattice points
// (cell = the lattice spacing in pixels), both in 0..1.
double LatticeNoise(int x, int y, int seed);
double ValueNoise(double x, double y, double cell, int seed);
// Two octaves of value noise.
double Texture(double x, double y, double cell, int seed);

// Draws into one rectangle of a raster; coordinates are pixels relative to the rectangle's
// top-left corner. Shapes are filled by pixel centres, without blending (hard edges keep the
// palette small and the black transparency exact).
class Canvas {
public:
    Canvas(platform::Raster& raster, platform::Rect area);

    int width() const { return m_area.width; }
    int height() const { return m_area.height; }

    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_area.width && y < m_area.height;
    }
    Colour get(int x, int y) const;
    void plot(int x, int y, Colour c);
    void plot(double x, double y, Colour c);

    void fill(Colour c);
    void fillRect(double x, double y, double w, double h, Colour c);
    void fillPolygon(const std::vector<Point>& points, Colour c);
    void fillCircle(double cx, double cy, double r, Colour c);
    void fillEllipse(double cx, double cy, double rx, double ry, Colour c);
    // A stroke of the given width with round ends.
    void line(double x0, double y0, double x1, double y1, double width, Colour c);
    void polyline(const std::vector<Point>& points, double width, Colour c);
    // A one-pixel line through pixel centres, both ends included.
    void thinLine(double x0, double y0, double x1, double y1, Colour c);
    // An elliptic arc from angle a0 to a1 (radians, 0 = east, growing clockwise on screen).
    void arc(double cx, double cy, double rx, double ry, double a0, double a1, double width,
             Colour c);
    // Every drawn (non-black) pixel next to a black one inside the area becomes c; gives shapes
    // a one-pixel rim on their outside.
    void outlineDrawn(Colour c);
    // Mirrors the area left to right.
    void mirror();

private:
    platform::Raster& m_raster;
    platform::Rect m_area;
};

// A polygon of n corners on an ellipse, starting at angle start (radians).
std::vector<Point> RegularPolygon(double cx, double cy, double rx, double ry, int n, double start);
// A star of n points.
std::vector<Point> Star(double cx, double cy, double outer, double inner, int n, double start);

}  // namespace stock
