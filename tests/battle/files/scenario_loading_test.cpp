/*
 * Checks how LoadBattleScenario turns a scenario file into the battle held in global state, and
 * which files it refuses. Most tests start from fixtures::smallScenario, change a field or two,
 * write the result to a temporary folder, load it, and then read globals such as unitList, HexAt
 * and battleGroupList, or the messages and calls recorded by window. Loading draws random numbers
 * for morale and some break points, so a test puts a scripted or constant random source in place
 * before it loads. Refusal tests load a good battle first and compare fixtures::captureBattle
 * before and after, which shows that a failed load leaves that battle standing.
 */
#include "battle/files/scenario_loading.h"

#include "battle/files/battle_pictures.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "platform/core/raster.h"
#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"
#include "tests/battle/files/game_files_fixture.h"
#include "tests/support/battle/unit_hex_invariant.h"
#include "tests/support/core/jpeg_encoder.h"
#include "tests/support/core/scripted_random.h"
#include "tests/support/core/synthetic_symbol_set.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace yrk {
namespace {

using fixtures::hexAt;
using Draw = support::ScriptedRandom::Draw;

// This is the whole warning when the file cannot be opened or is too large. When the reader can
// say what is wrong with the contents, a newline and that fault text follow it.
constexpr const char* kCannotOpen = "Could not open Yarrowick Battle Scenario.";
// Colours keep red in the lowest byte and blue in the highest, so 0x0000FF is red, not blue as in
// web notation. The icon tests tell files apart by these fills.
constexpr platform::Colour kRed = 0x0000FF;
constexpr platform::Colour kGreen = 0x00FF00;
constexpr platform::Colour kBlue = 0xFF0000;

// Draws that leave each unit's morale as stored: r 0 (down), by 0.
std::vector<Draw> steadyMoraleDraws(int units) {
    // Each unit takes two draws, written as a range and the value to return: the first picks the
    // direction and the second the size of the change. Three units therefore need six entries. A
    // unit whose morale ends above 100 may need a third draw, which this list does not supply.
    std::vector<Draw> draws;
    for (int i = 0; i < units; ++i) {
        draws.push_back({100, 0});
        draws.push_back({6, 0});
    }
    return draws;
}

// The steady random source in load makes repeated loads of one scenario give equal battles, so
// tests can compare whole captures. With varying morale draws two loads of the same file could
// differ.
class ScenarioLoadingTest : public fixtures::GameFilesTest {
protected:
    // Loads the battle as the given version with every morale kept.
    bool load(const cwr::EditorBattle& battle, int version = 305,
              const std::string& name = "field.yrk") {
        const std::string path = writeScenario(name, battle, version);
        // The source is not mentioned again, but it has to be alive while LoadBattleScenario runs,
        // so it must be declared before that call. A constant 0 means "down by 0" for each morale
        // roll, whatever the number of units.
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        return LoadBattleScenario(path);
    }
};

TEST_F(ScenarioLoadingTest, Version301IsRefusedWithTheOutOfDateMessageAndTheBattleKept) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    const fixtures::BattleImage before = fixtures::captureBattle();
    // The older file carries another battle name, so a loader that copied anything from it before
    // checking the version would show up in the comparison with the earlier capture.
    cwr::EditorBattle old = fixtures::smallScenario();
    old.battleName = "Old Field";
    EXPECT_FALSE(load(old, 301, "old.yrk"));
    ASSERT_EQ(window.warnings.size(), 1u);
    EXPECT_EQ(window.warnings[0],
              "Scenario Version out of date. Update the scenario in Campwright.");
    EXPECT_EQ(fixtures::captureBattle(), before);
}

TEST_F(ScenarioLoadingTest, AMissingFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    const fixtures::BattleImage before = fixtures::captureBattle();
    EXPECT_FALSE(LoadBattleScenario(folder.file("scenarios/none.yrk")));
    EXPECT_EQ(window.warnings, std::vector<std::string>{kCannotOpen});
    EXPECT_EQ(fixtures::captureBattle(), before);
}

TEST_F(ScenarioLoadingTest, AFileBeyondTheLargestScenarioIsRefusedBeforeReading) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    const fixtures::BattleImage before = fixtures::captureBattle();
    const std::string path = writeScenario("huge.yrk", fixtures::smallScenario(), 305);
    // The file starts as a valid version 305 scenario and is then stretched to one byte more than
    // 16 MiB, so its size is what gets it refused. The expected warning is the bare message with
    // no fault text, as for a file that is missing.
    std::filesystem::resize_file(path, (std::uintmax_t{16} << 20) + 1);
    window.warnings.clear();
    EXPECT_FALSE(LoadBattleScenario(path));
    EXPECT_EQ(window.warnings, std::vector<std::string>{kCannotOpen});
    EXPECT_EQ(fixtures::captureBattle(), before);
}

