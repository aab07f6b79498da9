#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stock {

// A mono 16-bit PCM wave file of the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);
// Writes it through the safe writer; false on failure.
bool SaveWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace stock
