#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "turns/ai_turn.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace yrk;

// The largest battle: a 160 x 90 map with scattered woods and 200 units a side in 20 groups of
// ten (every third a missile unit), the armies 30 columns apart; West's groups alternate between
// attacking and defending. West, played by the computer, is on the move in turn 1 of 30.
std::unique_ptr<support::BattleFixture> LargestComputerBattle() {
    auto battle = std::make_unique<support::BattleFixture>(160, 90);
    const int woods = battle->addTerrain("02 Woods", 2, 1, 1, 30);
    for (int h = 0; h < 160 * 90; h += 7) {
        HexAt(h).overlay[0] = woods;
    }
    for (int side = 1; side <= 2; ++side) {
        const int firstColumn = side == 1 ? 30 : 100;
        for (int g = 0; g < 20; ++g) {
            const int group = battle->addGroup(side);
            GroupAt(group).disposition = g % 2 == 0 ? 1 : 2;
            for (int i = 0; i < 10; ++i) {
                const int unit = battle->addUnit(
                    side, battle->hex(5 + 4 * g + i % 2, firstColumn + 3 * i), group);
                if (i % 3 == 0) {
                    UnitAt(unit).missileWeapon = 5;
                    UnitAt(unit).missileAmmo = 20;
                }
            }
            battle->makeLeader(GroupAt(group).members.front());
        }
    }
    CurrentTurn = 1;
    TurnSegment = 1;
    LastTurn = 30;
    FirstSide = 1;
    ActiveSide = 1;
    SelectedUnit = -1;
    aiTurnState = aiTurnState_struct();
    SetDefaultStandingOrders();
    gameSettings.ComputerSides = 1;
    gameSettings.AIStyle = postureAggressive;
    gameSettings.breakPoint = {0, 30, 30};
    gameSettings.armyMoraleAtStart = {0, 60, 60};
    gameSettings.BattleState = 1;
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
