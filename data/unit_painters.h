#pragma once

#include "data/canvas.h"
#include "data/unit_catalogue.h"

namespace stock {

// Draws a unit symbol facing right into a square cell (the canvas covers the cell) of the given
// zoom level: figures at zoom levels 1 and 2, a small sign of the kind at zoom level 0.
void PaintUnitSymbol(Canvas& canvas, int zoom, const UnitLook& look);

// Picture coordinates of a 50-pixel square scaled to the canvas.
struct UnitFrame {
    Canvas& canvas;
    double s;
    // Where the square's top-left corner stands on the canvas.
    double ox = 0;
    double oy = 0;
    double x(double u) const { return ox + u * s; }
    double y(double v) const { return oy + v * s; }
    double w(double d) const { return std::max(1.0, d * s); }
    void poly(std::initializer_list<Point> points, Colour c) const;
    void rect(double u, double v, double wd, double ht, Colour c) const;
    void circle(double u, double v, double r, Colour c) const;
    void ellipse(double u, double v, double rx, double ry, Colour c) const;
    void line(double u0, double v0, double u1, double v1, double width, Colour c) const;
    void arc(double u, double v, double rx, double ry, double a0, double a1, double width,
             Colour c) const;
};

// Pieces shared by the figures, the miniature pictures and the icons.
void PaintHorse(const UnitFrame& f, Colour coat, const UnitLook* barding);
void PaintHeraldicShield(const UnitFrame& f, Colour field, Charge charge);
void PaintWeapon(const UnitFrame& f, Arm arm, double handX, double handY);
void PaintGun(const UnitFrame& f, Arm arm);
void PaintWagon(const UnitFrame& f, Arm arm);

}  // namespace stock
