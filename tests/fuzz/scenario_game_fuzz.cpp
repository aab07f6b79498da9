// The game's scenario reader.
#include "battle/files/scenario_reader.h"
#include "scenario/binary_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scenario::BinaryReader in(std::vector<std::uint8_t>(data, data + size));
    // Contents are made anew for each call, so nothing read from one input carries over to the
    // next.
    yrk::ScenarioContents contents;
    yrk::ReadGameScenario(in, contents);
    return 0;
}
