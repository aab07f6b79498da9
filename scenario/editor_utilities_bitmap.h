#pragma once

#include "platform/core/raster.h"

namespace cwr {

// Resizes target to width x height, or with keepAspect to the smallest size of the source's
// proportions that covers that box, and stretches the whole source over it. An empty source or
// box leaves the target as it was.
void StretchBitmapInto(const platform::Raster& source, platform::Raster& target, int width,
                       int height, bool keepAspect);

}  // namespace cwr
