/*
 * Checks that unit presets survive a save and a load, and that bad data is refused in both
 * directions. Each test works on the shared presetList and on a file in a temporary program
 * folder, whose name follows from unitSetName. Files are either produced by SavePresets or built
 * byte by byte, so the layout is pinned independently of the writer. The recording services
 * capture message boxes and supply the answers, which lets the tests tell silent failures from
 * reported ones. A failed load leaves the list empty, while a failed save leaves the old file
 * untouched.
 */
#include "scenario/unit_presets.h"

#include "scenario/editor_data.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "platform/core/safe_file.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Fills the fields with mostly nonzero values, so that a field lost or swapped on the way through
// the file tends to show up in the comparison. The values must stay within the accepted ranges,
// because SavePresets refuses a list that the next load would reject.
cwr::unit_struct Preset(const std::string& name, int strength) {
    cwr::unit_struct p;
    p.name = name;
    p.symbolIndex = 12;
    p.unitType = 2;
    p.troopClass = 3;
    p.strength = strength;
    p.morale = 90;
    p.combatWeapon = 12;
    p.missileWeapon = 2;
    p.missileAmmo = 1;
    p.armour = 5;
    p.shield = 2;
    p.isGroupLeader = 1;
    p.commandRange = 8;
    p.commandRating = -4;
    p.actionPoints = 12;
    p.victoryValue = 40;
    p.supplyLevel = 2;
    p.ferociousAttack = 1;
    p.missileProtection = 2;
    p.startsDisrupted = 1;
    p.facing = 1;
    p.personalitySymbol = 77;
    p.nation = "Mercia";
    p.description = "Household cavalry";
    return p;
}

class UnitPresets : public support::EditorDataTest {
protected:
    void SetUp() override {
        support::EditorDataTest::SetUp();
        cwr::unitSetName = "mySet.yus";
    }
    // Must be declared before programFolder, which is built from its path; members are constructed
    // in declaration order and destroyed in reverse.
    support::TempFolder folder;
    support::ProgramFolderScope programFolder{folder.path()};
    support::RecordingEditorServices services;
};

// The directory part and the extension of the set name are dropped, so a name with parent steps
// still lands in the symbol sets folder: "..\\..\\etc\\yrkSym" becomes yrkSym.pst. A name that is
// only ".." leaves no usable file name and gives an empty path.
TEST_F(UnitPresets, PresetFileIsNamedAfterTheUnitSet) {
    EXPECT_EQ(cwr::PresetFilePath(), folder.path() + "symbol sets/mySet.pst");
    cwr::unitSetName = "..\\..\\etc\\yrkSym";
    EXPECT_EQ(cwr::PresetFilePath(), folder.path() + "symbol sets/yrkSym.pst");
    cwr::unitSetName = "..";
    EXPECT_EQ(cwr::PresetFilePath(), "");
}

TEST_F(UnitPresets, WrittenPresetsReadBackIdentically) {
    // The file itself is never read; writing it makes the symbol sets folder exist before the
    // save.
    folder.write("symbol sets/keep", std::string());
    cwr::presetList = {Preset("Thegns", 20), Preset("", 5)};
    const std::vector<cwr::unit_struct> saved = cwr::presetList;
    ASSERT_TRUE(cwr::SavePresets());
    const std::vector<std::uint8_t> bytes = folder.read("symbol sets/mySet.pst");
    // Two header words, 300 and the preset count, take 4 bytes. A preset then takes its name, 21
    // two-byte words and two more texts, each text ending in a zero byte. Thegns needs 7 + 42 + 7
    // + 18 = 74 bytes and the nameless preset 68, so the file has 146.
    std::size_t expectedSize = 4;
    for (const cwr::unit_struct& p : saved) {
        expectedSize += p.name.size() + 1 + 42 + p.nation.size() + 1 + p.description.size() + 1;
    }
    EXPECT_EQ(bytes.size(), expectedSize);
    // Words are stored high byte first, so 300 is written as 1 and then 44.
    EXPECT_EQ(bytes[0], 300 >> 8);
    EXPECT_EQ(bytes[1], 300 & 0xFF);
    cwr::presetList.clear();
    ASSERT_TRUE(cwr::LoadPresets());
    EXPECT_EQ(cwr::presetList, saved);
}

