#pragma once

#include "platform/core/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace support {

using ImageBytes = std::vector<std::uint8_t>;

// A damaged file for a decoder, named by what is wrong with it.
struct DamagedImage {
    const char* name;
    ImageBytes bytes;
};

inline ImageBytes cutTo(ImageBytes bytes, std::size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// Every case must be refused and leave the target raster as it was.
template <typename Decoder>
void expectEachRefusedLeavingTheRasterAlone(Decoder decode,
                                            const std::vector<DamagedImage>& cases) {
    const platform::Raster sentinel(2, 2, platform::MakeColour(1, 2, 3));
    for (const DamagedImage& c : cases) {
        platform::Raster out = sentinel;
        EXPECT_FALSE(decode(c.bytes, out, {})) << c.name;
        EXPECT_EQ(out, sentinel) << c.name;
    }
}

}  // namespace support
