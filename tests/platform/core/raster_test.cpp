/*
 * Tests rasters and the drawing functions that work on them. Small pictures are built from text or
 * from colour formulas, run through one operation, and compared whole with the expected result.
 * For the clipped copies a slow per-pixel model gives that result, so the same table of positions
 * serves the plain, masked and keyed copies. Many cases use coordinates near the limits of int,
 * where adding a position and a size would overflow.
 */
#include "platform/core/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Colour;
using platform::MakeColour;
using platform::Mask;
using platform::Raster;
using platform::Rect;

constexpr Colour kBlack = 0;
constexpr Colour kKey = MakeColour(255, 0, 255);

// A source where every pixel differs, with a pure-black column (transparent for masked copies)
// and a key-coloured row.
Raster sourceWithBlackColumnAndKeyRow(int width, int height) {
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The blue part is 1, so none of these pixels is black. For the sizes used here, up to
            // 8 by 6, the parts stay below 256.
            r.setPixel(x, y, MakeColour(10 + 30 * x, 10 + 40 * y, 1));
        }
        r.setPixel(1, y, kBlack);
    }
    for (int x = 0; x < width; ++x) {
        // Written after the black column, so the pixel where they cross has the key colour. The
        // remainder keeps the row inside low rasters: height 2 gives row 0.
        r.setPixel(x, 2 % height, kKey);
    }
    return r;
}

Raster distinctTarget(int width, int height) {
    // The red part is 200, which the source picture does not use (10, 40, 70 and so on, 0 or 255).
    // A pixel left alone can therefore be told from a copied one.
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            r.setPixel(x, y, MakeColour(200, 5 * x, 5 * y));
        }
    }
    return r;
}

// Builds a raster from rows of characters, each character standing for its code as a colour.
Raster fromText(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter.
    Raster r(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            r.setPixel(x, y, static_cast<Colour>(rows[y][x]));
        }
    }
    return r;
}

// The reverse of fromText. It suits rasters whose pixels are character codes, since a larger
// colour would be cut to a char.
std::vector<std::string> toText(const Raster& r) {
    std::vector<std::string> rows;
    for (int y = 0; y < r.height(); ++y) {
        std::string line;
        for (int x = 0; x < r.width(); ++x) {
            line.push_back(static_cast<char>(r.pixel(x, y)));
        }
        rows.push_back(line);
    }
    return rows;
}

// Buffers past the large-buffer size come from the system rather than the heap; they keep their
// pixels through copies, moves, fills and a change of size like any other.
TEST(RasterTest, ALargeBufferKeepsItsPixelsThroughCopiesMovesAndResizes) {
    const int width = 3000;
    const int height = 2000;  // 24 MB
    // The pixels have no defined value until the loop below has written them, so nothing may be
    // compared before that.
    Raster set(width, height, platform::UnsetPixels{});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            set.row(y)[x] = static_cast<Colour>(x * 7 + y);
        }
    }
    Raster copy = set;
    EXPECT_EQ(copy, set);
    EXPECT_EQ(copy.pixel(2999, 1999), static_cast<Colour>(2999 * 7 + 1999));
    // The moved-from copy is not read again; from here on its pixels belong to the new raster.
    Raster moved = std::move(copy);
    EXPECT_EQ(moved, set);
    moved.fill(5);
    EXPECT_EQ(moved.pixel(1234, 567), 5u);
    // Filling one raster must not change the one it was copied from, so they cannot share a
    // buffer.
    EXPECT_NE(moved, set);
    // Pixel (9, 9) lay inside the old raster and held 5. It is 9 now, so a resize fills the whole
    // raster anew and does not keep the overlap.
    moved.resize(10, 10, 9);
    EXPECT_EQ(moved.pixel(9, 9), 9u);
    set = moved;
    EXPECT_EQ(set, Raster(10, 10, 9));
    // Without UnsetPixels and without a colour, the pixels start at 0.
    Raster cleared(width, height);
    EXPECT_EQ(cleared.pixel(width - 1, height - 1), 0u);
}

