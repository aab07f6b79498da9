// The saved game reader (also replays and play-by-e-mail files): the first eight input bytes give
// the battle's counts (four 16-bit words), the rest is the file.
#include "battle/files/saved_game_format.h"
#include "scenario/binary_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    auto word = [&](int i) { return static_cast<std::size_t>(data[2 * i] << 8 | data[2 * i + 1]); };
    yrk::BattleCounts counts;
    counts.units = word(0) % 512;
    counts.groups = word(1) % 64;
    counts.structures = word(2) % 64;
    counts.hexes = word(3) % (160 * 90 + 1);
    scenario::BinaryReader in(std::vector<std::uint8_t>(data + 8, data + size));
    yrk::SavedGameImage image;
    if (yrk::ReadSavedGameHeader(in, image)) {
        yrk::ReadSavedGameBody(in, counts, image);
    }
    return 0;
}
