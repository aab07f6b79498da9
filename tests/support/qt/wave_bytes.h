#pragma once

#include <cstdint>
#include <vector>

namespace support {

// A 16-bit PCM wave file of the given length, a quiet tone, as it would be stored.
std::vector<std::uint8_t> PcmWave(int durationMs, int sampleRate = 8000, int channels = 1);

}  // namespace support
