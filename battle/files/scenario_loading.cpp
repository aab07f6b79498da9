#include "battle/files/scenario_loading.h"

#include "battle/state/battle_lifetime.h"
#include "battle/rules/battle_groups.h"
#include "battle/files/battle_pictures.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"
#include "battle/state/melee_strength.h"
#include "battle/state/mark_resets.h"
#include "battle/state/hex_geometry.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "battle/state/segment_snapshot.h"
#include "battle/rules/sight.h"
#include "battle/state/symbol_sets.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"
#include "platform/core/random.h"
#include "scenario/scenario_file.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/symbol_control_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace yrk {
namespace {

constexpr const char* kCannotOpen = "Could not open Yarrowick Battle Scenario.";
constexpr const char* kOutOfDate =
    "Scenario Version out of date. Update the scenario in Campwright.";
constexpr int kLoadingProgress = 10;
// The information bar's bottom line (the second terrain line).
constexpr int kLoadingCaptionLine = 3;
constexpr int kHeroClass = 5;

// Set loading reports through the game window: warnings in a box, steps on the progress bar.
class WindowSetLoadReporter : public scenario::SetLoadReporter {
public:
    explicit WindowSetLoadReporter(WindowServices& window) : m_window(window) {}
    void warning(const std::string& message) override { m_window.ShowWarning(message); }
    void advanceProgress(int step) override {
        m_position += step;
        m_window.SetProgressBar(m_position, true);
    }

private:
    WindowServices& m_window;
    int m_position = kLoadingProgress;
};

int Random(int bound) {
    return platform::RandomBelow(platform::RandomStream::Crt, bound);
}

// The file name without folder and extension.
std::string BattleFileStem(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void RandomiseMorale(unit_struct& u) {
    if (Random(100) > 50) {
        u.morale += Random(6);
    } else {
        u.morale -= Random(6);
    }
    if (u.morale > 100 && u.troopClass < kHeroClass) {
        u.morale = 90 + Random(9);
    }
}

// Each unit's run-time start: morale drawn, on the map from turn 1 or waiting to arrive. A
// waiting unit keeps its arrival hex in hexIndex, but the hex does not hold it until it arrives.
void PrepareUnits(std::vector<unit_struct>& units, std::vector<hextype_struct>& hexes) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        unit_struct& u = units[i];
        RandomiseMorale(u);
        u.status = u.activationTurn == 1 ? statusReady : statusNotArrived;
        u.baseMorale = u.morale;
        u.formation = formationOpenOrder;
        if (u.status == statusNotArrived) {
            hextype_struct& h = hexes.at(static_cast<std::size_t>(u.hexIndex));
            if (h.unitIndex == static_cast<int>(i)) {
                h.unitIndex = -1;
            }
        }
    }
}

void PrepareGroups(std::vector<btlgroups_struct>& groups) {
    for (btlgroups_struct& g : groups) {
        g.GroupState = groupSteady;
    }
}

// Whether the scenario names another set than the loaded one; the new name is kept.
std::uint8_t TakeSetName(std::string& loaded, std::string named) {
    if (named == loaded) {
        return 0;
    }
    loaded = std::move(named);
    return 1;
}

// Replaces every list and value of the battle that the scenario gives or that a previous
// battle may have left.
void SwapInBattle(ScenarioContents& c) {
    PrepareUnits(c.unitList, c.hexList);
    PrepareGroups(c.battleGroupList);
    unitList = std::move(c.unitList);
    structureList = std::move(c.structureList);
    objectiveList = std::move(c.objectiveList);
    mapTextList = std::move(c.mapTextList);
    terrainDefList = std::move(c.terrainDefList);
    FreeGroupIcons();
    battleGroupList = std::move(c.battleGroupList);
    hexList = std::move(c.hexList);
    RescanLosMarks();
    ForgetBattleState();
    eventList.clear();
    ResetSegmentSnapshot();
    SetMapSize(c.mapColumns, c.mapRows);
    mapDisplay.losHexes.clear();
    SelectedUnit = -1;
    markedHex = -1;

    gameSettings.battleName = std::move(c.battleName);
    LastTurn = c.maxTurns;
    FirstSide = c.initiativeSide;
    factionNames = {std::string(), std::move(c.factionName[0]), std::move(c.factionName[1])};
    historyText = std::move(c.historyText);
    ViewOrigin = c.ViewOrigin;
    factionColourIndex = {0, c.factionColourIndex[0], c.factionColourIndex[1]};
    battleIconName = std::move(c.battleIcon);
    terrainSetChanged = TakeSetName(terrainSetName, std::move(c.terrainSetName));
    unitSetChanged = TakeSetName(unitSetName, std::move(c.unitSetName));
}