TEST(RasterTest, ColoursConvertToQtOrderAndBack) {
    Colour c = MakeColour(0x12, 0x34, 0x56);
    // Red sits in the lowest byte here, while Qt has blue there and alpha on top. Going to Qt sets
    // alpha to FF; coming back drops it.
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(platform::ToQtArgb(c), 0xFF123456u);
    EXPECT_EQ(platform::FromQtArgb(0xFF123456u), c);
}

TEST(RasterTest, MaskIsSetOnlyWherePureBlack) {
    Raster sheet(4, 1);
    sheet.setPixel(0, 0, kBlack);
    sheet.setPixel(1, 0, MakeColour(0, 0, 1));
    sheet.setPixel(2, 0, MakeColour(1, 0, 0));
    // The top byte is not part of the colour, so this pixel counts as black and its mask value
    // below is 255.
    sheet.setPixel(3, 0, 0xFF000000u);
    Mask mask = platform::BuildMask(sheet);
    ASSERT_EQ(mask.width(), 4);
    ASSERT_EQ(mask.height(), 1);
    EXPECT_EQ(mask.value(0, 0), 255);
    EXPECT_EQ(mask.value(1, 0), 0);
    EXPECT_EQ(mask.value(2, 0), 0);
    EXPECT_EQ(mask.value(3, 0), 255);
}

TEST(RasterTest, MaskedCopyKeepsBlackTransparentAndNearBlackOpaque) {
    Raster sprite(3, 1);
    sprite.setPixel(0, 0, kBlack);
    sprite.setPixel(1, 0, MakeColour(0, 0, 1));
    sprite.setPixel(2, 0, MakeColour(255, 255, 255));
    Mask mask = platform::BuildMask(sprite);
    // The near-black and white sprite pixels must come out exact on each background. If the mask
    // failed to clear the old pixel first, the OR with white would leave white.
    for (Colour background : {MakeColour(0, 0, 0), MakeColour(255, 255, 255),
                              MakeColour(12, 200, 77), MakeColour(0, 0, 254)}) {
        SCOPED_TRACE(background);
        Raster target(3, 1, background);
        platform::MaskedCopy(target, 0, 0, sprite, mask, Rect{0, 0, 3, 1});
        EXPECT_EQ(target.pixel(0, 0), background);
        EXPECT_EQ(target.pixel(1, 0), MakeColour(0, 0, 1));
        EXPECT_EQ(target.pixel(2, 0), MakeColour(255, 255, 255));
    }
}

enum class CopyKind { Plain, Masked, Keyed };

// What a clipped copy must leave at target pixel (tx, ty), worked out pixel by pixel.
Colour expectedAfterCopy(CopyKind kind, const Raster& before, const Raster& src, const Mask& mask,
                         int tx, int ty, int dx, int dy, const Rect& from) {
    // Works backwards from the target pixel to the source pixel that would land on it. With dx =
    // -3 and a rect starting at 0, target column 0 reads source column 3, and target column 3
    // would need column 6, which a source 6 wide does not have.
    Colour old = before.pixel(tx, ty);
    // The sums are made in 64 bits, because the cases go up to INT_MIN and INT_MAX, where int
    // would overflow.
    long long sx = static_cast<long long>(from.x) + tx - dx;
    long long sy = static_cast<long long>(from.y) + ty - dy;
    bool inFrom = sx >= from.x && sy >= from.y &&
                  sx < static_cast<long long>(from.x) + from.width &&
                  sy < static_cast<long long>(from.y) + from.height;
    // A pixel has to lie in the requested rect and also in the source itself; otherwise the target
    // keeps what it had.
    if (!inFrom || sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) {
        return old;
    }
    Colour s = src.pixel(static_cast<int>(sx), static_cast<int>(sy));
    switch (kind) {
        case CopyKind::Plain:
            return s;
        case CopyKind::Masked:
            // A mask may be smaller than its source, and pixels beyond it are not copied.
            if (sx >= mask.width() || sy >= mask.height()) {
                return old;
            }
            // Mask 255 keeps the old colour and 0 clears it. For black source pixels the OR then
            // changes nothing, which makes them transparent.
            return (old & (mask.value(static_cast<int>(sx), static_cast<int>(sy)) * 0x010101u)) | s;
        case CopyKind::Keyed:
            // Comparing the whole value is enough here, as the test sources have a top byte of 0.
            return s == kKey ? old : s;
    }
    return old;
}

