#pragma once

#include "platform/core/raster.h"

#include <string>
#include <vector>

namespace yrk {

// Missile weapon kinds.
enum MissileWeaponKind : int {
    missileKindNone = 0,
    missileKindHeavyGun = 1,
    missileKindGunpowder = 2,
    missileKindBow = 3,
    missileKindThrown = 4,
    missileKindSling = 5,
};

struct msl_wpns_struct {
    std::string name;
    int weight = 0;
    int range = 0;
    int baseStrength = 0;
    int canArc = 0;
    int shotsPerTurn = 0;
    int missileWeaponKind = 0;
    int misfirePercent = 0;
    platform::Raster icon;
};

struct combat_wpns_struct {
    std::string name;
    int weight = 0;
    int precedence = 0;
    int baseStrength = 0;
    int antiHorse = 0;
    platform::Raster icon;
};

struct unit_class_struct {
    std::string name;
    int classValue = 0;
};

struct unit_armor_struct {
    std::string name;
    int rating = 0;
    int weight = 0;
    platform::Raster icon;
};

struct unit_shield_struct {
    std::string name;
    int rating = 0;
    int weight = 0;
    platform::Raster icon;
};

// The game's equipment tables, indexed by the row numbers that units store.
extern std::vector<msl_wpns_struct> missileWeaponList;
extern std::vector<combat_wpns_struct> meleeWeaponList;
extern std::vector<unit_class_struct> unitClassList;
extern std::vector<unit_armor_struct> armorList;
extern std::vector<unit_shield_struct> shieldList;

// The shield row shown for a deployed pavise.
constexpr int kPaviseShieldRow = 6;

// Fills the five tables (after the combat tables, whose column 0 gives baseStrength) and loads
// their icons from "icons/equip/" under the program folder. A missing or unreadable icon leaves
// an empty picture and a warning line on the error stream.
void BuildEquipmentTables();

// Checked row access: a row outside the table throws std::out_of_range.
inline const msl_wpns_struct& MissileWeaponRow(int row) {
    return missileWeaponList.at(static_cast<std::size_t>(row));
}
inline const combat_wpns_struct& MeleeWeaponRow(int row) {
    return meleeWeaponList.at(static_cast<std::size_t>(row));
}

}  // namespace yrk
