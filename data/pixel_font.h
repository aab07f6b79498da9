#pragma once

#include "data/canvas.h"

#include <string_view>

namespace stock {

// Capitals, digits and a few signs in a 5 x 7 pixel font, each pixel drawn as a square of the
// given size; other characters leave a gap. Returns the width drawn.
int DrawPixelText(Canvas& canvas, int x, int y, std::string_view text, int pixel, Colour c);
int PixelTextWidth(std::string_view text, int pixel);

}  // namespace stock
