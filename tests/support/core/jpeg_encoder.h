#pragma once

#include "platform/core/raster.h"

#include <cstdint>
#include <vector>

namespace support {

// Compresses the raster with libjpeg at the given quality, in colour or as grayscale (taking the
// red channel); empty when libjpeg fails.
std::vector<std::uint8_t> EncodeJpeg(const platform::Raster& image, bool grayscale, int quality);

}  // namespace support
