/*
 * Pins down the exact pixels that the symbol editor's drawing functions change. Each drawing test
 * paints on a small grey raster, then probes single pixels at the edges and counts a colour over
 * the whole image. The count catches stray paint that the probes would miss. The air brush gets
 * its random numbers from a script, which makes its spray repeatable.
 */
#include "symbol_editor/paint_tools.h"

#include "tests/support/core/scripted_random.h"
#include "tests/support/core/test_colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace cwr {
namespace {

using support::red;
constexpr platform::Colour grey = 0x808080;

// Compares the whole colour value, so a pixel that differs only in its top byte is not counted.
int CountOf(const platform::Raster& r, platform::Colour c) {
    int n = 0;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            n += r.pixel(x, y) == c ? 1 : 0;
        }
    }
    return n;
}

// The top byte does not save a black: 0xFF000000 is changed just like 0. The sheets use 0 for
// transparent pixels, so paint of that value would vanish; 0x000001 is far enough from it to pass
// unchanged.
TEST(PaintTools, PaintColoursNeverTurnPureBlack) {
    EXPECT_EQ(PaintColour(0), nearBlack);
    EXPECT_EQ(PaintColour(0xFF000000u), nearBlack);
    EXPECT_EQ(PaintColour(0x000001), 0x000001u);
}

// Both corners belong to the selection: 3 to 8 is 6 columns, 5 to 8 is 4 rows. The clip's pixel
// (5, 3) is therefore the image's (8, 8).
TEST(PaintTools, SelectionSpansBothCornersWhicheverWayItIsDragged) {
    platform::Rect r = SelectionRect(8, 8, 3, 5);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 5);
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(r.height, 4);
    platform::Raster image(10, 10, grey);
    image.setPixel(3, 5, red);
    image.setPixel(8, 8, 0x00FF00);
    platform::Raster clip = CopyRegion(image, r);
    EXPECT_EQ(clip.width(), 6);
    EXPECT_EQ(clip.pixel(0, 0), red);
    EXPECT_EQ(clip.pixel(5, 3), 0x00FF00u);
}

// The 3 x 3 patch at (2, -1) would cover columns 2 to 4 and rows -1 to 1; only columns 2 to 3 and
// rows 0 to 1 lie inside, which makes 4 pixels.
TEST(PaintTools, PastingIsClippedAtTheImageEdges) {
    platform::Raster image(4, 4, grey);
    PasteRegionAt(image, platform::Raster(3, 3, red), 2, -1);
    EXPECT_EQ(CountOf(image, red), 4);
    EXPECT_EQ(image.pixel(2, 0), red);
    EXPECT_EQ(image.pixel(3, 1), red);
    EXPECT_EQ(image.pixel(2, 2), grey);
}

TEST(PaintTools, AirBrushSquareAndFlow) {
    struct Case {
        int size;
        int flow;
        int drawValue;
        int x0, x1, y0, y1;  // the square, ends included
        bool painted;
    };
    const Case cases[] = {
        {0, 50, 499, 4, 5, 4, 5, true},  // size 0 sprays 2 x 2
        {1, 50, 499, 4, 5, 4, 5, true},  // size 1 likewise
        {4, 4, 39, 3, 6, 3, 6, true},    // flow 4: below 40 paints
        {4, 4, 40, 3, 6, 3, 6, false},   // 40 does not
        {4, 0, 0, 3, 6, 3, 6, false},    // flow 0 paints nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.flow << " " << c.drawValue);
        platform::Raster image(10, 10, grey);
        int n = (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
        // One draw is scripted for each pixel of the expected square, 4 for a 2 x 2 and 16 for a 4
        // x 4. Using them all shows that the size is right even where nothing gets painted.
        std::vector<support::ScriptedRandom::Draw> draws(static_cast<std::size_t>(n),
                                                         {500, c.drawValue});
        support::ScriptedRandom random(platform::RandomStream::Crt, draws);
        SprayAirBrush(image, 5, 5, c.size, c.flow, red);
        random.expectAllUsed();
        EXPECT_EQ(CountOf(image, red), c.painted ? n : 0);
        EXPECT_EQ(image.pixel(c.x0, c.y0) == red, c.painted);
        EXPECT_EQ(image.pixel(c.x1, c.y1) == red, c.painted);
    }
}

// Size 4 around 5 spans 3 to 6, so size 8 around 1 would span -3 to 4, 64 pixels. The script holds
// nine draws, one for each pixel of the image: clipped pixels must not use any.
TEST(PaintTools, AirBrushStaysInsideTheImage) {
    platform::Raster image(3, 3, grey);
    support::ScriptedRandom random(platform::RandomStream::Crt,
                                   std::vector<support::ScriptedRandom::Draw>(9, {500, 0}));
    SprayAirBrush(image, 1, 1, 8, 50, red);
    random.expectAllUsed();
    EXPECT_EQ(CountOf(image, red), 9);
}

// Corners (2, 2) and (6, 5) cover columns 2 to 5 and rows 2 to 4: 12 pixels, of which 2 are inside
// and 10 form the outline. The second drawing swaps the corners and uses brush style 1, which
// leaves the inside alone.
TEST(PaintTools, RectangleExcludesItsRightAndBottomEdge) {
    platform::Raster image(10, 10, grey);
    DrawRectangleShape(image, Pen{red, 1, 0}, Brush{0x00FF00, 0}, 2, 2, 6, 5);
    EXPECT_EQ(image.pixel(2, 2), red);
    EXPECT_EQ(image.pixel(5, 4), red);
    EXPECT_EQ(image.pixel(6, 4), grey);
    EXPECT_EQ(image.pixel(5, 5), grey);
    EXPECT_EQ(image.pixel(3, 3), 0x00FF00u);
    EXPECT_EQ(CountOf(image, red), 10);
    platform::Raster hollow(10, 10, grey);
    DrawRectangleShape(hollow, Pen{red, 1, 0}, Brush{0x00FF00, 1}, 6, 5, 2, 2);
    EXPECT_EQ(hollow.pixel(3, 3), grey);
    EXPECT_EQ(CountOf(hollow, red), 10);
}

// Right and bottom are left out here too, so the shape fills columns 1 to 10 and rows 1 to 8, and
// rows 0 and 9 must stay grey.
TEST(PaintTools, EllipseStaysInItsRectangleAndIsFilled) {
    platform::Raster image(12, 12, grey);
    DrawEllipseShape(image, Pen{red, 1, 0}, Brush{0x00FF00, 0}, 1, 1, 11, 9);
    EXPECT_EQ(image.pixel(6, 5), 0x00FF00u);
    EXPECT_EQ(image.pixel(1, 1), grey);
    EXPECT_EQ(image.pixel(1, 5), red);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(image.pixel(x, 0), grey);
        EXPECT_EQ(image.pixel(x, 9), grey);
    }
}

