#pragma once

#include "platform/core/raster.h"

namespace display {

// A new bitmap that covers a width x height box: the source stretched (nearest neighbour) to
// floor(W / r) x floor(H / r) with r the smaller of W / width and H / height. An empty source
// or a box without area gives an empty bitmap.
platform::Raster ScaleBitmapToFit(const platform::Raster& bitmap, int width, int height);

// Fills the whole image with the colour.
void FillImage(platform::Raster& image, platform::Colour colour);

}  // namespace display
