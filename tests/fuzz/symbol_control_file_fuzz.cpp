// The symbol control file reader, as a terrain set and as a unit set.
#include "scenario/symbol_control_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("fz.yts", data, size);
    for (int kind : {scenario::terrainSymbolKind, scenario::unitSymbolKind}) {
        scenario::SymbolSet set;
        scenario::ReadControlFile(path, kind, set);
    }
    return 0;
}
