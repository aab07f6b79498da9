#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/largest_battle.h"
#include "tests/support/battle/recording_window.h"
#include "turns/ai_turn.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace yrk;

// The largest battle with West, played by the computer, on the move in turn 1 of 30.
std::unique_ptr<support::BattleFixture> LargestComputerBattle() {
    auto battle = support::LargestBattle();
    gameSettings.ComputerSides = 1;
    gameSettings.AIStyle = postureAggressive;
    return battle;
}

void OneComputerSegmentOnTheLargestBattle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = LargestComputerBattle();
        support::RecordingWindow window;
        state.ResumeTiming();
        RunAITurn(window);
        benchmark::DoNotOptimize(unitList.data());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OneComputerSegmentOnTheLargestBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
