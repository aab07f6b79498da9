/*
 * Checks how a battle turns into scenario bytes and back, and what a save or load does around
 * that. The first half works in memory: a battle from SmallBattle is changed, turned into bytes,
 * and given to Read, whose result is compared or expected to be empty. The second half puts files
 * into a temporary folder and drives LoadScenarioFile and SaveScenarioFile, which work on global
 * state such as the open battle, its path and the selected hex. Those tests set up the globals
 * before the call and afterwards examine them together with the file and the recorded messages.
 */
#include "scenario/scenario_file.h"

#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/record_operations.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>

namespace {

using support::ByteBuilder;
using support::EditorDataTest;
using support::SmallBattle;

// Calls the writer directly, so the save count goes out as it stands, 7 for SmallBattle, where
// SaveScenarioFile would raise it to 8. It also lets a test obtain the bytes of a faulty battle,
// such as one whose hex names structure 40, for the reader to refuse.
std::vector<std::uint8_t> Written(const cwr::EditorBattle& battle) {
    scenario::BinaryWriter out;
    cwr::WriteScenario(battle, out);
    return out.bytes();
}

// The reader receives the terrain entries and the marker table of the open battle and nothing else
// of it. An empty result means that the bytes were refused, so callers assert the optional before
// they look into it.
std::optional<cwr::EditorBattle> Read(const std::vector<std::uint8_t>& bytes,
                                      const cwr::EditorBattle& open = cwr::EditorBattle{}) {
    scenario::BinaryReader in(bytes);
    return cwr::ReadScenario(in, open.terrainDefList, open.MarkerSymbolTable);
}

// The battle as a file before version 300 holds it: hex references counted from 1.
cwr::EditorBattle WithOneBasedHexReferences(cwr::EditorBattle battle) {
    // Adding 1 turns the -1 that stands for no reference into 0, and a reference to unit 0 into 1.
    // The battle is passed by value, so the caller keeps its zero-based references for comparing.
    for (cwr::hextype_struct& hex : battle.hexList) {
        ++hex.unitIndex;
        ++hex.structureIndex;
        ++hex.mapTextIndex;
        ++hex.objectiveIndex;
    }
    return battle;
}

// The tests for versions 299 to 301 pass two names here, and those for 302 and 304 pass none. For
// a version below 300 the caller must first apply WithOneBasedHexReferences, as this function
// leaves the hexes alone.
std::optional<cwr::EditorBattle> ReadVersion(const cwr::EditorBattle& battle, int version,
                                             const std::vector<std::string>& names = {}) {
    return Read(support::ScenarioBytesOfVersion(battle, version, names));
}

class ScenarioFile : public EditorDataTest {};

TEST_F(ScenarioFile, WrittenFileHasTheVersion305LayoutByteForByte) {
    const cwr::EditorBattle battle = SmallBattle();
    EXPECT_EQ(Written(battle), support::ScenarioBytesOfVersion(battle, 305));
}

TEST_F(ScenarioFile, TinyBattleStartsWithTheHandLaidHeader) {
    cwr::EditorBattle battle = SmallBattle();
    const std::vector<std::uint8_t> bytes = Written(battle);
    // Laid out by hand: version 305, save count 7, name, icon and turn limit 24, then nine words
    // that begin with the counts of 3 units, 2 structures and 1 objective.
    ByteBuilder expected;
    expected.word(305).word(7).text("Ford at Aldwick").text("ford.bmp").word(24);
    expected.words({3, 2, 1, 2, 3, 25, 40, 1, 0}).text("Western Forces").text("Eastern Forces");
    // std::equal reads as many bytes from the file as the expected header holds, so a shorter file
    // has to end the test here.
    ASSERT_GE(bytes.size(), expected.bytes().size());
    EXPECT_TRUE(std::equal(expected.bytes().begin(), expected.bytes().end(), bytes.begin()));
}

TEST_F(ScenarioFile, HexesStoreTheStructureBeforeTheUnitAndStructuresTheDefenceBeforeElevation) {
    cwr::EditorBattle battle = SmallBattle();
    const std::vector<std::uint8_t> bytes = Written(battle);
    // Hex 17 holds unit 0, no structure: words 7 and 8 of its 14 are -1 and then 0.
    ByteBuilder hex;
    // One word, six words and seven words make up the 14 words, or 28 bytes, of a hex. Counted
    // from 0, word 7 is the structure and word 8 the unit, so a writer that swapped them would
    // give 0 and then -1 and the sequence would not be found.
    hex.word(4).words({-1, -1, -1, -1, -1, -1}).words({-1, 0, -1, -1, -1, -1, -1});
    ByteBuilder depot;
    depot.text("Depot").words({110, 1, 9, 3, -4, 50, 2, -3, 1});
    // Searches the whole file for the bytes in a row. This checks the order of the fields within a
    // record but not where the record stands in the file.
    const auto contains = [&](const std::vector<std::uint8_t>& part) {
        return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
    };
    EXPECT_TRUE(contains(hex.bytes()));
    EXPECT_TRUE(contains(depot.bytes()));
}

TEST_F(ScenarioFile, ReadingBackGivesTheSameBattleAndTheSameBytes) {
    const cwr::EditorBattle battle = SmallBattle();
    const std::vector<std::uint8_t> first = Written(battle);
    const std::optional<cwr::EditorBattle> read = Read(first, battle);
    ASSERT_TRUE(read);
    support::ExpectSameBattle(battle, *read);
    // Writing the battle that was read must give the first bytes again, so opening and saving a
    // file does not shift its contents step by step.
    EXPECT_EQ(Written(*read), first);
}

TEST_F(ScenarioFile, ReadingDerivesMarkersKeepsBreakPointsAndDropsWhatIsNotStored) {
    cwr::EditorBattle battle = SmallBattle();
    battle.unitList[0].barding = 2;
    battle.unitList[0].nation = "Mercia";
    battle.breakPoint = {1, 2};
    // The entry is -1 both in the battle that is written and in the table handed to the reader, so
    // the 29 expected below cannot be a plain copy of either.
    battle.MarkerSymbolTable[5] = -1;
    // These three hexes get marker value 0 before writing. They must come back as -1, which shows
    // that the values set in memory do not survive the file.
    battle.hexList[40].reinforcementMarker = 0;
    battle.hexList[41].caltropsSymbol = 0;
    battle.hexList[42].stakesSymbol = 0;
    battle.terrainDefList[1].moveCost = 12;
    // Group 1 gets a break point far from the army's {1, 2}. If the reader worked out the army
    // values from the groups instead of keeping the stored ones, the comparison below would fail.
    battle.battleGroupList[1].breakPoint = 90;
    const std::optional<cwr::EditorBattle> read = Read(Written(battle), battle);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->unitList[0].barding, 0);
    EXPECT_EQ(read->unitList[0].nation, "");
    EXPECT_EQ(read->breakPoint, (std::array<int, 2>{1, 2})) << "not the groups' lowest";
    EXPECT_EQ(read->MarkerSymbolTable[5], 29);
    EXPECT_EQ(read->hexList[40].reinforcementMarker, -1);
    EXPECT_EQ(read->hexList[41].caltropsSymbol, -1);
    EXPECT_EQ(read->hexList[42].stakesSymbol, -1);
    EXPECT_EQ(read->terrainDefList[1].moveCost, 0);
}

