/*
 * Turns unit, group, hex and structure records into short strings for display. Each function looks
 * up its record and maps a code or table row to a name; none of them assigns to a record. Codes
 * that a function range-checks fall back to a placeholder or an empty text, while a bad side,
 * armour or shield row makes the .at() lookup throw.
 */
#include "battle/rules/display_texts.h"

#include "battle/state/battle_records.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/terrain.h"

#include <algorithm>
#include <array>

namespace yrk {
namespace {

const std::array<const char*, 9> kFormationCodeNames = {
    "None",  "Open Order", "Close Order", "ShieldWall", "Square",
    "Wedge", "Skirmish",   "Limbered",    "UnLimbered",
};

const std::array<const char*, 5> kAmmoTexts = {"X", "1 Shot", "Low", "Hi", "+Hi"};

const std::string& FactionName(int side) {
    return factionNames.at(static_cast<std::size_t>(side));
}

}  // namespace

std::string UnitTitle(int unit) {
    const unit_struct& u = UnitAt(unit);
    return FactionName(u.side) + " " + u.name;
}

std::string HexRowColText(int hex) {
    int row = 0;
    int column = 0;
    HexToRowCol(hex, row, column);
    return std::to_string(row) + std::to_string(column);
}

std::string BattleGroupTitle(int group) {
    const btlgroups_struct& g = GroupAt(group);
    return FactionName(g.side) + " " + g.name;
}

std::string FormationName(int code) {
    return code >= 0 && code <= 8 ? kFormationCodeNames[static_cast<std::size_t>(code)] : "";
}

std::string StrengthPercentText(int unit) {
    const unit_struct& u = UnitAt(unit);
    // Losses above the starting strength count as nothing left. The division rounds down: strength
    // 30 with 11 lost leaves 19, and 1900 / 30 shows "63%". A starting strength of 0 is caught on
    // the next line, which would otherwise divide by zero.
    const int remaining = std::max(u.strength - u.strengthLost, 0);
    const int percent = u.strength > 0 ? remaining * 100 / u.strength : 0;
    return std::to_string(percent) + "%";
}

std::string MeleeWeaponName(int unit) {
    // Must come first, because unitList is indexed below without a bounds check.
    if (!IsValidUnit(unit)) {
        return "?";
    }
    const int row = unitList[static_cast<std::size_t>(unit)].combatWeapon;
    return row == 0 ? "None" : MeleeWeaponRow(row).name;
}

std::string MissileWeaponName(int unit) {
    const int row = UnitAt(unit).missileWeapon;
    return row == 0 ? "-" : MissileWeaponRow(row).name;
}

std::string AmmoStateText(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.missileWeapon == 0) {
        return "-";
    }
    // kAmmoTexts has five entries and is indexed unchecked, so this range must grow with the
    // table.
    return u.missileAmmo >= 0 && u.missileAmmo <= 4
               ? kAmmoTexts[static_cast<std::size_t>(u.missileAmmo)]
               : "?";
}

std::string ArmourAndShieldText(int unit) {
    const unit_struct& u = UnitAt(unit);
    std::string text =
        u.armour == 0 ? "No Armor" : armorList.at(static_cast<std::size_t>(u.armour)).name;
    // A deployed pavise replaces the unit's own shield in the text; the two are not both named.
    // Row 0 adds no shield text.
    const int shield = u.missileProtection == 2 ? kPaviseShieldRow : u.shield;
    if (shield > 0) {
        text += " " + shieldList.at(static_cast<std::size_t>(shield)).name + " Shield";
    }
    return text;
}

std::string StructureLevelName(int structure) {
    if (structure < 0) {
        return "-";
    }
    const int level = StructureAt(structure).supplyLevel;
    // Levels of 2 and above all read "Hi".
    return level <= 0 ? "None" : level == 1 ? "Low" : "Hi";
}

int HexTerrainName(int hex, std::string& text) {
    const int top = GetTopTerrainCode(hex);
    // The text is cleared so that a caller reusing its string does not show the previous hex's
    // terrain; the test also guards the unchecked index below.
    if (top < 0) {
        text.clear();
        return 0;
    }
    const tecdefs_struct& t = terrainDefList[static_cast<std::size_t>(top)];
    text = t.displayText;
    return t.defenceModifier;
}

}  // namespace yrk