TEST_F(ScenarioLoadingTest, EachVersionReadsItsGroupFields) {
    writeBitmap("icons/groups/flag.bmp", kRed);
    writeBitmap("icons/groups/default.bmp", kGreen);
    struct Case {
        int version;
        int releaseProximity;
        std::string iconFile;
        platform::Colour icon;
    };
    // The icon name is read from version 303 on and the release proximity from 305 on. In a 302
    // file the name stays empty and the group falls back to default.bmp, hence green; before 305
    // the proximity is 0 although the fixture's groups carry 3.
    const Case cases[] = {
        {302, 0, "", kGreen},
        {303, 0, "flag.bmp", kRed},
        {304, 0, "flag.bmp", kRed},
        {305, 3, "flag.bmp", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(load(fixtures::smallScenario(), c.version));
        ASSERT_EQ(battleGroupList.size(), 2u);
        for (const btlgroups_struct& g : battleGroupList) {
            EXPECT_EQ(g.releaseProximity, c.releaseProximity);
            EXPECT_EQ(g.iconFile, c.iconFile);
            EXPECT_EQ(g.icon.pixel(0, 0), c.icon);
        }
        // The unit count and the second group's break point have to come out the same for each
        // version. A field read in a layout that lacks it would shift what follows and spoil the
        // second group.
        EXPECT_EQ(unitList.size(), 4u);
        EXPECT_EQ(battleGroupList[1].breakPoint, 40);
    }
}

TEST_F(ScenarioLoadingTest, TheFileBecomesABattleReadyForTurnOne) {
    cwr::EditorBattle b = fixtures::smallScenario();
    // This unit is on the field and must end up with facing 1, while the next one is given the
    // same facing and must keep it because it has not arrived yet.
    b.unitList[2].facing = 0;  // East leader with its back to the West
    b.unitList[3].facing = 0;  // a reinforcement is not turned
    // Zero is stored in three hex fields but is treated differently: for caltrops it means none
    // and becomes -1, while the reinforcement marker and the stakes symbol keep 0 as a real value.
    // Hex 6 shows that a non-zero caltrops symbol passes through unchanged.
    b.hexList[5].caltropsSymbol = 0;
    b.hexList[6].caltropsSymbol = 31;
    b.hexList[5].reinforcementMarker = 0;
    b.hexList[5].stakesSymbol = 0;
    ASSERT_TRUE(load(b));

    EXPECT_EQ(gameSettings.battleName, "Test Field");
    EXPECT_EQ(battleIconName, "field.bmp");
    EXPECT_EQ(LastTurn, 12);
    EXPECT_EQ(FirstSide, 2);
    // Sides are numbered 1 for the West and 2 for the East, and per-side arrays are indexed by
    // that number directly.
    EXPECT_EQ(factionNames[1], "Westmen");
    EXPECT_EQ(factionNames[2], "Eastfolk");
    EXPECT_EQ(historyText[0], "A field.");
    EXPECT_EQ(historyText[99], "The end.");
    EXPECT_EQ(factionColourIndex[1], 1);
    EXPECT_EQ(factionColourIndex[2], 3);
    EXPECT_EQ(window.count("LoadCounterImages(1,3)"), 1);
    // The lower-case hexAt turns a pair of map coordinates into a hex index, while HexAt fetches
    // the hex record for an index. The two appear nested further down, so mixing them up is easy.
    EXPECT_EQ(ViewOrigin, hexAt(2, 2));
    EXPECT_EQ(ZoomLevel, 1);
    EXPECT_EQ(CurrentTurn, 1);
    EXPECT_EQ(TurnSegment, 1);
    EXPECT_EQ(mapDisplay.columns, 16);
    EXPECT_EQ(mapDisplay.rows, 9);
    EXPECT_EQ(hexList.size(), 144u);
    // The caption uses the file name without its extension, "field" from field.yrk, and not the
    // battle name "Test Field" stored inside. It stays in place after a successful load, whereas
    // the progress bar is hidden.
    EXPECT_EQ(window.terrainLineCaptions[3], "Loading Battle: field");
    EXPECT_FALSE(window.progressVisible);

    ASSERT_EQ(unitList.size(), 4u);
    // The value 1 is a ready unit and -1 a reinforcement still to arrive. Unit 3 is the waiting
    // one, which is why it differs from the others in formation and facing as well.
    const std::vector<int> status = {1, 1, 1, -1};
    // Ready units take their group's formation order; the reinforcement keeps open order.
    const std::vector<int> formation = {2, 2, 2, 1};
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        SCOPED_TRACE(i);
        const unit_struct& u = unitList[i];
        EXPECT_EQ(u.status, status[i]);
        EXPECT_EQ(u.baseMorale, u.morale);
        EXPECT_EQ(u.formation, formation[i]);
        EXPECT_EQ(u.actionPointsLeft, 8);
        EXPECT_EQ(u.strengthLost, 0);
        EXPECT_EQ(u.combatWeapon, 3);
    }
    EXPECT_EQ(unitList[0].name, "West Leader");
    EXPECT_EQ(unitList[1].morale, 100);
    // Units 0 and 1 share a group, and a group keeps one leader. The earlier unit keeps the flag,
    // and the other is then placed under its command, as commandingLeader 0 shows.
    EXPECT_EQ(unitList[1].isGroupLeader, 0) << "a second leader flag is cleared";
    EXPECT_EQ(unitList[0].isGroupLeader, 1);
    EXPECT_EQ(unitList[1].commandingLeader, 0);
    EXPECT_EQ(unitList[2].facing, 1) << "turned towards the nearest enemy";
    EXPECT_EQ(unitList[3].facing, 0);
    EXPECT_EQ(unitList[0].facing, 0);

    ASSERT_EQ(battleGroupList.size(), 2u);
    // Members are unit indices, and a reinforcement belongs to its group from the start: unit 3 is
    // listed although it stands on no hex yet.
    EXPECT_EQ(battleGroupList[0].members, (std::vector<int>{0, 1}));
    EXPECT_EQ(battleGroupList[1].members, (std::vector<int>{2, 3}));
    // The first entry of this order is 2, which is the formation the three ready units were found
    // in above.
    EXPECT_EQ(battleGroupList[0].formationOrder, (std::array<int, 4>{2, 3, 6, 8}));
    EXPECT_EQ(battleGroupList[0].GroupState, 1);
    EXPECT_EQ(gameSettings.armyMoraleAtStart[1], 80);
    EXPECT_EQ(gameSettings.armyMoraleAtStart[2], 60);
    EXPECT_EQ(StandingOrders[1][3], 1);
    EXPECT_EQ(StandingOrders[2][3], 0);

    ASSERT_EQ(structureList.size(), 1u);
    EXPECT_EQ(structureList[0].unsetWord, 7);
    EXPECT_EQ(structureList[0].supplyLevel, 5);
    EXPECT_EQ(structureList[0].moveCost, 2);
    EXPECT_EQ(structureList[0].defenceModifier, 3);
    EXPECT_EQ(structureList[0].elevation, 1);
    ASSERT_EQ(objectiveList.size(), 1u);
    EXPECT_EQ(objectiveList[0].name, "Hill");
    EXPECT_EQ(objectiveList[0].points, 10);
    ASSERT_EQ(mapTextList.size(), 1u);
    EXPECT_EQ(mapTextList[0].fontSize, (std::array<std::uint8_t, 3>{8, 10, 12}));
    EXPECT_EQ(mapTextList[0].colour, 0x112233);
    ASSERT_EQ(terrainDefList.size(), 1u);
    EXPECT_EQ(terrainDefList[0].displayText, "Open");

    EXPECT_EQ(HexAt(5).caltropsSymbol, -1) << "no caltrops";
    EXPECT_EQ(HexAt(6).caltropsSymbol, 31);
    EXPECT_EQ(HexAt(5).reinforcementMarker, 0);
    EXPECT_EQ(HexAt(5).stakesSymbol, 0);
    EXPECT_EQ(HexAt(hexAt(7, 1)).structureIndex, 0);
    EXPECT_EQ(HexAt(hexAt(3, 4)).unitIndex, 0);
    // With no map picture in the folder the elevation display is switched on. The map picture test
    // shows the opposite setting when a picture is found.
    EXPECT_EQ(showElevation, 1);
    EXPECT_EQ(mapDisplay.mapPictureLoaded, 0);
}

