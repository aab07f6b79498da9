#pragma once

#include "platform/core/raster.h"

#include <functional>
#include <string>
#include <vector>

namespace cwr {

struct unit_struct;

// A missile weapon row.
struct msl_wpns_struct {
    std::string name;
    int weight = 0;
    int range = 0;
    int baseStrength = 0;
    int canArc = 0;
    int shotsPerTurn = 0;
    // 1 heavy gun, 2 gunpowder hand weapon, 3 bow or crossbow, 4 thrown, 5 sling; 0 none.
    int missileWeaponKind = 0;
    int misfirePercent = 0;
    // 1 when a cavalry unit may carry the weapon.
    int mountedUsable = 0;
    std::string iconFile;
    platform::Raster icon;
};

// A melee weapon row.
struct combat_wpns_struct {
    std::string name;
    int weight = 0;
    // Sort key of the unit dialog's weapon list.
    int precedence = 0;
    int baseStrength = 0;
    std::string iconFile;
    platform::Raster icon;
};

// A troop class row.
struct unit_class_struct {
    std::string name;
    int classValue = 0;
};

// An armour row.
struct unit_armor_struct {
    std::string name;
    int rating = 0;
    int weight = 0;
    std::string iconFile;
    platform::Raster icon;
};

// A shield row.
struct unit_shield_struct {
    std::string name;
    int rating = 0;
    int weight = 0;
    std::string iconFile;
    platform::Raster icon;
};

extern std::vector<msl_wpns_struct> missileWeaponList;
extern std::vector<combat_wpns_struct> meleeWeaponList;
extern std::vector<unit_class_struct> unitClassList;
extern std::vector<unit_armor_struct> armorList;
extern std::vector<unit_shield_struct> shieldList;

inline constexpr int missileWeaponRows = 14;
inline constexpr int meleeWeaponRows = 14;
inline constexpr int troopClassRows = 6;
inline constexpr int armourRows = 6;
inline constexpr int shieldRows = 6;

// Gives the picture of an equipment icon file under "icons/equip/".
using EquipmentIconLoader = std::function<platform::Raster(const std::string& fileName)>;

// Builds the editor's catalogue once at start-up, after the combat tables; base strengths are
// copied from armour column 0 of the strength tables.
void InitEquipmentTables(const EquipmentIconLoader& loadIcon);

// True when the unit's class, weapon, armour and shield rows are rows of the catalogue.
bool HasCatalogueRows(const unit_struct& unit);

}  // namespace cwr