// Out-of-range values in these fields are corrected and the file is still accepted. The side of
// the range matters: strength 25 is lowered to 20 here, while strength 4 makes
// MalformedFilesAreRefused expect a refusal.
TEST_F(ScenarioFile, ReadingClampsTheListedFields) {
    struct Case {
        const char* what;
        // The store function changes the battle before it is written and the field function picks
        // the value to compare after reading. A store that does nothing leaves the value
        // SmallBattle already has, for example the line of sight 25 that must be kept.
        std::function<void(cwr::EditorBattle&)> store;
        std::function<int(const cwr::EditorBattle&)> field;
        int version;
        int expected;
    };
    // Ammo 7 becomes 3 and -2 becomes 0, and army break points 0 and 90 become 1 and 70, so these
    // go to the nearest limit. Line of sight differs: 12 and -5 both become 0, while 25 stays. In
    // a version 299 file the line of sight and the morale modifier read as 0.
    const Case cases[] = {
        {"strength 25", [](auto& b) { b.unitList[2].strength = 25; },
         [](auto& b) { return b.unitList[2].strength; }, 305, 20},
        {"ammo 7", [](auto& b) { b.unitList[2].missileAmmo = 7; },
         [](auto& b) { return b.unitList[2].missileAmmo; }, 305, 3},
        {"ammo -2", [](auto& b) { b.unitList[2].missileAmmo = -2; },
         [](auto& b) { return b.unitList[2].missileAmmo; }, 305, 0},
        {"structure elevation 6", [](auto& b) { b.structureList[0].elevation = 6; },
         [](auto& b) { return b.structureList[0].elevation; }, 305, 4},
        {"terrain elevation 5", [](auto& b) { b.terrainDefList[0].elevation = 5; },
         [](auto& b) { return b.terrainDefList[0].elevation; }, 305, 4},
        {"line of sight 12", [](auto& b) { b.terrainDefList[1].losBlocking = 12; },
         [](auto& b) { return b.terrainDefList[1].losBlocking; }, 305, 0},
        {"line of sight -5", [](auto& b) { b.terrainDefList[1].losBlocking = -5; },
         [](auto& b) { return b.terrainDefList[1].losBlocking; }, 305, 0},
        {"line of sight 25 kept", [](auto&) {},
         [](auto& b) { return b.terrainDefList[1].losBlocking; }, 305, 25},
        {"line of sight before 300", [](auto&) {},
         [](auto& b) { return b.terrainDefList[1].losBlocking; }, 299, 0},
        {"army break point 0", [](auto& b) { b.breakPoint[0] = 0; },
         [](auto& b) { return b.breakPoint[0]; }, 305, 1},
        {"army break point 90", [](auto& b) { b.breakPoint[1] = 90; },
         [](auto& b) { return b.breakPoint[1]; }, 305, 70},
        {"army break point 55 kept", [](auto& b) { b.breakPoint[1] = 55; },
         [](auto& b) { return b.breakPoint[1]; }, 305, 55},
        {"morale modifier before 300", [](auto&) {},
         [](auto& b) { return b.terrainDefList[2].moraleModifier; }, 299, 0},
    };
    for (const Case& c : cases) {
        cwr::EditorBattle battle = SmallBattle();
        c.store(battle);
        // Cases of version 302 and later go through the real writer, which writes version 305. The
        // version 299 cases need bytes built for that version, with hex references counted from 1,
        // or the reader would take each reference as one too low.
        const std::optional<cwr::EditorBattle> read =
            c.version >= 302
                ? Read(Written(battle), battle)
                : ReadVersion(c.version < 300 ? WithOneBasedHexReferences(battle) : battle,
                              c.version, {"Van", "Rear"});
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(c.field(*read), c.expected) << c.what;
    }
}

