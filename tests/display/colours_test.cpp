/*
 * Checks how colours are packed and split, with red in the low byte, and how they are darkened or
 * lightened by a fixed amount per channel.
 */
#include "display/colours.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(Colours, MakeAndSplitUseRedInTheLowByte) {
    EXPECT_EQ(MakeColour(1, 2, 3), 0x030201u);
    int r = 0;
    int g = 0;
    int b = 0;
    SplitColour(0x030201u, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{1, 2, 3}));
    // A negated colour must split like its positive value. Taking the bytes as they stand would
    // give 255, 253 and 252 instead of 1, 2 and 3.
    SplitColour(static_cast<platform::Colour>(-0x030201), r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{1, 2, 3}));
}

TEST(Colours, DarkenAndLightenClampEachChannel) {
    struct Case {
        platform::Colour colour;
        int amount;
        bool lighten;
        platform::Colour result;
    };
    // Channels are clamped separately: 10 - 50 stops at 0 while 120 becomes 70, and 15 + 250 stops
    // at 255.
    const Case cases[] = {
        {MakeColour(192, 192, 192), 100, false, MakeColour(92, 92, 92)},
        {MakeColour(15, 15, 15), 40, true, MakeColour(55, 55, 55)},
        {MakeColour(15, 15, 15), 250, true, MakeColour(255, 255, 255)},
        {MakeColour(10, 120, 250), 50, false, MakeColour(0, 70, 200)},
        {MakeColour(10, 120, 250), 50, true, MakeColour(60, 170, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(c.lighten ? LightenColour(c.colour, c.amount) : DarkenColour(c.colour, c.amount),
                  c.result);
    }
}

}  // namespace
}  // namespace display
