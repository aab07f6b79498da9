/*
 * Makes stretched copies of rasters that cover a given box, and fills rasters with one colour.
 */
#include "display/bitmap_helpers.h"

#include <algorithm>
#include <cmath>

namespace display {

platform::Raster ScaleBitmapToFit(const platform::Raster& bitmap, int width, int height) {
    if (bitmap.empty() || width <= 0 || height <= 0) {
        return platform::Raster();
    }
    double rx = static_cast<double>(bitmap.width()) / width;
    double ry = static_cast<double>(bitmap.height()) / height;
    // The smaller ratio makes the result reach the box on both axes and overhang it on at most
    // one. A 100 x 50 source for a 20 x 20 box has ratios 5 and 2.5, so it becomes 40 x 20.
    double r = std::min(rx, ry);
    // The small allowance keeps an exact quotient from falling a pixel short by rounding.
    int w = static_cast<int>(std::floor(bitmap.width() / r + 1e-9));
    int h = static_cast<int>(std::floor(bitmap.height() / r + 1e-9));
    platform::Raster scaled(std::max(w, 1), std::max(h, 1));
    platform::StretchCopy(scaled, platform::Rect{0, 0, scaled.width(), scaled.height()}, bitmap,
                          platform::Rect{0, 0, bitmap.width(), bitmap.height()});
    return scaled;
}

void FillImage(platform::Raster& image, platform::Colour colour) {
    image.fill(colour);
}

}  // namespace display
