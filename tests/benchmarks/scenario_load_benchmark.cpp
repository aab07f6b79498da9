/*
 * Measures how long the game and the editor take to read generated scenarios of growing size.
 * ScenarioFile generates and serialises the battle once before the timed loop, keeping the bytes
 * in memory as well as on disk. The game benchmark loads by path and so includes file access,
 * while the editor benchmark parses the bytes in memory.
 */
#include "battle/battle_records.h"
#include "battle/scenario_loading.h"
#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"
#include "tests/benchmarks/large_scenario.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <stdexcept>
#include <string>

namespace {

// A generated scenario of units a side (and texts) written to a temporary file.
class ScenarioFile {
public:
    // The process id and both sizes go into the name, so runs in parallel do not overwrite each
    // other's files. A failed write throws, since there would be nothing to load.
    ScenarioFile(int unitsPerSide, int mapTexts) {
        cwr::WriteScenario(bench::LargeScenario(unitsPerSide, mapTexts), m_bytes);
        m_path = (std::filesystem::temp_directory_path() /
                  ("yrk_bench_" + std::to_string(::getpid()) + "_" + std::to_string(unitsPerSide) +
                   "_" + std::to_string(mapTexts) + ".yrk"))
                     .string();
        if (!m_bytes.saveTo(m_path)) {
            throw std::runtime_error("could not write " + m_path);
        }
    }
    // The file lives as long as this object, so a benchmark must hold it until its last load;
    // leaving the loop early on an error still removes it.
    ~ScenarioFile() { std::filesystem::remove(m_path); }
    const std::string& path() const { return m_path; }
    std::size_t size() const { return m_bytes.size(); }
    const scenario::BinaryWriter& bytes() const { return m_bytes; }

private:
    scenario::BinaryWriter m_bytes;
    std::string m_path;
};

void GameLoadsGeneratedScenario(benchmark::State& state) {
    support::EnsureEquipmentTables();
    support::RecordingWindow window;
    // Argument 0 is the units a side, argument 1 the number of map texts.
    const ScenarioFile file(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!yrk::LoadBattleScenario(file.path())) {
            state.SkipWithError("the scenario did not load");
            break;
        }
        benchmark::DoNotOptimize(yrk::unitList.data());
    }
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(GameLoadsGeneratedScenario)
    ->Args({200, 100})
    ->Args({1500, 1100})
    ->Args({3000, 2250})
    ->Args({6000, 4500})
    ->Args({6000, 13000})
    ->Unit(benchmark::kMillisecond);

void EditorReadsGeneratedScenario(benchmark::State& state) {
    const ScenarioFile file(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // A new reader for each iteration starts again at the first byte.
        scenario::BinaryReader in(file.bytes().bytes());
        auto battle = cwr::ReadScenario(in, {}, {});
        if (!battle) {
            state.SkipWithError("the scenario was refused");
            break;
        }
        benchmark::DoNotOptimize(battle->unitList.data());
    }
    // Megabytes of 1,000,000 bytes, taken from the bytes in memory.
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(EditorReadsGeneratedScenario)
    ->Args({200, 100})
    ->Args({6000, 13000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
