#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// A colour as 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;

constexpr Colour MakeColour(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// Pure black is the transparent colour of symbol sheets.
constexpr bool IsPureBlack(Colour c) {
    return (c & 0x00FFFFFF) == 0;
}

// The one conversion to and from Qt's 0xAARRGGBB order (alpha opaque).
constexpr std::uint32_t ToQtArgb(Colour c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}
constexpr Colour FromQtArgb(std::uint32_t argb) {
    return MakeColour(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                      static_cast<int>(argb & 0xFF));
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Memory for a buffer of many megabytes straight from the system, in large pages where the system
// gives them (fewer first-touch faults); nullptr when it is refused.
void* AllocateLargeBuffer(std::size_t bytes);
void FreeLargeBuffer(void* memory, std::size_t bytes);
inline constexpr std::size_t largeBufferBytes = std::size_t{16} << 20;

// Hands out pixels without clearing them, so that a large buffer that is written whole is
// cleared (and its pages first touched) by whoever writes it, on whichever threads.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n >= largeBufferBytes / sizeof(T) && n <= SIZE_MAX / sizeof(T)) {
            if (void* memory = AllocateLargeBuffer(n * sizeof(T))) {
                return static_cast<T*>(memory);
            }
            throw std::bad_alloc();
        }
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n >= largeBufferBytes / sizeof(T)) {
            FreeLargeBuffer(p, n * sizeof(T));
        } else {
            std::allocator<T>::deallocate(p, n);
        }
    }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Asks a Raster for pixels whose values are unset until written.
struct UnsetPixels {};

// A 32-bit pixel buffer, rows top to bottom, each pixel a Colour.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Colour fill = 0);
    // Every pixel must be written before it is read.
    Raster(int width, int height, UnsetPixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Out-of-range reads give 0; out-of-range writes do nothing.
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);

    Colour* row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Colour* row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    Colour* data() { return m_pixels.data(); }
    const Colour* data() const { return m_pixels.data(); }

    void resize(int width, int height, Colour fill = 0);
    void fill(Colour c);

    bool operator==(const Raster& other) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Colour, UnclearedAllocator<Colour>> m_pixels;
};

// An 8-bit mask of the same shape as a raster.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height, std::uint8_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint8_t value(int x, int y) const;
    void setValue(int x, int y, std::uint8_t v);
    const std::uint8_t* row(int y) const {
        return m_values.data() + static_cast<std::size_t>(y) * m_width;
    }
    std::uint8_t* row(int y) { return m_values.data() + static_cast<std::size_t>(y) * m_width; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_values;
};

// 255 where the pixel is pure black, 0 elsewhere.
Mask BuildMask(const Raster& sheet);

// Every copy below is clipped against both buffers on every edge: nothing outside either buffer
// is read or written.

// Plain copy of the source rectangle to (dx, dy).
void CopyRect(Raster& dst, int dx, int dy, const Raster& src, const Rect& from);

// Masked copy: target AND mask (255 keeps the target pixel, 0 clears it), then OR the source.
// The mask is addressed with the source's coordinates, and the copy is clipped to it too.
void MaskedCopy(Raster& dst, int dx, int dy, const Raster& src, const Mask& mask, const Rect& from);

// Copies the source rectangle except pixels whose RGB equals the key's.
void ColourKeyedCopy(Raster& dst, int dx, int dy, const Raster& src, const Rect& from, Colour key);

// Nearest-neighbour stretch of the source rectangle into the target rectangle (each target pixel
// takes the source pixel under its centre), clipped to the target; target pixels that would sample
// outside the source are left as they are.
void StretchCopy(Raster& dst, const Rect& to, const Raster& src, const Rect& from);

// Fills the 4-connected area of pixels of the surface colour that contains (x, y).
// Nothing happens when (x, y) is outside or not of the surface colour.
void FloodFillSurface(Raster& r, int x, int y, Colour surface, Colour fill);

// A line including both end points.
void DrawLine(Raster& r, int x0, int y0, int x1, int y1, Colour c);

// Fills the rectangle, clipped to the raster.
void FillRect(Raster& r, const Rect& area, Colour c);

// Mirrors the rectangle (clipped to the raster) left to right, or top to bottom.
void FlipHorizontal(Raster& r, const Rect& area);
void FlipVertical(Raster& r, const Rect& area);

// The rectangle [from] clipped to the raster.
Rect ClipToRaster(const Raster& r, const Rect& from);

}  // namespace platform
