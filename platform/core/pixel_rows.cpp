#include "platform/core/pixel_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The spans were checked whole, so the loops go unchecked per pixel.
#define YRK_UNCHECKED_ROW __attribute__((no_sanitize("address", "undefined"), noinline))
#else
#define YRK_UNCHECKED_ROW
#endif

namespace platform {
namespace {

constexpr Colour kRgbBits = 0x00FFFFFF;

// In the checking build, reports a span of memory the row may not touch, or a misaligned one, as
// the sanitizers report a bad access.
void CheckSpan(const void* begin, std::size_t bytes, std::size_t alignment, bool write) {
#if defined(__SANITIZE_ADDRESS__)
    if (bytes == 0) {
        return;
    }
    void* bad = __asan_region_is_poisoned(const_cast<void*>(begin), bytes);
    if (bad == nullptr && reinterpret_cast<std::uintptr_t>(begin) % alignment != 0) {
        bad = const_cast<void*>(begin);
    }
    if (bad != nullptr) {
        __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0),
                            __builtin_frame_address(0), bad, write ? 1 : 0, bytes);
    }
#else
    (void)begin;
    (void)bytes;
    (void)alignment;
    (void)write;
#endif
}

void CheckPixels(const Colour* begin, std::size_t n, bool write) {
    CheckSpan(begin, n * sizeof(Colour), alignof(Colour), write);
}

YRK_UNCHECKED_ROW void CopyRow(Colour* d, const Colour* s, std::size_t n) {
    std::memmove(d, s, n * sizeof(Colour));
}

YRK_UNCHECKED_ROW void MaskRow(Colour* __restrict d, const Colour* __restrict s,
                               const std::uint8_t* __restrict mask, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) {
        d[x] = (d[x] & (static_cast<Colour>(mask[x]) * 0x010101u)) | s[x];
    }
}

YRK_UNCHECKED_ROW void KeyRow(Colour* __restrict d, const Colour* __restrict s, std::size_t n,
                              Colour key) {
    for (std::size_t x = 0; x < n; ++x) {
        const Colour pixel = s[x];
        const Colour behind = d[x];
        d[x] = (pixel & kRgbBits) != key ? pixel : behind;
    }
}

YRK_UNCHECKED_ROW void OverRow(Colour* __restrict d, const Colour* __restrict top,
                               const Colour* __restrict behind, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) {
        const Colour pixel = top[x];
        d[x] = (pixel & kRgbBits) != 0 ? pixel : behind[x];
    }
}

YRK_UNCHECKED_ROW void GatherRow(Colour* __restrict d, const Colour* __restrict s,
                                 const int* __restrict columns, std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) {
        const int column = columns[x];
        if (column >= 0) {
            d[x] = s[column];
        }
    }
}

}  // namespace

void CopyPixelRow(Colour* d, const Colour* s, std::size_t n) {
    CheckPixels(d, n, true);
    CheckPixels(s, n, false);
    CopyRow(d, s, n);
}

void MaskPixelRow(Colour* d, const Colour* s, const std::uint8_t* mask, std::size_t n) {
    CheckPixels(d, n, true);
    CheckPixels(s, n, false);
    CheckSpan(mask, n, 1, false);
    MaskRow(d, s, mask, n);
}

void KeyPixelRow(Colour* d, const Colour* s, std::size_t n, Colour key) {
    CheckPixels(d, n, true);
    CheckPixels(s, n, false);
    KeyRow(d, s, n, key & kRgbBits);
}

void OverPixelRow(Colour* d, const Colour* top, const Colour* behind, std::size_t n) {
    CheckPixels(d, n, true);
    CheckPixels(top, n, false);
    CheckPixels(behind, n, false);
    OverRow(d, top, behind, n);
}

void GatherPixelRow(Colour* d, const Colour* s, std::size_t sWidth, const int* columns,
                    std::size_t n) {
    CheckPixels(d, n, true);
    CheckSpan(columns, n * sizeof(int), alignof(int), false);
#if defined(__SANITIZE_ADDRESS__)
    // Every column read, whatever the width says.
    for (std::size_t x = 0; x < n; ++x) {
        if (columns[x] >= 0) {
            sWidth = std::max(sWidth, static_cast<std::size_t>(columns[x]) + 1);
        }
    }
#endif
    CheckPixels(s, sWidth, false);
    GatherRow(d, s, columns, n);
}

}  // namespace platform
