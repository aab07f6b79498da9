#include "battle/files/scenario_reader.h"
#include "battle/state/symbol_sets.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/battle_settings.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/map_view.h"
#include "editor_window/message_box.h"
#include "editor_window/objective_editor.h"
#include "editor_window/order_of_battle.h"
#include "editor_window/preset_editor.h"
#include "editor_window/recent_battles.h"
#include "editor_window/structure_editor.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/unit_editor.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_file_layout.h"
#include "scenario/scenario_file_validation.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/record_operations.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/unit_presets.h"
#include "symbol_editor/name_dialog.h"
#include "symbol_editor/symbol_editor_state.h"
#include "symbol_editor/symbol_editor_window.h"
#include "tests/editor_window/dialog_fixture.h"
#include "tests/editor_window/editor_window_fixture.h"
#include "tests/support/scenario/scenario_bytes.h"
#include "tests/support/scenario/scripted_file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

namespace fs = std::filesystem;

// ---- What a scenario holds, as text lines that both programs' records give alike ----

// A marker word of 0 or below means none in both readers.
int Marker(int word) {
    return word <= 0 ? -1 : word;
}

template <typename Unit>
std::string UnitLine(const Unit& u) {
    std::ostringstream line;
    line << "unit at " << u.hexIndex << " \"" << u.name << "\"";
    cwr::layout::UnitWords(u, [&](int word) { line << ' ' << word; });
    line << ' ' << u.facing << ' ' << u.personalitySymbol;
    return line.str();
}

// A battle icon as the editor's reader gives it back: ".bmp" added to a name without extension.
std::string IconName(std::string name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find_first_of("\\/:", dot) != std::string::npos) {
        name += ".bmp";
    }
    return name;
}

// The stored content of a battle read by either program, independent of the units' order.
template <typename Battle>
std::vector<std::string> Content(const Battle& b) {
    std::vector<std::string> lines;
    const auto add = [&lines](const std::ostringstream& line) { lines.push_back(line.str()); };
    {
        std::ostringstream line;
        line << "header \"" << b.battleName << "\" " << IconName(b.battleIcon) << ' ' << b.maxTurns
             << ' ' << b.initiativeSide << ' ' << b.weatherCode << " \"" << b.factionName[0]
             << "\" \"" << b.factionName[1] << "\" " << b.terrainSetName << ' ' << b.unitSetName
             << ' ' << b.mapColumns << 'x' << b.mapRows << " colours " << b.factionColourIndex[0]
             << ' ' << b.factionColourIndex[1] << " view " << b.ViewOrigin << ' ' << b.ZoomLevel;
        add(line);
    }
    for (std::size_t i = 0; i < b.historyText.size(); ++i) {
        if (!b.historyText[i].empty()) {
            lines.push_back("history " + std::to_string(i) + " " + b.historyText[i]);
        }
    }
    std::vector<std::string> units;
    for (const auto& u : b.unitList) {
        units.push_back(UnitLine(u));
    }
    std::sort(units.begin(), units.end());
    lines.insert(lines.end(), units.begin(), units.end());
    for (const auto& s : b.structureList) {
        std::ostringstream line;
        line << "structure \"" << s.name << "\" " << s.symbolIndex << ' ' << s.side << ' '
             << s.supplyLevel << ' ' << s.hexIndex << ' ' << s.moveCost << ' ' << s.defenceModifier
             << ' ' << s.elevation;
        add(line);
    }
    for (const auto& o : b.objectiveList) {
        std::ostringstream line;
        // The game keeps the first 27 characters of an objective's name.
        line << "objective \"" << o.name.substr(0, 27) << "\" " << o.hexIndex << ' '
             << o.markerSymbol << ' ' << o.points;
        add(line);
    }
    for (const auto& t : b.mapTextList) {
        std::ostringstream line;
        line << "text \"" << t.text << "\" " << t.hexIndex << ' ' << t.fontName << ' ' << t.colour;
        for (int v : t.fontSize) {
            line << ' ' << v;
        }
        for (int v : t.levelFlags) {
            line << ' ' << v;
        }
        line << ' ' << static_cast<int>(t.style);
        add(line);
    }
    for (const auto& g : b.battleGroupList) {
        std::ostringstream line;
        line << "group \"" << g.name << "\" " << g.side << ' ' << g.disposition << ' '
             << g.releaseMorale << ' ' << g.releaseProximity;
        cwr::layout::GroupTailWords(g, [&](int word) { line << ' ' << word; });
        line << ' ' << g.iconFile;
        add(line);
    }
    for (std::size_t h = 0; h < b.hexList.size(); ++h) {
        const auto& hex = b.hexList[h];
        std::ostringstream line;
        line << "hex " << h << ':';
        int word = 0;
        cwr::layout::HexWords(hex, [&](int value) {
            // Word 8 is the unit's index, which follows the units' order.
            if (word == 8) {
                line << (value >= 0 ? " unit" : " -");
            } else {
                line << ' ' << (word >= 11 ? Marker(value) : value);
            }
            ++word;
        });
        add(line);
    }
    return lines;
}

// The first line in which two contents differ, or "" when they are alike.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& found) {
    const std::size_t n = std::min(expected.size(), found.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (expected[i] != found[i]) {
            return "expected \"" + expected[i] + "\", found \"" + found[i] + "\"";
        }
    }
    if (expected.size() != found.size()) {
        return "expected " + std::to_string(expected.size()) + " lines, found " +
               std::to_string(found.size());
    }
    return {};
}

using support::FileBytes;

// Whether a step left the battle as it was: every record and header value alike, the view and
// the map view's marks aside.
bool SameBattle(cwr::EditorBattle a, const cwr::EditorBattle& b) {
    a.ZoomLevel = b.ZoomLevel;
    a.ViewOrigin = b.ViewOrigin;
    for (std::size_t i = 0; i < std::min(a.hexList.size(), b.hexList.size()); ++i) {
        a.hexList[i].commandHighlight = b.hexList[i].commandHighlight;
    }
    const auto fields = [](const cwr::EditorBattle& x) {
        return std::tie(x.battleName, x.battleIcon, x.maxTurns, x.initiativeSide, x.weatherCode,
                        x.breakPoint, x.leaderReplacement, x.factionName, x.factionColourIndex,
                        x.saveCount, x.spareString, x.mapColumns, x.mapRows, x.hexCount,
                        x.historyText, x.terrainSetName, x.unitSetName, x.MarkerSymbolTable,
                        x.unitList, x.battleGroupList, x.structureList, x.objectiveList,
                        x.mapTextList, x.terrainDefList, x.hexList);
    };
    return fields(a) == fields(b);
}

// ---- The links between the open battle's records ----

// The first broken link of the open battle, "" when every record and hex name each other.
std::string BrokenLink() {
    using namespace cwr;
    const int hexes = static_cast<int>(hexList.size());
    if (hexes != mapColumns * mapRows) {
        return std::to_string(hexes) + " hexes on a map of " + std::to_string(mapColumns) + "x" +
               std::to_string(mapRows);
    }
    const auto onMap = [hexes](int hex) { return hex >= 0 && hex < hexes; };
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        const auto unit = [&] { return "unit " + std::to_string(i) + " \"" + u.name + "\" "; };
        if (!onMap(u.hexIndex) ||
            hexList[static_cast<std::size_t>(u.hexIndex)].unitIndex != static_cast<int>(i)) {
            return unit() + "stands on hex " + std::to_string(u.hexIndex) + ", which names another";
        }
        if (u.battleGroup != -1 &&
            (u.battleGroup < 0 || u.battleGroup >= static_cast<int>(battleGroupList.size()) ||
             battleGroupList[static_cast<std::size_t>(u.battleGroup)].side != u.side)) {
            return unit() + "of side " + std::to_string(u.side) + " is in group " +
                   std::to_string(u.battleGroup) + ", not one of its side's";
        }
        const hextype_struct& hex = hexList[static_cast<std::size_t>(u.hexIndex)];
        if ((u.activationTurn > 1) != (hex.reinforcementMarker > 0)) {
            return unit() + "arriving in turn " + std::to_string(u.activationTurn) +
                   " stands on a hex with reinforcement marker " +
                   std::to_string(hex.reinforcementMarker);
        }
        if ((u.missileProtection == 1) != (hex.stakesSymbol > 0)) {
            return unit() + "with missile protection " + std::to_string(u.missileProtection) +
                   " stands on a hex with stakes mark " + std::to_string(hex.stakesSymbol);
        }
    }
    for (int h = 0; h < hexes; ++h) {
        const hextype_struct& hex = hexList[static_cast<std::size_t>(h)];
        const auto at = [h] { return "hex " + std::to_string(h) + " "; };
        if (hex.unitIndex >= 0 &&
            (hex.unitIndex >= static_cast<int>(unitList.size()) ||
             unitList[static_cast<std::size_t>(hex.unitIndex)].hexIndex != h)) {
            return at() + "names unit " + std::to_string(hex.unitIndex) +
                   ", which stands elsewhere";
        }
        if (hex.unitIndex < 0 && (hex.reinforcementMarker > 0 || hex.stakesSymbol > 0)) {
            return at() + "holds no unit but a reinforcement or stakes mark";
        }
        if (hex.structureIndex >= 0 &&
            (hex.structureIndex >= static_cast<int>(structureList.size()) ||
             structureList[static_cast<std::size_t>(hex.structureIndex)].hexIndex != h)) {
            return at() + "names structure " + std::to_string(hex.structureIndex);
        }
        if (hex.mapTextIndex >= 0 &&
            (hex.mapTextIndex >= static_cast<int>(mapTextList.size()) ||
             mapTextList[static_cast<std::size_t>(hex.mapTextIndex)].hexIndex != h)) {
            return at() + "names map text " + std::to_string(hex.mapTextIndex);
        }
        if (hex.objectiveIndex >= 0 &&
            (hex.objectiveIndex >= static_cast<int>(objectiveList.size()) ||
             objectiveList[static_cast<std::size_t>(hex.objectiveIndex)].hexIndex != h)) {
            return at() + "names objective " + std::to_string(hex.objectiveIndex);
        }
    }
    for (std::size_t i = 0; i < structureList.size(); ++i) {
        const int h = structureList[i].hexIndex;
        if (!onMap(h) ||
            hexList[static_cast<std::size_t>(h)].structureIndex != static_cast<int>(i)) {
            return "structure " + std::to_string(i) + " on hex " + std::to_string(h) +
                   ", which does not name it";
        }
    }
    for (std::size_t i = 0; i < mapTextList.size(); ++i) {
        const int h = mapTextList[i].hexIndex;
        if (!onMap(h) || hexList[static_cast<std::size_t>(h)].mapTextIndex != static_cast<int>(i)) {
            return "map text " + std::to_string(i) + " on hex " + std::to_string(h) +
                   ", which does not name it";
        }
    }
    for (std::size_t i = 0; i < objectiveList.size(); ++i) {
        const int h = objectiveList[i].hexIndex;
        if (!onMap(h) ||
            hexList[static_cast<std::size_t>(h)].objectiveIndex != static_cast<int>(i)) {
            return "objective " + std::to_string(i) + " on hex " + std::to_string(h) +
                   ", which does not name it";
        }
    }
    return {};
}

