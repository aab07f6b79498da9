/*
 * Checks that a battle written by SaveGameFile comes back through RestoreGameFile, and that a file
 * that does not fit is refused with the battle unchanged. The state lives in globals, so a case
 * fills them, saves, changes or resets them, restores and compares. Replay and net files are laid
 * over the battle in memory and use fixed names; a user file is found through currentGamePath and
 * first reads its scenario again from the scenarios folder. Two battles serve: a tiny one whose
 * file is spelled out byte by byte, and a small scenario with a few turns played.
 */
#include "battle/files/saved_game.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/saved_game_format.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/segment_snapshot.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_hex_links.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "tests/battle/files/game_files_fixture.h"
#include "tests/support/battle/battle_state_lines.h"
#include "tests/support/core/scripted_random.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace yrk {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kScenarioModified =
    "Yarrowick has determined that the battle scenario from which\n"
    "this saved game was derived has been modified and no longer\n"
    "matches the saved game file. As such, the saved game file cannot\n"
    "be loaded.";

// The start of the message for a damaged file at path: it names the file with its folder.
std::string damagedPrefix(const std::string& path) {
    return "The saved game file " + path + " is damaged and cannot be loaded: ";
}

// Expected file bytes, spelled out by hand.
struct Expected {
    Bytes bytes;
    // High byte first, negative values in two's complement: 300 gives 01 2C and -1 gives FF FF.
    Expected& w(int value) {
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        return *this;
    }
    Expected& ws(std::initializer_list<int> values) {
        for (int v : values) {
            w(v);
        }
        return *this;
    }
    Expected& zeros(int words) {
        for (int i = 0; i < words; ++i) {
            w(0);
        }
        return *this;
    }
    Expected& b(int value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    // Text is stored as its bytes and one closing zero, with no length in front.
    Expected& z(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
};

// A battle in the globals: 1 unit, 1 group, no structure, a 2 x 2 map, no events.
void buildTinyBattle() {
    // Starts from reset globals, because several tests call this a second time to get back an
    // undamaged battle over one that was saved or spoiled.
    fixtures::resetGameGlobals();
    SetMapSize(2, 2);
    hexList.assign(4, hextype_struct{});
    // One row per hex: unit, wreck symbol, stakes symbol, caltrops symbol. Hex 3 names unit 0 and
    // unit 0 names hex 3; a restore refuses a file where the two disagree.
    const int stored[4][4] = {{-1, 0, -1, -1}, {-1, 40, 122, -1}, {-1, 0, -1, 12}, {0, 0, -1, -1}};
    for (std::size_t h = 0; h < 4; ++h) {
        hexList[h].unitIndex = stored[h][0];
        hexList[h].wreckSymbol = stored[h][1];
        hexList[h].stakesSymbol = stored[h][2];
        hexList[h].caltropsSymbol = stored[h][3];
        hexList[h].baseTerrain = 5;  // not stored
    }
    unit_struct u;
    u.name = "Only";
    u.activationTurn = 1;
    u.hexIndex = 3;
    u.status = 2;
    u.strengthLost = 4;
    // The file leaves this out, so a restore can measure the strength lost only against the battle
    // it is laid over: 13 lost of 12 is refused.
    u.strength = 12;  // not stored
    u.baseMorale = 70;
    u.morale = 65;
    u.missileAmmo = 3;
    u.actionPointsLeft = 5;
    u.hasMoved = 1;
    u.meleesThisSegment = 1;
    u.shotsThisSegment = 2;
    u.formation = 2;
    u.facing = 1;
    u.supplyLevel = 3;
    u.fatigue = 1;
    u.berserkTurns = 0;
    u.rallyAttempts = 1;
    u.startedInEnemyZoc = -1;
    u.strengthLostThisSegment = 2;
    u.meleeCount = 3;
    u.reservedInt1 = 7;
    u.defenderMark = 0;
    u.objectiveHex = -1;
    u.symbolIndex = 300;
    u.isGroupLeader = 1;
    u.commandRange = 6;
    u.commandRating = 2;
    u.commandingLeader = 0;
    u.opportunityFired = 1;
    u.reactionFireTaken = 0;
    u.reservedInt2 = 9;
    u.segmentStartHex = 2;
    u.battleGroup = 0;
    u.side = 1;
    u.spotted = 1;  // seen by the enemy through contact, not yet shown to the player
    u.visible = 0;
    unitList = {u};
    btlgroups_struct g;
    g.name = "Van";
    g.side = 1;
    g.GroupState = 2;
    g.rallyAttempts = 1;
    g.lastRallyTurn = 3;
    g.meleesFought = 4;
    g.holding = 1;
    g.GroupLastAction = 5;
    g.lastFallBackTurn = 2;
    g.advanceOrdered = 1;
    g.disposition = 7;  // stored plus one in the reserved word
    g.breakPoint = 33;
    g.members = {0};
    battleGroupList.push_back(g);
    turnStats[1][1] = 5;
    battleStats[1][1] = 12;
    oppositionTurnStats[2][2] = 1;
    gameSettings.leaderReplacement = {0, 1, 0};
    gameSettings.breakPoint = {0, 25, 40};
    ActiveSide = 2;
    markedHex = -1;
    SelectedUnit = 0;
    battleResult = 0;
    ViewOrigin = 0;
    ZoomLevel = 2;
    CurrentTurn = 4;
    TurnSegment = 2;
    gameSettings.ComputerSides = 3;
    gameSettings.fogOfWar = 1;
    gameSettings.AIStyle = 2;
    gameSettings.pbemGame = 0;
    SetDefaultStandingOrders();
    StandingOrders[1][20] = 7;
    // The last reserved word is written as it stands, FF FE, unlike words 2 to 5, which the save
    // fills with other settings.
    gameSettings.reservedBlock[9] = -2;
    gameSettings.armyMoraleAtStart = {0, 61, 0};
    segmentSnapshot.assign(4, hexSnapshot_struct{-1, 0, -1, 0, 0, 0, 0, 0, 0});
    // The snapshot of the unit's hex: index 0 is its number, 4 its symbol 300, 5 its status 2 and
    // 6 its facing 1, each equal to the unit's own value. An empty hex has -1 at index 0 and zeros
    // from index 4 on.
    segmentSnapshot[3] = {0, 0, -1, 0, 300, 2, 1, 0, 0};
    scenarioFileName = "/somewhere/scenarios/a.yrk";
}

Bytes expectedTinyBattle() {
    Expected e;
    // Stamp 0, one byte, then the scenario's bare name: the folder in scenarioFileName is not
    // written. Header and name take 3 + 6 = 9 bytes.
    e.w(0).b(0x2C).z("a.yrk");
    // The 34 words of the unit, in the order buildTinyBattle assigns them. Its name, strength,
    // group, side and sighting are not among them; the sighting comes at the file's end.
    e.ws({1, 3, 2, 4, 70, 65, 3, 5, 1, 1, 2, 2, 1, 3, 1, 0, 0, 0});
    e.ws({1, -1, 2, 3, 7, 0, -1, 300, 1, 6, 2, 0, 1, 0, 9, 2});
    // The nine group words end with the disposition plus one, 7 becoming 8. The break point is not
    // here but follows further down, after the loss tables.
    e.ws({2, 1, 3, 4, 1, 5, 2, 1, 8});
    e.ws({-1, 0, -1, -1, -1, 40, 122, -1, -1, 0, -1, 12, 0, 0, -1, -1});
    // Loss tables, cell by cell: turn, battle, opposition.
    for (int row = 0; row < 20; ++row) {
        for (int side = 0; side < 3; ++side) {
            int turn = 0, battle = 0, opposition = 0;
            if (row == 1 && side == 1) {
                turn = 5;
                battle = 12;
            }
            if (row == 2 && side == 2) {
                opposition = 1;
            }
            // Rows 18 and 19 of the turn table carry settings: row 18 the leader replacement of
            // each side, row 19 the break points 25 and 40. The battle's own tables in memory keep
            // zeros there.
            if (row == 18 && side == 1) {
                turn = 1;
            }
            if (row == 19) {
                turn = side == 1 ? 25 : side == 2 ? 40 : 0;
            }
            e.ws({turn, battle, opposition});
        }
    }
    // Active side, marked hex, selected unit and battle result, then the group's break point, then
    // the view origin, zoom level, turn, segment, computer sides, fog of war, AI style and
    // pbemGame.
    e.ws({2, -1, 0, 0});
    e.w(33);
    e.ws({0, 2, 4, 2, 3, 1, 2, 0});
    for (int side = 1; side <= 2; ++side) {
        // Eleven listed words and nine zeros make the 20 words stored for a side. Word 20, which
        // holds 7 for side 1, has no place in the file.
        e.ws({2, 2, 1, side == 1 ? 1 : 0, 1, 1, 0, 0, 1, 1, 0}).zeros(9);
    }
    // Words 2 to 5: weather, visibility and each side's army morale at the start, plus one.
    e.ws({0, 0, 1, 1, 62, 1}).zeros(3).w(-2);
    // The event count. With no events, the snapshot of the four hexes follows at once.
    e.w(0);
    for (int h = 0; h < 3; ++h) {
        e.ws({-1, 0, -1, 0, 0, 0, 0, 0, 0});
    }
    e.ws({0, 0, -1, 0, 300, 2, 1, 0, 0});
    // The working-state block: its tag and version; the unit's pavise, formation change and
    // raging battle marks; the group's members flag, formation orders and figures (no leader);
    // no structure, no objective; the victory points; the unit's spotted and visible flags.
    e.ws({0x5957, 2});
    e.ws({0, 0, 0});
    // Six words and 27 zeros are the group's 33. With 2 for tag and version, 3 for the unit, 2 for
    // the victory points and 2 for the sighting, the block has 42 words, or 84 bytes.
    e.ws({0, 0, 0, 0, 0, -1}).zeros(27);
    e.ws({0, 0});
    e.ws({1, 0});
    return e.bytes;
}

// The working-state block of the tiny battle's file, at its end.
constexpr std::size_t kTinyWorkingStateBytes = 2 * (2 + 3 + 33 + 2 + 2);

// Supplies the small scenario and a stretch of play to put over it. A test usually calls
// startScenario, plays, saves, and then starts or resets the battle again, so what it restores
// must come from the file and not from memory.
class SavedGameTest : public fixtures::GameFilesTest {
protected:
    std::string restorePath() const { return folder.file("saved games/yrkRestore.yrpl"); }

    // Loads the small scenario as a new battle would, every morale kept.
    void startScenario(const cwr::EditorBattle& scenario = fixtures::smallScenario()) {
        // The scenario is also written to disk on each call, because a user file reads it from
        // there again; a test that changes that file must do so after this call.
        const std::string path = writeScenario("field.yrk", scenario);
        // Loading a scenario draws random numbers. This steady source ends with the function, so a
        // test that restores a user file needs its own.
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        // A fatal failure here returns from this function alone; the calling test still runs on.
        ASSERT_TRUE(LoadBattleScenario(path));
        // Set to the bare name so that images taken before and after a restore can agree. A user
        // file restore leaves the full path here, and the tests put the bare name back before they
        // compare.
        scenarioFileName = "field.yrk";
        ActiveSide = 1;
        gameSettings.ComputerSides = 3;  // as the Begin Battle dialog sets it
    }

    // A few turns of play in the stored fields.
    static void playSomeTurns() {
        // A move takes three writes: the unit's hex, the hex left and the hex entered. Unit and
        // map then name each other, as the restore demands.
        UnitAt(0).hexIndex = fixtures::hexAt(3, 5);
        HexAt(fixtures::hexAt(3, 4)).unitIndex = -1;
        HexAt(fixtures::hexAt(3, 5)).unitIndex = 0;
        UnitAt(1).status = statusRouted;
        UnitAt(1).strengthLost = 6;
        UnitAt(2).commandingLeader = -1;
        UnitAt(3).status = statusReady;  // the reinforcement has arrived
        // The hex names the reinforcement only once it has arrived; while it waits, the unit keeps
        // its arrival hex but the hex stays free.
        HexAt(UnitAt(3).hexIndex).unitIndex = 3;
        UnitAt(3).objectiveHex = fixtures::hexAt(4, 7);
        UnitAt(3).formation = -1;  // a Ready supply unit has none
        GroupAt(1).GroupState = 3;
        GroupAt(0).breakPoint = 22;
        GroupAt(1).disposition = 3;  // the computer has ordered it into reserve
        structureList[0].supplyLevel = 1;
        structureList[0].side = 2;                     // taken by the East
        gameSettings.armyMoraleAtStart = {0, 55, 66};  // as this battle's own start drew them
        HexAt(9).wreckSymbol = 44;
        battleStats[3][2] = 4;
        CurrentTurn = 5;
        TurnSegment = 2;
        ActiveSide = 2;
        SelectedUnit = 2;
        markedHex = 17;
        ZoomLevel = 0;
        ViewOrigin = 18;
        gameSettings.leaderReplacement = {0, 1, 0};
        gameSettings.breakPoint = {0, 25, 40};
        StandingOrders[2][5] = 0;
        replay_info_struct fire;
        fire.eventType = 2;
        fire.params = {0, fixtures::hexAt(3, 5), 2, fixtures::hexAt(3, 10), -1, 0};
        fire.text = "Volley";
        fire.soundId = -1;
        fire.delay = 1;
        fire.infoLine = 1;
        replay_info_struct note;
        // A long text, so that the length of an event's text is tried well past the range of a
        // byte.
        note.text = std::string(3000, 'x');
        note.reserved = {0, 0, 0, -1};
        eventList = {fire, note};
        segmentSnapshot[5] = {1, 0, -1, 0, 12, 1, 0, 0, 0};
    }
};

// The small scenario with a pavise on the West foot.
cwr::EditorBattle paviseScenario() {
    cwr::EditorBattle b = fixtures::smallScenario();
    // The value the rout in playWorkingState takes away. A restore that gave back the scenario's
    // state would show 2 instead of 0.
    b.unitList[1].missileProtection = 2;
    return b;
}

// What play changes besides the described words, over playSomeTurns: a pavise lost in the rout,
// the marks of a formation change and a raging battle, new formation orders, group figures of
// a statistics pass the battle has since moved on from, the objective's holder and neighbours,
// the victory points. The zones of control are brought up to date, as every move leaves them.
void playWorkingState() {
    UnitAt(1).missileProtection = 0;
    UnitAt(0).formationChanged = 1;
    UnitAt(2).ragingBattle = 1;
    GroupAt(0).formationOrder = {formationSquare, formationWedge, formationSkirmish,
                                 formationLimbered};
    UpdateBattleGroupStats(0, false, true);
    UpdateBattleGroupStats(1, false, true);
    // Lowered after both passes, so the stored group figures no longer match the units. A restore
    // that worked them out again would give other values and fail the comparison.
    UnitAt(0).morale -= 7;
    VPts_struct& hill = objectiveList[0];
    hill.holderSide = 2;
    hill.holderGroup = 1;
    hill.objectiveState = 1;
    // The list and the two counts below agree: one unit, unit 2, counted under index 2.
    hill.adjacentUnits = {2};
    hill.adjacentCount = {0, 0, 1};
    hill.unitsNear = {0, 0, 1};
    victoryPoints = {0, 12, 3};
    ComputeZonesOfControl();
}

// The file as the game wrote it before the working-state block: the block left out and each
// structure's side carried in its supply word (supply + 256 x (side + 1)). The battle in memory
// is the one the file was written from.
Bytes EarlierLayout(Bytes bytes, const std::string& scenarioName) {
    namespace layout = saved_game_layout;
    // Tag and version, the words of the units and of the groups, one side per structure and two
    // victory points; the loop adds each objective with its list of neighbours, whose length
    // varies.
    std::size_t blockWords =
        2 + (layout::unitWorkingWords + layout::unitSightingWords) * unitList.size() +
        layout::groupWorkingWords * battleGroupList.size() + structureList.size() + 2;
    for (const VPts_struct& o : objectiveList) {
        blockWords += layout::objectiveWorkingWords + o.adjacentUnits.size();
    }
    bytes.resize(bytes.size() - 2 * blockWords);
    // The supply words follow the header, the name with its zero, the units and the groups. For
    // field.yrk with four units and two groups that is 3 + 9 + 1 + 2 x (34 x 4 + 9 x 2) = 321.
    std::size_t at =
        3 + scenarioName.size() + 1 +
        2 * (layout::unitWords * unitList.size() + layout::groupWords * battleGroupList.size());
    for (const base_struct& s : structureList) {
        // Supply 1 and side 2 give 1 + 256 x 3 = 769, the bytes 03 01.
        const int word = s.supplyLevel + olderStructureSideStep * (s.side + 1);
        bytes[at++] = static_cast<std::uint8_t>(word >> 8);
        bytes[at++] = static_cast<std::uint8_t>(word & 0xFF);
    }
    return bytes;
}

TEST_F(SavedGameTest, ATinyBattleIsWrittenByteForByte) {
    buildTinyBattle();
    const std::string path = folder.file("saved games/tiny.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    const Bytes written = folder.read("saved games/tiny.ygme");
    EXPECT_EQ(written, expectedTinyBattle());
    // The terms are header, name, unit, group with its break point, no structure, 26 bytes a hex
    // for its four words and nine snapshot words, 486 bytes of tables, settings and orders, and
    // the 84 of the block: 771 together.
    EXPECT_EQ(written.size(), 3u + 6 + 68 * 1 + 20 * 1 + 0 + 26 * 4 + 486 + kTinyWorkingStateBytes);
    EXPECT_EQ(turnStats[18][1], 0) << "rows 18 and 19 carry the settings in the file only";
    EXPECT_EQ(turnStats[19][2], 0);
}

TEST_F(SavedGameTest, RestoreFilesOverTheBattleInMemoryGiveItBack) {
    for (int kind : {savedGameReplay, savedGameNet}) {
        SCOPED_TRACE(kind);
        startScenario();
        playSomeTurns();
        const std::string path =
            folder.file(kind == savedGameReplay ? "saved games/yrkRestore.yrpl"
                                                : "saved games/yrkRestore.ynet");
        ASSERT_TRUE(SaveGameFile(path));
        const fixtures::BattleImage saved = fixtures::captureBattle();
        const std::vector<replay_info_struct> events = eventList;

        startScenario();  // the battle moves on (or is rolled back) in memory
        UnitAt(1).spotted = 1;
        ASSERT_TRUE(RestoreGameFile(kind));
        UnitAt(1).spotted = 0;
        EXPECT_EQ(fixtures::captureBattle(), saved);
        ASSERT_EQ(eventList.size(), 2u);
        EXPECT_EQ(eventList[0].params, events[0].params);
        EXPECT_EQ(eventList[0].text, "Volley");
        EXPECT_EQ(eventList[1].text.size(), 3000u);
        EXPECT_EQ(eventList[1].reserved[3], -1);
        EXPECT_EQ(UnitAt(2).commandingLeader, -1);
        EXPECT_EQ(markedHex, 17);
        EXPECT_TRUE(window.warningDialogs.empty());
    }
}

TEST_F(SavedGameTest, EveryRestoreGivesBackWhatPlayChangedBesidesTheDescribedWords) {
    for (int kind : {savedGameUserFile, savedGameReplay, savedGameNet}) {
        SCOPED_TRACE(kind);
        startScenario(paviseScenario());
        playSomeTurns();
        playWorkingState();
        const std::string path = kind == savedGameUserFile ? folder.file("saved games/battle.ygme")
                                 : kind == savedGameReplay
                                     ? restorePath()
                                     : folder.file("saved games/yrkRestore.ynet");
        ASSERT_TRUE(SaveGameFile(path));
        const std::vector<std::string> saved = support::BattleStateLines();

        if (kind == savedGameUserFile) {
            // A user file is restored from empty globals, since it reads its scenario itself. A
            // replay or net file leaves out such things as unit names and strengths, and needs the
            // battle already in memory.
            fixtures::resetGameGlobals();
            currentGamePath = path;
        } else {
            startScenario(paviseScenario());  // the receiver still has the pavise and the orders
            ComputeZonesOfControl();
        }
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        ASSERT_TRUE(RestoreGameFile(kind)) << testing::PrintToString(window.warningDialogs);
        if (kind != savedGameUserFile) {
            ComputeZonesOfControl();  // as the replay's and the hand-over's moves leave them
        }
        EXPECT_TRUE(support::SameBattle(saved, support::BattleStateLines()));
        EXPECT_EQ(UnitAt(1).missileProtection, 0);
        EXPECT_EQ(GroupAt(0).formationOrder[0], formationSquare);
        EXPECT_EQ(objectiveList[0].holderGroup, 1);
    }
}

TEST_F(SavedGameTest, TheStructureWordHoldsTheSupplyAloneAndItsSideIsInTheWorkingState) {
    startScenario();
    structureList[0].supplyLevel = 3;
    structureList[0].side = 2;
    ASSERT_TRUE(SaveGameFile(restorePath()));
    const Bytes bytes = folder.read("saved games/yrkRestore.yrpl");
    const std::size_t supplyAt = 3 + std::string("field.yrk").size() + 1 + 2 * (34 * 4 + 9 * 2);
    EXPECT_EQ(bytes[supplyAt] * 256 + bytes[supplyAt + 1], 3) << "a reader of the layout reads 3";
    // The block ends with the structure's side, the objective's words, the victory points and
    // the units' sighting.
    const std::size_t sideAt = bytes.size() - 2 * (1 + 9 + objectiveList[0].adjacentUnits.size() +
                                                   2 + 2 * unitList.size());
    EXPECT_EQ(bytes[sideAt] * 256 + bytes[sideAt + 1], 2);
    startScenario();
    ASSERT_TRUE(RestoreGameFile(savedGameReplay));
    EXPECT_EQ(structureList[0].supplyLevel, 3);
    EXPECT_EQ(structureList[0].side, 2);
}

TEST_F(SavedGameTest, ASavedGameOfTheEarlierLayoutStillLoads) {
    for (int kind : {savedGameUserFile, savedGameReplay}) {
        SCOPED_TRACE(kind);
        startScenario(paviseScenario());
        playSomeTurns();
        playWorkingState();
        const std::string path =
            kind == savedGameUserFile ? folder.file("saved games/earlier.ygme") : restorePath();
        ASSERT_TRUE(SaveGameFile(path));
        const std::string name =
            kind == savedGameUserFile ? "saved games/earlier.ygme" : "saved games/yrkRestore.yrpl";
        // The file is turned into the earlier layout while the played battle is still in memory,
        // because EarlierLayout takes its counts and the structure's values from there.
        folder.write(name, EarlierLayout(folder.read(name), "field.yrk"));
        const std::vector<unit_struct> units = unitList;

        startScenario(paviseScenario());
        const std::array<int, 4> scenarioOrders = GroupAt(0).formationOrder;
        if (kind == savedGameUserFile) {
            fixtures::resetGameGlobals();
            currentGamePath = path;
        }
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        ASSERT_TRUE(RestoreGameFile(kind)) << testing::PrintToString(window.warningDialogs);
        EXPECT_EQ(structureList[0].supplyLevel, 1) << "read from the supply word as written";
        EXPECT_EQ(structureList[0].side, 2);
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(unitList[i].hexIndex, units[i].hexIndex);
            EXPECT_EQ(unitList[i].status, units[i].status);
            EXPECT_EQ(unitList[i].morale, units[i].morale);
        }
        EXPECT_EQ(UnitAt(1).missileProtection, 2) << "not carried: the scenario's";
        EXPECT_EQ(GroupAt(0).formationOrder, scenarioOrders);
        const std::vector<std::string> loaded = support::BattleStateLines();
        // If these passes change nothing, the loaded figures already came from the restored units.
        // The earlier layout has no place for them, so the restore had to work them out.
        for (int group = 0; group < static_cast<int>(battleGroupList.size()); ++group) {
            UpdateBattleGroupStats(group, false, false);
        }
        EXPECT_TRUE(support::SameBattle(loaded, support::BattleStateLines()))
            << "the groups' statistics are those of the restored battle";
    }
}

TEST_F(SavedGameTest, TheTinyBattleWrittenInTheEarlierLayoutStillLoads) {
    buildTinyBattle();
    Bytes earlier = expectedTinyBattle();
    // Dropping the last 84 bytes is enough here: with no structure there is no supply word that
    // would carry a side.
    earlier.resize(earlier.size() - kTinyWorkingStateBytes);
    folder.write("saved games/yrkRestore.yrpl", earlier);
    UnitAt(0).morale = 12;
    ASSERT_TRUE(RestoreGameFile(savedGameReplay)) << testing::PrintToString(window.warningDialogs);
    EXPECT_EQ(UnitAt(0).morale, 65);
    EXPECT_EQ(GroupAt(0).breakPoint, 33);
    EXPECT_EQ(GroupAt(0).disposition, 7);
}

// What contact revealed is no line of sight: the flags come back as written. A file whose
// working-state block is of the version before them leaves them cleared, to be found again.
TEST_F(SavedGameTest, SightingComesBackAsWrittenAndAnOlderBlockLeavesItToLineOfSight) {
    namespace layout = saved_game_layout;
    for (int kind : {savedGameUserFile, savedGameReplay}) {
        SCOPED_TRACE(kind);
        startScenario();
        playSomeTurns();
        std::vector<std::pair<int, int>> written;
        for (std::size_t i = 0; i < unitList.size(); ++i) {
            // Over the four units this gives the pairs 0 0, 1 0, 0 1 and 1 1, so each combination
            // is tried and the two flags cannot be swapped unnoticed.
            unitList[i].spotted = static_cast<int>(i % 2);
            unitList[i].visible = static_cast<int>(i / 2 % 2);
            written.emplace_back(unitList[i].spotted, unitList[i].visible);
        }
        const std::string name =
            kind == savedGameUserFile ? "saved games/seen.ygme" : "saved games/yrkRestore.yrpl";
        ASSERT_TRUE(SaveGameFile(folder.file(name)));
        const Bytes bytes = folder.read(name);
        const auto sightingNow = [] {
            std::vector<std::pair<int, int>> flags;
            for (const unit_struct& u : unitList) {
                flags.emplace_back(u.spotted, u.visible);
            }
            return flags;
        };
        const auto restore = [&] {
            for (unit_struct& u : unitList) {
                // Changes the flags first, so a restore that left them as they were in memory
                // would not pass.
                u.spotted = 1 - u.spotted;
                u.visible = 1;
            }
            if (kind == savedGameUserFile) {
                currentGamePath = folder.file(name);
            }
            support::CyclingRandom steady(platform::RandomStream::Crt, {0});
            return RestoreGameFile(kind);
        };
        ASSERT_TRUE(restore()) << testing::PrintToString(window.warningDialogs);
        EXPECT_TRUE(lastRestoreKeptSighting);
        EXPECT_EQ(sightingNow(), written);

        // The same file with a block of version 1: no sighting words at its end.
        std::size_t blockWords =
            2 + (layout::unitWorkingWords + layout::unitSightingWords) * unitList.size() +
            layout::groupWorkingWords * battleGroupList.size() + structureList.size() + 2;
        for (const VPts_struct& o : objectiveList) {
            blockWords += layout::objectiveWorkingWords + o.adjacentUnits.size();
        }
        Bytes older = bytes;
        // The block starts 2 x blockWords before the end and the version is its second word.
        // Writing 1 into the low byte and taking off the sighting words must go together, since a
        // version 1 block ends at the victory points.
        const std::size_t versionAt = older.size() - 2 * blockWords + 2;
        ASSERT_EQ(older[versionAt] * 256 + older[versionAt + 1], layout::sightingVersion);
        older[versionAt + 1] = 1;
        older.resize(older.size() - 2 * layout::unitSightingWords * unitList.size());
        folder.write(name, older);
        ASSERT_TRUE(restore()) << testing::PrintToString(window.warningDialogs);
        EXPECT_FALSE(lastRestoreKeptSighting);
        // The changed flags do not survive either: what the file cannot tell is cleared, and
        // lastRestoreKeptSighting is false to say so.
        const std::vector<std::pair<int, int>> cleared(unitList.size(), {0, 0});
        EXPECT_EQ(sightingNow(), cleared);
    }
}

// While the net opponent's segment is only mirrored, a save writes the battle as it was when
// that segment began here; once this machine plays again, the battle as it stands.
TEST_F(SavedGameTest, ASaveWhileMirroringWritesTheBattleAsHandedOver) {
    startScenario();
    playSomeTurns();
    // From here on a save through SaveBattleAsHandedOver writes this kept battle, until
    // ForgetBattleAsHandedOver ends it.
    KeepBattleAsHandedOver();
    // A save brings some figures up to date in what it writes. The same is done here in memory, or
    // the image would differ from the restored battle.
    BringWrittenFiguresUpToDate();  // as the kept battle was written
    const fixtures::BattleImage handedOver = fixtures::captureBattle();
    const int mover = 1;
    const int from = UnitAt(mover).hexIndex;
    const int to = from + 1;
    ASSERT_EQ(HexAt(to).unitIndex, -1);
    HexAt(from).unitIndex = -1;  // a mirrored move: placed, nothing charged
    HexAt(to).unitIndex = mover;
    UnitAt(mover).hexIndex = to;
    const std::string path = folder.file("saved games/waiting.ygme");
    ASSERT_TRUE(SaveBattleAsHandedOver(path));
    currentGamePath = path;
    support::CyclingRandom steady(platform::RandomStream::Crt, {0});
    ASSERT_TRUE(RestoreGameFile(savedGameUserFile));
    scenarioFileName = "field.yrk";
    EXPECT_EQ(UnitAt(mover).hexIndex, from);
    EXPECT_EQ(fixtures::captureBattle(), handedOver);

    ForgetBattleAsHandedOver();
    EXPECT_FALSE(IsBattleAsHandedOverKept());
    // A change made after the keeping has ended, which the next save must include.
    UnitAt(mover).morale -= 5;
    const fixtures::BattleImage beforeTheSave = fixtures::captureBattle();
    ASSERT_TRUE(SaveBattleAsHandedOver(path));
    EXPECT_EQ(fixtures::captureBattle(), beforeTheSave) << "the save changes nothing";
    BringWrittenFiguresUpToDate();  // as the save wrote them
    const fixtures::BattleImage playing = fixtures::captureBattle();
    ASSERT_TRUE(RestoreGameFile(savedGameUserFile));
    scenarioFileName = "field.yrk";
    EXPECT_EQ(fixtures::captureBattle(), playing);
}

TEST_F(SavedGameTest, AUserFileReadsItsScenarioAgainAndLaysTheStateOverIt) {
    startScenario();
    playSomeTurns();
    const std::string path = folder.file("saved games/battle.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    const fixtures::BattleImage saved = fixtures::captureBattle();

    fixtures::resetGameGlobals();
    currentGamePath = path;
    // Set so the test can see that the restore clears it.
    mapDisplay.zoomBitmapsValid = 1;
    support::CyclingRandom steady(platform::RandomStream::Crt, {0});
    ASSERT_TRUE(RestoreGameFile(savedGameUserFile));
    EXPECT_EQ(scenarioFileName, folder.file("scenarios/field.yrk"));
    scenarioFileName = "field.yrk";
    EXPECT_EQ(fixtures::captureBattle(), saved);
    EXPECT_EQ(mapDisplay.zoomBitmapsValid, 0);
    EXPECT_EQ(gameSettings.battleName, "Test Field");
}

TEST_F(SavedGameTest, TheStoredScenarioNameIsTakenAsABareFileNameInScenarios) {
    startScenario();
    scenarioFileName = "..\\..\\field.yrk";
    const std::string path = folder.file("saved games/battle.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    Bytes bytes = folder.read("saved games/battle.ygme");
    // The nine characters start at byte 3, and the two folders in front are already gone when the
    // file is written.
    EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 12), "field.yrk");

    // A name with folders in it, as another machine might write it.
    const std::string escaping = "..\\field.yrk";
    // The new name has 12 characters instead of 9 and shifts the rest of the file by three bytes.
    // It still loads, because the later parts are read from behind the name's closing zero.
    bytes.erase(bytes.begin() + 3, bytes.begin() + 12);
    bytes.insert(bytes.begin() + 3, escaping.begin(), escaping.end());
    // A decoy where the stored name would lead from the scenarios folder. Following it would find
    // text that is no scenario and fail the restore.
    folder.write("field.yrk", std::string("not a scenario"));
    folder.write("saved games/other.ygme", bytes);
    currentGamePath = folder.file("saved games/other.ygme");
    support::CyclingRandom steady(platform::RandomStream::Crt, {0});
    ASSERT_TRUE(RestoreGameFile(savedGameUserFile));
    EXPECT_EQ(scenarioFileName, folder.file("scenarios/field.yrk"));
}

TEST_F(SavedGameTest, SettingsCarriedInTheLossTablesComeBack) {
    struct Case {
        int westBreak;
        int eastBreak;
        int westExpected;
        int eastExpected;
    };
    // Break points from 0 to 70 are taken as stored, so 70 passes while -5 and 71 both read as 30.
    const Case cases[] = {{25, 40, 25, 40}, {-5, 71, 30, 30}, {0, 70, 0, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.westBreak);
        buildTinyBattle();
        gameSettings.leaderReplacement = {0, 1, 0};
        gameSettings.breakPoint = {0, c.westBreak, c.eastBreak};
        ASSERT_TRUE(SaveGameFile(restorePath()));
        // Both settings are changed after the save, so the values checked below must come from
        // rows 18 and 19 of the file.
        gameSettings.leaderReplacement = {0, 0, 1};
        gameSettings.breakPoint = {0, 50, 50};
        StandingOrders[1][20] = 3;
        ASSERT_TRUE(RestoreGameFile(savedGameReplay));
        EXPECT_EQ(gameSettings.leaderReplacement, (std::array<int, 3>{0, 1, 0}));
        EXPECT_EQ(gameSettings.breakPoint, (std::array<int, 3>{0, c.westExpected, c.eastExpected}));
        EXPECT_EQ(StandingOrders[1][20], 3) << "word 20 is not stored";
    }
}

TEST_F(SavedGameTest, AFileLargerThanAnyBattleIsNotReadAndChangesNothing) {
    buildTinyBattle();
    ASSERT_TRUE(SaveGameFile(restorePath()));
    // The size alone, one byte over the limit, has to stop the read: the start of the file is
    // still the battle as saved.
    std::filesystem::resize_file(restorePath(), largestSavedGameBytes + 1);  // sparse
    UnitAt(0).morale = 17;
    EXPECT_FALSE(RestoreGameFile(savedGameReplay));
    EXPECT_EQ(UnitAt(0).morale, 17);
    ASSERT_EQ(window.warnings.size(), 1u);
    EXPECT_EQ(window.warnings[0], "Could not open selected file.");
}

TEST_F(SavedGameTest, NoEventsIsOneZeroWordAndReadsBackAsAnEmptyLog) {
    buildTinyBattle();
    ASSERT_TRUE(SaveGameFile(restorePath()));
    const Bytes bytes = folder.read("saved games/yrkRestore.yrpl");
    // Counted back from the end: the 84 bytes of the block, four snapshot records of nine words or
    // 18 bytes, and the two bytes of the count itself.
    const std::size_t eventCountAt = bytes.size() - kTinyWorkingStateBytes - 4 * 18 - 2;
    EXPECT_EQ(bytes[eventCountAt], 0);
    EXPECT_EQ(bytes[eventCountAt + 1], 0);
    // Three events in memory, so an empty log afterwards shows that the restore replaces the log.
    eventList.resize(3);
    ASSERT_TRUE(RestoreGameFile(savedGameReplay));
    EXPECT_TRUE(eventList.empty());
}

// Changes that make a saved game of the tiny battle unfit for it.
using Damage = std::function<void()>;
using BytesDamage = std::function<void(Bytes&)>;

TEST_F(SavedGameTest, FilesThatDoNotFitTheBattleAreRefusedAndChangeNothing) {
    // Most cases spoil the battle before it is saved, since SaveGameFile writes such values as
    // they stand; the others keep the battle and change the bytes.
    const Damage none = [] {};
    const BytesDamage intact = [](Bytes&) {};
    // The byte offsets of the tiny battle's file.
    const std::size_t eventCountAt =
        expectedTinyBattle().size() - kTinyWorkingStateBytes - 4 * 18 - 2;
    struct Case {
        const char* what;
        Damage battle;
        BytesDamage bytes;
        // Left empty, it matches whatever the message says, because an empty text is found at
        // position 0. Such a case checks the refusal and the start of the message.
        const char* named = "";  // what the message names
    };
    const Case cases[] = {
        {"one byte short", none, [](Bytes& b) { b.pop_back(); }},
        {"one byte too many", none, [](Bytes& b) { b.push_back(0); }},
        {"cut after the name", none, [](Bytes& b) { b.resize(9); }},
        {"written from a battle with another unit",
         [] {
             // The file holds no unit count, so a file with two units is found unfit when it is
             // read against a battle of one.
             unitList.push_back(unitList[0]);
             unitList[1].hexIndex = 2;
         },
         intact},
        {"written from a battle with another group",
         [] { battleGroupList.push_back(battleGroupList[0]); }, intact},
        {"a negative event count", none,
         [eventCountAt](Bytes& b) {
             // The count's two bytes become FF FF, which is -1.
             b[eventCountAt] = 0xFF;
             b[eventCountAt + 1] = 0xFF;
         }},
        {"more events than the file holds", none,
         [eventCountAt](Bytes& b) { b[eventCountAt + 1] = 3; }},
        {"a unit on hex 4 of 4", [] { unitList[0].hexIndex = 4; }, intact},
        {"a status of 6", [] { unitList[0].status = 6; }, intact},
        {"a formation of 9", [] { unitList[0].formation = 9; }, intact},
        {"a formation of -2", [] { unitList[0].formation = -2; }, intact},
        {"a commanding leader 1 of 1", [] { unitList[0].commandingLeader = 1; }, intact},
        {"an objective hex -2", [] { unitList[0].objectiveHex = -2; }, intact},
        {"a hex holding unit 1 of 1", [] { hexList[0].unitIndex = 1; }, intact},
        {"a group state of 5", [] { battleGroupList[0].GroupState = 5; }, intact},
        {"side 3 on the move", [] { ActiveSide = 3; }, intact},
        {"a marked hex 4 of 4", [] { markedHex = 4; }, intact},
        {"unit 1 of 1 selected", [] { SelectedUnit = 1; }, intact},
        {"zoom level 3", [] { ZoomLevel = 3; }, intact},
        {"a view origin off the map", [] { ViewOrigin = 4; }, intact},
        {"segment 4", [] { TurnSegment = 4; }, intact},
        {"computer sides 5", [] { gameSettings.ComputerSides = 5; }, intact},
        {"battle result 4", [] { battleResult = 4; }, intact},
        {"a move event to hex 9",
         [] {
             // Type 1 has a hex as its second parameter, and the map's last hex is 3.
             replay_info_struct e;
             e.eventType = 1;
             e.params = {0, 9, 0, 0, 0, 0};
             eventList = {e};
         },
         intact},
        {"a close combat with unit 5",
         [] {
             // Type 5 has a unit there instead, and this battle has unit 0 alone.
             replay_info_struct e;
             e.eventType = 5;
             e.params = {0, 5, 0, 0, 0, 0};
             eventList = {e};
         },
         intact},
        {"a snapshot naming unit 2", [] { segmentSnapshot[1][0] = 2; }, intact},
        {"more strength lost than the unit has", [] { unitList[0].strengthLost = 13; }, intact,
         "strength lost"},
        {"strength lost below 0", [] { unitList[0].strengthLost = -1; }, intact, "strength lost"},
        {"morale below 0", [] { unitList[0].morale = -1; }, intact, "morale"},
        {"morale above 130", [] { unitList[0].morale = 131; }, intact, "morale"},
        {"base morale above 130", [] { unitList[0].baseMorale = 200; }, intact, "base morale"},
        {"facing 2", [] { unitList[0].facing = 2; }, intact, "facing"},
        {"fatigue 5", [] { unitList[0].fatigue = 5; }, intact, "fatigue"},
        {"ammunition 5", [] { unitList[0].missileAmmo = 5; }, intact, "ammunition"},
        {"a negative reaction fire count", [] { unitList[0].reactionFireTaken = -1; }, intact,
         "reaction fire"},
        {"negative shots", [] { unitList[0].shotsThisSegment = -3; }, intact, "shots"},
        {"negative berserk turns", [] { unitList[0].berserkTurns = -1; }, intact, "berserk"},
        {"a command rating of 6", [] { unitList[0].commandRating = 6; }, intact, "command rating"},
        {"a unit whose hex names nobody", [] { hexList[3].unitIndex = -1; }, intact, "unit 0"},
        {"a unit on the hex of another",
         [] {
             // The unit still names hex 3, but hex 2 is now the one that names it, so the links
             // disagree in both directions.
             hexList[3].unitIndex = -1;
             hexList[2].unitIndex = 0;
         },
         intact, "unit 0"},
        {"a waiting unit with no hex",
         [] {
             // A waiting unit needs the hex it will arrive on. Without one it is refused, although
             // an eliminated unit may have -1 there.
             unitList[0].status = -1;
             unitList[0].hexIndex = -1;
             hexList[3].unitIndex = -1;
         },
         intact, "unit 0"},
        {"a current turn of 0", [] { CurrentTurn = 0; }, intact, "turn"},
        {"an event pause past the longest message delay",
         [] {
             // 5000 is still accepted: EveryValueTheGameItselfWritesIsReadBack loads an event with
             // that pause.
             replay_info_struct e;
             e.delay = 5001;
             eventList = {e};
         },
         intact, "event 0 has the delay 5001"},
        {"a negative event pause",
         [] {
             // An event with default values stands first, so the message must count to event 1 and
             // not just name the first.
             replay_info_struct e;
             e.delay = -1;
             eventList = {replay_info_struct{}, e};
         },
         intact, "event 1 has the delay -1"},
        {"a group break point of 30000", [] { battleGroupList[0].breakPoint = 30000; }, intact,
         "battle group 0 has the break point 30000"},
        {"a group break point of 4", [] { battleGroupList[0].breakPoint = 4; }, intact,
         "break point 4"},
        {"a snapshot status of 9", [] { segmentSnapshot[3][5] = 9; }, intact,
         "snapshot of hex 3 has the unit status 9"},
        {"a snapshot symbol below 0", [] { segmentSnapshot[3][4] = -5; }, intact, "unit symbol -5"},
        {"a snapshot facing of 2", [] { segmentSnapshot[3][6] = 2; }, intact, "unit facing 2"},
        {"a snapshot status for an empty hex", [] { segmentSnapshot[0][5] = 1; }, intact,
         "snapshot of hex 0 has the unit status 1"},
        {"a snapshot naming one unit twice",
         [] { segmentSnapshot[1] = {0, 0, -1, 0, 300, 2, 1, 0, 0}; }, intact, "a second time"},
        {"a snapshot word that is always 0", [] { segmentSnapshot[0][7] = 5; }, intact,
         "eighth word 5"},
        {"an activation turn the scenario does not give", [] { unitList[0].activationTurn = 4; },
         intact, "activation turn 4"},
        {"more supply than the unit had", [] { unitList[0].supplyLevel = 4; }, intact,
         "the supply 4"},
        {"a leader flag of 2", [] { unitList[0].isGroupLeader = 2; }, intact,
         "group leader flag 2"},
        {"a command range of 13", [] { unitList[0].commandRange = 13; }, intact,
         "command range 13"},
        {"a standing order of 4", [] { StandingOrders[1][0] = 4; }, intact,
         "standing order 0 of side 1 is 4"},
        {"a standing order in an unused word", [] { StandingOrders[2][15] = 1; }, intact,
         "standing order 15 of side 2"},
        {"a negative loss", [] { turnStats[1][1] = -3; }, intact, "turn statistics have -3"},
        {"a loss in a row no loss is kept in", [] { battleStats[12][1] = 2; }, intact, "in row 12"},
        {"an event of type 6",
         [] {
             replay_info_struct e;
             e.eventType = 6;
             eventList = {e};
         },
         intact, "event 0 has the type 6"},
        {"an event sound of 1000",
         [] {
             replay_info_struct e;
             e.soundId = 1000;
             eventList = {e};
         },
         intact, "the sound 1000"},
        {"a group's last action of 9", [] { battleGroupList[0].GroupLastAction = 9; }, intact,
         "last action 9"},
        {"a pavise the unit never had", [] { unitList[0].missileProtection = 2; }, intact,
         "the pavise 2"},
        {"a formation order the arm is never given",
         [] { battleGroupList[0].formationOrder[1] = formationSquare; }, intact,
         "formation order 4"},
        {"a group's cohesion of 150 percent", [] { battleGroupList[0].cohesionPct = 150; }, intact,
         "cohesion 150"},
        {"a group leader that is no unit", [] { battleGroupList[0].leaderUnit = 5; }, intact,
         "the leader 5"},
        {"a members flag of 2", [] { battleGroupList[0].hasMembers = 2; }, intact,
         "members flag 2"},
        {"a spotted flag of 2", [] { unitList[0].spotted = 2; }, intact, "sighting flags 2 and 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildTinyBattle();
        c.battle();
        ASSERT_TRUE(SaveGameFile(restorePath()));
        Bytes bytes = folder.read("saved games/yrkRestore.yrpl");
        c.bytes(bytes);
        folder.write("saved games/yrkRestore.yrpl", bytes);

        // Rebuilt so that the restore meets an undamaged battle, which the image taken next must
        // show unchanged afterwards.
        buildTinyBattle();
        UnitAt(0).spotted = 1;
        window.warningDialogs.clear();
        const fixtures::BattleImage before = fixtures::captureBattle();
        EXPECT_FALSE(RestoreGameFile(savedGameReplay));
        ASSERT_EQ(window.warningDialogs.size(), 1u);
        // rfind from position 0 tests the start of the message: the result 0 means it opens with
        // the path of the file.
        EXPECT_EQ(window.warningDialogs[0].rfind(damagedPrefix(restorePath()), 0), 0u)
            << window.warningDialogs[0];
        EXPECT_NE(window.warningDialogs[0].find(c.named), std::string::npos)
            << window.warningDialogs[0];
        EXPECT_EQ(fixtures::captureBattle(), before);
    }
}

TEST_F(SavedGameTest, StructureAndObjectiveWordsTheGameNeverWritesAreRefused) {
    struct Case {
        const char* what;
        Damage battle;
        const char* named;
    };
    // These words belong to structures and objectives, which the tiny battle lacks, so the small
    // scenario with its four units and two groups is used. Seven neighbours are refused because a
    // hex has six sides, and unit 4 because units run from 0 to 3.
    const Case cases[] = {
        {"a structure stock above its scenario's", [] { structureList[0].supplyLevel = 6; },
         "structure 0 has the supply 6"},
        {"a structure of no side", [] { structureList[0].side = 0; }, "the side 0"},
        {"an objective held by group 2 of 2", [] { objectiveList[0].holderGroup = 2; },
         "holding group 2"},
        {"seven units next to the objective", [] { objectiveList[0].adjacentUnits.assign(7, 0); },
         "has 7 units next to it"},
        {"an objective next to unit 4 of 4", [] { objectiveList[0].adjacentUnits = {4}; },
         "the unit 4 next to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScenario();
        c.battle();
        ASSERT_TRUE(SaveGameFile(restorePath()));
        startScenario();
        window.warningDialogs.clear();
        const fixtures::BattleImage before = fixtures::captureBattle();
        EXPECT_FALSE(RestoreGameFile(savedGameReplay));
        ASSERT_EQ(window.warningDialogs.size(), 1u);
        EXPECT_NE(window.warningDialogs[0].find(c.named), std::string::npos)
            << window.warningDialogs[0];
        EXPECT_EQ(fixtures::captureBattle(), before);
    }
}

TEST_F(SavedGameTest, AUserFileForAnotherScenarioOrStampIsRefusedWithTheBattleKept) {
    startScenario();
    const std::string path = folder.file("saved games/battle.ygme");
    // Saved once; each case then changes the scenario on disk and leaves this file alone.
    ASSERT_TRUE(SaveGameFile(path));
    currentGamePath = path;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the scenario gained a unit",
         [this] {
             cwr::EditorBattle b = fixtures::smallScenario();
             b.unitList.push_back(b.unitList[3]);
             // The copied unit would otherwise share its hex with unit 3, so it gets its own, and
             // that hex names it.
             b.unitList[4].hexIndex = fixtures::hexAt(6, 10);
             b.hexList[static_cast<std::size_t>(fixtures::hexAt(6, 10))].unitIndex = 4;
             writeScenario("field.yrk", b);
         }},
        {"the scenario lost its structure",
         [this] {
             cwr::EditorBattle b = fixtures::smallScenario();
             b.structureList.clear();
             b.hexList[static_cast<std::size_t>(fixtures::hexAt(7, 1))].structureIndex = -1;
             writeScenario("field.yrk", b);
         }},
        {"the scenario's units moved",
         [this] {
             cwr::EditorBattle b = fixtures::smallScenario();
             // Cleared first, while the unit still names its old hex. The counts stay the same in
             // this case, so the change is found through the stamp in the file's first word.
             b.hexList[static_cast<std::size_t>(b.unitList[0].hexIndex)].unitIndex = -1;
             b.unitList[0].hexIndex = fixtures::hexAt(1, 1);
             b.hexList[static_cast<std::size_t>(fixtures::hexAt(1, 1))].unitIndex = 0;
             writeScenario("field.yrk", b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the unchanged scenario back over the previous case's change, so each case differs
        // from the saved one in its own way.
        startScenario();
        // This name and the mark below are set in memory alone, so a refusal that left the
        // scenario loaded would lose them.
        gameSettings.battleName = "The battle before";
        UnitAt(0).ragingBattle = 1;
        const fixtures::BattleImage before = fixtures::captureBattle();
        c.change();
        window.warningDialogs.clear();
        // An empty script has no number to give, so the scenario must be refused before anything
        // random is drawn.
        support::ScriptedRandom noDraws(platform::RandomStream::Crt, {});
        EXPECT_FALSE(RestoreGameFile(savedGameUserFile));
        EXPECT_EQ(window.warningDialogs, std::vector<std::string>{kScenarioModified});
        EXPECT_FALSE(window.progressVisible);
        EXPECT_EQ(fixtures::captureBattle(), before);
    }
}

TEST_F(SavedGameTest, MissingFilesAreReportedWithTheirOwnMessages) {
    startScenario();
    const fixtures::BattleImage before = fixtures::captureBattle();
    currentGamePath = folder.file("saved games/none.ygme");
    EXPECT_FALSE(RestoreGameFile(savedGameUserFile));
    // A net restore takes no path from currentGamePath; its own fixed file has not been written
    // here either.
    EXPECT_FALSE(RestoreGameFile(savedGameNet));
    EXPECT_EQ(window.warnings, (std::vector<std::string>{"Could not open selected file.",
                                                         "Could not open selected file."}));

    window.warnings.clear();
    const std::string path = folder.file("saved games/battle.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    // The saved game itself can be opened, so the message names the scenario instead.
    std::filesystem::remove(folder.file("scenarios/field.yrk"));
    currentGamePath = path;
    EXPECT_FALSE(RestoreGameFile(savedGameUserFile));
    EXPECT_EQ(window.warnings,
              std::vector<std::string>{"Could not open Yarrowick Battle Scenario."});
    EXPECT_EQ(fixtures::captureBattle(), before);
}

TEST_F(SavedGameTest, AFailedWriteIsReportedAndThePreviousFileKept) {
    buildTinyBattle();
    const std::string path = folder.file("saved games/tiny.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    const Bytes previous = folder.read("saved games/tiny.ygme");
    // Makes the new contents differ from the old, or equal bytes at the end would prove nothing.
    CurrentTurn = 9;
    {
        // The fault ends with this block, before the old file is read back.
        platform::WriteFaultScope fault(100);
        EXPECT_FALSE(SaveGameFile(path));
    }
    EXPECT_EQ(window.plainMessages,
              std::vector<std::string>{"Yarrowick: Could not write file: " + path});
    EXPECT_EQ(folder.read("saved games/tiny.ygme"), previous);
}

TEST_F(SavedGameTest, EveryWeatherAndVisibilityComesBackWithTheWholeBattle) {
    const std::string path = folder.file("saved games/battle.ygme");
    for (int weather = weatherClear; weather <= weatherHeavySnow; ++weather) {
        for (int always : {0, 1}) {
            SCOPED_TRACE(weather * 10 + always);
            startScenario();
            playSomeTurns();
            // Stored plus one in a reserved word, so a value of 0 can be told from a word that was
            // never written.
            gameSettings.weather = weather;
            gameSettings.visibilityAlways = always;
            ASSERT_TRUE(SaveGameFile(path));
            const fixtures::BattleImage saved = fixtures::captureBattle();

            // With the globals reset, the weather cannot have been left over from the save.
            fixtures::resetGameGlobals();
            currentGamePath = path;
            support::CyclingRandom steady(platform::RandomStream::Crt, {0});
            ASSERT_TRUE(RestoreGameFile(savedGameUserFile));
            scenarioFileName = "field.yrk";
            EXPECT_EQ(gameSettings.weather, weather);
            EXPECT_EQ(gameSettings.visibilityAlways, always);
            EXPECT_EQ(fixtures::captureBattle(), saved);
        }
    }
}

TEST_F(SavedGameTest, AFileWithoutStoredWeatherOrVisibilityKeepsTheBattlesOwn) {
    buildTinyBattle();
    ASSERT_TRUE(SaveGameFile(restorePath()));
    Bytes bytes = folder.read("saved games/yrkRestore.yrpl");
    // The ten reserved words take 20 bytes before the event count. Bytes 4 to 7 of them are words
    // 2 and 3, weather and visibility; a 0 there means not stored and leaves the battle's own
    // value.
    const std::size_t reservedAt = bytes.size() - kTinyWorkingStateBytes - 4 * 18 - 2 - 20;
    for (std::size_t i = reservedAt + 4; i < reservedAt + 8; ++i) {
        bytes[i] = 0;  // as files written before these words were used
    }
    folder.write("saved games/yrkRestore.yrpl", bytes);
    gameSettings.weather = weatherFog;
    gameSettings.visibilityAlways = 1;
    ASSERT_TRUE(RestoreGameFile(savedGameReplay));
    EXPECT_EQ(gameSettings.weather, weatherFog);
    EXPECT_EQ(gameSettings.visibilityAlways, 1);
}

TEST_F(SavedGameTest, EveryValueTheGameItselfWritesIsReadBack) {
    struct Case {
        const char* what;
        Damage battle;
    };
    // Values close to the refused ones: ComputerSides 0 and segment 3 load here, while
    // ComputerSides 5 and segment 4 are refused in
    // FilesThatDoNotFitTheBattleAreRefusedAndChangeNothing.
    const Case cases[] = {
        {"no computer side after leaving a computer game", [] { gameSettings.ComputerSides = 0; }},
        {"the turn report between turns", [] { TurnSegment = 3; }},
        {"a waiting reinforcement",
         [] {
             unitList[0].status = statusNotArrived;
             // The hex must be freed in memory too, because the restore leaves it free and the
             // images would differ otherwise.
             hexList[3].unitIndex = -1;
         }},
        {"an eliminated unit off the map",
         [] {
             unitList[0].status = statusEliminated;
             unitList[0].hexIndex = -1;
             hexList[3].unitIndex = -1;
         }},
        {"a group that advanced and then attacked", [] { battleGroupList[0].advanceOrdered = 2; }},
        {"every pause an event is logged with",
         [] {
             eventList.clear();
             for (int delay : {0, 1, 499, 500, 3000, 4500, 5000}) {
                 replay_info_struct e;
                 e.delay = delay;
                 eventList.push_back(e);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildTinyBattle();
        c.battle();
        ASSERT_TRUE(SaveGameFile(restorePath()));
        const std::vector<replay_info_struct> events = eventList;
        const fixtures::BattleImage saved = fixtures::captureBattle();
        // Puts back the plain tiny battle, so the restore has to bring the changed value itself.
        buildTinyBattle();
        window.warningDialogs.clear();
        ASSERT_TRUE(RestoreGameFile(savedGameReplay));
        EXPECT_TRUE(window.warningDialogs.empty());
        EXPECT_EQ(fixtures::captureBattle(), saved);
        ASSERT_EQ(eventList.size(), events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(eventList[i].delay, events[i].delay);
        }
    }
}

TEST_F(SavedGameTest, AnOlderFileWithAWaitingUnitOnItsArrivalHexLoadsWithTheHexFree) {
    buildTinyBattle();
    unitList[0].status = statusNotArrived;  // hex 3 still names it, as older games wrote
    ASSERT_TRUE(SaveGameFile(restorePath()));
    buildTinyBattle();
    ASSERT_TRUE(RestoreGameFile(savedGameReplay));
    // The unit keeps its status and its arrival hex 3, but the hex no longer names it, which the
    // mismatch check accepts for a waiting unit.
    EXPECT_EQ(UnitAt(0).status, statusNotArrived);
    EXPECT_EQ(UnitAt(0).hexIndex, 3);
    EXPECT_EQ(HexAt(3).unitIndex, -1);
    EXPECT_TRUE(DescribeUnitHexMismatch().empty());
}

TEST_F(SavedGameTest, AUserFileCarriesTheStampOfItsScenario) {
    startScenario();
    const std::string path = folder.file("saved games/battle.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    Bytes bytes = folder.read("saved games/battle.ygme");
    // The stamp is the first word, high byte first. It is 0 for the tiny battle, which came from
    // no scenario file.
    EXPECT_NE(bytes[0] * 256 + bytes[1], 0);
    currentGamePath = path;
    support::CyclingRandom steady(platform::RandomStream::Crt, {0});
    EXPECT_TRUE(RestoreGameFile(savedGameUserFile)) << "the unchanged scenario is accepted";

    // A file of stamp 0, as every file written before stamps were kept, keeps the count check.
    bytes[0] = 0;
    bytes[1] = 0;
    folder.write("saved games/battle.ygme", bytes);
    cwr::EditorBattle moved = fixtures::smallScenario();
    // The same move that a stamped file is refused for; with stamp 0 just the counts are compared,
    // and they still agree.
    moved.hexList[static_cast<std::size_t>(moved.unitList[0].hexIndex)].unitIndex = -1;
    moved.unitList[0].hexIndex = fixtures::hexAt(1, 1);
    moved.hexList[static_cast<std::size_t>(fixtures::hexAt(1, 1))].unitIndex = 0;
    writeScenario("field.yrk", moved);
    window.warningDialogs.clear();
    EXPECT_TRUE(RestoreGameFile(savedGameUserFile));
    EXPECT_TRUE(window.warningDialogs.empty());
}

}  // namespace
}  // namespace yrk

namespace yrk {
namespace {

// The content stamp is taken only beside the stamp it was written with: an older game carries
// both words along from one battle's saved game into another's.
TEST_F(SavedGameTest, AContentStampIsTakenOnlyBesideTheStampItWasWrittenWith) {
    startScenario();
    const std::string path = folder.file("saved games/battle.ygme");
    ASSERT_TRUE(SaveGameFile(path));
    const Bytes written = folder.read("saved games/battle.ygme");
    // Where the two words stand: the bytes a file of another content stamp differs in.
    scenario::BinaryWriter other;
    // 0x0101 changes both bytes of the content stamp, so the first difference found below is the
    // high byte of that word and not its low one.
    WriteSavedGame(other, savedGameStamp, "field.yrk", savedGameContentStamp ^ 0x0101);
    std::size_t at = 0;
    while (at < written.size() && other.bytes()[at] == written[at]) {
        ++at;
    }
    // Two words, four bytes, have to lie inside the file from here on: the content stamp at 0 and
    // 1, the other stamp at 2 and 3.
    ASSERT_LT(at + 4, written.size());
    const Bytes scenarioBefore = folder.read("scenarios/field.yrk");
    cwr::EditorBattle moved = fixtures::smallScenario();
    // View origin, zoom and save count change the scenario's bytes, yet the saved game still loads
    // as written. That rests on the content stamp, as the cases that spoil it or its companion are
    // refused.
    moved.ViewOrigin += 2 * fixtures::hexAt(1, 0) + 2;
    moved.ZoomLevel = 2 - moved.ZoomLevel;
    ++moved.saveCount;
    writeScenario("field.yrk", moved);
    ASSERT_NE(folder.read("scenarios/field.yrk"), scenarioBefore);
    currentGamePath = path;
    struct Case {
        const char* what;
        std::size_t byte;
        bool loads;
    };
    const Case cases[] = {
        {"as written", 0, true},
        {"another content stamp", at + 1, false},
        {"beside another stamp", at + 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = written;
        // Byte 0 stands for no change; otherwise one bit of the named byte is flipped.
        if (c.byte != 0) {
            bytes[c.byte] ^= 0x40;
        }
        folder.write("saved games/battle.ygme", bytes);
        window.warningDialogs.clear();
        support::CyclingRandom steady(platform::RandomStream::Crt, {0});
        EXPECT_EQ(RestoreGameFile(savedGameUserFile), c.loads);
        EXPECT_EQ(window.warningDialogs.empty(), c.loads);
    }
}

}  // namespace
}  // namespace yrk
