/*
 * Derives the ratings, texts and formation abilities of a unit from its record and the equipment
 * lists and tables it points into. Nothing is stored: each call looks the rows up afresh, so a
 * change to a unit or a list shows at the next call. The index versions find the record in
 * unitList or presetList and pass it on to the record versions or read its row directly. Most
 * lookups use at(), so a bad index throws std::out_of_range.
 */
#include "scenario/unit_ratings.h"

#include "scenario/combat_tables.h"
#include "scenario/editor_data.h"
#include "scenario/equipment_catalogue.h"

#include <cmath>

namespace cwr {

namespace {

const unit_struct& UnitOrPreset(int index, bool fromPresets) {
    // A negative index becomes a huge std::size_t in the cast, so at() throws for it as well.
    const std::vector<unit_struct>& list = fromPresets ? presetList : unitList;
    return list.at(static_cast<std::size_t>(index));
}

const unit_struct& UnitAt(int unit) {
    return unitList.at(static_cast<std::size_t>(unit));
}

const msl_wpns_struct& MissileRowOf(const unit_struct& unit) {
    return missileWeaponList.at(static_cast<std::size_t>(unit.missileWeapon));
}

// floor(s x 0.05 x T x 0.1 + 0.5) in single precision, as the counters show it.
int RatingOf(int strength, int tableValue) {
    // Strength 15 with table value 25 gives 18.75, then 1.875, and adding 0.5 before the floor
    // makes 2. Strength 10 with value 10 gives exactly 0.5 and rounds up to 1.
    const float p = static_cast<float>(strength * 0.05 * tableValue);
    const float tenth = static_cast<float>(p * 0.1);
    return static_cast<int>(std::floor(static_cast<double>(tenth) + 0.5));
}

int StrengthCell(const yrk::StrengthTable& table, int row) {
    // Column 0 is the strength against armour 0; the other columns play no part in the ratings.
    return table.at(static_cast<std::size_t>(row))[0];
}

}  // namespace

int UnitCombatRating(const unit_struct& unit) {
    return RatingOf(unit.strength, StrengthCell(yrk::meleeStrengthTable, unit.combatWeapon));
}

int UnitMissileRating(const unit_struct& unit) {
    if (unit.missileWeapon == 0) {
        return -1;
    }
    // For kind 1 the unit's own strength is ignored: at strength 5 and table value 40 the rating
    // is 4, not 1.
    const int strength = MissileRowOf(unit).missileWeaponKind == 1 ? 20 : unit.strength;
    const int rating = RatingOf(strength, StrengthCell(yrk::fireStrengthTable, unit.missileWeapon));
    // Strength 1 with value 20 would round to 0; it is raised to 1 so that a unit with a missile
    // weapon still shows a rating.
    return rating < 1 ? 1 : rating;
}

int UnitCombatRating(int index, bool fromPresets) {
    return UnitCombatRating(UnitOrPreset(index, fromPresets));
}

int UnitMissileRating(int index, bool fromPresets) {
    return UnitMissileRating(UnitOrPreset(index, fromPresets));
}

int UnitArmourRating(int index, bool fromPresets) {
    return armorList.at(static_cast<std::size_t>(UnitOrPreset(index, fromPresets).armour)).rating;
}

bool HasBowClassMissileWeapon(int index, bool fromPresets) {
    // Weapon 0 is not singled out here, so row 0 of missileWeaponList has to exist even for units
    // without a missile weapon.
    return MissileRowOf(UnitOrPreset(index, fromPresets)).missileWeaponKind == 3;
}

std::string UnitCombatWeaponName(int unit) {
    const int weapon = UnitAt(unit).combatWeapon;
    return weapon == 0 ? "None" : meleeWeaponList.at(static_cast<std::size_t>(weapon)).name;
}

std::string UnitMissileWeaponName(int unit) {
    const unit_struct& u = UnitAt(unit);
    return u.missileWeapon == 0 ? "-" : MissileRowOf(u).name;
}

std::string UnitAmmoText(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.missileWeapon == 0) {
        return "-";
    }
    switch (u.missileAmmo) {
        case 0:
            return "X";
        case 1:
            return "1 Shot";
        case 2:
            return "Low";
        case 3:
            return "Hi";
        case 4:
            return "Always Hi";
        default:
            return "?";
    }
}

