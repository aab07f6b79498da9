/*
 * Opens each sample battle with the editor's loading code and checks the loaded globals: size,
 * armies, names, history text, placement and reinforcements. SetUp builds the tables and names the
 * symbol sets before it loads the scenario and then the sets; TearDown empties the battle, the
 * sets and the presets for the next test. The scenario's second manifest field gives its size,
 * which selects the limits and names the test.
 */
#include "data/unit_catalogue.h"
#include "platform/core/safe_file.h"
#include "scenario/combat_tables.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_hex_effects.h"
#include "tests/data/stock_folder.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace stock {
namespace {

// The limits are inclusive, and the unit limits apply to each side separately.
struct Size {
    int minColumns;
    int minUnitsASide;
    int maxUnitsASide;
};

// The keys are the words of the manifest's second field; another word there makes the lookup
// throw.
const std::map<std::string, Size> sizes{
    {"small", {32, 15, 30}}, {"medium", {60, 45, 80}}, {"large", {160, 170, 230}}};

// Opens a sample battle in the editor with its sets, as the editor's Open command does.
class SampleBattle : public ::testing::TestWithParam<support::ManifestEntry> {
protected:
    void SetUp() override {
        yrk::BuildCombatTables();
        // Gives an empty picture for whatever the tables ask for, so no equipment pictures are
        // needed here.
        cwr::InitEquipmentTables([](const std::string&) { return platform::Raster(); });
        cwr::terrainSetName = "yrkTer";
        cwr::unitSetName = "yrkSym";
        cwr::scenarioPath = support::ResolvedPath(support::StockFolder(), path());
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded battle.
        ASSERT_EQ(cwr::LoadScenarioFile(), 1) << path();
        ASSERT_TRUE(cwr::LoadSymbolSets());
        cwr::UpdateCellMetrics();
    }
    void TearDown() override {
        cwr::currentBattle = cwr::EditorBattle();
        cwr::terrainSymbolSet = scenario::SymbolSet();
        cwr::unitSymbolSet = scenario::SymbolSet();
        cwr::presetList.clear();
    }

    const std::string& path() const { return GetParam().fields.at(0); }
    const std::string& size() const { return GetParam().fields.at(1); }

