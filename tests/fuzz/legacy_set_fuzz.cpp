// The legacy symbol set reader, its terrain and its unit records.
#include "scenario/legacy_symbol_set.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("fz.set", data, size);
    scenario::SymbolSet terrain;
    scenario::ReadLegacyTerrainRecords(path, terrain);
    scenario::SymbolSet units;
    scenario::ReadLegacyUnitRecords(path, units);
    return 0;
}
