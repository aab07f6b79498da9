/*
 * Checks the editor's global equipment lists: their lengths, names, ranges, strengths and icons,
 * and the test that a unit's equipment rows exist in them. The first tests read the lists as the
 * shared fixture leaves them. The two icon tests fill them again through cwr::InitEquipmentTables,
 * which takes the icon loader as an argument, so one can record the file names and the other can
 * read real files.
 */
#include "scenario/equipment_catalogue.h"

#include "scenario/combat_tables.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue_icons.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "tests/support/core/temp_folder.h"
#include "tests/scenario/battle_fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class EquipmentCatalogue : public support::EditorDataTest {};

TEST_F(EquipmentCatalogue, ListsHaveTheEditorsRowCounts) {
    EXPECT_EQ(cwr::missileWeaponList.size(), 14u);
    EXPECT_EQ(cwr::meleeWeaponList.size(), 14u);
    EXPECT_EQ(cwr::unitClassList.size(), 6u);
    EXPECT_EQ(cwr::armorList.size(), 6u);
    EXPECT_EQ(cwr::shieldList.size(), 6u);
}

TEST_F(EquipmentCatalogue, BaseStrengthsComeFromArmourColumnZero) {
    // A weapon has the same row number in its list and in its strength table, and column 0 is the
    // armour named "None". Reordering one side without the other breaks this match.
    for (int row = 0; row < 14; ++row) {
        EXPECT_EQ(cwr::missileWeaponList[static_cast<std::size_t>(row)].baseStrength,
                  yrk::fireStrengthTable[row][0]);
        EXPECT_EQ(cwr::meleeWeaponList[static_cast<std::size_t>(row)].baseStrength,
                  yrk::meleeStrengthTable[row][0]);
    }
    // The fixed numbers are needed as well, because the loop above would also pass if the lists
    // and tables were both all zero.
    EXPECT_EQ(cwr::missileWeaponList[0].baseStrength, 0);
    EXPECT_EQ(cwr::meleeWeaponList[13].baseStrength, 95);
}

TEST_F(EquipmentCatalogue, OnlyTheListedMissileWeaponsAreMountedUsable) {
    std::set<int> usable;
    for (int row = 0; row < 14; ++row) {
        if (cwr::missileWeaponList[static_cast<std::size_t>(row)].mountedUsable == 1) {
            usable.insert(row);
        }
    }
    // Rows 4 and 7 to 13 are the ones left out.
    EXPECT_EQ(usable, (std::set<int>{0, 1, 2, 3, 5, 6}));
}

TEST_F(EquipmentCatalogue, CellsWhereTheEditorDiffersHoldTheEditorsValues) {
    const auto& m = cwr::missileWeaponList;
    EXPECT_EQ(m[3].name, "Sling");
    EXPECT_EQ(m[3].range, 6);
    EXPECT_EQ(m[4].range, 8);
    EXPECT_EQ(m[4].misfirePercent, 7);
    EXPECT_EQ(m[11].name, "Lt Gun");
    EXPECT_EQ(m[11].missileWeaponKind, 1);
    EXPECT_EQ(m[12].range, 15);
    EXPECT_EQ(m[13].range, 20);
    // The missile weapons share one icon file, while the melee rows checked below have numbered
    // files of their own.
    for (const cwr::msl_wpns_struct& weapon : m) {
        EXPECT_EQ(weapon.iconFile, "MSL00.bmp");
    }
    const auto& w = cwr::meleeWeaponList;
    EXPECT_EQ(w[6].precedence, 45);
    EXPECT_EQ(w[11].precedence, 40);
    EXPECT_EQ(w[13].precedence, 85);
    EXPECT_EQ(w[12].name, "Lt. Lance");
    EXPECT_EQ(w[12].iconFile, "WPN12.bmp");
    EXPECT_EQ(w[0].iconFile, "WPN00.bmp");
    const auto& a = cwr::armorList;
    EXPECT_EQ(a[0].name, "None");
    EXPECT_EQ(a[4].name, "Field Plate");
    // Armour rows 4 and 5 use the icon of row 0, whereas row 3 has its own.
    EXPECT_EQ(a[4].iconFile, "ARM00.bmp");
    EXPECT_EQ(a[5].iconFile, "ARM00.bmp");
    EXPECT_EQ(a[3].iconFile, "ARM03.bmp");
    EXPECT_EQ(cwr::shieldList[5].name, "Tower");
    EXPECT_EQ(cwr::unitClassList[5].classValue, 30);
}

TEST_F(EquipmentCatalogue, IconsComeThroughTheLoader) {
    std::vector<std::string> asked;
    cwr::InitEquipmentTables([&](const std::string& file) {
        asked.push_back(file);
        // An empty raster is a valid answer from a loader and does not stop the run.
        return platform::Raster{};
    });
    // The loader is asked once per row even when the file name repeats, as MSL00.bmp does 14
    // times. The total is 40 although the five lists have 46 rows, so one list of six asks for no
    // icon.
    EXPECT_EQ(asked.size(), 14u + 14u + 6u + 6u);
    EXPECT_EQ(asked.front(), "MSL00.bmp");
    EXPECT_EQ(asked.back(), "SHL05.bmp");
}

TEST_F(EquipmentCatalogue, IconFilesAreReadFromTheEquipmentFolderOrLeftEmpty) {
    support::TempFolder folder;
    support::ProgramFolderScope programFolder(folder.path());
    ASSERT_TRUE(platform::EnsureFolder(folder.file("Icons/Equip")));
    // Just one icon file is written, so the other rows show what a missing file does: the icon
    // stays empty and loading goes on.
    ASSERT_TRUE(
        platform::SaveBmp(folder.file("Icons/Equip/ARM02.bmp"), platform::Raster(6, 4, 0x123456)));
    cwr::InitEquipmentTables(cwr::LoadEquipmentIcon);
    EXPECT_EQ(cwr::armorList[2].icon.width(), 6);
    // Column 5, row 3 is the last pixel of the 6x4 picture.
    EXPECT_EQ(cwr::armorList[2].icon.pixel(5, 3), 0x123456u);
    EXPECT_TRUE(cwr::armorList[1].icon.empty());
    EXPECT_TRUE(cwr::missileWeaponList[0].icon.empty());
}

TEST_F(EquipmentCatalogue, CatalogueRowsOfAUnitAreChecked) {
    // The pointer to member lets a case change one field of a default unit. As the default unit
    // passes, a refusal can only come from that field.
    const auto withRow = [](int cwr::unit_struct::*field, int value) {
        cwr::unit_struct unit;
        unit.*field = value;
        return cwr::HasCatalogueRows(unit);
    };
    EXPECT_TRUE(cwr::HasCatalogueRows(cwr::unit_struct{}));
    // The last row of a list is accepted and the next one refused: 5 and 6 for shields, 13 and 14
    // for missile weapons. A negative row is refused too.
    EXPECT_TRUE(withRow(&cwr::unit_struct::shield, 5));
    EXPECT_FALSE(withRow(&cwr::unit_struct::shield, 6));
    EXPECT_TRUE(withRow(&cwr::unit_struct::missileWeapon, 13));
    EXPECT_FALSE(withRow(&cwr::unit_struct::missileWeapon, 14));
    EXPECT_FALSE(withRow(&cwr::unit_struct::combatWeapon, -1));
    EXPECT_FALSE(withRow(&cwr::unit_struct::armour, 6));
    EXPECT_FALSE(withRow(&cwr::unit_struct::troopClass, 6));
}

}  // namespace
