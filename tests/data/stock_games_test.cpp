/*
 * Loads each sample scenario of the manifest through the game's own code, then saves and restores
 * a game of it. The game keeps its state in globals, so the fixture sets them before a test and
 * clears them afterwards, and its members hold the program folder, the recording window and the
 * combat tables for the length of the test.
 */
#include "battle/files/battle_pictures.h"
#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/files/saved_game.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/symbol_sets.h"
#include "scenario/combat_tables.h"
#include "platform/core/paths.h"
#include "tests/data/stock_folder.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

// The combat tables as found, put back when the object goes: the editor's unit order on saving
// reads them, and the other tests of this program save with them as they found them.
class CombatTablesScope {
public:
    // Copies the tables by value, so this object must exist before anything rebuilds them.
    CombatTablesScope()
        : m_melee(yrk::meleeStrengthTable),
          m_fire(yrk::fireStrengthTable),
          m_meleeResults(yrk::meleeResultsTable),
          m_fireResults(yrk::fireResultsTable) {}
    ~CombatTablesScope() {
        yrk::meleeStrengthTable = m_melee;
        yrk::fireStrengthTable = m_fire;
        yrk::meleeResultsTable = m_meleeResults;
        yrk::fireResultsTable = m_fireResults;
    }

private:
    yrk::StrengthTable m_melee;
    yrk::StrengthTable m_fire;
    decltype(yrk::meleeResultsTable) m_meleeResults;
    decltype(yrk::fireResultsTable) m_fireResults;
};

// A sample battle begun in the game, as the game starts one: tables built, sets not loaded.
class SampleGame : public ::testing::TestWithParam<support::ManifestEntry> {
protected:
    // Clearing the set names makes the later checks mean something: the names found after loading
    // were put there by the load, not left by an earlier test.
    void SetUp() override {
        yrk::BuildCombatTables();
        yrk::BuildEquipmentTables();
        yrk::terrainSetName.clear();
        yrk::unitSetName.clear();
        yrk::gameSettings.ComputerSides = 3;
        scenarioPath = support::ResolvedPath(support::StockFolder(), path());
    }
    void TearDown() override {
        yrk::ClearBattleData();
        yrk::terrainSymbolSet = scenario::SymbolSet();
        yrk::unitSymbolSet = scenario::SymbolSet();
        yrk::terrainSetName.clear();
        yrk::unitSetName.clear();
        yrk::gameSettings = yrk::game_settings_struct();
        yrk::currentGamePath.clear();
        yrk::scenarioFileName.clear();
    }

    const std::string& path() const { return GetParam().fields.at(0); }

    // A member rather than a local of SetUp: it copies the tables before SetUp rebuilds them and
    // puts them back after TearDown has run.
    CombatTablesScope m_tables;
    support::ProgramFolderScope m_folder{support::StockFolder()};
    support::RecordingWindow m_window;
    std::string scenarioPath;
};

TEST_P(SampleGame, LoadsInTheGameWithItsSetsAndIconsWithoutAMessage) {
    ASSERT_TRUE(yrk::LoadBattleScenario(scenarioPath));
    EXPECT_TRUE(m_window.warnings.empty());
    EXPECT_EQ(yrk::terrainSetName, "yrkTer");
    EXPECT_EQ(yrk::unitSetName, "yrkSym");
    EXPECT_FALSE(yrk::terrainSymbolSet.symbols.empty());
    EXPECT_FALSE(yrk::unitSymbolSet.symbols.empty());
    EXPECT_FALSE(yrk::battleIconBitmap.empty());
    for (const yrk::btlgroups_struct& g : yrk::battleGroupList) {
        EXPECT_FALSE(g.icon.empty()) << g.name;
        EXPECT_FALSE(g.members.empty()) << g.name;
    }
    for (const yrk::unit_struct& u : yrk::unitList) {
        // A unit that has not arrived yet is excused; the others must start in good order.
        EXPECT_TRUE(u.status == yrk::statusNotArrived || yrk::IsInGoodOrder(u)) << u.name;
    }
}

TEST_P(SampleGame, ASavedGameOfItRestoresOverItsScenario) {
    ASSERT_TRUE(yrk::LoadBattleScenario(scenarioPath));
    // The test sets the scenario's name, the side and the turn itself before saving, since it
    // loads the battle directly instead of beginning it from the window.
    yrk::scenarioFileName = platform::BareFileName(scenarioPath).value();
    yrk::ActiveSide = 1;
    yrk::CurrentTurn = 3;
    support::TempFolder saves;
    yrk::currentGamePath = saves.file("sample.ygme");
    ASSERT_TRUE(yrk::SaveGameFile(yrk::currentGamePath));
    // Moves the turn away from the saved 3, so that finding 3 again proves it came from the file.
    yrk::CurrentTurn = 1;
    ASSERT_TRUE(yrk::RestoreGameFile(yrk::savedGameUserFile))
        << testing::PrintToString(m_window.warnings)
        << testing::PrintToString(m_window.warningDialogs);
    EXPECT_EQ(yrk::CurrentTurn, 3);
    EXPECT_TRUE(m_window.warnings.empty());
    EXPECT_TRUE(m_window.warningDialogs.empty());
}

// The second field names the test, so it must differ between scenarios and hold only characters
// that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Stock, SampleGame,
                         ::testing::ValuesIn(support::ManifestEntries("scenario")),
                         [](const auto& info) { return info.param.fields.at(1); });

}  // namespace
}  // namespace stock