// Whether the status line's prompt is that of the click mode the window is in.
bool StatusNamesMode(const std::string& status, int mode) {
    const auto starts = [&status](const char* prefix) { return status.rfind(prefix, 0) == 0; };
    if (starts("Battle saved: ") || starts("Pasted unit arrives on turn ")) {
        return true;  // a save, and a paste that brings a unit's turn in, say so in any mode
    }
    if (starts("UNITS:")) {
        return mode == 5;
    }
    if (starts("TEXT:")) {
        return mode == 4;
    }
    if (starts("STRUCTURES:")) {
        return mode == 6;
    }
    if (starts("TERRAIN:")) {
        return mode == 1 || mode == 2;
    }
    if (starts("CALTROPS:")) {
        return mode == 14;
    }
    if (status.find("Victory Objective") != std::string::npos) {
        return mode == 7;
    }
    return status == "Battle Active." && mode == 0;
}

// ---- The session ----

class EditingSession : public support::EditorOnScratchFolder {
protected:
    EditingSession() {
        fs::create_directories(m_scratch.file("scenarios/written"));
        // A unit set whose control file cannot be read.
        m_scratch.write("symbol sets/Broken.yus", std::string("not a symbol set"));
        m_timer.setInterval(2);
        // Answered from a queued call: a timer does not fire again while its own handler runs.
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { QTimer::singleShot(0, &m_timer, [this] { answerModal(); }); });
        m_timer.start();
    }

    // The steps a session takes: the first ones, or those and the steps through the terrain
    // palette's effects, the symbol editor's rows and new symbols, and a set's chart kept across
    // a save and a reopen; or all those, with the palette shown more often and with sets whose
    // charts are of the old layout or shorter than their sets.
    enum class Steps { First, WithChartsAndSymbols, WithOldAndShortCharts };

    // One session of steps on the seed; fails at the first step after which a link is broken,
    // the unit window edits another unit than its own, a written file does not open again in
    // either program, or the battle's mark of unsaved changes is not that Save would write other
    // bytes than its file holds.
    void run(unsigned seed, int steps, Steps kinds = Steps::First) {
        m_moreSteps = kinds != Steps::First;
        m_oddCharts = kinds == Steps::WithOldAndShortCharts;
        m_random.seed(seed);
        platform::SeedRandom(seed);
        open(m_scratch.file("scenarios/" + std::string(stockBattles[0])));
        writeSmallTerrainSet();
        writeLargeTerrainSet();
        if (m_oddCharts) {
            writeOddChartSets();
        }
        for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
            rememberFiles();
            m_windowEdits = WindowEdit::None;
            m_savedBattle.reset();
            const std::optional<cwr::EditorBattle> unmarked = unmarkedBattle();
            m_oneCommand = false;
            m_realInput = false;
            m_chartSavedByAuthor = false;
            m_symbolAdded = false;
            const std::string what = takeStep();
            m_log.push_back(std::to_string(step) + ": " + what);
            check();
            checkUnchangedBattleUnmarked(unmarked);
        }
    }

