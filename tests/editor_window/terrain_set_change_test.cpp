/*
 * Tests what happens to an open battle when its terrain set is exchanged for a smaller or larger
 * one. The fixture derives such sets from the loaded stock set, writes them to a scratch folder
 * and switches to them through the main form's menu, with file dialogs and message boxes answered
 * by queued replies. The tests then compare the hexes' symbol numbers, the battle's chart entries,
 * the chart files on disk and the rows of open tool windows. Because the helpers copy whatever set
 * is loaded, a test opens a stock battle before it writes a new set.
 */
#include "battle/files/scenario_reader.h"
#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_view.h"
#include "editor_window/objective_editor.h"
#include "editor_window/recent_battles.h"
#include "editor_window/structure_editor.h"
#include "editor_window/terrain_palette.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using support::FileBytes;

// Every hex's base terrain and overlays.
template <typename Hexes>
std::vector<std::array<int, 7>> HexSymbols(const Hexes& hexes) {
    // A template, because the hexes come from the editor's list as well as from the game's own
    // reader. Word 0 is the base terrain and words 1 to 6 are the overlays from the bottom up.
    std::vector<std::array<int, 7>> symbols;
    for (const auto& hex : hexes) {
        std::array<int, 7> words{hex.baseTerrain};
        std::copy(hex.overlay.begin(), hex.overlay.end(), words.begin() + 1);
        symbols.push_back(words);
    }
    return symbols;
}

// The number of hexes whose symbol numbers differ, and the first of them.
std::string ChangedHexes(const std::vector<std::array<int, 7>>& before,
                         const std::vector<std::array<int, 7>>& after) {
    // Maps of different size cannot be compared hex by hex, so this is reported on its own. An
    // empty result means that nothing changed.
    if (before.size() != after.size()) {
        return std::to_string(after.size()) + " hexes, not " + std::to_string(before.size());
    }
    int changed = 0;
    std::size_t first = 0;
    // Runs from the last hex down, so first ends on the lowest changed index: changes at 9 and 3
    // set it to 9, then 3. Testing before the decrement keeps the unsigned index from wrapping,
    // also for an empty map.
    for (std::size_t h = before.size(); h-- > 0;) {
        if (before[h] != after[h]) {
            ++changed;
            first = h;
        }
    }
    return changed == 0
               ? std::string()
               : std::to_string(changed) + " hexes changed, the first hex " + std::to_string(first);
}

// A chart entry of the larger set: its own text and costs, one for each group of variants, with
// what the editor gives every entry of a category (transitions cost nothing, primary terrain
// blocks sight, unused slots are written blank).
scenario::tecdefs_struct LargeEntry(std::size_t i) {
    const std::string& name = cwr::terrainSymbolSet.symbols.at(i).name;
    // rfind with position 0 can match only at the start of the name, which makes it a test for the
    // two-digit category.
    if (name.rfind("99", 0) == 0) {
        return {"-", 0, 0, 0, 0, 0};
    }
    const int cost = name.rfind("07", 0) == 0 ? 0 : 2;
    // The text takes the four digits that variants share, so "010101 Grass" and "010102 Grass"
    // both give "Large 0101", with cost 2 and sight blocking 100.
    return {"Large " + name.substr(0, 4), 1, cost, 1, name.rfind("01", 0) == 0 ? 100 : 0, 0};
}

// Builds a chart file's content in memory, so that tests can compare a file on disk byte for byte.
// After the header and the entry count, an entry is its text followed by five 16-bit numbers.
std::vector<std::uint8_t> ChartBytes(const std::vector<scenario::tecdefs_struct>& chart) {
    scenario::BinaryWriter out;
    scenario::WriteInt16(out, 300);
    scenario::WriteInt16(out, static_cast<int>(chart.size()));
    for (const scenario::tecdefs_struct& e : chart) {
        scenario::WriteCString(out, e.displayText);
        for (int v :
             {e.elevation, e.moveCost, e.defenceModifier, e.losBlocking, e.moraleModifier}) {
            scenario::WriteInt16(out, v);
        }
    }
    return out.bytes();
}

