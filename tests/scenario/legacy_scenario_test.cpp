/*
 * Checks how battles stored in older file versions are turned into the current model when read.
 * Most tests build a battle holding the values a file would hold, write it out as bytes of a
 * chosen version and read it back through cwr::ReadScenario. The version decides which conversions
 * run, so several tests read the same data under two versions. The smaller rules, for facing,
 * equipment rows and set names, are also called directly.
 */
#include "scenario/legacy_scenario.h"

#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"
#include "tests/scenario/battle_fixtures.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

namespace {

using support::EditorDataTest;
using support::UnitOn;

// A predecessor's battle as its file holds it: hex references counted from 1 (0 none), 63000 in
// empty layers, old equipment rows and symbol parity for facing.
cwr::EditorBattle PredecessorBattleFileValues() {
    cwr::EditorBattle b;
    b.battleName = "Old";
    b.battleIcon = "old";
    b.initiativeSide = 1;
    b.mapColumns = 16;
    b.mapRows = 9;
    b.terrainSetName = "r2t";
    // A full path is stored here on purpose: only its last part, "r2u", decides that this is the
    // stock set.
    b.unitSetName = "C:\\games\\old\\r2u";
    // One entry per hex of the 16 by 9 map.
    b.hexList.assign(144, cwr::hextype_struct{});
    for (cwr::hextype_struct& hex : b.hexList) {
        hex.overlay = {63000, 63000, 63000, 63000, 63000, 63000};
        // This field marks empty with 0 instead of 63000; both are read back as -1.
        hex.reinforcementMarker = 0;
        hex.caltropsSymbol = 63000;
    }
    b.hexList[3].baseTerrain = 63000;
    // Symbols are not counted from 1: 15 here and 122 below come back unchanged, next to layers
    // that are empty.
    b.hexList[3].overlay[2] = 15;
    b.hexList[3].stakesSymbol = 122;

    // The last argument is the old combat weapon row: 1, 0 and 19 in these three units are read
    // back as 0, 1 and 13.
    cwr::unit_struct right = UnitOn(10, 1, 0, 1);
    // An even symbol faces right and stays 14. The odd 15 of the next unit is its left-facing
    // partner and becomes 14 with facing 1.
    right.symbolIndex = 14;
    right.troopClass = 3;
    right.armour = 5;
    right.missileWeapon = 0;
    cwr::unit_struct left = UnitOn(11, 2, 1, 0);
    left.symbolIndex = 15;
    left.troopClass = 4;
    left.missileWeapon = 12;
    left.armour = 7;
    cwr::unit_struct stock = UnitOn(12, 2, 1, 19);
    // Symbol 86 is one of those the stock set renumbers; it is read back as 0.
    stock.symbolIndex = 86;
    stock.missileWeapon = 15;
    b.unitList = {right, left, stock};
    // A hex names its unit counted from 1, so 1 means unitList[0]. The items' own hexIndex already
    // counts from 0: the unit on hex 10 belongs to hexList[10].
    b.hexList[10].unitIndex = 1;
    b.hexList[11].unitIndex = 2;
    b.hexList[12].unitIndex = 3;

    cwr::base_struct hut;
    hut.name = "Hut";
    hut.side = 1;
    hut.hexIndex = 20;
    // A cost other than 1, so that the value of 1 expected after reading must come from the
    // conversion.
    hut.moveCost = 6;
    b.structureList = {hut};
    b.hexList[20].structureIndex = 1;

    cwr::VPts_struct hill;
    hill.name = "Hill";
    hill.hexIndex = 30;
    hill.markerSymbol = 44;
    b.objectiveList = {hill};
    b.hexList[30].objectiveIndex = 1;
    b.terrainDefList = {{"Clear", 0, 1, 0, 35, 0}};
    return b;
}

class LegacyScenario : public EditorDataTest {
protected:
    // Goes through real file bytes, so a test covers the version's layout as well as the
    // conversion. The names are the stored group names of the older versions; tests of version 302
    // and later pass none. The result is empty if the battle cannot be read.
    std::optional<cwr::EditorBattle> read(const cwr::EditorBattle& file, int version,
                                          const std::vector<std::string>& names) {
        scenario::BinaryReader in(support::ScenarioBytesOfVersion(file, version, names));
        std::array<int, cwr::markerSymbolTableSize> markers = cwr::UnsetMarkerTable();
        // This entry leads the hill's stored marker 44 to symbol 9, the value expected after
        // reading.
        markers[7] = 9;
        return cwr::ReadScenario(in, {}, markers);
    }
};

TEST_F(LegacyScenario, PredecessorFileIsBroughtUpToTheCurrentModel) {
    const std::optional<cwr::EditorBattle> b =
        read(PredecessorBattleFileValues(), 299, {"Main", "Flank"});
    ASSERT_TRUE(b);
    // Symbol parity becomes facing.
    EXPECT_EQ(b->unitList[0].symbolIndex, 14);
    EXPECT_EQ(b->unitList[0].facing, 0);
    EXPECT_EQ(b->unitList[1].symbolIndex, 14);
    EXPECT_EQ(b->unitList[1].facing, 1);
    EXPECT_EQ(b->unitList[1].personalitySymbol, -1);
    // Hex references from 1, and the empty words.
    EXPECT_EQ(b->hexList[10].unitIndex, 0);
    EXPECT_EQ(b->hexList[12].unitIndex, 2);
    EXPECT_EQ(b->hexList[0].unitIndex, -1);
    EXPECT_EQ(b->hexList[20].structureIndex, 0);
    EXPECT_EQ(b->hexList[30].objectiveIndex, 0);
    EXPECT_EQ(b->hexList[0].mapTextIndex, -1);
    EXPECT_EQ(b->hexList[3].baseTerrain, -1);
    EXPECT_EQ(b->hexList[3].overlay, (std::array<int, 6>{-1, -1, 15, -1, -1, -1}));
    EXPECT_EQ(b->hexList[3].stakesSymbol, 122);
    EXPECT_EQ(b->hexList[0].caltropsSymbol, -1);
    EXPECT_EQ(b->hexList[0].reinforcementMarker, -1);
    EXPECT_EQ(b->hexList[0].stakesSymbol, -1);
    // Structures, the objective's marker, set names, colours and terrain.
    EXPECT_EQ(b->structureList[0].moveCost, 1);
    EXPECT_EQ(b->objectiveList[0].markerSymbol, 9);
    EXPECT_EQ(b->terrainSetName, "yrkTer");
    EXPECT_EQ(b->unitSetName, "yrkSym");
    EXPECT_EQ(b->factionColourIndex, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(b->spareString, "");
    EXPECT_EQ(b->terrainDefList[0].losBlocking, 0);
    // The stored icon name had no extension, and reading adds it.
    EXPECT_EQ(b->battleIcon, "old.bmp");
    // Equipment rows renumbered, classes 3 and 4 exchanged.
    EXPECT_EQ(b->unitList[0].combatWeapon, 0);
    EXPECT_EQ(b->unitList[1].combatWeapon, 1);
    EXPECT_EQ(b->unitList[2].combatWeapon, 13);
    EXPECT_EQ(b->unitList[0].missileWeapon, 0);
    EXPECT_EQ(b->unitList[1].missileWeapon, 10);
    EXPECT_EQ(b->unitList[2].missileWeapon, 13);
    EXPECT_EQ(b->unitList[0].armour, 3);
    EXPECT_EQ(b->unitList[1].armour, 5);
    EXPECT_EQ(b->unitList[0].troopClass, 4);
    EXPECT_EQ(b->unitList[1].troopClass, 3);
    // The stock unit set is remapped: 86 becomes 0.
    EXPECT_EQ(b->unitList[2].symbolIndex, 0);
    // Groups from the stored names.
    ASSERT_EQ(b->battleGroupList.size(), 2u);
    EXPECT_EQ(b->battleGroupList[0].name, "Main");
    EXPECT_EQ(b->battleGroupList[0].side, 1);
    EXPECT_EQ(b->battleGroupList[1].name, "Flank");
    EXPECT_EQ(b->battleGroupList[1].side, 2);
    // Stored group 1 is "Flank", used by side 2 alone, so there is one group per name and the
    // number stays the same.
    EXPECT_EQ(b->unitList[1].battleGroup, 1);
}

TEST_F(LegacyScenario, AnOddSymbolIsTheLeftFacingOneOfItsPair) {
    const struct {
        int stored;
        int symbol;
        int facing;
    } cases[] = {{13, 12, 1}, {12, 12, 0}, {0, 0, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        cwr::unit_struct unit;
        unit.symbolIndex = c.stored;
        // A value other than -1, to show that the conversion clears it for both facings.
        unit.personalitySymbol = 5;
        cwr::ConvertLegacyFacing(unit);
        EXPECT_EQ(unit.symbolIndex, c.symbol) << c.stored;
        EXPECT_EQ(unit.facing, c.facing) << c.stored;
        EXPECT_EQ(unit.personalitySymbol, -1);
    }
}

// Old rows 0 and 1 change places, so converting a row twice would undo the work: 0 becomes 1, and
// 1 would become 0 again. Old armour rows 1 and 2 both become 1, so the way back is not unique.
TEST_F(LegacyScenario, EquipmentRowsAreLookedUpOnce) {
    struct Case {
        int (*renumber)(int);
        int from;
        int to;
    };
    const Case cases[] = {
        {cwr::RenumberLegacyCombatWeapon, 0, 1},    {cwr::RenumberLegacyCombatWeapon, 1, 0},
        {cwr::RenumberLegacyCombatWeapon, 6, 6},    {cwr::RenumberLegacyCombatWeapon, 10, 11},
        {cwr::RenumberLegacyCombatWeapon, 19, 13},  {cwr::RenumberLegacyMissileWeapon, 0, 0},
        {cwr::RenumberLegacyMissileWeapon, 1, 3},   {cwr::RenumberLegacyMissileWeapon, 6, 1},
        {cwr::RenumberLegacyMissileWeapon, 15, 13}, {cwr::RenumberLegacyArmour, 0, 0},
        {cwr::RenumberLegacyArmour, 1, 1},          {cwr::RenumberLegacyArmour, 2, 1},
        {cwr::RenumberLegacyArmour, 7, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.renumber(c.from), c.to) << c.from;
    }
}

TEST_F(LegacyScenario, NoNewStockSymbolIsAlsoAnOldOne) {
    for (const cwr::SymbolRemapPair& a : cwr::stockUnitSymbolRemap) {
        for (const cwr::SymbolRemapPair& b : cwr::stockUnitSymbolRemap) {
            // If a new number were also an old one, replacing pair by pair could change the same
            // symbol twice, and the result would depend on the order of the pairs. A pair that
            // maps a symbol to itself fails here too.
            EXPECT_NE(a.newSymbol, b.oldSymbol);
        }
    }
}

// A version-301 battle whose side 1 has units in stored groups 0 and 1 and side 2 only in 1.
cwr::EditorBattle VanAndRearBattle(bool unitOnObjective) {
    cwr::EditorBattle b = support::SmallBattle();
    // The battle's own groups are dropped, because a version 301 file supplies just the names and
    // the groups have to be built from them.
    b.battleGroupList.clear();
    b.unitList[0].battleGroup = 0;
    b.unitList[1].battleGroup = 1;
    b.unitList[2].battleGroup = 1;
    if (unitOnObjective) {
        // The old hex is cleared before the unit moves to hex 70, so that a single hex refers to
        // it.
        b.hexList[100].unitIndex = -1;
        b.unitList[2].hexIndex = 70;
        b.hexList[70].unitIndex = 2;
    }
    return b;
}

TEST_F(LegacyScenario, Version301GroupsAreBuiltFromTheStoredNames) {
    for (bool onObjective : {false, true}) {
        const std::optional<cwr::EditorBattle> b =
            read(VanAndRearBattle(onObjective), 301, {"Van", "Rear"});
        ASSERT_TRUE(b);
        ASSERT_EQ(b->battleGroupList.size(), 3u);
        // A group belongs to one side, so a stored name used by both sides becomes two groups.
        // "Rear" is split and "Van" is not, as side 2 has no unit in it. The third unit's stored
        // group 1 therefore turns into 2.
        const std::pair<const char*, int> expected[] = {{"Van", 1}, {"Rear", 1}, {"Rear", 2}};
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(b->battleGroupList[g].name, expected[g].first);
            EXPECT_EQ(b->battleGroupList[g].side, expected[g].second);
            // Only the group whose unit stands on the objective gets disposition 2; the others
            // keep 1.
            EXPECT_EQ(b->battleGroupList[g].disposition, onObjective && g == 2 ? 2 : 1) << g;
            EXPECT_EQ(b->battleGroupList[g].breakPoint, 30);
        }
        EXPECT_EQ(b->unitList[0].battleGroup, 0);
        EXPECT_EQ(b->unitList[1].battleGroup, 1);
        EXPECT_EQ(b->unitList[2].battleGroup, 2);
        // Each new group starts with a break point of 30, while the two army values are taken over
        // from the file.
        EXPECT_EQ(b->breakPoint, (std::array<int, 2>{25, 40})) << "the stored army points";
    }
}

TEST_F(LegacyScenario, TroopClassesChangePlacesOnlyBefore302) {
    cwr::EditorBattle file = support::SmallBattle();
    file.unitList[0].troopClass = 3;
    file.unitList[1].troopClass = 4;
    // Both reads use the same battle, so a difference can only come from the version: 3 and 4 are
    // exchanged for 301 and left alone for 302.
    const std::optional<cwr::EditorBattle> v301 = read(file, 301, {"Van", "Rear"});
    const std::optional<cwr::EditorBattle> v302 = read(file, 302, {});
    ASSERT_TRUE(v301 && v302);
    EXPECT_EQ(v301->unitList[0].troopClass, 4);
    EXPECT_EQ(v301->unitList[1].troopClass, 3);
    EXPECT_EQ(v302->unitList[0].troopClass, 3);
    EXPECT_EQ(v302->unitList[1].troopClass, 4);
}

TEST_F(LegacyScenario, StockUnitSymbolsAreRemappedBefore304OnTheStockSetOnly) {
    struct Case {
        int version;
        const char* unitSet;
        int symbol;
    };
    // The set name has to match exactly: "yrkSym2" and "YRKSYM" keep 86. Version 304 keeps it even
    // on the stock set, since its symbols already have the new numbers.
    const Case cases[] = {{303, "yrkSym", 0},
                          {303, "yrkSym2", 86},
                          {303, "YRKSYM", 86},
                          {304, "yrkSym", 86},
                          {302, "yrkSym", 0}};
    for (const Case& c : cases) {
        cwr::EditorBattle file = support::SmallBattle();
        file.unitSetName = c.unitSet;
        file.unitList[2].symbolIndex = 86;
        const std::optional<cwr::EditorBattle> b = read(file, c.version, {});
        ASSERT_TRUE(b);
        EXPECT_EQ(b->unitList[2].symbolIndex, c.symbol) << c.version << " " << c.unitSet;
    }
}

TEST_F(LegacyScenario, PredecessorUnitSetNameBecomesTheStockSet) {
    // Case and folder are ignored, with either kind of slash, but the last part must be exactly
    // "r2u". With an extension, as in "r2u.set", the name passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"R2U", "yrkSym"},     {"r2u", "yrkSym"},      {"C:\\old\\R2u", "yrkSym"},
        {"old/r2u", "yrkSym"}, {"r2u.set", "r2u.set"}, {"Saxons", "Saxons"}};
    for (const auto& [stored, expected] : cases) {
        EXPECT_EQ(cwr::ConvertLegacyUnitSetName(stored), expected) << stored;
    }
}

TEST_F(LegacyScenario, AUnitWhoseStoredGroupMatchesNoNameIsKeptWithoutAGroup) {
    // Two names are stored, so 0 and 1 are valid; 2 is the first number past the end, and negative
    // numbers match nothing either.
    for (int stored : {5, 2, -1, -7}) {
        SCOPED_TRACE(stored);
        cwr::EditorBattle file = VanAndRearBattle(false);
        file.unitList[2].battleGroup = stored;
        const std::optional<cwr::EditorBattle> b = read(file, 301, {"Van", "Rear"});
        ASSERT_TRUE(b);
        ASSERT_EQ(b->unitList.size(), 3u);
        // The unit stays in the list at its old place, so indexes that refer to units remain
        // right.
        EXPECT_EQ(b->unitList[2].battleGroup, -1);
        EXPECT_EQ(b->unitList[2].name, file.unitList[2].name);
        EXPECT_EQ(b->unitList[0].battleGroup, 0);
        EXPECT_EQ(b->unitList[1].battleGroup, 1);
        // The third unit was the only one of side 2, so just "Van" and "Rear" of side 1 are built,
        // and the other units keep groups 0 and 1.
        EXPECT_EQ(b->battleGroupList.size(), 2u) << "no group of side 2 is made for it";
    }
}

}  // namespace