private:
    enum class WindowEdit { None, Own, Another };

    static constexpr const char* stockBattles[] = {"Ashford Crossing 1327.yrk",
                                                   "Harrow Field 1415.yrk"};

    int below(int bound) {
        return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random);
    }
    bool chance(int percent) { return below(100) < percent; }

    // The hexes of the map that the view shows whole.
    std::vector<int> visibleHexes() const {
        std::vector<int> hexes;
        if (cwr::battleActive == 0 || cwr::mapColumns <= 0) {
            return hexes;
        }
        const int c0 = cwr::ViewOrigin % cwr::mapColumns;
        const int r0 = cwr::ViewOrigin / cwr::mapColumns;
        for (int r = r0; r < std::min(r0 + cwr::visibleRows - 1, cwr::mapRows); ++r) {
            for (int c = c0; c < std::min(c0 + cwr::visibleColumns - 1, cwr::mapColumns); ++c) {
                hexes.push_back(r * cwr::mapColumns + c);
            }
        }
        return hexes;
    }

    // A hex in view: often one with a unit, or one the session used lately.
    int pickHex() {
        const std::vector<int> hexes = visibleHexes();
        if (hexes.empty()) {
            return -1;
        }
        std::vector<int> withUnits;
        for (int h : hexes) {
            if (cwr::hexList[static_cast<std::size_t>(h)].unitIndex >= 0) {
                withUnits.push_back(h);
            }
        }
        std::vector<int> recent;
        for (int h : m_recentHexes) {
            if (std::find(hexes.begin(), hexes.end(), h) != hexes.end()) {
                recent.push_back(h);
            }
        }
        const int roll = below(100);
        int hex = hexes[static_cast<std::size_t>(below(static_cast<int>(hexes.size())))];
        if (roll < 40 && !withUnits.empty()) {
            hex = withUnits[static_cast<std::size_t>(below(static_cast<int>(withUnits.size())))];
        } else if (roll < 75 && !recent.empty()) {
            hex = recent[static_cast<std::size_t>(below(static_cast<int>(recent.size())))];
        }
        m_recentHexes.push_back(hex);
        if (m_recentHexes.size() > 5) {
            m_recentHexes.pop_front();
        }
        return hex;
    }

    // A click in the middle of the hex; a unit it moves takes the unit window's expectation along.
    void click(int hex, Qt::MouseButton button = Qt::LeftButton) {
        const int tracked =
            m_windowUnit
                ? cwr::hexList.at(static_cast<std::size_t>(m_windowUnit->hexIndex)).unitIndex
                : -1;
        std::vector<int> rosterUnits;
        for (int h : m_rosterHexes) {
            rosterUnits.push_back(h >= 0 && h < static_cast<int>(cwr::hexList.size())
                                      ? cwr::hexList[static_cast<std::size_t>(h)].unitIndex
                                      : -1);
        }
        int x = 0;
        int y = 0;
        cwr::HexToPixel(hex, x, y);
        const auto zoom = static_cast<std::size_t>(cwr::ZoomLevel);
        m_form->MapWinBrdrMouseDown(button, {}, x + cwr::hexStepX[zoom] / 2,
                                    y + cwr::hexStepY[zoom] / 2);
        if (button == Qt::RightButton) {
            m_form->PopMap->hide();
        }
        if (tracked >= 0 && tracked < static_cast<int>(cwr::unitList.size())) {
            m_windowUnit->hexIndex = cwr::unitList[static_cast<std::size_t>(tracked)].hexIndex;
        }
        for (std::size_t i = 0; i < rosterUnits.size(); ++i) {
            if (rosterUnits[i] >= 0 && rosterUnits[i] < static_cast<int>(cwr::unitList.size())) {
                m_rosterHexes[i] = cwr::unitList[static_cast<std::size_t>(rosterUnits[i])].hexIndex;
            }
        }
    }

    // A step after which the unit window may show another unit than before.
    void mayShowAnother() {
        m_windowEdits = WindowEdit::Another;
        m_rosterStale = true;
    }

    // The units of the shown unit's side and group when it is a leader, by the hexes they stand
    // on: those the window may move along with him; none for a unit that commands nobody.
    void captureRoster() {
        m_rosterHexes.clear();
        m_rosterStale = false;
        const cwr::TAddUnit* window = cwr::AddUnit;
        if (window == nullptr || !window->isVisible() || window->editedUnit < 0 ||
            window->editedUnit >= static_cast<int>(cwr::unitList.size())) {
            return;
        }
        const cwr::unit_struct& shown = cwr::unitList[static_cast<std::size_t>(window->editedUnit)];
        if (shown.isGroupLeader == 0) {
            return;
        }
        for (const cwr::unit_struct& u : cwr::unitList) {
            if (u.side == shown.side && u.battleGroup == shown.battleGroup) {
                m_rosterHexes.push_back(u.hexIndex);
            }
        }
    }

    // After a step of the unit window's controls: no unit but the shown one changed, except the
    // roster moved into the leader's new group when the author agreed.
    void checkOnlyShownUnitChanged(const std::vector<cwr::unit_struct>& before, int shown,
                                   const std::string& what) {
        if (cwr::unitList.size() != before.size()) {
            m_windowFault = what + " changed the number of units";
            return;
        }
        const cwr::unit_struct& leader = cwr::unitList[static_cast<std::size_t>(shown)];
        for (std::size_t i = 0; i < before.size(); ++i) {
            const cwr::unit_struct& now = cwr::unitList[i];
            if (static_cast<int>(i) == shown || now == before[i]) {
                continue;
            }
            cwr::unit_struct regrouped = before[i];
            regrouped.battleGroup = now.battleGroup;
            const bool inRoster = std::find(m_rosterHexes.begin(), m_rosterHexes.end(),
                                            before[i].hexIndex) != m_rosterHexes.end();
            if (m_rosterAnswer == 1 && inRoster && regrouped == now && now.side == leader.side &&
                now.battleGroup == leader.battleGroup) {
                continue;
            }
            m_windowFault = what + " changed unit " + std::to_string(i) + " \"" + now.name +
                            "\" (group " + std::to_string(before[i].battleGroup) + " to " +
                            std::to_string(now.battleGroup) + (inRoster ? ", of" : ", not of") +
                            " the roster) while the window showed unit " + std::to_string(shown);
            return;
        }
    }

    // "Small": the stock terrain set cut after its first 150 symbols, a smaller set to change to.
    void writeSmallTerrainSet() {
        scenario::SymbolSet small = cwr::terrainSymbolSet;
        small.symbols.resize(std::min<std::size_t>(small.symbols.size(), 150));
        small.symbolOrderList.clear();
        for (std::size_t i = 0; i < small.symbols.size(); ++i) {
            small.symbolOrderList.push_back(static_cast<int>(i));
        }
        small.symbolCount = static_cast<int>(small.symbols.size());
        std::string name = "Small";
        ASSERT_EQ(scenario::SaveSymbolSetFiles(name, 1, small, true, {}), "");
    }

    // "Large": the stock terrain set and ten symbols more, with a chart of its own for every
    // symbol that differs from the stock chart.
    void writeLargeTerrainSet() {
        scenario::SymbolSet large = cwr::terrainSymbolSet;
        const scenario::symDataType_struct woods = large.symbols.at(10);
        for (int i = 0; i < 10; ++i) {
            scenario::symDataType_struct extra = woods;
            extra.name = "029" + std::to_string(i) + "01 Thicket";
            large.symbols.push_back(extra);
            large.symbolOrderList.push_back(static_cast<int>(large.symbols.size()) - 1);
        }
        large.symbolCount = static_cast<int>(large.symbols.size());
        std::string name = "Large";
        ASSERT_EQ(scenario::SaveSymbolSetFiles(name, 1, large, true, {}), "");
        scenario::BinaryWriter chart;
        scenario::WriteInt16(chart, 300);
        scenario::WriteInt16(chart, static_cast<int>(large.symbols.size()));
        for (std::size_t i = 0; i < large.symbols.size(); ++i) {
            const bool stock = i < cwr::terrainDefList.size();
            const scenario::tecdefs_struct e =
                stock ? cwr::terrainDefList[i] : scenario::tecdefs_struct{"Thicket", 1, 3, 2, 0, 0};
            scenario::WriteCString(chart, "Large " + e.displayText);
            for (int v : {e.elevation,
                          stock && e.moveCost > 0 && e.moveCost < 8 ? e.moveCost + 1 : e.moveCost,
                          e.defenceModifier, e.losBlocking, e.moraleModifier}) {
                scenario::WriteInt16(chart, v);
            }
        }
        ASSERT_TRUE(chart.saveTo(m_scratch.file("symbol sets/Large.tec")));
    }

    // "Old": the stock terrain set with a chart of the old layout, one entry short, of other sight
    // points, whose unused slots hold entries of their own. "Short": the stock set with its chart
    // three entries short. (Sight points that are no multiple of 5, which an old chart keeps, a
    // battle's file does not: a battle saved with them would not open as it was saved.)
    void writeOddChartSets() {
        const auto stock = ChartEntries(FileBytes(m_scratch.file("symbol sets/yrkTer.tec")));
        ASSERT_TRUE(stock.has_value());
        for (const auto& [name, version, missing] :
             {std::tuple<std::string, int, std::size_t>{"Old", 299, 1}, {"Short", 300, 3}}) {
            scenario::SymbolSet set = cwr::terrainSymbolSet;
            std::string setName = name;
            ASSERT_EQ(scenario::SaveSymbolSetFiles(setName, 1, set, true, {}), "");
            std::vector<scenario::tecdefs_struct> chart = *stock;
            for (std::size_t i = 0; i < chart.size() && version < 300; ++i) {
                scenario::tecdefs_struct& e = chart[i];
                e.moraleModifier = 0;
                if (cwr::IsUnusedSymbolSlot(static_cast<int>(i))) {
                    e = {"Spare " + std::to_string(i), 1, 2, 1, 10, 0};
                } else if (!cwr::IsPrimaryTerrainSymbol(static_cast<int>(i))) {
                    e.losBlocking = std::min(e.losBlocking + 5, 100);
                }
            }
            chart.resize(chart.size() - missing);
            m_scratch.write("symbol sets/" + name + ".tec",
                            support::ChartFileBytes(chart, version));
        }
    }

    // Every hex's base terrain and overlays.
    static std::vector<std::array<int, 7>> HexSymbols() {
        std::vector<std::array<int, 7>> symbols;
        for (const cwr::hextype_struct& hex : cwr::hexList) {
            std::array<int, 7> words{hex.baseTerrain};
            std::copy(hex.overlay.begin(), hex.overlay.end(), words.begin() + 1);
            symbols.push_back(words);
        }
        return symbols;
    }

    // The unit window is shown on a hex without a unit, offering "Add New".
    static bool windowOnEmptyHex() {
        return cwr::AddUnit != nullptr && cwr::AddUnit->isVisible() &&
               cwr::AddUnit->editedUnit < 0 && cwr::unitEditHex >= 0 &&
               cwr::unitEditHex < static_cast<int>(cwr::hexList.size());
    }

    static std::string hexText(int hex) { return "hex " + std::to_string(hex); }

    // ---- Steps ----

    std::string takeStep() {
        if (cwr::battleActive == 0) {
            return fileStep();
        }
        if (m_oddCharts && chance(10)) {
            return paletteShowingStep();
        }
        if (m_moreSteps && chance(24)) {
            return chartAndSymbolStep();
        }
        const int roll = below(100);
        if (roll < 22) {
            return unitModeStep();
        }
        if (roll < 34) {
            return unitWindowStep();
        }
        if (roll < 44) {
            return popupStep();
        }
        if (roll < 50) {
            return moveStep();
        }
        if (roll < 58) {
            return otherModeStep();
        }
        if (roll < 66) {
            return dialogStep();
        }
        if (roll < 72) {
            return viewStep();
        }
        if (roll < 78) {
            return clickInModeStep();
        }
        if (roll < 86) {
            return terrainStep();
        }
        if (roll < 89) {
            return setChangeStep();
        }
        if (roll < 92) {
            return fieldsStep();
        }
        return fileStep();
    }

    // ---- Names beyond ASCII and fields of another battle ----

    // A name of letters beyond ASCII that the battle's files keep, at most the 40 a unit's name
    // box takes.
    static QString beyondAsciiName(int n) {
        static const char* const names[] = {"Höhe Ritter", "Ærø Bogenschützen", "Œuvre – Garde",
                                            "Household Knights of the Vale 1461 Größe"};
        const QString name = QString::fromUtf8(names[n % 4]);
        return n % 4 == 3 ? name : name + " " + QString::number(n);
    }

    // On a unit the unit window shows (opened from the popup when it shows none): a name beyond
    // ASCII typed into its name box, often then added to the presets; or the unit made a
    // reinforcement of the battle's last turn, copied and pasted into the other stock battle,
    // whose turn limit differs.
    std::string fieldsStep() {
        cwr::TAddUnit* window = cwr::AddUnit;
        if (window == nullptr || !window->isVisible() || window->editedUnit < 0) {
            std::vector<int> withUnits;
            for (int h : visibleHexes()) {
                if (cwr::hexList[static_cast<std::size_t>(h)].unitIndex >= 0) {
                    withUnits.push_back(h);
                }
            }
            if (withUnits.empty()) {
                return "fields: no unit in view";
            }
            click(withUnits[static_cast<std::size_t>(below(static_cast<int>(withUnits.size())))],
                  Qt::RightButton);
            m_form->POP_AddUnit->trigger();
            mayShowAnother();
            if (window == nullptr || !window->isVisible() || window->editedUnit < 0) {
                return "fields: Units from the popup";
            }
        } else if (m_windowEdits == WindowEdit::None) {
            m_windowEdits = WindowEdit::Own;
        }
        const auto shown = static_cast<std::size_t>(window->editedUnit);
        if (chance(50)) {
            const QString name = beyondAsciiName(++m_names);
            window->SymName->selectAll();
            support::TypeText(window->SymName, name);
            m_expectedName = platform::ToWindows1252(name);
            if (cwr::unitList.at(shown).name != m_expectedName) {
                m_windowFault = "the typed name became \"" + cwr::unitList.at(shown).name + "\"";
            }
            if (chance(50) && window->btnSavePreset->isEnabled()) {
                m_presetNameTyped = false;
                window->btnSavePreset->click();
                if (!m_presetNameTyped &&
                    (cwr::presetList.empty() || cwr::presetList.back().name != m_expectedName)) {
                    m_windowFault = "Add Unit To Presets cut the name";
                }
                return "fields: name typed, Add Unit To Presets";
            }
            return "fields: name typed";
        }
        const int hex = cwr::unitList.at(shown).hexIndex;
        for (int press = 0; press < 300 && cwr::unitList.at(shown).activationTurn < cwr::maxTurns;
             ++press) {
            window->TrnUD->press(platform::UpDownButton::Next);
        }
        const int turn = cwr::unitList.at(shown).activationTurn;
        window->ExitBtn->click();
        click(hex, Qt::RightButton);
        m_form->POP_CopyUnit->trigger();
        const std::string other = m_scratch.file(
            "scenarios/" +
            std::string(stockBattles[fs::path(cwr::scenarioPath).filename() == stockBattles[0]]));
        open(other);
        m_windowUnit.reset();  // the window shows no unit of this battle
        std::vector<int> empty;
        for (int h : visibleHexes()) {
            if (cwr::hexList[static_cast<std::size_t>(h)].unitIndex < 0) {
                empty.push_back(h);
            }
        }
        if (empty.empty()) {
            return "fields: turn " + std::to_string(turn) + " copied, no empty hex";
        }
        const int target = empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
        click(target, Qt::RightButton);
        m_form->POP_PasteUnit->trigger();
        return "fields: turn " + std::to_string(turn) + " copied, pasted at " + hexText(target) +
               " of " + fs::path(cwr::scenarioPath).filename().string();
    }

    // The terrain commands of the menu and the popup, and changes of the battle's terrain set.
    std::string terrainStep() {
        m_oneCommand = true;
        switch (below(7)) {
            case 0:
                m_form->MM_AddBorder->trigger();
                return "Add Map Border";
            case 1:
                m_form->MM_RndGrass->trigger();
                return "Place Random Grasses";
            case 2:
                m_form->MM_RndPrime->trigger();
                return "Randomize Primary Terrain";
            case 3:
            case 4: {
                const int hex = pickHex();
                if (hex < 0) {
                    return "no hex";
                }
                click(hex, Qt::RightButton);
                const bool pop = below(2) == 0;
                (pop ? m_form->PopSecondaryTerrain1 : m_form->PushSecondaryTerrain1)->trigger();
                return std::string(pop ? "Remove" : "Push") + " Secondary Terrain at " +
                       hexText(hex);
            }
            case 5:
                return setChangeStep();
            default: {
                m_form->SymbolEditor1->trigger();
                auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
                if (editor == nullptr || !editor->isVisible()) {
                    return "no symbol editor";
                }
                const std::string before = cwr::terrainSetName;
                editor->SE_CopyTerSet->trigger();
                if (cwr::terrainSetName != before) {
                    m_setsWritten.push_back(cwr::terrainSetName);
                }
                return "Create Yarrowick Terrain Set under the battle";
            }
        }
    }

    // A change of the battle's terrain set, often with a tool window open across it that is used
    // after it, and often a change back: the hexes keep their symbol numbers throughout, and a
    // window's row gives a symbol of the set.
    std::string setChangeStep() {
        const std::vector<std::string> sets =
            m_oddCharts ? std::vector<std::string>{"Small", "Large", "yrkTer", "Old", "Short"}
                        : std::vector<std::string>{"Small", "Large", "yrkTer"};
        const std::string previous = cwr::terrainSetName;
        std::string what = toolWindowBeforeSetChange();
        const std::vector<std::array<int, 7>> before = HexSymbols();
        const auto change = [this, &what, &before](const std::string& set) {
            dialogs.answers.push_back(m_scratch.file("symbol sets/" + set + ".yts"));
            m_form->MM_SwapTerSet->trigger();
            dialogs.answers.clear();
            what += "Change Terrain Set to " + set;
            if (HexSymbols() != before) {
                m_windowFault = what + " changed a hex's symbol numbers";
            }
        };
        change(sets[std::size_t(below(static_cast<int>(sets.size())))]);
        if (chance(40) && previous != cwr::terrainSetName) {
            what += ", back: ";
            change(previous);
        }
        return what + useToolWindow();
    }

    // Opens a tool window whose rows are symbols of the set, on a hex in view.
    std::string toolWindowBeforeSetChange() {
        const int hex = pickHex();
        if (hex < 0 || chance(40)) {
            return "";
        }
        switch (below(3)) {
            case 0:
                m_form->MM_Structures->trigger();
                click(hex);
                return "structures at " + hexText(hex) + ", ";
            case 1:
                m_form->MM_Objective->trigger();
                click(hex);
                return "objective at " + hexText(hex) + ", ";
            default:
                m_form->PlaceLv1Ter->trigger();
                return "terrain palette, ";
        }
    }

    // A row of each open tool window chosen: the record, or the hex clicked, gets a symbol of the
    // set.
    std::string useToolWindow() {
        const int symbols = static_cast<int>(cwr::terrainSymbolSet.symbols.size());
        const auto inSet = [symbols](int symbol) { return symbol >= 0 && symbol < symbols; };
        std::string what;
        const auto pick = [this](QListWidget* list) {
            const int row = below(list->count());
            emit list->itemClicked(list->item(row));
            return row;
        };
        cwr::TAddBase* structures = cwr::AddBase;
        if (structures != nullptr && structures->isVisible() && structures->lbSyms->count() > 0 &&
            structures->editedHex >= 0) {
            what += ", structure row " + std::to_string(pick(structures->lbSyms));
            const int s = cwr::hexList.at(std::size_t(structures->editedHex)).structureIndex;
            if (s >= 0 && !inSet(cwr::structureList.at(std::size_t(s)).symbolIndex)) {
                m_windowFault = what + " gave the structure a symbol the set lacks";
            }
        }
        cwr::TAddVHex* objective = cwr::AddVHex;
        if (objective != nullptr && objective->isVisible() && objective->lbSyms->count() > 0 &&
            objective->editedObjective == 0 && !cwr::objectiveList.empty()) {
            what += ", objective row " + std::to_string(pick(objective->lbSyms));
            if (!inSet(cwr::objectiveList[0].markerSymbol)) {
                m_windowFault = what + " gave the objective a marker the set lacks";
            }
        }
        auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
        const int hex = pickHex();
        if (palette != nullptr && palette->isVisible() && palette->lbSyms->count() > 0 &&
            hex >= 0) {
            const int row = below(palette->lbSyms->count());
            palette->lbSyms->setCurrentRow(row);
            const auto before = HexSymbols().at(static_cast<std::size_t>(hex));
            click(hex);
            what += ", palette row " + std::to_string(row) + " on " + hexText(hex);
            const auto after = HexSymbols().at(static_cast<std::size_t>(hex));
            for (std::size_t w = 0; w < after.size(); ++w) {
                if (after[w] != before[w] && after[w] >= 0 && !inSet(after[w])) {
                    m_windowFault = what + " placed a symbol the set lacks";
                }
            }
        }
        return what;
    }

    // ---- The terrain palette's effects, the symbol editor's rows, a chart kept ----

    // The terrain palette shown by the menu, the tool button or the map's popup, and often put
    // away again.
    std::string paletteShowingStep() {
        std::string what;
        switch (below(3)) {
            case 0:
                m_form->PlaceLv1Ter->trigger();
                what = "Place Terrain";
                break;
            case 1:
                QTest::mouseClick(m_form->SB_Terrain, Qt::LeftButton);
                what = "the Terrain tool button";
                break;
            default: {
                const int hex = pickHex();
                if (hex < 0) {
                    return "no hex";
                }
                click(hex, Qt::RightButton);
                m_form->Pop_Terrain->trigger();
                what = "Terrain from the popup at " + hexText(hex);
            }
        }
        auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
        if (palette != nullptr && palette->isVisible() && chance(40)) {
            QTest::mouseClick(chance(50) ? static_cast<QWidget*>(m_form->SB_CloseOp)
                                         : static_cast<QWidget*>(palette->btnDne),
                              Qt::LeftButton);
            what += ", put away";
        }
        QCoreApplication::processEvents();
        return what;
    }

    std::string chartAndSymbolStep() {
        switch (below(5)) {
            case 0:
            case 1:
                return paletteEffectsStep();
            case 2:
            case 3:
                return symbolRowsStep();
            default:
                return keptChartStep();
        }
    }

    // In the terrain palette, with the mouse and the keyboard as a person edits: a place type,
    // then arrows of the "Terrain Effects" box, the display text, rows, "ReLoad System TEC".
    std::string paletteEffectsStep() {
        m_realInput = true;
        m_form->PlaceLv1Ter->trigger();
        auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
        if (palette == nullptr || !palette->isVisible()) {
            return "no terrain palette";
        }
        QRadioButton* const types[] = {palette->placePrimeCB, palette->placeSecCB,
                                       palette->placeLineCB, palette->placeTransCB,
                                       palette->placeMiscCB};
        QRadioButton* type = types[below(5)];
        QTest::mouseClick(type, Qt::LeftButton);
        std::string what = "palette " + type->text().toStdString();
        const std::pair<platform::UpDown*, const char*> effects[] = {
            {palette->udElv, "Elevation"},
            {palette->udCpm, "Cost Per Move"},
            {palette->udDef, "Defense"},
            {palette->udMrl, "Morale"},
            {palette->udAtk, "LOS"}};
        for (int n = 1 + below(3); n > 0; --n) {
            const int roll = below(100);
            if (roll < 50) {
                const auto& [control, name] = effects[below(5)];
                const bool up = chance(50);
                QTest::mouseClick(control->arrow(up ? platform::UpDownButton::Next
                                                    : platform::UpDownButton::Prev),
                                  Qt::LeftButton);
                what += std::string(", ") + name + (up ? " up" : " down");
            } else if (roll < 65) {
                if (chance(50)) {
                    QTest::keyClicks(palette->SymName, "e");
                    what += ", text typed";
                } else {
                    QTest::keyClick(palette->SymName, Qt::Key_Backspace);
                    what += ", text rubbed out";
                }
            } else if (roll < 85 && palette->lbSyms->count() > 0) {
                const int row = below(palette->lbSyms->count());
                clickRow(palette->lbSyms, row);
                what += ", row " + std::to_string(row);
            } else if (roll < 95) {
                QTest::mouseClick(palette->btnLoadTECDefs, Qt::LeftButton);
                what += ", ReLoad System TEC";
            } else {
                m_chartSavedByAuthor = true;
                QTest::mouseClick(palette->btnSavTECDefs, Qt::LeftButton);
                what += ", Save To System TEC";
            }
        }
        QCoreApplication::processEvents();
        return what;
    }

    // A click with the mouse on a row of a list.
    static void clickRow(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }

    // Rows of the symbol editor clicked with the mouse, in the set it edits or the other one,
    // and sometimes a terrain symbol added.
    std::string symbolRowsStep() {
        m_realInput = true;
        auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        if (editor == nullptr) {
            return "no symbol editor";
        }
        std::string what;
        if (!editor->isVisible()) {
            m_form->SymbolEditor1->trigger();
            what = "symbol editor shown, ";
        }
        if (chance(30)) {
            const bool terrain = chance(50);
            (terrain ? editor->SE_EditMapSyms : editor->SE_EditUnitSyms)->trigger();
            what += terrain ? "terrain symbols, " : "unit symbols, ";
        }
        what += "rows";
        for (int n = 1 + below(3); n > 0 && editor->lbSyms->count() > 0; --n) {
            const int row = below(editor->lbSyms->count());
            clickRow(editor->lbSyms, row);
            what += " " + std::to_string(row);
        }
        QCoreApplication::processEvents();
        if (chance(20)) {
            what += ", " + addTerrainSymbol();
        }
        return what;
    }

    // The symbol editor's New or Copy on the battle's terrain set.
    std::string addTerrainSymbol() {
        auto* editor = qobject_cast<cwr::TYrkSymEditor*>(m_form->form("TYrkSymEditor"));
        if (editor == nullptr) {
            return "no symbol editor";
        }
        if (!editor->isVisible()) {
            m_form->SymbolEditor1->trigger();
        }
        editor->SE_EditMapSyms->trigger();
        if (cwr::editSet != 1 || editor->lbSyms->count() == 0) {
            return "no terrain symbols";
        }
        const bool copy = chance(50);
        if (copy) {
            clickRow(editor->lbSyms, below(editor->lbSyms->count()));
        }
        m_setsWritten.push_back(cwr::terrainSetName);
        m_symbolAdded = true;
        (copy ? editor->CopySym : editor->NewSym)->click();
        QCoreApplication::processEvents();
        return std::string(copy ? "Copy" : "New") + " terrain symbol in " + cwr::terrainSetName;
    }

    // A change to the set with a chart of its own answered No, the battle saved and opened
    // again, then a terrain symbol added: the set's chart never takes the battle's entries.
    std::string keptChartStep() {
        m_setChangeAnswer = 7;
        dialogs.answers.push_back(m_scratch.file("symbol sets/Large.yts"));
        m_form->MM_SwapTerSet->trigger();
        dialogs.answers.clear();
        m_setChangeAnswer = 0;
        std::string what = "Change Terrain Set to Large, No";
        if (cwr::terrainSetName != "Large") {
            return what + ", not changed";
        }
        std::string path = cwr::scenarioPath;
        if (cwr::scenarioUntitled != 0) {
            path = writtenFile();
            dialogs.answers.push_back(path);
            m_form->mmSavBtlAs->trigger();
            dialogs.answers.clear();
        } else {
            m_form->mmSavBtl->trigger();
        }
        m_savedBattle = Content(cwr::currentBattle);
        if (cwr::scenarioModified != 0 || cwr::scenarioPath != path) {
            return what + ", not saved";
        }
        open(path);
        what += ", saved, opened again";
        if (HasFatalFailure() || cwr::terrainSetName != "Large") {
            return what;
        }
        return what + ", " + addTerrainSymbol();
    }

    std::string unitModeStep() {
        m_form->mmUnits->trigger();
        const int hex = pickHex();
        if (hex < 0) {
            return "units mode";
        }
        click(hex);
        mayShowAnother();
        return "units mode, click " + hexText(hex) + "; " + unitWindowStep();
    }

    // An edit in the unit window through its controls, if it is shown; a step that keeps the
    // units' numbers is checked to change no unit but those it may.
    std::string unitWindowStep() {
        cwr::TAddUnit* window = cwr::AddUnit;
        if (window == nullptr || !window->isVisible()) {
            return "no unit window";
        }
        if (m_windowEdits == WindowEdit::None) {
            m_windowEdits = WindowEdit::Own;
        }
        if (m_rosterStale) {
            captureRoster();
        }
        const std::vector<cwr::unit_struct> before = cwr::unitList;
        const int shown = window->editedUnit;
        m_rosterAnswer = 0;
        bool renumbers = false;
        const std::string what = windowAction(*window, renumbers);
        if (!renumbers && shown >= 0) {
            checkOnlyShownUnitChanged(before, shown, what);
        }
        return what;
    }

    std::string windowAction(cwr::TAddUnit& window, bool& renumbers) {
        const int roll = below(100);
        if (window.editedUnit < 0) {
            renumbers = true;
            if (roll < 60 && window.btnAddNew->isEnabled()) {
                window.btnAddNew->click();
                mayShowAnother();
                const std::string name = "New " + std::to_string(++m_names);
                window.SymName->setText(QString::fromStdString(name));
                return "Add New \"" + name + "\"";
            }
            if (roll < 75 && window.btnEdtPresets->isEnabled()) {
                window.btnEdtPresets->click();
                mayShowAnother();
                return "Load Preset on an empty hex";
            }
            window.ExitBtn->click();
            return "Done on an empty hex";
        }
        if (roll < 18) {
            const std::string name = "Named " + std::to_string(++m_names);
            window.SymName->setText(QString::fromStdString(name));
            m_expectedName = name;
            return "name \"" + name + "\"";
        }
        if (roll < 30) {
            const bool up = chance(60);
            window.TrnUD->press(up ? platform::UpDownButton::Next : platform::UpDownButton::Prev);
            return up ? "turn arrow up" : "turn arrow down";
        }
        if (roll < 37) {
            if (window.HasStakes->isEnabled()) {
                window.HasStakes->click();
                return "stakes box";
            }
            window.UnitMissle->setCurrentIndex(below(window.UnitMissle->count()));
            window.UnitMissle->activated(window.UnitMissle->currentIndex());
            return "missile weapon " + std::to_string(window.UnitMissle->currentIndex());
        }
        if (roll < 44) {
            m_windowEdits = WindowEdit::Another;
            (chance(50) ? window.ASideBtn : window.BSideBtn)->click();
            return "side button";
        }
        if (roll < 58 && window.UnitGroup->count() > 0) {
            std::string what;
            if (!window.WingLdrBtn->isChecked() && chance(60)) {
                window.WingLdrBtn->click();
                what = "leader box, ";
            }
            const int row = below(window.UnitGroup->count());
            window.UnitGroup->setCurrentIndex(row);
            emit window.UnitGroup->activated(row);
            return what + "group row " + std::to_string(row) +
                   (m_rosterAnswer == 1   ? ", the command along"
                    : m_rosterAnswer == 7 ? ", the leader alone"
                                          : "");
        }
        if (roll < 64) {
            window.WingLdrBtn->click();
            return "leader box";
        }
        if (roll < 68 && window.btnSavePreset->isEnabled()) {
            window.btnSavePreset->click();
            return "Add Unit To Presets";
        }
        if (roll < 72 && window.btnEdtPresets->isEnabled()) {
            window.btnEdtPresets->click();
            return "Load Preset";
        }
        if (roll < 84) {
            window.ExitBtn->click();
            return "Done";
        }
        if (roll < 90) {
            renumbers = true;
            mayShowAnother();
            window.RemBtn->click();
            return "Remove";
        }
        return "unit window left open";
    }

    // A click in whatever mode the window is in; the units mode answers with the unit window.
    std::string clickInModeStep() {
        const int hex = pickHex();
        if (hex < 0) {
            return "no hex";
        }
        const int mode = cwr::editorMode;
        click(hex);
        mayShowAnother();
        if (mode == 5) {
            EXPECT_TRUE(cwr::AddUnit->isVisible())
                << "the units mode did not answer a click" << trail();
        }
        return "click " + hexText(hex) + " in mode " + std::to_string(mode);
    }

    std::string popupStep() {
        const int hex = pickHex();
        if (hex < 0) {
            return "no hex";
        }
        click(hex, Qt::RightButton);
        const int roll = below(100);
        std::string what = "popup at " + hexText(hex) + ": ";
        if (roll < 20) {
            m_form->POP_CopyUnit->trigger();
            return what + "Copy Unit";
        }
        if (roll < 32) {
            m_form->POP_CutUnit->trigger();
            return what + "Cut Unit";
        }
        if (roll < 60) {
            if (windowOnEmptyHex() && chance(50)) {
                click(cwr::unitEditHex, Qt::RightButton);
                what = "popup at the unit window's " + hexText(cwr::unitEditHex) + ": ";
            }
            m_form->POP_PasteUnit->trigger();
            return what + "Paste Unit";
        }
        if (roll < 78) {
            m_form->POP_AddUnit->trigger();
            mayShowAnother();
            return what + "Units";
        }
        if (roll < 84) {
            m_form->POP_Structure->trigger();
            return what + "Structures";
        }
        if (roll < 90) {
            m_form->AddRemoveCaltrops1->trigger();
            return what + "Caltrops";
        }
        if (roll < 95) {
            m_form->AddEditText1->trigger();
            return what + "Text";
        }
        m_groupAnswer = below(3);
        m_form->POP_BtlGrp->trigger();
        return what + "Battle Group Settings";
    }

    // In no mode, a unit's hex and then an empty one: the unit moves. Often the unit window is
    // opened first from the popup menu, and used after the move.
    std::string moveStep() {
        std::string what;
        if (cwr::editorMode != 0) {
            m_form->SB_CloseOp->click();
            what = "clear mode, ";
        }
        if (chance(50)) {
            const int hex = pickHex();
            if (hex >= 0) {
                click(hex, Qt::RightButton);
                m_form->POP_AddUnit->trigger();
                mayShowAnother();
                what += "popup Units at " + hexText(hex) + ", ";
            }
        }
        int from = pickHex();
        int to = pickHex();
        if (from < 0 || to < 0) {
            return what + "no hex";
        }
        // Often the unit window's own unit, or onto the hex the window waits on.
        if (windowOnEmptyHex() && chance(50)) {
            to = cwr::unitEditHex;
        } else if (m_windowUnit && chance(50)) {
            from = m_windowUnit->hexIndex;
        }
        click(from);
        click(to);
        what += "select " + hexText(from) + ", click " + hexText(to);
        if (chance(50)) {
            what += "; " + unitWindowStep();
        }
        return what;
    }

    std::string otherModeStep() {
        const int roll = below(7);
        const int hex = pickHex();
        if (hex < 0) {
            return "no hex";
        }
        switch (roll) {
            case 0: {
                m_form->PlaceLv1Ter->trigger();
                auto* palette = qobject_cast<cwr::TCWRTerrain*>(m_form->form("TCWRTerrain"));
                if (palette != nullptr && chance(30)) {
                    palette->CheckBox1->click();
                }
                click(hex);
                return "terrain at " + hexText(hex);
            }
            case 1:
                m_form->MM_MapText->trigger();
                if (cwr::editorMode == 4) {
                    click(hex);
                    cwr::AddLocation->LocText->setText("Text " + QString::number(++m_names));
                    if (chance(20)) {
                        cwr::AddLocation->RemveBtn->click();
                        return "text removed at " + hexText(hex);
                    }
                    if (chance(60)) {
                        cwr::AddLocation->ExitBtn->click();
                    }
                }
                return "text at " + hexText(hex);
            case 2:
                m_form->MM_Structures->trigger();
                if (cwr::editorMode == 6) {
                    click(hex);
                    cwr::AddBase->SymName->setText("Mill " + QString::number(++m_names));
                    if (chance(20)) {
                        cwr::AddBase->RemBtn->click();
                        return "structure removed at " + hexText(hex);
                    }
                    if (chance(60)) {
                        cwr::AddBase->Exit->click();
                    }
                }
                return "structure at " + hexText(hex);
            case 3:
                m_form->MM_Objective->trigger();
                if (cwr::editorMode == 7) {
                    click(hex);
                    if (chance(20)) {
                        cwr::AddVHex->RemBtn->click();
                    }
                    if (chance(60)) {
                        cwr::AddVHex->Done->click();
                    }
                }
                return "objective at " + hexText(hex);
            case 4:
                m_form->PlaceCaltrops1->trigger();
                click(hex);
                return "caltrops at " + hexText(hex);
            case 5:
                return modeLeftByItsOwnCommandStep(hex);
            default:
                m_form->SB_CloseOp->click();
                return "clear mode";
        }
    }

    // A text, structures or objective mode left by its own command, then a click on an empty
    // hex: no unit moves, whichever hex the mode's click selected.
    std::string modeLeftByItsOwnCommandStep(int hex) {
        QAction* const commands[] = {m_form->MM_MapText, m_form->MM_Structures,
                                     m_form->MM_Objective};
        QAction* command = commands[below(3)];
        if (cwr::editorMode != 0) {
            m_form->SB_CloseOp->click();
        }
        command->trigger();
        click(hex);
        command->trigger();
        std::vector<int> empty;
        for (int h : visibleHexes()) {
            if (cwr::hexList[static_cast<std::size_t>(h)].unitIndex < 0) {
                empty.push_back(h);
            }
        }
        const std::string what =
            command->text().toStdString() + " at " + hexText(hex) + " and again";
        if (empty.empty()) {
            return what;
        }
        const int to = empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
        std::vector<int> standing;
        for (const cwr::unit_struct& u : cwr::unitList) {
            standing.push_back(u.hexIndex);
        }
        click(to);
        mayShowAnother();
        for (std::size_t i = 0; i < standing.size() && i < cwr::unitList.size(); ++i) {
            EXPECT_EQ(cwr::unitList[i].hexIndex, standing[i])
                << "unit " << i << " moved by a click after " << what << trail();
        }
        return what + ", click " + hexText(to);
    }

    std::string dialogStep() {
        m_oneCommand = true;
        m_accept = chance(60);
        switch (below(7)) {
            case 6:
                mayShowAnother();
                m_form->MM_ReSizeMap->trigger();
                return "Map Size";
            case 0:
                m_form->MM_EdtBtl->trigger();
                return std::string("Battle Settings, ") + (m_accept ? "OK" : "Cancel");
            case 1:
                m_groupAnswer = below(3);
                (chance(50) ? m_form->WestBtlGrp : m_form->EastBtlGrp)->trigger();
                return "Battle Group Settings " + std::to_string(m_groupAnswer);
            case 2:
                m_form->MM_BtlStats->trigger();
                return "Battle Statistics";
            case 3:
                m_form->MM_SetSpcHex->trigger();
                return "Reinforcement Location Markers";
            default:
                mayShowAnother();
                (chance(50) ? m_form->WestOB : m_form->EastOB)->trigger();
                m_unitWindowFromList = false;
                return std::string("Order of Battle, ") + (m_accept ? "a unit" : "none");
        }
    }

    std::string viewStep() {
        m_oneCommand = true;
        QDialog* symbolEditor = m_form->form("TYrkSymEditor");
        switch (below(4)) {
            case 0:
                m_form->ZoomIn->click();
                return "zoom in";
            case 1:
                m_form->ZoomOut->click();
                return "zoom out";
            default:
                if (symbolEditor != nullptr && symbolEditor->isVisible()) {
                    symbolEditor->close();
                    return "symbol editor closed";
                }
                m_form->SymbolEditor1->trigger();
                return "symbol editor shown";
        }
    }

    std::string writtenFile() {
        return m_scratch.file("scenarios/written/B" + std::to_string(++m_files) + ".yrk");
    }

    // The save question's answer, and the name a Save As for an untitled battle takes.
    void prepareSaveQuestion() {
        const int roll = below(100);
        m_saveAnswer = roll < 30 ? 1 : roll < 90 ? 7 : 2;
        if (m_saveAnswer == 1 && cwr::scenarioUntitled != 0 && cwr::battleActive != 0) {
            dialogs.answers.push_back(writtenFile());
        }
    }

    void open(const std::string& path) {
        prepareSaveQuestion();
        dialogs.answers.push_back(path);
        m_form->mmOpnBtl->trigger();
        dialogs.answers.clear();
        mayShowAnother();
        expectUnmodifiedBattleIsItsFile(path);
    }

    // A battle just opened, not yet edited, writes the very bytes of its file; the view
    // (origin and zoom, which the window may move to fit) is not content.
    void expectUnmodifiedBattleIsItsFile(const std::string& path) {
        if (cwr::battleActive == 0 || cwr::scenarioModified != 0 || cwr::scenarioPath != path) {
            return;
        }
        const ReadBack& read = readBack(path);
        const std::vector<std::uint8_t>& file = read.bytes;
        const std::optional<cwr::EditorBattle>& stored = read.battle;
        ASSERT_TRUE(stored.has_value()) << path << trail();
        cwr::EditorBattle opened = cwr::currentBattle;
        opened.ViewOrigin = stored->ViewOrigin;
        opened.ZoomLevel = stored->ZoomLevel;
        scenario::BinaryWriter out;
        cwr::WriteScenario(opened, out);
        const auto differ =
            std::mismatch(out.bytes().begin(), out.bytes().end(), file.begin(), file.end());
        EXPECT_TRUE(out.bytes() == file)
            << fs::path(path).filename().string() << " opened and written again differs from byte "
            << (differ.first - out.bytes().begin()) << " of " << file.size() << trail();
    }

    std::string fileStep() {
        const int roll = below(100);
        if (roll < 25) {
            std::vector<std::string> choices;
            for (const char* name : stockBattles) {
                choices.push_back(m_scratch.file("scenarios/" + std::string(name)));
            }
            for (const auto& entry : fs::directory_iterator(m_scratch.file("scenarios/written"))) {
                choices.push_back(entry.path().string());
            }
            const std::string path =
                choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
            open(path);
            return "Open " + fs::path(path).filename().string();
        }
        if (roll < 37) {
            prepareSaveQuestion();
            const int how = below(100);
            m_newBattle = how < 20   ? NewBattle::Cancel
                          : how < 40 ? NewBattle::BrokenSet
                                     : NewBattle::Ok;
            m_form->mmNewBtl->trigger();
            dialogs.answers.clear();
            mayShowAnother();
            return std::string("New Battle, ") + (m_newBattle == NewBattle::Cancel ? "Cancel"
                                                  : m_newBattle == NewBattle::BrokenSet
                                                      ? "unreadable unit set"
                                                      : "OK");
        }
        if (cwr::battleActive == 0) {
            return "nothing open";
        }
        if (roll < 55) {
            if (!m_form->mmSavBtl->isEnabled()) {
                return "Save disabled";
            }
            m_form->mmSavBtl->trigger();
            m_savedBattle = Content(cwr::currentBattle);
            return "Save";
        }
        if (roll < 70) {
            const std::string path = writtenFile();
            dialogs.answers.push_back(path);
            m_form->mmSavBtlAs->trigger();
            dialogs.answers.clear();
            m_savedBattle = Content(cwr::currentBattle);
            return "Save As " + fs::path(path).filename().string();
        }
        if (roll < 80) {
            dialogs.answers.push_back(m_scratch.file("scenarios/no such folder/B.yrk"));
            m_form->mmSavBtlAs->trigger();
            dialogs.answers.clear();
            return "Save As into a missing folder";
        }
        if (roll < 90 && cwr::scenarioUntitled == 0 &&
            cwr::scenarioPath.find("/written/") != std::string::npos) {
            const std::string folder = m_scratch.file("scenarios/written");
            fs::rename(folder, folder + "-away");
            m_form->mmSavBtl->trigger();
            fs::rename(folder + "-away", folder);
            return "Save that fails";
        }
        if (cwr::editorRecentList.empty()) {
            return "no recent battle";
        }
        prepareSaveQuestion();
        const std::string recent = cwr::editorRecentList.front();
        m_form->recentItems[0]->trigger();
        dialogs.answers.clear();
        mayShowAnother();
        expectUnmodifiedBattleIsItsFile(recent);
        return "Reopen " + cwr::editorRecentList.front();
    }

    // ---- Dialogs the steps open ----

    void answerModal() {
        if (m_unitWindowFromList && cwr::AddUnit->isVisible()) {
            // The unit window chosen from the order of battle runs modally.
            m_unitWindowFromList = false;
            cwr::AddUnit->ExitBtn->click();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        const std::string name = dialog->objectName().toStdString();
        if (auto* box = qobject_cast<cwr::TYrkMsgBox*>(dialog)) {
            const std::string caption = box->windowTitle().toStdString();
            m_log.push_back("  box \"" + caption + "\": " + box->lblMsg->text().toStdString());
            if (caption == "Save Changes?") {
                if (m_saveAnswer == 1) {
                    m_savedBattle = Content(cwr::currentBattle);
                }
                (m_saveAnswer == 1   ? box->yesbtn
                 : m_saveAnswer == 7 ? box->nobtn
                                     : box->canbtn)
                    ->click();
                m_saveAnswer = 7;
                return;
            }
            if (caption == "Change Terrain Set" && m_setChangeAnswer != 0 &&
                box->nobtn->isVisible()) {
                (m_setChangeAnswer == 7 ? box->nobtn : box->yesbtn)->click();
                return;
            }
            const bool no = box->nobtn->isVisible() && chance(50);
            if (caption == "Change All In Command?") {
                m_rosterAnswer = no ? 7 : 1;
            }
            if (caption == "Save Symbol" && !no) {
                // The author saves the symbol into its set.
                m_setsWritten.push_back(cwr::terrainSetName);
                m_setsWritten.push_back(cwr::unitSetName);
            }
            (no ? box->nobtn : box->yesbtn)->click();
            return;
        }
        if (auto* presets = qobject_cast<cwr::TCWREditPreset*>(dialog)) {
            if (presets->edtName->isEnabled() && chance(30)) {
                presets->edtName->selectAll();
                support::TypeText(presets->edtName, beyondAsciiName(++m_names));
                m_presetNameTyped = true;
            }
            (chance(70) ? presets->ExitBtn : presets->btnCancel)->click();
            return;
        }
        if (auto* getText = qobject_cast<cwr::TYrkGetText*>(dialog)) {
            getText->SNam->setText(TypedSetName(++m_names));
            getText->okBtn->click();
            return;
        }
        if (name == "TMapInfo") {
            const char* buttons[] = {"ATR", "XTR", "ABR", "XBR", "ALC", "XLC", "ARC", "XRC"};
            for (int presses = below(3); presses > 0; --presses) {
                if (auto* button = dialog->findChild<QPushButton*>(buttons[below(8)])) {
                    m_log.push_back("  map size " + button->objectName().toStdString());
                    button->click();
                }
            }
            if (dialog->isVisible()) {
                if (auto* done = dialog->findChild<QPushButton*>("Button1")) {
                    done->click();
                }
            }
            return;
        }
        if (auto* settings = qobject_cast<cwr::TYrkNewBattle*>(dialog)) {
            if (cwr::battleDialogMode == 1) {
                if (m_newBattle == NewBattle::Cancel) {
                    settings->Cancel->click();
                    return;
                }
                settings->SNam->setText("Battle " + QString::number(++m_names));
                if (m_newBattle == NewBattle::BrokenSet) {
                    dialogs.answers.push_front(m_scratch.file("symbol sets/Broken.yus"));
                    settings->btnChngUntSet->click();
                }
                settings->OK->click();
                return;
            }
            if (m_accept) {
                settings->ClrBoxE->setCurrentIndex(below(7));
                settings->ClrBoxE->activated(settings->ClrBoxE->currentIndex());
                // The values: the turn limit, a side's breaking point, the weather.
                const auto button = [this] {
                    return chance(50) ? platform::UpDownButton::Next : platform::UpDownButton::Prev;
                };
                for (int presses = below(4); presses > 0; --presses) {
                    settings->TrnUpDn->press(button());
                }
                // The army breaking points stepped either way, as a person does.
                for (platform::UpDown* point : {settings->WBPUD, settings->EBPUD}) {
                    const auto way = button();
                    for (int step = below(12); step > 0; --step) {
                        point->press(way);
                    }
                }
                settings->WthrGrp->setCurrentIndex(below(settings->WthrGrp->count()));
                m_log.push_back("  settings: " + settings->GameTurns->text().toStdString());
                settings->OK->click();
                if (settings->isVisible()) {
                    settings->Cancel->click();
                }
            } else {
                settings->Cancel->click();
            }
            return;
        }
        if (auto* groups = qobject_cast<cwr::TCWRBtlGrps*>(dialog)) {
            if (m_groupAnswer == 0) {
                groups->btnNew->click();
                groups->Edit1->setText("Group " + QString::number(++m_names));
            }
            if (m_groupAnswer == 2) {
                groups->reject();
            } else {
                groups->btnDne->click();
            }
            return;
        }
        if (auto* orderOfBattle = qobject_cast<cwr::TFactionOB*>(dialog)) {
            const int rows = orderOfBattle->OBGrd->rowCount();
            if (m_accept && rows > 1) {
                const int row = 1 + below(rows - 1);
                orderOfBattle->OBGrd->setCurrentCell(row, 0);
                orderOfBattle->OBGrd->cellClicked(row, 0);
                m_unitWindowFromList = true;
                orderOfBattle->OBGrd->cellDoubleClicked(row, 0);
            }
            if (orderOfBattle->isVisible()) {
                orderOfBattle->Button1->click();
            }
            return;
        }
        if (dialog == cwr::AddUnit) {
            cwr::AddUnit->ExitBtn->click();
            return;
        }
        if (name == "TStats" || name == "TSelectHxMrk") {
            m_accept ? dialog->accept() : dialog->reject();
            return;
        }
        m_log.push_back("  closed " + name);
        dialog->reject();
    }

    // ---- Set names beyond ASCII ----

    // The name typed for a new terrain set: plain, with Western European letters, or with a
    // letter Windows-1252 lacks, which the command refuses.
    static QString TypedSetName(int n) {
        static const char* const stems[] = {"Copy ", "H\xC3\xB6he ",
                                            "\xE2\x82\xAC"
                                            "uro ",
                                            "\xC5\x81\xC3\xB3"
                                            "d\xC5\xBA "};
        return QString::fromUtf8(stems[n % 4]) + QString::number(n);
    }

    // Every set file is named in UTF-8, as the file dialogs list it, and the battle's terrain
    // set is among them.
    void checkSetFilesListed() {
        for (const auto& entry : fs::directory_iterator(m_scratch.file("symbol sets"))) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(QString::fromUtf8(name).toUtf8().toStdString(), name)
                << "a set file the dialogs do not list" << trail();
        }
        std::string set = cwr::terrainSetName;
        ASSERT_TRUE(cwr::battleActive == 0 || fs::exists(scenario::ControlFilePathOf(set, 1)))
            << "the battle's terrain set " << set << " has no file" << trail();
    }

    // ---- Checks after every step ----

    std::string trail() const {
        std::string text;
        const std::size_t shown = 16;
        for (std::size_t i = m_log.size() > shown ? m_log.size() - shown : 0; i < m_log.size();
             ++i) {
            text += "\n  " + m_log[i];
        }
        return text;
    }

    // The battles of the scratch folder: the stock ones and those the session wrote.
    std::vector<std::string> battleFiles() const {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(m_scratch.file("scenarios"))) {
            if (entry.path().extension() == ".yrk") {
                paths.push_back(entry.path().string());
            }
        }
        return paths;
    }

    // A save writes a new file over the old one: its time and size tell a written file.
    static std::pair<fs::file_time_type, std::uintmax_t> Stamp(const std::string& path) {
        return {fs::last_write_time(path), fs::file_size(path)};
    }

    void rememberFiles() {
        m_filesBefore.clear();
        for (const std::string& path : battleFiles()) {
            m_filesBefore[path] = Stamp(path);
        }
        m_setFilesBefore.clear();
        m_chartsBefore.clear();
        for (const std::string& path : setFiles()) {
            m_setFilesBefore[path] = Stamp(path);
            if (fs::path(path).extension() == ".tec") {
                m_chartsBefore[path] = FileBytes(path);
            }
        }
        m_setsWritten.clear();
    }

    // The entries of a chart file, nothing when it does not hold its count of them.
    static std::optional<std::vector<scenario::tecdefs_struct>> ChartEntries(
        const std::vector<std::uint8_t>& bytes) {
        scenario::BinaryReader in(bytes);
        const int version = scenario::ReadInt16(in);
        const int count = scenario::ReadInt16(in);
        if (in.failed() || count < 0) {
            return std::nullopt;
        }
        std::vector<scenario::tecdefs_struct> entries(static_cast<std::size_t>(count));
        for (scenario::tecdefs_struct& e : entries) {
            e.displayText = scenario::ReadCString(in, 255);
            for (int* v : {&e.elevation, &e.moveCost, &e.defenceModifier, &e.losBlocking}) {
                *v = scenario::ReadInt16(in);
            }
            e.moraleModifier = version >= 300 ? scenario::ReadInt16(in) : 0;
        }
        if (in.failed()) {
            return std::nullopt;
        }
        return entries;
    }

    // A chart grown by "?" entries to count entries, as a terrain symbol added grows it: its
    // version word, the new count, every byte it held, and a "?" entry in its own layout (no
    // morale word below version 300) for each entry more; nothing when it has no more entries.
    static std::optional<std::vector<std::uint8_t>> GrownChart(
        const std::vector<std::uint8_t>& bytes, int count) {
        scenario::BinaryReader in(bytes);
        const int version = scenario::ReadInt16(in);
        const int held = scenario::ReadInt16(in);
        for (int i = 0; i < held && !in.failed(); ++i) {
            scenario::ReadCString(in, 255);
            for (int w = version >= 300 ? 5 : 4; w > 0; --w) {
                scenario::ReadInt16(in);
            }
        }
        if (in.failed() || count <= held) {
            return std::nullopt;
        }
        scenario::BinaryWriter grown;
        scenario::WriteInt16(grown, version);
        scenario::WriteInt16(grown, count);
        const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(in.position());
        grown.writeBytes(bytes.data() + 4, static_cast<std::size_t>(end - bytes.begin()) - 4);
        for (int i = held; i < count; ++i) {
            scenario::WriteCString(grown, "?");
            for (int w = version >= 300 ? 5 : 4; w > 0; --w) {
                scenario::WriteInt16(grown, 0);
            }
        }
        std::vector<std::uint8_t> all = grown.bytes();
        all.insert(all.end(), end, bytes.end());
        return all;
    }

    // A chart changes only by a command that writes it: the author's "Save To System TEC", a
    // terrain symbol added, or a command that writes its set. Unless the author saved the
    // battle's entries into it, a chart written is the chart it was grown by "?" entries, every
    // byte it held kept; and it opens in the editor as its set's chart.
    void checkWrittenCharts() {
        for (const std::string& path : setFiles()) {
            if (fs::path(path).extension() != ".tec") {
                continue;
            }
            const std::vector<std::uint8_t> now = FileBytes(path);
            const auto was = m_chartsBefore.find(path);
            if (was != m_chartsBefore.end() && was->second == now) {
                continue;
            }
            const std::string file = fs::path(path).filename().string();
            const bool made = was == m_chartsBefore.end();
            ASSERT_TRUE(m_chartSavedByAuthor || m_symbolAdded || ofWrittenSet(file))
                << file << (made ? " made" : " written") << " by no command that writes it"
                << trail();
            ASSERT_TRUE(ChartEntries(now).has_value()) << file << " written cut short" << trail();
            if (!made && !m_chartSavedByAuthor) {
                scenario::BinaryReader counted(now);
                scenario::ReadInt16(counted);
                const auto grown = GrownChart(was->second, scenario::ReadInt16(counted));
                ASSERT_TRUE(grown.has_value() && *grown == now)
                    << file << " written otherwise than grown by \"?\" entries behind its own "
                    << "bytes (" << now.size() << " bytes, " << was->second.size() << " before)"
                    << trail();
            }
            // Read as the chart of its set.
            const std::optional<std::string> set =
                platform::PathAsExactWindows1252(fs::path(path).stem().string());
            ASSERT_TRUE(set.has_value()) << file << trail();
            const std::string name = cwr::terrainSetName;
            const std::vector<scenario::tecdefs_struct> held = cwr::terrainDefList;
            const bool kept = cwr::currentBattle.entriesOfAnotherSet;
            cwr::terrainSetName = *set;
            const bool read = cwr::LoadTecFile();
            cwr::terrainSetName = name;
            cwr::terrainDefList = held;
            cwr::currentBattle.entriesOfAnotherSet = kept;
            ASSERT_TRUE(read) << "the editor refuses the written " << file << trail();
        }
    }

    // Reports nothing: a refusal is the result.
    struct QuietSetLoad : scenario::SetLoadReporter {
        void warning(const std::string& message) override { warnings += message + "\n"; }
        void advanceProgress(int) override {}
        std::string warnings;
    };

    // Every set a command of the step wrote opens in the editor's and in the game's set loading,
    // sheets and all.
    void checkWrittenSetsOpen() {
        std::vector<std::string> names = m_setsWritten;
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const std::string& set : names) {
            for (int kind : {1, 2}) {
                std::string name = set;
                const std::string path = scenario::ControlFilePathOf(name, kind);
                const auto before = m_setFilesBefore.find(path);
                if (path.empty() || !fs::exists(path) ||
                    (before != m_setFilesBefore.end() && before->second == Stamp(path))) {
                    continue;
                }
                QuietSetLoad editorLoad;
                scenario::SymbolSet staging;
                ASSERT_TRUE(scenario::LoadControlFileInto(name, kind, staging, editorLoad) &&
                            scenario::LoadSymbolSheets(name, kind, staging, editorLoad))
                    << "the editor refuses the written set " << set << ": " << editorLoad.warnings
                    << trail();
                QuietSetLoad gameLoad;
                (kind == 1 ? yrk::terrainSetName : yrk::unitSetName) = set;
                ASSERT_TRUE(yrk::SwitchSymbolSet(kind, "", gameLoad))
                    << "the game refuses the written set " << set << ": " << gameLoad.warnings
                    << trail();
            }
        }
    }

    // The battle is marked modified exactly when Save would write other bytes than its file
    // holds, the save count and the view aside: after input as a person gives it the title shows
    // the mark as it is, and the mark the window asks by is that one.
    void checkMarkedExactlyWhenSaveWritesOtherBytes(int modified) {
        if (cwr::battleActive == 0 || cwr::scenarioUntitled != 0 ||
            !fs::exists(cwr::scenarioPath)) {
            return;
        }
        const ReadBack& read = readBack(cwr::scenarioPath);
        const std::vector<std::uint8_t>& file = read.bytes;
        const std::optional<cwr::EditorBattle>& stored = read.battle;
        ASSERT_TRUE(stored.has_value()) << trail();
        cwr::EditorBattle saved = cwr::currentBattle;
        cwr::SortUnitsOf(saved);
        saved.saveCount = stored->saveCount;
        saved.ViewOrigin = stored->ViewOrigin;
        saved.ZoomLevel = stored->ZoomLevel;
        scenario::BinaryWriter out;
        cwr::WriteScenario(saved, out);
        const bool differs = out.bytes() != file;
        if (m_realInput) {
            ASSERT_EQ(m_form->windowTitle().endsWith(" *"), differs)
                << "the title's mark after the input, Save writing "
                << (differs ? "other bytes than " : "the bytes of ")
                << fs::path(cwr::scenarioPath).filename() << trail();
        }
        ASSERT_EQ(modified != 0, differs) << "the mark of unsaved changes, Save writing "
                                          << (differs ? "other bytes than " : "the bytes of ")
                                          << fs::path(cwr::scenarioPath).filename() << trail();
    }

    // The files of the symbol sets folder: sets, their sheets and charts, presets.
    std::vector<std::string> setFiles() const {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(m_scratch.file("symbol sets"))) {
            if (entry.is_regular_file()) {
                paths.push_back(entry.path().string());
            }
        }
        return paths;
    }

    // Whether the file is one of a set a command of the step wrote.
    bool ofWrittenSet(const std::string& file) const {
        return std::any_of(m_setsWritten.begin(), m_setsWritten.end(), [&file](const auto& name) {
            // A set's files are named by the file system's spelling of its name.
            const std::string set = platform::Windows1252AsPath(name);
            return !set.empty() && (file.rfind(set + ".", 0) == 0 || file.rfind(set + "-", 0) == 0);
        });
    }

    // No set or sheet is written but by a command of the author's that writes that set; charts
    // and presets are checked on their own.
    void checkWrittenSetFiles() {
        for (const std::string& path : setFiles()) {
            const auto before = m_setFilesBefore.find(path);
            if ((before != m_setFilesBefore.end() && before->second == Stamp(path)) ||
                fs::path(path).extension() == ".pst" || fs::path(path).extension() == ".tec") {
                continue;
            }
            const std::string file = fs::path(path).filename().string();
            ASSERT_TRUE(ofWrittenSet(file))
                << file << " written by no command that writes it" << trail();
        }
    }

    void check() {
        ASSERT_EQ(m_windowFault, "") << trail();
        if (m_rosterStale) {
            captureRoster();
        }
        // The mark the window asks by, asked once: the checks leave the battle as it is.
        const int modified = m_form->BattleModified();
        m_modifiedAfterCheck = modified;
        checkUnmodifiedBattleEqualsItsFile(modified);
        checkWrittenPresets();
        checkSetFilesListed();
        if (cwr::battleActive != 0) {
            ASSERT_EQ(m_form->windowTitle().endsWith(" *"), modified != 0)
                << "the title's mark of unsaved changes" << trail();
            const std::string broken = BrokenLink();
            ASSERT_EQ(broken, "") << "after" << trail();
            ASSERT_EQ(cwr::LateArrivalFault(cwr::currentBattle, 0), "") << trail();
            QDialog* symbolEditor = m_form->form("TYrkSymEditor");
            if (symbolEditor == nullptr || !symbolEditor->isVisible()) {
                const std::string status = m_form->InfLbl->text().toStdString();
                ASSERT_TRUE(StatusNamesMode(status, cwr::editorMode))
                    << "status \"" << status << "\" in mode " << cwr::editorMode << trail();
            }
        }
        QDialog* palette = m_form->form("TCWRTerrain");
        if (palette == nullptr || !palette->isVisible()) {
            ASSERT_EQ(cwr::showUnits, 1) << "units hidden without the terrain palette" << trail();
        }
        checkUnitWindow();
        checkWrittenSetFiles();
        checkWrittenCharts();
        checkWrittenSetsOpen();
        checkMarkedExactlyWhenSaveWritesOtherBytes(modified);
        for (const std::string& path : battleFiles()) {
            const auto before = m_filesBefore.find(path);
            if (before != m_filesBefore.end() && before->second == Stamp(path)) {
                continue;
            }
            ASSERT_TRUE(m_savedBattle.has_value()) << path << " written by no save" << trail();
            checkWrittenFile(path, FileBytes(path), *m_savedBattle);
        }
    }

    // The unit window shows its own unit: the one it showed before the step, unless the step
    // chose another; its name box names the unit it edits.
    void checkUnitWindow() {
        cwr::TAddUnit* window = cwr::AddUnit;
        const bool showsUnit = window != nullptr && window->isVisible() && window->editedUnit >= 0;
        if (!showsUnit) {
            m_windowUnit.reset();
            return;
        }
        ASSERT_LT(window->editedUnit, static_cast<int>(cwr::unitList.size())) << trail();
        const cwr::unit_struct& edited =
            cwr::unitList[static_cast<std::size_t>(window->editedUnit)];
        ASSERT_EQ(platform::ToWindows1252(window->SymName->text()), edited.name)
            << "the unit window's name box names another unit than it edits" << trail();
        if (m_windowEdits == WindowEdit::None && m_windowUnit) {
            ASSERT_EQ(UnitLine(edited), UnitLine(*m_windowUnit))
                << "the unit window edits another unit" << trail();
        }
        if (m_windowEdits == WindowEdit::Own && m_windowUnit && !m_expectedName.empty()) {
            ASSERT_EQ(edited.hexIndex, m_windowUnit->hexIndex)
                << "the unit window's edit went to another unit" << trail();
        }
        m_expectedName.clear();
        m_windowUnit = edited;
    }

    // A battle file as the editor reads it over the open battle's chart and marker table.
    struct ReadBack {
        std::vector<std::uint8_t> bytes;
        std::vector<scenario::tecdefs_struct> chart;
        std::array<int, cwr::markerSymbolTableSize> markers{};
        std::optional<cwr::EditorBattle> battle;
        std::string fault;
        // Its Content, once asked for.
        mutable std::optional<std::vector<std::string>> content;
    };

    // The file read back, read again only when its bytes, the chart or the marker table differ
    // from the last read's.
    const ReadBack& readBack(const std::string& path) {
        std::vector<std::uint8_t> bytes = FileBytes(path);
        if (!m_readBack || m_readBack->bytes != bytes || m_readBack->chart != cwr::terrainDefList ||
            m_readBack->markers != cwr::MarkerSymbolTable) {
            ReadBack read;
            read.bytes = std::move(bytes);
            read.chart = cwr::terrainDefList;
            read.markers = cwr::MarkerSymbolTable;
            scenario::BinaryReader in(read.bytes);
            read.battle = cwr::ReadScenario(in, read.chart, read.markers, &read.fault);
            m_readBack = std::move(read);
        }
        return *m_readBack;
    }

    // The open battle while the window counts it unmodified, for the check after the step.
    std::optional<cwr::EditorBattle> unmarkedBattle() {
        const int modified =
            m_modifiedAfterCheck ? *m_modifiedAfterCheck : m_form->BattleModified();
        m_modifiedAfterCheck.reset();
        if (cwr::battleActive == 0 || modified != 0) {
            return std::nullopt;
        }
        return cwr::currentBattle;
    }

    // A command that changed nothing of an unmarked battle leaves it unmarked (a step of several
    // commands may change the battle and change it back).
    void checkUnchangedBattleUnmarked(const std::optional<cwr::EditorBattle>& before) {
        if (!m_oneCommand || !before || cwr::battleActive == 0 ||
            !SameBattle(*before, cwr::currentBattle)) {
            return;
        }
        ASSERT_EQ(cwr::scenarioModified, 0)
            << "a step that changed nothing marked the battle" << trail();
        ASSERT_FALSE(m_form->windowTitle().endsWith(" *")) << trail();
    }

    // A battle the window counts unmodified is what its file holds (the view aside).
    void checkUnmodifiedBattleEqualsItsFile(int modified) {
        if (cwr::battleActive == 0 || cwr::scenarioUntitled != 0 ||
            !fs::exists(cwr::scenarioPath) || modified != 0) {
            return;
        }
        const ReadBack& read = readBack(cwr::scenarioPath);
        const std::optional<cwr::EditorBattle>& file = read.battle;
        ASSERT_TRUE(file.has_value()) << read.fault << trail();
        if (!read.content) {
            read.content = Content(*file);
        }
        cwr::EditorBattle shown = cwr::currentBattle;
        shown.ViewOrigin = file->ViewOrigin;
        shown.ZoomLevel = file->ZoomLevel;
        ASSERT_EQ(FirstDifference(*read.content, Content(shown)), "")
            << "an unmodified battle differs from " << fs::path(cwr::scenarioPath).filename()
            << trail();
    }

    // A preset file written by the step reads back as the list the window holds.
    void checkWrittenPresets() {
        const std::string path = cwr::PresetFilePath();
        if (path.empty() || !fs::exists(path)) {
            return;
        }
        const auto stamp = Stamp(path);
        if (m_presetStamp && *m_presetStamp == stamp && m_presetPath == path) {
            return;
        }
        const bool written = m_presetStamp.has_value() && m_presetPath == path;
        m_presetStamp = stamp;
        m_presetPath = path;
        if (!written) {
            return;
        }
        const std::vector<cwr::unit_struct> held = cwr::presetList;
        const bool read = cwr::LoadPresets();
        const std::vector<cwr::unit_struct> reread = cwr::presetList;
        cwr::presetList = held;
        ASSERT_TRUE(read) << "the written presets do not load" << trail();
        ASSERT_EQ(reread.size(), held.size()) << trail();
        for (std::size_t i = 0; i < held.size(); ++i) {
            ASSERT_EQ(reread[i].name, held[i].name) << "preset " << i << trail();
        }
    }

    void checkWrittenFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          const std::vector<std::string>& saved) {
        const std::string file = fs::path(path).filename().string();
        scenario::BinaryReader editorIn(bytes);
        std::string fault;
        const std::optional<cwr::EditorBattle> reread =
            cwr::ReadScenario(editorIn, cwr::terrainDefList, cwr::MarkerSymbolTable, &fault);
        ASSERT_TRUE(reread.has_value())
            << "the editor refuses " << file << ": " << fault << trail();
        ASSERT_EQ(FirstDifference(saved, Content(*reread)), "")
            << file << " as the editor reads it" << trail();
        scenario::BinaryReader gameIn(bytes);
        yrk::ScenarioContents game;
        ASSERT_EQ(yrk::ReadGameScenario(gameIn, game), yrk::ScenarioRead::Ok)
            << "the game refuses " << file << trail();
        ASSERT_EQ(FirstDifference(saved, Content(game)), "")
            << file << " as the game reads it" << trail();
    }

    enum class NewBattle { Cancel, Ok, BrokenSet };

    support::ScriptedFileDialogs dialogs;
    QTimer m_timer;
    std::mt19937 m_random;
    std::vector<std::string> m_log;
    std::deque<int> m_recentHexes;
    std::map<std::string, std::pair<fs::file_time_type, std::uintmax_t>> m_filesBefore;
    std::map<std::string, std::pair<fs::file_time_type, std::uintmax_t>> m_setFilesBefore;
    // The sets a command of the step's writes: a set made, a symbol saved.
    std::vector<std::string> m_setsWritten;
    std::optional<std::vector<std::string>> m_savedBattle;
    std::optional<cwr::unit_struct> m_windowUnit;
    // The roster a leader shown in the unit window may take along, by hex; stale once the window
    // may show another unit.
    std::vector<int> m_rosterHexes;
    bool m_rosterStale = true;
    // The answer to the last "Change All In Command?" of a window step: 1 Yes, 7 No, 0 none.
    int m_rosterAnswer = 0;
    // The step was one command of the menus, the popup or a dialog.
    bool m_oneCommand = false;
    std::string m_windowFault;
    std::optional<std::pair<fs::file_time_type, std::uintmax_t>> m_presetStamp;
    std::string m_presetPath;
    std::string m_expectedName;
    bool m_presetNameTyped = false;
    WindowEdit m_windowEdits = WindowEdit::None;
    NewBattle m_newBattle = NewBattle::Ok;
    int m_saveAnswer = 7;
    int m_groupAnswer = 1;
    bool m_accept = true;
    bool m_unitWindowFromList = false;
    int m_names = 0;
    int m_files = 0;
    bool m_moreSteps = false;
    // The session also changes to the sets whose charts are of the old layout or short.
    bool m_oddCharts = false;
    // The step gave its input with the mouse and the keyboard, as a person does.
    bool m_realInput = false;
    // The step saved the battle's entries into the set's chart ("Save To System TEC").
    bool m_chartSavedByAuthor = false;
    // The step added a terrain symbol to the battle's set, which grows the set's chart.
    bool m_symbolAdded = false;
    // The answer the step gives to the new set's chart: 7 No, 1 Yes, 0 a random one.
    int m_setChangeAnswer = 0;
    std::map<std::string, std::vector<std::uint8_t>> m_chartsBefore;
    std::optional<ReadBack> m_readBack;
    // The mark of unsaved changes the last check found, until the next step asks.
    std::optional<int> m_modifiedAfterCheck;
};

