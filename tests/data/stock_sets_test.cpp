/*
 * Checks the stock symbol sets, terrain chart and unit presets against what the editor (cwr) and
 * the game (yrk) need from them. Some tests call the programs' own loaders, which fill
 * namespace-wide globals, and then clear what they loaded so that later tests start empty. The
 * others read a control file into a local set and compare it with the manifest, the chart or the
 * pixels of the sheets. The set names and the program folder must be in place before a loader
 * runs, because the loaders take no path.
 */
#include "battle/state/symbol_sets.h"
#include "data/hex_cell.h"
#include "data/unit_catalogue.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/unit_presets.h"
#include "tests/data/stock_folder.h"
#include "tests/support/core/recording_set_load_reporter.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/recording_editor_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace stock {
namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed read is therefore recorded while the caller carries on with whatever the set holds.
scenario::SymbolSet ReadSet(const std::string& file, int kind) {
    scenario::SymbolSet set;
    EXPECT_EQ(scenario::ReadControlFile(support::StockFolder() + "symbol sets/" + file, kind, set),
              scenario::ControlFileRead::Ok)
        << file;
    return set;
}

// The editor's chart of the stock terrain set, read from the laid-out folder.
std::vector<scenario::tecdefs_struct> ReadChart() {
    // LoadTecFile takes no arguments, so this scope and terrainSetName decide which chart it
    // reads. The scope has to outlive the load.
    support::ProgramFolderScope folder(support::StockFolder());
    support::RecordingEditorServices services;
    cwr::terrainSetName = "yrkTer";
    EXPECT_TRUE(cwr::LoadTecFile());
    EXPECT_TRUE(services.informations.empty());
    // Copied out before the global list is cleared, so the caller owns its chart and nothing is
    // left behind for the next test.
    std::vector<scenario::tecdefs_struct> chart = cwr::terrainDefList;
    cwr::terrainDefList.clear();
    return chart;
}

// Loads everything the way the editor does at one go: sets first, then the chart. The recorded
// message boxes and informations must stay empty, since a loader can succeed and still complain.
TEST(StockSets, TheEditorLoadsBothSetsTheirPresetsAndTheChartWithoutAWarning) {
    support::ProgramFolderScope folder(support::StockFolder());
    support::RecordingEditorServices services;
    cwr::terrainSetName = "yrkTer";
    cwr::unitSetName = "yrkSym";
    ASSERT_TRUE(cwr::LoadSymbolSets());
    EXPECT_TRUE(services.messageBoxes.empty());
    // Lower bounds, so the sets may gain symbols without breaking this test.
    EXPECT_GE(cwr::terrainSymbolSet.symbols.size(), 212u);
    EXPECT_GE(cwr::unitSymbolSet.symbols.size(), 118u);
    EXPECT_TRUE(cwr::IsStockSymbolSet());

    ASSERT_GE(cwr::presetList.size(), 10u);
    for (const cwr::unit_struct& preset : cwr::presetList) {
        // Symbols come in pairs with the main image at the even index and its mirror after it. A
        // preset must point at the main image.
        EXPECT_EQ(preset.symbolIndex % 2, 0) << preset.name;
        // The cast turns a negative index into a huge number, so this one check refuses both ends
        // of the range.
        ASSERT_LT(static_cast<std::size_t>(preset.symbolIndex), cwr::unitSymbolSet.symbols.size());
        EXPECT_FALSE(preset.description.empty()) << preset.name;
    }

    ASSERT_TRUE(cwr::LoadTecFile());
    // The chart is matched to the symbols by position, hence one entry for each symbol.
    EXPECT_EQ(cwr::terrainDefList.size(), cwr::terrainSymbolSet.symbols.size());
    EXPECT_TRUE(services.informations.empty());

    // The steps come from the loaded terrain set, so this must run before the set is cleared
    // below. The game's pitches are expected to be the same numbers in
    // TheGameLoadsBothSetsWithoutAWarning.
    cwr::UpdateCellMetrics();
    EXPECT_EQ(cwr::hexStepX, (std::array<int, 3>{19, 35, 47}));
    EXPECT_EQ(cwr::hexStepY, (std::array<int, 3>{20, 38, 50}));
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::unitSymbolSet = scenario::SymbolSet();
    cwr::presetList.clear();
    cwr::terrainDefList.clear();
}