TEST_F(ScenarioFile, FieldsAbsentFromOlderVersionsTakeTheirDefaults) {
    const cwr::EditorBattle battle = SmallBattle();
    // Version 302 has neither a group icon nor a release proximity, so the reader fills in
    // default.bmp and 0. Version 304 below has the icon, rear.png, but still no release proximity.
    const std::optional<cwr::EditorBattle> v302 = ReadVersion(battle, 302);
    ASSERT_TRUE(v302);
    EXPECT_EQ(v302->battleGroupList[1].releaseProximity, 0);
    EXPECT_EQ(v302->battleGroupList[1].iconFile, "default.bmp");
    const std::optional<cwr::EditorBattle> v304 = ReadVersion(battle, 304);
    ASSERT_TRUE(v304);
    EXPECT_EQ(v304->battleGroupList[1].releaseProximity, 0);
    EXPECT_EQ(v304->battleGroupList[1].iconFile, "rear.png");
    const std::optional<cwr::EditorBattle> v300 = ReadVersion(battle, 300, {"Van", "Rear"});
    ASSERT_TRUE(v300);
    EXPECT_EQ(v300->unitList[0].facing, 1);
    EXPECT_EQ(v300->spareString, "spare");
    EXPECT_EQ(v300->factionColourIndex, (std::array<int, 2>{3, 6}));
}

TEST_F(ScenarioFile, OnlyVersion301AndLaterCarryAReservedWordAfterEachUnit) {
    const cwr::EditorBattle battle = SmallBattle();
    const std::vector<std::uint8_t> v300 = support::ScenarioBytesOfVersion(battle, 300, {"V", "R"});
    const std::vector<std::uint8_t> v301 = support::ScenarioBytesOfVersion(battle, 301, {"V", "R"});
    // A word takes 2 bytes, so the 3 units of SmallBattle make the version 301 file 6 bytes
    // longer.
    EXPECT_EQ(v301.size(), v300.size() + 2 * battle.unitList.size());
    const std::optional<cwr::EditorBattle> a = Read(v300);
    const std::optional<cwr::EditorBattle> b = Read(v301);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->unitList, b->unitList);
    // Read as 301, the 300 file is misaligned after the first unit.
    std::vector<std::uint8_t> misread = v300;
    // Words are stored high byte first. 300 is 0x012C and 301 is 0x012D, so changing the second
    // byte alone relabels the file as version 301.
    misread[1] = 301 & 0xFF;
    const std::optional<cwr::EditorBattle> c = Read(misread);
    // Either outcome is accepted: the reader may refuse the shifted bytes, or it may read units
    // that differ from the true ones.
    EXPECT_FALSE(c && c->unitList == b->unitList);
}

TEST_F(ScenarioFile, VersionsAbove305ReadAs305) {
    const cwr::EditorBattle battle = SmallBattle();
    std::vector<std::uint8_t> bytes = Written(battle);
    // The two bytes make 0x0140, which is version 320. The rest of the file keeps the 305 layout,
    // and the reader must treat it as such.
    bytes[0] = 0x01;
    bytes[1] = 0x40;
    const std::optional<cwr::EditorBattle> read = Read(bytes, battle);
    ASSERT_TRUE(read);
    support::ExpectSameBattle(battle, *read);
}

TEST_F(ScenarioFile, BattleIconGetsAnExtensionOnlyWhenItHasNone) {
    // The dot in old.dir belongs to the folder and not to the file name, so that path still gets
    // .bmp added. An extension other than .bmp, such as .png, is left as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"castle", "castle.bmp"},
        {"castle.png", "castle.png"},
        {"", ".bmp"},
        {"old.dir\\castle", "old.dir\\castle.bmp"}};
    for (const auto& [stored, expected] : cases) {
        cwr::EditorBattle battle = SmallBattle();
        battle.battleIcon = stored;
        const std::optional<cwr::EditorBattle> read = Read(Written(battle), battle);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->battleIcon, expected) << stored;
    }
}

TEST_F(ScenarioFile, OldUnitNamesAreRenamed) {
    // Letter case counts for the names with a people in front: "Norman Knight" loses its first
    // word while "norman knight" stays. "Bowmen" stays as well, so a name that has already been
    // changed is not altered when the battle is saved and read again.
    const std::pair<const char*, const char*> cases[] = {
        {"Norse Infantry", "Infantry"},
        {"Norse infantry", "Norse infantry"},
        {"Rebel Knight", "Knight"},
        {"Norman Knight", "Knight"},
        {"norman knight", "norman knight"},
        {"man at arms", "Men at Arms"},
        {"long bowman", "Long Bowmen"},
        {"BowMan", "Bowmen"},
        {"Bowmen", "Bowmen"},
    };
    for (const auto& [stored, expected] : cases) {
        cwr::EditorBattle battle = SmallBattle();
        battle.unitList[1].name = stored;
        const std::optional<cwr::EditorBattle> read = Read(Written(battle), battle);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->unitList[1].name, expected) << stored;
    }
}

TEST_F(ScenarioFile, FileTerrainEntriesOverrideTheChartWhichKeepsItsLaterEntries) {
    const cwr::EditorBattle battle = SmallBattle();
    cwr::EditorBattle open;
    // The open chart has 5 entries and the file has 3. The result keeps 5: entries 0 to 2 come
    // from the file, with Marsh as the last of them, and entries 3 and 4 remain from the chart.
    open.terrainDefList.assign(5, scenario::tecdefs_struct{"Chart", 1, 1, 1, 10, 1});
    std::optional<cwr::EditorBattle> read = Read(Written(battle), open);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->terrainDefList.size(), 5u);
    EXPECT_EQ(read->terrainDefList[2].displayText, "Marsh");
    EXPECT_EQ(read->terrainDefList[3].displayText, "Chart");
    // Now the chart is shorter than the file's list, so the result must grow to the file's 3
    // entries instead of being cut to the chart's size.
    open.terrainDefList.resize(1);
    read = Read(Written(battle), open);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->terrainDefList.size(), 3u);
}

TEST_F(ScenarioFile, HistoryLinesAreKeptTo99Characters) {
    cwr::EditorBattle battle = SmallBattle();
    // Of the 150 characters 99 come back. The next history line is checked too, because the 51
    // that are dropped must not spill over into it.
    battle.historyText[4] = std::string(150, 'h');
    const std::optional<cwr::EditorBattle> read = Read(Written(battle), battle);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->historyText[4], std::string(99, 'h'));
    EXPECT_EQ(read->historyText[5], "");
}

