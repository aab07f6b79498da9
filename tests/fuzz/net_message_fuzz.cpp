// Every net message, from the opponent and from a stranger.
#include "tests/fuzz/fuzz_support.h"
#include "turns/netplay/net_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchProgramFolder();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto peer = [] { return std::string("127.0.0.1"); };
    yrk::DecodeNetMessage(bytes, "127.0.0.1", 2300, peer);
    yrk::DecodeNetMessage(bytes, "127.0.0.2", 2300, peer);
    return 0;
}