TEST(StockSets, TheStockChartAndPresetsWrittenBackReadTheSame) {
    // The save functions write into the program folder, so the test works on copies and leaves the
    // stock folder untouched.
    support::TempFolder folder;
    for (const char* file : {"yrkTer.yts", "yrkTer.tec", "yrkSym.yus", "yrkSym.pst"}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(platform::ReadWholeFile(support::StockFolder() + "symbol sets/" + file, bytes));
        folder.write(std::string("symbol sets/") + file, bytes);
    }
    support::ProgramFolderScope program(folder.path());
    support::RecordingEditorServices services;
    cwr::terrainSetName = "yrkTer";
    cwr::unitSetName = "yrkSym";
    // ReadSet reads from the stock folder whatever the program folder is; the copied file has the
    // same bytes.
    cwr::terrainSymbolSet = ReadSet("yrkTer.yts", 1);
    ASSERT_TRUE(cwr::LoadTecFile());
    ASSERT_TRUE(cwr::LoadPresets());
    // Deep copies of the first load, kept for the comparison after the globals have been emptied
    // and filled again.
    const std::vector<scenario::tecdefs_struct> chart = cwr::terrainDefList;
    const std::vector<cwr::unit_struct> presets = cwr::presetList;
    // Without this, two empty preset lists would compare equal and the round trip would prove
    // nothing.
    ASSERT_FALSE(presets.empty());
    ASSERT_TRUE(cwr::SaveTecFile());
    ASSERT_TRUE(cwr::SavePresets());
    // Emptied so that the entries compared below can only come from the files just written.
    cwr::terrainDefList.clear();
    cwr::presetList.clear();
    ASSERT_TRUE(cwr::LoadTecFile());
    ASSERT_TRUE(cwr::LoadPresets());
    EXPECT_EQ(cwr::terrainDefList, chart);
    EXPECT_EQ(cwr::presetList, presets);
    EXPECT_TRUE(services.informations.empty());
    EXPECT_TRUE(services.messageBoxes.empty());
    cwr::terrainSymbolSet = scenario::SymbolSet();
    cwr::terrainDefList.clear();
    cwr::presetList.clear();
}

TEST(StockSets, TheGameLoadsBothSetsWithoutAWarning) {
    support::ProgramFolderScope folder(support::StockFolder());
    support::RecordingSetLoadReporter report;
    yrk::terrainSetName = "yrkTer";
    yrk::unitSetName = "yrkSym";
    // For each kind the control file comes before the bitmaps, as it describes the cells that lie
    // on the sheets.
    for (int kind : {scenario::terrainSymbolKind, scenario::unitSymbolKind}) {
        EXPECT_TRUE(yrk::LoadSymbolControlFile(kind, report)) << kind;
        EXPECT_TRUE(yrk::LoadSymbolBitmaps(kind, report)) << kind;
    }
    EXPECT_TRUE(report.warnings.empty());
    // The reporter's progress after all four loads, two for each kind.
    EXPECT_EQ(report.progress, 60);
    yrk::CellPitches pitches;
    // Works from the global sets loaded above and fills one pitch per zoom level, so it has to
    // precede the reset at the end.
    ASSERT_TRUE(yrk::ComputeCellSizes(pitches));
    EXPECT_EQ(pitches.colPitch, (std::array<int, 3>{19, 35, 47}));
    EXPECT_EQ(pitches.rowPitch, (std::array<int, 3>{20, 38, 50}));
    EXPECT_EQ(pitches.cellNotSquare, 1);
    EXPECT_NE(std::find(pitches.wreckSymbols.begin(), pitches.wreckSymbols.end(), 20),
              pitches.wreckSymbols.end());
    yrk::terrainSymbolSet = scenario::SymbolSet();
    yrk::unitSymbolSet = scenario::SymbolSet();
}

// Terrain numbers are positions in the set, and other data refers to them. The manifest lists the
// fixed ones with their categories, so inserting or moving a symbol in the stock set shows up
// here.
TEST(StockSets, EveryFixedTerrainNumberHasItsCategory) {
    scenario::SymbolSet set = ReadSet("yrkTer.yts", scenario::terrainSymbolKind);
    auto count = support::ManifestEntries("terrain-count");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_GE(set.symbols.size(), static_cast<std::size_t>(std::stoi(count[0].fields[0])));
    EXPECT_EQ(set.cellShape, 1);
    auto fixed = support::ManifestEntries("terrain");
    // Guards against a manifest that yields few or no entries, with which the loop below would
    // pass without checking much.
    ASSERT_GT(fixed.size(), 50u);
    for (const auto& entry : fixed) {
        // An entry holds the terrain number, the two-digit category and a remark that is used only
        // in the failure message.
        std::size_t index = static_cast<std::size_t>(std::stoi(entry.fields.at(0)));
        const std::string& category = entry.fields.at(1);
        ASSERT_LT(index, set.symbols.size());
        EXPECT_EQ(set.symbols[index].name.substr(0, 2), category)
            << index << " " << set.symbols[index].name << " (" << entry.fields.at(2) << ")";
    }
    // A cell entry holds the zoom, the width and the height. Only the first symbol is measured.
    for (const auto& entry : support::ManifestEntries("cell")) {
        std::size_t zoom = static_cast<std::size_t>(std::stoi(entry.fields.at(0)));
        EXPECT_EQ(set.symbols[0].cells[zoom].width(), std::stoi(entry.fields.at(1)));
        EXPECT_EQ(set.symbols[0].cells[zoom].height(), std::stoi(entry.fields.at(2)));
    }
}

