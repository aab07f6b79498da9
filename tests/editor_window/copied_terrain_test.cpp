#include "battle/files/saved_game.h"
#include "battle/files/scenario_loading.h"
#include "battle/files/scenario_reader.h"
#include "battle/rules/display_texts.h"
#include "battle/state/terrain.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/terrain_palette.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_effects_chart.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/scenario_bytes.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace copied_terrain {

using Entry = scenario::tecdefs_struct;
using Entries = std::vector<Entry>;

// The stock set's sand, a primary symbol of a group of its own.
constexpr int sand = 94;
const Entry question{"?", 0, 0, 0, 0, 0};

// The entries of a chart file as it holds them.
Entries ChartFileEntries(const std::string& path) {
    const std::vector<std::uint8_t> bytes = support::FileBytes(path);
    scenario::BinaryReader in(bytes);
    const int version = scenario::ReadInt16(in);
    const int count = scenario::ReadInt16(in);
    Entries chart;
    for (int i = 0; i < count && !in.failed(); ++i) {
        Entry e;
        e.displayText = scenario::ReadCString(in, 255);
        e.elevation = scenario::ReadInt16(in);
        e.moveCost = scenario::ReadInt16(in);
        e.defenceModifier = scenario::ReadInt16(in);
        e.losBlocking = scenario::ReadInt16(in);
        e.moraleModifier = version >= 300 ? scenario::ReadInt16(in) : 0;
        chart.push_back(e);
    }
    EXPECT_FALSE(in.failed()) << path;
    return chart;
}

std::string Describe(const Entry& e) {
    return "\"" + e.displayText + "\" " + std::to_string(e.elevation) + " " +
           std::to_string(e.moveCost) + " " + std::to_string(e.defenceModifier) + " " +
           std::to_string(e.losBlocking) + " " + std::to_string(e.moraleModifier);
}

// The first entry in which the lists differ, "" when they agree.
std::string FirstDifference(const Entries& expected, const Entries& actual) {
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (i >= expected.size() || i >= actual.size()) {
            return std::to_string(actual.size()) + " entries, not " +
                   std::to_string(expected.size());
        }
        if (!(expected[i] == actual[i])) {
            const std::string name = i < cwr::terrainSymbolSet.symbols.size()
                                         ? cwr::terrainSymbolSet.symbols[i].name
                                         : "beyond the set";
            return "entry " + std::to_string(i) + " (" + name + ") is " + Describe(actual[i]) +
                   ", not " + Describe(expected[i]);
        }
    }
    return "";
}

// A person's click on a row of a list.
void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The terrain symbols of the symbol's group, itself included.
std::vector<int> GroupOf(int symbol) {
    std::vector<int> group;
    const std::string& name = cwr::terrainSymbolSet.symbols.at(std::size_t(symbol)).name;
    for (std::size_t i = 0; i < cwr::terrainSymbolSet.symbols.size(); ++i) {
        if (scenario::SameSymbolGroup(cwr::terrainSymbolSet.symbols[i].name, name)) {
            group.push_back(static_cast<int>(i));
        }
    }
    return group;
}

// The stock chart as a chart of another make: of the old layout, with sight points that are no
// multiple of 5 on two secondary symbols, its unused slots holding entries of their own, and the
// last entries left out.
Entries AnotherChart(Entries chart, int version, bool ownSlots, std::size_t missing) {
    int odd = 0;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        if (version < 300 && odd < 2 && cwr::IsSecondaryTerrainSymbol(static_cast<int>(i))) {
            chart[i].losBlocking = odd++ == 0 ? 3 : 12;
        }
        if (ownSlots && cwr::IsUnusedSymbolSlot(static_cast<int>(i))) {
            chart[i] = Entry{"Spare " + std::to_string(i), 1, 2, 1, 5, version < 300 ? 0 : 2};
        }
        if (version < 300) {
            chart[i].moraleModifier = 0;
        }
    }
    chart.resize(chart.size() - missing);
    return chart;
}

// A battle of the stock terrain set open in the editor's window, on a program folder of its own.
class CopiedTerrainSymbol : public support::EditorOnScratchFolder {
protected:
    cwr::TCWRTerrain* palette() const {
        return qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
    }
    cwr::TYrkSymEditor* symbolEditor() const {
        return qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
    }
    std::string chartPath(const std::string& set = "yrkTer") const {
        return m_scratch.file("symbol sets/" + set + ".tec");
    }

    void openBattle(const std::string& path) {
        dialogs.answers.push_back(path);
        m_form->mmOpnBtl->trigger();
        dialogs.answers.clear();
        ASSERT_EQ(cwr::scenarioPath, path);
    }