// Offset of the unit, structure and objective counts: after the version, save count, name, icon
// and turn limit.
std::size_t OffsetOfCounts(const cwr::EditorBattle& battle) {
    // Each text takes its length plus a zero byte, and each number takes 2 bytes. For SmallBattle
    // this gives 2 + 2 + 16 + 9 + 2 = 31, so the unit count is at 31, the structure count at 33
    // and the objective count at 35.
    return 2 + 2 + battle.battleName.size() + 1 + battle.battleIcon.size() + 1 + 2;
}

// Offset of the map size in the written battle: right after the two set names and a zero byte.
std::size_t OffsetOfMapSize(const cwr::EditorBattle& battle) {
    // The position is found by searching, since the records before the set names vary in length.
    // The names and the zero byte must be written next to each other, and the returned offset is
    // the first byte after them.
    const std::vector<std::uint8_t> all = Written(battle);
    ByteBuilder sets;
    sets.text(battle.terrainSetName).text(battle.unitSetName).byte(0);
    const auto at = std::search(all.begin(), all.end(), sets.bytes().begin(), sets.bytes().end());
    return static_cast<std::size_t>(at - all.begin()) + sets.bytes().size();
}

TEST_F(ScenarioFile, MalformedFilesAreRefused) {
    const cwr::EditorBattle good = SmallBattle();
    const std::vector<std::uint8_t> goodBytes = Written(good);
    const std::size_t mapSize = OffsetOfMapSize(good);
    // Overwrites one word, high byte first, so -1 becomes FF FF. The bytes are taken by value,
    // which leaves goodBytes intact for the next case. Nothing else in the file is adjusted, so a
    // patched count no longer agrees with the records that follow.
    const auto patchWord = [](std::vector<std::uint8_t> bytes, std::size_t at, int value) {
        bytes[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
        return bytes;
    };
    // Applies the fault to a copy of the good battle and lays out version 305 bytes from it, so
    // each such case starts from the same valid battle and carries its own change alone.
    const auto changed = [&](std::function<void(cwr::EditorBattle&)> change) {
        cwr::EditorBattle battle = good;
        change(battle);
        return support::ScenarioBytesOfVersion(battle, 305);
    };
    // The map size takes two words, and the hexes follow directly. At 28 bytes each, the cut at
    // firstHex + 28 * 70 falls exactly between two hexes, after 70 whole ones.
    const std::size_t firstHex = mapSize + 4;
    const std::size_t counts = OffsetOfCounts(good);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Byte 40 of the header cut lies among the nine words that start at offset 31. Many index
    // cases use the first value past the end: unit 3 of 3 units, structure 2 of 2, text 1 of 1. A
    // hex may hold -1 for no reference, so -2 is the bad value there, whereas a unit, whose hex is
    // required, is already refused at -1.
    const Case cases[] = {
        {"empty file", {}},
        {"cut in the header", std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + 40)},
        {"cut in the hexes",
         std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + firstHex + 28 * 70)},
        {"cut before the last group's icon",
         std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.end() - 3)},
        {"negative unit count", patchWord(goodBytes, counts, -1)},
        {"unit count beyond the file", patchWord(goodBytes, counts, 30000)},
        {"negative structure count", patchWord(goodBytes, counts + 2, -3)},
        {"objective count beyond the file", patchWord(goodBytes, counts + 4, 20000)},
        {"map 15 columns", patchWord(goodBytes, mapSize, 15)},
        {"map 161 columns", patchWord(goodBytes, mapSize, 161)},
        {"map 8 rows", patchWord(goodBytes, mapSize + 2, 8)},
        {"map 91 rows", patchWord(goodBytes, mapSize + 2, 91)},
        {"map 65279 columns", patchWord(goodBytes, mapSize, 65279)},
        {"negative map size", patchWord(goodBytes, mapSize, -16)},
        {"zoom 3", changed([](auto& b) { b.ZoomLevel = 3; })},
        {"weather 6", changed([](auto& b) { b.weatherCode = 6; })},
        {"initiative side 0", changed([](auto& b) { b.initiativeSide = 0; })},
        {"colour style 8", changed([](auto& b) { b.factionColourIndex[1] = 8; })},
        {"hex unit index past the units", changed([](auto& b) { b.hexList[5].unitIndex = 3; })},
        {"hex unit index -2", changed([](auto& b) { b.hexList[5].unitIndex = -2; })},
        {"hex structure index past the list",
         changed([](auto& b) { b.hexList[5].structureIndex = 2; })},
        {"hex text index past the list", changed([](auto& b) { b.hexList[5].mapTextIndex = 1; })},
        {"hex objective index past the list",
         changed([](auto& b) { b.hexList[5].objectiveIndex = 1; })},
        {"unit off the map", changed([](auto& b) { b.unitList[1].hexIndex = 144; })},
        {"unit on hex -1", changed([](auto& b) { b.unitList[1].hexIndex = -1; })},
        {"unit group past the list", changed([](auto& b) { b.unitList[2].battleGroup = 2; })},
        {"unit side 3", changed([](auto& b) { b.unitList[2].side = 3; })},
        {"shield row 6", changed([](auto& b) { b.unitList[0].shield = 6; })},
        {"melee weapon row 14", changed([](auto& b) { b.unitList[0].combatWeapon = 14; })},
        {"negative armour row", changed([](auto& b) { b.unitList[0].armour = -1; })},
        {"troop class 6", changed([](auto& b) { b.unitList[0].troopClass = 6; })},
        {"missile weapon row 14", changed([](auto& b) { b.unitList[0].missileWeapon = 14; })},
        {"structure off the map", changed([](auto& b) { b.structureList[1].hexIndex = 500; })},
        {"objective off the map", changed([](auto& b) { b.objectiveList[0].hexIndex = -1; })},
        {"map text off the map", changed([](auto& b) { b.mapTextList[0].hexIndex = 144; })},
        {"group side 0", changed([](auto& b) { b.battleGroupList[0].side = 0; })},
        {"two hexes naming one unit", changed([](auto& b) { b.hexList[5].unitIndex = 0; })},
        {"a hex naming a unit that stands elsewhere",
         changed([](auto& b) { b.hexList[17].unitIndex = 2; })},
        {"two units on one hex", changed([](auto& b) {
             // The hex that unit 1 leaves is cleared first. Otherwise it would name a unit that
             // stands elsewhere, which is a different fault with its own case, and the refusal
             // would not show that two units on hex 17 are noticed.
             b.hexList[static_cast<std::size_t>(b.unitList[1].hexIndex)].unitIndex = -1;
             b.unitList[1].hexIndex = 17;
         })},
        {"facing 2", changed([](auto& b) { b.unitList[0].facing = 2; })},
        {"facing -1", changed([](auto& b) { b.unitList[0].facing = -1; })},
        {"unit type 4", changed([](auto& b) { b.unitList[0].unitType = 4; })},
        {"missile protection 3", changed([](auto& b) { b.unitList[0].missileProtection = 3; })},
        {"command rating 6", changed([](auto& b) { b.unitList[0].commandRating = 6; })},
        {"command rating -6", changed([](auto& b) { b.unitList[0].commandRating = -6; })},
        {"strength 4", changed([](auto& b) { b.unitList[0].strength = 4; })},
        {"morale 126", changed([](auto& b) { b.unitList[0].morale = 126; })},
        {"action points 21", changed([](auto& b) { b.unitList[0].actionPoints = 21; })},
        {"victory value 101", changed([](auto& b) { b.unitList[0].victoryValue = 101; })},
        {"supply level 3", changed([](auto& b) { b.unitList[0].supplyLevel = 3; })},
        {"group leader flag 2", changed([](auto& b) { b.unitList[0].isGroupLeader = 2; })},
        {"command range 13", changed([](auto& b) { b.unitList[0].commandRange = 13; })},
        {"ferocious attack 2", changed([](auto& b) { b.unitList[0].ferociousAttack = 2; })},
        {"starts disrupted -1", changed([](auto& b) { b.unitList[0].startsDisrupted = -1; })},
        {"symbol -1", changed([](auto& b) { b.unitList[0].symbolIndex = -1; })},
        {"personality symbol -2", changed([](auto& b) { b.unitList[0].personalitySymbol = -2; })},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.bytes, good)) << c.what;
    }
}

