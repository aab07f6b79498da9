/*
 * Checks the global battle records through the calls that save, restore, clear and index them, and
 * through two rule lookups. Tests that need a map build a 16 x 9 battle with BattleFixture, change
 * the globals directly and read them back. The snapshot tests alter the live data between saving
 * and restoring, so a backup that shared storage with it, or a restore that missed a field, would
 * be noticed.
 */
#include "battle/state/battle_records.h"

#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/rules/sight.h"
#include "battle/rules/victory_points.h"
#include "tests/support/battle/battle_fixture.h"
#include "battle/files/saved_game.h"
#include "battle/rules/movement_range.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;

TEST(BattleRecords, UnitSnapshotIsADeepCopy) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, battle.hex(2, 2));
    UnitAt(unit).adjacentEnemies = {4, 5};
    UnitAt(unit).name = "Archers";
    SaveUnitSnapshot();
    // One change grows a vector and the other replaces a string; neither may show through in the
    // backup.
    UnitAt(unit).adjacentEnemies.push_back(6);
    UnitAt(unit).name = "Changed";
    EXPECT_EQ(unitListBackup[0].adjacentEnemies, (std::vector<int>{4, 5}));
    EXPECT_EQ(unitListBackup[0].name, "Archers");
    RestoreUnitSnapshot();
    EXPECT_EQ(UnitAt(unit).adjacentEnemies, (std::vector<int>{4, 5}));
    EXPECT_EQ(UnitAt(unit).name, "Archers");
}

TEST(BattleRecords, HexSnapshotRestoresTheHexesAndTheirSightMarks) {
    support::BattleFixture battle(16, 9);
    const int viewer = battle.addUnit(1, battle.hex(4, 2));
    const int target = battle.addUnit(2, battle.hex(4, 8));
    int screen = 0;
    // This line of sight is drawn before the snapshot, so its marks are part of the saved state.
    ASSERT_TRUE(HasLineOfSight(viewer, target, -1, screen));
    SaveHexSnapshot();
    HexAt(battle.hex(1, 1)).wreckSymbol = 7;
    // A second line, to a bare hex instead of a unit, changes the marks after the snapshot, giving
    // the restore something to undo.
    ASSERT_TRUE(HasLineOfSight(viewer, -1, battle.hex(1, 8), screen));
    RestoreHexSnapshot();
    EXPECT_EQ(HexAt(battle.hex(1, 1)).wreckSymbol, 0);
    EXPECT_EQ(HexAt(battle.hex(4, 8)).losMark, 1);
    // The next test clears the restored marks as well as its own.
    ASSERT_TRUE(HasLineOfSight(viewer, -1, battle.hex(7, 8), screen));
    for (int h = 0; h < mapDisplay.hexCount; ++h) {
        // Compares in both directions: a listed hex must carry mark 1 and an unlisted one 0, so a
        // mark left over from the restored line would fail here.
        const bool onLine = std::find(mapDisplay.losHexes.begin(), mapDisplay.losHexes.end(), h) !=
                            mapDisplay.losHexes.end();
        EXPECT_EQ(HexAt(h).losMark, onLine ? 1 : 0) << h;
    }
}

// Nothing of the forgotten battle names its hexes: the turn panel's score, worked out after net
// play ended or a new battle failed to load, finds no objective on a hex that is gone.
TEST(BattleRecords, ClearBattleDataTwiceLeavesTheSameEmptyState) {
    support::BattleFixture battle(16, 9);
    battle.addUnit(1, 3);
    battle.addGroup(1);
    battle.addStructure(1, battle.hex(5, 5));
    VPts_struct objective;
    objective.hexIndex = battle.hex(8, 4);
    objectiveList.push_back(objective);
    eventList.push_back({});
    // Both start as plausible indices so that the reset to -1 is a visible change.
    SelectedUnit = 0;
    markedHex = 5;
    // The second pass clears a battle that is already empty, which must work just as well and give
    // the same result.
    for (int pass = 0; pass < 2; ++pass) {
        ClearBattleData();
        EXPECT_EQ(SelectedUnit, -1);
        EXPECT_EQ(markedHex, -1);
        EXPECT_EQ(mapDisplay.mapLoaded, 0);
        EXPECT_TRUE(hexList.empty());
        EXPECT_TRUE(unitList.empty());
        EXPECT_TRUE(eventList.empty());
        EXPECT_TRUE(battleGroupList.empty());
        EXPECT_TRUE(structureList.empty());
        EXPECT_TRUE(objectiveList.empty());
        EXPECT_NO_THROW(ComputeVictoryPoints());
    }
}

TEST(BattleRecords, StandingOrdersDefaultsDifferOnlyInWordThree) {
    // The filler 9 occurs in neither expected list, so a word that the defaults failed to write
    // would stay 9 and fail the comparison.
    StandingOrders[1].fill(9);
    StandingOrders[2].fill(9);
    SetDefaultStandingOrders();
    // The lists differ at index 3, counted from 0: side 1 has 1 there and side 2 has 0.
    const standingOrders_t side1 = {2, 2, 1, 1, 1, 1, 0, 0, 1, 1, 0};
    const standingOrders_t side2 = {2, 2, 1, 0, 1, 1, 0, 0, 1, 1, 0};
    EXPECT_EQ(StandingOrders[1], side1);
    EXPECT_EQ(StandingOrders[2], side2);
}

TEST(BattleRecords, VisibilityRangeByWeatherRefusesAnUnknownWeather) {
    EXPECT_EQ(VisibilityRangeOfWeather(weatherClear), 60);
    EXPECT_EQ(VisibilityRangeOfWeather(weatherFog), 5);
    EXPECT_EQ(VisibilityRangeOfWeather(weatherHeavySnow), 10);
    // A code outside the known weathers must throw rather than give some default range.
    EXPECT_THROW(VisibilityRangeOfWeather(6), std::out_of_range);
    EXPECT_THROW(VisibilityRangeOfWeather(-1), std::out_of_range);
}

TEST(BattleRecords, CheckedAccessRefusesIndicesOutsideTheLists) {
    support::BattleFixture battle(16, 9);
    // No unit or group was added, so index 0 is already past the end of both lists. The map has
    // 144 hexes, which makes 143 the last valid index and 144 the first refused one.
    EXPECT_THROW(UnitAt(0), std::out_of_range);
    EXPECT_THROW(HexAt(-1), std::out_of_range);
    EXPECT_THROW(HexAt(16 * 9), std::out_of_range);
    EXPECT_THROW(GroupAt(0), std::out_of_range);
}

}  // namespace