// A name is six digits, a space and some text. Digits 1-2 are the category, 1-4 the group and 5-6
// the variant, so "010203 x" would be variant 03 of group 0102 in category 01.
TEST(StockSets, EveryTerrainNameFollowsTheCategoryScheme) {
    scenario::SymbolSet set = ReadSet("yrkTer.yts", scenario::terrainSymbolKind);
    const std::vector<std::string> categories{"01", "02", "03", "07", "08", "09",
                                              "10", "11", "12", "13", "99"};
    std::map<std::string, int> firstVariants;
    for (const auto& symbol : set.symbols) {
        const std::string& name = symbol.name;
        // Stops the test on a short name, because the substr calls and name[6] below rely on the
        // length.
        ASSERT_GE(name.size(), 8u) << name;
        EXPECT_NE(std::find(categories.begin(), categories.end(), name.substr(0, 2)),
                  categories.end())
            << name;
        EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 6, ::isdigit)) << name;
        EXPECT_EQ(name[6], ' ') << name;
        // Counted by group: a name starting with "010201" adds one to "0102".
        if (name.substr(4, 2) == "01") {
            ++firstVariants[name.substr(0, 4)];
        }
    }
    // Every group has exactly one first variant.
    for (const auto& symbol : set.symbols) {
        // A group without a first variant gets a fresh 0 from operator[] and fails, and a group
        // with two of them fails with 2.
        EXPECT_EQ(firstVariants[symbol.name.substr(0, 4)], 1) << symbol.name;
    }
}

// Reads names from the set and values from the chart, joined by index. Each flag records that at
// least one suitable terrain exists, while the EXPECTs inside the loop hold for every entry they
// reach.
TEST(StockSets, TheChartHasTheTerrainTheRulesAskFor) {
    scenario::SymbolSet set = ReadSet("yrkTer.yts", scenario::terrainSymbolKind);
    std::vector<scenario::tecdefs_struct> chart = ReadChart();
    // Must stop the test on a mismatch, since the loop uses the chart's index on the symbols.
    ASSERT_EQ(chart.size(), set.symbols.size());
    auto category = [&](std::size_t i) { return set.symbols[i].name.substr(0, 2); };
    bool rough = false;
    bool veryRough = false;
    bool defensive = false;
    bool hill = false;
    bool highHill = false;
    bool wreck = false;
    bool caltrops = false;
    int blocking = 0;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        const auto& e = chart[i];
        if (category(i) == "01" || category(i) == "02" || category(i) == "03") {
            // The thresholds are strict and overlap: -3 counts as rough only, -7 as both rough and
            // very rough, and 3 as defensive.
            rough = rough || e.defenceModifier < -2;
            veryRough = veryRough || e.defenceModifier < -6;
            defensive = defensive || e.defenceModifier > 2;
        }
        if (category(i) == "01") {
            hill = hill || e.elevation == 2;
            highHill = highHill || e.elevation == 3;
            // The elevation display draws levels 1 to 3 only.
            EXPECT_GE(e.elevation, 1) << set.symbols[i].name;
            EXPECT_LE(e.elevation, 3) << set.symbols[i].name;
        }
        if (category(i) == "02" && e.displayText == "Woods") {
            // The last matching entry wins. With no such entry it stays 0 and the check on two
            // hexes fails.
            blocking = e.losBlocking;
        }
        if (category(i) == "07") {
            // A move cost of 0 marks terrain that cannot be entered, not terrain that is free to
            // cross.
            EXPECT_EQ(e.moveCost, 0) << set.symbols[i].name;
        }
        EXPECT_GE(e.moveCost, 0);
        EXPECT_LE(e.moveCost, 8);
        EXPECT_EQ(e.losBlocking % 5, 0);
        wreck = wreck || category(i) == "12";
        caltrops = caltrops || category(i) == "13";
    }
    EXPECT_TRUE(rough && veryRough && defensive && hill && highHill && wreck && caltrops);
    // Two hexes of woods block the sight across them.
    EXPECT_GE(2 * blocking, 100);
    // One hex alone must not block. With the multiple of five required above, the value has to lie
    // between 50 and 95: 50 + 50 reaches 100, while a single 95 does not.
    EXPECT_LT(blocking, 100);
    // Deep water and the map edge cannot be entered; the new map's bases can.
    EXPECT_EQ(chart[6].moveCost, 0);
    EXPECT_EQ(chart[13].moveCost, 0);
    for (int border : {21, 114, 161, 162, 204, 205, 206, 207, 208, 209, 210, 211}) {
        EXPECT_EQ(chart[static_cast<std::size_t>(border)].moveCost, 0) << border;
    }
    for (int base : {0, 4, 51, 67, 78}) {
        EXPECT_GT(chart[static_cast<std::size_t>(base)].moveCost, 0) << base;
    }
}