TEST_F(ScenarioFile, AStructureMayStandForNoSide) {
    cwr::EditorBattle battle = SmallBattle();
    // Side 3 is valid for a structure, although MalformedFilesAreRefused expects a unit with side
    // 3 to be refused. The two range checks must therefore stay separate.
    battle.structureList[0].side = 3;
    EXPECT_TRUE(Read(Written(battle), battle));
}

class ScenarioFileOnDisk : public EditorDataTest {
protected:
    void SetUp() override {
        // The base class is set up first, then the chart is put into the folder that the program
        // member was given, where loading a battle of set yrkTer looks for it.
        EditorDataTest::SetUp();
        // The chart of the open battle's terrain set: five entries.
        ByteBuilder chart;
        chart.word(300).word(5);
        for (int i = 0; i < 5; ++i) {
            // An entry is a text and five words, in the same order as the members of
            // tecdefs_struct. The entry numbers in the names let a test tell which chart entries
            // were kept.
            chart.text("Chart " + std::to_string(i)).words({1, 2, 0, 5, 0});
        }
        folder.write("symbol sets/yrkTer.tec", chart.bytes());
    }

    // A file holding SmallBattle, and the battle open in the editor before it is opened.
    void writeSmallBattleAndOpenAnother(const std::vector<std::uint8_t>& bytes) {
        folder.write("scenarios/ford.yrk", bytes);
        // The open battle differs from the file in its name, its number of units and its terrain
        // list, so a load that forgets to replace one of these shows up in the comparison. The
        // bytes need not hold SmallBattle: the tests of refused files pass broken ones.
        cwr::EditorBattle open = SmallBattle();
        open.battleName = "Open battle";
        open.unitList.pop_back();
        // The unit just removed stood on hex 100, so its reference has to go too, or the hex would
        // name a unit the list no longer has.
        open.hexList[100].unitIndex = -1;
        // Six entries are one more than the chart on disk holds. If loading kept the old list
        // instead of reading the chart again, the sixth entry would be left over.
        open.terrainDefList.resize(6);
        support::OpenBattle(open);
        // A selection other than -1 makes it visible that a load clears it.
        cwr::selectedHex = 12;
        cwr::scenarioPath = folder.file("scenarios/ford.yrk");
    }

    // Members are built in the order of declaration, and program takes its path from folder, so
    // folder has to come first. They are destroyed in reverse, so the folder also outlasts
    // program.
    support::TempFolder folder;
    support::ProgramFolderScope program{folder.path()};
    support::RecordingEditorServices services;
};

TEST_F(ScenarioFileOnDisk, OpeningReadsTheFileOverTheReloadedChart) {
    writeSmallBattleAndOpenAnother(Written(SmallBattle()));
    ASSERT_EQ(cwr::LoadScenarioFile(), 1);
    cwr::EditorBattle expected = SmallBattle();
    // The file's 3 entries cover chart entries 0 to 2, and entries 3 and 4 of the chart on disk
    // follow them, 5 in all.
    expected.terrainDefList.push_back({"Chart 3", 1, 2, 0, 5, 0});
    expected.terrainDefList.push_back({"Chart 4", 1, 2, 0, 5, 0});
    support::ExpectSameBattle(expected, cwr::currentBattle);
    EXPECT_EQ(cwr::selectedHex, -1);
    EXPECT_EQ(services.progress, (std::vector<int>{10}));
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_FALSE(services.busyCursor);
}

