/*
 * Wraps a raster's own pixel memory in a QImage, read-only or paintable, and gives a null image
 * for an empty raster.
 */
#include "game_window/raster_image.h"

#include <bit>

namespace yrk {

static_assert(std::endian::native == std::endian::little,
              "ImageOver reads 0x00BBGGRR pixels as R, G, B, X bytes");

QImage ImageOver(const platform::Raster& raster) {
    if (raster.empty()) {
        return QImage();
    }
    // The const pointer selects Qt's read-only buffer constructor: painting on this image would
    // detach it into a copy and leave the raster unchanged.
    return QImage(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

QImage PaintableImageOver(platform::Raster& raster) {
    if (raster.empty()) {
        return QImage();
    }
    return QImage(reinterpret_cast<uchar*>(raster.data()), raster.width(), raster.height(),
                  raster.width() * 4, QImage::Format_RGBX8888);
}

}  // namespace yrk