// Strength is the one value cut down to its limit instead of refused: 25 becomes 20. Too low a
// strength still fails the load, as the range cases further down show.
TEST_F(UnitPresets, StrengthAbove20ReadsAs20) {
    support::ByteBuilder file;
    file.word(300).word(2);
    for (int strength : {25, 5}) {
        file.text("P").words(
            {1, 1, 1, strength, 50, 0, 0, 0, 0, 0, 0, 4, 0, 6, 5, 0, 0, 0, 0, 0, -1});
        file.text("").text("");
    }
    folder.write("symbol sets/mySet.pst", file.bytes());
    ASSERT_TRUE(cwr::LoadPresets());
    ASSERT_EQ(cwr::presetList.size(), 2u);
    EXPECT_EQ(cwr::presetList[0].strength, 20);
    EXPECT_EQ(cwr::presetList[1].strength, 5);
    EXPECT_EQ(cwr::presetList[0].personalitySymbol, -1);
}

// A count of zero is a successful load, unlike a missing file, and it still discards the presets
// held before.
TEST_F(UnitPresets, EmptyPresetFileGivesAnEmptyList) {
    folder.write("symbol sets/mySet.pst", support::ByteBuilder().word(300).word(0).bytes());
    cwr::presetList = {Preset("Old", 10)};
    EXPECT_TRUE(cwr::LoadPresets());
    EXPECT_TRUE(cwr::presetList.empty());
}

// Structural damage fails without a message box, in contrast to a value out of range, which is
// reported. The list is refilled before each bad file, so finding it empty proves that the load
// cleared it.
TEST_F(UnitPresets, MissingOrBadPresetFilesGiveAnEmptyListSilently) {
    cwr::presetList = {Preset("Old", 10)};
    EXPECT_FALSE(cwr::LoadPresets());
    EXPECT_TRUE(cwr::presetList.empty());

    const auto presetWithShield = [](int shield) {
        support::ByteBuilder file;
        file.word(300).word(1).text("P");
        file.words({1, 1, 1, 10, 50, 0, 0, 0, 0, shield, 0, 4, 0, 6, 5, 0, 0, 0, 0, 0, -1});
        return file.text("").text("").bytes();
    };
    std::vector<std::uint8_t> good = presetWithShield(5);
    // In turn: the last text's closing zero is cut off, the count is negative, the count promises
    // three presets but the data stops after one name, and the header itself is incomplete.
    const std::vector<std::vector<std::uint8_t>> bad = {
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),
        support::ByteBuilder().word(300).word(-1).bytes(),
        support::ByteBuilder().word(300).word(3).text("P").bytes(),
        {0x01},
    };
    for (const std::vector<std::uint8_t>& bytes : bad) {
        folder.write("symbol sets/mySet.pst", bytes);
        cwr::presetList = {Preset("Old", 10)};
        EXPECT_FALSE(cwr::LoadPresets());
        EXPECT_TRUE(cwr::presetList.empty());
    }
    // Loading the uncut bytes shows that the first bad file failed only for its missing last byte,
    // and that shield 5 is still accepted.
    folder.write("symbol sets/mySet.pst", good);
    EXPECT_TRUE(cwr::LoadPresets());
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A preset file of one good preset and one whose word at index is value.
std::vector<std::uint8_t> presetsWithWord(std::size_t index, int value) {
    // Positions in this list are the word numbers used by the range cases: 3 is strength, 4
    // morale, 7 missile ammunition, 9 shield, 11 command range and 20 the personality symbol. The
    // unchanged words must all be valid, so that the one replaced is the only possible cause of a
    // refusal.
    std::vector<int> words = {1, 1, 1, 10, 50, 0, 0, 0, 0, 0, 0, 4, 0, 6, 5, 0, 0, 0, 0, 0, -1};
    support::ByteBuilder file;
    file.word(300).word(2).text("Fine");
    for (int w : words) {
        file.word(w);
    }
    file.text("").text("").text("Bad");
    // Replaced only after the first preset has been written, so the fault sits in the second one,
    // which messages call "Preset 1" because they count from zero.
    words.at(index) = value;
    for (int w : words) {
        file.word(w);
    }
    return file.text("").text("").bytes();
}