// Gives the three copies one signature so the tests can loop over them; the mask matters to the
// masked kind alone.
void runCopy(CopyKind kind, Raster& dst, int dx, int dy, const Raster& src, const Mask& mask,
             const Rect& from) {
    switch (kind) {
        case CopyKind::Plain:
            platform::CopyRect(dst, dx, dy, src, from);
            break;
        case CopyKind::Masked:
            platform::MaskedCopy(dst, dx, dy, src, mask, from);
            break;
        case CopyKind::Keyed:
            platform::ColourKeyedCopy(dst, dx, dy, src, from, kKey);
            break;
    }
}

// The target position is where the top-left corner of the source rect would go, even when that
// corner lies outside the source.
struct ClipCase {
    const char* name;
    int dx;
    int dy;
    Rect from;
};

// Run under AddressSanitizer: the buffers are exactly their pixels, so a read or write past any
// edge is reported; the comparison catches wrong pixels inside.
TEST(RasterTest, CopiesClippedAtEveryEdgeTouchOnlyPixelsInsideBothBuffers) {
    const Rect whole{0, 0, 6, 5};
    // The target is 9 by 7, so dx = 9 or dy = 7 is the first position wholly outside. In the huge
    // rect case, target column 0 maps to -1000000002 + 1000000000 = -2, so source column 0 lands
    // in target column 2, and likewise source row 0 in target row 1. Clipping that cuts the source
    // rect without moving the target position by the same amount would fail here.
    const ClipCase cases[] = {
        {"inside", 2, 1, whole},
        {"past the left edge", -3, 1, whole},
        {"past the right edge", 6, 1, whole},
        {"past the top edge", 2, -3, whole},
        {"past the bottom edge", 2, 5, whole},
        {"past the top-left corner", -4, -2, whole},
        {"past the bottom-right corner", 7, 6, whole},
        {"wholly left", -6, 0, whole},
        {"wholly right", 9, 0, whole},
        {"wholly above", 0, -5, whole},
        {"wholly below", 0, 7, whole},
        {"source rect left of the source", 2, 1, {-2, 0, 6, 5}},
        {"source rect right of the source", 2, 1, {3, 0, 6, 5}},
        {"source rect above the source", 2, 1, {0, -3, 6, 5}},
        {"source rect below the source", 2, 1, {0, 2, 6, 8}},
        {"source rect outside the source", 0, 0, {10, 10, 4, 4}},
        {"source rect larger than both", -5, -5, {-10, -10, 40, 40}},
        {"source rect and target both off the left", -2, 0, {-3, 0, 6, 5}},
        {"part of the source", 4, 3, {2, 1, 3, 2}},
        {"empty source rect", 2, 1, {0, 0, 0, 5}},
        {"negative width", 2, 1, {0, 0, -3, 5}},
        {"negative height", 2, 1, {0, 0, 3, -5}},
        {"extreme target position", INT_MIN, INT_MAX, whole},
        {"extreme source rect", INT_MAX - 2, INT_MIN + 1, {INT_MAX - 2, INT_MIN, INT_MAX, INT_MAX}},
        {"source rect from the lowest coordinate", 0, 0, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"huge source rect reaching into the source",
         -1000000000,
         -1000000000,
         {-1000000002, -1000000001, 2000000000, 2000000000}},
    };
    const Raster src = sourceWithBlackColumnAndKeyRow(6, 5);
    const Mask mask = platform::BuildMask(src);
    const Raster before = distinctTarget(9, 7);
    for (CopyKind kind : {CopyKind::Plain, CopyKind::Masked, CopyKind::Keyed}) {
        for (const ClipCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(static_cast<int>(kind)));
            // Starts from a fresh target for each case, so one copy cannot hide the result of
            // another.
            Raster dst = before;
            runCopy(kind, dst, c.dx, c.dy, src, mask, c.from);
            for (int y = 0; y < dst.height(); ++y) {
                for (int x = 0; x < dst.width(); ++x) {
                    // Looks at the whole target, not just the copied area, so a stray write is
                    // found too. The first mismatch ends the test.
                    ASSERT_EQ(dst.pixel(x, y),
                              expectedAfterCopy(kind, before, src, mask, x, y, c.dx, c.dy, c.from))
                        << "at " << x << "," << y;
                }
            }
        }
    }
}

