#pragma once

#include "platform/core/raster.h"

#include <string>

namespace stock {

// Writes a picture as an RGB PNG file (through the safe writer); false on failure.
bool SavePng(const std::string& path, const platform::Raster& image);

}  // namespace stock
