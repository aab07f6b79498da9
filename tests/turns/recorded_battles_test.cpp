// Battles the computer plays on both sides, checked segment by segment against the battles
// recorded in recorded_battles.txt: the saved game's bytes and the next draws of the rule
// streams at every segment's start and at the end. Any change in the play shows as a different
// hash. YRK_RECORD_BATTLES=<file> writes the lines of the battles played instead of checking.
// And battles the computer plays, saved and played on to their end twice, from memory and from
// the file.

#include "battle/files/saved_game.h"
#include "battle/files/saved_game_format.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/rules/victory_points.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "scenario/binary_io.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/battle/largest_battle.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/turns/turn_fixture.h"
#include "turns/ai_turn.h"
#include "turns/turn_cycle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace yrk {
namespace {

// A battle to play: a stock scenario (by file name) or, when empty, the largest generated
// battle; the seed of every stream, the computer's style and how many segments are played
// (0: the whole battle).
struct RecordedBattle {
    std::string scenario;
    std::uint32_t seed = 0;
    int style = 0;
    int segments = 0;
};

std::string NameOf(const RecordedBattle& b) {
    return (b.scenario.empty() ? std::string("largest") : b.scenario) + " seed " +
           std::to_string(b.seed) + " style " + std::to_string(b.style);
}

void PrintTo(const RecordedBattle& b, std::ostream* out) {
    *out << NameOf(b);
}

// FNV-1a over the saved game's bytes, then over the next draws of the Crt and Library streams
// (taken from copies: the battle's own draws are left as they are).
std::string BattleHash() {
    scenario::BinaryWriter out;
    WriteSavedGame(out, savedGameStamp,
                   platform::BareFileName(scenarioFileName).value_or(std::string()));
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint8_t b) { hash = (hash ^ b) * 1099511628211ull; };
    for (std::uint8_t b : out.bytes()) {
        add(b);
    }
    for (platform::RandomStream stream :
         {platform::RandomStream::Crt, platform::RandomStream::Library}) {
        const platform::RandomTrialScope peek(stream);
        for (int i = 0; i < 4; ++i) {
            const int draw = platform::RandomBelow(stream, 1 << 30);
            for (int shift = 0; shift < 32; shift += 8) {
                add(static_cast<std::uint8_t>(draw >> shift));
            }
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The turn, segment and hash of the battle as it stands.
std::string BattleLine() {
    return "turn " + std::to_string(CurrentTurn) + " segment " + std::to_string(TurnSegment) + " " +
           BattleHash();
}

// The recording window that hands the battle to the player once the segments to play are over
// (0: none is handed over).
class SegmentLimit : public support::RecordingWindow {
public:
    explicit SegmentLimit(int segments) : m_segments(segments) {}

    void ShowTurnMessage() override {
        RecordingWindow::ShowTurnMessage();
        if (m_segments > 0 && ++m_begun > m_segments) {
            gameSettings.ComputerSides = 0;  // the player takes over: the play ends here
        }
    }

private:
    int m_segments;
    int m_begun = 0;
};

// The segment limit that also notes the battle as each segment begins.
class SegmentRecorder : public SegmentLimit {
public:
    using SegmentLimit::SegmentLimit;

    std::vector<std::string> lines;

    void ShowTurnMessage() override {
        lines.push_back(BattleLine());
        SegmentLimit::ShowTurnMessage();
    }
};

// The lines of the battle in the recording, in order.
std::vector<std::string> RecordedLines(const std::string& name) {
    std::ifstream in(std::string(YRK_SOURCE_DIR) + "/tests/turns/recorded_battles.txt");
    EXPECT_TRUE(in.good()) << "the recorded battles cannot be read";
    std::vector<std::string> lines;
    const std::string prefix = name + ": ";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line.substr(prefix.size()));
        }
    }
    return lines;
}

// A battle the computer plays on both sides, in a program folder of its own with the stock
// battles.
class ComputerBattle : public ::testing::Test {
protected:
    ComputerBattle() { fixtures::ResetTurnGlobals(); }
    ~ComputerBattle() override {
        ClearBattleData();
        gameSettings = game_settings_struct();
        scenarioFileName.clear();
        savedGameStamp = 0;
        fixtures::ResetTurnGlobals();
    }

    // Sets the battle up as the game begins one with the computer on both sides.
    void beginBattle(const RecordedBattle& b) {
        platform::SeedRandom(b.seed);
        if (b.scenario.empty()) {
            generated = support::LargestBattle();
        } else {
            support::EnsureEquipmentTables();
            gameSettings = game_settings_struct();
            ASSERT_TRUE(LoadBattleScenario(programFolder->path() + "scenarios/" + b.scenario));
            gameSettings.breakPoint = {0, 30, 30};
            ResetTurnStats();
            ActiveSide = FirstSide == 1 || FirstSide == 2 ? FirstSide : 1;
            gameSettings.BattleState = 1;
        }
        gameSettings.ComputerSides = 4;
        gameSettings.AIStyle = b.style;
    }

    std::unique_ptr<support::LinkedProgramFolder> programFolder =
        std::make_unique<support::LinkedProgramFolder>(YRK_PROGRAM_DIR);
    support::ProgramFolderScope folderScope{programFolder->path()};
    std::unique_ptr<support::BattleFixture> generated;
};

class RecordedBattles : public ComputerBattle,
                        public ::testing::WithParamInterface<RecordedBattle> {};

