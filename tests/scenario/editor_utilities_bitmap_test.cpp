/*
 * Checks how StretchBitmapInto sizes its target raster, which part of the source it draws, and
 * that empty input leaves the target alone. The sources are red on the left and blue on the right,
 * so the place where the colour changes shows whether the whole picture was scaled.
 */
#include "scenario/editor_utilities_bitmap.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Colour red = platform::MakeColour(255, 0, 0);
constexpr platform::Colour blue = platform::MakeColour(0, 0, 255);

// A picture whose left half is red and right half blue.
platform::Raster HalvesPicture(int width, int height) {
    platform::Raster picture(width, height, red);
    // The right part takes the odd column: a width of 7 gives 3 red and 4 blue.
    platform::FillRect(picture, {width / 2, 0, width - width / 2, height}, blue);
    return picture;
}

TEST(StretchBitmapInto, TargetSizeCoversTheBoxOrIsTheBox) {
    struct Case {
        int sourceWidth;
        int sourceHeight;
        int width;
        int height;
        bool keepAspect;
        int targetWidth;
        int targetHeight;
    };
    // With keepAspect the larger of the two scales is used, so the picture covers the box and may
    // exceed it. For 30x20 in 60x60 the scales are 2 and 3, and 3 gives 90x60. Without it the
    // target is exactly the box.
    const Case cases[] = {
        {200, 100, 50, 50, true, 100, 50}, {200, 100, 50, 50, false, 50, 50},
        {100, 200, 50, 50, true, 50, 100}, {30, 20, 60, 60, true, 90, 60},
        {64, 64, 32, 16, true, 32, 32},    {7, 3, 10, 10, false, 10, 10},
    };
    for (const Case& c : cases) {
        platform::Raster target;
        cwr::StretchBitmapInto(HalvesPicture(c.sourceWidth, c.sourceHeight), target, c.width,
                               c.height, c.keepAspect);
        EXPECT_EQ(target.width(), c.targetWidth) << c.sourceWidth << "x" << c.sourceHeight;
        EXPECT_EQ(target.height(), c.targetHeight) << c.sourceWidth << "x" << c.sourceHeight;
    }
}

TEST(StretchBitmapInto, TheWholeSourceIsDrawnOverTheTarget) {
    // Starting at 5x5 shows that the call replaces the target's size, as the pixels read below
    // reach 99,49.
    platform::Raster target(5, 5, 0);
    cwr::StretchBitmapInto(HalvesPicture(200, 100), target, 50, 50, true);
    EXPECT_EQ(target.pixel(0, 0), red);
    EXPECT_EQ(target.pixel(49, 49), red);
    EXPECT_EQ(target.pixel(50, 0), blue);
    EXPECT_EQ(target.pixel(99, 49), blue);
}

TEST(StretchBitmapInto, AnEmptySourceOrBoxDrawsNothing) {
    // A target that already has content would reveal any clearing or resizing.
    const platform::Raster before(4, 4, blue);
    const struct {
        platform::Raster source;
        int width;
        int height;
    } cases[] = {{platform::Raster{}, 50, 50},
                 {HalvesPicture(10, 10), 0, 50},
                 {HalvesPicture(10, 10), 50, 0},
                 {HalvesPicture(10, 10), -3, 5}};
    for (const auto& c : cases) {
        for (bool keepAspect : {true, false}) {
            platform::Raster target = before;
            cwr::StretchBitmapInto(c.source, target, c.width, c.height, keepAspect);
            EXPECT_EQ(target, before);
        }
    }
}

}  // namespace
