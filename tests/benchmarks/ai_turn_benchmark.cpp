#include "battle/orders/ai_moves.h"
#include "battle/orders/group_orders.h"
#include "battle/rules/sight.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "platform/core/random.h"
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

// The computer's first segment of a battle built anew, the old one cleared as a load clears it:
// nothing is kept from the battle of the iteration before.
void FirstComputerSegmentAfterTheBattleIsLoaded(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = LargestComputerBattle();
        platform::SeedRandom(11u);
        support::RecordingWindow window;
        state.ResumeTiming();
        RunAITurn(window);
        benchmark::DoNotOptimize(unitList.data());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstComputerSegmentAfterTheBattleIsLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);

// The computer's segment in turn 3 of the same battle, after the two turns before it. The
// computer plays those for both sides, one side at a time, so that each segment ends where the
// next begins (West's begun as a player's, then handed to the computer).
void ComputerSegmentAfterTwoTurnsOfBothSides(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = LargestComputerBattle();
        platform::SeedRandom(11u);
        support::RecordingWindow window;
        for (int segment = 0; segment < 4; ++segment) {
            gameSettings.ComputerSides = ActiveSide;
            RunAITurn(window);
        }
        gameSettings.ComputerSides = 1;
        if (CurrentTurn != 3 || ActiveSide != 1 || gameSettings.BattleState != 1) {
            state.SkipWithError("the battle did not reach West's segment in turn 3");
            return;
        }
        state.ResumeTiming();
        RunAITurn(window);
        benchmark::DoNotOptimize(unitList.data());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ComputerSegmentAfterTwoTurnsOfBothSides)->Unit(benchmark::kMillisecond)->Iterations(3);

// The parts of the segment, on the same battle. Planning: every West group's trial steps
// towards the enemy (north-east and south-east), each put back.
void TrialStepsOfEveryWestGroup(benchmark::State& state) {
    auto battle = LargestComputerBattle();
    support::RecordingWindow window;
    aiTurnState.aiRunning = 1;
    for (auto _ : state) {
        int moved = 0;
        for (int group = 0; group < 20; ++group) {
            for (int direction : {dirNE, dirSE}) {
                int friendPct = 0, enemyPct = 0, solidPct = 0, roughPct = 0;
                moved += PlanGroupStep(group, direction, friendPct, enemyPct, solidPct, roughPct);
            }
        }
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(TrialStepsOfEveryWestGroup)->Unit(benchmark::kMillisecond);

// Moving: every West group advances one step, planned and made, spotting following each step.
void OneAdvanceOfEveryWestGroup(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = LargestComputerBattle();
        support::RecordingWindow window;
        aiTurnState.aiRunning = 1;
        UpdateSpottingFlags();
        state.ResumeTiming();
        for (int group = 0; group < 20; ++group) {
            GroupAdvance(window, group, -1, 1);
        }
        benchmark::DoNotOptimize(unitList.data());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OneAdvanceOfEveryWestGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sighting: every West group in turn steps one hex east (or back), spotting following each step.
void SpottingAfterEachGroupsStep(benchmark::State& state) {
    auto battle = LargestComputerBattle();
    gameSettings.visibilityAlways = 0;
    UpdateSpottingFlags();
    bool east = true;
    for (auto _ : state) {
        for (int group = 0; group < 20; ++group) {
            for (int unit : GroupAt(group).members) {
                battle->moveUnit(unit, UnitAt(unit).hexIndex + (east ? 1 : -1));
            }
            UpdateSpottingFlags();
        }
        east = !east;
        benchmark::DoNotOptimize(unitList.data());
    }
}
BENCHMARK(SpottingAfterEachGroupsStep)->Unit(benchmark::kMillisecond);

}  // namespace
