// The JPEG decoder.
#include "platform/core/images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Raster out;
    // The raster and the call's result are dropped; the input need be no JPEG.
    platform::DecodeJpeg(std::vector<std::uint8_t>(data, data + size), out);
    return 0;
}