// Each set the scenario changes is switched whole or not at all.
void ReloadChangedSets(WindowServices& window, const std::string& previousTerrain,
                       const std::string& previousUnits) {
    WindowSetLoadReporter report(window);
    if (terrainSetChanged != 0) {
        SwitchSymbolSet(scenario::terrainSymbolKind, previousTerrain, report);
    }
    if (unitSetChanged != 0) {
        SwitchSymbolSet(scenario::unitSymbolKind, previousUnits, report);
    }
}

void SetUpUnitsForTurnOne() {
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        unit_struct& u = UnitAt(i);
        u.berserkTurns = 0;
        u.formationChanged = 0;
        u.actionPointsLeft = u.actionPoints;
        u.shotsThisSegment = 0;
        // A reinforcement takes the mark when it arrives.
        if (u.status == statusReady) {
            ApplyStartsDisrupted(i);
        }
    }
}

// A terrain code is its terrain symbol's index.
void ImpassableTransitionTerrain() {
    for (int code = 0; code < static_cast<int>(terrainDefList.size()); ++code) {
        if (IsTerrainClass07(code)) {
            terrainDefList[static_cast<std::size_t>(code)].moveCost = 0;
        }
    }
}

int RandomBreakPoint() {
    const int x = 1 + Random(9);
    return Random(100) > 50 ? 25 + x : 25 - x;
}

// Each group's units in list order, found in one pass over the units.
std::vector<std::vector<int>> UnitsOfEachGroup() {
    std::vector<std::vector<int>> units(battleGroupList.size());
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const int group = UnitAt(i).battleGroup;
        if (IsValidGroup(group)) {
            units[static_cast<std::size_t>(group)].push_back(i);
        }
    }
    return units;
}

// The group's members are those of its units on its side. Icons already read in this load, by
// file name, are in icons.
void SetUpGroup(int k, const std::vector<int>& groupUnits,
                std::map<std::string, platform::Raster>& icons) {
    btlgroups_struct& g = GroupAt(k);
    g.members.clear();
    for (int i : groupUnits) {
        if (UnitAt(i).side == g.side) {
            g.members.push_back(i);
        }
    }
    if (g.breakPoint < 5 || g.breakPoint > 70) {
        g.breakPoint = RandomBreakPoint();
    }
    for (std::size_t arm = 0; arm < g.formationOrder.size(); ++arm) {
        g.formationOrder[arm] = g.formation[arm];
    }
    g.formationOrder[3] = formationUnLimbered;
    std::vector<int> units;
    const int leader = ListGroupUnits(k, -1, units, 1);
    if (leader >= 0 && units.size() >= 2) {
        for (int unit : units) {
            if (unit != leader && UnitAt(unit).isGroupLeader > 0) {
                UnitAt(unit).isGroupLeader = 0;
            }
        }
    }
    UpdateBattleGroupStats(k, true, false);
    const auto known = icons.find(g.iconFile);
    if (known != icons.end()) {
        g.icon = known->second;
    } else {
        LoadGroupIcon(k);
        icons.emplace(g.iconFile, g.icon);
    }
}

// Sight of an enemy matters only below this range.
constexpr int kBehindRange = 30;

int MeleeRating(int unit) {
    float strength = 0.0f;
    return ComputeMeleeStrength(unit, 0, strength);
}

