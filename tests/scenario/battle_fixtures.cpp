/*
 * Prepares the editor's data for scenario tests and supplies a filled battle, single units and a
 * comparison of two battles. Records and hexes point at each other by index: a unit, structure,
 * objective or map text holds its hex, and that hex holds the record's place in its list. Both
 * directions are written by hand here, so a record that is added, moved or reordered needs its hex
 * entry changed too.
 */
#include "tests/scenario/battle_fixtures.h"

#include "scenario/combat_tables.h"
#include "scenario/equipment_catalogue.h"

namespace support {

void EditorDataTest::SetUp() {
    cwr::StartEditorData();
    yrk::BuildCombatTables();
    // The loader ignores the name and returns an empty raster, so no picture files are needed.
    cwr::InitEquipmentTables([](const std::string&) { return platform::Raster{}; });
}

// Only the unit is built; neither a list nor a hex learns of it. UnitOn(17, 1, 0, 13, 20) still
// needs a place in unitList, and hexList[17].unitIndex set to that place.
cwr::unit_struct UnitOn(int hex, int side, int group, int combatWeapon, int strength) {
    cwr::unit_struct u;
    u.name = "Unit on " + std::to_string(hex);
    u.symbolIndex = 40;
    u.activationTurn = 1;
    u.side = side;
    u.hexIndex = hex;
    u.unitType = 1;
    u.troopClass = 2;
    u.strength = strength;
    u.morale = 80;
    u.combatWeapon = combatWeapon;
    u.battleGroup = group;
    u.commandRange = 6;
    u.victoryValue = 5;
    u.personalitySymbol = -1;
    return u;
}

cwr::EditorBattle SmallBattle() {
    cwr::EditorBattle b;
    b.battleName = "Ford at Aldwick";
    b.battleIcon = "ford.bmp";
    b.maxTurns = 24;
    b.initiativeSide = 2;
    b.weatherCode = 3;
    // The same values as the break points of groups 0 and 1 below; change them together.
    b.breakPoint = {25, 40};
    b.leaderReplacement = {1, 0};
    b.factionName = {"Western Forces", "Eastern Forces"};
    b.factionColourIndex = {3, 6};
    b.saveCount = 7;
    b.ZoomLevel = 1;
    b.ViewOrigin = 34;
    b.spareString = "spare";
    b.mapColumns = 16;
    b.mapRows = 9;
    // 16 x 9; hexList below must have as many entries.
    b.hexCount = 144;
    b.historyText[0] = "The river runs high.";
    // Filling entries 0 and 99 with a gap between them shows whether texts keep their places.
    b.historyText[99] = "Last line.";
    b.terrainSetName = "yrkTer";
    b.unitSetName = "yrkSym";

    b.hexList.assign(144, cwr::hextype_struct{});
    for (int i = 0; i < 144; ++i) {
        cwr::hextype_struct& h = b.hexList[static_cast<std::size_t>(i)];
        h.baseTerrain = i % 5 == 0 ? 51 : 4;
        h.overlay = {-1, -1, -1, -1, -1, -1};
        // Links start at -1, since 0 would point at the first record of a list.
        h.unitIndex = h.structureIndex = h.mapTextIndex = h.objectiveIndex = -1;
        h.reinforcementMarker = h.caltropsSymbol = h.stakesSymbol = -1;
    }
    // The gaps between used slots show whether positions are kept, and 300 does not fit in one
    // byte.
    b.hexList[20].overlay = {60, -1, 300, -1, -1, 7};
    b.hexList[21].caltropsSymbol = 130;

    b.battleGroupList.resize(2);
    for (int g = 0; g < 2; ++g) {
        cwr::btlgroups_struct& group = b.battleGroupList[static_cast<std::size_t>(g)];
        group.name = g == 0 ? "Van" : "Rear";
        group.side = g + 1;
        group.breakPoint = g == 0 ? 25 : 40;
        group.disposition = g + 1;
        group.releaseMorale = 12 + g;
        group.releaseProximity = 3 + g;
        group.formation = {2, 2, 6, 8, 0, 0, 0, 0, g};
        group.disorganized = g;
        // The opposite of disorganized in both groups, so swapping the two fields would show.
        group.randomizeStrengths = 1 - g;
        group.iconFile = g == 0 ? "van.bmp" : "rear.png";
    }

    cwr::unit_struct leader = UnitOn(17, 1, 0, 13, 20);
    leader.name = "Earl Osric";
    leader.isGroupLeader = 1;
    leader.commandRating = -2;
    leader.missileWeapon = 5;
    leader.missileAmmo = 3;
    leader.armour = 4;
    leader.shield = 3;
    leader.facing = 1;
    leader.personalitySymbol = 90;
    leader.supplyLevel = 1;
    leader.ferociousAttack = 1;
    leader.actionPoints = 8;
    cwr::unit_struct archers = UnitOn(33, 1, 0, 2, 15);
    archers.name = "Long Bowmen";
    archers.activationTurn = 3;
    archers.missileWeapon = 8;
    archers.missileProtection = 1;
    archers.startsDisrupted = 1;
    cwr::unit_struct east = UnitOn(100, 2, 1, 7, 10);
    east.name = "Spearmen";
    // This order gives the indexes 0, 1 and 2 that the three hexes take below.
    b.unitList = {leader, archers, east};
    b.hexList[17].unitIndex = 0;
    b.hexList[33].unitIndex = 1;
    // The same number goes into MarkerSymbolTable[5] below.
    b.hexList[33].reinforcementMarker = 29;
    b.hexList[33].stakesSymbol = 122;
    b.hexList[100].unitIndex = 2;
    b.MarkerSymbolTable[5] = 29;

    cwr::base_struct depot;
    depot.name = "Depot";
    depot.symbolIndex = 110;
    depot.side = 1;
    depot.reserved1 = 9;
    depot.supplyLevel = 3;
    depot.reserved2 = -4;
    depot.hexIndex = 50;
    depot.moveCost = 2;
    depot.elevation = 1;
    depot.defenceModifier = -3;
    // Starting as a copy, the mill keeps the depot's symbol, supply, move cost and reserved
    // fields; its side 3 is used by no unit or group here.
    cwr::base_struct mill = depot;
    mill.name = "Mill";
    mill.side = 3;
    mill.hexIndex = 60;
    mill.elevation = 4;
    mill.defenceModifier = 5;
    b.structureList = {depot, mill};
    b.hexList[50].structureIndex = 0;
    b.hexList[60].structureIndex = 1;

    cwr::VPts_struct ford;
    ford.hexIndex = 70;
    ford.name = "Ford";
    ford.markerSymbol = 9;
    ford.points = 50;
    b.objectiveList = {ford};
    b.hexList[70].objectiveIndex = 0;

    cwr::mapText_struct label;
    label.hexIndex = 71;
    label.text = "River Ald";
    label.fontName = "Arial";
    // The three colour bytes differ, so a swapped byte order would show.
    label.colour = 0x00336699;
    label.fontSize = {8, 10, 14};
    label.levelFlags = {1, 1, 1};
    label.style = 0x30;
    b.mapTextList = {label};
    b.hexList[71].mapTextIndex = 0;

    b.terrainDefList = {
        {"Grass", 0, 1, 0, 0, 0}, {"Hill", 2, 3, 2, 25, 1}, {"Marsh", -1, 4, -2, 5, -3}};
    return b;
}

// A field added to EditorBattle must be added here by hand, or a difference in it goes unnoticed.
// The EXPECT checks let the later fields be compared after a mismatch.
void ExpectSameBattle(const cwr::EditorBattle& e, const cwr::EditorBattle& a) {
    EXPECT_EQ(e.battleName, a.battleName);
    EXPECT_EQ(e.battleIcon, a.battleIcon);
    EXPECT_EQ(e.maxTurns, a.maxTurns);
    EXPECT_EQ(e.initiativeSide, a.initiativeSide);
    EXPECT_EQ(e.weatherCode, a.weatherCode);
    EXPECT_EQ(e.breakPoint, a.breakPoint);
    EXPECT_EQ(e.leaderReplacement, a.leaderReplacement);
    EXPECT_EQ(e.factionName, a.factionName);
    EXPECT_EQ(e.factionColourIndex, a.factionColourIndex);
    EXPECT_EQ(e.saveCount, a.saveCount);
    EXPECT_EQ(e.ZoomLevel, a.ZoomLevel);
    EXPECT_EQ(e.ViewOrigin, a.ViewOrigin);
    EXPECT_EQ(e.spareString, a.spareString);
    EXPECT_EQ(e.mapColumns, a.mapColumns);
    EXPECT_EQ(e.mapRows, a.mapRows);
    EXPECT_EQ(e.hexCount, a.hexCount);
    EXPECT_EQ(e.historyText, a.historyText);
    EXPECT_EQ(e.terrainSetName, a.terrainSetName);
    EXPECT_EQ(e.unitSetName, a.unitSetName);
    EXPECT_EQ(e.MarkerSymbolTable, a.MarkerSymbolTable);
    EXPECT_EQ(e.unitList, a.unitList);
    EXPECT_EQ(e.battleGroupList, a.battleGroupList);
    EXPECT_EQ(e.structureList, a.structureList);
    EXPECT_EQ(e.objectiveList, a.objectiveList);
    EXPECT_EQ(e.mapTextList, a.mapTextList);
    // Entries are paired by index below, so unequal lengths must stop here; ASSERT leaves only
    // this function, and the calling test goes on.
    ASSERT_EQ(e.terrainDefList.size(), a.terrainDefList.size());
    for (std::size_t i = 0; i < e.terrainDefList.size(); ++i) {
        const scenario::tecdefs_struct& x = e.terrainDefList[i];
        const scenario::tecdefs_struct& y = a.terrainDefList[i];
        EXPECT_TRUE(x.displayText == y.displayText && x.elevation == y.elevation &&
                    x.moveCost == y.moveCost && x.defenceModifier == y.defenceModifier &&
                    x.losBlocking == y.losBlocking && x.moraleModifier == y.moraleModifier)
            << "terrain entry " << i;
    }
    ASSERT_EQ(e.hexList.size(), a.hexList.size());
    for (std::size_t i = 0; i < e.hexList.size(); ++i) {
        EXPECT_EQ(e.hexList[i], a.hexList[i]) << "hex " << i;
    }
}

void OpenBattle(const cwr::EditorBattle& battle) {
    // The argument is left as it was, so a test can still compare against it afterwards.
    cwr::currentBattle = battle;
}

}  // namespace support
