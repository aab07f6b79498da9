/*
 * Checks the terrain effects chart, the .tec file beside a symbol set, as it is read into
 * terrainDefList, saved from it and lengthened when the set gains symbols. LoadTecFile replaces
 * the list only when the whole chart is acceptable, SaveTecFile writes the list after cleaning it,
 * and GrowTerrainDefs and GrowTecFile append entries to an existing chart without rewriting its
 * own. The tests build charts byte by byte, run one of these against a temporary program folder,
 * and compare the list, the file's bytes and the recorded messages. Several clear the list before
 * reading back, since an old chart takes its missing morale values from it.
 */
#include "scenario/terrain_effects_chart.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace cwr {
namespace {

using scenario::tecdefs_struct;

class TerrainEffectsChartTest : public support::EditorDataTest {
protected:
    void SetUp() override {
        EditorDataTest::SetUp();
        // The chart's name comes from this one with its extension exchanged, so the tests read and
        // write Plains.tec in the symbol sets folder.
        terrainSetName = "Plains.yts";
        terrainSymbolSet = scenario::SymbolSet();
        ASSERT_TRUE(platform::EnsureFolder(folder.file("symbol sets")));
    }
    void TearDown() override {
        terrainSymbolSet = scenario::SymbolSet();
        terrainDisplayOrder.clear();
    }

    static void useNames(const std::vector<std::string>& names) {
        // Names are appended to what the set already holds, so a test that loops over cases has to
        // reset terrainSymbolSet before it calls this again.
        for (const std::string& n : names) {
            scenario::symDataType_struct s;
            s.name = n;
            terrainSymbolSet.symbols.push_back(s);
        }
    }

    void writeChart(const support::ByteBuilder& bytes) {
        folder.write("symbol sets/Plains.tec", bytes.bytes());
    }