TEST_P(RecordedBattles, PlayAsRecordedSegmentBySegment) {
    const RecordedBattle& b = GetParam();
    SegmentRecorder window(b.segments);
    beginBattle(b);
    BeginTurnSegment(window);
    window.lines.push_back("end " + BattleLine());

    if (const char* record = std::getenv("YRK_RECORD_BATTLES")) {
        std::ofstream out(record, std::ios::app);
        for (const std::string& line : window.lines) {
            out << NameOf(b) << ": " << line << "\n";
        }
        return;
    }
    const std::vector<std::string> recorded = RecordedLines(NameOf(b));
    ASSERT_FALSE(recorded.empty()) << "no recording of " << NameOf(b);
    ASSERT_EQ(window.lines.size(), recorded.size()) << "the battle ended elsewhere";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(window.lines[i], recorded[i]) << "line " << i << " of " << NameOf(b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StockAndLargest, RecordedBattles,
    ::testing::Values(RecordedBattle{"Ashford Crossing 1327.yrk", 1, postureAggressive, 0},
                      RecordedBattle{"Ashford Crossing 1327.yrk", 2, postureBalanced, 0},
                      RecordedBattle{"Ashford Crossing 1327.yrk", 3, styleChaotic, 0},
                      RecordedBattle{"Harrow Field 1415.yrk", 4, postureAggressive, 8},
                      RecordedBattle{"Harrow Field 1415.yrk", 5, postureCautious, 6},
                      RecordedBattle{"Vale of Carrow 1461.yrk", 6, styleChaotic, 2},
                      RecordedBattle{"", 7, postureAggressive, 3},
                      RecordedBattle{"", 8, postureBalanced, 2}));

// The bytes of the battle as Save Battle writes it to the file.
std::vector<std::uint8_t> SavedBytes(const std::string& path) {
    EXPECT_TRUE(SaveBattleAsHandedOver(path));
    return support::FileBytes(path);
}

// What a look at each battle group finds (the figures the Order of Battle shows among them),
// worked out on a copy.
std::vector<std::string> LookedAtGroups() {
    const std::vector<btlgroups_struct> groups = battleGroupList;
    BringGroupFiguresUpToDate();
    std::vector<std::string> lines = support::BattleGroupLines();
    battleGroupList = groups;
    return lines;
}

// A battle played to its end: what a look finds of its groups and the file Save Battle writes.
struct BattleEnd {
    std::vector<std::string> groups;
    std::vector<std::uint8_t> file;
};

// A stock battle the computer plays on both sides, saved as Save Battle saves it at the start of
// a segment after a seeded number of them; the battle saved and the battle loaded from its file
// then play on to the battle's end, the player of that segment passing it and the computer
// playing the segments after, with the same draws: they end with the same groups and the same
// file.
class SavedBattles : public ComputerBattle, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // The segments played from the save on to the end, with the draws of the seed.
    BattleEnd playOn(std::uint32_t seed, const std::string& end) {
        gameSettings.ComputerSides = 4;
        gameSettings.AIStyle = static_cast<int>(seed % 4) + 1;
        platform::SeedRandom(seed * 7919u + 1u);
        {
            support::RecordingWindow window;
            EndTurnSegment(window);
        }
        EXPECT_NE(gameSettings.BattleState, 1) << "the battle is over";
        return {LookedAtGroups(), SavedBytes(end)};
    }

    support::RecordingWindow window;  // for the saves and the load
};

TEST_P(SavedBattles, TheBattleLoadedFromASavePlaysOnAsTheBattleSaved) {
    const std::uint32_t seed = GetParam();
    const char* scenarios[] = {"Ashford Crossing 1327.yrk", "Harrow Field 1415.yrk",
                               "Vale of Carrow 1461.yrk"};
    RecordedBattle b{scenarios[seed % 3], seed, static_cast<int>(seed % 4) + 1,
                     3 + static_cast<int>(seed % 12)};
    ASSERT_NO_FATAL_FAILURE(beginBattle(b));
    scenarioFileName = b.scenario;  // the scenario a load lays the saved battle over
    {
        SegmentLimit window(b.segments);
        BeginTurnSegment(window);
    }
    ASSERT_EQ(gameSettings.BattleState, 1) << "the battle goes on at the save";
    const std::string folder = programFolder->path() + "saved games/";
    std::filesystem::create_directories(folder);
    currentGamePath = folder + "twin.ygme";
    ASSERT_TRUE(SaveBattleAsHandedOver(currentGamePath));
    const int turn = CurrentTurn;
    const int side = ActiveSide;

    const BattleEnd saved = playOn(seed, folder + "saved end.ygme");
    ASSERT_TRUE(RestoreGameFile(savedGameUserFile)) << ::testing::PrintToString(window.warnings);
    // As Load Battle goes on: the battle runs, in the player's hands.
    gameSettings.BattleState = 1;
    inputEnabled = 1;
    ASSERT_EQ(battleResult, 0);
    ASSERT_EQ(CurrentTurn, turn);
    ASSERT_EQ(ActiveSide, side);
    const BattleEnd loaded = playOn(seed, folder + "loaded end.ygme");
    const std::string where =
        NameOf(b) + ", saved at turn " + std::to_string(turn) + " side " + std::to_string(side);
    EXPECT_TRUE(support::SameBattle(saved.groups, loaded.groups)) << where;
    EXPECT_EQ(saved.file.size(), loaded.file.size());
    EXPECT_TRUE(saved.file == loaded.file) << where;
}

// A run of seeds, then battles in which a group lost its last units between two refreshes of its
// figures after the save.
std::vector<std::uint32_t> SavedBattleSeeds() {
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = 282; seed < 314; ++seed) {
        seeds.push_back(seed);
    }
    for (std::uint32_t seed : {6849u, 25029u}) {
        seeds.push_back(seed);
    }
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeded, SavedBattles, ::testing::ValuesIn(SavedBattleSeeds()));

}  // namespace
}  // namespace yrk
