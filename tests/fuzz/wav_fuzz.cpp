// The wave file header reader.
#include "platform/qt/wave_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::WaveDurationMs(fuzz::WriteInput("fz.wav", data, size));
    return 0;
}