// Guards against limits that are too tight: the extremes must load unchanged and without a
// message. Morale, for example, runs from 5 to 125 and command rating from -5 to 5. Fields not set
// on the high preset keep the ordinary values from Preset.
TEST_F(UnitPresets, ValuesAtBothEndsOfTheUnitDialogsRangesReadBackAsWritten) {
    cwr::unit_struct low = Preset("Low", 5);
    low.symbolIndex = 0;
    low.unitType = 1;
    low.troopClass = 0;
    low.morale = 5;
    low.combatWeapon = 0;
    low.missileWeapon = 0;
    low.missileAmmo = 0;
    low.armour = 0;
    low.shield = 0;
    low.isGroupLeader = 0;
    low.commandRange = 0;
    low.commandRating = -5;
    low.actionPoints = 0;
    low.victoryValue = 0;
    low.supplyLevel = 0;
    low.ferociousAttack = 0;
    low.missileProtection = 0;
    low.startsDisrupted = 0;
    low.facing = 0;
    low.personalitySymbol = -1;
    cwr::unit_struct high = Preset("High", 20);
    high.unitType = 3;
    high.morale = 125;
    high.missileAmmo = 4;
    high.commandRange = 12;
    high.commandRating = 5;
    high.actionPoints = 20;
    high.victoryValue = 100;
    folder.write("symbol sets/keep", std::string());
    cwr::presetList = {low, high};
    const std::vector<cwr::unit_struct> saved = cwr::presetList;
    ASSERT_TRUE(cwr::SavePresets());
    cwr::presetList.clear();
    ASSERT_TRUE(cwr::LoadPresets());
    EXPECT_EQ(cwr::presetList, saved);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(UnitPresets, AValueOutsideTheUnitDialogsRangeRefusesTheFileNamingIt) {
    struct Case {
        std::size_t word;
        int value;
        const char* named;
    };
    // Most values lie one step outside a limit, such as morale 4 and 126 around the range 5 to
    // 125. Strength has only a low case because higher values are cut to 20. The shield row 6 is
    // reported by a general phrase without its number.
    const Case cases[] = {
        {0, -1, "symbol -1"},
        {1, 0, "unit type 0"},
        {1, 4, "unit type 4"},
        {3, 4, "strength 4"},
        {4, 4, "morale 4"},
        {4, 126, "morale 126"},
        {7, -1, "missile ammunition -1"},
        {7, 5, "missile ammunition 5"},
        {9, 6, "an equipment or troop class row"},
        {10, 2, "group leader flag 2"},
        {11, 13, "command range 13"},
        {11, -1, "command range -1"},
        {12, 6, "command rating 6"},
        {12, -6, "command rating -6"},
        {13, -1, "action points -1"},
        {13, 21, "action points 21"},
        {14, 101, "victory value 101"},
        {14, -1, "victory value -1"},
        {15, 3, "supply level 3"},
        {16, 2, "ferocious attack flag 2"},
        {17, 3, "missile protection 3"},
        {18, -1, "starts disrupted flag -1"},
        {19, 2, "facing 2"},
        {20, -2, "personality symbol -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        folder.write("symbol sets/mySet.pst", presetsWithWord(c.word, c.value));
        cwr::presetList = {Preset("Old", 10)};
        services.messageBoxes.clear();
        EXPECT_FALSE(cwr::LoadPresets());
        EXPECT_TRUE(cwr::presetList.empty());
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        // A search limited to position 0 returns 0 only if the message starts with this text, so
        // the wording after the named value is left open.
        EXPECT_EQ(
            services.messageBoxes[0].message.rfind(
                "Could not read preset file mySet.pst.\nPreset 1: " + std::string(c.named), 0),
            0u)
            << services.messageBoxes[0].message;
    }
}

TEST_F(UnitPresets, AFileTheLoadRefusedIsReplacedOnlyWhenTheAuthorAgrees) {
    const std::vector<std::uint8_t> refused = presetsWithWord(4, 126);
    // Answer 7 declines and 1 agrees. The order matters: declining must leave the refused bytes in
    // place, and agreeing last leaves the readable one-preset file that the load after the loop
    // depends on.
    for (int answer : {7, 1}) {
        SCOPED_TRACE(answer);
        folder.write("symbol sets/mySet.pst", refused);
        services.messageBoxes.clear();
        EXPECT_FALSE(cwr::LoadPresets());
        cwr::presetList = {Preset("Thegns", 20)};
        // The refused load has already shown its own message, so the record is emptied to count
        // only what the save shows.
        services.messageBoxes.clear();
        services.messageBoxAnswers = {answer};
        EXPECT_EQ(cwr::SavePresets(), answer == 1);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].caption, "Replace Presets");
        EXPECT_NE(services.messageBoxes[0].message.find("mySet.pst could not be read"),
                  std::string::npos)
            << services.messageBoxes[0].message;
        if (answer == 7) {
            EXPECT_EQ(folder.read("symbol sets/mySet.pst"), refused);
        }
    }
    ASSERT_TRUE(cwr::LoadPresets());
    EXPECT_EQ(cwr::presetList.size(), 1u);
    services.messageBoxes.clear();
    cwr::presetList.push_back(Preset("Fyrd", 10));
    EXPECT_TRUE(cwr::SavePresets());
    EXPECT_TRUE(services.messageBoxes.empty()) << "a file read whole is saved over unasked";
}

