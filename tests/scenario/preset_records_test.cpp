/*
 * Turns units into presets and presets back into units, working on the global preset and unit
 * lists. A preset holds what describes a kind of unit, while place, side, group and command belong
 * to the single unit and are neither stored nor overwritten. One richly filled unit serves both
 * directions, so a field that crosses over wrongly is noticed.
 */
#include "scenario/preset_records.h"

#include "scenario/editor_data.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

namespace {

using support::UnitOn;

class PresetRecords : public support::EditorDataTest {};

// A unit that differs from a new record in every field.
cwr::unit_struct CaptainOfTheEast() {
    // The arguments are hex 12, side 2, group 1, combat weapon 5 and strength 15.
    cwr::unit_struct u = UnitOn(12, 2, 1, 5, 15);
    u.name = "Captain";
    u.symbolIndex = 44;
    u.activationTurn = 3;
    u.facing = 1;
    u.unitType = 2;
    u.missileWeapon = 5;
    u.missileAmmo = 2;
    u.armour = 2;
    u.shield = 3;
    u.actionPoints = 9;
    u.isGroupLeader = 1;
    u.commandRange = 7;
    u.commandRating = 2;
    u.supplyLevel = 1;
    u.missileProtection = 2;
    u.ferociousAttack = 1;
    u.startsDisrupted = 1;
    u.barding = 2;
    u.personalitySymbol = 9;
    u.nation = "Own nation";
    u.description = "Own description";
    return u;
}

TEST_F(PresetRecords, APresetFromAUnitKeepsOnlyItsTemplate) {
    // Names are stored by side minus one, so a unit of side 2 gets "Riders of Morn" in place of
    // its own nation.
    cwr::factionName = {"Western Forces", "Riders of Morn"};
    cwr::unitList = {CaptainOfTheEast()};
    cwr::AddUnitAsPreset(0);
    ASSERT_EQ(cwr::presetList.size(), 1u);
    const cwr::unit_struct& p = cwr::presetList[0];
    EXPECT_EQ(p.name, "Captain");
    EXPECT_EQ(p.symbolIndex, 44);
    EXPECT_EQ(p.unitType, 2);
    EXPECT_EQ(p.strength, 15);
    EXPECT_EQ(p.missileWeapon, 5);
    EXPECT_EQ(p.missileProtection, 2);
    EXPECT_EQ(p.barding, 2);
    EXPECT_EQ(p.nation, "Riders of Morn");
    EXPECT_EQ(p.description, "New Preset");
    // Fields tied to one unit go back to neutral values: 0 for turn and side, but -1 for hex,
    // group and personality symbol, where 0 would be a real index.
    EXPECT_EQ(p.activationTurn, 0);
    EXPECT_EQ(p.side, 0);
    EXPECT_EQ(p.hexIndex, -1);
    EXPECT_EQ(p.battleGroup, -1);
    // The unit had 1, 7, 2 and 1 in these fields, so keeping any of them would make the sum
    // positive.
    EXPECT_EQ(p.isGroupLeader + p.commandRange + p.commandRating + p.facing, 0);
    EXPECT_EQ(p.personalitySymbol, -1);
}

// The number is the list size after adding: two presets exist, so the new one becomes "Preset3".
TEST_F(PresetRecords, AnUnnamedUnitIsNamedByTheNewPresetCount) {
    cwr::presetList.resize(2);
    cwr::unit_struct unnamed = UnitOn(3, 1, 0);
    unnamed.name.clear();
    cwr::unitList = {unnamed};
    cwr::AddUnitAsPreset(0);
    EXPECT_EQ(cwr::presetList.back().name, "Preset3");
    EXPECT_EQ(cwr::presetList.back().nation, cwr::factionName[0]);
}

TEST_F(PresetRecords, ApplyingAPresetKeepsTheUnitsPlaceAndCommand) {
    // Hex -1, side 0 and group -1 differ from the unit's values, so copying them by mistake would
    // be seen below.
    cwr::unit_struct preset = UnitOn(-1, 0, -1, 8, 20);
    preset.name = "Pikes";
    preset.barding = 1;
    cwr::presetList = {preset};
    cwr::unitList = {CaptainOfTheEast()};
    cwr::ApplyPresetToUnit(0, 0);
    const cwr::unit_struct& u = cwr::unitList[0];
    EXPECT_EQ(u.name, "Pikes");
    EXPECT_EQ(u.combatWeapon, 8);
    EXPECT_EQ(u.strength, 20);
    EXPECT_EQ(u.barding, 1);
    EXPECT_EQ(u.side, 2);
    EXPECT_EQ(u.hexIndex, 12);
    EXPECT_EQ(u.battleGroup, 1);
    EXPECT_EQ(u.activationTurn, 3);
    EXPECT_EQ(u.isGroupLeader, 1);
    EXPECT_EQ(u.commandRange, 7);
    EXPECT_EQ(u.commandRating, 2);
    EXPECT_EQ(u.personalitySymbol, 9);
    EXPECT_EQ(u.facing, 1);
    EXPECT_EQ(u.nation, "Own nation");
    // Nothing is checked afterwards; the call only has to return when the second index is -1.
    cwr::ApplyPresetToUnit(0, -1);
}

// The list must be empty at the start. An index before the first or past the last preset gives -1
// and changes nothing, while a good swap returns the second index.
TEST_F(PresetRecords, SwappingStopsAtTheEndsAndRemovingClosesTheGap) {
    for (const char* name : {"A", "B", "C"}) {
        cwr::unit_struct p;
        p.name = name;
        cwr::presetList.push_back(p);
    }
    EXPECT_EQ(cwr::SwapPresets(0, -1), -1);
    EXPECT_EQ(cwr::SwapPresets(2, 3), -1);
    EXPECT_EQ(cwr::SwapPresets(0, 1), 1);
    EXPECT_EQ(cwr::presetList[0].name, "B");
    EXPECT_EQ(cwr::presetList[1].name, "A");
    EXPECT_EQ(cwr::presetList.size(), 3u);
    // The order is now B, A, C, so removing the first leaves A and C.
    cwr::RemovePreset(0);
    ASSERT_EQ(cwr::presetList.size(), 2u);
    EXPECT_EQ(cwr::presetList[0].name, "A");
    EXPECT_EQ(cwr::presetList[1].name, "C");
}

}  // namespace
