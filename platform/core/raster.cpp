/*
 * Holds the storage and drawing operations of Raster and Mask. The copies share one path: ClipCopy
 * cuts the request to what lies inside both buffers, PrepareSource takes a private copy where
 * source and target are the same raster, and the row loops of pixel_rows.h then run without bounds
 * tests of their own. Stretching instead works out a source index for each target column and row
 * beforehand. The area operations clip through ClipToRaster first, so coordinates partly or wholly
 * outside a raster are accepted.
 */
#include "platform/core/raster.h"

#include "platform/core/pixel_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <sys/mman.h>

namespace platform {
namespace {

// A copy of w x h pixels from (sx, sy) in the source to (tx, ty) in the target, already clipped
// against both buffers.
struct CopySpan {
    int sx = 0;
    int sy = 0;
    int tx = 0;
    int ty = 0;
    int w = 0;
    int h = 0;
};

// Clips one axis of a copy; 64-bit so that extreme coordinates cannot overflow.
bool ClipAxis(long long from, long long length, long long to, long long srcSize, long long dstSize,
              int& s, int& t, int& n) {
    if (length <= 0) {
        return false;
    }
    // Whatever is cut from the front of one side must move the other side equally: from -3, length
    // 10, to 5 becomes from 0, length 7, to 8. The second step can only raise from, so both starts
    // end up non-negative.
    if (from < 0) {
        to -= from;
        length += from;
        from = 0;
    }
    if (to < 0) {
        from -= to;
        length += to;
        to = 0;
    }
    // A start beyond the end of either buffer makes its remainder negative, which the next test
    // reports as nothing to copy.
    length = std::min({length, srcSize - from, dstSize - to});
    if (length <= 0) {
        return false;
    }
    s = static_cast<int>(from);
    t = static_cast<int>(to);
    n = static_cast<int>(length);
    return true;
}

// The part of a copy of `from` in a source of srcW x srcH to (dx, dy) in a target of dstW x dstH
// that lies inside both; false when nothing does.
bool ClipCopy(int dstW, int dstH, int srcW, int srcH, int dx, int dy, const Rect& from,
              CopySpan& span) {
    // When the horizontal axis fails the vertical one is not worked out, so the span may be used
    // only after a true result.
    return ClipAxis(from.x, from.width, dx, srcW, dstW, span.sx, span.tx, span.w) &&
           ClipAxis(from.y, from.height, dy, srcH, dstH, span.sy, span.ty, span.h);
}

// The source rectangle in a private copy when source and target are one buffer, so that the
// per-pixel copies below never read what they have just written.
struct SourceView {
    // May point at the copy member beside it, so a prepared view must stay where it is and outlive
    // the row loop.
    const Raster* raster = nullptr;
    Raster copy;
};

// Needs a span that is already clipped and not empty. In the one-buffer case the copy holds just
// the clipped block, so the span's source corner moves to (0, 0); a caller that needs the old
// corner must save it first.
void PrepareSource(const Raster& dst, const Raster& src, CopySpan& span, SourceView& view) {
    view.raster = &src;
    if (&dst != &src) {
        return;
    }
    view.copy = Raster(span.w, span.h);
    CopyPixelRows(RowsFrom(view.copy, 0, 0), RowsFrom(src, span.sx, span.sy),
                  static_cast<std::size_t>(span.w), static_cast<std::size_t>(span.h));
    view.raster = &view.copy;
    span.sx = 0;
    span.sy = 0;
}

// One axis of a stretch: for each target position in [first, last) the source position it
// samples, or -1 where that lies outside the source. Samples at pixel centres.
std::vector<int> StretchMap(long long toPos, long long toLen, long long fromPos, long long fromLen,
                            int first, int last, int srcSize) {
    std::vector<int> map(static_cast<std::size_t>(last - first));
    for (int t = first; t < last; ++t) {
        // Doubling both sides keeps the half-pixel centre in whole numbers: shrinking 4 pixels to
        // 2 samples 1 and 3, and growing 2 to 4 samples 0, 0, 1, 1. The offset counts from the
        // unclipped toPos, so cutting the target at an edge does not shift the picture.
        long long s = fromPos + ((2 * (t - toPos) + 1) * fromLen) / (2 * toLen);
        map[static_cast<std::size_t>(t - first)] =
            (s >= 0 && s < srcSize) ? static_cast<int>(s) : -1;
    }
    return map;
}

// The pixel count of a buffer; a size that is not positive in both directions becomes 0 x 0.
std::size_t AreaOf(int& width, int& height) {
    // Changes the caller's variables too, so callers must store width and height after this call;
    // -5 x 10 is stored as 0 x 0, in step with the empty buffer.
    if (width <= 0 || height <= 0) {
        width = 0;
        height = 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

// Returns fresh zero-filled pages, or null when the mapping fails, which includes a request for 0
// bytes. Release them with FreeLargeBuffer and the same byte count, since the mapping does not
// come with a stored size.
void* AllocateLargeBuffer(std::size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    madvise(memory, bytes, MADV_HUGEPAGE);  // a hint; refused quietly where unsupported
    return memory;
}

void FreeLargeBuffer(void* memory, std::size_t bytes) {
    munmap(memory, bytes);
}

Raster::Raster(int width, int height, Colour fill) {
    resize(width, height, fill);
}

Raster::Raster(int width, int height, UnsetPixels) {
    // No fill value is given here, so write the pixels before reading them.
    m_pixels.resize(AreaOf(width, height));
    m_width = width;
    m_height = height;
}

Colour Raster::pixel(int x, int y) const {
    // A 0 for a position outside looks the same as a stored 0; use contains where the difference
    // matters.
    return contains(x, y) ? row(y)[x] : 0;
}

void Raster::setPixel(int x, int y, Colour c) {
    if (contains(x, y)) {
        row(y)[x] = c;
    }
}

void Raster::resize(int width, int height, Colour fill) {
    // Overwrites the whole buffer with the fill, so the old picture is not kept even when the size
    // stays the same.
    m_pixels.assign(AreaOf(width, height), fill);
    m_width = width;
    m_height = height;
}

void Raster::fill(Colour c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

Mask::Mask(int width, int height, std::uint8_t fill) {
    m_values.assign(AreaOf(width, height), fill);
    m_width = width;
    m_height = height;
}

std::uint8_t Mask::value(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    return row(y)[x];
}

void Mask::setValue(int x, int y, std::uint8_t v) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
        row(y)[x] = v;
    }
}

Mask BuildMask(const Raster& sheet) {
    Mask mask(sheet.width(), sheet.height());
    for (int y = 0; y < sheet.height(); ++y) {
        const Colour* s = sheet.row(y);
        std::uint8_t* m = mask.row(y);
        for (int x = 0; x < sheet.width(); ++x) {
            // In MaskPixelRows 255 keeps the target's channels, so a black source pixel leaves the
            // target's colour showing, while 0 clears them so that the source colour replaces
            // them.
            m[x] = IsPureBlack(s[x]) ? 255 : 0;
        }
    }
    return mask;
}

void CopyRect(Raster& dst, int dx, int dy, const Raster& src, const Rect& from) {
    CopySpan span;
    if (!ClipCopy(dst.width(), dst.height(), src.width(), src.height(), dx, dy, from, span)) {
        return;
    }
    // Needs no PrepareSource, because CopyPixelRows allows overlapping rows within one buffer.
    CopyPixelRows(RowsFrom(dst, span.tx, span.ty), RowsFrom(src, span.sx, span.sy),
                  static_cast<std::size_t>(span.w), static_cast<std::size_t>(span.h));
}

void MaskedCopy(Raster& dst, int dx, int dy, const Raster& src, const Mask& mask,
                const Rect& from) {
    CopySpan span;
    // Clipping to the smaller of the two sizes keeps reads inside both the sheet and its mask when
    // they differ.
    int srcW = std::min(src.width(), mask.width());
    int srcH = std::min(src.height(), mask.height());
    if (!ClipCopy(dst.width(), dst.height(), srcW, srcH, dx, dy, from, span)) {
        return;
    }
    // Saved before PrepareSource, which may reset the span's source corner to (0, 0) while the
    // mask still has to be read at the original place.
    int maskX = span.sx;
    int maskY = span.sy;
    SourceView view;
    PrepareSource(dst, src, span, view);
    // The source never overlaps the target (PrepareSource).
    MaskPixelRows(RowsFrom(dst, span.tx, span.ty), RowsFrom(*view.raster, span.sx, span.sy),
                  RowsFrom(mask, maskX, maskY), static_cast<std::size_t>(span.w),
                  static_cast<std::size_t>(span.h));
}

void ColourKeyedCopy(Raster& dst, int dx, int dy, const Raster& src, const Rect& from, Colour key) {
    CopySpan span;
    if (!ClipCopy(dst.width(), dst.height(), src.width(), src.height(), dx, dy, from, span)) {
        return;
    }
    SourceView view;
    PrepareSource(dst, src, span, view);
    KeyPixelRows(RowsFrom(dst, span.tx, span.ty), RowsFrom(*view.raster, span.sx, span.sy),
                 static_cast<std::size_t>(span.w), static_cast<std::size_t>(span.h), key);
}

void StretchCopy(Raster& dst, const Rect& to, const Raster& src, const Rect& from) {
    if (to.width <= 0 || to.height <= 0 || from.width <= 0 || from.height <= 0) {
        return;
    }
    Rect target = ClipToRaster(dst, to);
    if (target.width <= 0 || target.height <= 0) {
        return;
    }
    // The maps hold positions in the whole source, which is why the source rows below start at (0,
    // 0) and a stretch within one raster copies all of it rather than a clipped block.
    std::vector<int> columns = StretchMap(to.x, to.width, from.x, from.width, target.x,
                                          target.x + target.width, src.width());
    std::vector<int> rows = StretchMap(to.y, to.height, from.y, from.height, target.y,
                                       target.y + target.height, src.height());
    Raster copy;
    const Raster* source = &src;
    if (&dst == &src) {
        copy = src;
        source = &copy;
    }
    GatherPixelRows(RowsFrom(dst, target.x, target.y), RowsFrom(*source, 0, 0), rows.data(),
                    columns.data(), static_cast<std::size_t>(target.width),
                    static_cast<std::size_t>(target.height));
}

void FloodFillSurface(Raster& r, int x, int y, Colour surface, Colour fill) {
    // With surface equal to fill, painted pixels would still count as unfilled and the loop would
    // not end. The contains test comes first because pixel gives 0 outside, which could match
    // surface.
    if (!r.contains(x, y) || r.pixel(x, y) != surface || surface == fill) {
        return;
    }
    // Scanline fill: each seed is filled out to a whole run, and the runs above and below it
    // are seeded once per run.
    std::vector<std::pair<int, int>> seeds;
    seeds.emplace_back(x, y);
    const int width = r.width();
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        Colour* line = r.row(sy);
        // One run can be seeded from several neighbouring runs; the later seeds find it already
        // painted and are dropped.
        if (line[sx] != surface) {
            continue;
        }
        int left = sx;
        while (left > 0 && line[left - 1] == surface) {
            --left;
        }
        int right = sx;
        while (right + 1 < width && line[right + 1] == surface) {
            ++right;
        }
        std::fill(line + left, line + right + 1, fill);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= r.height()) {
                continue;
            }
            const Colour* next = r.row(ny);
            bool inRun = false;
            // Looks only straight above and below the run, so the fill does not pass through
            // diagonal gaps. Pixels open, open, closed, open give two seeds, at the first and the
            // fourth; a run reaching past left or right is widened when its seed is taken.
            for (int nx = left; nx <= right; ++nx) {
                bool open = next[nx] == surface;
                if (open && !inRun) {
                    seeds.emplace_back(nx, ny);
                }
                inRun = open;
            }
        }
    }
}

