/*
 * Creates a new map while another battle is open and checks that nothing of the old battle
 * remains. The fixture supplies what the creation reads: a global terrain symbol set, a chart file
 * in a temporary folder, the map size and a scripted random stream. A shared helper opens the old
 * battle, creates the map and confirms that every scripted draw was used. The tests then look at
 * the global lists for hexes, groups, markers and terrain definitions.
 */
#include "scenario/new_map.h"

#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

namespace {

class NewMap : public support::EditorDataTest {
protected:
    void SetUp() override {
        support::EditorDataTest::SetUp();
        cwr::terrainSymbolSet = scenario::SymbolSet();
        // 90 symbols cover the highest base symbol a new map can draw here, 78, so no hex falls
        // back to symbol 0 unless a test shrinks the set.
        useTerrainSymbols(90);
        support::ByteBuilder chart;
        chart.word(300)
            .word(2)
            .text("Grass")
            .words({0, 1, 0, 0, 0})
            .text("Wood")
            .words({1, 2, 1, 20, 0});
        folder.write("symbol sets/Plains.tec", chart.bytes());
    }
    // The symbol set is global and outlives the fixture, so it is emptied for the tests that
    // follow.
    void TearDown() override { cwr::terrainSymbolSet = scenario::SymbolSet(); }

    // Replaces the whole set, so a test may call it again to change the count chosen in SetUp.
    static void useTerrainSymbols(int count) {
        cwr::terrainSymbolSet.symbols.assign(static_cast<std::size_t>(count), {});
        for (scenario::symDataType_struct& symbol : cwr::terrainSymbolSet.symbols) {
            symbol.name = "010101Plain";
        }
    }
    // An open battle, then a new 32 x 18 map drawn with base draws 0, 1, 2, 3, 4, 0, ...
    void newMapAfterAnotherBattle() {
        cwr::EditorBattle previous = support::SmallBattle();
        // Matches the chart "Plains.tec" up to the extension, which is how the new map finds its
        // terrain definitions.
        previous.terrainSetName = "Plains.yts";
        support::OpenBattle(previous);
        cwr::mapColumns = 32;
        cwr::mapRows = 18;
        std::vector<support::ScriptedRandom::Draw> draws;
        // One draw for each of the 32 * 18 = 576 hexes. The map size must be set before the call,
        // and a different number of draws would fail the test.
        for (int i = 0; i < 576; ++i) {
            draws.push_back({5, i % 5});
        }
        support::ScriptedRandom random(platform::RandomStream::Crt, draws);
        cwr::InitNewMap();
        random.expectAllUsed();
    }

    support::TempFolder folder;
    support::ProgramFolderScope program{folder.path()};
    support::RecordingEditorServices services;
};

TEST_F(NewMap, NewMapHasRandomBaseTerrainAndNothingElse) {
    newMapAfterAnotherBattle();
    EXPECT_EQ(cwr::hexCount, 576);
    ASSERT_EQ(cwr::hexList.size(), 576u);
    // The base symbol for each draw from 0 to 4, so a draw of 3 gives symbol 4.
    const int bases[] = {0, 51, 67, 4, 78};
    for (std::size_t i = 0; i < cwr::hexList.size(); ++i) {
        const cwr::hextype_struct& hex = cwr::hexList[i];
        EXPECT_EQ(hex.baseTerrain, bases[i % 5]) << i;
        // A default record is zero-filled, and 0 is a valid index, so each field meaning "none" is
        // set to -1 first. Comparing whole records then also catches a stray value in a field not
        // named here.
        cwr::hextype_struct empty;
        empty.baseTerrain = hex.baseTerrain;
        empty.overlay.fill(-1);
        empty.unitIndex = empty.structureIndex = empty.mapTextIndex = empty.objectiveIndex = -1;
        empty.reinforcementMarker = empty.caltropsSymbol = empty.stakesSymbol = -1;
        EXPECT_EQ(hex, empty) << i;
    }
    EXPECT_TRUE(cwr::unitList.empty());
    EXPECT_TRUE(cwr::structureList.empty());
    EXPECT_TRUE(cwr::objectiveList.empty());
    EXPECT_TRUE(cwr::mapTextList.empty());
    EXPECT_EQ(cwr::ViewOrigin, 0);
    EXPECT_EQ(cwr::ZoomLevel, 0);
    EXPECT_EQ(cwr::saveCount, 0);
}

// The old battle brings its own groups, so a count of exactly eight shows that they were dropped.
// Each name appears twice, first for side 1 and then for side 2.
TEST_F(NewMap, NewMapHasExactlyTheEightDefaultGroupsEvenAfterAnotherBattle) {
    newMapAfterAnotherBattle();
    const char* names[] = {"Main", "Main", "Left", "Left", "Center", "Center", "Right", "Right"};
    ASSERT_EQ(cwr::battleGroupList.size(), 8u);
    for (std::size_t g = 0; g < 8; ++g) {
        EXPECT_EQ(cwr::battleGroupList[g].name, names[g]);
        EXPECT_EQ(cwr::battleGroupList[g].side, g % 2 == 0 ? 1 : 2);
        EXPECT_EQ(cwr::battleGroupList[g].breakPoint, 30);
        EXPECT_EQ(cwr::battleGroupList[g].iconFile, "default.bmp");
    }
}

TEST_F(NewMap, NewMapReloadsTheChartAndSetsTheMarkerDefaultsOnAnEmptyTable) {
    std::array<int, cwr::markerSymbolTableSize> tableAtDefaults{};
    // Records the table at the moment the defaults are requested, then writes an entry as the real
    // service would. This shows that the table is cleared before the request and not again
    // afterwards.
    services.onMarkerSymbolDefaults = [&] {
        tableAtDefaults = cwr::MarkerSymbolTable;
        cwr::MarkerSymbolTable[10] = 122;
    };
    newMapAfterAnotherBattle();
    EXPECT_EQ(services.markerDefaultsCalls, 1);
    EXPECT_EQ(tableAtDefaults, cwr::UnsetMarkerTable());
    EXPECT_EQ(cwr::MarkerSymbolTable[10], 122);
    ASSERT_EQ(cwr::terrainDefList.size(), 2u);
    EXPECT_EQ(cwr::terrainDefList[1].displayText, "Wood");
    EXPECT_TRUE(services.informations.empty());
}

// A base symbol must be below the symbol count. With 60 symbols 51 and 4 stay while 67 and 78
// become 0; with 10 only 4 stays; with none every hex gets 0.
TEST_F(NewMap, BaseSymbolsTheTerrainSetLacksBecomeSymbolZero) {
    for (int symbols : {60, 10, 0}) {
        useTerrainSymbols(symbols);
        newMapAfterAnotherBattle();
        const int expected[][5] = {{0, 51, 0, 4, 0}, {0, 0, 0, 4, 0}, {0, 0, 0, 0, 0}};
        const int row = symbols == 60 ? 0 : symbols == 10 ? 1 : 2;
        // Ten hexes run through the five draws twice, which is enough to see each replacement.
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(cwr::hexList[i].baseTerrain, expected[row][i % 5]) << symbols << " " << i;
        }
    }
}

}  // namespace
