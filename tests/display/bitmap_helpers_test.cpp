/*
 * Checks that scaling keeps a picture's proportions while covering the whole box, leaves its
 * source alone and gives an empty bitmap for unusable input, and that filling sets every pixel.
 */
#include "display/bitmap_helpers.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(ScaleBitmapToFit, TheResultCoversTheBox) {
    struct Case {
        int w, h, boxW, boxH, resultW, resultH;
    };
    // The larger of the two ratios decides. 7x3 into 3x7 has ratios 3/7 and 7/3, so the height
    // becomes 7 and the width 49/3, cut to 16.
    const Case cases[] = {
        {200, 100, 50, 50, 100, 50}, {100, 50, 50, 50, 100, 50}, {30, 90, 10, 20, 10, 30},
        {3, 3, 7, 7, 7, 7},          {7, 3, 3, 7, 16, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " into " << c.boxW << "x" << c.boxH);
        platform::Raster scaled = ScaleBitmapToFit(platform::Raster(c.w, c.h, 9), c.boxW, c.boxH);
        EXPECT_EQ(scaled.width(), c.resultW);
        EXPECT_EQ(scaled.height(), c.resultH);
        EXPECT_GE(scaled.width(), c.boxW);
        EXPECT_GE(scaled.height(), c.boxH);
    }
}

TEST(ScaleBitmapToFit, PicturesAreStretchedAndTheSourceIsKept) {
    platform::Raster source(2, 1);
    source.setPixel(0, 0, 1);
    source.setPixel(1, 0, 2);
    platform::Raster scaled = ScaleBitmapToFit(source, 4, 2);
    ASSERT_EQ(scaled.width(), 4);
    ASSERT_EQ(scaled.height(), 2);
    // Doubling turns each source pixel into a 2 x 2 block without blending: columns 0-1 hold 1 and
    // columns 2-3 hold 2.
    EXPECT_EQ(scaled.pixel(0, 1), 1u);
    EXPECT_EQ(scaled.pixel(1, 0), 1u);
    EXPECT_EQ(scaled.pixel(2, 1), 2u);
    EXPECT_EQ(scaled.pixel(3, 0), 2u);
    EXPECT_EQ(source.width(), 2);
}

TEST(ScaleBitmapToFit, NoPictureOrNoBoxGivesAnEmptyBitmap) {
    // A box side of zero or less is treated like a missing picture; nothing is thrown.
    EXPECT_TRUE(ScaleBitmapToFit(platform::Raster(), 50, 50).empty());
    EXPECT_TRUE(ScaleBitmapToFit(platform::Raster(4, 4), 0, 50).empty());
    EXPECT_TRUE(ScaleBitmapToFit(platform::Raster(4, 4), 50, -1).empty());
}

TEST(FillImage, EveryPixelTakesTheColour) {
    platform::Raster image(3, 2, 5);
    FillImage(image, 0x00112233);
    EXPECT_EQ(image, platform::Raster(3, 2, 0x00112233));
}

}  // namespace
}  // namespace display