    // The order of these members matters: program needs the path of a folder that already exists,
    // and, as members are destroyed in reverse, it ends before the folder goes.
    support::TempFolder folder;
    support::ProgramFolderScope program{folder.path()};
    support::RecordingEditorServices services;
};

TEST_F(TerrainEffectsChartTest, Version299EntriesHaveFiveWordsAndKeepTheirSightValues) {
    // Version 299 stores no morale, so the load keeps the value the list already has at that
    // index: entry 0 keeps 6, and entry 1, which had no predecessor, gets 0. Sight values 12 and
    // 97 stay as they are, though version 300 would clear them, while elevation 7 is cut to 4 in
    // both versions.
    terrainDefList = {tecdefs_struct{"old", 1, 1, 1, 1, 6}};
    support::ByteBuilder b;
    b.word(299).word(2);
    b.text("Grass").words({2, 1, -1, 12});
    b.text("Hill").words({7, 3, 2, 97});
    writeChart(b);
    ASSERT_TRUE(LoadTecFile());
    ASSERT_EQ(terrainDefList.size(), 2u);
    EXPECT_EQ(terrainDefList[0], (tecdefs_struct{"Grass", 2, 1, -1, 12, 6}));
    EXPECT_EQ(terrainDefList[1], (tecdefs_struct{"Hill", 4, 3, 2, 97, 0}));
}

TEST_F(TerrainEffectsChartTest, Version300ClampsElevationAndSightValues) {
    struct Case {
        int elevation;
        int losBlocking;
        int elevationRead;
        int losRead;
    };
    // Elevations above 4 come down to 4. A sight value that is no multiple of 5 becomes 0, as 12
    // and 3 do, and so does -5, while 25 and 100 pass. The load succeeds throughout, so these
    // values are corrected and not refused.
    const Case cases[] = {
        {7, -5, 4, 0}, {5, 12, 4, 0}, {4, 25, 4, 25}, {-1, 100, -1, 100}, {0, 3, 0, 0}};
    support::ByteBuilder b;
    b.word(300).word(static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        b.text("x").words({c.elevation, 2, 3, c.losBlocking, -4});
    }
    writeChart(b);
    ASSERT_TRUE(LoadTecFile());
    ASSERT_EQ(terrainDefList.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(terrainDefList[i].elevation, cases[i].elevationRead);
        EXPECT_EQ(terrainDefList[i].losBlocking, cases[i].losRead);
        EXPECT_EQ(terrainDefList[i].moraleModifier, -4);
    }
}

TEST_F(TerrainEffectsChartTest, LongTextsAreCutTo255Characters) {
    support::ByteBuilder b;
    // The numbers behind the text check that all 300 characters are consumed: a reader that
    // stopped after 255 would take the remaining letters for the elevation and what follows.
    b.word(300).word(1).text(std::string(300, 'w')).words({1, 2, 3, 5, 4});
    writeChart(b);
    ASSERT_TRUE(LoadTecFile());
    EXPECT_EQ(terrainDefList[0], (tecdefs_struct{std::string(255, 'w'), 1, 2, 3, 5, 4}));
}

TEST_F(TerrainEffectsChartTest, AShorterChartShrinksTheListAndGrowingPadsAndSaves) {
    useNames({"010101 Grass", "020101 Wood", "010102 Grass", "990101"});
    // Four entries stand in the list while the chart holds two, so the load has to drop the
    // surplus and not merely overwrite the first two.
    terrainDefList.assign(4, tecdefs_struct{"kept", 1, 1, 1, 5, 1});
    support::ByteBuilder b;
    b.word(300).word(2).text("Grass").words({0, 1, 0, 0, 0}).text("Wood").words({1, 2, 1, 10, 0});
    writeChart(b);
    ASSERT_TRUE(LoadTecFile());
    ASSERT_EQ(terrainDefList.size(), 2u);
    GrowTerrainDefs();
    ASSERT_EQ(terrainDefList.size(), 4u);
    EXPECT_EQ(terrainDefList[2], (tecdefs_struct{"?", 0, 0, 0, 0, 0}));
    // A growth writes no save's blank entry for an unused slot: the chart reads back as it read.
    EXPECT_EQ(terrainDefList[3], (tecdefs_struct{"?", 0, 0, 0, 0, 0}));
    // Growing also rebuilds the display order: the second Grass, symbol 2, sorts between 010101
    // and 020101.
    EXPECT_EQ(terrainDisplayOrder, (std::vector<int>{0, 2, 1, 3}));
    terrainDefList.clear();
    ASSERT_TRUE(LoadTecFile());
    ASSERT_EQ(terrainDefList.size(), 4u);
    EXPECT_EQ(terrainDefList[1], (tecdefs_struct{"Wood", 1, 2, 1, 10, 0}));
    EXPECT_EQ(terrainDefList[2].displayText, "?");
    EXPECT_EQ(terrainDefList[3], (tecdefs_struct{"?", 0, 0, 0, 0, 0}));

    // The chart now has an entry for each of the four symbols, so a second growth has nothing to
    // add and must leave the bytes alone.
    std::vector<std::uint8_t> before = folder.read("symbol sets/Plains.tec");
    GrowTerrainDefs();
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), before);
}

