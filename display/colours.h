#pragma once

#include "platform/core/raster.h"

namespace display {

// red + green * 256 + blue * 65536, each channel 0..255.
using platform::MakeColour;

// The channels of the colour's absolute value: c mod 256, (c div 256) mod 256,
// (c div 65536) mod 256.
void SplitColour(platform::Colour colour, int& red, int& green, int& blue);

// Each channel less the amount, at least 0.
platform::Colour DarkenColour(platform::Colour colour, int amount);

// Each channel plus the amount, at most 255.
platform::Colour LightenColour(platform::Colour colour, int amount);

}  // namespace display