void DrawLine(Raster& r, int x0, int y0, int x1, int y1, Colour c) {
    // A line wholly beyond one edge touches nothing.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= r.width() && x1 >= r.width()) ||
        (y0 >= r.height() && y1 >= r.height())) {
        return;
    }
    // Far-off end points are first cut to a margin around the raster so the walk stays short.
    constexpr int kFar = 1 << 20;
    if (std::abs(static_cast<long long>(x0)) > kFar ||
        std::abs(static_cast<long long>(y0)) > kFar ||
        std::abs(static_cast<long long>(x1)) > kFar ||
        std::abs(static_cast<long long>(y1)) > kFar) {
        double t0 = 0.0;
        double t1 = 1.0;
        const double fx = x0;
        const double fy = y0;
        const double ddx = static_cast<double>(x1) - x0;
        const double ddy = static_cast<double>(y1) - y0;
        // Each pair is a direction and a distance to one side of a box from -2 to width + 1 and -2
        // to height + 1. A negative direction means the line enters across that side and raises
        // t0; a positive one means it leaves and lowers t1. A level line from x -2000000 to
        // 2000000 over a width of 100 is cut to -2 and 101.
        const double edges[4][2] = {{-ddx, fx + 2.0},
                                    {ddx, r.width() + 1.0 - fx},
                                    {-ddy, fy + 2.0},
                                    {ddy, r.height() + 1.0 - fy}};
        for (const auto& e : edges) {
            // The line runs parallel to this side, so it is either wholly outside it or not
            // limited by it; dividing would make no sense here.
            if (e[0] == 0.0) {
                if (e[1] < 0.0) {
                    return;
                }
                continue;
            }
            const double t = e[1] / e[0];
            if (e[0] < 0.0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
        if (t0 > t1) {
            return;
        }
        DrawLine(r, static_cast<int>(std::lround(fx + t0 * ddx)),
                 static_cast<int>(std::lround(fy + t0 * ddy)),
                 static_cast<int>(std::lround(fx + t1 * ddx)),
                 static_cast<int>(std::lround(fy + t1 * ddy)), c);
        return;
    }
    long long x = x0;
    long long y = y0;
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    // Kept negative so that one error term serves both axes. From (0, 0) to (3, 1), err starts at
    // 2 and the walk paints (0, 0), (1, 0), (2, 1) and (3, 1).
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        // End points may still lie outside the raster, so each step is tested before it is
        // painted. Both end points belong to the line, and equal ones paint a single pixel.
        if (x >= 0 && y >= 0 && x < r.width() && y < r.height()) {
            r.row(static_cast<int>(y))[x] = c;
        }
        if (x == x1 && y == y1) {
            break;
        }
        // Taken once before either step, because both tests must see the same error; when both
        // pass, the walk moves diagonally.
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y += stepY;
        }
    }
}

