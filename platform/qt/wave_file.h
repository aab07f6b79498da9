#pragma once

#include <optional>
#include <string>

namespace platform {

// The playing time of a PCM or float wave file in milliseconds, read from its header and its
// data chunk as far as the file really holds it; nothing when the file is missing or is not a
// wave file that the sound player can play.
std::optional<int> WaveDurationMs(const std::string& path);

}  // namespace platform
