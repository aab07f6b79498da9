/*
 * Turns battle groups and units into rows of display text for the order of battle and the
 * reinforcement schedule. Some functions pick indices, such as a side's groups, a group's units or
 * a side's units still to come, and others turn one index into the cells of its row, so rows
 * follow the order of the index list. Nothing is kept between calls: each reads the shared battle
 * records afresh, and building a group's row also refreshes that group's statistics. Where
 * IsInfoHidden says so, certain cells give "?" or a vaguer word instead of the value.
 */
#include "game_window/report_texts.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/melee_strength.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"

#include <utility>

namespace yrk {

namespace {

// The name at a code's place in a table, empty outside it.
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int code) {
    // The range test comes before the cast because a negative code would turn into a huge index.
    // With 7 names, codes 0 to 6 are looked up and 7 gives an empty text.
    return code >= 0 && code < static_cast<int>(N) ? names[static_cast<std::size_t>(code)] : "";
}

// "-" for 0, else the number (no "%").
std::string DashForZero(int value) {
    return value == 0 ? "-" : std::to_string(value);
}

std::string UnitKindName(int unit) {
    static const std::array<const char*, 7> kinds{"",        "Infantry",  "Cavalry",     "Supply",
                                                  "Missile", "Artillery", "Mntd Missile"};
    return NameOf(kinds, GetUnitCategory(unit));
}

// The class, hidden for Militia, Veteran and Elite units whose values are hidden.
std::string ClassText(const unit_struct& u, bool hidden) {
    // Peasant, Noble and Hero are shown even for a hidden unit.
    const bool hideable = u.troopClass == 1 || u.troopClass == 2 || u.troopClass == 4;
    return hidden && hideable ? "?" : TroopClassName(u.troopClass);
}

// Unlike NameOf, a status outside the table gives "?", which is what a unit still to arrive gets,
// as its status is negative.
std::string StatusText(int status) {
    static const std::array<const char*, 6> names{"X",        "Ready", "Disrupt",
                                                  "Disorder", "Rout",  "Broken"};
    return status >= 0 && status <= 5 ? names[static_cast<std::size_t>(status)] : "?";
}

}  // namespace

std::string TroopClassName(int troopClass) {
    static const std::array<const char*, 6> names{"Peasant", "Militia", "Veteran",
                                                  "Noble",   "Elite",   "Hero"};
    return NameOf(names, troopClass);
}

std::vector<int> OrderOfBattleGroups(int side) {
    std::vector<int> groups;
    for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
        // Groups without members are left out, so a place in the result is not a group index;
        // callers must use the stored value.
        if (battleGroupList[g].side == side && !battleGroupList[g].members.empty()) {
            groups.push_back(static_cast<int>(g));
        }
    }
    return groups;
}

std::vector<std::string> OrderOfBattleGroupRow(int group) {
    static const std::array<const char*, 7> kinds{" Mixed",  "Infantry",  "Cavalry",     "Supply",
                                                  "Missile", "Artillery", "Mntd Missile"};
    std::vector<int> members;
    const int leader = ListGroupUnits(group, -1, members, 1);
    // The statistics are refreshed before the group's record is read for the cells below. From the
    // listing above only the leader is used, and a negative leader shows as "-".
    UpdateBattleGroupStats(group, false, true);
    const bool hidden = IsInfoHidden(-1, group);
    const btlgroups_struct& g = GroupAt(group);

    // Routed and Broken are tested before hidden, so they show for both sides, while a hidden
    // group in another state reads "Stable", even when it is wavering. For a visible group in
    // state 1 with break point 40, a mean morale of 71 is "Solid" and 70 is still "Stable".
    std::string status;
    if (g.GroupState == 3) {
        status = "Routed";
    } else if (g.GroupState == 4) {
        status = "Broken";
    } else if (hidden) {
        status = "Stable";
    } else if (g.GroupState == 1) {
        status = g.breakPoint + 30 < g.meanMorale ? "Solid" : "Stable";
    } else if (g.GroupState == 2) {
        status = "Wavering";
    }

    std::string leaderText = "-";
    if (leader >= 0) {
        const unit_struct& l = UnitAt(leader);
        leaderText = l.name + (hidden ? std::string(" (?/?)")
                                      : " (" + std::to_string(l.commandRating) + "/" +
                                            std::to_string(l.commandRange) + ")");
    }
    return {g.name,
            NameOf(kinds, g.dominantType),
            status,
            std::to_string(g.strengthPct) + "%",
            hidden ? "?/?" : std::to_string(g.meanMorale) + "/" + std::to_string(g.breakPoint),
            hidden ? "?" : DashForZero(g.fatiguedPct),
            DashForZero(g.disruptedPct),
            DashForZero(g.outOfFormationPct),
            leaderText};
}

