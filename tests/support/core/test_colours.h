#pragma once

#include "platform/core/raster.h"

namespace support {

// Pure red in the raster's colour order (red in the low byte).
inline constexpr platform::Colour red = 0x0000FF;

}  // namespace support