// A battle of the stock set open in the window, beside sets the test makes from the stock set.
class TerrainSetChanges : public support::EditorOnScratchFolder {
protected:
    // At most 10, since the index fills a single digit of the six-digit code in an added symbol's
    // name.
    static constexpr std::size_t extraSymbols = 10;

    // The stock set cut after its first symbols, without a chart.
    void writeCutSet(const std::string& name, std::size_t count) {
        scenario::SymbolSet cut = cwr::terrainSymbolSet;
        // The count must not exceed the loaded set, or resize would append blank symbols instead
        // of cutting.
        cut.symbols.resize(count);
        // The stock order can name symbols beyond the cut, so it is replaced by the plain order 0
        // to count - 1.
        cut.symbolOrderList.clear();
        for (std::size_t i = 0; i < count; ++i) {
            cut.symbolOrderList.push_back(static_cast<int>(i));
        }
        cut.symbolCount = static_cast<int>(count);
        std::string setName = name;
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_EQ(scenario::SaveSymbolSetFiles(setName, 1, cut, true, {}), "");
    }

    // "Large": the stock set and symbols more, with a chart of its own for every symbol.
    void writeLargeSet() {
        scenario::SymbolSet large = cwr::terrainSymbolSet;
        // A copy, not a reference: push_back below may move the vector's storage and would leave a
        // reference dangling.
        const scenario::symDataType_struct woods = large.symbols.at(10);
        for (std::size_t i = 0; i < extraSymbols; ++i) {
            scenario::symDataType_struct extra = woods;
            // For i = 3 the name is "029301 Thicket 3", so each added symbol forms a group of its
            // own in category 02.
            extra.name = "029" + std::to_string(i) + "01 Thicket " + std::to_string(i);
            large.symbols.push_back(extra);
            large.symbolOrderList.push_back(static_cast<int>(large.symbols.size()) - 1);
        }
        large.symbolCount = static_cast<int>(large.symbols.size());
        std::string name = "Large";
        ASSERT_EQ(scenario::SaveSymbolSetFiles(name, 1, large, true, {}), "");
        largeChart.clear();
        for (std::size_t i = 0; i < large.symbols.size(); ++i) {
            // LargeEntry looks names up in the loaded set, which lacks the added symbols, so those
            // get a fixed entry. largeChart stays behind as what the tests expect of the file.
            largeChart.push_back(i < cwr::terrainSymbolSet.symbols.size()
                                     ? LargeEntry(i)
                                     : scenario::tecdefs_struct{"Thicket", 1, 3, 2, 0, 0});
        }
        m_scratch.write("symbol sets/Large.tec", ChartBytes(largeChart));
    }

    void changeSet(const std::string& name) {
        // The answer is queued first because the menu action asks for the file while it runs.
        // Clearing afterwards keeps an unused answer from reaching a later dialog.
        dialogs.answers.push_back(m_scratch.file("symbol sets/" + name + ".yts"));
        m_form->MM_SwapTerSet->trigger();
        dialogs.answers.clear();
        ASSERT_EQ(cwr::terrainSetName, name);
    }

    std::string chartPath(const std::string& set) const {
        return m_scratch.file("symbol sets/" + set + ".tec");
    }

    cwr::TCWRTerrain* palette() const {
        return qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    }

