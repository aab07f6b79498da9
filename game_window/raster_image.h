#pragma once

#include "platform/core/raster.h"

#include <QImage>

namespace yrk {

// A QImage that shows the raster's pixels in place (no copy): a 0x00BBGGRR pixel is the bytes
// R, G, B, 0 in memory, which is Qt's RGBX8888. Valid while the raster keeps its size.
QImage ImageOver(const platform::Raster& raster);

// The same over a raster that QPainter may draw on.
QImage PaintableImageOver(platform::Raster& raster);

}  // namespace yrk
