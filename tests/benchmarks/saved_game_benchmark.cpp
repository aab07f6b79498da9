#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/saved_game.h"
#include "battle/scenario_loading.h"
#include "platform/core/paths.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// Save Battle then Load Battle of the largest sample battle ("Vale of Carrow 1461"), in a
// program folder of its own (a copy of the scenario, the rest linked to the program's), so that
// the program's own folder stays as it is.
void SaveAndRestoreTheLargestBattle(benchmark::State& state) {
    support::EnsureEquipmentTables();
    support::RecordingWindow window;
    const std::string name = "Vale of Carrow 1461.yrk";
    const fs::path folder =
        fs::temp_directory_path() / ("yrk_saved_game_benchmark-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "scenarios");
    fs::create_directories(folder / "saved games");
    fs::copy_file(platform::ProgramPath("scenarios/" + name), folder / "scenarios" / name);
    const std::string programFolder = platform::ProgramFolder();
    // The sets, icons and images the loader reads are the program's own.
    for (const fs::directory_entry& entry : fs::directory_iterator(programFolder)) {
        const fs::path leaf = entry.path().filename();
        if (entry.is_directory() && leaf != "scenarios" && leaf != "saved games") {
            fs::create_directory_symlink(entry.path(), folder / leaf);
        }
    }
    platform::SetProgramFolder(folder.string() + "/");
    yrk::scenarioFileName = (folder / "scenarios" / name).string();
    if (!yrk::LoadBattleScenario(yrk::scenarioFileName)) {
        state.SkipWithError("the largest sample battle did not load");
    }
    // What the Begin Battle dialog sets.
    yrk::ActiveSide = 1;
    yrk::gameSettings.ComputerSides = 3;
    yrk::currentGamePath = (folder / "saved games" / "benchmark.ysav").string();
    for (auto _ : state) {
        if (!yrk::SaveGameFile(yrk::currentGamePath) ||
            !yrk::RestoreGameFile(yrk::savedGameUserFile)) {
            state.SkipWithError(window.warnings.empty() ? window.warningDialogs.back().c_str()
                                                        : window.warnings.back().c_str());
            break;
        }
        benchmark::DoNotOptimize(yrk::unitList.data());
    }
    platform::SetProgramFolder(programFolder);
    fs::remove_all(folder);
}
BENCHMARK(SaveAndRestoreTheLargestBattle)->Unit(benchmark::kMillisecond);

}  // namespace
