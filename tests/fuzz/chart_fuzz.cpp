// The terrain effects chart reader.
#include "scenario/editor_data.h"
#include "scenario/terrain_effects_chart.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/quiet_services.h"

// LoadTecFile takes no arguments, so the input is written first and terrainSetName is given the
// same base name, "fz".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietEditorServices();
    fuzz::WriteInput("symbol sets/fz.tec", data, size);
    cwr::terrainSetName = "fz.yts";
    cwr::LoadTecFile();
    return 0;
}