TEST(RasterTest, MaskedCopyIsClippedToASmallerMask) {
    const Raster src = sourceWithBlackColumnAndKeyRow(6, 5);
    // A mask of zeros makes its 3 by 2 area opaque, so even the black source column is written
    // there. The rest of the 6 by 5 rect must leave the target alone.
    Mask mask(3, 2, 0);
    const Raster before = distinctTarget(9, 7);
    Raster dst = before;
    platform::MaskedCopy(dst, 1, 1, src, mask, Rect{0, 0, 6, 5});
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            ASSERT_EQ(dst.pixel(x, y), expectedAfterCopy(CopyKind::Masked, before, src, mask, x, y,
                                                         1, 1, Rect{0, 0, 6, 5}));
        }
    }
}

TEST(RasterTest, CopiesWithinOneRasterReadTheSourceAsItWasBefore) {
    const Raster original = sourceWithBlackColumnAndKeyRow(8, 6);
    const Mask mask = platform::BuildMask(original);
    // The moves go down and right, up and left, sideways, and straight down. The areas overlap, so
    // no single fixed copying order would suit them all.
    const struct {
        int dx;
        int dy;
        Rect from;
    } moves[] = {
        {1, 1, {0, 0, 6, 4}}, {0, 0, {1, 2, 6, 4}}, {3, 0, {0, 0, 5, 6}}, {0, 2, {0, 0, 8, 4}}};
    for (CopyKind kind : {CopyKind::Plain, CopyKind::Masked, CopyKind::Keyed}) {
        for (const auto& m : moves) {
            Raster shared = original;
            Raster separate = original;
            // Source and target are the same raster here; the next call reads from an untouched
            // one and shows what the result must be.
            runCopy(kind, shared, m.dx, m.dy, shared, mask, m.from);
            runCopy(kind, separate, m.dx, m.dy, original, mask, m.from);
            EXPECT_EQ(shared, separate) << static_cast<int>(kind) << " to " << m.dx << "," << m.dy;
        }
    }
}

TEST(RasterTest, StretchPicksTheNearestSourcePixel) {
    // A target pixel takes the source pixel under its centre. Shrinking six to three puts the
    // centres at 1, 3 and 5, hence "bdf". Stretching three to five puts them at 0.3, 0.9, 1.5, 2.1
    // and 2.7, hence "aabcc". Where the target rect starts at -2, the first visible pixel is the
    // third of the stretch, with its centre at 1.25, so the row begins with "b".
    const struct {
        std::vector<std::string> source;
        Rect to;
        std::vector<std::string> expected;
    } cases[] = {
        {{"abc"}, {0, 0, 6, 2}, {"aabbcc", "aabbcc"}},
        {{"abcdef"}, {0, 0, 3, 1}, {"bdf"}},
        {{"abc"}, {0, 0, 5, 1}, {"aabcc"}},
        {{"ab", "cd"}, {1, 0, 4, 4}, {".aabb", ".aabb", ".ccdd", ".ccdd"}},
        {{"abcd"}, {-2, 0, 8, 1}, {"bbccd"}},
        {{"abcd"}, {3, 0, 8, 1}, {"...aa"}},
    };
    for (const auto& c : cases) {
        Raster src = fromText(c.source);
        Raster dst(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()),
                   '.');
        platform::StretchCopy(dst, c.to, src, Rect{0, 0, src.width(), src.height()});
        EXPECT_EQ(toText(dst), c.expected) << c.source[0];
    }
}

