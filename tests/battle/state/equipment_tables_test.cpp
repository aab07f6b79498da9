/*
 * Compares the built equipment lists with an expected copy kept as text tables. Each text is split
 * into rows keyed by column heading, and every row is matched by position with the list entry of
 * the same index, so the order of rows matters as much as their values. Further tests check chosen
 * values by hand, units without a missile weapon, and the loading of icons from a folder. The
 * lists are global, and the fixture makes sure they exist before each test.
 */
#include "battle/state/equipment_tables.h"

#include "battle/state/equipment_rows.h"
#include "scenario/combat_tables.h"
#include "battle/state/terrain.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "tests/battle/state/equipment_expected_rows.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using namespace yrk;

// One table row of the expected copy, by column heading.
using Row = std::map<std::string, std::string>;

// Splits one line at its bars, trims each cell and then strips one pair of quotes. Trimming comes
// first, so spaces inside the quotes survive. A bar at the very end adds no empty cell, because
// the next getline finds nothing to read.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        // A blank cell has no first non-space character; without this test substr would be called
        // with npos and throw.
        cell = first == std::string::npos ? "" : cell.substr(first, last - first + 1);
        // The size check keeps a single quote mark from counting as both ends of a pair.
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
            cell = cell.substr(1, cell.size() - 2);
        }
        cells.push_back(cell);
    }
    return cells;
}

// The first line must be the header, so the text may not begin with a line break. Headings are
// kept exactly as written, backticks included, which is why the lookups below spell them that way.
std::vector<Row> ParseRows(const char* text) {
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = Cells(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = Cells(line);
        Row row;
        // A short line simply lacks its last columns. Looking one up with at() then throws, so the
        // test fails instead of comparing with a made-up value.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) {
            row[header[i]] = cells[i];
        }
        rows.push_back(row);
    }
    return rows;
}

// Throws when the column is missing or its text does not start with a number.
int Int(const Row& row, const std::string& column) {
    return std::stoi(row.at(column));
}

class EquipmentTables : public ::testing::Test {
protected:
    void SetUp() override { support::EnsureEquipmentTables(); }
};

TEST_F(EquipmentTables, MissileWeaponsMatchTheTableCellByCell) {
    const std::vector<Row> rows = ParseRows(support::kExpectedMissileRows);
    ASSERT_EQ(rows.size(), 14u);
    // An ASSERT, not an EXPECT: the loop indexes both lists by the same r and must not run when
    // their sizes differ.
    ASSERT_EQ(missileWeaponList.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const msl_wpns_struct& w = missileWeaponList[r];
        const Row& row = rows[r];
        // Proves that the expected copy itself is in index order.
        EXPECT_EQ(Int(row, "Row"), static_cast<int>(r));
        EXPECT_EQ(w.name, row.at("`name`")) << r;
        EXPECT_EQ(w.weight, Int(row, "`weight`")) << r;
        EXPECT_EQ(w.range, Int(row, "`range`")) << r;
        EXPECT_EQ(w.baseStrength, Int(row, "`baseStrength`")) << r;
        EXPECT_EQ(w.canArc, Int(row, "`canArc`")) << r;
        EXPECT_EQ(w.shotsPerTurn, Int(row, "`shotsPerTurn`")) << r;
        EXPECT_EQ(w.missileWeaponKind, Int(row, "`missileWeaponKind`")) << r;
        EXPECT_EQ(w.misfirePercent, Int(row, "`misfirePercent`")) << r;
        // Compares the file name in the source rows, not the loaded picture, so it holds without
        // any icon files.
        EXPECT_EQ(equipment_rows::kMissileRows[r].icon, row.at("icon file")) << r;
        // The base strength also appears as the first column of the fire table, and the two must
        // change together.
        EXPECT_EQ(w.baseStrength, fireStrengthTable[r][0]) << r;
    }
}

TEST_F(EquipmentTables, MeleeWeaponsMatchTheTableCellByCell) {
    const std::vector<Row> rows = ParseRows(support::kExpectedMeleeRows);
    ASSERT_EQ(rows.size(), 14u);
    ASSERT_EQ(meleeWeaponList.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const combat_wpns_struct& w = meleeWeaponList[r];
        const Row& row = rows[r];
        EXPECT_EQ(w.name, row.at("`name`")) << r;
        // The expected weight is a fixed 0 for every melee weapon, not a column of the table.
        EXPECT_EQ(w.weight, 0) << r;
        EXPECT_EQ(w.precedence, Int(row, "`precedence`")) << r;
        EXPECT_EQ(w.baseStrength, Int(row, "`baseStrength`")) << r;
        EXPECT_EQ(w.antiHorse, Int(row, "`antiHorse`")) << r;
        EXPECT_EQ(equipment_rows::kMeleeRows[r].icon, row.at("icon file")) << r;
        EXPECT_EQ(w.baseStrength, meleeStrengthTable[r][0]) << r;
    }
}