// Seeds whose sessions once met a fault each: a second unit made on a hex by "Add New", a
// half-replaced battle after a failed "Create New Battle", a unit window re-pointed by a failed
// save, a reinforcement marker left behind by "Done" after a move, a pasted unit in the other
// side's group; a leader's new group taking units of the other army or of a group chosen before
// (106, 108), a range error after a change to a smaller terrain set (113), the click mode lost
// when a set change re-showed the symbol editor (131). The sessions change the battle's terrain
// set to a smaller one and to a larger one with a chart of its own, often with a tool window open
// across the change. Each session takes some 7-17 s of CPU under the sanitizers: every step is
// checked, and every file written is read back by both programs' readers.
TEST_F(EditingSession, Seed1KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(1, 120);
}

TEST_F(EditingSession, Seed7KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(7, 120);
}

TEST_F(EditingSession, Seed9KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(9, 120);
}

TEST_F(EditingSession, Seed20KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(20, 120);
}

TEST_F(EditingSession, Seed28KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(28, 120);
}

TEST_F(EditingSession, Seed106KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(106, 120);
}

TEST_F(EditingSession, Seed108KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(108, 120);
}

TEST_F(EditingSession, Seed113KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(113, 120);
}

TEST_F(EditingSession, Seed131KeepsEveryLinkAndEveryWrittenFileOpens) {
    run(131, 120);
}