// Write protection gets its own message with the full path, so the author can tell it from other
// save failures. The old bytes must remain.
TEST_F(UnitPresets, SavingOverAWriteProtectedFileSaysSoAndKeepsIt) {
    folder.write("symbol sets/mySet.pst", std::string("old"));
    std::filesystem::permissions(folder.file("symbol sets/mySet.pst"),
                                 std::filesystem::perms(0444));
    cwr::presetList = {Preset("Thegns", 20)};
    EXPECT_FALSE(cwr::SavePresets());
    EXPECT_EQ(folder.read("symbol sets/mySet.pst"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Could not open preset file for save.\n" +
                                                    folder.file("symbol sets/mySet.pst") +
                                                    " is write-protected.");
}

TEST_F(UnitPresets, AFailedSaveReportsItselfAndKeepsTheOldFile) {
    folder.write("symbol sets/mySet.pst", std::string("old"));
    cwr::presetList = {Preset("Thegns", 20)};
    {
        // The inner braces limit the simulated write failure to the save. The old content must
        // survive it, so a save that emptied the target before writing would fail this test.
        platform::WriteFaultScope fault(10);
        EXPECT_FALSE(cwr::SavePresets());
    }
    EXPECT_EQ(folder.read("symbol sets/mySet.pst"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, "Could not open preset file for save.");
    EXPECT_EQ(services.messageBoxes[0].caption, "Warning");
}

// Saving applies the same limits as loading, before the existing file is touched; otherwise one
// bad preset would make the whole file unreadable next time. The first preset's strength of 25 is
// deliberately harmless, so the message must name the second preset's morale.
TEST_F(UnitPresets, PresetsTheNextLoadWouldRefuseAreNotSavedAndTheFaultIsNamed) {
    folder.write("symbol sets/mySet.pst", std::string("old"));
    cwr::unit_struct bad = Preset("Wild", 20);
    bad.morale = 200;
    cwr::presetList = {Preset("Thegns", 25), bad};
    EXPECT_FALSE(cwr::SavePresets());
    EXPECT_EQ(folder.read("symbol sets/mySet.pst"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].caption, "Warning");
    EXPECT_EQ(services.messageBoxes[0].message,
              "Could not save the presets.\nPreset 1: morale 200 is out of range.");
    // A zero byte would end the name early, the rest read as the preset's values.
    services.messageBoxes.clear();
    // The explicit length 5 keeps the zero byte and the letters after it; without it the string
    // would end at "Wi" and the preset would be valid.
    cwr::presetList.back() = Preset(std::string("Wi\0ld", 5), 20);
    EXPECT_FALSE(cwr::SavePresets());
    EXPECT_EQ(folder.read("symbol sets/mySet.pst"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message,
              "Could not save the presets.\nThe text \"Wi\" holds a zero byte, which no text of "
              "the file can hold.");
    // A strength above full is read as full, so it alone is no fault.
    cwr::presetList.pop_back();
    EXPECT_TRUE(cwr::SavePresets());
}

}  // namespace
