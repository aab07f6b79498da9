/*
 * Builds the five equipment tables from the constant rows in equipment_rows. BuildEquipmentTables
 * copies the rows in order, so a row's position there becomes its index in the finished table.
 * Weapons also take a base strength from the combat strength tables, and all tables but the unit
 * classes get an icon for each row.
 */
#include "battle/state/equipment_tables.h"

#include "battle/state/equipment_rows.h"
#include "scenario/combat_tables.h"

#include "platform/core/paths.h"
#include "scenario/equipment_catalogue_icons.h"

#include <iostream>

namespace yrk {

std::vector<msl_wpns_struct> missileWeaponList;
std::vector<combat_wpns_struct> meleeWeaponList;
std::vector<unit_class_struct> unitClassList;
std::vector<unit_armor_struct> armorList;
std::vector<unit_shield_struct> shieldList;

namespace {

// An icon from "icons/equip/" (the editor's loader: an empty picture when the file is missing or
// unreadable), with a warning line for a picture that did not load.
platform::Raster LoadEquipmentIcon(const char* file) {
    // The cwr:: prefix is needed: without it the name would find this function itself and recurse.
    platform::Raster icon = cwr::LoadEquipmentIcon(file);
    if (icon.empty()) {
        std::cerr << "Warning: could not load equipment icon "
                  << platform::ProgramPath(std::string("icons/equip/") + file) << "\n";
    }
    return icon;
}

}  // namespace

void BuildEquipmentTables() {
    using namespace equipment_rows;

    // Clearing first lets a repeated call rebuild instead of append, but references to old rows
    // become invalid.
    missileWeaponList.clear();
    for (std::size_t r = 0; r < kMissileRows.size(); ++r) {
        const MissileRow& row = kMissileRows[r];
        msl_wpns_struct w;
        w.name = row.name;
        w.weight = row.weight;
        w.range = row.range;
        // Missile row r pairs with strength row r, so both tables must keep the same order. A
        // missing strength row throws std::out_of_range and leaves the tables partly built.
        w.baseStrength = fireStrengthTable.at(r)[0];
        w.canArc = row.canArc;
        w.shotsPerTurn = row.shotsPerTurn;
        w.missileWeaponKind = row.missileWeaponKind;
        w.misfirePercent = row.misfirePercent;
        w.icon = LoadEquipmentIcon(row.icon);
        missileWeaponList.push_back(std::move(w));
    }

    meleeWeaponList.clear();
    for (std::size_t r = 0; r < kMeleeRows.size(); ++r) {
        const MeleeRow& row = kMeleeRows[r];
        combat_wpns_struct w;
        w.name = row.name;
        w.weight = row.weight;
        w.precedence = row.precedence;
        w.baseStrength = meleeStrengthTable.at(r)[0];
        w.antiHorse = row.antiHorse;
        w.icon = LoadEquipmentIcon(row.icon);
        meleeWeaponList.push_back(std::move(w));
    }

    unitClassList.clear();
    for (const ClassRow& row : kClassRows) {
        unitClassList.push_back({row.name, row.classValue});
    }

    armorList.clear();
    for (const ArmourRow& row : kArmourRows) {
        // Values follow the struct's declaration order; rating and weight are both int, so
        // swapping them would still compile.
        armorList.push_back({row.name, row.rating, row.weight, LoadEquipmentIcon(row.icon)});
    }

    shieldList.clear();
    for (const ShieldRow& row : kShieldRows) {
        // kPaviseShieldRow refers to row 6 by position, so a row inserted earlier would shift it.
        shieldList.push_back({row.name, row.rating, row.weight, LoadEquipmentIcon(row.icon)});
    }
}

}  // namespace yrk