// From 0 to 5 paints pixels 0 to 4. The wide line is a single step, so only its start is drawn, as
// a 3 x 3 block. Style 4 paints nothing here, and style 2 paints five of the nine pixels on its
// way.
TEST(PaintTools, PenLinesLeaveOutTheirEndPixelAndHonourWidthAndStyle) {
    platform::Raster image(10, 10, grey);
    PenLineTo(image, Pen{red, 1, 0}, 0, 0, 5, 0);
    EXPECT_EQ(CountOf(image, red), 5);
    EXPECT_EQ(image.pixel(5, 0), grey);
    platform::Raster wide(10, 10, grey);
    PenLineTo(wide, Pen{red, 3, 0}, 5, 5, 6, 6);
    EXPECT_EQ(CountOf(wide, red), 9);
    platform::Raster none(10, 10, grey);
    PenLineTo(none, Pen{red, 1, 4}, 0, 0, 9, 9);
    EXPECT_EQ(CountOf(none, red), 0);
    platform::Raster dotted(10, 10, grey);
    PenLineTo(dotted, Pen{red, 1, 2}, 0, 0, 9, 0);
    EXPECT_EQ(CountOf(dotted, red), 5);
}

// The black column 3 is the barrier: left of it are 3 x 6 = 18 pixels, and the right side stays
// grey. The second fill uses brush style 6, which paints only part of the area it reaches, (4, 0)
// but not (4, 1).
TEST(PaintTools, FloodFillTakesTheConnectedAreaOfOneColour) {
    platform::Raster image(6, 6, grey);
    for (int y = 0; y < 6; ++y) {
        image.setPixel(3, y, 0);
    }
    BrushFloodFill(image, Brush{red, 0}, 0, 0);
    EXPECT_EQ(CountOf(image, red), 18);
    EXPECT_EQ(image.pixel(4, 0), grey);
    BrushFloodFill(image, Brush{red, 6}, 5, 5);
    EXPECT_EQ(image.pixel(4, 0), red);
    EXPECT_EQ(image.pixel(4, 1), grey);
}

TEST(PaintTools, ReplacingAColourTouchesOnlyExactMatches) {
    platform::Raster image(3, 1, grey);
    image.setPixel(1, 0, 0x808081);
    ReplaceColour(image, grey, red);
    EXPECT_EQ(CountOf(image, red), 2);
    EXPECT_EQ(image.pixel(1, 0), 0x808081u);
}

// The height is the tighter side, and the results stay below the plain quotients 403 / 50 = 8 and
// 403 / 9 = 44. A picture wider than the space, or without width, gives 0, so callers must expect
// that value.
TEST(PaintTools, MagnificationAndGridOverlay) {
    EXPECT_EQ(ComputeMagnification(569, 403, 50, 50), 7);
    EXPECT_EQ(ComputeMagnification(569, 403, 9, 9), 42);
    EXPECT_EQ(ComputeMagnification(569, 403, 600, 50), 0);
    EXPECT_EQ(ComputeMagnification(569, 403, 0, 50), 0);
    // Black lines stand on columns and rows that are multiples of 3. There is none at the far
    // edge: (8, 5), the last pixel, is white.
    platform::Raster grid = BuildGridOverlay(9, 6, 3);
    EXPECT_EQ(grid.pixel(0, 1), 0u);
    EXPECT_EQ(grid.pixel(3, 1), 0u);
    EXPECT_EQ(grid.pixel(1, 3), 0u);
    EXPECT_EQ(grid.pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(grid.pixel(8, 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace cwr