TEST_F(ScenarioFileOnDisk, OpeningLaysTheFileOverTheChartOfItsOwnTerrainSet) {
    ByteBuilder chart;
    chart.word(300).word(6);
    for (int i = 0; i < 6; ++i) {
        chart.text("Other " + std::to_string(i)).words({1, 3, 0, 5, 0});
    }
    folder.write("symbol sets/Other.tec", chart.bytes());
    cwr::EditorBattle other = SmallBattle();
    other.terrainSetName = "Other";
    writeSmallBattleAndOpenAnother(Written(other));
    // The open battle still uses yrkTer while the file names Other. The chart must be chosen by
    // the name in the file, as the two differ in the entry names, in the second number and in
    // their length, 5 against 6.
    ASSERT_EQ(cwr::terrainSetName, "yrkTer");
    ASSERT_EQ(cwr::LoadScenarioFile(), 1);
    cwr::EditorBattle expected = other;
    for (int i = 3; i < 6; ++i) {
        expected.terrainDefList.push_back({"Other " + std::to_string(i), 1, 3, 0, 5, 0});
    }
    support::ExpectSameBattle(expected, cwr::currentBattle);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(ScenarioFileOnDisk, ABattleWhoseSetHasNoChartHasItsOwnEntriesOnly) {
    cwr::EditorBattle other = SmallBattle();
    other.terrainSetName = "Other";
    writeSmallBattleAndOpenAnother(Written(other));
    // The open battle has more terrain entries than the file. Without this, entries wrongly kept
    // from it could not show up in the comparison below.
    ASSERT_GT(cwr::terrainDefList.size(), other.terrainDefList.size());
    ASSERT_EQ(cwr::LoadScenarioFile(), 1);
    support::ExpectSameBattle(other, cwr::currentBattle);
    // A missing chart is reported as information and does not stop the load, which has returned 1
    // with the file's own entries.
    ASSERT_EQ(services.informations.size(), 1u);
    EXPECT_EQ(services.informations[0], "Campwright Error: Could not open Other.tec");
}

TEST_F(ScenarioFileOnDisk, BardingIsGoneAfterASaveAndReopen) {
    support::OpenBattle(SmallBattle());
    cwr::unitList[1].barding = 2;
    // The copy is taken while barding is 2. Saving and loading replace the unit in the battle,
    // where barding returns as 0, but must leave the clipboard's copy alone.
    cwr::CopyUnitToClipboard(1);
    cwr::scenarioPath = folder.file("ford.yrk");
    ASSERT_EQ(cwr::SaveScenarioFile(), 1);
    ASSERT_EQ(cwr::LoadScenarioFile(), 1);
    EXPECT_EQ(cwr::unitList[1].barding, 0);
    EXPECT_EQ(cwr::saveCount, 8);
    EXPECT_EQ(cwr::unitClipboard.at(0).barding, 2);
}

TEST_F(ScenarioFileOnDisk, ARefusedFileLeavesTheOpenBattleAsItWas) {
    const std::vector<std::uint8_t> good = Written(SmallBattle());
    const std::size_t mapSize = OffsetOfMapSize(SmallBattle());
    // Changes one word of a fresh copy of the good bytes, high byte first, so the cases do not
    // affect one another.
    const auto withWord = [&](std::size_t at, int value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
        return bytes;
    };
    cwr::EditorBattle badHex = SmallBattle();
    badHex.hexList[3].structureIndex = 40;
    cwr::EditorBattle badZoom = SmallBattle();
    badZoom.ZoomLevel = 0x0107;
    cwr::EditorBattle badFacing = SmallBattle();
    badFacing.unitList[1].facing = 7;
    cwr::EditorBattle doubleHex = SmallBattle();
    doubleHex.hexList[5].unitIndex = 0;
    const std::string refused = "Could not open scenario.";
    // The refusal has one line when the file is cut or a count, map size or zoom is wrong. A bad
    // reference or unit value adds a second line with the item and the value. The cut leaves 400
    // bytes from the map size on: 4 for the size, 14 whole hexes of 28 bytes, and 4 bytes of the
    // next hex.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> files = {
        {std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(mapSize) + 400),
         refused},
        {withWord(OffsetOfCounts(SmallBattle()) + 2, -1), refused},
        {Written(badHex), refused + "\nHex 3: structure 40 is out of range."},
        {withWord(mapSize, 200), refused},
        {withWord(mapSize + 2, 0), refused},
        {Written(badZoom), refused},
        {Written(badFacing), refused + "\nUnit 1: facing 7 is out of range."},
        {Written(doubleHex), refused + "\nHex 5 names unit 0, which stands on hex 17."},
    };
    for (const auto& [bytes, message] : files) {
        writeSmallBattleAndOpenAnother(bytes);
        // The snapshot is taken after the helper has opened its battle and before the load, so it
        // holds what a refused file must leave behind. The messages are cleared because all cases
        // share one recorder.
        const cwr::EditorBattle before = cwr::currentBattle;
        services.messageBoxes.clear();
        EXPECT_EQ(cwr::LoadScenarioFile(), 0);
        support::ExpectSameBattle(before, cwr::currentBattle);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].caption, "Warning");
        EXPECT_EQ(services.messageBoxes[0].message, message);
        EXPECT_EQ(services.messageBoxes[0].kind, 1);
        EXPECT_FALSE(services.busyCursor);
    }
}

