/*
 * Checks how masks are built from symbol sheets and how masked drawing uses them. A mask holds 255
 * where the sheet is pure black and 0 elsewhere; the copy keeps the target's bits under 255,
 * clears them under 0, then ORs the picture in. The same drawing is checked for symbol sheets and
 * for counter boxes, whose masks come from files of their own.
 */
#include "display/symbol_masks.h"

#include "display/counter_images.h"

#include <gtest/gtest.h>

namespace display {
namespace {

constexpr platform::Colour black = 0;
constexpr platform::Colour red = platform::MakeColour(200, 0, 0);
// One step of blue away from black, enough to count as part of the picture.
constexpr platform::Colour nearlyBlack = platform::MakeColour(0, 0, 1);
constexpr platform::Colour background = platform::MakeColour(0, 100, 30);

// A 3 x 3 sheet: a red cross on black corners, with one nearly-black corner.
platform::Raster crossSheet() {
    platform::Raster sheet(3, 3, black);
    for (int i = 0; i < 3; ++i) {
        sheet.setPixel(1, i, red);
        sheet.setPixel(i, 1, red);
    }
    sheet.setPixel(2, 2, nearlyBlack);
    return sheet;
}

TEST(SymbolMasks, MasksAreBuiltForEveryZoomOnPureBlackOnly) {
    scenario::SymbolSet set;
    for (platform::Raster& sheet : set.sheets) {
        sheet = crossSheet();
    }
    // A sheet of another size, to show that each mask takes its measurements from its own sheet.
    set.sheets[1] = platform::Raster(5, 2, red);
    // -1 asks for all zoom levels, where 0 in the next test asks for the first alone.
    EXPECT_EQ(BuildSymbolMasks(set, -1), 1);
    EXPECT_EQ(set.masks[0].value(0, 0), 255);
    EXPECT_EQ(set.masks[0].value(1, 0), 0);
    EXPECT_EQ(set.masks[2].value(2, 2), 0);
    EXPECT_EQ(set.masks[1].width(), 5);
    EXPECT_EQ(set.masks[1].value(4, 1), 0);
}

TEST(SymbolMasks, MaskedDrawingKeepsTheBackgroundUnderBlackOnly) {
    scenario::SymbolSet set;
    set.sheets[0] = crossSheet();
    BuildSymbolMasks(set, 0);
    platform::Raster target(3, 3, background);
    platform::MaskedCopy(target, 0, 0, set.sheets[0], set.masks[0], platform::Rect{0, 0, 3, 3});
    // The black corner ORs nothing onto the kept background, so the background shows through
    // unchanged.
    EXPECT_EQ(target.pixel(0, 0), background);
    EXPECT_EQ(target.pixel(1, 0), red);
    EXPECT_EQ(target.pixel(1, 1), red);
    EXPECT_EQ(target.pixel(2, 2), nearlyBlack);
}

TEST(SymbolMasks, ABoxPixelUnderAWhiteMaskIsOredOntoTheBackground) {
    CounterImages images;
    ImageFileLoader loader = [](const std::string& path, platform::Raster& image) {
        image = platform::Raster(3, 3, red);
        // The mask files' names hold "XX"; the folders above them may too.
        if (path.substr(path.find_last_of('/') + 1).find("XX") != std::string::npos) {
            image = platform::Raster(3, 3, platform::MakeColour(255, 255, 255));
            // Only the middle pixel of the mask is black; the other eight are white.
            image.setPixel(1, 1, black);
        }
        return true;
    };
    LoadCounterImages(0, 0, images, loader);
    platform::Raster target(3, 3, background);
    platform::MaskedCopy(target, 0, 0, images.box[1][1], images.boxMask[1],
                         platform::Rect{0, 0, 3, 3});
    EXPECT_EQ(target.pixel(1, 1), red);
    // White keeps the background, so (0, 100, 30) and (200, 0, 0) combine to (200, 100, 30). The
    // black mask pixel above clears the background first and gives plain red.
    EXPECT_EQ(target.pixel(0, 0), background | red);
}

}  // namespace
}  // namespace display