    void saveBattleAs(const std::string& path) {
        dialogs.answers.push_back(path);
        m_form->mmSavBtlAs->trigger();
        dialogs.answers.clear();
        ASSERT_EQ(cwr::scenarioPath, path);
    }

    // The symbol editor's Copy on the terrain symbol, as a person copies it: its row in
    // "Edit Terrain Symbols", then "Copy". The copy's index; -1 when it was not made.
    int copyTerrainSymbol(int source) {
        return addTerrainSymbol(&cwr::TYrkSymEditor::CopySym, source);
    }

    // The symbol editor's New in "Edit Terrain Symbols", as a person makes a symbol. The new
    // symbol's index; -1 when none was made.
    int newTerrainSymbol() { return addTerrainSymbol(&cwr::TYrkSymEditor::NewSym, -1); }

    // The button of "Edit Terrain Symbols" clicked, after the source symbol's row when there is
    // one. The added symbol's index; -1 when none was added.
    int addTerrainSymbol(QPushButton* cwr::TYrkSymEditor::*button, int source) {
        cwr::TYrkSymEditor* editor = symbolEditor();
        if (!editor->isVisible()) {
            m_form->SymbolEditor1->trigger();
        }
        editor->SE_EditMapSyms->trigger();
        if (cwr::editSet != 1) {
            return -1;
        }
        if (source >= 0) {
            const std::string name = cwr::terrainSymbolSet.symbols.at(std::size_t(source)).name;
            const QList<QListWidgetItem*> rows =
                editor->lbSyms->findItems(QString::fromStdString(name), Qt::MatchExactly);
            if (rows.isEmpty()) {
                return -1;
            }
            ClickRow(editor->lbSyms, editor->lbSyms->row(rows.front()));
        }
        const std::size_t before = cwr::terrainSymbolSet.symbols.size();
        QTest::mouseClick(editor->*button, Qt::LeftButton);
        QCoreApplication::processEvents();
        editor->close();
        if (cwr::terrainSymbolSet.symbols.size() != before + 1) {
            return -1;
        }
        return static_cast<int>(before);
    }

    // Every file of the program folder, by its path inside it, with its bytes.
    std::map<std::string, std::vector<std::uint8_t>> files() const {
        std::map<std::string, std::vector<std::uint8_t>> all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_scratch.path())) {
            if (entry.is_regular_file()) {
                all[std::filesystem::relative(entry.path(), m_scratch.path()).string()] =
                    support::FileBytes(entry.path().string());
            }
        }
        return all;
    }

    // The first file that differs from those before, "" when none does.
    std::string changedFile(const std::map<std::string, std::vector<std::uint8_t>>& before) const {
        const auto now = files();
        for (const auto& [path, bytes] : now) {
            const auto was = before.find(path);
            if (was == before.end()) {
                return path + " made";
            }
            if (was->second != bytes) {
                return path + " written (" + std::to_string(bytes.size()) + " bytes, " +
                       std::to_string(was->second.size()) + " before)";
            }
        }
        for (const auto& [path, bytes] : before) {
            if (now.count(path) == 0) {
                return path + " removed";
            }
        }
        return "";
    }

    // The stock terrain set's files laid back as the test found them, with a chart of another
    // make (AnotherChart) in place of its own; the chart's entries. The battle open is of the
    // stock set.
    Entries layStockSetWithChart(int version, bool ownSlots, std::size_t missing) {
        if (m_stockFiles.empty()) {
            openSample(support::ashford);
            m_stockFiles = files();
            m_stockChart = ChartFileEntries(chartPath());
        }
        for (const auto& [path, bytes] : m_stockFiles) {
            if (path.rfind("symbol sets/yrkTer", 0) == 0) {
                std::filesystem::permissions(m_scratch.file(path), std::filesystem::perms(0644));
                m_scratch.write(path, bytes);
            }
        }
        openSample(support::ashford);
        const Entries chart = AnotherChart(m_stockChart, version, ownSlots, missing);
        m_scratch.write("symbol sets/yrkTer.tec", support::ChartFileBytes(chart, version));
        return chart;
    }

    // The place types and the place modes each offers, "Selected" listing every variant.
    struct Listing {
        QRadioButton* type;
        QRadioButton* mode;
    };
    std::vector<Listing> listings() const {
        cwr::TCWRTerrain* p = palette();
        return {{p->placePrimeCB, p->cbCycleSyms}, {p->placePrimeCB, p->cbSelectSyms},
                {p->placeSecCB, p->cbCycleSyms},   {p->placeSecCB, p->cbSelectSyms},
                {p->placeLineCB, p->cbSelectSyms}, {p->placeTransCB, p->cbSelectSyms},
                {p->placeMiscCB, p->cbSelectSyms}};
    }

    // The author types the text over the display text of the palette's current row.
    void typeDisplayText(const QString& text) {
        QLineEdit* box = palette()->SymName;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    std::map<std::string, std::vector<std::uint8_t>> m_stockFiles;
    Entries m_stockChart;
    support::ScriptedFileDialogs dialogs;
    // Dialogs no step expects are recorded and closed; a step that may or may not meet a question
    // starts a new one.
    std::optional<support::ModalAnswers> answers{std::in_place};
};