// For every hex within kBehindRange - 1 of a not-routed enemy of side on the map, the enemy
// that FindNearestEnemyToHex(side, hex, true) picks: the least range, then the highest melee
// rating, then the first in the list; -1 elsewhere. The range counts rows or columns, whichever
// is more, so a step to any of the eight surrounding cells of the row-column grid changes it by
// one, and the nearest enemies of a cell are those of its nearer neighbours: a spreading front
// finds them all in one pass over the map.
std::vector<int> NearestEnemyOfEachHex(int side, const std::vector<int>& rating) {
    const int columns = mapDisplay.columns;
    const int rows = mapDisplay.rows;
    const std::size_t hexes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<int> nearest(hexes, -1);
    std::vector<int> range(hexes, -1);
    const auto better = [&rating](int a, int b) {
        const int ra = rating[static_cast<std::size_t>(a)];
        const int rb = rating[static_cast<std::size_t>(b)];
        return ra > rb || (ra == rb && a < b);
    };
    std::vector<int> front;
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const unit_struct& u = unitList[static_cast<std::size_t>(i)];
        if (u.side == side || !IsOnMap(u) || u.status >= statusRouted) {
            continue;
        }
        const auto h = static_cast<std::size_t>(u.hexIndex);
        if (range[h] < 0) {
            range[h] = 0;
            nearest[h] = i;
            front.push_back(u.hexIndex);
        } else if (better(i, nearest[h])) {
            nearest[h] = i;
        }
    }
    std::vector<int> next;
    for (int step = 1; step < kBehindRange && !front.empty(); ++step) {
        next.clear();
        for (int hex : front) {
            const int row = hex / columns;
            const int column = hex % columns;
            const int from = nearest[static_cast<std::size_t>(hex)];
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1); ++r) {
                for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
                    const auto h = static_cast<std::size_t>(r * columns + c);
                    if (range[h] < 0) {
                        range[h] = step;
                        nearest[h] = from;
                        next.push_back(r * columns + c);
                    } else if (range[h] == step && better(from, nearest[h])) {
                        nearest[h] = from;
                    }
                }
            }
        }
        front.swap(next);
    }
    return nearest;
}

// IsNearestEnemyBehind for every unit in good order, each turned to face the enemy; a unit's
// facing plays no part in another's nearest enemy, so all are found first.
void FaceNearestEnemies() {
    std::vector<int> rating(unitList.size(), 0);
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const unit_struct& u = unitList[static_cast<std::size_t>(i)];
        if (IsOnMap(u) && u.status < statusRouted) {
            rating[static_cast<std::size_t>(i)] = MeleeRating(i);
        }
    }
    std::array<std::vector<int>, 3> nearest;
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        unit_struct& u = UnitAt(i);
        if (!IsInGoodOrder(u) || u.status >= statusRouted) {
            continue;
        }
        if (u.side < 1 || u.side > 2) {
            continue;
        }
        std::vector<int>& ofSide = nearest[static_cast<std::size_t>(u.side)];
        if (ofSide.empty()) {
            ofSide = NearestEnemyOfEachHex(u.side, rating);
        }
        const int enemy = ofSide[static_cast<std::size_t>(u.hexIndex)];
        if (enemy < 0) {
            continue;
        }
        int row = 0, column = 0, enemyRow = 0, enemyColumn = 0;
        HexToRowCol(u.hexIndex, row, column);
        HexToRowCol(UnitAt(enemy).hexIndex, enemyRow, enemyColumn);
        if ((u.facing == 0 && enemyColumn < column) || (u.facing == 1 && enemyColumn > column)) {
            u.facing = u.facing == 0 ? 1 : 0;
        }
    }
}

// GetLeaderInCommandRange for every unit on the map, each group's leader found once; a unit
// still to arrive is in no leader's range until it stands on its hex.
void SetCommandingLeaders() {
    std::vector<int> leaders(battleGroupList.size(), -1);
    std::vector<int> scratch;
    for (int k = 0; k < static_cast<int>(battleGroupList.size()); ++k) {
        leaders[static_cast<std::size_t>(k)] = ListGroupUnits(k, -1, scratch, 3);
    }
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const int group = UnitAt(i).battleGroup;
        const int leader = IsValidGroup(group) ? leaders[static_cast<std::size_t>(group)] : -1;
        const bool inRange = leader >= 0 && IsOnMap(UnitAt(i)) &&
                             UnitAt(leader).commandRange >= GetUnitRange(i, leader);
        UnitAt(i).commandingLeader = inRange ? leader : -1;
    }
}

}  // namespace