TEST_F(EquipmentTables, ClassesArmoursAndShieldsMatchTheTables) {
    const std::vector<Row> classes = ParseRows(support::kExpectedClassRows);
    ASSERT_EQ(unitClassList.size(), 6u);
    ASSERT_EQ(classes.size(), 6u);
    for (std::size_t r = 0; r < classes.size(); ++r) {
        EXPECT_EQ(unitClassList[r].name, classes[r].at("`name`"));
        EXPECT_EQ(unitClassList[r].classValue, Int(classes[r], "`classValue`"));
    }
    const std::vector<Row> armours = ParseRows(support::kExpectedArmourRows);
    ASSERT_EQ(armorList.size(), 6u);
    ASSERT_EQ(armours.size(), 6u);
    for (std::size_t r = 0; r < armours.size(); ++r) {
        EXPECT_EQ(armorList[r].name, armours[r].at("`name`"));
        EXPECT_EQ(armorList[r].rating, Int(armours[r], "`rating`"));
        EXPECT_EQ(armorList[r].weight, Int(armours[r], "`weight`"));
        EXPECT_EQ(equipment_rows::kArmourRows[r].icon, armours[r].at("icon file"));
    }
    const std::vector<Row> shields = ParseRows(support::kExpectedShieldRows);
    ASSERT_EQ(shieldList.size(), 7u);
    ASSERT_EQ(shields.size(), 7u);
    for (std::size_t r = 0; r < shields.size(); ++r) {
        EXPECT_EQ(shieldList[r].name, shields[r].at("`name`"));
        EXPECT_EQ(shieldList[r].rating, Int(shields[r], "`rating`"));
        EXPECT_EQ(shieldList[r].weight, Int(shields[r], "`weight`"));
        EXPECT_EQ(equipment_rows::kShieldRows[r].icon, shields[r].at("icon file"));
    }
}

// These values are written out here, so they do not depend on the parser or the expected copy, and
// would expose a mistake in either.
TEST_F(EquipmentTables, HandCheckedRows) {
    EXPECT_EQ(missileWeaponList[10].name, "Arquebus");
    EXPECT_EQ(missileWeaponList[10].range, 2);
    EXPECT_EQ(missileWeaponList[10].shotsPerTurn, 2);
    for (int row : {7, 9, 10}) {  // CrossBow, HandCannon, Arquebus
        EXPECT_EQ(missileWeaponList[static_cast<std::size_t>(row)].canArc, 0) << row;
    }
    EXPECT_EQ(missileWeaponList[11].name, "Lt Gun");
    // The light gun counts as gunpowder and not as a heavy gun, unlike rows 12 and 13.
    EXPECT_EQ(missileWeaponList[11].missileWeaponKind, missileKindGunpowder);
    EXPECT_EQ(missileWeaponList[12].missileWeaponKind, missileKindHeavyGun);
    EXPECT_EQ(missileWeaponList[13].missileWeaponKind, missileKindHeavyGun);
    EXPECT_EQ(missileWeaponList[13].range, 25);
    EXPECT_EQ(missileWeaponList[1].baseStrength, 43);
    EXPECT_EQ(meleeWeaponList[13].name, "Hvy Lance");
    EXPECT_EQ(meleeWeaponList[13].baseStrength, 95);
    EXPECT_EQ(meleeWeaponList[8].precedence, 90);
    EXPECT_EQ(meleeWeaponList[11].antiHorse, 1);
    EXPECT_EQ(armorList[0].name, "Cloth");
    EXPECT_EQ(armorList[0].rating, 1);
    EXPECT_EQ(shieldList[6].name, "Pavise");
    EXPECT_EQ(shieldList[kPaviseShieldRow].rating, 4);
    EXPECT_EQ(unitClassList[5].classValue, 30);
}

TEST_F(EquipmentTables, AUnitWithoutMissileWeaponHasNoShotsAndNoGun) {
    support::BattleFixture battle(16, 9);
    const int unit = battle.addUnit(1, 20);
    EXPECT_EQ(GetMissileShotsPerTurn(unit), 0);
    EXPECT_FALSE(IsHeavyGunUnit(unit));
    EXPECT_FALSE(IsGunpowderUnit(unit));
    // Row 11 is the light gun; its gunpowder kind must not be enough to make a unit artillery.
    UnitAt(unit).missileWeapon = 11;
    EXPECT_NE(GetUnitCategory(unit), categoryArtillery);
}

TEST_F(EquipmentTables, IconsLoadFromTheProgramFolderAndMissingOnesStayEmpty) {
    support::TempFolder folder;
    platform::Raster picture(4, 3, platform::MakeColour(10, 20, 30));
    ASSERT_TRUE(platform::EnsureFolder(folder.file("icons/equip")));
    // The two files differ in the case of their names on purpose: both must be found as the icons
    // of missile row 3 and shield row 6.
    ASSERT_TRUE(platform::SaveBmp(folder.file("icons/equip/msl03.bmp"), picture));
    ASSERT_TRUE(platform::SaveBmp(folder.file("icons/equip/SHL06.bmp"), picture));
    // A file that exists but cannot be read as a picture must end like a missing one: an empty
    // icon and no failure.
    folder.write("icons/equip/ARM02.bmp", std::string("not a picture"));
    {
        // The scope covers only the build. The checks come after it has ended, so the pictures
        // must already be in the lists by then.
        support::ProgramFolderScope scope(folder.path());
        BuildEquipmentTables();
    }
    EXPECT_EQ(missileWeaponList[3].icon, picture);  // found whatever the case of its name
    EXPECT_EQ(shieldList[6].icon, picture);
    EXPECT_TRUE(missileWeaponList[4].icon.empty());
    EXPECT_TRUE(armorList[2].icon.empty());
    EXPECT_TRUE(meleeWeaponList[0].icon.empty());
    EXPECT_EQ(missileWeaponList.size(), 14u);  // the rows are built all the same
    EXPECT_EQ(armorList[2].name, "Mail");
}

}  // namespace
