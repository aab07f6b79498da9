/*
 * Builds a small battle directly in the global lists of namespace yrk. The constructor clears the
 * globals, lays out the map and adds the open terrain; the add methods then append records and
 * return their index, which later calls take. Units and hexes refer to each other by index, and
 * placing or moving a unit updates both ends. As all fixtures share the same globals, only one
 * should live at a time.
 */
#include "tests/support/battle/battle_fixture.h"

#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "scenario/combat_tables.h"

#include "battle/state/hex_geometry.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/movement_range.h"

namespace support {
namespace {

// Runs both before and after each battle, so a test neither sees the lists of an earlier one nor
// leaves its own behind.
void ResetGlobals() {
    yrk::ClearBattleData();
    yrk::structureList.clear();
    yrk::objectiveList.clear();
    yrk::terrainDefList.clear();
    yrk::mapTextList.clear();
    yrk::advanceMoveList.clear();
    yrk::unitListBackup.clear();
    yrk::hexListBackup.clear();
    yrk::terrainSymbolSet = scenario::SymbolSet();
    yrk::unitSymbolSet = scenario::SymbolSet();
    // The game's state, view and preferences as the program starts them.
    yrk::StartMapDisplay();
    yrk::StartGameState();
    yrk::StartScenarioLoading();
    yrk::SetDefaultPreferences();
}

}  // namespace

void EnsureEquipmentTables() {
    // The static is set on the first call only, so the tables are built once however many fixtures
    // are made.
    static const bool built = [] {
        yrk::BuildCombatTables();
        yrk::BuildEquipmentTables();
        return true;
    }();
    (void)built;
}

BattleFixture::BattleFixture(int columns, int rows) : m_columns(columns) {
    EnsureEquipmentTables();
    ResetGlobals();
    yrk::ActiveSide = 1;
    yrk::SetMapSize(columns, rows);
    // Hexes are numbered row by row: a map of 10 columns and 8 rows has indices 0 to 79, and row
    // 2, column 3 is hex 23.
    yrk::ResetHexArray(columns * rows);
    for (yrk::hextype_struct& h : yrk::hexList) {
        h.baseTerrain = kOpen;
        // The index fields take -1 for none, because 0 is the first valid index. A reached of -1
        // also keeps the hex out of MoveRangeHexes.
        h.overlay.fill(-1);
        h.unitIndex = -1;
        h.structureIndex = -1;
        h.mapTextIndex = -1;
        h.objectiveIndex = -1;
        h.reinforcementMarker = -1;
        h.caltropsSymbol = -1;
        h.stakesSymbol = -1;
        h.reached = -1;
        h.predecessor = -1;
        h.pathCost = -1;
        h.zocUnit = {-1, -1};
    }
    // Must be the first terrain after the reset: its index has to be 0 to match the kOpen code
    // already given to the hexes.
    addTerrain("01 Open", 1);
    yrk::mapDisplay.mapLoaded = 1;
    yrk::factionNames = {"", "West", "East"};
    yrk::MarkerSymbolTable[10] = 122;
    yrk::MarkerSymbolTable[11] = 123;
    yrk::gameSettings.BattleState = 1;
    yrk::gameSettings.ComputerSides = 3;
    yrk::gameSettings.leaderReplacement = {0, 1, 1};
}

BattleFixture::~BattleFixture() {
    ResetGlobals();
}

int BattleFixture::addTerrain(const std::string& symbolName, int moveCost, int elevation,
                              int defenceModifier, int losBlocking, int moraleModifier) {
    yrk::tecdefs_struct t;
    t.displayText = symbolName;
    t.moveCost = moveCost;
    t.elevation = elevation;
    t.defenceModifier = defenceModifier;
    t.losBlocking = losBlocking;
    t.moraleModifier = moraleModifier;
    yrk::terrainDefList.push_back(t);
    scenario::symDataType_struct symbol;
    symbol.name = symbolName;
    // Pushed along with the definition so that one index fits both lists; the first terrain a test
    // adds gets code 1.
    yrk::terrainSymbolSet.symbols.push_back(symbol);
    yrk::terrainSymbolSet.symbolCount = static_cast<int>(yrk::terrainSymbolSet.symbols.size());
    return static_cast<int>(yrk::terrainDefList.size()) - 1;
}

int BattleFixture::addUnit(int side, int hex, int group) {
    yrk::unit_struct u;
    u.name = "Unit " + std::to_string(yrk::unitList.size());
    u.side = side;
    u.hexIndex = hex;
    u.segmentStartHex = hex;
    u.facing = side == 1 ? 0 : 1;
    u.unitType = 1;
    u.troopClass = 2;
    u.status = yrk::statusReady;
    u.strength = 20;
    u.morale = 60;
    u.baseMorale = 60;
    u.actionPoints = 10;
    u.actionPointsLeft = 10;
    u.formation = yrk::formationOpenOrder;
    u.activationTurn = 1;
    yrk::unitList.push_back(u);
    const int unit = static_cast<int>(yrk::unitList.size()) - 1;
    yrk::HexAt(hex).unitIndex = unit;
    if (group >= 0) {
        join(unit, group);
    }
    return unit;
}

int BattleFixture::addGroup(int side) {
    yrk::btlgroups_struct g;
    g.name = "Group " + std::to_string(yrk::battleGroupList.size());
    g.side = side;
    g.GroupState = 1;
    g.breakPoint = 30;
    yrk::battleGroupList.push_back(g);
    return static_cast<int>(yrk::battleGroupList.size()) - 1;
}

void BattleFixture::join(int unit, int group) {
    // Nothing is taken out of a former group's members, so join a unit only once.
    yrk::GroupAt(group).members.push_back(unit);
    yrk::UnitAt(unit).battleGroup = group;
}

void BattleFixture::makeLeader(int unit) {
    yrk::unit_struct& leader = yrk::UnitAt(unit);
    leader.isGroupLeader = 1;
    leader.commandRange = 6;
    // Only units already in the group are marked, the leader among them, so all members have to
    // join before this call.
    for (int m : yrk::GroupAt(leader.battleGroup).members) {
        yrk::UnitAt(m).commandingLeader = unit;
    }
}

int BattleFixture::addStructure(int side, int hex, int moveCost, int supplyLevel) {
    yrk::base_struct s;
    s.name = "Structure " + std::to_string(yrk::structureList.size());
    s.side = side;
    s.hexIndex = hex;
    s.moveCost = moveCost;
    s.supplyLevel = supplyLevel;
    yrk::structureList.push_back(s);
    const int structure = static_cast<int>(yrk::structureList.size()) - 1;
    yrk::HexAt(hex).structureIndex = structure;
    return structure;
}

void BattleFixture::moveUnit(int unit, int hex) {
    yrk::unit_struct& u = yrk::UnitAt(unit);
    // The hex is emptied only if it still names this unit; after makeWaiting another unit may
    // stand there and must keep its place.
    if (yrk::HexAt(u.hexIndex).unitIndex == unit) {
        yrk::HexAt(u.hexIndex).unitIndex = -1;
    }
    u.hexIndex = hex;
    yrk::HexAt(hex).unitIndex = unit;
}

void BattleFixture::eliminate(int unit) {
    yrk::unit_struct& u = yrk::UnitAt(unit);
    if (yrk::HexAt(u.hexIndex).unitIndex == unit) {
        yrk::HexAt(u.hexIndex).unitIndex = -1;
    }
    // The record stays in the list and in its group with its hexIndex, so the indices of other
    // units remain valid.
    u.status = yrk::statusEliminated;
}

void BattleFixture::makeWaiting(int unit, int activationTurn) {
    yrk::unit_struct& u = yrk::UnitAt(unit);
    if (yrk::HexAt(u.hexIndex).unitIndex == unit) {
        yrk::HexAt(u.hexIndex).unitIndex = -1;
    }
    u.status = yrk::statusNotArrived;
    u.activationTurn = activationTurn;
}

}  // namespace support