    // The symbol editor's New or Copy adds a terrain symbol to the battle's set.
    void addSymbol(QPushButton* cwr::TYrkSymEditor::*button) {
        // Goes through the menu and buttons as a user would. The button is a member pointer, so
        // one helper serves both New and Copy.
        m_form->SymbolEditor1->trigger();
        auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        ASSERT_TRUE(editor != nullptr && editor->isVisible());
        editor->SE_EditMapSyms->trigger();
        ASSERT_EQ(cwr::editSet, 1);
        // Copy needs a current row to copy from; New is given the same one.
        editor->lbSyms->setCurrentRow(0);
        const std::size_t symbols = cwr::terrainSymbolSet.symbols.size();
        (editor->*button)->click();
        ASSERT_EQ(cwr::terrainSymbolSet.symbols.size(), symbols + 1);
        editor->close();
    }

    support::ScriptedFileDialogs dialogs;
    // Dialogs no step expects are recorded and closed.
    support::ModalAnswers answers;
    // Filled by writeLargeSet with the entries of Large.tec, and the yardstick for both the
    // battle's chart and the file.
    std::vector<scenario::tecdefs_struct> largeChart;
};

TEST_F(TerrainSetChanges, ASmallerSetAndBackKeepEveryHexsSymbolNumbersThroughSaveAndOpen) {
    openSample("Vale of Carrow 1461.yrk");
    writeCutSet("Small", 150);
    const std::vector<std::array<int, 7>> before = HexSymbols(cwr::hexList);
    int beyond = 0;
    for (const auto& words : before) {
        // Starts at word 1 to count overlays alone. Without plenty of them beyond symbol 149, the
        // comparisons below would pass without testing much.
        for (std::size_t w = 1; w < words.size(); ++w) {
            beyond += words[w] >= 150 ? 1 : 0;
        }
    }
    ASSERT_GT(beyond, 1000) << "overlays the smaller set lacks";

    changeSet("Small");
    ASSERT_EQ(cwr::terrainSymbolSet.symbols.size(), 150u);
    EXPECT_EQ(ChangedHexes(before, HexSymbols(cwr::hexList)), "");
    // Drawing has to cope with hexes whose overlay numbers have no symbol in the loaded set.
    m_form->RedrawMap();

    m_form->mmSavBtl->trigger();
    ASSERT_EQ(cwr::scenarioModified, 0) << "saved";
    const std::string path = cwr::scenarioPath;
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    scenario::BinaryReader editorIn(bytes);
    std::string fault;
    const auto editorRead =
        cwr::ReadScenario(editorIn, cwr::terrainDefList, cwr::MarkerSymbolTable, &fault);
    ASSERT_TRUE(editorRead.has_value()) << fault;
    EXPECT_EQ(editorRead->terrainSetName, "Small");
    EXPECT_EQ(ChangedHexes(before, HexSymbols(editorRead->hexList)), "");
    // The same bytes go through the game's reader too, from a fresh reader at the start, so both
    // programs must agree on numbers the set lacks.
    scenario::BinaryReader gameIn(bytes);
    yrk::ScenarioContents game;
    ASSERT_EQ(yrk::ReadGameScenario(gameIn, game), yrk::ScenarioRead::Ok);
    EXPECT_EQ(ChangedHexes(before, HexSymbols(game.hexList)), "");

    // The editor opens the battle under the smaller set, which has no chart of its own.
    answers.closeDialog(true);
    dialogs.answers.push_back(path);
    m_form->mmOpnBtl->trigger();
    ASSERT_EQ(cwr::battleActive, 1);
    ASSERT_EQ(cwr::terrainSetName, "Small");
    EXPECT_EQ(ChangedHexes(before, HexSymbols(cwr::hexList)), "");
    m_form->RedrawMap();

    // Because the numbers were never altered, the change back gives the overlays from 150 up their
    // symbols again.
    changeSet("yrkTer");
    EXPECT_EQ(ChangedHexes(before, HexSymbols(cwr::hexList)), "");
}