TEST(RasterTest, StretchLeavesPixelsSamplingOutsideTheSource) {
    Raster src = fromText({"ab", "cd"});
    Raster dst(4, 4, '.');
    // Each source pixel covers two target pixels each way. The upper two rows would sample row -1
    // and the right two columns column 2, both outside, so just "b" from row 0, column 1 arrives.
    platform::StretchCopy(dst, Rect{0, 0, 4, 4}, src, Rect{1, -1, 2, 2});
    EXPECT_EQ(toText(dst), (std::vector<std::string>{"....", "....", "bb..", "bb.."}));
}

TEST(RasterTest, StretchClippedByTheTargetMatchesTheUnclippedStretch) {
    Raster src = sourceWithBlackColumnAndKeyRow(6, 5);
    Raster big(20, 20, 7);
    platform::StretchCopy(big, Rect{5, 5, 13, 9}, src, Rect{0, 0, 6, 5});
    Raster small(8, 5, 7);
    // The same stretch placed 7 further left and 8 further up, so pixel (x, y) here is (x + 7, y +
    // 8) in the large raster. Clipping must cut the result without changing the scale or the
    // sampling.
    platform::StretchCopy(small, Rect{-2, -3, 13, 9}, src, Rect{0, 0, 6, 5});
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            ASSERT_EQ(small.pixel(x, y), big.pixel(x + 7, y + 8)) << x << "," << y;
        }
    }
}

TEST(RasterTest, FloodFillStopsAtDiagonalOnlyContacts) {
    Raster r = fromText({
        "ss.s.",
        "s.s..",
        ".s.ss",
        "s..s.",
    });
    // The fill spreads through shared edges. The "s" at column 1, row 2 touches the filled one at
    // column 0, row 1 by a corner, so it stays.
    platform::FloodFillSurface(r, 0, 0, 's', 'F');
    EXPECT_EQ(toText(r), (std::vector<std::string>{
                             "FF.s.",
                             "F.s..",
                             ".s.ss",
                             "s..s.",
                         }));
}

TEST(RasterTest, FloodFillFillsTheWholeConnectedSurfaceAroundObstacles) {
    Raster r = fromText({
        "...#.....",
        ".#.#.###.",
        ".#...#.#.",
        ".#####.#.",
        ".....#.#x",
    });
    // From the start the fill must go down, left, up again and then down the left side to reach
    // the bottom row, so a single downward sweep would not do. The three dots in column 6 are
    // walled in and stay.
    platform::FloodFillSurface(r, 4, 0, '.', 'o');
    EXPECT_EQ(toText(r), (std::vector<std::string>{
                             "ooo#ooooo",
                             "o#o#o###o",
                             "o#ooo#.#o",
                             "o#####.#o",
                             "ooooo#.#x",
                         }));
}

TEST(RasterTest, FloodFillDoesNothingOffTheSurface) {
    const Raster original = fromText({"ab", "ba"});
    // In turn: the start pixel has another colour, the start is left of the raster, the start is
    // below it, and the fill equals the surface. In the last case a fill that tells finished
    // pixels by their colour would find no end.
    const struct {
        int x;
        int y;
        Colour surface;
        Colour fill;
    } cases[] = {{0, 0, 'b', 'z'}, {-1, 0, 'a', 'z'}, {0, 2, 'a', 'z'}, {0, 0, 'a', 'a'}};
    for (const auto& c : cases) {
        Raster r = original;
        platform::FloodFillSurface(r, c.x, c.y, c.surface, c.fill);
        EXPECT_EQ(r, original) << c.x << "," << c.y;
    }
}