std::string UnitArmourText(int unit) {
    const unit_struct& u = UnitAt(unit);
    std::string text =
        u.armour == 0 ? "No Armor" : armorList.at(static_cast<std::size_t>(u.armour)).name;
    // Protection 2 takes precedence over the shield: a unit with both reads "No Armor, Pavise",
    // and its shield goes unmentioned.
    if (u.missileProtection == 2) {
        text += ", Pavise";
    } else if (u.shield > 0) {
        text += ", " + shieldList.at(static_cast<std::size_t>(u.shield)).name + " Shield";
    }
    return text;
}

std::string UnitDispositionText(int unit) {
    const int group = UnitAt(unit).battleGroup;
    // The range is tested here instead of left to at(), because a unit without a group is a normal
    // case and gets an empty text.
    if (group < 0 || group >= static_cast<int>(battleGroupList.size())) {
        return "";
    }
    switch (battleGroupList[static_cast<std::size_t>(group)].disposition) {
        case 1:
            return "Attack";
        case 2:
            return "Defend";
        case 3:
            return "Reserve";
        default:
            return "";
    }
}

int UnitTypeOf(int unit) {
    const unit_struct& u = UnitAt(unit);
    // Kind 1 is tested first, since such a weapon is also non-zero and would otherwise come out as
    // 4.
    if (MissileRowOf(u).missileWeaponKind == 1) {
        return 5;
    }
    return u.missileWeapon != 0 ? 4 : u.unitType;
}

bool IsArtilleryWeapon(int unit) {
    return MissileRowOf(UnitAt(unit)).missileWeaponKind == 1;
}

bool CanFormShieldwall(int unit) {
    const unit_struct& u = UnitAt(unit);
    // UnitTypeOf lets any missile weapon override unitType, so a unit of unitType 1 that carries
    // one fails this test.
    return UnitTypeOf(unit) == 1 && u.shield != 0 &&
           shieldList.at(static_cast<std::size_t>(u.shield)).rating > 2 && u.troopClass > 1;
}

bool CanFormSquare(int unit) {
    return UnitTypeOf(unit) == 1 && UnitAt(unit).troopClass > 1;
}

int GroupRosterOfUnit(int unit, std::vector<int>& roster) {
    roster.clear();
    const unit_struct& u = UnitAt(unit);
    std::vector<int> members;
    int leader = -1;
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const unit_struct& other = unitList[static_cast<std::size_t>(i)];
        // The group is compared as a plain number, so units of one side that share a value such as
        // -1 form one roster.
        if (other.side != u.side || other.battleGroup != u.battleGroup) {
            continue;
        }
        members.push_back(i);
        // The strict comparison keeps the earlier unit on a tie: leaders rated 3, 5 and 5 give the
        // second one.
        if (other.isGroupLeader != 0 &&
            (leader < 0 ||
             other.commandRating > unitList[static_cast<std::size_t>(leader)].commandRating)) {
            leader = i;
        }
    }
    if (leader >= 0) {
        roster.push_back(leader);
    }
    // The rest follow in unitList order: members 2, 5 and 7 with leader 5 give 5, 2, 7. Without a
    // leader, -1 matches no member and all are added.
    for (int member : members) {
        if (member != leader) {
            roster.push_back(member);
        }
    }
    return leader;
}

int GroupLeaderOfUnit(int unit) {
    std::vector<int> roster;
    return GroupRosterOfUnit(unit, roster);
}

}  // namespace cwr