    support::ProgramFolderScope m_folder{support::StockFolder()};
    support::RecordingEditorServices m_services;
};

// Two neighbouring symbols share one catalogue entry: symbols 6 and 7 both give entry 3. An index
// beyond the catalogue throws.
UnitKind KindOfSymbol(int symbol) {
    return StockUnitSymbols().at(static_cast<std::size_t>(symbol / 2)).look.kind;
}

TEST_P(SampleBattle, OpensInTheEditorWithoutAMessage) {
    EXPECT_TRUE(m_services.messageBoxes.empty());
    EXPECT_TRUE(m_services.informations.empty());
    EXPECT_EQ(cwr::terrainSetName, "yrkTer");
    EXPECT_EQ(cwr::unitSetName, "yrkSym");
}

TEST_P(SampleBattle, SavedAgainItIsTheSameFileCountedOnceMore) {
    std::vector<std::uint8_t> original;
    ASSERT_TRUE(platform::ReadWholeFile(cwr::scenarioPath, original));
    support::TempFolder copy;
    // Turns the save to a temporary copy, because the stock folder is shared by the whole test
    // program. The original bytes are read before the path changes.
    cwr::scenarioPath = copy.file("again.yrk");
    ASSERT_EQ(cwr::SaveScenarioFile(), 1);
    std::vector<std::uint8_t> again = copy.read("again.yrk");
    ASSERT_EQ(again.size(), original.size());
    // Only the save count (the second word) differs: it is one higher.
    int before = original[2] * 256 + original[3];
    // The high byte comes first, and both bytes are needed because of the carry: 01 FF is 511, and
    // one more is 02 00.
    int after = again[2] * 256 + again[3];
    EXPECT_EQ(after, before + 1);
    // With the count set back, one comparison covers the whole file.
    again[2] = original[2];
    again[3] = original[3];
    EXPECT_TRUE(again == original) << "the bytes after the save count differ";
}

TEST_P(SampleBattle, HasTheSizeAndSettingsOfItsKind) {
    const Size& want = sizes.at(size());
    EXPECT_GE(cwr::mapColumns, want.minColumns);
    EXPECT_LE(cwr::mapColumns, 160);
    EXPECT_LE(cwr::mapRows, 90);
    for (int side = 1; side <= 2; ++side) {
        int units = static_cast<int>(std::count_if(cwr::unitList.begin(), cwr::unitList.end(),
                                                   [&](const auto& u) { return u.side == side; }));
        EXPECT_GE(units, want.minUnitsASide) << "side " << side;
        EXPECT_LE(units, want.maxUnitsASide) << "side " << side;
        // Sides count from 1 but the names are stored from 0, so side 2 reads factionName[1].
        EXPECT_FALSE(cwr::factionName[static_cast<std::size_t>(side - 1)].empty());
    }
    EXPECT_GE(cwr::maxTurns, 5);
    EXPECT_LE(cwr::maxTurns, 300);
    EXPECT_TRUE(cwr::initiativeSide == 1 || cwr::initiativeSide == 2);
    EXPECT_FALSE(cwr::battleName.empty());
    EXPECT_LE(cwr::battleName.size(), 20u);
    EXPECT_FALSE(cwr::historyText[0].empty());
    EXPECT_FALSE(cwr::battleIcon.empty());
    // The Begin Battle list sorts by the four digits before the extension.
    std::size_t dot = path().rfind('.');
    // Keeps the step four characters back inside the string. For a name ending in "1327.yrk" the
    // characters tested are 1327.
    ASSERT_GE(dot, 4u);
    EXPECT_TRUE(std::all_of(path().begin() + static_cast<long>(dot) - 4,
                            path().begin() + static_cast<long>(dot), ::isdigit))
        << path();
}

TEST_P(SampleBattle, BothArmiesStandInLedGroupsOfEveryArm) {
    std::map<int, int> leaders;
    std::map<int, std::set<UnitKind>> kinds;
    for (const cwr::unit_struct& u : cwr::unitList) {
        ASSERT_GE(u.battleGroup, 0) << u.name;
        ASSERT_LT(static_cast<std::size_t>(u.battleGroup), cwr::battleGroupList.size());
        EXPECT_EQ(cwr::battleGroupList[static_cast<std::size_t>(u.battleGroup)].side, u.side);
        // Adds up the leader flags of each group, so that both a missing and a second leader show
        // in the total.
        leaders[u.battleGroup] += u.isGroupLeader;
        kinds[u.side].insert(KindOfSymbol(u.symbolIndex));
        // Side 1 must face 0 and side 2 must face 1.
        EXPECT_EQ(u.facing, u.side == 1 ? 0 : 1) << u.name;
    }
    for (std::size_t g = 0; g < cwr::battleGroupList.size(); ++g) {
        // Looking up a group without units creates a 0, so an empty group fails here as well.
        EXPECT_EQ(leaders[static_cast<int>(g)], 1) << cwr::battleGroupList[g].name;
    }
    for (int side = 1; side <= 2; ++side) {
        for (UnitKind kind :
             {UnitKind::Foot, UnitKind::Missile, UnitKind::Horse, UnitKind::Leader}) {
            EXPECT_TRUE(kinds[side].count(kind)) << "side " << side;
        }
    }
}

// Splits at single spaces: "Vale of Carrow" gives Vale, of and Carrow. For the last word find
// returns npos, which min cuts back to the text's length, and the step past it ends the loop. Two
// spaces together give an empty word.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.insert(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The battle-group panel writes the faction's name before the group's.
TEST_P(SampleBattle, NoGroupNameRepeatsAWordOfItsFactionsName) {
    for (const cwr::btlgroups_struct& g : cwr::battleGroupList) {
        ASSERT_TRUE(g.side == 1 || g.side == 2) << g.name;
        const std::string& faction = cwr::factionName[static_cast<std::size_t>(g.side - 1)];
        const std::set<std::string> group = WordsOf(g.name);
        for (const std::string& word : WordsOf(faction)) {
            // Words of up to three characters, such as "of", may repeat. Longer ones are compared
            // whole and with their case.
            EXPECT_TRUE(word.size() <= 3 || !group.count(word)) << faction << " / " << g.name;
        }
    }
}

// The history memos wrap long lines themselves; a line of the text is a whole sentence or more.
TEST_P(SampleBattle, EveryHistoryLineEndsASentence) {
    int written = 0;
    for (const std::string& line : cwr::historyText) {
        // Empty lines are skipped and not counted; line.back() below needs at least one character.
        if (line.empty()) {
            continue;
        }
        ++written;
        EXPECT_LE(line.size(), 99u) << line;
        EXPECT_NE(std::string(".!?:").find(line.back()), std::string::npos) << line;
    }
    EXPECT_GE(written, 3);
}

TEST_P(SampleBattle, UnitsStandOnTheirOwnPassableHexes) {
    for (std::size_t i = 0; i < cwr::unitList.size(); ++i) {
        const cwr::unit_struct& u = cwr::unitList[i];
        // These bounds come first because the index is used on hexList directly below.
        ASSERT_GE(u.hexIndex, 0);
        ASSERT_LT(u.hexIndex, cwr::hexCount);
        // The link must hold in both directions. A hex stores one unit index, so two units on the
        // same hex would fail for one of them.
        EXPECT_EQ(cwr::hexList[static_cast<std::size_t>(u.hexIndex)].unitIndex,
                  static_cast<int>(i));
        // A move cost above 0 is what counts as passable here.
        EXPECT_GT(cwr::HexMoveCost(u.hexIndex), 0) << u.name;
    }
}

TEST_P(SampleBattle, HasStructuresTheObjectiveAndReinforcementsForLaterTurns) {
    EXPECT_GE(cwr::structureList.size(), 3u);
    for (std::size_t s = 0; s < cwr::structureList.size(); ++s) {
        const auto& structure = cwr::structureList[s];
        // The symbol's kind is read from the start of its name: "11" for a structure, "10" for the
        // objective's marker further down.
        EXPECT_TRUE(
            cwr::terrainSymbolSet.symbols.at(static_cast<std::size_t>(structure.symbolIndex))
                .name.starts_with("11"));
        // The hex must point back to this structure, so two structures cannot share a hex.
        EXPECT_EQ(cwr::hexList.at(static_cast<std::size_t>(structure.hexIndex)).structureIndex,
                  static_cast<int>(s));
    }
    // Exactly one objective is expected, and the checks below read entry 0 without a further test.
    ASSERT_EQ(cwr::objectiveList.size(), 1u);
    EXPECT_EQ(
        cwr::hexList.at(static_cast<std::size_t>(cwr::objectiveList[0].hexIndex)).objectiveIndex,
        0);
    EXPECT_TRUE(cwr::terrainSymbolSet.symbols
                    .at(static_cast<std::size_t>(cwr::objectiveList[0].markerSymbol))
                    .name.starts_with("10"));
    for (int side = 1; side <= 2; ++side) {
        int late = 0;
        for (const cwr::unit_struct& u : cwr::unitList) {
            if (u.side == side && u.activationTurn > 1) {
                ++late;
                // The marker depends on the side: 4 + 1 picks entry 5 for side 1, and 4 + 2 picks
                // entry 6 for side 2.
                EXPECT_EQ(cwr::hexList[static_cast<std::size_t>(u.hexIndex)].reinforcementMarker,
                          cwr::MarkerSymbolTable[static_cast<std::size_t>(4 + side)]);
            }
        }
        EXPECT_GT(late, 0) << "side " << side;
    }
    // Pins the two entries used above, since comparing hexes with the table alone would not notice
    // a changed table.
    EXPECT_EQ(cwr::MarkerSymbolTable[5], 29);
    EXPECT_EQ(cwr::MarkerSymbolTable[6], 28);
}

INSTANTIATE_TEST_SUITE_P(Stock, SampleBattle,
                         ::testing::ValuesIn(support::ManifestEntries("scenario")),
                         [](const auto& info) { return info.param.fields.at(1); });

// Compares the distinct sizes, so a missing or unknown size fails. The parameterised tests could
// not show this, as a missing battle would simply not run.
TEST(SampleBattles, TheManifestNamesASmallAMediumAndALargeBattle) {
    std::set<std::string> kinds;
    for (const auto& entry : support::ManifestEntries("scenario")) {
        kinds.insert(entry.fields.at(1));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"small", "medium", "large"}));
}

}  // namespace
}  // namespace stock
