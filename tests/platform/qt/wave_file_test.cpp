/*
 * Builds small waves in memory, spoils one property where a case needs it, writes them to a
 * temporary folder and checks the duration read back. The duration follows from the format chunk
 * and the data bytes really held. A wave with no samples therefore lasts 0 ms, while one that
 * cannot be understood has no value at all.
 */
#include "platform/qt/wave_file.h"

#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/wave_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets in the canonical header PcmWave writes.
constexpr std::size_t kFormatTag = 20;
constexpr std::size_t kChannels = 22;
// The RIFF header takes 12 bytes, the format chunk 24 and the data chunk's name 4, which puts its
// size at 40.
constexpr std::size_t kDataSize = 40;

// RIFF numbers go low byte first; b must already reach to at + 1.
void Set16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = std::uint8_t(v >> (8 * i));
    }
}

// A wave with an odd-sized chunk in front of its format chunk, as tagging tools leave them.
Bytes waveWithOddChunkBeforeFormat() {
    Bytes b = support::PcmWave(500);
    // The size 3 leaves out the zero that pads the chunk to an even length; a reader stepping only
    // 8 + 3 bytes would land on that zero and miss the format chunk.
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The chunk goes in behind RIFF, size and WAVE and moves the rest by 12 bytes, so the offsets
    // above do not hold for this wave.
    b.insert(b.begin() + 12, list.begin(), list.end());
    return b;
}

struct WaveCase {
    const char* what;
    std::function<Bytes()> make;
    std::optional<int> durationMs;
};

TEST(WaveFile, DurationComesFromTheHeaderAndTheDataTheFileHolds) {
    const std::vector<WaveCase> cases = {
        {"mono 8 kHz", [] { return support::PcmWave(250); }, 250},
        {"stereo 44.1 kHz", [] { return support::PcmWave(1500, 44100, 2); }, 1500},
        {"empty data", [] { return support::PcmWave(0); }, 0},
        {"odd chunk before format", waveWithOddChunkBeforeFormat, 500},
        {"data size beyond the file's end",
         [] {
             Bytes b = support::PcmWave(400);
             Set32(b, kDataSize, 0x7FFFFFFF);
             return b;
         },
         400},
        {"float samples",
         [] {
             Bytes b = support::PcmWave(300);
             Set16(b, kFormatTag, 3);
             return b;
         },
         300},
        {"compressed samples",
         [] {
             Bytes b = support::PcmWave(300);
             Set16(b, kFormatTag, 2);
             return b;
         },
         std::nullopt},
        {"no channels",
         [] {
             Bytes b = support::PcmWave(300);
             Set16(b, kChannels, 0);
             return b;
         },
         std::nullopt},
        {"not a RIFF file",
         [] {
             Bytes b = support::PcmWave(300);
             b[0] = 'X';
             return b;
         },
         std::nullopt},
        {"cut inside the format chunk",
         [] {
             // The format chunk's content runs from 20 to 36, so 30 bytes end inside it.
             Bytes b = support::PcmWave(300);
             b.resize(30);
             return b;
         },
         std::nullopt},
        {"no data chunk",
         [] {
             // The format chunk is whole but no data chunk follows: no value, unlike the 0 of an
             // empty data chunk.
             Bytes b = support::PcmWave(300);
             b.resize(36);
             return b;
         },
         std::nullopt},
        {"empty file", [] { return Bytes{}; }, std::nullopt},
    };
    support::TempFolder folder;
    for (const WaveCase& c : cases) {
        folder.write("case.wav", c.make());
        EXPECT_EQ(platform::WaveDurationMs(folder.file("case.wav")), c.durationMs) << c.what;
    }
}

TEST(WaveFile, MissingFileOrFolderHasNoDuration) {
    support::TempFolder folder;
    EXPECT_EQ(platform::WaveDurationMs(folder.file("missing.wav")), std::nullopt);
    EXPECT_EQ(platform::WaveDurationMs(folder.path()), std::nullopt);
}

}  // namespace
