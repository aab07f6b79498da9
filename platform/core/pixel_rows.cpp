/*
 * Copies and combines rectangular blocks of pixels row by row: plainly, through a mask, by a key
 * colour, over a second picture, or by tables of source rows and columns. Each public function
 * first has its blocks checked and then runs a bare loop. Under the address sanitizer those loops
 * are not instrumented, so the check beforehand is what catches a bad block; in other builds it
 * does nothing and callers must pass valid blocks. Strides count pixels, not bytes.
 */
#include "platform/core/pixel_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The blocks were checked whole, so the loops go unchecked pixel by pixel.
#define YRK_UNCHECKED_LOOP __attribute__((no_sanitize("address", "undefined"), noinline))
#else
#define YRK_UNCHECKED_LOOP
#endif

namespace platform {
namespace {

// Colour comparisons look at these 24 bits alone, so whatever the top byte holds cannot make two
// equal colours differ.
constexpr Colour kRgbBits = 0x00FFFFFF;

// In the checking build, reports memory the block may not touch, or a misaligned block, as the
// sanitizers report a bad access.
template <typename Pixel>
void CheckBlock(PixelRows<Pixel> rows, std::size_t width, std::size_t height, bool write) {
#if defined(__SANITIZE_ADDRESS__)
    // An empty block touches no memory, and height - 1 would wrap around at 0.
    if (width == 0 || height == 0) {
        return;
    }
    // The last row counts only up to its width: 10 x 3 four-byte pixels with stride 16 span (2 *
    // 16 + 10) * 4 = 168 bytes. The gaps between the rows are included.
    const std::size_t bytes = ((height - 1) * rows.stride + width) * sizeof(Pixel);
    void* begin = const_cast<void*>(static_cast<const void*>(rows.first));
    void* bad = __asan_region_is_poisoned(begin, bytes);
    if (bad == nullptr && reinterpret_cast<std::uintptr_t>(begin) % alignof(Pixel) != 0) {
        bad = begin;
    }
    if (bad != nullptr) {
        __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0),
                            __builtin_frame_address(0), bad, write ? 1 : 0, bytes);
    }
#else
    (void)rows;
    (void)width;
    (void)height;
    (void)write;
#endif
}

#if defined(__SANITIZE_ADDRESS__)
// The lowest and highest of the indexes that are not negative; the lowest above the highest
// when none is.
std::pair<std::size_t, std::size_t> ReadRange(const int* indexes, std::size_t n) {
    // Starting at the two extremes leaves low above high when every index is negative, which the
    // caller takes as nothing to read.
    std::size_t low = SIZE_MAX;
    std::size_t high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (indexes[i] >= 0) {
            low = std::min(low, static_cast<std::size_t>(indexes[i]));
            high = std::max(high, static_cast<std::size_t>(indexes[i]));
        }
    }
    return {low, high};
}
#endif

YRK_UNCHECKED_LOOP void CopyRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                                 std::size_t height) {
    // Downwards within one buffer the rows go bottom to top; memmove covers overlap in a row.
    const bool upwards = d.first > s.first;
    for (std::size_t i = 0; i < height; ++i) {
        // With the target one row below the source, writing row 0 first would overwrite source row
        // 1 before it was read; starting from the bottom, each source row is read in time.
        const std::size_t y = upwards ? height - 1 - i : i;
        std::memmove(d.first + y * d.stride, s.first + y * s.stride, width * sizeof(Colour));
    }
}

YRK_UNCHECKED_LOOP void MaskRows(PixelRows<Colour> d, PixelRows<const Colour> s,
                                 PixelRows<const std::uint8_t> mask, std::size_t width,
                                 std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) {
        // The restrict pointers promise that the target row overlaps neither source nor mask;
        // unlike CopyRows, this loop must not be used to shift pixels within a buffer.
        Colour* __restrict dr = d.first + y * d.stride;
        const Colour* __restrict sr = s.first + y * s.stride;
        const std::uint8_t* __restrict mr = mask.first + y * mask.stride;
        for (std::size_t x = 0; x < width; ++x) {
            // The multiplication spreads the mask byte over the three colour bytes: 0xFF becomes
            // 0xFFFFFF and keeps the target's colour, 0 clears it. The source is then ORed in, so
            // it should be black where the mask keeps the target. The top byte comes from the
            // source alone.
            dr[x] = (dr[x] & (static_cast<Colour>(mr[x]) * 0x010101u)) | sr[x];
        }
    }
}

