#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "scenario/combat_tables.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "display/counter_images.h"
#include "game_window/main_form.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "tests/support/battle/recording_window.h"
#include "battle/rules/movement.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/sight.h"
#include "battle/state/symbol_sets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// The largest sample battle ("Vale of Carrow 1461", 160 x 90 hexes) loaded by the scenario loader,
// viewed through a 1000 x 650 map window at zoom 2 with the system images the frame needs.
class LargestBattle {
public:
    support::RecordingWindow gameWindow;  // the loader reports through the game window

    LargestBattle() {
        yrk::BuildCombatTables();
        yrk::BuildEquipmentTables();
        if (!yrk::LoadBattleScenario(platform::ProgramPath("scenarios/Vale of Carrow 1461.yrk"))) {
            throw std::runtime_error("the largest sample battle did not load");
        }
        platform::LoadBmp(platform::ProgramPath("sys images/yrkParchment.bmp"),
                          yrk::systemImages.parchment);
        display::LoadCounterImages(yrk::factionColourIndex[1], yrk::factionColourIndex[2],
                                   yrk::counterImages);
        // What the main window does when a battle is loaded, without its widgets.
        yrk::ComputeCellSizes(yrk::mapDisplay);
        yrk::mapDisplay.mapLoaded = 1;
        yrk::ClearPathMarks();
        yrk::UpdateSpottingFlags();
        yrk::showElevation = 1;
        yrk::showMapGrid = 1;
        yrk::ZoomLevel = 2;
        yrk::viewWidth = 1000;
        yrk::viewHeight = 650;
        yrk::ComputeViewportFor(1000, 650);
        yrk::CenterViewOnHex(yrk::unitList.at(0).hexIndex);
        yrk::markedHex = yrk::unitList.at(7).hexIndex;
        yrk::SelectedUnit = 6;
    }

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

// The same layer built afresh, its memory allocated each time (a new zoom level or battle).
void BuildTheCachedLayerIntoNewMemory(benchmark::State& state) {
    LargestBattle& b = Battle();
    for (auto _ : state) {
        yrk::mapGeometry.zoomBitmaps[2] = platform::Raster();
        yrk::BuildZoomMapBitmap(2);
        benchmark::DoNotOptimize(yrk::mapGeometry.zoomBitmaps[2].data());
    }
    (void)b;
}
BENCHMARK(BuildTheCachedLayerIntoNewMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same layer built again into the memory of the last build (the terrain changed), in one
// band or in one band a core (argument 0).
void BuildTheCachedLayerAgain(benchmark::State& state) {
    LargestBattle& b = Battle();
    const int bands = static_cast<int>(state.range(0));
    yrk::BuildZoomMapBitmap(2);
    for (auto _ : state) {
        yrk::BuildZoomMapBitmap(2, bands);
        benchmark::DoNotOptimize(yrk::mapGeometry.zoomBitmaps[2].data());
    }
    (void)b;
}
BENCHMARK(BuildTheCachedLayerAgain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