// A hex's overlay the set lacks is not drawn; the overlays above it are.
TEST_F(TerrainSetChanges, AnOverlayTheSetLacksIsSkippedAndTheLayersAboveItAreDrawn) {
    openSample("Ashford Crossing 1327.yrk");
    writeCutSet("Small", 150);
    changeSet("Small");
    // Three rows down and three columns along from the view's origin, so that the hex lies in the
    // part of the map being drawn.
    const int hex = cwr::ViewOrigin + 3 * cwr::mapColumns + 3;
    cwr::hextype_struct& cell = cwr::hexList.at(static_cast<std::size_t>(hex));
    // Returns the bitmap by value, so a picture taken earlier is not changed by the next redraw.
    const auto drawnWith = [&](std::array<int, 6> overlay) {
        cell.overlay = overlay;
        m_form->RedrawMap();
        return cwr::offscreenMapBitmap;
    };
    const platform::Raster bare = drawnWith({-1, -1, -1, -1, -1, -1});
    const platform::Raster grass = drawnWith({143, -1, -1, -1, -1, -1});
    // Guards the comparison below: if the hex were out of view or 143 drew nothing, equal pictures
    // would prove nothing.
    ASSERT_FALSE(grass == bare);
    EXPECT_TRUE(drawnWith({200, 143, -1, -1, -1, -1}) == grass);
}

// Each road on which the palette or the symbol editor met the new set's chart, and the author's
// answer to the question about it.
struct ChartRoad {
    const char* name;
    // Runs while the stock set is still loaded; after runs once the larger set is in. The answer
    // is 1 to take the new chart and 7, No, to keep the battle's entries.
    std::function<void()> before;
    std::function<void()> after;
    int answer;
};

TEST_F(TerrainSetChanges, ALargerSetWithItsOwnChartGivesTheBattleItsChartAndWritesNoChart) {
    const auto showPalette = [this] {
        m_form->PlaceLv1Ter->trigger();
        ASSERT_TRUE(palette()->isVisible());
    };
    const auto newSymbol = [this] { addSymbol(&cwr::TYrkSymEditor::NewSym); };
    const auto copySymbol = [this] { addSymbol(&cwr::TYrkSymEditor::CopySym); };
    const auto nothing = [] {};
    const ChartRoad roads[] = {
        {"palette shown after the change", nothing, showPalette, 1},
        {"palette open across the change", showPalette, nothing, 1},
        {"palette open across the change, battle's entries kept", showPalette, nothing, 7},
        {"symbol editor's New after the change", nothing, newSymbol, 1},
        {"symbol editor's New, battle's entries kept", nothing, newSymbol, 7},
        {"symbol editor's Copy after the change", nothing, copySymbol, 1},
        {"symbol editor's Copy, battle's entries kept", nothing, copySymbol, 7},
    };
    for (const ChartRoad& road : roads) {
        SCOPED_TRACE(road.name);
        openSample("Ashford Crossing 1327.yrk");
        // Taken before the change, as these are the entries that answer 7 must keep.
        const std::vector<scenario::tecdefs_struct> battle = cwr::terrainDefList;
        writeLargeSet();
        const std::vector<std::uint8_t> largeBytes = FileBytes(chartPath("Large"));
        const std::vector<std::uint8_t> stockBytes = FileBytes(chartPath("yrkTer"));

        road.before();
        // Boxes seen while opening the battle or the palette are dropped, so the count below
        // covers the set change alone. The answer must be queued beforehand, since the box holds
        // up the change until it is closed.
        answers.seen.clear();
        answers.answerMessageBox(road.answer);
        changeSet("Large");
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].caption, "Change Terrain Set");
        EXPECT_NE(answers.seen[0].message.find("Large.tec"), std::string::npos);
        road.after();

        // The battle has the new set's entries, or its own over them when the author kept them.
        std::vector<scenario::tecdefs_struct> expected = largeChart;
        if (road.answer == 7) {
            // The battle's chart may be the longer one, so room is made before the copy. Entries
            // beyond its end, such as those for the Thicket symbols, still come from the new set.
            expected.resize(std::max(expected.size(), battle.size()));
            std::copy(battle.begin(), battle.end(), expected.begin());
        }
        // At least, not exactly, because the roads through the symbol editor have added a symbol
        // and with it an entry.
        ASSERT_GE(cwr::terrainDefList.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(cwr::terrainDefList[i], expected[i]) << "entry " << i;
        }
        EXPECT_EQ(FileBytes(chartPath("yrkTer")), stockBytes);
        // A chart is only ever written from the set's own entries: a symbol added to the set
        // gives its chart one "?" entry more, whichever entries the battle has.
        const std::vector<std::uint8_t> now = FileBytes(chartPath("Large"));
        // True on the roads that added a symbol. The expected file is built from largeChart even
        // after answer 7, which shows that the battle's kept entries did not leak into it.
        if (cwr::terrainSymbolSet.symbols.size() > largeChart.size()) {
            std::vector<scenario::tecdefs_struct> grown = largeChart;
            grown.push_back({"?", 0, 0, 0, 0, 0});
            EXPECT_TRUE(now == ChartBytes(grown)) << "Large.tec written from other entries";
        } else {
            EXPECT_TRUE(now == largeBytes) << "Large.tec written with no symbol added";
        }
        // Closed here so that the next road starts without a palette left open by this one.
        if (palette()->isVisible()) {
            palette()->btnDne->click();
        }
    }
}