// What a look at a row may change: a primary symbol's line-of-sight points become 100 when it is
// shown. Nothing else.
Entries AsShown(Entries entries, int symbol) {
    if (symbol >= 0 && std::size_t(symbol) < entries.size() &&
        cwr::IsPrimaryTerrainSymbol(symbol)) {
        entries[std::size_t(symbol)].losBlocking = 100;
    }
    return entries;
}

TEST_F(CopiedTerrainSymbol,
       GetsAQuestionEntryInTheBattleAndInTheSetsChartAndNoRowShownChangesAnEntry) {
    openSample(support::ashford);
    const Entry sandEntry = cwr::terrainDefList.at(sand);
    ASSERT_EQ(sandEntry.displayText, "Sand");
    ASSERT_EQ(sandEntry.moveCost, 2);
    ASSERT_EQ(sandEntry.defenceModifier, -1);
    const Entries chartBefore = ChartFileEntries(chartPath());
    ASSERT_EQ(chartBefore.size(), cwr::terrainSymbolSet.symbols.size());

    // The author's own edit makes the battle's entries differ from the set's chart.
    m_form->PlaceLv1Ter->trigger();
    ASSERT_TRUE(palette()->isVisible());
    QTest::mouseClick(palette()->placeSecCB, Qt::LeftButton);
    ASSERT_TRUE(palette()->gbTEC->isEnabled());
    const int edited = cwr::CurrentTerrainSymbol;
    QTest::mouseClick(palette()->udDef->arrow(platform::UpDownButton::Next), Qt::LeftButton);
    QTest::mouseClick(palette()->btnDne, Qt::LeftButton);
    ASSERT_NE(cwr::terrainDefList.at(std::size_t(edited)), chartBefore.at(std::size_t(edited)));
    const Entries battleBefore = cwr::terrainDefList;

    const int copy = copyTerrainSymbol(sand);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(cwr::terrainSymbolSet.symbols.at(std::size_t(copy)).name,
              cwr::terrainSymbolSet.symbols.at(sand).name + " (Cpy)");
    Entries grownBattle = battleBefore;
    grownBattle.push_back(question);
    EXPECT_EQ(FirstDifference(grownBattle, cwr::terrainDefList), "") << "the battle's entries";
    Entries grownChart = chartBefore;
    grownChart.push_back(question);
    EXPECT_EQ(FirstDifference(grownChart, ChartFileEntries(chartPath())), "")
        << "the set's chart: its own entries and the copy's";

    // Every row of the palette, in every listing, looked at in this battle and in another battle
    // given the set; then the author's text edit on the copy's row.
    const std::string harrow = m_scratch.file("scenarios/" + support::harrow);
    std::string saved;
    int sandHex = -1;
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other ? "another battle given the set" : "the battle of the copy");
        if (other) {
            openBattle(harrow);
            ASSERT_EQ(cwr::terrainSymbolSet.symbols.size(), std::size_t(copy) + 1);
            ASSERT_EQ(cwr::terrainDefList.size(), std::size_t(copy) + 1);
            EXPECT_EQ(Describe(cwr::terrainDefList[std::size_t(copy)]), Describe(question))
                << "the copy's entry";
        }
        Entries expected = cwr::terrainDefList;
        EXPECT_EQ(expected.at(sand), sandEntry);
        m_form->PlaceLv1Ter->trigger();
        ASSERT_TRUE(palette()->isVisible());
        for (const Listing& listing : listings()) {
            QTest::mouseClick(listing.type, Qt::LeftButton);
            QTest::mouseClick(listing.mode, Qt::LeftButton);
            expected = AsShown(expected, cwr::CurrentTerrainSymbol);
            ASSERT_EQ(FirstDifference(expected, cwr::terrainDefList), "")
                << listing.type->text().toStdString() << " shown";
            for (int row = 0; row < palette()->lbSyms->count(); ++row) {
                ClickRow(palette()->lbSyms, row);
                ASSERT_EQ(cwr::CurrentTerrainSymbol, palette()->paletteRowSymbols.at(row));
                expected = AsShown(expected, cwr::CurrentTerrainSymbol);
                ASSERT_EQ(FirstDifference(expected, cwr::terrainDefList), "")
                    << listing.type->text().toStdString() << " row " << row << " ("
                    << palette()->lbSyms->item(row)->text().toStdString() << ") clicked";
            }
        }
        EXPECT_EQ(cwr::terrainDefList.at(sand), sandEntry);
        EXPECT_EQ(cwr::terrainDefList.at(std::size_t(copy)).displayText, "?");
        // The author lays the sand on a hex.
        QTest::mouseClick(palette()->placePrimeCB, Qt::LeftButton);
        QTest::mouseClick(palette()->cbSelectSyms, Qt::LeftButton);
        const auto& rows = palette()->paletteRowSymbols;
        const auto sandRow = std::find(rows.begin(), rows.end(), sand);
        ASSERT_NE(sandRow, rows.end());
        ClickRow(palette()->lbSyms, static_cast<int>(sandRow - rows.begin()));
        // A hex in view with nothing over its ground.
        sandHex = -1;
        for (int r = 2; r < 10 && sandHex < 0; ++r) {
            for (int c = 2; c < 10 && sandHex < 0; ++c) {
                const int hex = cwr::ViewOrigin + r * cwr::mapColumns + c;
                const auto& overlay = cwr::hexList.at(std::size_t(hex)).overlay;
                if (std::all_of(overlay.begin(), overlay.end(), [](int o) { return o < 0; }) &&
                    cwr::hexList.at(std::size_t(hex)).structureIndex < 0) {
                    sandHex = hex;
                }
            }
        }
        ASSERT_GE(sandHex, 0);
        ASSERT_TRUE(support::ClickHex(*m_form, sandHex));
        ASSERT_EQ(cwr::hexList.at(std::size_t(sandHex)).baseTerrain, sand);
        ASSERT_EQ(FirstDifference(expected, cwr::terrainDefList), "") << "sand laid";
        QTest::mouseClick(palette()->btnDne, Qt::LeftButton);
        EXPECT_EQ(FirstDifference(grownChart, ChartFileEntries(chartPath())), "")
            << "the set's chart";
        // Save writes the entries as they stand.
        saved = m_scratch.file(other ? "scenarios/Harrow Copy.yrk" : "scenarios/Ashford Copy.yrk");
        saveBattleAs(saved);
        const std::vector<std::uint8_t> bytes = support::FileBytes(saved);
        scenario::BinaryReader editorIn(bytes);
        std::string fault;
        const auto reread = cwr::ReadScenario(editorIn, Entries(), cwr::MarkerSymbolTable, &fault);
        ASSERT_TRUE(reread.has_value()) << fault;
        EXPECT_EQ(FirstDifference(expected, reread->terrainDefList), "") << "saved";
    }
    EXPECT_TRUE(answers->seen.empty()) << answers->seen.front().caption;

    // The game reads the sand as it was.
    const std::vector<std::uint8_t> bytes = support::FileBytes(saved);
    scenario::BinaryReader gameIn(bytes);
    yrk::ScenarioContents game;
    ASSERT_EQ(yrk::ReadGameScenario(gameIn, game), yrk::ScenarioRead::Ok);
    ASSERT_GT(game.terrainDefList.size(), std::size_t(sand));
    EXPECT_EQ(game.terrainDefList[sand].displayText, "Sand");
    EXPECT_EQ(game.terrainDefList[sand].moveCost, 2);
    EXPECT_EQ(game.terrainDefList[sand].defenceModifier, -1);
    // And its hex of sand keeps its name, cost and defence.
    support::EnsureEquipmentTables();
    support::RecordingWindow window;
    ASSERT_TRUE(yrk::LoadBattleScenario(saved));
    std::string name;
    EXPECT_EQ(yrk::HexTerrainName(sandHex, name), -1);
    EXPECT_EQ(name, "Sand");
    EXPECT_EQ(yrk::GetHexMoveCost(sandHex), 2);
    yrk::ClearBattleData();
}

