/*
 * Splits packed colours into channels and makes darker or lighter ones by moving all three
 * channels by one amount, each held within 0..255.
 */
#include "display/colours.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace display {
namespace {

platform::Colour ShiftChannels(platform::Colour colour, int amount) {
    int r = 0;
    int g = 0;
    int b = 0;
    SplitColour(colour, r, g, b);
    auto shifted = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    return MakeColour(shifted(r), shifted(g), shifted(b));
}

}  // namespace

void SplitColour(platform::Colour colour, int& red, int& green, int& blue) {
    // Read as signed 32-bit and widened before llabs, so that even the lowest value has an
    // absolute value. A colour with all bits set reads as -1 and splits into red 1, green 0, blue
    // 0.
    std::int64_t c = std::llabs(static_cast<std::int64_t>(static_cast<std::int32_t>(colour)));
    red = static_cast<int>(c % 256);
    green = static_cast<int>((c / 256) % 256);
    blue = static_cast<int>((c / 65536) % 256);
}

platform::Colour DarkenColour(platform::Colour colour, int amount) {
    return ShiftChannels(colour, -amount);
}

platform::Colour LightenColour(platform::Colour colour, int amount) {
    return ShiftChannels(colour, amount);
}

}  // namespace display