// The author's No to the new set's chart holds past a save: the battle opened again, however it
// is opened, and then given a symbol more, writes none of its entries into the set's chart, which
// gets its own entries and a "?" for the symbol.
TEST_F(TerrainSetChanges, EntriesKeptOnASetChangeGoIntoNoChartAfterTheBattleIsOpenedAgain) {
    struct Road {
        const char* name;
        // Null stands for opening through the recent list instead of a menu action.
        QAction* cwr::TMainForm::*open;
        QPushButton* cwr::TYrkSymEditor::*add;
        bool paletteFirst;
    };
    const Road roads[] = {
        {"Open, then New", &cwr::TMainForm::mmOpnBtl, &cwr::TYrkSymEditor::NewSym, false},
        {"Open, the palette, then Copy", &cwr::TMainForm::mmOpnBtl, &cwr::TYrkSymEditor::CopySym,
         true},
        {"the recent list, then New", nullptr, &cwr::TYrkSymEditor::NewSym, false},
    };
    int saved = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        openSample("Ashford Crossing 1327.yrk");
        writeLargeSet();
        const std::vector<std::uint8_t> largeBytes = FileBytes(chartPath("Large"));
        answers.seen.clear();
        answers.answerMessageBox(7);
        changeSet("Large");
        ASSERT_EQ(answers.seen.size(), 1u);
        // Holds the battle's entries with the larger set's behind them, and must come back
        // unchanged from the saved file.
        const std::vector<scenario::tecdefs_struct> kept = cwr::terrainDefList;
        const std::string path =
            m_scratch.file("scenarios/Kept " + std::to_string(++saved) + ".yrk");
        dialogs.answers.push_back(path);
        m_form->mmSavBtlAs->trigger();
        dialogs.answers.clear();
        ASSERT_EQ(cwr::scenarioPath, path);
        ASSERT_EQ(cwr::scenarioModified, 0);

        if (road.open == nullptr) {
            // Opened once through the menu to be listed.
            dialogs.answers.push_back(path);
            m_form->mmOpnBtl->trigger();
            dialogs.answers.clear();
        }
        // Another battle takes over the globals first, so the entries compared below must have
        // come from the file and not from memory.
        openSample("Harrow Field 1415.yrk");
        if (road.open != nullptr) {
            dialogs.answers.push_back(path);
            (m_form->*road.open)->trigger();
            dialogs.answers.clear();
        } else {
            // The battle opened in between must not have pushed the kept one from the front, or
            // item 0 would open the wrong file.
            ASSERT_EQ(cwr::editorRecentList.front(), path);
            m_form->recentItems[0]->trigger();
        }
        ASSERT_EQ(cwr::scenarioPath, path);
        ASSERT_EQ(cwr::terrainSetName, "Large");
        ASSERT_EQ(cwr::terrainDefList, kept) << "the battle's own entries, opened again";
        if (road.paletteFirst) {
            m_form->PlaceLv1Ter->trigger();
            palette()->btnDne->click();
        }
        addSymbol(road.add);
        // One entry more than the set's own chart, whatever the battle holds; with the battle's
        // entries written instead, the bytes would differ.
        std::vector<scenario::tecdefs_struct> grown = largeChart;
        grown.push_back({"?", 0, 0, 0, 0, 0});
        const std::vector<std::uint8_t> now = FileBytes(chartPath("Large"));
        EXPECT_TRUE(now == ChartBytes(grown))
            << "Large.tec holds other entries than its own and a \"?\" for the symbol added ("
            << now.size() << " bytes, " << largeBytes.size() << " before)";
        EXPECT_EQ(cwr::terrainDefList.size(), grown.size());
    }
}

