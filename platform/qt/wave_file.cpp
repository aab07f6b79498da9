/*
 * Works out how long a wave file plays by walking its chunks, without loading the samples. The fmt
 * chunk must come before the data chunk, because the data size only becomes a time through the
 * block size and sample rate read there. The first data chunk ends the walk.
 */
#include "platform/qt/wave_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t ReadU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

struct WaveFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
};

bool Playable(const WaveFormat& f) {
    bool knownTag = f.tag == kFormatPcm || f.tag == kFormatFloat || f.tag == kFormatExtensible;
    // These bounds also keep the two divisors in WaveDurationMs, blockAlign and sampleRate, from
    // being zero.
    return knownTag && f.channels >= 1 && f.channels <= 8 && f.sampleRate >= 1000 &&
           f.sampleRate <= 384000 && f.blockAlign >= f.channels;
}

}  // namespace

std::optional<int> WaveDurationMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = in.tellg();
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }

    std::optional<WaveFormat> format;
    std::int64_t at = 12;
    while (at + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
            return std::nullopt;
        }
        // Held in 64 bits, so adding a size near 4 GB to the offset cannot wrap.
        const std::int64_t size = ReadU32(chunk + 4);
        const std::int64_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the first 16 bytes are used; a longer chunk is passed over by its size, since
            // each turn seeks to its own offset.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
                return std::nullopt;
            }
            format =
                WaveFormat{ReadU16(fmt), ReadU16(fmt + 2), ReadU32(fmt + 4), ReadU16(fmt + 12)};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format || !Playable(*format)) {
                return std::nullopt;
            }
            // A header may claim more data than the file has, so the smaller counts. For example,
            // 176400 bytes at 4 bytes a frame are 44100 frames, which at 44100 Hz last 1000 ms.
            const std::int64_t held = std::min(size, fileSize - body);
            const std::int64_t frames = held / format->blockAlign;
            return int(frames * 1000 / format->sampleRate);
        }
        // Chunks start at even offsets, so an odd size has one padding byte: a chunk at 12 with
        // size 5 is followed by one at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace platform
