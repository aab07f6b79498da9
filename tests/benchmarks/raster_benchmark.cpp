#include "platform/core/raster.h"

#include <benchmark/benchmark.h>

namespace {

using platform::MakeColour;
using platform::Raster;

// A 64 x 64 map cell: a coloured hexagon-like shape on pure black.
Raster cellOnBlack() {
    Raster cell(64, 64);
    for (int y = 0; y < 64; ++y) {
        int inset = y < 32 ? 16 - y / 2 : (y - 32) / 2;
        for (int x = inset; x < 64 - inset; ++x) {
            cell.setPixel(x, y, MakeColour(40 + x, 120, 30 + y));
        }
    }
    return cell;
}

// One masked copy of a cell into a map-sized raster, stepping across it cell by cell the way a
// redraw does.
void MaskedCopyOfACellIntoAMapRaster(benchmark::State& state) {
    Raster map(1600, 1000, MakeColour(90, 140, 60));
    const Raster cell = cellOnBlack();
    const platform::Mask mask = platform::BuildMask(cell);
    const platform::Rect whole{0, 0, 64, 64};
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        platform::MaskedCopy(map, x, y, cell, mask, whole);
        benchmark::DoNotOptimize(map.data());
        x += 48;
        if (x >= map.width()) {
            y = y + 56 >= map.height() ? 0 : y + 56;
            x = (y / 56) % 2 == 0 ? 0 : 24;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 64 * 64 *
                            static_cast<long long>(sizeof(platform::Colour)));
}
BENCHMARK(MaskedCopyOfACellIntoAMapRaster);

}  // namespace
