#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/map_display.h"
#include "battle/preferences.h"
#include "game_window/display/counter_images.h"
#include "game_window/main_form.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "tests/support/game_window/stock_battle.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The largest battle (160 x 90 hexes, about 200 units a side) on the stock sets, with the
// system images the frame needs, viewed through a 1000 x 650 map window at zoom 2.
class LargestBattle {
public:
    LargestBattle() : stock(160, 90, 200) {
        platform::LoadBmp(platform::ProgramPath("sys images/yrkParchment.bmp"),
                          yrk::systemImages.parchment);
        display::LoadCounterImages(3, 2, yrk::counterImages);
        yrk::showElevation = 1;
        yrk::showMapGrid = 1;
        yrk::ZoomLevel = 2;
        yrk::viewWidth = 1000;
        yrk::viewHeight = 650;
        yrk::ViewOrigin = stock.hex(40, 70);
        yrk::ComputeViewportFor(1000, 650);
        yrk::markedHex = yrk::unitList[7].hexIndex;
        yrk::SelectedUnit = 6;
    }

    support::StockBattle stock;
    platform::Raster window{1000, 650};
    platform::Raster parchment;
};

LargestBattle& Battle() {
    static LargestBattle battle;
    return battle;
}

void BuildTheCachedLayerOfTheLargestBattleAtTheLargestZoom(benchmark::State& state) {
    LargestBattle& b = Battle();
    for (auto _ : state) {
        yrk::BuildZoomMapBitmap(2);
        benchmark::DoNotOptimize(yrk::mapGeometry.zoomBitmaps[2].data());
    }
    state.counters["zoom2_megapixels"] = double(yrk::mapGeometry.zoomBitmaps[2].width()) *
                                         yrk::mapGeometry.zoomBitmaps[2].height() / 1e6;
    (void)b;
}
BENCHMARK(BuildTheCachedLayerOfTheLargestBattleAtTheLargestZoom)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void RedrawAThousandBySixHundredFiftyViewAtTheLargestZoom(benchmark::State& state) {
    LargestBattle& b = Battle();
    yrk::RedrawMapView();
    for (auto _ : state) {
        yrk::RedrawMapView();
        yrk::ComposeMapWindow(b.window, b.parchment);
        benchmark::DoNotOptimize(b.window.data());
    }
}
BENCHMARK(RedrawAThousandBySixHundredFiftyViewAtTheLargestZoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::SetProgramFolder(std::string(YRK_PROGRAM_DIR) + "/");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
