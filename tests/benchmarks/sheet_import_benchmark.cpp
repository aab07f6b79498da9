/*
 * Times the symbol editor's import of a generated 800 x 800 sheet, cut into 400 cells, inside a
 * temporary program folder. The folder is redirected before anything is written, and the global
 * set and working buffers are cleared at the end.
 */
#include "platform/core/paths.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "symbol_editor/sheet_bitmaps.h"
#include "symbol_editor/sheet_import.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <benchmark/benchmark.h>

namespace {

// Importing a picture sheet of 20 x 20 cells of 40 pixels into an empty unit set, with the set's
// files written to disk.
void ImportAFourHundredCellSheet(benchmark::State& state) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    support::RecordingEditorServices services;
    platform::EnsureFolder(folder.file("symbol sets"));
    platform::Raster sheet(800, 800);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Colours wrap every 256 pixels: pixel (300, 10) gets 44, 10, 54.
            sheet.setPixel(x, y, platform::MakeColour(x % 256, y % 256, (x + y) % 256));
        }
    }
    // The grid covers the sheet exactly, 20 cells of 40 pixels each way.
    cwr::ImportGrid grid;
    grid.cellWidth = 40;
    grid.cellHeight = 40;
    grid.columns = 20;
    grid.rows = 20;
    for (auto _ : state) {
        // Without this reset each import would add to the symbols of the one before.
        cwr::unitSymbolSet = scenario::SymbolSet();
        cwr::unitSetName = "Imported";
        int cells = cwr::ImportSheetCells(sheet, grid, "Sym", true);
        benchmark::DoNotOptimize(cells);
    }
    cwr::unitSymbolSet = scenario::SymbolSet();
    cwr::workingBuffers = {};
}
BENCHMARK(ImportAFourHundredCellSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