TEST(RasterTest, FloodFillOfALargeWindingSurfaceFillsItWhole) {
    // Walls every fourth column, open alternately at the bottom and the top: one long path.
    const int size = 2000;
    Raster r(size, size, 1);
    long long walls = 0;
    for (int x = 3; x < size; x += 4) {
        // The wall at column 3 is open at the bottom, the one at column 7 at the top, and so on.
        int gap = (x / 4) % 2 == 0 ? size - 1 : 0;
        for (int y = 0; y < size; ++y) {
            if (y != gap) {
                r.setPixel(x, y, 2);
                ++walls;
            }
        }
    }
    // The surface has 3,000,500 pixels in one path, so a fill that called itself for each pixel
    // could exhaust the stack.
    platform::FloodFillSurface(r, 0, 0, 1, 3);
    long long filled = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            filled += r.pixel(x, y) == 3;
        }
    }
    EXPECT_EQ(filled, static_cast<long long>(size) * size - walls);
}

TEST(RasterTest, LinesIncludeBothEndPoints) {
    // Holds flat, upright, diagonal, shallow and steep lines, several of them in both directions,
    // and one whose ends are the same point.
    const struct {
        int x0;
        int y0;
        int x1;
        int y1;
    } lines[] = {{2, 3, 9, 3}, {9, 3, 2, 3}, {4, 0, 4, 9}, {4, 9, 4, 0}, {0, 0, 9, 9},
                 {9, 0, 0, 9}, {1, 1, 8, 4}, {8, 4, 1, 1}, {2, 9, 5, 0}, {5, 5, 5, 5}};
    for (const auto& l : lines) {
        Raster r(10, 10);
        platform::DrawLine(r, l.x0, l.y0, l.x1, l.y1, 9);
        int count = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                count += r.pixel(x, y) == 9;
            }
        }
        SCOPED_TRACE(std::to_string(l.x0) + "," + std::to_string(l.y0) + " to " +
                     std::to_string(l.x1) + "," + std::to_string(l.y1));
        EXPECT_EQ(r.pixel(l.x0, l.y0), 9u);
        EXPECT_EQ(r.pixel(l.x1, l.y1), 9u);
        // One pixel is drawn per step along the longer axis, ends included: from 1,1 to 8,4 that
        // is max(7, 3) + 1 = 8. Gaps or doubled steps would change the count.
        EXPECT_EQ(count, std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)) + 1);
    }
}

TEST(RasterTest, LinesCrossingTheEdgeDrawOnlyTheirInsidePart) {
    Raster r(5, 5);
    platform::DrawLine(r, -3, -3, 8, 8, 9);
    // Ends one column left of the raster, so nothing may appear.
    platform::DrawLine(r, -100, 2, -1, 2, 7);
    // The height of this line is 4294967295, too much for an int, and it lies wholly outside.
    platform::DrawLine(r, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, 7);
    Raster expected(5, 5);
    for (int i = 0; i < 5; ++i) {
        expected.setPixel(i, i, 9);
    }
    EXPECT_EQ(r, expected);
}

TEST(RasterTest, FillRectIsClippedToTheRaster) {
    Raster r = fromText({"....", "....", "...."});
    // Columns -2 to 1 and rows 1 to 9 are asked for; columns 0 and 1 of rows 1 and 2 remain.
    platform::FillRect(r, Rect{-2, 1, 4, 9}, 'x');
    // The right edge, 3 + INT_MAX, does not fit in an int; the one pixel at column 3 must still be
    // filled.
    platform::FillRect(r, Rect{3, 0, INT_MAX, 1}, 'y');
    platform::FillRect(r, Rect{1, 0, 0, 3}, 'z');
    EXPECT_EQ(toText(r), (std::vector<std::string>{"...y", "xx..", "xx.."}));
}

