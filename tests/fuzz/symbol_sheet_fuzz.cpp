// The symbol sheet loader: the stock terrain set's symbols over the input as all three sheets.
#include "scenario/symbol_control_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/quiet_services.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Read once, on the first call, and kept for the run. A stock set that cannot be read aborts,
    // because going on with an empty one would hide the failure.
    static const scenario::SymbolSet stock = [] {
        scenario::SymbolSet set;
        if (scenario::ReadControlFile(fuzz::StockFolder() + "symbol sets/yrkTer.yts",
                                      scenario::terrainSymbolKind,
                                      set) != scenario::ControlFileRead::Ok) {
            std::abort();
        }
        return set;
    }();
    for (int n = 1; n <= 3; ++n) {
        fuzz::WriteInput("symbol sets/fz-t" + std::to_string(n) + ".bmp", data, size);
    }
    // Sheets are loaded into a copy, so each input starts from the set as it was read.
    scenario::SymbolSet set = stock;
    fuzz::QuietSetLoadReporter report;
    scenario::LoadSymbolSheets("fz.yts", scenario::terrainSymbolKind, set, report);
    return 0;
}