// Entries of the battle that are not the set's chart never go into it: the chart grows by "?"
// entries behind its own, as the file holds them, and the battle keeps its entries.
TEST_F(TerrainEffectsChartTest, GrowingBesideOtherEntriesGivesTheChartItsOwnEntriesAndQuestions) {
    struct Case {
        const char* name;
        int version;
        std::vector<tecdefs_struct> battle;
    };
    const tecdefs_struct other{"battle", 2, 3, 1, 5, 4};
    const Case cases[] = {
        {"shorter than the set", 300, {other, other}},
        {"as long as the set", 300, {other, other, other, other}},
        {"longer than the set", 300, {other, other, other, other, other}},
        {"over an old chart without morale words", 299, {other, other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrainSymbolSet = scenario::SymbolSet();
        useNames({"010101 Grass", "020101 Wood", "010101 Grass (Cpy)", "990101"});
        support::ByteBuilder b;
        b.word(c.version).word(2);
        b.text("Grass").words({1, 1, 0, 100});
        // A morale word belongs to version 300 entries only; in a 299 chart it would be taken for
        // the start of the next text.
        if (c.version >= 300) {
            b.word(0);
        }
        b.text("Wood").words({1, 2, 1, 10});
        if (c.version >= 300) {
            b.word(0);
        }
        writeChart(b);
        terrainDefList = c.battle;
        currentBattle.entriesOfAnotherSet = false;
        GrowTerrainDefs();
        std::vector<tecdefs_struct> battle = c.battle;
        // A battle list is lengthened up to the four symbols but not shortened, so the one with
        // five entries keeps them all.
        if (battle.size() < 4) {
            battle.resize(4, tecdefs_struct{"?", 0, 0, 0, 0, 0});
        }
        EXPECT_EQ(terrainDefList, battle);
        // Without this the 299 chart would pick up morale 4 from the battle's entries, and the
        // expected 0 would not come back.
        terrainDefList.clear();
        ASSERT_TRUE(LoadTecFile());
        EXPECT_EQ(terrainDefList, (std::vector<tecdefs_struct>{{"Grass", 1, 1, 0, 100, 0},
                                                               {"Wood", 1, 2, 1, 10, 0},
                                                               {"?", 0, 0, 0, 0, 0},
                                                               {"?", 0, 0, 0, 0, 0}}));
    }
}

// Random charts of both layouts, shorter than, as long as and longer than their set, some with
// bytes after their entries, grown by new symbols with no battle open, under the battle that took
// the chart and under a battle of other entries: each reads back entry for entry as it read
// before, then one "?" entry for each symbol it lacked, its own bytes as they were.
TEST_F(TerrainEffectsChartTest, AGrownChartKeepsItsVersionAndBytesAndReadsBackAsBefore) {
    enum class Road { NoBattle, BattleTookTheChart, BattleOfOtherEntries };
    const char* roadNames[] = {"no battle", "the battle took the chart", "other entries"};
    const char* categories[] = {"01", "02", "03", "07", "08", "99"};
    // The seed fixes the case, and its remainder by 3 fixes the relation of chart to set, so each
    // of the three shapes gets 12 of the 36 runs. The standard leaves the distribution's algorithm
    // open, so another standard library may build other cases from the same seed.
    for (unsigned seed = 1; seed <= 36; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto in = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Version 301 is drawn now and then to check that a later number is read in the layout of
        // 300 and is kept in the file.
        const int version = std::vector<int>{299, 300, 299, 300, 301}[std::size_t(in(0, 4))];
        const int count = in(0, 12);
        std::vector<tecdefs_struct> stored;
        for (int i = 0; i < count; ++i) {
            tecdefs_struct e;
            e.displayText = std::string(std::size_t(in(0, 24)), char('a' + in(0, 25)));
            e.elevation = in(-1, 7);
            e.moveCost = in(0, 8);
            e.defenceModifier = in(-8, 8);
            // The sight value -5 is drawn only from version 300 on, where the load turns it into
            // 0; a 299 chart holding it would be refused and the run would fail at its first load.
            e.losBlocking = version >= 300 && in(0, 4) == 0 ? -5 : in(0, 100);
            e.moraleModifier = version >= 300 ? in(-8, 8) : 0;
            stored.push_back(e);
        }
        // Bytes after the entries, which no reader reaches.
        std::vector<std::uint8_t> after;
        for (int n = in(0, 2) == 0 ? in(1, 5) : 0; n > 0; --n) {
            after.push_back(std::uint8_t(in(0, 255)));
        }
        // The bytes behind the entries are added again after lengthening, so the expected file has
        // the new entries between the old ones and those bytes.
        const auto chartBytes = [version, &after](const std::vector<tecdefs_struct>& entries) {
            std::vector<std::uint8_t> bytes = support::ChartFileBytes(entries, version);
            bytes.insert(bytes.end(), after.begin(), after.end());
            return bytes;
        };
        // Shorter than the set, as long, or longer.
        const int shape = static_cast<int>(seed % 3);
        // Shape 0 makes the set longer than the chart, shape 1 equal, and shape 2 at most as long.
        // In shape 2 the added symbols may still fit: with 10 entries, 3 symbols and 2 added, the
        // set has 5 and the chart needs no growth.
        const int symbolsBefore = shape == 0 ? count + in(1, 4) : shape == 1 ? count : in(0, count);
        const int added = in(1, 4);
        const int symbols = symbolsBefore + added;
        const auto road = static_cast<Road>(in(0, 2));
        SCOPED_TRACE(std::string(roadNames[int(road)]) + ", version " + std::to_string(version) +
                     ", " + std::to_string(count) + " entries, set of " +
                     std::to_string(symbolsBefore) + " grown by " + std::to_string(added));

        terrainSymbolSet = scenario::SymbolSet();
        std::vector<std::string> names;
        for (int i = 0; i < symbols; ++i) {
            // The result is a six-digit code such as 070201 for symbol 12: a random category, two
            // digits from the index, and variant 01. Categories 07 and 99 are in the draw because
            // saving and cost clearing treat them differently from the rest.
            names.push_back(std::string(categories[in(0, 5)]) + "0" + std::to_string(i % 10) +
                            "01 Sym " + std::to_string(i));
        }
        useNames(names);
        const std::vector<std::uint8_t> original = chartBytes(stored);
        folder.write("symbol sets/Plains.tec", original);
        terrainDefList.clear();
        ASSERT_TRUE(LoadTecFile());
        // This is the chart as read, with high elevations cut and odd sight values cleared,
        // whereas stored has the raw values. Both are needed: the file must keep the raw ones, and
        // a later load must give these again.
        const std::vector<tecdefs_struct> ownEntries = terrainDefList;
        ASSERT_EQ(ownEntries.size(), std::size_t(count));

        std::vector<tecdefs_struct> battle;
        if (road == Road::NoBattle) {
            terrainDefList.clear();
            GrowTecFile();
        } else {
            if (road == Road::BattleOfOtherEntries) {
                // The length runs from 1 to two more than the set, so the battle may be shorter
                // than the set, as long, or longer.
                terrainDefList.assign(std::size_t(in(1, symbols + 2)),
                                      tecdefs_struct{"battle", 1, 2, 1, 5, 3});
            }
            // Transition costs are cleared before the copy is taken, so a cost cleared along the
            // way cannot pass for a change made by the growth.
            ClearTransitionMoveCosts(terrainDefList);
            battle = terrainDefList;
            GrowTerrainDefs();
        }
        // The text after the macro is evaluated only when the check fails, so front() is not
        // reached while the list is empty.
        EXPECT_TRUE(services.informations.empty()) << services.informations.front();
        EXPECT_TRUE(services.messageBoxes.empty()) << services.messageBoxes.front().caption;

        if (road == Road::NoBattle) {
            EXPECT_TRUE(terrainDefList.empty());
        } else {
            if (battle.size() < std::size_t(symbols)) {
                battle.resize(std::size_t(symbols), tecdefs_struct{"?", 0, 0, 0, 0, 0});
            }
            EXPECT_EQ(terrainDefList, battle) << "the battle's entries";
        }
        std::vector<tecdefs_struct> grownEntries = stored;
        // A chart that already covers the set keeps its length, surplus entries included; resizing
        // without this test would cut them off.
        if (count < symbols) {
            grownEntries.resize(std::size_t(symbols), tecdefs_struct{"?", 0, 0, 0, 0, 0});
        }
        const std::vector<std::uint8_t> grown = chartBytes(grownEntries);
        // Comparing inside EXPECT_TRUE keeps a failure short: it reports the two sizes instead of
        // printing both byte lists.
        EXPECT_TRUE(folder.read("symbol sets/Plains.tec") == grown)
            << "the chart's bytes: " << folder.read("symbol sets/Plains.tec").size() << ", not "
            << grown.size();
        // For a 299 chart the entries must come from the file alone, as they did for ownEntries,
        // and not take morale 3 from a battle of other entries.
        terrainDefList.clear();
        ASSERT_TRUE(LoadTecFile());
        ASSERT_EQ(terrainDefList.size(), std::size_t(std::max(count, symbols)));
        for (std::size_t i = 0; i < terrainDefList.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            const tecdefs_struct expected =
                i < ownEntries.size() ? ownEntries[i] : tecdefs_struct{"?", 0, 0, 0, 0, 0};
            EXPECT_EQ(terrainDefList[i], expected);
        }
    }
}

// A growth that cannot be written says so once, naming the chart's whole path; the chart stays
// as it was and the battle's entries are lengthened as they would be had the chart been long
// enough.
TEST_F(TerrainEffectsChartTest, AGrowthThatCannotBeWrittenIsToldOnceAndKeepsTheChart) {
    const std::string path = folder.file("symbol sets/Plains.tec");
    struct Case {
        const char* name;
        bool battle;
        bool writeProtected;
        std::string message;
    };
    const Case cases[] = {
        {"write-protected, a battle open", true, true,
         "Campwright Error: Could not write " + path + "\n" + path + " is write-protected."},
        {"write-protected, no battle", false, true,
         "Campwright Error: Could not write " + path + "\n" + path + " is write-protected."},
        {"a failing write, a battle open", true, false,
         "Campwright Error: Could not write " + path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrainSymbolSet = scenario::SymbolSet();
        useNames({"010101 Grass", "020101 Wood", "990101", "020101 Wood (Cpy)"});
        support::ByteBuilder b;
        // Version 299 keeps sight values 3 and 12 as they are. With three entries for four symbols
        // the growth lacks exactly one, so each case has something to write.
        b.word(299).word(3).text("Grass").words({1, 1, 0, 3}).text("Wood").words({1, 2, 1, 12});
        b.text("Spare").words({0, 1, 0, 0});
        writeChart(b);
        terrainDefList.clear();
        ASSERT_TRUE(LoadTecFile());
        if (!c.battle) {
            terrainDefList.clear();
        }
        std::vector<tecdefs_struct> expected = terrainDefList;
        // The battle gets its new entry although the file could not be changed; with no battle
        // open the list stays empty.
        if (c.battle) {
            expected.push_back({"?", 0, 0, 0, 0, 0});
        }
        if (c.writeProtected) {
            std::filesystem::permissions(path, std::filesystem::perms(0444));
        }
        services.informations.clear();
        {
            // The fault is held in an optional inside its own block, so it covers the growth alone
            // and is gone before the file is read back.
            std::optional<platform::WriteFaultScope> fault;
            if (!c.writeProtected) {
                fault.emplace(3);
            }
            if (c.battle) {
                GrowTerrainDefs();
            } else {
                GrowTecFile();
            }
        }
        // Write access has to return before the next case, which writes its own chart to the same
        // path.
        std::filesystem::permissions(path, std::filesystem::perms(0644));
        EXPECT_EQ(services.informations, (std::vector<std::string>{c.message}));
        EXPECT_TRUE(services.messageBoxes.empty());
        EXPECT_EQ(folder.read("symbol sets/Plains.tec"), b.bytes());
        EXPECT_EQ(terrainDefList, expected);
        EXPECT_FALSE(services.busyCursor);
    }
}

// Without a chart that reads, a grown list that is the battle's own is saved as the set's chart;
// a list kept from another set's chart makes none, and a chart the load refused is replaced only
// when the author agrees.
TEST_F(TerrainEffectsChartTest, WithoutAChartThatReadsOnlyTheBattlesOwnGrownEntriesAreSaved) {
    support::ByteBuilder refused;
    // Move cost 9 lies above the limit of 8, which is enough for the load to refuse this chart.
    refused.word(300).word(1).text("Bad").words({0, 9, 0, 0, 0});
    struct Case {
        const char* name;
        bool refusedChart;
        bool ofAnotherSet;
        int answer;
        bool saved;
    };
    // Answer 1 agrees to the replacement and 7 declines. The first two cases expect no question,
    // so their answer 0 is not used.
    const Case cases[] = {
        {"no chart, the battle's own entries", false, false, 0, true},
        {"no chart, entries kept from another set", false, true, 0, false},
        {"a refused chart, replaced", true, false, 1, true},
        {"a refused chart, kept", true, false, 7, false},
    };
    const std::vector<tecdefs_struct> own{{"Grass", 1, 1, 0, 5, 0}, {"Spare", 1, 2, 1, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrainSymbolSet = scenario::SymbolSet();
        useNames({"010101 Grass", "990101", "020101 Wood"});
        // A chart saved by an earlier case would otherwise be found by the next; removing a file
        // that does not exist is no error.
        std::filesystem::remove(folder.file("symbol sets/Plains.tec"));
        if (c.refusedChart) {
            writeChart(refused);
            EXPECT_FALSE(LoadTecFile());
        }
        services.messageBoxes.clear();
        services.messageBoxAnswers = {c.answer};
        services.informations.clear();
        terrainDefList = own;
        currentBattle.entriesOfAnotherSet = c.ofAnotherSet;
        GrowTerrainDefs();
        std::vector<tecdefs_struct> grown = own;
        grown.push_back({"?", 0, 0, 0, 0, 0});
        if (c.saved) {
            // A save blanks the entry of symbol 1, an unused slot of category 99, so Spare becomes
            // a dash in list and file. Where nothing is saved, Spare stays in the list.
            grown[1] = {"-", 0, 0, 0, 0, 0};
        }
        EXPECT_EQ(terrainDefList, grown);
        EXPECT_EQ(services.messageBoxes.size(), c.refusedChart ? 1u : 0u);
        if (c.saved) {
            terrainDefList.clear();
            ASSERT_TRUE(LoadTecFile());
            EXPECT_EQ(terrainDefList, grown);
        } else {
            // In the cases without a save the file exists only if the refused chart was put there,
            // and then it must still hold the same bytes.
            EXPECT_EQ(folder.exists("symbol sets/Plains.tec"), c.refusedChart);
            if (c.refusedChart) {
                EXPECT_EQ(folder.read("symbol sets/Plains.tec"), refused.bytes());
            }
        }
    }
}

TEST_F(TerrainEffectsChartTest, SavingSanitisesUnusedSlotsAndMoveCostsInFileAndList) {
    useNames({"010101 Grass", "990101", "080101 Mud"});
    terrainDefList = {
        tecdefs_struct{"Grass", 1, 9, 2, 15, -1}, tecdefs_struct{"Spare", 2, 3, 4, 5, 6},
        tecdefs_struct{"Mud", -1, 8, -2, 0, 3}, tecdefs_struct{"Extra", 0, 12, 0, 0, 0}};
    ASSERT_TRUE(SaveTecFile());
    // Costs above 8 become 0, so 9 and 12 are cleared while 8 stays, and the 99 slot loses all its
    // values. Extra lies beyond the three symbols and is still cleaned and written, which is why
    // the file's count is 4: it follows the list, not the set.
    std::vector<tecdefs_struct> expected = {
        tecdefs_struct{"Grass", 1, 0, 2, 15, -1}, tecdefs_struct{"-", 0, 0, 0, 0, 0},
        tecdefs_struct{"Mud", -1, 8, -2, 0, 3}, tecdefs_struct{"Extra", 0, 0, 0, 0, 0}};
    EXPECT_EQ(terrainDefList, expected);
    support::ByteBuilder b;
    b.word(300).word(4);
    for (const tecdefs_struct& e : expected) {
        b.text(e.displayText)
            .words({e.elevation, e.moveCost, e.defenceModifier, e.losBlocking, e.moraleModifier});
    }
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), b.bytes());
    terrainDefList.clear();
    ASSERT_TRUE(LoadTecFile());
    EXPECT_EQ(terrainDefList, expected);
    EXPECT_FALSE(services.busyCursor);
    EXPECT_TRUE(services.informations.empty());
}

TEST_F(TerrainEffectsChartTest, OpenFailureNamesTheFileWithoutItsFolder) {
    // The set name has folders and no extension, but the message names just yrkTer.tec, and the
    // list is left alone.
    terrainSetName = "..\\sets\\yrkTer";
    terrainDefList = {tecdefs_struct{"kept", 1, 1, 1, 5, 1}};
    EXPECT_FALSE(LoadTecFile());
    EXPECT_EQ(services.informations,
              (std::vector<std::string>{"Campwright Error: Could not open yrkTer.tec"}));
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(terrainDefList.size(), 1u);
}

TEST_F(TerrainEffectsChartTest, ValuesAtBothEndsOfTheTerrainDialogsRangesReadBackAsWritten) {
    useNames({"010101 Low", "010102 High"});
    // The limits are -1 to 4 for elevation, 0 to 8 for move cost, -8 to 8 for defence and morale,
    // and 0 to 100 for sight; each end must pass without being corrected or refused.
    terrainDefList = {tecdefs_struct{"Low", -1, 0, -8, 0, -8},
                      tecdefs_struct{"High", 4, 8, 8, 100, 8}};
    const std::vector<tecdefs_struct> written = terrainDefList;
    ASSERT_TRUE(SaveTecFile());
    terrainDefList.clear();
    ASSERT_TRUE(LoadTecFile());
    EXPECT_EQ(terrainDefList, written);
    EXPECT_TRUE(services.informations.empty());
}

TEST_F(TerrainEffectsChartTest, AValueOutsideTheTerrainDialogsRangeRefusesTheChartNamingIt) {
    struct Case {
        int version;
        std::vector<int> words;  // elevation, move cost, defence, sight, then morale from 300
        const char* named;
    };
    // Entries are numbered from 0 in the messages, so Entry 1 is the second one. Sight value 105
    // is refused though it is a multiple of 5, and -5 is refused in version 299 but would be
    // cleared in 300. High elevations are missing here because the load cuts them to 4.
    const Case cases[] = {
        {300, {-2, 1, 0, 0, 0}, "Entry 1: elevation -2 is out of range."},
        {300, {0, 9, 0, 0, 0}, "Entry 1: move cost 9 is out of range."},
        {300, {0, -1, 0, 0, 0}, "Entry 1: move cost -1 is out of range."},
        {300, {0, 1, -9, 0, 0}, "Entry 1: defence modifier -9 is out of range."},
        {300, {0, 1, 9, 0, 0}, "Entry 1: defence modifier 9 is out of range."},
        {300, {0, 1, 0, 105, 0}, "Entry 1: line-of-sight blocking 105 is out of range."},
        {300, {0, 1, 0, 0, -9}, "Entry 1: morale modifier -9 is out of range."},
        {300, {0, 1, 0, 0, 9}, "Entry 1: morale modifier 9 is out of range."},
        {299, {0, 1, 0, -5}, "Entry 1: line-of-sight blocking -5 is out of range."},
        {299, {0, 1, 0, 101}, "Entry 1: line-of-sight blocking 101 is out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        support::ByteBuilder b;
        b.word(c.version).word(2).text("Fine").words({1, 1, 1, 5});
        if (c.version >= 300) {
            b.word(1);
        }
        b.text("Bad");
        for (int w : c.words) {
            b.word(w);
        }
        writeChart(b);
        terrainDefList = {tecdefs_struct{"kept", 1, 1, 1, 5, 1}};
        services.informations.clear();
        EXPECT_FALSE(LoadTecFile());
        // The first entry was fine, yet it does not reach the list: a chart is taken whole or not
        // at all.
        EXPECT_EQ(terrainDefList,
                  (std::vector<tecdefs_struct>{tecdefs_struct{"kept", 1, 1, 1, 5, 1}}));
        EXPECT_EQ(services.informations,
                  (std::vector<std::string>{"Campwright Error: Could not read Plains.tec\n" +
                                            std::string(c.named)}));
    }
}

TEST_F(TerrainEffectsChartTest, AChartTheLoadRefusedIsReplacedOnlyWhenTheAuthorAgrees) {
    support::ByteBuilder refused;
    refused.word(300)
        .word(2)
        .text("Fine")
        .words({1, 1, 1, 5, 1})
        .text("Bad")
        .words({0, 9, 0, 0, 0});
    // Declining comes first, and the agreed replacement last, because the load after the loop
    // needs the good chart it leaves behind.
    for (int answer : {7, 1}) {
        SCOPED_TRACE(answer);
        writeChart(refused);
        const std::vector<std::uint8_t> before = folder.read("symbol sets/Plains.tec");
        EXPECT_FALSE(LoadTecFile());
        terrainDefList = {tecdefs_struct{"Open", 1, 1, 1, 5, 1}};
        services.messageBoxes.clear();
        services.messageBoxAnswers = {answer};
        EXPECT_EQ(SaveTecFile(), answer == 1);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].caption, "Replace Terrain Effects");
        EXPECT_EQ(folder.read("symbol sets/Plains.tec") == before, answer == 7);
    }
    ASSERT_TRUE(LoadTecFile());
    services.messageBoxes.clear();
    EXPECT_TRUE(SaveTecFile());
    EXPECT_TRUE(services.messageBoxes.empty()) << "a chart read whole is saved over unasked";
}

TEST_F(TerrainEffectsChartTest, BadChartsAreRefusedWithoutAMessageAndLeaveTheList) {
    // These charts are broken in structure, not in value: a negative count, a second entry that
    // stops after two of its five numbers, and a count of 400 with one entry present. They fail
    // without a message, unlike a value out of range.
    support::ByteBuilder negative;
    negative.word(300).word(-1);
    support::ByteBuilder truncated;
    truncated.word(300).word(2).text("a").words({1, 1, 1, 5, 1}).text("b").words({1, 1});
    support::ByteBuilder tooMany;
    tooMany.word(300).word(400).text("a").words({1, 1, 1, 5, 1});
    for (const support::ByteBuilder* bytes : {&negative, &truncated, &tooMany}) {
        writeChart(*bytes);
        terrainDefList = {tecdefs_struct{"kept", 1, 1, 1, 5, 1}};
        EXPECT_FALSE(LoadTecFile());
        EXPECT_EQ(terrainDefList,
                  (std::vector<tecdefs_struct>{tecdefs_struct{"kept", 1, 1, 1, 5, 1}}));
    }
    EXPECT_TRUE(services.informations.empty());
}

TEST_F(TerrainEffectsChartTest, AWriteProtectedChartIsKeptAndTheMessageSaysSo) {
    useNames({"990101"});
    terrainDefList = {tecdefs_struct{"old", 1, 1, 1, 5, 1}};
    // This save makes the chart that has to survive, so the copy taken next already holds the
    // blanked entry of the 99 slot.
    ASSERT_TRUE(SaveTecFile());
    std::vector<std::uint8_t> before = folder.read("symbol sets/Plains.tec");
    std::filesystem::permissions(folder.file("symbol sets/Plains.tec"),
                                 std::filesystem::perms(0444));
    terrainDefList = {tecdefs_struct{"new", 1, 2, 1, 5, 1}};
    EXPECT_FALSE(SaveTecFile());
    // The first line names the file alone and the second its whole path, whereas a failed growth
    // gives the whole path in both.
    EXPECT_EQ(
        services.informations,
        (std::vector<std::string>{"Campwright Error: Could not write Plains.tec\n" +
                                  folder.file("symbol sets/Plains.tec") + " is write-protected."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), before);
}

TEST_F(TerrainEffectsChartTest, AFailedWriteIsReportedAndKeepsTheOldFileAndTheList) {
    useNames({"990101"});
    terrainDefList = {tecdefs_struct{"old", 1, 1, 1, 5, 1}};
    ASSERT_TRUE(SaveTecFile());
    std::vector<std::uint8_t> before = folder.read("symbol sets/Plains.tec");
    terrainDefList = {tecdefs_struct{"new", 1, 9, 1, 5, 1}};
    {
        platform::WriteFaultScope fault(3);
        EXPECT_FALSE(SaveTecFile());
    }
    EXPECT_EQ(services.informations,
              (std::vector<std::string>{"Campwright Error: Could not write Plains.tec"}));
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), before);
    // The list keeps move cost 9 and its text, although a successful save would have blanked this
    // unused slot. Cleaning therefore reaches the list only once the file is written.
    EXPECT_EQ(terrainDefList[0], (tecdefs_struct{"new", 1, 9, 1, 5, 1}));
    EXPECT_FALSE(services.busyCursor);
}

