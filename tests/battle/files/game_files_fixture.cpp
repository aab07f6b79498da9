/*
 * Provides the shared setup for tests that load, save and restore battles. One function builds a
 * small scenario in the editor's types, another copies the running game's globals into an image
 * that can be compared, and a third puts those globals back to their start values. The fixture
 * resets them both before and after a test, because state kept in globals would otherwise leak
 * into the next one. Its write helpers turn scenarios and single-colour pictures into files below
 * the temporary program folder.
 */
#include "tests/battle/files/game_files_fixture.h"

#include "battle/files/battle_pictures.h"
#include "battle/state/battle_records.h"
#include "battle/files/data_folders.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "battle/files/saved_game_format.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/segment_snapshot.h"
#include "battle/state/symbol_sets.h"
#include "platform/core/images.h"
#include "scenario/record_operations.h"
#include "scenario/binary_io.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/scenario/scenario_bytes.h"

namespace fixtures {

// Records and hexes refer to each other by index: a unit, structure, objective or text names its
// hex, and that hex holds the record's place in its list. Both sides must be filled in together,
// so anything added here needs its hex entry as well.
cwr::EditorBattle smallScenario() {
    cwr::EditorBattle b;
    b.battleName = "Test Field";
    b.battleIcon = "field.bmp";
    b.maxTurns = 12;
    b.initiativeSide = 2;
    b.weatherCode = 1;
    b.breakPoint = {30, 30};
    b.factionName = {"Westmen", "Eastfolk"};
    b.factionColourIndex = {1, 3};
    b.historyText[0] = "A field.";
    // Only entries 0 and 99 are filled, so text that moved to another position would be noticed.
    b.historyText[99] = "The end.";
    b.mapColumns = kColumns;
    b.mapRows = kRows;
    b.ViewOrigin = hexAt(2, 2);
    b.ZoomLevel = 2;
    // The hexes must exist before addUnit runs, since it writes into this list. There are 16 * 9 =
    // 144 of them.
    b.hexList.assign(kColumns * kRows, cwr::EmptyHex(0));
    scenario::tecdefs_struct open;
    open.displayText = "Open";
    open.elevation = 1;
    open.moveCost = 1;
    b.terrainDefList = {open};

    const auto addUnit = [&b](const std::string& name, int side, int group, int hex, int leader) {
        cwr::unit_struct u;
        u.name = name;
        u.side = side;
        u.battleGroup = group;
        u.hexIndex = hex;
        u.activationTurn = 1;
        u.unitType = 1;
        u.troopClass = 2;
        u.strength = 20;
        u.morale = 60;
        u.combatWeapon = 3;
        u.armour = 1;
        u.shield = 1;
        u.actionPoints = 8;
        u.victoryValue = 2;
        u.isGroupLeader = leader;
        // Only units flagged as leaders get a command range; the others have 0.
        u.commandRange = leader != 0 ? 6 : 0;
        // Side 1 gets facing 0 and side 2 facing 1.
        u.facing = side - 1;
        u.personalitySymbol = -1;
        // The list's size before push_back is the index the unit is about to get, so the link is
        // written first. West Leader at row 3, column 4 puts index 0 into hex 3 * 16 + 4 = 52.
        b.hexList[static_cast<std::size_t>(hex)].unitIndex = static_cast<int>(b.unitList.size());
        b.unitList.push_back(u);
    };
    addUnit("West Leader", 1, 0, hexAt(3, 4), 1);
    addUnit("West Foot", 1, 0, hexAt(4, 4), 1);
    // Overrides by index depend on the order of the addUnit calls: 1 is West Foot here, and 3 is
    // East Reserve below.
    b.unitList[1].morale = 100;
    addUnit("East Leader", 2, 1, hexAt(3, 10), 1);
    addUnit("East Reserve", 2, 1, hexAt(5, 10), 0);
    b.unitList[3].activationTurn = 3;

    // Side 1 is pushed first and so becomes group 0, side 2 group 1, matching the group numbers
    // passed to addUnit above.
    for (int side = 1; side <= 2; ++side) {
        cwr::btlgroups_struct g;
        g.name = side == 1 ? "Van" : "Rear";
        g.side = side;
        g.breakPoint = side == 1 ? 30 : 40;
        g.releaseProximity = 3;
        g.formation = {2, 3, 6, 1, 0, 0, 0, 0, 0};
        g.iconFile = "flag.bmp";
        b.battleGroupList.push_back(g);
    }

    cwr::base_struct camp;
    camp.name = "Camp";
    camp.side = 1;
    camp.reserved1 = 7;
    camp.supplyLevel = 5;
    camp.hexIndex = hexAt(7, 1);
    camp.moveCost = 2;
    camp.elevation = 1;
    camp.defenceModifier = 3;
    b.structureList = {camp};
    b.hexList[static_cast<std::size_t>(camp.hexIndex)].structureIndex = 0;

    cwr::VPts_struct hill;
    hill.name = "Hill";
    hill.hexIndex = hexAt(4, 7);
    hill.markerSymbol = 9;
    hill.points = 10;
    b.objectiveList = {hill};
    b.hexList[static_cast<std::size_t>(hill.hexIndex)].objectiveIndex = 0;

    cwr::mapText_struct label;
    label.hexIndex = 0;
    label.text = "North";
    label.fontName = "Arial";
    label.colour = 0x112233;
    label.fontSize = {8, 10, 12};
    label.levelFlags = {1, 1, 0};
    label.style = 0x10;
    b.mapTextList = {label};
    b.hexList[0].mapTextIndex = 0;
    return b;
}

// Combines the bytes of a saved game with values read straight from the globals. The values carry
// no labels and are compared by position, so their order is free but must be the same for both
// images. A new piece of state can be covered by appending it to names or words.
BattleImage captureBattle() {
    BattleImage image;
    scenario::BinaryWriter out;
    // The stamp is the one already held in the globals rather than a new one, so images taken
    // before and after an operation can be compared.
    yrk::WriteSavedGame(out, yrk::savedGameStamp, yrk::scenarioFileName);
    image.savedGame = out.bytes();
    // Faction data is read at 1 and 2, the numbers of the two sides.
    image.names = {yrk::gameSettings.battleName,
                   yrk::factionNames[1],
                   yrk::factionNames[2],
                   yrk::historyText[0],
                   yrk::battleIconName,
                   yrk::terrainSetName,
                   yrk::unitSetName,
                   yrk::scenarioFileName};
    for (const yrk::unit_struct& u : yrk::unitList) {
        image.names.push_back(u.name);
        image.words.insert(image.words.end(),
                           {u.side, u.battleGroup, u.strength, u.combatWeapon, u.actionPoints,
                            u.ragingBattle, u.savedFormation, u.groupFireTarget, u.spotted});
    }
    for (const yrk::btlgroups_struct& g : yrk::battleGroupList) {
        image.names.push_back(g.name);
        // A picture enters the image as its width only, so an icon of another width shows up as a
        // difference.
        image.words.insert(image.words.end(),
                           {g.side, g.releaseProximity, g.disposition, g.icon.width()});
        image.words.insert(image.words.end(), g.members.begin(), g.members.end());
    }
    for (const yrk::hextype_struct& h : yrk::hexList) {
        image.words.insert(image.words.end(),
                           {h.baseTerrain, h.structureIndex, h.objectiveIndex, h.mapTextIndex});
    }
    for (const yrk::tecdefs_struct& t : yrk::terrainDefList) {
        image.names.push_back(t.displayText);
        image.words.push_back(t.moveCost);
    }
    for (const yrk::base_struct& s : yrk::structureList) {
        image.words.insert(image.words.end(), {s.side, s.supplyLevel});
    }
    // Of the objectives and map texts, words holds these counts and the indices collected from the
    // hexes above, not the fields of the records.
    image.words.insert(image.words.end(), {static_cast<int>(yrk::structureList.size()),
                                           static_cast<int>(yrk::objectiveList.size()),
                                           static_cast<int>(yrk::mapTextList.size()),
                                           yrk::mapDisplay.columns,
                                           yrk::mapDisplay.rows,
                                           yrk::LastTurn,
                                           yrk::FirstSide,
                                           yrk::factionColourIndex[1],
                                           yrk::factionColourIndex[2],
                                           yrk::battleIconBitmap.width(),
                                           yrk::showElevation,
                                           yrk::mapDisplay.mapPictureLoaded,
                                           yrk::gameSettings.armyMoraleAtStart[1],
                                           yrk::gameSettings.breakPoint[1],
                                           yrk::gameSettings.leaderReplacement[2],
                                           yrk::gameSettings.weather,
                                           yrk::gameSettings.visibilityAlways,
                                           yrk::gameSettings.fogOfWar,
                                           yrk::gameSettings.AIStyle,
                                           yrk::gameSettings.ComputerSides,
                                           yrk::gameSettings.pbemGame});
    return image;
}

// Puts back each global by hand, so a new global that the tests change has to be added here too,
// or its value carries over into the next test.
void resetGameGlobals() {
    yrk::ClearBattleData();
    yrk::structureList.clear();
    yrk::objectiveList.clear();
    yrk::terrainDefList.clear();
    yrk::mapTextList.clear();
    yrk::segmentSnapshot.clear();
    yrk::terrainSymbolSet = scenario::SymbolSet();
    yrk::unitSymbolSet = scenario::SymbolSet();
    yrk::terrainSetName.clear();
    yrk::unitSetName.clear();
    // Assigning a freshly made struct resets its fields in one go, including those added to it
    // later; the same holds for gameSettings.
    yrk::mapDisplay = yrk::mapDisplay_struct();
    yrk::gameSettings = yrk::game_settings_struct();
    yrk::StandingOrders = {};
    yrk::turnStats = {};
    yrk::battleStats = {};
    yrk::oppositionTurnStats = {};
    yrk::factionNames = {"", "", ""};
    yrk::historyText = {};
    yrk::battleResult = 0;
    yrk::victoryPoints = {};
    yrk::ActiveSide = 0;
    yrk::CurrentTurn = 0;
    yrk::TurnSegment = 0;
    yrk::LastTurn = 0;
    yrk::FirstSide = 0;
    yrk::ZoomLevel = 0;
    yrk::ViewOrigin = 0;
    yrk::scenarioFileName.clear();
    yrk::currentGamePath.clear();
    yrk::savedGameStamp = 0;
    yrk::savedGameContentStamp = 0;
    yrk::battleIconName.clear();
    yrk::battleIconBitmap = platform::Raster();
    yrk::factionColourIndex = {};
    // The one plain number here whose start value is 1 rather than 0.
    yrk::showElevation = 1;
}

// The members are built before this body runs, so the program folder already points at the
// temporary one when the writable folders are made.
GameFilesTest::GameFilesTest() {
    support::EnsureEquipmentTables();
    resetGameGlobals();
    // EXPECT is used because the ASSERT macros return from the function on failure, which a
    // constructor does not allow.
    EXPECT_TRUE(yrk::EnsureWritableFolders());
}

GameFilesTest::~GameFilesTest() {
    // Runs while the recording window and the temporary folder still exist, since members are
    // destroyed only after this body.
    resetGameGlobals();
}

std::string GameFilesTest::writeScenario(const std::string& name, const cwr::EditorBattle& battle,
                                         int version) const {
    // The same battle can be written in different format versions, so tests can load older files
    // without keeping any on disk.
    folder.write("scenarios/" + name, support::ScenarioBytesOfVersion(battle, version));
    return folder.file("scenarios/" + name);
}

void GameFilesTest::writeBitmap(const std::string& relative, std::uint32_t colour, int width,
                                int height) const {
    std::vector<std::uint8_t> bytes;
    // A failed ASSERT ends only this helper, before any file is written; the calling test carries
    // on. It also requires the helper to return void.
    ASSERT_TRUE(platform::EncodeBmp(platform::Raster(width, height, colour),
                                    platform::BmpDepth::Bits24, bytes));
    folder.write(relative, bytes);
}

}  // namespace fixtures
