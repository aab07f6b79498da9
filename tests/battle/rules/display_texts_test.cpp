/*
 * Checks the texts shown for units, groups, structures and terrain, each built from codes in the
 * battle records. The tests write a code into a record, ask for the text and compare. They also
 * fix how each function treats a code or index outside its range, which differs: some give a
 * placeholder, others throw.
 */
#include "battle/rules/display_texts.h"

#include "battle/state/battle_records.h"
#include "tests/support/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace yrk;
using support::BattleFixture;

TEST(DisplayTexts, TitlesUseTheFactionName) {
    BattleFixture battle(16, 9);
    const int group = battle.addGroup(2);
    const int unit = battle.addUnit(2, 20, group);
    UnitAt(unit).name = "Pikemen";
    GroupAt(group).name = "Centre";
    EXPECT_EQ(UnitTitle(unit), "East Pikemen");
    EXPECT_EQ(BattleGroupTitle(group), "East Centre");
    // There is no faction name for side 3, so the lookup throws rather than giving a title without
    // one.
    UnitAt(unit).side = 3;
    EXPECT_THROW(UnitTitle(unit), std::out_of_range);
}

TEST(DisplayTexts, FormationNames) {
    const char* names[] = {"None",  "Open Order", "Close Order", "ShieldWall", "Square",
                           "Wedge", "Skirmish",   "Limbered",    "UnLimbered"};
    for (int code = 0; code <= 8; ++code) {
        EXPECT_EQ(FormationName(code), names[code]);
    }
    EXPECT_EQ(FormationName(9), "");
    EXPECT_EQ(FormationName(-1), "");
}

TEST(DisplayTexts, UnitValues) {
    BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, 20);
    unit_struct& u = UnitAt(unit);
    u.strength = 15;
    u.strengthLost = 4;
    // 11 x 100 div 15 = 73, rounded down.
    EXPECT_EQ(StrengthPercentText(unit), "73%");
    // More lost than the unit had gives -5 left, which shows as 0 and not as a negative
    // percentage.
    u.strengthLost = 20;
    EXPECT_EQ(StrengthPercentText(unit), "0%");
    // Strength 0 must be caught before the division.
    u.strength = 0;
    u.strengthLost = 0;
    EXPECT_EQ(StrengthPercentText(unit), "0%");

    EXPECT_EQ(MeleeWeaponName(unit), "None");
    u.combatWeapon = 8;
    EXPECT_EQ(MeleeWeaponName(unit), "Pike");
    // Only unit 0 exists. A bad unit index gives "?", while a bad weapon code on a real unit
    // throws.
    EXPECT_EQ(MeleeWeaponName(1), "?");
    EXPECT_EQ(MeleeWeaponName(-1), "?");
    u.combatWeapon = 14;
    EXPECT_THROW(MeleeWeaponName(unit), std::out_of_range);

    EXPECT_EQ(MissileWeaponName(unit), "-");
    // Without a missile weapon the ammunition isn't looked at; the weapon has to be set before the
    // loop below can see any ammo text.
    EXPECT_EQ(AmmoStateText(unit), "-");
    u.missileWeapon = 5;
    EXPECT_EQ(MissileWeaponName(unit), "Bow");
    const char* ammo[] = {"X", "1 Shot", "Low", "Hi", "+Hi"};
    for (int a = 0; a <= 4; ++a) {
        u.missileAmmo = a;
        EXPECT_EQ(AmmoStateText(unit), ammo[a]);
    }
    u.missileAmmo = 7;
    EXPECT_EQ(AmmoStateText(unit), "?");
    u.missileAmmo = -1;
    EXPECT_EQ(AmmoStateText(unit), "?");
}

TEST(DisplayTexts, ArmourAndShield) {
    BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, 20);
    struct Case {
        int armour, shield, protection;
        const char* text;
    };
    const Case cases[] = {
        {2, 3, 0, "Mail Kite Shield"},
        {0, 0, 2, "No Armor Pavise Shield"},
        {0, 0, 0, "No Armor"},
        {4, 0, 1, "Full Plate"},
        {0, 2, 2, "No Armor Pavise Shield"},
        {5, 5, 0, "Cavalry Plate Tower Shield"},
    };
    for (const Case& c : cases) {
        UnitAt(unit).armour = c.armour;
        UnitAt(unit).shield = c.shield;
        UnitAt(unit).missileProtection = c.protection;
        EXPECT_EQ(ArmourAndShieldText(unit), c.text);
    }
}

TEST(DisplayTexts, StructureLevelsAndTerrainNames) {
    BattleFixture battle(16, 9);
    const int depot = battle.addStructure(1, 20, 1, 0);
    // -1 stands for no structure and has a text of its own; index 1, past the only structure,
    // throws instead.
    EXPECT_EQ(StructureLevelName(-1), "-");
    const char* levels[] = {"None", "Low", "Hi", "Hi"};
    for (int level = 0; level <= 3; ++level) {
        StructureAt(depot).supplyLevel = level;
        EXPECT_EQ(StructureLevelName(depot), levels[level]);
    }
    EXPECT_THROW(StructureLevelName(1), std::out_of_range);

    const int woods = battle.addTerrain("02 Woods", 2, 1, 2);
    HexAt(30).overlay[0] = woods;
    // Filled beforehand to show that the call replaces the text rather than adding to it.
    std::string text = "x";
    EXPECT_EQ(HexTerrainName(30, text), 2);
    EXPECT_EQ(text, "02 Woods");
    HexAt(30).overlay[0] = -1;
    // With neither overlay nor base terrain the function returns 0 and must also empty the text,
    // or the woods' name would remain from the call before.
    HexAt(30).baseTerrain = -1;
    EXPECT_EQ(HexTerrainName(30, text), 0);
    EXPECT_EQ(text, "");
}

}  // namespace
