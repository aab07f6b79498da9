/*
 * Runs the load and save of the player's preferences against files in a temporary program folder.
 * A case sets the preference globals, writes a byte image of sys defs/yrkPrefs.dat or lets
 * SavePreferences write it, then calls LoadPreferences and compares the globals and its result.
 * The globals are shared by the whole test program, so the fixture puts them back around each
 * case. The last test stands apart and checks IsAllDigits on plain text.
 */
#include "battle/files/preferences.h"

#include "battle/state/net_play_records.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace yrk {
namespace {

using Bytes = std::vector<std::uint8_t>;

class PreferencesTest : public ::testing::Test {
protected:
    // Each case starts, and leaves the next, at the program's start values.
    PreferencesTest() {
        // The members are built before this body runs, so the folder can already take the file
        // that makes sys defs exist. Without that directory a save fails, as
        // AFailedSaveIsReportedWithoutAMessage relies on.
        SetDefaultPreferences();
        folder.write("sys defs/.keep", std::string());
    }
    ~PreferencesTest() override {
        netPlay = net_play_struct();
        SetDefaultPreferences();
    }

    Bytes file() const { return folder.read("sys defs/yrkPrefs.dat"); }

    support::TempFolder folder;
    // Declared after folder because it takes its path, and so also ended first, before the
    // temporary folder goes away.
    support::ProgramFolderScope program{folder.path()};
};

TEST_F(PreferencesTest, WithoutAFileTheDefaultsApplyAndAreWrittenAtOnce) {
    // Four values away from their defaults, so a load that left the globals alone would show.
    messageDelay = 5;
    soundOn = 0;
    netPlay.port = 4000;
    netPlay.displayName = "Someone";
    EXPECT_FALSE(LoadPreferences());
    EXPECT_EQ(messageDelay, 2);
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(netPlay.port, 12001);
    EXPECT_EQ(netPlay.displayName, "");
    // Version 300, delay 2, seven 1s, port 12001, an empty name.
    const Bytes expected = {0x01, 0x2C, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,
                            0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x2E, 0xE1, 0x00};
    EXPECT_EQ(file(), expected);
    EXPECT_TRUE(LoadPreferences());
}

TEST_F(PreferencesTest, StoredValuesAreReadBack) {
    struct Case {
        int storedDelay;
        int delay;
    };
    for (const Case& c : {Case{-1, 2}, Case{5, 5}, Case{0, 0}}) {
        SCOPED_TRACE(c.storedDelay);
        support::ByteBuilder f;
        // The words are version, delay, sound, map text, grid, elevation, action log, AI zoom,
        // unit style and port. A stored delay of -1 reads as the default 2, while 0 is a real
        // delay and stays 0.
        f.words({300, c.storedDelay, 0, 1, 0, 1, 0, 2, 0, 4000}).text("Anna");
        folder.write("sys defs/yrkPrefs.dat", f.bytes());
        EXPECT_TRUE(LoadPreferences());
        EXPECT_EQ(messageDelay, c.delay);
        EXPECT_EQ(soundOn, 0);
        EXPECT_EQ(showMapText, 1);
        EXPECT_EQ(showMapGrid, 0);
        EXPECT_EQ(showElevation, 1);
        EXPECT_EQ(showActionLog, 0);
        EXPECT_EQ(aiDisplayZoom, 2);
        EXPECT_EQ(unitDisplayStyle, 0);
        EXPECT_EQ(netPlay.port, 4000);
        EXPECT_EQ(netPlay.displayName, "Anna");
    }
}

TEST_F(PreferencesTest, HighPortsAndTheDisplayNameSurviveASaveAndALoad) {
    // Ports above 32767 have the top bit of their word set: 65535 is stored as FF FF, which a
    // signed read would turn into -1.
    for (int port : {65000, 65500, 65535, 1}) {
        SCOPED_TRACE(port);
        netPlay.port = port;
        netPlay.displayName = "Player One";
        ASSERT_TRUE(SavePreferences());
        netPlay = net_play_struct();
        EXPECT_TRUE(LoadPreferences());
        EXPECT_EQ(netPlay.port, port);
        EXPECT_EQ(netPlay.displayName, "Player One");
    }
}

TEST_F(PreferencesTest, AShortFileKeepsTheValuesItDoesNotReach) {
    messageDelay = 4;
    unitDisplayStyle = 0;
    netPlay.port = 5000;
    netPlay.displayName = "Kept";
    support::ByteBuilder f;
    // Eight bytes: the file ends after the map text switch, so the grid switch stays at the 1 the
    // fixture set and the later values stay as assigned above.
    f.words({300, 3, 0, 0});
    folder.write("sys defs/yrkPrefs.dat", f.bytes());
    EXPECT_TRUE(LoadPreferences());
    EXPECT_EQ(messageDelay, 3);
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(showMapText, 0);
    EXPECT_EQ(showMapGrid, 1);
    EXPECT_EQ(unitDisplayStyle, 0);
    EXPECT_EQ(netPlay.port, 5000);
    EXPECT_EQ(netPlay.displayName, "Kept");

    support::ByteBuilder unterminated;
    // The port is complete and is taken as 6000, but the name has no closing zero byte, so the one
    // in memory stays.
    unterminated.words({300, 3, 1, 1, 1, 1, 1, 1, 1, 6000}).byte('Z');
    folder.write("sys defs/yrkPrefs.dat", unterminated.bytes());
    EXPECT_TRUE(LoadPreferences());
    EXPECT_EQ(netPlay.port, 6000);
    EXPECT_EQ(netPlay.displayName, "Kept");
}

// Values the preferences dialog cannot write, each over a setting that differs from its default.
TEST_F(PreferencesTest, EveryValueTheDialogCannotWriteReadsAsItsDefault) {
    struct Case {
        const char* what;
        std::size_t word;  // of the ten words after the version: 0 the delay .. 8 the port
        int stored;
        int* value;
        int defaultValue;
    };
    const Case cases[] = {
        {"a delay of 30 s", 0, 30, &messageDelay, 2},
        {"a delay of 6 s", 0, 6, &messageDelay, 2},
        {"the longest word as a delay", 0, 32767, &messageDelay, 2},
        {"a negative delay", 0, -3, &messageDelay, 2},
        {"sound 7", 1, 7, &soundOn, 1},
        {"map text 2", 2, 2, &showMapText, 1},
        {"a negative grid switch", 3, -1, &showMapGrid, 1},
        {"elevation 300", 4, 300, &showElevation, 1},
        {"action log 2", 5, 2, &showActionLog, 1},
        {"AI zoom 0", 6, 0, &aiDisplayZoom, 1},
        {"AI zoom 3", 6, 3, &aiDisplayZoom, 1},
        {"a negative AI zoom", 6, -1, &aiDisplayZoom, 1},
        {"unit style 2", 7, 2, &unitDisplayStyle, 1},
        {"port 0", 8, 0, &netPlay.port, 12001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messageDelay = 4;
        soundOn = showMapText = showMapGrid = showElevation = showActionLog = 0;
        aiDisplayZoom = 2;
        unitDisplayStyle = 0;
        netPlay.port = 7000;
        // The slot given by word is replaced by the stored value: word 8 with 0 turns the port
        // 7000 into 0, which must read as 12001. The globals were set to other values first, so
        // keeping the old one also fails.
        int words[] = {3, 0, 0, 0, 0, 0, 2, 0, 7000};
        words[c.word] = c.stored;
        support::ByteBuilder f;
        f.word(300);
        for (int w : words) {
            f.word(w);
        }
        folder.write("sys defs/yrkPrefs.dat", f.text("Anna").bytes());
        EXPECT_TRUE(LoadPreferences());
        EXPECT_EQ(*c.value, c.defaultValue);
        EXPECT_EQ(netPlay.displayName, "Anna");
        if (c.value != &messageDelay) {
            EXPECT_EQ(messageDelay, 3) << "the values around it are read as stored";
        }
    }
}

TEST_F(PreferencesTest, ANameLongerThanTheDialogTakesReadsAsNoName) {
    for (const std::size_t length :
         {static_cast<std::size_t>(kMaxDisplayNameLength),
          static_cast<std::size_t>(kMaxDisplayNameLength) + 1, std::size_t{60000}}) {
        SCOPED_TRACE(length);
        netPlay.displayName = "Kept";
        support::ByteBuilder f;
        // Ten words take 20 bytes, so the longest file here has 20 + 60000 + 1 = 60021 bytes. That
        // is below the 65536 a preferences file may have, so it is the name's length that gives
        // the empty name.
        f.words({300, 2, 1, 1, 1, 1, 1, 1, 1, 12001}).text(std::string(length, 'n'));
        folder.write("sys defs/yrkPrefs.dat", f.bytes());
        EXPECT_TRUE(LoadPreferences());
        EXPECT_EQ(netPlay.displayName.size(),
                  length <= static_cast<std::size_t>(kMaxDisplayNameLength) ? length : 0u);
    }
}

TEST_F(PreferencesTest, AFailedSaveIsReportedWithoutAMessage) {
    support::TempFolder bare;
    support::ProgramFolderScope noSysDefs(bare.path());
    EXPECT_FALSE(SavePreferences());
    EXPECT_FALSE(LoadPreferences()) << "the defaults, whose file cannot be written";
    EXPECT_FALSE(bare.exists("sys defs/yrkPrefs.dat"));
}

TEST_F(PreferencesTest, AFileBeyondTheLargestIsNotReadAndTheDefaultsApply) {
    const std::uintmax_t largest = 64 * 1024;
    for (std::uintmax_t size : {largest, largest + 1}) {
        SCOPED_TRACE(size);
        messageDelay = 2;
        folder.write("sys defs/yrkPrefs.dat", support::ByteBuilder().word(300).word(4).bytes());
        // The added bytes read as zero. At 65536 bytes the delay 4 is taken; one byte more and the
        // load fails with the default delay 2.
        std::filesystem::resize_file(folder.file("sys defs/yrkPrefs.dat"), size);
        EXPECT_EQ(LoadPreferences(), size == largest);
        EXPECT_EQ(messageDelay, size == largest ? 4 : 2);
    }
}

TEST(IsAllDigits, AcceptsOnlyDecimalDigits) {
    struct Case {
        std::string text;
        bool digits;
    };
    // The empty text passes, since no character in it fails; a sign, a space or a byte above 0x7F
    // makes the answer false.
    const Case cases[] = {{"", true},      {"12001", true}, {"0", true},   {"12 001", false},
                          {"-1", false},   {"+5", false},   {"1a", false}, {"\xD9\xA3", false},
                          {"65535", true}, {" ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAllDigits(c.text), c.digits);
    }
}

}  // namespace
}  // namespace yrk
