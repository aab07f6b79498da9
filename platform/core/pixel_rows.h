#pragma once

#include "platform/core/raster.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Rows of pixels in one buffer: the first pixel of the first row, and how many pixels lie from
// the start of a row to the start of the next.
template <typename Pixel>
struct PixelRows {
    Pixel* first = nullptr;
    std::size_t stride = 0;

    operator PixelRows<const Pixel>() const { return {first, stride}; }
};

// The rows of a buffer from the pixel (x, y) on.
inline PixelRows<Colour> RowsFrom(Raster& r, int x, int y) {
    return {r.row(y) + x, static_cast<std::size_t>(r.width())};
}
inline PixelRows<const Colour> RowsFrom(const Raster& r, int x, int y) {
    return {r.row(y) + x, static_cast<std::size_t>(r.width())};
}
inline PixelRows<const std::uint8_t> RowsFrom(const Mask& m, int x, int y) {
    return {m.row(y) + x, static_cast<std::size_t>(m.width())};
}

// The pixel loops of the copies over width x height pixels. In the checking build the block each
// reads or writes is checked whole before the loop runs, instead of each pixel as it is touched.

// d = s; the rows may overlap within one buffer.
void CopyPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                   std::size_t height);
// d = (d AND the mask byte in every channel) OR s.
void MaskPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s,
                   PixelRows<const std::uint8_t> mask, std::size_t width, std::size_t height);
// d = s where the colour of s (alpha aside) is not the key's.
void KeyPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                  std::size_t height, Colour key);
// d = top where top is not black (alpha aside), else behind.
void OverPixelRows(PixelRows<Colour> d, PixelRows<const Colour> top, PixelRows<const Colour> behind,
                   std::size_t width, std::size_t height);
// Row y of d takes row rows[y] of s, and its pixel x column columns[x] of that row, where neither
// is negative.
void GatherPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, const int* rows,
                     const int* columns, std::size_t width, std::size_t height);

}  // namespace platform
