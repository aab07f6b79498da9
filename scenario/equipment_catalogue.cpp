/*
 * Builds the editor's lists of weapons, troop classes, armour and shields from constant rows. A
 * row's position is its identity: units store these row numbers, and the strength tables are
 * indexed by them, so reordering rows changes what existing units carry. InitEquipmentTables
 * refills all the lists and reads base strengths from the yrk tables, so BuildCombatTables must
 * run first or those strengths are 0. HasCatalogueRows tests a unit's row numbers against the same
 * row counts.
 */
#include "scenario/equipment_catalogue.h"

#include "scenario/combat_tables.h"
#include "scenario/editor_data.h"

namespace cwr {

std::vector<msl_wpns_struct> missileWeaponList;
std::vector<combat_wpns_struct> meleeWeaponList;
std::vector<unit_class_struct> unitClassList;
std::vector<unit_armor_struct> armorList;
std::vector<unit_shield_struct> shieldList;

namespace {

// Constant part of a missile weapon. Base strength is absent because InitEquipmentTables takes it
// from fireStrengthTable by row number, so a new row here needs its strength at the same position
// there.
struct MissileRow {
    const char* name;
    int weight;
    int range;
    int canArc;
    int shotsPerTurn;
    int kind;
    int misfirePercent;
    int mountedUsable;
};

// Every missile weapon shows the same icon in the editor.
constexpr MissileRow missileRows[missileWeaponRows] = {
    {"None", 0, 0, 0, 0, 0, 0, 1},
    {"Throwing Axe", 1, 2, 1, 1, 4, 0, 1},
    {"Javelin", 1, 2, 1, 1, 4, 0, 1},
    {"Sling", 1, 6, 1, 1, 5, 5, 1},
    {"Staff Sling", 1, 8, 1, 1, 5, 7, 0},
    {"Bow", 1, 8, 1, 2, 3, 2, 1},
    {"Composite Bow", 1, 9, 1, 2, 3, 2, 1},
    {"CrossBow", 1, 10, 0, 1, 3, 5, 0},
    {"Long Bow", 1, 12, 1, 2, 3, 2, 0},
    {"HandCannon", 1, 8, 0, 1, 2, 20, 0},
    {"Arquebus", 1, 2, 0, 2, 2, 10, 0},
    {"Lt Gun", 3, 12, 1, 1, 1, 10, 0},
    {"Early Hvy Gun", 3, 15, 1, 1, 1, 15, 0},
    {"Late Hvy Gun", 3, 20, 1, 1, 1, 10, 0},
};

struct MeleeRow {
    const char* name;
    int precedence;
};

// Row order follows meleeStrengthTable and is not a ranking by precedence: "Shortsword" in row 2
// has 35, while "Axe" in row 3 has 25.
constexpr MeleeRow meleeRows[meleeWeaponRows] = {
    {"Peasant Weapon", 10}, {"Secondary Weapon", 20},
    {"Shortsword", 35},     {"Axe", 25},
    {"Mace", 25},           {"Maul", 25},
    {"Long Sword", 45},     {"Spear", 50},
    {"Pike", 90},           {"Long Maul", 60},
    {"Pole Arm", 70},       {"Flail", 40},
    {"Lt. Lance", 80},      {"Hvy Lance", 85},
};

struct ClassRow {
    const char* name;
    int rating;
};

constexpr ClassRow classRows[troopClassRows] = {
    {"Peasant", 0}, {"Militia", 5}, {"Veteran", 10}, {"Noble", 15}, {"Elite", 20}, {"Hero", 30},
};

// Shared by armour and shields, whose records are filled from the same four values.
struct ProtectionRow {
    const char* name;
    int rating;
    int weight;
    const char* iconFile;
};

// Rows 0 to 5 match the six filled armour columns of the strength tables. Ratings start at 1 here,
// so "None" is not 0 as it is for shields, and a rating must not be used as a row number.
constexpr ProtectionRow armourRowValues[armourRows] = {
    {"None", 1, 0, "ARM00.bmp"},         {"Leather", 2, 10, "ARM01.bmp"},
    {"Mail", 3, 20, "ARM02.bmp"},        {"Partial Plate", 4, 40, "ARM03.bmp"},
    {"Field Plate", 5, 50, "ARM00.bmp"}, {"Cavalry Plate", 6, 60, "ARM00.bmp"},
};

// Ratings can repeat, as with "Medium" and "Kite" at 2, so a rating does not identify a shield.
constexpr ProtectionRow shieldRowValues[shieldRows] = {
    {"None", 0, 0, "SHL00.bmp"},  {"Small", 1, 10, "SHL01.bmp"}, {"Medium", 2, 20, "SHL02.bmp"},
    {"Kite", 2, 30, "SHL03.bmp"}, {"Large", 3, 40, "SHL04.bmp"}, {"Tower", 4, 50, "SHL05.bmp"},
};

std::string WeaponIconFile(int row) {
    // Row 7 gives "WPN07.bmp" and row 13 "WPN13.bmp". The std::string conversion is needed because
    // two character pointers cannot be added.
    return "WPN" + std::string(row < 10 ? "0" : "") + std::to_string(row) + ".bmp";
}

// Works for a record type with name, rating, weight, iconFile and icon members. The rows array
// must hold at least count entries, as the length is not checked.
template <typename Record>
void FillProtectionRows(std::vector<Record>& list, const ProtectionRow* rows, int count,
                        const EquipmentIconLoader& loadIcon) {
    list.assign(static_cast<std::size_t>(count), Record{});
    for (int row = 0; row < count; ++row) {
        Record& record = list[static_cast<std::size_t>(row)];
        record.name = rows[row].name;
        record.rating = rows[row].rating;
        record.weight = rows[row].weight;
        record.iconFile = rows[row].iconFile;
        record.icon = loadIcon(record.iconFile);
    }
}

}  // namespace

void InitEquipmentTables(const EquipmentIconLoader& loadIcon) {
    // Starting from default records drops the values and icons of an earlier call. References to
    // elements of the old list are no longer valid afterwards.
    missileWeaponList.assign(missileWeaponRows, msl_wpns_struct{});
    for (int row = 0; row < missileWeaponRows; ++row) {
        const MissileRow& values = missileRows[row];
        msl_wpns_struct& weapon = missileWeaponList[static_cast<std::size_t>(row)];
        weapon.name = values.name;
        weapon.weight = values.weight;
        weapon.range = values.range;
        // Column 0 is the strength against armour row 0, "None": "Bow" in row 5 gets 70, and row
        // 0, no weapon, gets 0.
        weapon.baseStrength = yrk::fireStrengthTable[row][0];
        weapon.canArc = values.canArc;
        weapon.shotsPerTurn = values.shotsPerTurn;
        weapon.missileWeaponKind = values.kind;
        weapon.misfirePercent = values.misfirePercent;
        weapon.mountedUsable = values.mountedUsable;
        weapon.iconFile = "MSL00.bmp";
        // The loader is called once per row, though each missile row names the same file.
        weapon.icon = loadIcon(weapon.iconFile);
    }

    meleeWeaponList.assign(meleeWeaponRows, combat_wpns_struct{});
    for (int row = 0; row < meleeWeaponRows; ++row) {
        combat_wpns_struct& weapon = meleeWeaponList[static_cast<std::size_t>(row)];
        weapon.name = meleeRows[row].name;
        weapon.precedence = meleeRows[row].precedence;
        // Also the value against no armour: "Spear" in row 7 gets 70 and "Hvy Lance" in row 13
        // gets 95.
        weapon.baseStrength = yrk::meleeStrengthTable[row][0];
        weapon.iconFile = WeaponIconFile(row);
        weapon.icon = loadIcon(weapon.iconFile);
    }

    // This list grows by push_back, so without the clear a second call would double it.
    unitClassList.clear();
    for (const ClassRow& row : classRows) {
        unitClassList.push_back(unit_class_struct{row.name, row.rating});
    }
    FillProtectionRows(armorList, armourRowValues, armourRows, loadIcon);
    FillProtectionRows(shieldList, shieldRowValues, shieldRows, loadIcon);
}

// True only when all five row numbers of the unit can index their lists. A row of -1 or one equal
// to the row count fails; other fields, such as hexIndex or battleGroup, are not looked at.
bool HasCatalogueRows(const unit_struct& unit) {
    const auto inRange = [](int row, int rows) { return row >= 0 && row < rows; };
    return inRange(unit.troopClass, troopClassRows) &&
           inRange(unit.combatWeapon, meleeWeaponRows) &&
           inRange(unit.missileWeapon, missileWeaponRows) && inRange(unit.armour, armourRows) &&
           inRange(unit.shield, shieldRows);
}

}  // namespace cwr