void ApplyStartsDisrupted(int unit) {
    unit_struct& u = UnitAt(unit);
    if (u.startsDisrupted != 0) {
        u.status = statusDisrupted;
        if (!IsHeavyGunUnit(unit)) {
            u.formation = formationNone;
        }
    }
}

// Put by StartScenarioLoading, which the main window runs as it is built.
std::uint8_t terrainSetChanged;
std::uint8_t unitSetChanged;
std::array<int, 3> factionColourIndex;

void StartScenarioLoading() {
    terrainSetChanged = 0;
    unitSetChanged = 0;
    factionColourIndex = {};
}

void HideLoadingProgress(WindowServices& window) {
    window.SetProgressBar(0, false);
    window.SetTerrainLineCaption(kLoadingCaptionLine, "");
}

bool ReadBattleScenario(const std::string& path, ScenarioContents& contents) {
    WindowServices& window = GameWindow();
    window.SetProgressBar(kLoadingProgress, true);
    window.SetTerrainLineCaption(kLoadingCaptionLine, "Loading Battle: " + BattleFileStem(path));
    const auto refuse = [&window](const std::string& message) {
        HideLoadingProgress(window);
        window.ShowWarning(message);
        return false;
    };
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, cwr::largestScenarioFileBytes)) {
        return refuse(kCannotOpen);
    }
    scenario::BinaryReader in(bytes);
    std::string fault;
    switch (ReadGameScenario(in, contents, &fault)) {
        case ScenarioRead::Ok:
            contents.stamp = ScenarioStamp(bytes);
            contents.contentStamp = ScenarioContentStamp(bytes, contents.viewWordsAt);
            return true;
        case ScenarioRead::TooOld:
            return refuse(kOutOfDate);
        case ScenarioRead::Refused:
            break;
    }
    return refuse(fault.empty() ? std::string(kCannotOpen) : kCannotOpen + ("\n" + fault));
}

void CommitBattleScenario(ScenarioContents contents, const std::string& path) {
    WindowServices& window = GameWindow();
    savedGameStamp = contents.stamp;
    savedGameContentStamp = contents.contentStamp;
    const std::string previousTerrain = terrainSetName;
    const std::string previousUnits = unitSetName;
    SwapInBattle(contents);
    LoadBattleIcon();

    ZoomLevel = 1;
    CurrentTurn = 1;
    TurnSegment = 1;
    ResetAllStats();
    ResetTurnStats();
    ComputeZonesOfControl();
    ClearSpottingFlags();
    SetDefaultStandingOrders();
    ClearUnitMapFlags();
    SetUpUnitsForTurnOne();
    ReloadChangedSets(window, previousTerrain, previousUnits);
    window.LoadCounterImages(factionColourIndex[1], factionColourIndex[2]);
    ImpassableTransitionTerrain();
    const std::vector<std::vector<int>> groupUnits = UnitsOfEachGroup();
    std::map<std::string, platform::Raster> icons;
    for (int k = 0; k < static_cast<int>(battleGroupList.size()); ++k) {
        SetUpGroup(k, groupUnits[static_cast<std::size_t>(k)], icons);
    }
    gameSettings.armyMoraleAtStart[1] = GetAverageMorale(1);
    gameSettings.armyMoraleAtStart[2] = GetAverageMorale(2);

    window.SetProgressBar(0, false);
    mapDisplay.mapPictureLoaded = 0;
    showElevation = 1;
    FaceNearestEnemies();
    SetCommandingLeaders();
    LoadMapPicture(path);
}

bool LoadBattleScenario(const std::string& path) {
    ScenarioContents contents;
    if (!ReadBattleScenario(path, contents)) {
        return false;
    }
    CommitBattleScenario(std::move(contents), path);
    return true;
}

}  // namespace yrk