// Takes every category 01 terrain outside group 0121 and the listed exceptions, and requires the
// same move cost, defence and morale as the grass entry.
TEST(StockSets, GrassChangesNothingOnTheBasesThatGetIt) {
    scenario::SymbolSet set = ReadSet("yrkTer.yts", scenario::terrainSymbolKind);
    std::vector<scenario::tecdefs_struct> chart = ReadChart();
    // A reference into the local chart, which must not be resized while it is in use.
    const scenario::tecdefs_struct& grass = chart[143];
    const std::vector<int> noGrass{6, 89, 94, 61, 110, 13};
    for (std::size_t i = 0; i < chart.size(); ++i) {
        // The exceptions are symbol numbers, so they depend on the stock set keeping its order.
        bool base = set.symbols[i].name.starts_with("01") &&
                    !set.symbols[i].name.starts_with("0121") &&
                    std::find(noGrass.begin(), noGrass.end(), static_cast<int>(i)) == noGrass.end();
        if (base) {
            EXPECT_EQ(chart[i].moveCost, grass.moveCost) << set.symbols[i].name;
            EXPECT_EQ(chart[i].defenceModifier, grass.defenceModifier) << set.symbols[i].name;
            EXPECT_EQ(chart[i].moraleModifier, grass.moraleModifier) << set.symbols[i].name;
        }
    }
}

