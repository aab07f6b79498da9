#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stock {

inline constexpr int effectSampleRate = 22050;
inline constexpr int ambientSampleRate = 11025;
// The loudest sample of every sound: a quarter of full scale.
inline constexpr int soundPeak = 32767 / 4;

struct StockSound {
    int number = 0;
    int sampleRate = effectSampleRate;
    std::vector<std::int16_t> samples;
};

// Every sound number the programs play, each synthesised: short, quiet and distinct.
std::vector<StockSound> SynthesiseSounds();

// "Sounds/yrk" + the number in three digits + ".wav".
std::string SoundPath(int number);

}  // namespace stock
