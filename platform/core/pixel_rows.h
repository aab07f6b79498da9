#pragma once

#include "platform/core/raster.h"

#include <cstddef>

namespace platform {

// The pixel loops of the copies, one row at a time. In the checking build each span a row
// reads or writes is checked whole before the row runs, instead of each pixel as it is touched,
// so that the rows run vectorised there too.

// d = s, the spans may overlap.
void CopyPixelRow(Colour* d, const Colour* s, std::size_t n);
// d = (d AND the mask byte in every channel) OR s.
void MaskPixelRow(Colour* d, const Colour* s, const std::uint8_t* mask, std::size_t n);
// d = s where the colour of s (alpha aside) is not the key.
void KeyPixelRow(Colour* d, const Colour* s, std::size_t n, Colour key);
// d = top where top is not black (alpha aside), else behind.
void OverPixelRow(Colour* d, const Colour* top, const Colour* behind, std::size_t n);
// d[x] = s[columns[x]] where columns[x] is not negative; the row s is sWidth long.
void GatherPixelRow(Colour* d, const Colour* s, std::size_t sWidth, const int* columns,
                    std::size_t n);

}  // namespace platform