TEST(StockSets, TerrainPicturesStayInsideTheirHexagon) {
    scenario::SymbolSet set = ReadSet("yrkTer.yts", scenario::terrainSymbolKind);
    support::ProgramFolderScope folder(support::StockFolder());
    support::RecordingSetLoadReporter report;
    // Fills the sheets of the set that ReadSet has already given its cells. Both are needed to
    // find a symbol's pixels.
    ASSERT_TRUE(scenario::LoadSymbolSheets("yrkTer", scenario::terrainSymbolKind, set, report));
    for (int zoom = 0; zoom < 3; ++zoom) {
        const auto& cell = set.symbols[0].cells[static_cast<std::size_t>(zoom)];
        int w = cell.width();
        int h = cell.height();
        // The outline's corners: the top and bottom sides are inset by a fifth of the width.
        int q = w / 5;
        // The last column of the top side. For a cell 25 wide and 20 high, q is 5, r is 19 and m
        // is 10.
        int r = w - q - 1;
        double m = h / 2;
        auto inside = [&](double x, double y) {
            // The outline moves outwards by slope for each row away from the nearer edge, with one
            // pixel of tolerance. In a 25 x 20 cell the slope is 0.5: row 0 allows x from 4 to 20,
            // and row 9 allows -0.5 to 24.5, the whole width.
            double slope = q / m;
            double left = q - slope * std::min(y, h - 1 - y) - 1.0;
            double right = r + slope * std::min(y, h - 1 - y) + 1.0;
            return x >= left && x <= right;
        };
        for (std::size_t i = 0; i < set.symbols.size(); ++i) {
            const auto& c = set.symbols[i].cells[static_cast<std::size_t>(zoom)];
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Pure black is what the symbol masks leave undrawn, so anything else out here
                    // would be painted over the neighbouring hexes. ASSERT ends the test at the
                    // first such pixel instead of reporting thousands.
                    if (!inside(x, y)) {
                        ASSERT_TRUE(
                            platform::IsPureBlack(set.sheets[static_cast<std::size_t>(zoom)].pixel(
                                c.left + x, c.top + y)))
                            << set.symbols[i].name << " zoom " << zoom << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(StockSets, UnitSymbolsComeInMirroredPairsWithTheFootDefaultOnTheDialogsRow) {
    scenario::SymbolSet set = ReadSet("yrkSym.yus", scenario::unitSymbolKind);
    ASSERT_GE(set.symbols.size(), static_cast<std::size_t>(std::stoi(
                                      support::ManifestEntries("unit-count").at(0).fields.at(0))));
    // The loop below steps by two and reads i + 1, which stays in range only for an even count.
    ASSERT_EQ(set.symbols.size() % 2, 0u);
    for (std::size_t i = 0; i < set.symbols.size(); i += 2) {
        EXPECT_NE(set.symbols[i].name, ".");
        EXPECT_EQ(set.symbols[i + 1].name, ".");
    }
    // The rows the unit dialog offers, in the set's display order.
    std::vector<int> rows;
    // The list holds symbol indices. Mirrors (".") and names starting with X, ! or # get no row,
    // so a row number counts only the symbols that remain.
    for (int index : set.symbolOrderList) {
        char first = set.symbols[static_cast<std::size_t>(index)].name[0];
        if (first != '.' && first != 'X' && first != '!' && first != '#') {
            rows.push_back(index);
        }
    }
    // An entry gives a row and a kind. The kind's first letter is raised before comparing, so
    // "foot" would ask for a name that begins with "Foot ".
    for (const auto& entry : support::ManifestEntries("unit-row")) {
        std::size_t row = static_cast<std::size_t>(std::stoi(entry.fields.at(0)));
        ASSERT_LT(row, rows.size());
        const std::string& name = set.symbols[static_cast<std::size_t>(rows[row])].name;
        std::string kind = entry.fields.at(1);
        kind[0] = static_cast<char>(std::toupper(kind[0]));
        EXPECT_TRUE(name.starts_with(kind + " ")) << name;
    }
    // Personality symbols are listed after every ordinary symbol.
    bool personalities = false;
    for (int index : set.symbolOrderList) {
        const std::string& name = set.symbols[static_cast<std::size_t>(index)].name;
        if (name[0] == '!') {
            personalities = true;
        } else if (name != ".") {
            // Once one name with "!" has been seen, only further ones and mirrors may follow.
            EXPECT_FALSE(personalities) << name;
        }
    }
    // Without a single personality symbol the order check above would pass for nothing.
    EXPECT_TRUE(personalities);
}

TEST(StockSets, EveryUnitKindHasSymbolsAndEachMirrorIsItsMainImageReversed) {
    scenario::SymbolSet set = ReadSet("yrkSym.yus", scenario::unitSymbolKind);
    support::ProgramFolderScope folder(support::StockFolder());
    support::RecordingSetLoadReporter report;
    ASSERT_TRUE(scenario::LoadSymbolSheets("yrkSym", scenario::unitSymbolKind, set, report));
    // The trailing space makes the kind match as a whole word, not as the start of a longer one.
    for (const char* kind : {"Foot ", "Missile ", "Horse ", "Gun ", "Wagon ", "Leader "}) {
        EXPECT_TRUE(std::any_of(set.symbols.begin(), set.symbols.end(), [&](const auto& s) {
            return s.name.starts_with(kind);
        })) << kind;
    }
    for (int zoom = 0; zoom < 3; ++zoom) {
        const platform::Raster& sheet = set.sheets[static_cast<std::size_t>(zoom)];
        for (std::size_t i = 0; i < set.symbols.size(); i += 2) {
            const auto& a = set.symbols[i].cells[static_cast<std::size_t>(zoom)];
            const auto& b = set.symbols[i + 1].cells[static_cast<std::size_t>(zoom)];
            ASSERT_EQ(a.width(), b.width());
            // Two blank cells would also mirror each other, so the main image must have at least
            // one pixel that is not pure black.
            bool drawn = false;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    platform::Colour c = sheet.pixel(a.left + x, a.top + y);
                    drawn = drawn || !platform::IsPureBlack(c);
                    // Column x from the left of the main image is compared with column x from the
                    // right of its mirror. The right edge belongs to the cell, so x = 0 reads the
                    // mirror's last column.
                    ASSERT_EQ(c, sheet.pixel(b.right - x, b.top + y)) << set.symbols[i].name;
                }
            }
            EXPECT_TRUE(drawn) << set.symbols[i].name << " zoom " << zoom;
        }
    }
}

}  // namespace
}  // namespace stock