YRK_UNCHECKED_LOOP void KeyRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                                std::size_t height, Colour key) {
    for (std::size_t y = 0; y < height; ++y) {
        Colour* __restrict dr = d.first + y * d.stride;
        const Colour* __restrict sr = s.first + y * s.stride;
        for (std::size_t x = 0; x < width; ++x) {
            const Colour pixel = sr[x];
            const Colour behind = dr[x];
            // The target is written either way, with its own value where the key matches, so it
            // must be writable throughout.
            dr[x] = (pixel & kRgbBits) != key ? pixel : behind;
        }
    }
}

YRK_UNCHECKED_LOOP void OverRows(PixelRows<Colour> d, PixelRows<const Colour> top,
                                 PixelRows<const Colour> behind, std::size_t width,
                                 std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) {
        Colour* __restrict dr = d.first + y * d.stride;
        const Colour* __restrict tr = top.first + y * top.stride;
        const Colour* __restrict br = behind.first + y * behind.stride;
        for (std::size_t x = 0; x < width; ++x) {
            const Colour pixel = tr[x];
            // Black in the top picture counts as see-through, whatever its top byte.
            dr[x] = (pixel & kRgbBits) != 0 ? pixel : br[x];
        }
    }
}

YRK_UNCHECKED_LOOP void GatherRows(PixelRows<Colour> d, PixelRows<const Colour> s, const int* rows,
                                   const int* columns, std::size_t width, std::size_t height) {
    for (std::size_t y = 0; y < height; ++y) {
        // A negative row leaves the whole target row as it was, and a negative column leaves that
        // one pixel.
        if (rows[y] < 0) {
            continue;
        }
        Colour* __restrict dr = d.first + y * d.stride;
        const Colour* __restrict sr = s.first + static_cast<std::size_t>(rows[y]) * s.stride;
        for (std::size_t x = 0; x < width; ++x) {
            const int column = columns[x];
            if (column >= 0) {
                // Columns 0, 0, 1, -1 write source pixels 0, 0 and 1 and leave the fourth target
                // pixel alone, so repeated indexes stretch the picture and skipped ones shrink it.
                dr[x] = sr[column];
            }
        }
    }
}

}  // namespace

void CopyPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                   std::size_t height) {
    CheckBlock(d, width, height, true);
    CheckBlock(s, width, height, false);
    CopyRows(d, s, width, height);
}

void MaskPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s,
                   PixelRows<const std::uint8_t> mask, std::size_t width, std::size_t height) {
    CheckBlock(d, width, height, true);
    CheckBlock(s, width, height, false);
    CheckBlock(mask, width, height, false);
    MaskRows(d, s, mask, width, height);
}

void KeyPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, std::size_t width,
                  std::size_t height, Colour key) {
    CheckBlock(d, width, height, true);
    CheckBlock(s, width, height, false);
    // The key loses its top byte here because the loop compares it with masked pixels; with that
    // byte set it would never match.
    KeyRows(d, s, width, height, key & kRgbBits);
}

void OverPixelRows(PixelRows<Colour> d, PixelRows<const Colour> top, PixelRows<const Colour> behind,
                   std::size_t width, std::size_t height) {
    CheckBlock(d, width, height, true);
    CheckBlock(top, width, height, false);
    CheckBlock(behind, width, height, false);
    OverRows(d, top, behind, width, height);
}

void GatherPixelRows(PixelRows<Colour> d, PixelRows<const Colour> s, const int* rows,
                     const int* columns, std::size_t width, std::size_t height) {
    CheckBlock(d, width, height, true);
    // Each index table is checked as a single row, so its stride of 0 plays no part.
    CheckBlock(PixelRows<const int>{rows, 0}, height, 1, false);
    CheckBlock(PixelRows<const int>{columns, 0}, width, 1, false);
#if defined(__SANITIZE_ADDRESS__)
    // The source block from the first row and column read to the last.
    const auto [firstRow, lastRow] = ReadRange(rows, height);
    const auto [firstColumn, lastColumn] = ReadRange(columns, width);
    // With no row or no column to read, the range is inverted and the source is not checked at
    // all.
    if (firstRow <= lastRow && firstColumn <= lastColumn) {
        // Rows 2 to 5 and columns 1 to 4 give a 4 x 4 block starting at 2 * stride + 1. Pixels
        // inside it are checked even if no index names them.
        CheckBlock(PixelRows<const Colour>{s.first + firstRow * s.stride + firstColumn, s.stride},
                   lastColumn - firstColumn + 1, lastRow - firstRow + 1, false);
    }
#endif
    GatherRows(d, s, rows, columns, width, height);
}

}  // namespace platform