void FillRect(Raster& r, const Rect& area, Colour c) {
    Rect clip = ClipToRaster(r, area);
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        std::fill_n(r.row(y) + clip.x, clip.width, c);
    }
}

// Mirrors the clipped part about its own middle: an area from x -2 with width 6 swaps columns 0 to
// 3 among themselves.
void FlipHorizontal(Raster& r, const Rect& area) {
    Rect clip = ClipToRaster(r, area);
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        Colour* line = r.row(y) + clip.x;
        std::reverse(line, line + clip.width);
    }
}

void FlipVertical(Raster& r, const Rect& area) {
    Rect clip = ClipToRaster(r, area);
    // The rows meet in the middle, so with an odd height the centre row stays as it is.
    for (int top = clip.y, bottom = clip.y + clip.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(r.row(top) + clip.x, r.row(top) + clip.x + clip.width,
                         r.row(bottom) + clip.x);
    }
}

Rect ClipToRaster(const Raster& r, const Rect& from) {
    if (from.width <= 0 || from.height <= 0) {
        return Rect{};
    }
    long long left = std::max<long long>(from.x, 0);
    long long top = std::max<long long>(from.y, 0);
    // Added in 64 bits, since position plus size may exceed an int. On a raster 10 wide, x -3 with
    // width 8 gives left 0, right 5 and width 5.
    long long right = std::min<long long>(static_cast<long long>(from.x) + from.width, r.width());
    long long bottom =
        std::min<long long>(static_cast<long long>(from.y) + from.height, r.height());
    if (right <= left || bottom <= top) {
        return Rect{};
    }
    return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
}

}  // namespace platform