// The author's own edit of a row's text reaches every symbol of its group, and only those.
TEST_F(CopiedTerrainSymbol, AnAuthorsTextEditOfARowIsSharedWithItsGroup) {
    openSample(support::ashford);
    const int copy = copyTerrainSymbol(sand);
    ASSERT_GE(copy, 0);
    m_form->PlaceLv1Ter->trigger();
    ASSERT_TRUE(palette()->isVisible());
    QTest::mouseClick(palette()->placePrimeCB, Qt::LeftButton);
    QTest::mouseClick(palette()->cbSelectSyms, Qt::LeftButton);
    struct Case {
        const char* name;
        int symbol;
        QString text;
    };
    const Case cases[] = {
        {"the copy's row", copy, "Dune"},
        {"the sand's row", sand, "Sand Dunes"},
        {"a row of a group of five", 4, "Meadow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& symbols = palette()->paletteRowSymbols;
        const auto at = std::find(symbols.begin(), symbols.end(), c.symbol);
        ASSERT_NE(at, symbols.end());
        ClickRow(palette()->lbSyms, static_cast<int>(at - symbols.begin()));
        ASSERT_EQ(cwr::CurrentTerrainSymbol, c.symbol);
        Entries expected = cwr::terrainDefList;
        typeDisplayText(c.text);
        Entry typed = expected[std::size_t(c.symbol)];
        typed.displayText = c.text.toStdString();
        const std::vector<int> group = GroupOf(c.symbol);
        ASSERT_GE(group.size(), 2u);
        for (int member : group) {
            expected[std::size_t(member)] = typed;
        }
        EXPECT_EQ(FirstDifference(expected, cwr::terrainDefList), "");
    }
}

// With no battle open the copy gives the set's chart its entry, and a battle given the set
// afterwards has it.
TEST_F(CopiedTerrainSymbol, CopiedWithoutABattleGetsItsEntryInTheSetsChartAndInABattleOpenedLater) {
    m_form->SymbolEditor1->trigger();
    dialogs.answers.push_back(m_scratch.file("symbol sets/yrkTer.yts"));
    symbolEditor()->TerrainSet1->trigger();
    dialogs.answers.clear();
    ASSERT_EQ(cwr::battleActive, 0);
    ASSERT_FALSE(cwr::terrainSymbolSet.symbols.empty());
    const Entries chartBefore = ChartFileEntries(chartPath());
    const int copy = copyTerrainSymbol(sand);
    ASSERT_GE(copy, 0);
    Entries grownChart = chartBefore;
    grownChart.push_back(question);
    EXPECT_EQ(FirstDifference(grownChart, ChartFileEntries(chartPath())), "");

    openBattle(m_scratch.file("scenarios/" + support::harrow));
    ASSERT_EQ(cwr::terrainDefList.size(), std::size_t(copy) + 1);
    EXPECT_EQ(Describe(cwr::terrainDefList[std::size_t(copy)]), Describe(question));
    EXPECT_EQ(Describe(cwr::terrainDefList.at(sand)), Describe(chartBefore.at(sand)));
    EXPECT_TRUE(answers->seen.empty()) << answers->seen.front().caption;
}

// Random roads through the palette and the symbol editor: rows clicked, rows shown by the place
// types and modes and by the palette shown again, terrain symbols copied, the battle's set
// changed, and the author's own edits of the effects and the text. After every step no entry has
// changed but by the author's edit, which reached exactly the edited symbol's group; a copy gave
// the battle and its set's chart one "?" entry; and each set's chart holds its own entries.
TEST_F(CopiedTerrainSymbol, RandomRoadsChangeNoEntryButByTheAuthorsOwnEdit) {
    openSample(support::ashford);
    // "Dunes": the stock set under another name, with a chart of its own.
    {
        scenario::SymbolSet dunes = cwr::terrainSymbolSet;
        std::string name = "Dunes";
        ASSERT_EQ(scenario::SaveSymbolSetFiles(name, 1, dunes, true, {}), "");
        Entries chart = ChartFileEntries(chartPath());
        for (Entry& e : chart) {
            if (e.displayText != "-") {
                e.displayText = "Dunes " + e.displayText;
            }
        }
        m_scratch.write("symbol sets/Dunes.tec", support::ChartFileBytes(chart));
    }
    std::map<std::string, Entries> charts{{"yrkTer", ChartFileEntries(chartPath())},
                                          {"Dunes", ChartFileEntries(chartPath("Dunes"))}};
    Entries model = cwr::terrainDefList;

    std::mt19937 random(20260417);
    const auto below = [&random](int n) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
    const QString words[] = {"Dune", "Sand Sea", "Erg", "Wet Sand", "Salt Pan", "Q"};
    int copies = 0;
    // The copies made, in whichever set.
    std::vector<int> copied;
    std::string road;
    for (int step = 0; step < 120; ++step) {
        cwr::TCWRTerrain* p = palette();
        const bool shown = p->isVisible();
        // What the author's edit gives the entries, when the step is one.
        std::optional<Entries> edited;
        const int roll = below(100);
        std::string what;
        if (!shown || roll < 8) {
            m_form->PlaceLv1Ter->trigger();
            what = "Place Terrain";
        } else if (roll < 12) {
            if (below(2) == 0) {
                QTest::mouseClick(p->btnDne, Qt::LeftButton);
            } else {
                m_form->SB_CloseOp->click();
            }
            what = "palette put away";
        } else if (roll < 24) {
            QRadioButton* const types[] = {p->placePrimeCB, p->placeSecCB, p->placeLineCB,
                                           p->placeTransCB, p->placeMiscCB};
            QRadioButton* type = types[below(5)];
            QTest::mouseClick(type, Qt::LeftButton);
            what = "type " + type->text().toStdString();
        } else if (roll < 32) {
            QRadioButton* const modes[] = {p->cbSelectSyms, p->cbCycleSyms, p->cbRandomSyms,
                                           p->cbFillSyms};
            QRadioButton* mode = modes[below(4)];
            QTest::mouseClick(mode, Qt::LeftButton);
            what = "mode " + mode->text().toStdString();
        } else if (roll < 60) {
            if (p->lbSyms->count() > 0) {
                int row = below(p->lbSyms->count());
                // Often a row of a group a copy joined, the copy's or another's.
                std::vector<int> joined;
                for (std::size_t r = 0; r < p->paletteRowSymbols.size(); ++r) {
                    for (int copy : copied) {
                        if (std::size_t(copy) >= cwr::terrainSymbolSet.symbols.size()) {
                            continue;
                        }
                        const std::vector<int> group = GroupOf(copy);
                        if (std::find(group.begin(), group.end(), p->paletteRowSymbols[r]) !=
                            group.end()) {
                            joined.push_back(static_cast<int>(r));
                        }
                    }
                }
                if (!joined.empty() && below(2) == 0) {
                    row = joined[std::size_t(below(static_cast<int>(joined.size())))];
                }
                ClickRow(p->lbSyms, row);
                what = "row " + p->lbSyms->item(row)->text().toStdString();
            }
        } else if (roll < 72) {
            const QString word = words[below(6)];
            const int symbol = cwr::CurrentTerrainSymbol;
            what = "typed \"" + word.toStdString() + "\" on " + std::to_string(symbol);
            if (p->gbTEC->isEnabled() && symbol >= 0) {
                edited = model;
                Entry typed = model.at(std::size_t(symbol));
                typed.displayText = word.toStdString();
                for (int member : GroupOf(symbol)) {
                    edited->at(std::size_t(member)) = typed;
                }
            }
            typeDisplayText(word);
        } else if (roll < 86) {
            platform::UpDown* const controls[] = {p->udElv, p->udCpm, p->udDef, p->udMrl, p->udAtk};
            int Entry::*const fields[] = {&Entry::elevation, &Entry::moveCost,
                                          &Entry::defenceModifier, &Entry::moraleModifier,
                                          &Entry::losBlocking};
            const int which = below(5);
            platform::UpDown* control = controls[which];
            const bool up = below(2) == 0;
            const int symbol = cwr::CurrentTerrainSymbol;
            what = control->objectName().toStdString() + (up ? " up" : " down") + " on " +
                   std::to_string(symbol);
            const int to =
                control->position() + (up ? control->increment() : -control->increment());
            if (control->isEnabledTo(p) && symbol >= 0 && to >= control->min() &&
                to <= control->max()) {
                edited = model;
                Entry stepped = model.at(std::size_t(symbol));
                stepped.*fields[which] += up ? control->increment() : -control->increment();
                for (int member : GroupOf(symbol)) {
                    edited->at(std::size_t(member)) = stepped;
                }
            }
            QTest::mouseClick(
                control->arrow(up ? platform::UpDownButton::Next : platform::UpDownButton::Prev),
                Qt::LeftButton);
        } else if (roll < 93) {
            if (copies < 4) {
                // The symbol the palette shows, or any.
                const int source =
                    below(2) == 0 && cwr::CurrentTerrainSymbol >= 0 &&
                            std::size_t(cwr::CurrentTerrainSymbol) <
                                cwr::terrainSymbolSet.symbols.size()
                        ? cwr::CurrentTerrainSymbol
                        : below(static_cast<int>(cwr::terrainSymbolSet.symbols.size()));
                const std::string set = cwr::terrainSetName;
                Entries& chart = charts.at(set);
                // The copy's entry is "?", an unused slot's too, in the battle and in the chart,
                // which keeps its own entries as they stand.
                const int copy = copyTerrainSymbol(source);
                ASSERT_GE(copy, 0) << road;
                ++copies;
                copied.push_back(copy);
                what = "copied " + std::to_string(source) + " to " + std::to_string(copy) + " in " +
                       set;
                const std::size_t symbols = cwr::terrainSymbolSet.symbols.size();
                edited = model;
                if (edited->size() < symbols) {
                    edited->resize(symbols, question);
                }
                if (chart.size() < symbols) {
                    chart.resize(symbols, question);
                }
            }
        } else {
            const std::string to = cwr::terrainSetName == "Dunes" ? "yrkTer" : "Dunes";
            const int answer = below(2) == 0 ? 1 : 7;
            answers.emplace();
            answers->answerMessageBox(answer);
            dialogs.answers.push_back(m_scratch.file("symbol sets/" + to + ".yts"));
            m_form->MM_SwapTerSet->trigger();
            dialogs.answers.clear();
            ASSERT_EQ(cwr::terrainSetName, to) << road;
            const bool asked = answers->pending() == 0;
            answers.emplace();
            what = "set changed to " + to + (asked ? answer == 1 ? ", Yes" : ", No" : "");
            // The new set's chart as the battle takes it, and the battle's entries laid over it.
            Entries chart = charts.at(to);
            cwr::ClearTransitionMoveCosts(chart);
            Entries laid = chart;
            laid.resize(std::max(chart.size(), model.size()));
            std::copy(model.begin(), model.end(), laid.begin());
            edited = asked && answer == 1 ? chart : laid;
        }
        QCoreApplication::processEvents();
        road += std::to_string(step) + ": " + what + "\n";
        const Entries now = cwr::terrainDefList;
        const Entries expected = edited ? *edited : model;
        // A primary symbol shown gets 100 line-of-sight points; nothing else changes unasked.
        Entries allowed = expected;
        const std::size_t inSet = std::min(now.size(), cwr::terrainSymbolSet.symbols.size());
        for (std::size_t i = 0; i < allowed.size() && i < inSet; ++i) {
            if (cwr::IsPrimaryTerrainSymbol(static_cast<int>(i)) && now[i].losBlocking == 100) {
                allowed[i].losBlocking = 100;
            }
        }
        ASSERT_EQ(FirstDifference(allowed, now), "") << "after\n" << road;
        model = now;
        for (const auto& [set, chart] : charts) {
            ASSERT_EQ(FirstDifference(chart, ChartFileEntries(chartPath(set))), "")
                << set << ".tec after\n"
                << road;
        }
    }
    EXPECT_GT(copies, 0);
    if (palette()->isVisible()) {
        palette()->btnDne->click();
    }
}

// A chart of the old layout, one whose unused slots hold entries of their own, or one shorter
// than its set: a terrain symbol copied or made gives it, in its own version, one "?" entry for
// each symbol it lacked, and the battle the same; "ReLoad System TEC" then gives the battle the
// entries the chart gave before, the author's morale edit kept where the chart holds no morale.
TEST_F(CopiedTerrainSymbol, AChartGrownByACopyOrANewSymbolKeepsItsVersionAndReadsAsBefore) {
    struct Case {
        const char* name;
        int version;
        bool ownSlots;
        std::size_t missing;
        bool copy;
    };
    const Case cases[] = {
        {"old layout, Copy", 299, false, 0, true},
        {"old layout, New", 299, false, 0, false},
        {"unused slots of its own, New", 300, true, 0, false},
        {"unused slots of its own, Copy", 300, true, 0, true},
        {"one entry short, Copy", 300, false, 1, true},
        {"old layout, unused slots of its own, two entries short, New", 299, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entries chart = layStockSetWithChart(c.version, c.ownSlots, c.missing);
        openSample(support::ashford);

        // The author steps a specialized symbol's morale up.
        m_form->PlaceLv1Ter->trigger();
        ASSERT_TRUE(palette()->isVisible());
        QTest::mouseClick(palette()->placeMiscCB, Qt::LeftButton);
        const int edited = cwr::CurrentTerrainSymbol;
        ASSERT_GE(edited, 0);
        QTest::mouseClick(palette()->udMrl->arrow(platform::UpDownButton::Next), Qt::LeftButton);
        QTest::mouseClick(palette()->btnDne, Qt::LeftButton);
        ASSERT_NE(cwr::terrainDefList.at(std::size_t(edited)).moraleModifier, 0);
        const Entries battle = cwr::terrainDefList;

        const int made = c.copy ? copyTerrainSymbol(sand) : newTerrainSymbol();
        ASSERT_GE(made, 0);
        const std::size_t symbols = cwr::terrainSymbolSet.symbols.size();
        Entries grownBattle = battle;
        grownBattle.resize(std::max(grownBattle.size(), symbols), question);
        EXPECT_EQ(FirstDifference(grownBattle, cwr::terrainDefList), "") << "the battle's entries";
        Entries grownChart = chart;
        grownChart.resize(symbols, question);
        const std::vector<std::uint8_t> written = support::FileBytes(chartPath());
        EXPECT_TRUE(written == support::ChartFileBytes(grownChart, c.version))
            << "the chart's bytes: " << written.size() << ", not "
            << support::ChartFileBytes(grownChart, c.version).size();

        // The chart as "ReLoad System TEC" gives it: an old chart holds no morale.
        m_form->PlaceLv1Ter->trigger();
        ASSERT_TRUE(palette()->isVisible());
        QTest::mouseClick(palette()->btnLoadTECDefs, Qt::LeftButton);
        Entries reloaded = grownChart;
        for (std::size_t i = 0; i < reloaded.size() && c.version < 300; ++i) {
            reloaded[i].moraleModifier = grownBattle[i].moraleModifier;
        }
        EXPECT_EQ(FirstDifference(reloaded, cwr::terrainDefList), "") << "reloaded";
        QTest::mouseClick(palette()->btnDne, Qt::LeftButton);
    }
    EXPECT_TRUE(answers->seen.empty())
        << answers->seen.front().caption << ": " << answers->seen.front().message;
}

// Showing the terrain palette, by the menu, the tool button and the map's popup, on a chart a
// save would write otherwise (of the old layout, shorter than its set, write-protected) writes
// no file and tells nothing; the battle's entries gain a "?" entry for each symbol they lack.
TEST_F(CopiedTerrainSymbol, ShowingThePaletteWritesNoFileWhateverTheChart) {
    struct Case {
        const char* name;
        int version;
        std::size_t missing;
        bool writeProtected;
    };
    const Case cases[] = {
        {"one entry short", 300, 1, false},
        {"old layout", 299, 0, false},
        {"old layout, three entries short", 299, 3, false},
        {"one entry short, write-protected", 300, 1, true},
        {"as long as its set, write-protected", 300, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layStockSetWithChart(c.version, true, c.missing);
        if (c.writeProtected) {
            std::filesystem::permissions(chartPath(), std::filesystem::perms(0444));
        }
        openSample(support::harrow);
        Entries expected = cwr::terrainDefList;
        expected.resize(std::max(expected.size(), cwr::terrainSymbolSet.symbols.size()), question);
        const auto before = files();
        const std::pair<const char*, std::function<void()>> showings[] = {
            {"Place Terrain", [this] { m_form->PlaceLv1Ter->trigger(); }},
            {"the tool button", [this] { QTest::mouseClick(m_form->SB_Terrain, Qt::LeftButton); }},
            {"the map's popup",
             [this] {
                 ASSERT_TRUE(support::ClickHex(*m_form, cwr::ViewOrigin + 2 * cwr::mapColumns + 2,
                                               Qt::RightButton));
                 m_form->PopMap->hide();
                 m_form->Pop_Terrain->trigger();
             }},
            {"Place Terrain again", [this] { m_form->PlaceLv1Ter->trigger(); }},
        };
        for (const auto& [how, show] : showings) {
            SCOPED_TRACE(how);
            show();
            QCoreApplication::processEvents();
            ASSERT_TRUE(palette()->isVisible());
            expected = AsShown(expected, cwr::CurrentTerrainSymbol);
            EXPECT_EQ(changedFile(before), "");
            EXPECT_EQ(FirstDifference(expected, cwr::terrainDefList), "");
            m_form->SB_CloseOp->click();
        }
        std::filesystem::permissions(chartPath(), std::filesystem::perms(0644));
    }
    EXPECT_TRUE(answers->seen.empty())
        << answers->seen.front().caption << ": " << answers->seen.front().message;
}

// A chart the copy or the new symbol cannot be written into is told once, naming its whole
// path, and stays as it was; the battle's entries gain their "?" entry all the same.
TEST_F(CopiedTerrainSymbol, AChartThatCannotBeGrownIsToldOnceAndKeptAsItWas) {
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "Copy" : "New");
        layStockSetWithChart(299, false, 0);
        std::filesystem::permissions(chartPath(), std::filesystem::perms(0444));
        openSample(support::ashford);
        const std::vector<std::uint8_t> before = support::FileBytes(chartPath());
        Entries expected = cwr::terrainDefList;
        answers.emplace();
        answers->closeDialog(true);
        const int made = copy ? copyTerrainSymbol(sand) : newTerrainSymbol();
        ASSERT_GE(made, 0);
        expected.resize(std::max(expected.size(), cwr::terrainSymbolSet.symbols.size()), question);
        ASSERT_EQ(answers->seen.size(), 1u);
        EXPECT_EQ(answers->seen[0].message, "Campwright Error: Could not write " + chartPath() +
                                                "\n" + chartPath() + " is write-protected.");
        EXPECT_TRUE(support::FileBytes(chartPath()) == before);
        EXPECT_EQ(FirstDifference(expected, cwr::terrainDefList), "");
        std::filesystem::permissions(chartPath(), std::filesystem::perms(0644));
    }
}

}  // namespace copied_terrain