std::vector<int> OrderOfBattleUnits(int group) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 1);
    // Exchanges the first and last units when the group has a leader, so {4, 7, 9} becomes {9, 7,
    // 4}. The test for an empty list is needed because front() and back() have no meaning there.
    if (leader >= 0 && !units.empty()) {
        std::swap(units.front(), units.back());
    }
    return units;
}

std::vector<std::string> OrderOfBattleUnitRow(int unit) {
    const unit_struct& u = UnitAt(unit);
    const bool hidden = IsInfoHidden(unit, -1);
    // An eliminated unit returns early, before strength and fire are computed. Both returns must
    // keep the same 15 cells in the same order, or the columns of the grid would no longer match.
    if (u.status == statusEliminated) {
        return {u.name,
                UnitKindName(unit),
                ClassText(u, hidden),
                "X",
                "-",
                "-",
                "-",
                MeleeWeaponName(unit),
                ArmourAndShieldText(unit),
                "-",
                MissileWeaponName(unit),
                AmmoStateText(unit),
                std::to_string(u.victoryValue),
                "-",
                "-"};
    }
    // ComputeMeleeStrength needs a variable for raw, but only its return value is shown. A fire
    // column of -1 means the unit has no fire to show: the fire cell becomes "-" and the
    // ammunition "n/a", whereas column 0 is still printed.
    float raw = 0.0f;
    const int melee = ComputeMeleeStrength(unit, 0, raw);
    const int fire = ComputeFireColumn(unit, 0, true);
    std::string ammo = "n/a";
    if (fire != -1) {
        ammo = hidden ? "?" : AmmoStateText(unit);
    }
    std::string supply = "-";
    if (u.unitType == 3) {
        supply = hidden ? "?" : std::to_string(u.supplyLevel);
    }
    // A unit still to come is seen by nobody, whatever its spotted mark.
    const bool hexHidden = hidden && (u.spotted == 0 || !IsOnMap(u));
    // Fatigue is shown in steps of 25, so 3 gives "75%". The formation depends on the spotted mark
    // alone, not on hidden.
    return {u.name,
            UnitKindName(unit),
            ClassText(u, hidden),
            StatusText(u.status),
            StrengthPercentText(unit),
            hidden ? "?" : std::to_string(u.morale),
            hidden ? "?" : std::to_string(u.fatigue * 25) + "%",
            std::to_string(melee) + " " + MeleeWeaponName(unit),
            std::to_string(UnitArmourClass(unit)) + " (" + ArmourAndShieldText(unit) + ")",
            u.spotted != 0 ? GetFormationName(unit) : "?",
            fire == -1 ? "-" : std::to_string(fire) + " (" + MissileWeaponName(unit) + ")",
            ammo,
            std::to_string(u.victoryValue),
            supply,
            hexHidden ? "?" : HexRowColText(u.hexIndex)};
}

std::vector<int> ReinforcementUnits(int side) {
    std::vector<int> units;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        // A negative status marks a unit that has not arrived. The result keeps the order of
        // unitList and is not sorted by turn.
        if (unitList[i].side == side && unitList[i].status < 0) {
            units.push_back(static_cast<int>(i));
        }
    }
    return units;
}

// Later tests override earlier ones: an infantry unit with a missile weapon reads "Missile", and
// if it also leads its group it reads "Leader". A battle group that is not valid leaves the last
// cell empty.
std::vector<std::string> ReinforcementRow(int unit, bool hideTurn) {
    static const std::array<const char*, 4> types{"", "Infantry", "Cavalry", "Supply"};
    const unit_struct& u = UnitAt(unit);
    std::string type = NameOf(types, u.unitType);
    if (u.missileWeapon != 0) {
        type = "Missile";
    }
    if (u.isGroupLeader != 0) {
        type = "Leader";
    }
    const std::string group = IsValidGroup(u.battleGroup) ? GroupAt(u.battleGroup).name : "";
    return {u.name, hideTurn ? "?" : std::to_string(u.activationTurn), type,
            TroopClassName(u.troopClass), group};
}

}  // namespace yrk
