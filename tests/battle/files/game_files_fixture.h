#pragma once

#include "scenario/editor_data.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Hexes of smallScenario() on its 16 x 9 map.
constexpr int kColumns = 16;
constexpr int kRows = 9;
constexpr int hexAt(int row, int column) {
    return row * kColumns + column;
}

// A 16 x 9 battle: West units 0 (leader) and 1 (also flagged leader, morale 100) in group 0,
// East unit 2 (leader) in group 1 and unit 3, a reinforcement of turn 3, in group 1; one
// structure, one objective, one map text, one terrain entry; no symbol sets named.
cwr::EditorBattle smallScenario();

// The whole game state that a load or restore may change, for comparing before and after.
struct BattleImage {
    std::vector<std::uint8_t> savedGame;
    std::vector<std::string> names;
    std::vector<int> words;
    bool operator==(const BattleImage&) const = default;
};
BattleImage captureBattle();

// Every game global these tests touch back at its start value.
void resetGameGlobals();

// A program folder with the writable folders, a recording game window, the equipment tables,
// and the game globals reset before and after each test.
class GameFilesTest : public ::testing::Test {
protected:
    GameFilesTest();
    ~GameFilesTest() override;

    // Writes "scenarios/<name>" as the given version; returns its path.
    std::string writeScenario(const std::string& name, const cwr::EditorBattle& battle,
                              int version = 305) const;
    // Writes a one-colour BMP below the program folder.
    void writeBitmap(const std::string& relative, std::uint32_t colour, int width = 4,
                     int height = 4) const;

    support::TempFolder folder;
    support::ProgramFolderScope programFolder{folder.path()};
    support::RecordingWindow window;
};

}  // namespace fixtures
