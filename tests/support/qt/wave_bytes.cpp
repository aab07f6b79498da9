/*
 * Builds a complete wave file in memory: a fixed 44-byte header, then samples computed from their
 * index, all written low byte first.
 */
#include "tests/support/qt/wave_bytes.h"

#include <string_view>

namespace support {

namespace {

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> PcmWave(int durationMs, int sampleRate, int channels) {
    // Multiplied in 64 bits, since 44100 Hz times 60000 ms already exceeds 32-bit int; 250 ms at
    // 8000 Hz gives 2000 frames.
    const std::uint32_t frames = std::uint32_t(std::int64_t(sampleRate) * durationMs / 1000);
    const std::uint16_t blockAlign = std::uint16_t(channels * 2);
    const std::uint32_t dataBytes = frames * blockAlign;
    std::vector<std::uint8_t> out;
    Put(out, "RIFF");
    // The size counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples.
    Put32(out, 36 + dataBytes);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, std::uint16_t(channels));
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    Put(out, "data");
    Put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames * channels; ++i) {
        // A ramp from 0 to 7936 that repeats every 32 samples.
        Put16(out, std::uint16_t((i % 32) * 256));
    }
    return out;
}

}  // namespace support