TEST_F(TerrainEffectsChartTest, AChartTheNextLoadWouldRefuseIsNotWrittenAndTheFaultIsNamed) {
    useNames({"010101 Grass", "080101 Mud"});
    terrainDefList = {tecdefs_struct{"old", 1, 1, 1, 5, 1}, tecdefs_struct{"old", 1, 1, 1, 5, 1}};
    ASSERT_TRUE(SaveTecFile());
    const std::vector<std::uint8_t> before = folder.read("symbol sets/Plains.tec");
    // Defence -9 is not among the values a save cleans, so it is checked against the limits of the
    // load and stops the save before the old chart is touched.
    terrainDefList = {tecdefs_struct{"new", 1, 2, 1, 5, 1}, tecdefs_struct{"new", 1, 2, -9, 5, 1}};
    EXPECT_FALSE(SaveTecFile());
    EXPECT_EQ(services.informations,
              (std::vector<std::string>{"Campwright Error: Could not write Plains.tec\nEntry 1: "
                                        "defence modifier -9 is out of range."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), before);
    EXPECT_FALSE(services.busyCursor);
    services.informations.clear();
    // The length 5 is given because a string built from the bare literal would end at the zero and
    // hold just Fo, which is also all the message can show of it.
    terrainDefList = {tecdefs_struct{std::string("Fo\0rd", 5), 1, 2, 1, 5, 1},
                      tecdefs_struct{"new", 1, 2, 1, 5, 1}};
    EXPECT_FALSE(SaveTecFile());
    EXPECT_EQ(services.informations,
              (std::vector<std::string>{"Campwright Error: Could not write Plains.tec\nThe text "
                                        "\"Fo\" holds a zero byte, which no text of the file "
                                        "can hold."}));
    EXPECT_EQ(folder.read("symbol sets/Plains.tec"), before);
    EXPECT_FALSE(services.busyCursor);
    // What the load clamps or clears is no fault: a high elevation, an odd sight value.
    terrainDefList = {tecdefs_struct{"new", 7, 2, 1, 7, 1}, tecdefs_struct{"new", 1, 2, 1, 5, 1}};
    EXPECT_TRUE(SaveTecFile());
}

}  // namespace
}  // namespace cwr
