// Every net message, from the opponent and from a stranger.
#include "tests/fuzz/fuzz_support.h"
#include "turns/netplay/net_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchProgramFolder();
    const std::vector<std::uint8_t> bytes(data, data + size);
    // The game file is awaited from 127.0.0.1, from a copy of this program and from a peer of the
    // plain wire.
    for (const yrk::NetWire wire : {yrk::NetWire::Answered, yrk::NetWire::Plain}) {
        const auto peer = [wire] { return yrk::NetFileSender{"127.0.0.1", wire, ""}; };
        yrk::DecodeNetMessage(bytes, "127.0.0.1", 2300, peer);
        yrk::DecodeNetMessage(bytes, "127.0.0.2", 2300, peer);
    }
    return 0;
}
