#pragma once

#include "platform/core/raster.h"

#include <QImage>

#include <functional>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

namespace platform {

// A QImage that shows the raster's pixels in place (no copy): a 0x00BBGGRR pixel is the bytes
// R, G, B, 0 in memory, which is Qt's RGBX8888. Valid while the raster keeps its size.
QImage ImageOver(const Raster& raster);

// The same over a raster that QPainter may draw on. Not for text: Qt's anti-aliased text on a
// clear background in this format leaves pure black inside the glyphs (PaintOnRaster).
QImage PaintableImageOver(Raster& raster);

// Runs `paint` on a copy of the raster's area in Qt's own 32-bit format, its coordinates those
// of the raster, and writes back the pixels it changed. A changed pixel that came out pure black
// is stored as (1, 1, 1): the map's frame shows pure black as see-through.
void PaintOnRaster(Raster& raster, const QRect& area, const std::function<void(QPainter&)>& paint);

// Writes a text with its line box's top left corner at (left, top), through PaintOnRaster.
void DrawTextOnRaster(Raster& raster, int left, int top, const QFont& font, const QColor& colour,
                      const QString& text);

}  // namespace platform