// A tool window left open across a change of set: its rows, and what a row gives the record.
struct OpenWindowCase {
    const char* name;
    // Chosen so that the cut falls inside the category: the new set keeps some of its symbols but
    // not all, which the test asserts before comparing rows.
    std::size_t setSize;
    const char* category;
    QAction* cwr::TMainForm::*mode;
    // Both are functions because the window and the record exist only after the mode is switched
    // on and a hex is clicked.
    std::function<QListWidget*()> rows;
    std::function<int()> recordSymbol;
};

TEST_F(TerrainSetChanges, AWindowLeftOpenAcrossASetChangeOffersOnlyTheNewSetsSymbols) {
    const OpenWindowCase cases[] = {
        {"structures", 108, "11", &cwr::TMainForm::MM_Structures,
         [] { return cwr::AddBase->lbSyms; },
         [] {
             // Follows the window's edited hex to its structure record, the place where a click on
             // a row has to arrive.
             const int s = cwr::hexList.at(std::size_t(cwr::AddBase->editedHex)).structureIndex;
             return cwr::structureList.at(std::size_t(s)).symbolIndex;
         }},
        {"objective", 104, "10", &cwr::TMainForm::MM_Objective, [] { return cwr::AddVHex->lbSyms; },
         [] { return cwr::objectiveList.at(0).markerSymbol; }},
    };
    for (const OpenWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        openSample("Ashford Crossing 1327.yrk");
        const std::string set = "Cut" + std::to_string(c.setSize);
        writeCutSet(set, c.setSize);
        (m_form->*c.mode)->trigger();
        const int hex = cwr::ViewOrigin + 4 * cwr::mapColumns + 4;
        // The click on the map gives the window a record to edit, which the row clicks further
        // down then change.
        ASSERT_TRUE(support::ClickHex(*m_form, hex));
        QListWidget* list = c.rows();
        ASSERT_TRUE(list->isVisible());
        const int oldRows = list->count();

        changeSet(set);
        const std::vector<int> offered = cwr::TerrainSymbolsOfCategory(c.category);
        ASSERT_FALSE(offered.empty());
        // If the new set offered as many symbols as the old one, a list left unrefreshed would go
        // unnoticed.
        ASSERT_LT(static_cast<int>(offered.size()), oldRows);
        EXPECT_EQ(list->count(), static_cast<int>(offered.size()));
        for (int row = 0; row < list->count(); ++row) {
            // Sends the list's own click signal for each row. A row must store the symbol at the
            // same position in the new set's category, so a stale number or a shifted order fails
            // here.
            emit list->itemClicked(list->item(row));
            EXPECT_EQ(c.recordSymbol(), offered[static_cast<std::size_t>(row)]) << row;
        }
        m_form->SB_CloseOp->click();
    }
}

}  // namespace