TEST_F(ScenarioFileOnDisk, AMissingFileIsReportedAndChangesNothingButTheSelection) {
    writeSmallBattleAndOpenAnother({});
    // The helper has just written an empty file, but the path is moved to a name that does not
    // exist, so this covers a file that cannot be opened at all.
    cwr::scenarioPath = folder.file("scenarios/none.yrk");
    const cwr::EditorBattle before = cwr::currentBattle;
    EXPECT_EQ(cwr::LoadScenarioFile(), 0);
    support::ExpectSameBattle(before, cwr::currentBattle);
    // The selection is cleared even though the load fails, so callers cannot count on it after an
    // attempt.
    EXPECT_EQ(cwr::selectedHex, -1);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Could not open scenario.");
}

TEST_F(ScenarioFileOnDisk, SaveSortsTheUnitsCountsTheSaveAndWritesVersion305) {
    cwr::EditorBattle battle = SmallBattle();
    // Units 0 and 2 change places, and hexes 17 and 100 are changed to match. The battle stays
    // consistent, only unsorted, and the save must move both the units and the hex references
    // back.
    std::swap(battle.unitList[0], battle.unitList[2]);
    battle.hexList[17].unitIndex = 2;
    battle.hexList[100].unitIndex = 0;
    battle.terrainDefList[0].moveCost = 9;
    support::OpenBattle(battle);
    cwr::scenarioPath = folder.file("ford.yrk");
    ASSERT_EQ(cwr::SaveScenarioFile(), 1);
    EXPECT_EQ(cwr::saveCount, 8);
    EXPECT_EQ(cwr::unitList[0].name, "Earl Osric");
    EXPECT_EQ(cwr::hexList[17].unitIndex, 0);
    EXPECT_EQ(cwr::hexList[100].unitIndex, 2);
    EXPECT_EQ(cwr::terrainDefList[0].moveCost, 0);
    // The battle in memory must match the file after the save. That covers the raised count of 8,
    // the sorted units and the move cost, which was 9 and is now 0.
    EXPECT_EQ(folder.read("ford.yrk"), Written(cwr::currentBattle));
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_FALSE(services.busyCursor);
}

// What the editor's mark of unsaved changes compares: the bytes a save writes, whatever the
// units' order in memory, less the save count and the view; every other written field counts.
TEST_F(ScenarioFileOnDisk, ContentBytesAreWhatASaveWritesLessTheSaveCountAndTheView) {
    cwr::EditorBattle unsorted = SmallBattle();
    std::swap(unsorted.unitList[0], unsorted.unitList[2]);
    unsorted.hexList[17].unitIndex = 2;
    unsorted.hexList[100].unitIndex = 0;
    // Taken before the save, because the save sorts the open battle. The unsorted copy is used
    // again below to show that ContentBytes does not reorder its argument.
    const std::vector<std::uint8_t> content = cwr::ContentBytes(unsorted);
    support::OpenBattle(unsorted);
    cwr::scenarioPath = folder.file("ford.yrk");
    ASSERT_EQ(cwr::SaveScenarioFile(), 1);
    cwr::EditorBattle saved = cwr::currentBattle;
    // These three fields are left out of the content, so they are set to 0 in the saved battle
    // before its bytes are compared.
    saved.saveCount = 0;
    saved.ViewOrigin = 0;
    saved.ZoomLevel = 0;
    EXPECT_EQ(content, Written(saved)) << "as the save writes it, units sorted";
    EXPECT_EQ(cwr::ContentBytes(unsorted), content) << "the battle itself left as it was";

    struct Case {
        const char* what;
        std::function<void(cwr::EditorBattle&)> change;
        // True if the change must alter the content bytes, false if they must stay equal.
        bool content;
    };
    const Case cases[] = {
        {"save count", [](cwr::EditorBattle& b) { b.saveCount += 3; }, false},
        {"view",
         [](cwr::EditorBattle& b) {
             b.ViewOrigin += 1;
             b.ZoomLevel = 2;
         },
         false},
        {"highlight", [](cwr::EditorBattle& b) { b.hexList[4].commandHighlight = 1; }, false},
        {"move cost 9, written as 0",
         [](cwr::EditorBattle& b) { b.terrainDefList[0].moveCost = 9; }, false},
        {"terrain entry", [](cwr::EditorBattle& b) { b.terrainDefList[1].defenceModifier += 1; },
         true},
        {"terrain entry text", [](cwr::EditorBattle& b) { b.terrainDefList[1].displayText += "s"; },
         true},
        {"one terrain entry more", [](cwr::EditorBattle& b) { b.terrainDefList.push_back({}); },
         true},
        {"spare text", [](cwr::EditorBattle& b) { b.spareString = "x"; }, true},
        {"unit", [](cwr::EditorBattle& b) { b.unitList[1].morale += 1; }, true},
    };
    for (const Case& c : cases) {
        cwr::EditorBattle changed = unsorted;
        // The move cost starts at 0, so the case that sets it to 9 is a real change in memory that
        // must still give the same bytes.
        changed.terrainDefList[0].moveCost = 0;
        const std::vector<std::uint8_t> before = cwr::ContentBytes(changed);
        c.change(changed);
        EXPECT_EQ(cwr::ContentBytes(changed) != before, c.content) << c.what;
    }
}

TEST_F(ScenarioFileOnDisk, SavingOverAWriteProtectedFileSaysSoAndKeepsIt) {
    support::OpenBattle(SmallBattle());
    cwr::scenarioPath = folder.file("ford.yrk");
    folder.write("ford.yrk", std::string("previous"));
    // Mode 0444 leaves read permission and takes away write permission for everyone. The save must
    // respect that and name the file in its message, rather than put a new file in its place.
    std::filesystem::permissions(folder.file("ford.yrk"), std::filesystem::perms(0444));
    EXPECT_EQ(cwr::SaveScenarioFile(), 0);
    EXPECT_EQ(folder.read("ford.yrk"),
              std::vector<std::uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message,
              "Could not open file for save.\n" + folder.file("ford.yrk") + " is write-protected.");
}

