// The editor's scenario reader, every version.
#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scenario::BinaryReader in(std::vector<std::uint8_t>(data, data + size));
    // Eight value-initialised entries make up the chart, the same for every input, so runs differ
    // only in the bytes read.
    const std::vector<scenario::tecdefs_struct> chart(8);
    cwr::ReadScenario(in, chart, cwr::UnsetMarkerTable());
    return 0;
}