TEST_F(ScenarioLoadingTest, AWaitingReinforcementStandsOnNoHexButKeepsItsArrivalHex) {
    const cwr::EditorBattle b = fixtures::smallScenario();
    // The arrival hex is taken from the scenario before loading, because the unit must keep the
    // index while the hex itself is freed. Code that follows unit to hex must therefore look at
    // the status first: for a waiting unit the link does not run both ways.
    const int arrival = b.unitList[3].hexIndex;
    ASSERT_TRUE(load(b));
    EXPECT_EQ(UnitAt(3).status, statusNotArrived);
    EXPECT_EQ(UnitAt(3).hexIndex, arrival);
    EXPECT_EQ(HexAt(arrival).unitIndex, -1);
    EXPECT_EQ(UnitAt(3).commandingLeader, -1) << "in no leader's range until it arrives";
    EXPECT_EQ(UnitAt(1).commandingLeader, 0);
    EXPECT_TRUE(support::UnitsAndHexesAgree());
}

TEST_F(ScenarioLoadingTest, MoraleIsDrawnAsEachUnitIsRead) {
    struct Case {
        const char* what;
        int morale;
        int troopClass;
        std::vector<Draw> draws;
        int expected;
    };
    // The first draw, 0 to 99, raises morale when above 50 and lowers it otherwise; the second, 0
    // to 5, is the amount. So 60 with 51 and 5 gives 65, and with 50 and 5 gives 55. A result over
    // 100 is replaced by 90 plus a third draw, here 90 + 8 = 98, unless the troop class is 5,
    // which keeps 103. Exactly 100 takes no third draw.
    const Case cases[] = {
        {"above 50 goes up", 60, 2, {{100, 51}, {6, 5}}, 65},
        {"50 goes down", 60, 2, {{100, 50}, {6, 5}}, 55},
        {"a non-Hero above 100 gets 90..98", 100, 2, {{100, 99}, {6, 3}, {9, 8}}, 98},
        {"a Hero keeps it", 100, 5, {{100, 99}, {6, 3}}, 103},
        {"100 itself is kept", 100, 4, {{100, 99}, {6, 0}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cwr::EditorBattle b = fixtures::smallScenario();
        b.unitList[0].morale = c.morale;
        b.unitList[0].troopClass = c.troopClass;
        const std::string path = writeScenario("field.yrk", b);
        std::vector<Draw> draws = c.draws;
        const std::vector<Draw> others = steadyMoraleDraws(3);
        // The other three units' draws follow those of unit 0, including its possible third draw.
        // If the loader read all units first and rolled morale afterwards in separate passes, the
        // script would be out of step.
        draws.insert(draws.end(), others.begin(), others.end());
        support::ScriptedRandom random(platform::RandomStream::Crt, draws);
        ASSERT_TRUE(LoadBattleScenario(path));
        // Catches a loader that draws too few numbers, which the morale values alone might not
        // reveal because the remaining draws change nothing.
        random.expectAllUsed();
        EXPECT_EQ(unitList[0].morale, c.expected);
        EXPECT_EQ(unitList[0].baseMorale, c.expected);
    }
}

TEST_F(ScenarioLoadingTest, BreakPointsOutsideFiveToSeventyAreDrawnAfresh) {
    struct Case {
        int stored;
        std::vector<Draw> draws;
        int expected;
    };
    // Here the size is drawn first and the direction second, the reverse of morale. Both redrawn
    // values fit 25 plus or minus the first draw plus one: 25 + 3 = 28 when the second draw is
    // above 50, and 25 - 9 = 16 when it is not. The limits 5 and 70 are themselves valid and take
    // no draw.
    const Case cases[] = {
        {4, {{9, 2}, {100, 51}}, 28},
        {71, {{9, 8}, {100, 50}}, 16},
        {5, {}, 5},
        {70, {}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        cwr::EditorBattle b = fixtures::smallScenario();
        b.battleGroupList[0].breakPoint = c.stored;
        const std::string path = writeScenario("field.yrk", b);
        // Break points are drawn after the morale of all four units, so eight morale draws come
        // first. The second group's 40 is in range and must use none.
        std::vector<Draw> draws = steadyMoraleDraws(4);
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        support::ScriptedRandom random(platform::RandomStream::Crt, draws);
        ASSERT_TRUE(LoadBattleScenario(path));
        random.expectAllUsed();
        EXPECT_EQ(battleGroupList[0].breakPoint, c.expected);
        EXPECT_EQ(battleGroupList[1].breakPoint, 40);
    }
}

TEST_F(ScenarioLoadingTest, StartingDisruptedDropsTheFormationExceptForHeavyGuns) {
    cwr::EditorBattle b = fixtures::smallScenario();
    b.unitList[0].startsDisrupted = 1;
    b.unitList[1].startsDisrupted = 1;
    b.unitList[1].missileWeapon = 12;  // a heavy gun
    // Unit 3 is a reinforcement, so this flag tests which state wins: waiting to arrive takes
    // precedence over starting disrupted.
    b.unitList[3].startsDisrupted = 1;
    ASSERT_TRUE(load(b));
    EXPECT_EQ(unitList[0].status, statusDisrupted);
    EXPECT_EQ(unitList[0].formation, formationNone);
    EXPECT_EQ(unitList[1].status, statusDisrupted);
    EXPECT_EQ(unitList[1].formation, formationOpenOrder);
    EXPECT_EQ(unitList[3].status, statusNotArrived) << "a reinforcement still has to arrive";
    EXPECT_EQ(unitList[2].status, statusReady);
}

using BattleDamage = std::function<void(cwr::EditorBattle&)>;
using BytesDamage = std::function<void(std::vector<std::uint8_t>&)>;

TEST_F(ScenarioLoadingTest, FilesThatDoNotHoldTogetherAreRefusedWithTheEditorsFaultAndWithoutHarm) {
    // The unit count follows the version, saveCount, the two names and maxTurns.
    const std::size_t unitCountAt = 2 + 2 + 11 + 10 + 2;
    const BattleDamage none = [](cwr::EditorBattle&) {};
    const BytesDamage intact = [](std::vector<std::uint8_t>&) {};
    struct Case {
        const char* what;
        BattleDamage battle;
        BytesDamage bytes;
    };
    const Case cases[] = {
        {"a negative unit count", none,
         [&](std::vector<std::uint8_t>& bytes) {
             bytes[unitCountAt] = 0xFF;
             bytes[unitCountAt + 1] = 0xFE;
         }},
        {"a unit count beyond the file", none,
         [&](std::vector<std::uint8_t>& bytes) { bytes[unitCountAt] = 0x7F; }},
        {"a map wider than 160 columns",
         [](cwr::EditorBattle& b) {
             // The hex list is resized along with the map, to 161 * 9 = 1449 entries, so that the
             // file agrees with itself and the width is what breaks the rule. The case with 8 rows
             // does the same.
             b.mapColumns = 161;
             b.hexList.resize(161 * 9);
         },
         intact},
        {"a map of 8 rows",
         [](cwr::EditorBattle& b) {
             b.mapRows = 8;
             b.hexList.resize(16 * 8);
         },
         intact},
        {"a unit off the map", [](cwr::EditorBattle& b) { b.unitList[0].hexIndex = 144; }, intact},
        {"a hex naming unit 4 of 4", [](cwr::EditorBattle& b) { b.hexList[9].unitIndex = 4; },
         intact},
        {"a hex naming structure 1 of 1",
         [](cwr::EditorBattle& b) { b.hexList[9].structureIndex = 1; }, intact},
        {"an objective off the map", [](cwr::EditorBattle& b) { b.objectiveList[0].hexIndex = -1; },
         intact},
        {"a unit in group 2 of 2", [](cwr::EditorBattle& b) { b.unitList[3].battleGroup = 2; },
         intact},
        {"a melee weapon row 14", [](cwr::EditorBattle& b) { b.unitList[1].combatWeapon = 14; },
         intact},
        {"a colour style of 8", [](cwr::EditorBattle& b) { b.factionColourIndex[1] = 8; }, intact},
        {"a file cut short", none, [](std::vector<std::uint8_t>& bytes) { bytes.pop_back(); }},
        {"a strength of 0", [](cwr::EditorBattle& b) { b.unitList[0].strength = 0; }, intact},
        {"a morale of 4", [](cwr::EditorBattle& b) { b.unitList[0].morale = 4; }, intact},
        {"a morale of 126", [](cwr::EditorBattle& b) { b.unitList[2].morale = 126; }, intact},
        {"a facing of 2", [](cwr::EditorBattle& b) { b.unitList[0].facing = 2; }, intact},
        {"a command rating of -6", [](cwr::EditorBattle& b) { b.unitList[0].commandRating = -6; },
         intact},
        {"action points of -1", [](cwr::EditorBattle& b) { b.unitList[0].actionPoints = -1; },
         intact},
        {"a victory value of 101", [](cwr::EditorBattle& b) { b.unitList[1].victoryValue = 101; },
         intact},
        {"a command range of 13", [](cwr::EditorBattle& b) { b.unitList[0].commandRange = 13; },
         intact},
        {"two hexes naming one unit", [](cwr::EditorBattle& b) { b.hexList[9].unitIndex = 0; },
         intact},
        {"two units on one hex",
         [](cwr::EditorBattle& b) { b.unitList[1].hexIndex = b.unitList[0].hexIndex; }, intact},
        {"two units on a hex that names neither",
         [](cwr::EditorBattle& b) {
             // Both hexes are cleared before unit 1 is moved, because its old hex can be found
             // only through the index that the last step overwrites. With no hex naming either
             // unit, the clash shows up solely in the units' own positions, so a check of the
             // hexes alone would miss it.
             b.hexList[static_cast<std::size_t>(b.unitList[1].hexIndex)].unitIndex = -1;
             b.hexList[static_cast<std::size_t>(b.unitList[0].hexIndex)].unitIndex = -1;
             b.unitList[1].hexIndex = b.unitList[0].hexIndex;
         },
         intact},
    };
    ASSERT_TRUE(load(fixtures::smallScenario()));
    // One capture serves all the cases, so damage left behind by any refused file would also fail
    // the cases after it.
    const fixtures::BattleImage before = fixtures::captureBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.warnings.clear();
        cwr::EditorBattle b = fixtures::smallScenario();
        b.battleName = "Broken";
        c.battle(b);
        std::vector<std::uint8_t> bytes = support::ScenarioBytesOfVersion(b, 305);
        c.bytes(bytes);
        folder.write("scenarios/broken.yrk", bytes);
        std::string editorFault;
        // The editor's reader works on the same bytes and supplies the expected fault text. The
        // game must refuse the same files and repeat that text, so changing a rule or its wording
        // in one place and not the other fails here.
        scenario::BinaryReader editorIn(bytes);
        EXPECT_FALSE(cwr::ReadScenario(editorIn, {}, {}, &editorFault)) << "the editor refuses it";
        // The script is empty, so a file has to be refused before the first morale or break point
        // draw.
        support::ScriptedRandom noDraws(platform::RandomStream::Crt, {});
        EXPECT_FALSE(LoadBattleScenario(folder.file("scenarios/broken.yrk")));
        const std::string message =
            editorFault.empty() ? std::string(kCannotOpen) : kCannotOpen + ("\n" + editorFault);
        EXPECT_EQ(window.warnings, std::vector<std::string>{message});
        EXPECT_FALSE(window.progressVisible);
        // The loads in this test start with the caption of the successful load still showing, so a
        // refused load has to blank it as well as hide the progress bar.
        EXPECT_EQ(window.terrainLineCaptions[3], "");
        EXPECT_EQ(fixtures::captureBattle(), before);
    }
}

TEST_F(ScenarioLoadingTest, FilesTheEditorOpensTheGameOpensToo) {
    struct Case {
        const char* what;
        BattleDamage battle;
        std::function<void()> check;
        // This member comes last and has a default, so the rows that do not need it can leave it
        // out.
        std::vector<std::string> legacyGroupNames = {};
    };
    // These files are imperfect but accepted, and the loader repairs them without a warning. A
    // missing link from hex to unit is restored, strength 21 is cut to 20, ammunition 5 and -2 are
    // brought to 3 and 0, and a view origin off the map becomes 0. A hex that names the wrong
    // unit, by contrast, is refused in the test above.
    const Case cases[] = {
        {"a unit whose hex names nobody",
         [](cwr::EditorBattle& b) {
             b.hexList[static_cast<std::size_t>(b.unitList[0].hexIndex)].unitIndex = -1;
         },
         [] { EXPECT_EQ(HexAt(UnitAt(0).hexIndex).unitIndex, 0) << "the link is mended"; }},
        {"a waiting unit whose hex names nobody",
         [](cwr::EditorBattle& b) {
             b.hexList[static_cast<std::size_t>(b.unitList[3].hexIndex)].unitIndex = -1;
         },
         [] {
             EXPECT_EQ(UnitAt(3).status, statusNotArrived);
             EXPECT_EQ(HexAt(UnitAt(3).hexIndex).unitIndex, -1) << "free until it arrives";
         }},
        {"a strength of 21", [](cwr::EditorBattle& b) { b.unitList[0].strength = 21; },
         [] { EXPECT_EQ(UnitAt(0).strength, 20); }},
        {"ammunition 5 and -2",
         [](cwr::EditorBattle& b) {
             b.unitList[0].missileAmmo = 5;
             b.unitList[1].missileAmmo = -2;
         },
         [] {
             EXPECT_EQ(UnitAt(0).missileAmmo, 3);
             EXPECT_EQ(UnitAt(1).missileAmmo, 0);
         }},
        {"a view origin off the map", [](cwr::EditorBattle& b) { b.ViewOrigin = 144; },
         [] { EXPECT_EQ(ViewOrigin, 0); }},
        {"group names of an older file",
         [](cwr::EditorBattle&) {},
         [] { EXPECT_EQ(battleGroupList.size(), 2u); },
         {"Old Guard", "Van"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.warnings.clear();
        cwr::EditorBattle b = fixtures::smallScenario();
        c.battle(b);
        const std::vector<std::uint8_t> bytes =
            support::ScenarioBytesOfVersion(b, 305, c.legacyGroupNames);
        folder.write("scenarios/edited.yrk", bytes);
        scenario::BinaryReader editorIn(bytes);
        std::string editorFault;
        EXPECT_TRUE(cwr::ReadScenario(editorIn, {}, {}, &editorFault)) << editorFault;
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        ASSERT_TRUE(LoadBattleScenario(folder.file("scenarios/edited.yrk")))
            << ::testing::PrintToString(window.warnings);
        EXPECT_TRUE(window.warnings.empty());
        // Checked for each row, since a repair of one side of the unit and hex link must leave the
        // other side matching.
        EXPECT_TRUE(support::UnitsAndHexesAgree());
        c.check();
    }
}

TEST_F(ScenarioLoadingTest, IconNamesAreReducedToBareFileNames) {
    writeBitmap("x", kRed);
    writeBitmap("y.bmp", kRed);
    writeBitmap("icons/battle/sword.bmp", kGreen);
    writeBitmap("icons/groups/default.bmp", kGreen);
    cwr::EditorBattle b = fixtures::smallScenario();
    // One name uses backslashes and the other forward slashes, and both must lose their directory
    // part. Followed literally from icons/battle and icons/groups, they would reach the red files
    // at the top of the folder.
    b.battleIcon = "..\\..\\x";
    b.battleGroupList[0].iconFile = "../../y.bmp";
    ASSERT_TRUE(load(b));
    EXPECT_EQ(battleIconBitmap.pixel(0, 0), kGreen) << "the sword, not the file above";
    EXPECT_EQ(window.battleIconImage, battleIconBitmap);
    EXPECT_EQ(battleGroupList[0].icon.pixel(0, 0), kGreen);

    // Once files with the bare names x and y.bmp exist in the icon folders they are picked up.
    // That shows the names were shortened and looked up, not simply rejected in favour of the
    // fallback icons.
    writeBitmap("icons/battle/x", kBlue);
    writeBitmap("icons/groups/y.bmp", kBlue);
    ASSERT_TRUE(load(b));
    EXPECT_EQ(battleIconBitmap.pixel(0, 0), kBlue);
    EXPECT_EQ(battleGroupList[0].icon.pixel(0, 0), kBlue);
    EXPECT_EQ(battleGroupList[1].icon.pixel(0, 0), kGreen) << "flag.bmp is missing";
}

TEST_F(ScenarioLoadingTest, EveryGroupGetsTheIconItsOwnLoadWouldGive) {
    writeBitmap("icons/groups/flag.bmp", kRed);
    writeBitmap("icons/groups/blue.bmp", kBlue);
    writeBitmap("icons/groups/default.bmp", kGreen);
    const std::string names[] = {
        "", "flag.bmp", "blue.bmp", "missing.bmp", "../../blue.bmp", "default.bmp"};
    cwr::EditorBattle b = fixtures::smallScenario();
    const auto group = b.battleGroupList[0];
    for (int k = 0; k < 40; ++k) {
        if (static_cast<std::size_t>(k) >= b.battleGroupList.size()) {
            b.battleGroupList.push_back(group);
        }
        // The formula mixes the six names so that repeats are spread out: k = 0 to 7 gives 0, 1,
        // 2, 4, 5, 0, 2, 3. Groups with the same name, and names that end in the fallback,
        // therefore come up again after other icons have been loaded in between.
        b.battleGroupList[static_cast<std::size_t>(k)].iconFile = names[(k * 7 + k / 3) % 6];
    }
    ASSERT_TRUE(load(b));
    ASSERT_EQ(battleGroupList.size(), 40u);
    std::vector<platform::Raster> loaded;
    for (const btlgroups_struct& g : battleGroupList) {
        // The icons are set aside first because LoadGroupIcon below loads into the same groups,
        // and the comparison needs the results of the full load.
        loaded.push_back(g.icon);
    }
    for (int k = 0; k < 40; ++k) {
        LoadGroupIcon(k);
        EXPECT_EQ(loaded[static_cast<std::size_t>(k)],
                  battleGroupList[static_cast<std::size_t>(k)].icon)
            << k << " " << battleGroupList[static_cast<std::size_t>(k)].iconFile;
        // Two empty icons would compare equal, so this makes sure that each group really received
        // a picture, be it its own or the default.
        EXPECT_FALSE(loaded[static_cast<std::size_t>(k)].empty()) << k;
    }
}

// Even default.bmp is absent here. Missing icons do not fail the load; they leave empty rasters,
// which code that draws them must expect.
TEST_F(ScenarioLoadingTest, WithoutAnyIconFileTheIconsStayEmpty) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_TRUE(battleIconBitmap.empty());
    EXPECT_TRUE(battleGroupList[0].icon.empty());
}

TEST_F(ScenarioLoadingTest, SetsAreReadOnlyWhenTheScenarioNamesOthers) {
    support::SyntheticSymbolSet terrain;
    terrain.names = {"0101 Grass", "0701 Ford"};
    support::SyntheticSymbolSet units;
    units.names = {"Foot", "Horse"};
    terrain.writeTo(folder, "Plains", 1);
    units.writeTo(folder, "Troops", 2);
    cwr::EditorBattle b = fixtures::smallScenario();
    b.terrainSetName = "Plains";
    b.unitSetName = "Troops";
    scenario::tecdefs_struct ford;
    ford.displayText = "Ford";
    // A cost of 3 is stored for Ford so that the 0 expected after loading can come only from the
    // loader's adjustment for its symbol. Grass keeps its stored cost of 1.
    ford.moveCost = 3;
    b.terrainDefList.push_back(ford);

    ASSERT_TRUE(load(b));
    EXPECT_EQ(terrainSetChanged, 1);
    EXPECT_EQ(unitSetChanged, 1);
    EXPECT_EQ(terrainSymbolSet.symbols.size(), 2u);
    EXPECT_EQ(unitSymbolSet.symbols.size(), 2u);
    EXPECT_TRUE(window.warnings.empty());
    EXPECT_EQ(terrainDefList[1].moveCost, 0) << "transition terrain is not entered";
    EXPECT_EQ(terrainDefList[0].moveCost, 1);

    // With the files gone, the second load can succeed without a warning only if it keeps the
    // symbol sets already in memory. The recorded calls are cleared so that the progress bar count
    // covers this load alone.
    std::filesystem::remove_all(folder.file("symbol sets"));
    window.calls.clear();
    ASSERT_TRUE(load(b));
    EXPECT_EQ(terrainSetChanged, 0);
    EXPECT_EQ(unitSetChanged, 0);
    EXPECT_TRUE(window.warnings.empty()) << "no set was opened again";
    EXPECT_EQ(window.count("SetProgressBar"), 2) << "from 10 straight to hidden";
    EXPECT_EQ(terrainSymbolSet.symbols.size(), 2u);

    // Only the unit set is renamed, so the terrain set must stay untouched. The changed flag is
    // set although the new set cannot be opened, and the load as a whole still succeeds with a
    // warning.
    b.unitSetName = "Others";
    ASSERT_TRUE(load(b));
    EXPECT_EQ(unitSetChanged, 1);
    EXPECT_EQ(terrainSetChanged, 0);
    EXPECT_EQ(window.warnings, std::vector<std::string>{"Could not open symbol control file."});
}

// A battle holds its set names in Windows-1252; the sets' files are found under the names' UTF-8
// spelling, under the bytes older editors wrote, and in another case.
TEST_F(ScenarioLoadingTest, SetsNamedBeyondAsciiOpenFromTheirFiles) {
    const struct {
        const char* what;
        const char* terrainFile;
        const char* unitFile;
    } cases[] = {
        {"UTF-8", "H\xC3\xB6he \xE2\x82\xAC", "\xC3\x84rmel"},
        {"Windows-1252 bytes", "H\xF6he \x80", "\xC4rmel"},
        {"another case", "H\xC3\x96HE \xE2\x82\xAC", "\xC3\xA4RMEL"},
    };
    support::SyntheticSymbolSet terrain;
    terrain.names = {"0101 Grass", "0701 Ford"};
    support::SyntheticSymbolSet units;
    units.names = {"Foot", "Horse", "Guns", "Wagon"};
    cwr::EditorBattle b = fixtures::smallScenario();
    b.terrainSetName = "H\xF6he \x80";
    b.unitSetName = "\xC4rmel";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.file("symbol sets"));
        terrain.writeTo(folder, c.terrainFile, 1);
        units.writeTo(folder, c.unitFile, 2);
        // A set whose name matches the one in memory is not read again. Clearing both names forces
        // each case to find its files, where otherwise the later cases would pass on the sets from
        // the first.
        terrainSetName.clear();
        unitSetName.clear();
        window.warnings.clear();
        ASSERT_TRUE(load(b));
        // The streamed part is evaluated only when the expectation fails, and then the list has at
        // least one entry, so front() is valid.
        EXPECT_TRUE(window.warnings.empty()) << window.warnings.front();
        // The name is kept in the battle's own Windows-1252 spelling whichever file matched, so it
        // can be compared with the next scenario's name.
        EXPECT_EQ(terrainSetName, b.terrainSetName);
        EXPECT_EQ(terrainSymbolSet.symbols.size(), 2u);
        EXPECT_EQ(unitSymbolSet.symbols.size(), 4u);
    }
}

TEST_F(ScenarioLoadingTest, ASetWhoseSheetFailsIsNotTakenAndIsTriedAgainNextTime) {
    support::SyntheticSymbolSet units;
    units.names = {"Foot", "Horse"};
    units.writeTo(folder, "Troops", 2);
    support::SyntheticSymbolSet bigger;
    bigger.names = {"Foot", "Horse", "Guns"};
    bigger.writeTo(folder, "Bigger", 2);
    cwr::EditorBattle b = fixtures::smallScenario();
    b.unitSetName = "Troops";
    ASSERT_TRUE(load(b));
    ASSERT_EQ(unitSymbolSet.symbols.size(), 2u);

    const std::string sheet = folder.file("symbol sets/Bigger-u2.bmp");
    // The sheet's bytes are read before the file is removed, so that the same set can be made
    // whole again later in the test.
    const std::vector<std::uint8_t> kept = folder.read("symbol sets/Bigger-u2.bmp");
    std::filesystem::remove(sheet);
    b.unitSetName = "Bigger";
    window.warnings.clear();
    load(b);
    EXPECT_FALSE(window.warnings.empty());
    EXPECT_EQ(unitSymbolSet.symbols.size(), 2u) << "the old list stays with its old sheets";
    // The old name has to stay along with the old symbols. Were "Bigger" recorded after the
    // failure, the next load would see an unchanged name and skip the set even though its sheet is
    // back.
    EXPECT_EQ(unitSetName, "Troops");

    folder.write("symbol sets/Bigger-u2.bmp", kept);
    ASSERT_TRUE(load(b));
    EXPECT_EQ(unitSetName, "Bigger");
    EXPECT_EQ(unitSymbolSet.symbols.size(), 3u) << "the set is tried again";
}

TEST_F(ScenarioLoadingTest, ADamagedOrEmptyControlFileIsRefusedWithAMessageNamingIt) {
    support::SyntheticSymbolSet units;
    units.names = {"Foot", "Horse"};
    units.writeTo(folder, "Troops", 2);
    cwr::EditorBattle b = fixtures::smallScenario();
    b.unitSetName = "Troops";
    ASSERT_TRUE(load(b));
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"cut short",
         [this, &units] {
             std::vector<std::uint8_t> bytes = units.controlFileBytes();
             bytes.resize(bytes.size() / 2);
             // A complete set is written first and its control file is then overwritten with the
             // first half of the bytes. The sheets are thus in place, and the control file is the
             // one thing wrong.
             units.writeTo(folder, "Other", 2);
             folder.write("symbol sets/Other.yus", bytes);
         }},
        {"without symbols", [this] { support::SyntheticSymbolSet().writeTo(folder, "Other", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        // Each failure leaves "Troops" as the current set, so "Other" still counts as a new name
        // in the second case and is opened again.
        b.unitSetName = "Other";
        window.warnings.clear();
        load(b);
        ASSERT_EQ(window.warnings.size(), 1u);
        EXPECT_EQ(window.warnings[0], "The symbol control file " +
                                          folder.file("symbol sets/Other.yus") + " is damaged.");
        EXPECT_EQ(unitSetName, "Troops");
        EXPECT_EQ(unitSymbolSet.symbols.size(), 2u);
    }
}

TEST_F(ScenarioLoadingTest, TheJpegMapPictureWinsOverTheBitmap) {
    folder.write("scenarios/map images/field.jpg",
                 support::EncodeJpeg(platform::Raster(8, 6, kRed), false, 95));
    // The bitmap is 4 pixels wide and the JPEG 8, so the width tells which one was loaded without
    // relying on colours, which JPEG compression can alter. Removing the files one by one then
    // walks through the fallback: JPEG, bitmap, no picture.
    writeBitmap("scenarios/map images/field.bmp", kBlue, 4, 3);
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_EQ(mapDisplay.mapPictureLoaded, 1);
    EXPECT_EQ(showElevation, 0);
    EXPECT_EQ(mapDisplay.mapPicture.width(), 8);

    std::filesystem::remove(folder.file("scenarios/map images/field.jpg"));
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_EQ(mapDisplay.mapPicture.width(), 4);

    std::filesystem::remove(folder.file("scenarios/map images/field.bmp"));
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_TRUE(mapDisplay.mapPicture.empty());
    EXPECT_EQ(mapDisplay.mapPictureLoaded, 0);
    EXPECT_EQ(showElevation, 1);
}

TEST_F(ScenarioLoadingTest, LoadingAgainStartsFromTheFileAloneNotTheBattleBefore) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    const fixtures::BattleImage first = fixtures::captureBattle();
    // The running battle is marked in its units, hexes, groups, statistics and selection, all with
    // values that a fresh load does not give. Anything the loader forgets to reset will then
    // differ from the first capture or fail the separate checks at the end.
    for (unit_struct& u : unitList) {
        u.ragingBattle = 1;
        u.savedFormation = 4;
        u.groupFireTarget = 1;
        u.spotted = 1;
        u.hasMoved = 1;
        u.commandingLeader = -1;
    }
    HexAt(3).wreckSymbol = 40;
    HexAt(3).flashMark = 1;
    battleGroupList[0].lastRallyTurn = 5;
    // Unit 3 belongs to the other group, so the loader has to rebuild the member lists from the
    // units instead of adding to what is there.
    battleGroupList[0].members.push_back(3);
    eventList.push_back(replay_info_struct{});
    battleResult = 2;
    battleStats[1][1] = 9;
    SelectedUnit = 2;
    markedHex = 7;
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_EQ(fixtures::captureBattle(), first);
    EXPECT_TRUE(eventList.empty());
    EXPECT_EQ(SelectedUnit, -1);
    EXPECT_EQ(markedHex, -1);
}

TEST_F(ScenarioLoadingTest, ThePreviousResultIsGoneBeforeTheStartingPointsAreCounted) {
    ASSERT_TRUE(load(fixtures::smallScenario()));
    // The loader counts starting points while setting up the new battle, so the old result must be
    // cleared before that step. If it were cleared afterwards, battleResult would still read 0
    // here, but points from the last battle could remain in the totals and turn statistics checked
    // below.
    battleResult = 11;  // the West won the last battle by morale and took the objective
    victoryPoints = {0, 10, 0};
    ASSERT_TRUE(load(fixtures::smallScenario()));
    EXPECT_EQ(battleResult, 0);
    EXPECT_EQ(victoryPoints[1], 0);
    EXPECT_EQ(turnStats[10][1], 0);
    EXPECT_EQ(oppositionTurnStats[10][1], 0);
}

}  // namespace
}  // namespace yrk