TEST(RasterTest, FlipsMirrorOnlyTheClippedArea) {
    const Raster original = fromText({"abcde", "fghij", "klmno", "pqrst"});
    // The area is clipped first and then mirrored. For x = -3 and width 5, columns 0 and 1 remain
    // and swap, turning "pqrst" into "qprst"; mirroring the unclipped area would pair column 0
    // with -2. With an odd height the middle row stays where it is.
    const struct {
        bool horizontal;
        Rect area;
        std::vector<std::string> expected;
    } cases[] = {
        {true, {1, 0, 3, 2}, {"adcbe", "fihgj", "klmno", "pqrst"}},
        {true, {0, 0, 5, 4}, {"edcba", "jihgf", "onmlk", "tsrqp"}},
        {true, {-3, 3, 5, 9}, {"abcde", "fghij", "klmno", "qprst"}},
        {false, {1, 0, 2, 3}, {"almde", "fghij", "kbcno", "pqrst"}},
        {false, {0, 0, 5, 4}, {"pqrst", "klmno", "fghij", "abcde"}},
        {false, {4, 2, 3, 10}, {"abcde", "fghij", "klmnt", "pqrso"}},
        {false, {0, 0, 5, 0}, {"abcde", "fghij", "klmno", "pqrst"}},
    };
    for (const auto& c : cases) {
        Raster r = original;
        if (c.horizontal) {
            platform::FlipHorizontal(r, c.area);
        } else {
            platform::FlipVertical(r, c.area);
        }
        EXPECT_EQ(toText(r), c.expected) << c.horizontal << " " << c.area.x << "," << c.area.y;
    }
}

TEST(RasterTest, ClipToRasterGivesTheOverlapOrAnEmptyRect) {
    Raster r(10, 8);
    // A cut on the left or top also shortens the size: x = -2 with width 5 ends at 3, so 0 to 3 is
    // left. Where nothing overlaps, the result is four zeros, not the position asked for. The last
    // two rows reach the int limits: INT_MIN + INT_MAX is -1, still left of the raster, while 5 +
    // INT_MAX would overflow.
    const struct {
        Rect from;
        Rect expected;
    } cases[] = {
        {{2, 3, 4, 2}, {2, 3, 4, 2}},
        {{-2, -3, 5, 5}, {0, 0, 3, 2}},
        {{7, 6, 10, 10}, {7, 6, 3, 2}},
        {{10, 0, 3, 3}, {0, 0, 0, 0}},
        {{0, 0, -1, 5}, {0, 0, 0, 0}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 0, 0}},
        {{5, 5, INT_MAX, INT_MAX}, {5, 5, 5, 3}},
    };
    for (const auto& c : cases) {
        Rect got = platform::ClipToRaster(r, c.from);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(RasterTest, RastersOfNoSizeAreEmptyAndIgnoreAccess) {
    // A negative width gives width 0. Reading such a raster returns 0 and writing does nothing, so
    // callers need no check of their own.
    Raster r(-3, 5, 1);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.width(), 0);
    EXPECT_EQ(r.pixel(0, 0), 0u);
    r.setPixel(0, 0, 4);
    Raster src(3, 3, 2);
    // Copying into an empty raster and out of one must both do nothing, and the 3 by 3 raster
    // keeps its pixels.
    platform::CopyRect(r, 0, 0, src, Rect{0, 0, 3, 3});
    platform::CopyRect(src, 0, 0, r, Rect{0, 0, 3, 3});
    EXPECT_EQ(src, Raster(3, 3, 2));
}

}  // namespace

namespace platform {
namespace {

TEST(RasterLines, HugeEndPointsDrawOnlyTheVisiblePartQuickly) {
    Raster r(20, 10, 0);
    // The ends are 4,000,000,000 apart, more than an int holds, and walking the whole length would
    // take billions of steps for 20 visible pixels.
    DrawLine(r, -2000000000, 5, 2000000000, 5, 0x00FFFFFF);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(r.pixel(x, 5), 0x00FFFFFFu) << x;
    }
    EXPECT_EQ(r.pixel(0, 4), 0u);
    Raster diagonal(10, 10, 0);
    // The cut ends must still lie exactly on the diagonal; an error of one pixel in the clipping
    // would shift the line off it.
    DrawLine(diagonal, -1500000000, -1500000000, 1500000000, 1500000000, 7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(diagonal.pixel(i, i), 7u) << i;
    }
}

}  // namespace
}  // namespace platform