TEST_F(ScenarioFileOnDisk, AFailedSaveReportsItselfAndKeepsTheOldFile) {
    support::OpenBattle(SmallBattle());
    cwr::scenarioPath = folder.file("ford.yrk");
    folder.write("ford.yrk", std::string("previous"));
    // A successful save sets this to 0 and raises the save count to 8. After the failed one the 9
    // and the count 7 must still be there, so the open battle is not changed until the writing has
    // succeeded.
    cwr::terrainDefList[0].moveCost = 9;
    {
        // The inner block ends the fault scope before the second save, which has to fail because
        // of its missing folder alone.
        platform::WriteFaultScope fault(100);
        EXPECT_EQ(cwr::SaveScenarioFile(), 0);
    }
    EXPECT_EQ(folder.read("ford.yrk"),
              std::vector<std::uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    EXPECT_EQ(cwr::saveCount, 7);
    EXPECT_EQ(cwr::terrainDefList[0].moveCost, 9);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Warning");
    EXPECT_EQ(services.messageBoxes[0].message, "Could not open file for save.");
    EXPECT_EQ(services.messageBoxes[0].kind, 1);
    cwr::scenarioPath = folder.file("no such folder/ford.yrk");
    EXPECT_EQ(cwr::SaveScenarioFile(), 0);
    EXPECT_EQ(services.messageBoxes.size(), 2u);
}

TEST_F(ScenarioFileOnDisk, ABattleEitherReaderWouldRefuseIsNotWrittenAndTheFaultIsNamed) {
    struct Case {
        const char* what;
        // The sentence is a function and not a fixed text because it looks up unit numbers in the
        // open battle, and those are known only after the save has run.
        std::function<void(cwr::EditorBattle&)> fault;
        // The fault sentence, given the units' order after the save's sort.
        std::function<std::string()> sentence;
    };
    // Finds a unit by name in the open battle. If the name is missing, the "?" makes the expected
    // sentence differ from any real one, so the case fails instead of passing by chance.
    const auto indexOf = [](const std::string& name) {
        for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
            if (cwr::unitList[i].name == name) {
                return std::to_string(i);
            }
        }
        return std::string("?");
    };
    const std::string last = SmallBattle().unitList.back().name;
    // The save refuses what the reader would merely correct: strength 30 is reported here, while a
    // file with strength 25 is read as 20. Group 10 is out of range because the battle has two
    // groups, 0 and 1.
    const Case cases[] = {
        {"a group the battle lacks",
         [](cwr::EditorBattle& b) { b.unitList.back().battleGroup = 10; },
         [&] { return "Unit " + indexOf(last) + ": battle group 10 is out of range."; }},
        {"a strength beyond the dialog's",
         [](cwr::EditorBattle& b) { b.unitList.back().strength = 30; },
         [&] { return "Unit " + indexOf(last) + ": strength 30 is out of range."; }},
        {"a reinforcement after the last turn",
         [](cwr::EditorBattle& b) {
             // The last turn is set together with the arrival, so the case tests 13 against 12
             // whatever turn limit SmallBattle has.
             b.maxTurns = 12;
             b.unitList.back().activationTurn = 13;
         },
         [&] {
             return "Unit " + indexOf(last) + " \"" + last +
                    "\" arrives in turn 13, after the last turn 12.";
         }},
        {"two units on one hex",
         [](cwr::EditorBattle& b) {
             // The moved unit's old hex is cleared so that sharing a hex is the one fault. The
             // shared hex goes on naming the unit that stood there first.
             b.hexList[static_cast<std::size_t>(b.unitList.back().hexIndex)].unitIndex = -1;
             b.unitList.back().hexIndex = b.unitList.front().hexIndex;
         },
         [] {
             // The sort decides which unit gets which number, so the sentence is built from the
             // hex itself. If the hex names unit 0, the other unit is 1, and otherwise it is 0.
             const int hex = cwr::unitList.front().hexIndex;
             const int named = cwr::hexList[static_cast<std::size_t>(hex)].unitIndex;
             return "Unit " + std::string(named == 0 ? "1" : "0") + " stands on hex " +
                    std::to_string(hex) + ", which names unit " + std::to_string(named) + ".";
         }},
        // A zero byte ends a text, so the rest would be read as the next fields.
        {"a unit name holding a zero byte",
         [](cwr::EditorBattle& b) { b.unitList.back().name = std::string("Ab\0cd", 5); },
         [] {
             return std::string(
                 "The text \"Ab\" holds a zero byte, which no text of the "
                 "file can hold.");
         }},
        {"a history line holding a zero byte",
         [](cwr::EditorBattle& b) { b.historyText[3] = std::string("\0", 1); },
         [] {
             return std::string(
                 "The text \"\" holds a zero byte, which no text of the "
                 "file can hold.");
         }},
    };
    // Each case writes the old file anew and opens a fresh battle, so the checks below show that
    // this one refused save neither touched the file nor raised the count from 7.
    for (const Case& c : cases) {
        cwr::EditorBattle battle = SmallBattle();
        c.fault(battle);
        support::OpenBattle(battle);
        cwr::scenarioPath = folder.file("ford.yrk");
        folder.write("ford.yrk", std::string("previous"));
        services.messageBoxes.clear();
        EXPECT_EQ(cwr::SaveScenarioFile(), 0) << c.what;
        EXPECT_EQ(folder.read("ford.yrk"),
                  std::vector<std::uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}))
            << c.what;
        EXPECT_EQ(cwr::saveCount, 7) << c.what;
        ASSERT_EQ(services.messageBoxes.size(), 1u) << c.what;
        EXPECT_EQ(services.messageBoxes[0].caption, "Warning");
        EXPECT_EQ(services.messageBoxes[0].message, "Could not save the battle.\n" + c.sentence())
            << c.what;
        EXPECT_EQ(services.messageBoxes[0].kind, 1);
        EXPECT_FALSE(services.busyCursor);
    }
}

}  // namespace
