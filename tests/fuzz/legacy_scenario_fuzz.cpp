// The editor's scenario reader on files before version 300: the first input byte picks the
// version word, the rest follows it.
#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int version = 200 + data[0] % 100;
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(version >> 8),
                                    static_cast<std::uint8_t>(version & 0xFF)};
    bytes.insert(bytes.end(), data + 1, data + size);
    scenario::BinaryReader in(std::move(bytes));
    const std::vector<scenario::tecdefs_struct> chart(8);
    cwr::ReadScenario(in, chart, cwr::UnsetMarkerTable());
    return 0;
}