// A session whose battle spends most of its steps on a terrain set it made under a name that
// begins with the euro sign.
TEST_F(EditingSession, Seed206KeepsASetNamedBeyondAsciiListedAndOpening) {
    run(206, 120);
}

// Sessions that also edit the terrain palette's effects with the mouse and the keyboard, reload
// and save the set's chart, click through the symbol editor's rows, add terrain symbols, and keep
// the battle's entries on a change to a set with a chart of its own through a save and a reopen.
TEST_F(EditingSession, Seed3KeepsChartsAndSetsAndMarksExactlyWhatSaveWouldChange) {
    run(3, 100, Steps::WithChartsAndSymbols);
}

TEST_F(EditingSession, Seed4KeepsChartsAndSetsAndMarksExactlyWhatSaveWouldChange) {
    run(4, 100, Steps::WithChartsAndSymbols);
}

TEST_F(EditingSession, Seed5KeepsChartsAndSetsAndMarksExactlyWhatSaveWouldChange) {
    run(5, 100, Steps::WithChartsAndSymbols);
}

// Sessions that also change the battle's set to sets whose charts are of the old layout or
// shorter than their sets and show the terrain palette often: no showing writes a file, and a
// terrain symbol added grows the chart in its own layout, every byte it held kept.
TEST_F(EditingSession, Seed11GrowsOldAndShortChartsOnlyByTheirNewSymbols) {
    run(11, 100, Steps::WithOldAndShortCharts);
}

TEST_F(EditingSession, Seed15GrowsOldAndShortChartsOnlyByTheirNewSymbols) {
    run(15, 100, Steps::WithOldAndShortCharts);
}

TEST_F(EditingSession, Seed16GrowsOldAndShortChartsOnlyByTheirNewSymbols) {
    run(16, 100, Steps::WithOldAndShortCharts);
}

}  // namespace
