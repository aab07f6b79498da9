// The unit presets reader.
#include "scenario/editor_data.h"
#include "scenario/unit_presets.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/quiet_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietEditorServices();
    fuzz::WriteInput("symbol sets/fz.pst", data, size);
    // LoadPresets takes no path: the set name, sharing the stem fz with fz.pst, has to be in place
    // first.
    cwr::unitSetName = "fz.yus";
    cwr::LoadPresets();
    return 0;
}
