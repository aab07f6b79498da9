/*
 * Times passes of the battle rules (spotting, supply search, zones of control, group statistics)
 * on a generated battle of 400 units. Each benchmark builds the battle before its loop, so
 * construction is not timed, and its iterations share that battle through global lists such as
 * unitList and battleGroupList. The fixture stays in a local until the loop ends. DoNotOptimize on
 * a list's data or a running total keeps the compiler from dropping the work.
 */
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/rules/sight.h"
#include "battle/rules/supply.h"
#include "tests/support/battle/battle_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace yrk;

// The largest battle: a 160 x 90 map with scattered woods and 200 units a side in 20 groups,
// the two armies `gap` columns apart (28: most pairs are within clear-weather sight; 8: the front
// units can reach an enemy).
std::unique_ptr<support::BattleFixture> LargestBattle(int gap = 28) {
    auto battle = std::make_unique<support::BattleFixture>(160, 90);
    const int woods = battle->addTerrain("02 Woods", 2, 1, 1, 30);
    // Since 160 is one short of a multiple of 7, the woods shift one column per row: columns 0, 7,
    // 14 in row 0, then 1, 8, 15 in row 1.
    for (int h = 0; h < 160 * 90; h += 7) {
        HexAt(h).overlay[0] = woods;
    }
    for (int side = 1; side <= 2; ++side) {
        // Ten units four columns apart span 36 columns. Side 1 fills columns 30 to 66; side 2
        // fills 94 to 130 with gap 28, or 74 to 110 with gap 8. A gap above 57 would run past the
        // last column, 159.
        const int firstColumn = side == 1 ? 30 : 30 + 36 + gap;
        for (int g = 0; g < 20; ++g) {
            const int group = battle->addGroup(side);
            for (int i = 0; i < 10; ++i) {
                const int unit =
                    battle->addUnit(side, battle->hex(5 + 4 * g, firstColumn + 4 * i), group);
                if (i % 3 == 0) {
                    UnitAt(unit).missileWeapon = 5;
                }
            }
            // The units must be added first, as the leader is taken from the front of the group's
            // member list.
            battle->makeLeader(GroupAt(group).members.front());
        }
        // Rows 7 to 83 lie between the groups' rows (5 to 81), so no structure shares a hex with a
        // unit.
        for (int s = 0; s < 20; ++s) {
            battle->addStructure(side, battle->hex(7 + 4 * s, firstColumn + 2), 1, 2);
        }
    }
    ComputeZonesOfControl();
    return battle;
}

// Every pair of enemies tested afresh, as each spotting pass did before sight was kept.
void UpdateSpottingFlagsOnTheLargestMap(benchmark::State& state) {
    auto battle = LargestBattle();
    gameSettings.visibilityAlways = 0;
    for (auto _ : state) {
        UpdateSpottingFlagsByFullSearch();
        benchmark::DoNotOptimize(unitList.data());
    }
}
BENCHMARK(UpdateSpottingFlagsOnTheLargestMap)->Unit(benchmark::kMillisecond);

// One unit steps to the next hex and back, and spotting follows each step.
void UpdateSpottingFlagsAfterOneUnitsMove(benchmark::State& state) {
    auto battle = LargestBattle();
    gameSettings.visibilityAlways = 0;
    // This untimed first pass leaves the loop to measure only the update after a single move.
    UpdateSpottingFlags();
    // A quarter into the list is a unit of side 1, whose units are added first. Units stand four
    // columns apart, so the hex before it is free.
    const int unit = static_cast<int>(unitList.size() / 4);
    const int from = UnitAt(unit).hexIndex;
    const int to = from - 1;
    bool there = false;
    for (auto _ : state) {
        battle->moveUnit(unit, there ? from : to);
        there = !there;
        UpdateSpottingFlags();
        benchmark::DoNotOptimize(unitList.data());
    }
}
BENCHMARK(UpdateSpottingFlagsAfterOneUnitsMove)->Unit(benchmark::kMillisecond);

void FindSupplySourceForEveryMissileUnit(benchmark::State& state) {
    auto battle = LargestBattle();
    for (auto _ : state) {
        int found = 0;
        for (std::size_t u = 0; u < unitList.size(); ++u) {
            int wagon = -1, structure = -1;
            found += FindSupplySource(static_cast<int>(u), wagon, structure) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindSupplySourceForEveryMissileUnit)->Unit(benchmark::kMicrosecond);

void ComputeZonesOfControlOnTheLargestMap(benchmark::State& state) {
    auto battle = LargestBattle();
    for (auto _ : state) {
        ComputeZonesOfControl();
        benchmark::DoNotOptimize(hexList.data());
    }
}
BENCHMARK(ComputeZonesOfControlOnTheLargestMap)->Unit(benchmark::kMicrosecond);

void UpdateEveryBattleGroupsStatistics(benchmark::State& state) {
    auto battle = LargestBattle();
    for (auto _ : state) {
        for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
            UpdateBattleGroupStats(static_cast<int>(g), false, true);
        }
        benchmark::DoNotOptimize(battleGroupList.data());
    }
}
BENCHMARK(UpdateEveryBattleGroupsStatistics)->Unit(benchmark::kMicrosecond);

// The same with the armies 8 columns apart, where the front units' ranges are searched.
void UpdateEveryBattleGroupsStatisticsInContact(benchmark::State& state) {
    auto battle = LargestBattle(8);
    for (auto _ : state) {
        for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
            UpdateBattleGroupStats(static_cast<int>(g), false, true);
        }
        benchmark::DoNotOptimize(battleGroupList.data());
    }
}
BENCHMARK(UpdateEveryBattleGroupsStatisticsInContact)->Unit(benchmark::kMicrosecond);

}  // namespace
