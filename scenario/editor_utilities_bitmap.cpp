/*
 * Scales a whole raster into another whose size it sets itself, returning before the target is
 * touched when there is nothing to scale.
 */
#include "scenario/editor_utilities_bitmap.h"

#include <cmath>

namespace cwr {

void StretchBitmapInto(const platform::Raster& source, platform::Raster& target, int width,
                       int height, bool keepAspect) {
    if (source.empty() || width <= 0 || height <= 0) {
        return;
    }
    int targetWidth = width;
    int targetHeight = height;
    if (keepAspect) {
        const float rx = static_cast<float>(source.width()) / static_cast<float>(width);
        const float ry = static_cast<float>(source.height()) / static_cast<float>(height);
        // The smaller ratio makes the result cover the box. A 200 x 100 source in a 50 x 50 box
        // has ratios 4 and 2; dividing by 2 gives 100 x 50.
        const float ratio = ry < rx ? ry : rx;
        targetWidth = static_cast<int>(std::floor(static_cast<float>(source.width()) / ratio));
        targetHeight = static_cast<int>(std::floor(static_cast<float>(source.height()) / ratio));
    }
    target.resize(targetWidth, targetHeight);
    platform::StretchCopy(target, {0, 0, targetWidth, targetHeight}, source,
                          {0, 0, source.width(), source.height()});
}

}  // namespace cwr
