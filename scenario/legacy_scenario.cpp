/*
 * Rewrites the values that older scenario files store into the numbering used today. Equipment
 * rows and unit symbols go through lookup tables, hex references and empty markers are shifted or
 * replaced, and battle groups are rebuilt from their names. The conversions change records in
 * place and keep no mark of having run: a second ConvertBefore300 would lower the hex references
 * again, and a second ConvertBefore302 would swap troop classes 3 and 4 back.
 */
#include "scenario/legacy_scenario.h"

#include "scenario/editor_data.h"
#include "scenario/record_operations.h"

#include <cctype>

namespace cwr {

// Both columns hold even numbers only, so ConvertLegacyFacing has to come first for a mirrored
// symbol: 87 becomes 86 with facing 1, and then 0. No new symbol is also an old one, so no result
// is mapped on again.
const std::array<SymbolRemapPair, 26> stockUnitSymbolRemap{{
    {86, 0},  {38, 36},  {12, 8},   {52, 8},  {34, 48},  {6, 48},  {64, 48}, {18, 50},   {20, 50},
    {68, 50}, {24, 8},   {30, 26},  {32, 28}, {58, 28},  {54, 28}, {56, 48}, {44, 66},   {40, 22},
    {84, 82}, {104, 14}, {116, 14}, {74, 72}, {106, 72}, {90, 88}, {94, 92}, {102, 100},
}};

namespace {

// The 63000 of old files marks an empty layer.
constexpr int legacyEmptyWord = 63000;
// Keeps units already given a new group from matching a later name.
constexpr int movedGroupOffset = 100;

// The new row of each old row; rows beyond the table stay.
template <std::size_t N>
int Renumber(const std::array<int, N>& newRows, int row) {
    return row >= 0 && row < static_cast<int>(N) ? newRows[static_cast<std::size_t>(row)] : row;
}

int LegacyLayer(int word) {
    return word == legacyEmptyWord ? -1 : word;
}

int LegacyMarker(int word) {
    // Unlike a layer, a marker word of 0 also means none.
    return word == 0 || word == legacyEmptyWord ? -1 : word;
}

std::string UpperFileNamePart(const std::string& name) {
    const std::size_t cut = name.find_last_of("\\/:");
    std::string part = cut == std::string::npos ? name : name.substr(cut + 1);
    for (char& c : part) {
        // std::toupper is undefined for a negative char value, hence the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return part;
}

}  // namespace

int RenumberLegacyArmour(int row) {
    // Old rows 1 and 2 share new row 1, and 3 and 4 share row 2, so the old row cannot be
    // recovered.
    static constexpr std::array<int, 8> newRows{0, 1, 1, 2, 2, 3, 4, 5};
    return Renumber(newRows, row);
}

int RenumberLegacyCombatWeapon(int row) {
    static constexpr std::array<int, 20> newRows{1,  0, 3, 3, 10, 10, 6, 4, 4, 4,
                                                 11, 5, 2, 2, 2,  6,  6, 7, 8, 13};
    return Renumber(newRows, row);
}

int RenumberLegacyMissileWeapon(int row) {
    static constexpr std::array<int, 16> newRows{0, 3, 3, 4, 2,  2,  1,  5,
                                                 7, 8, 7, 9, 10, 11, 12, 13};
    return Renumber(newRows, row);
}

void ConvertLegacyFacing(unit_struct& unit) {
    unit.facing = 0;
    unit.personalitySymbol = -1;
    // Symbol 13, for example, becomes 12 with facing 1, while 12 keeps facing 0.
    if ((unit.symbolIndex & 1) != 0) {
        unit.facing = 1;
        unit.symbolIndex -= 1;
    }
}

std::string ConvertLegacyUnitSetName(const std::string& name) {
    return UpperFileNamePart(name) == "R2U" ? "yrkSym" : name;
}

void ConvertBefore300(EditorBattle& battle) {
    for (hextype_struct& hex : battle.hexList) {
        // A stored 0 stands for no record and becomes -1; a stored 1 becomes index 0.
        --hex.mapTextIndex;
        --hex.structureIndex;
        --hex.objectiveIndex;
        --hex.unitIndex;
        hex.baseTerrain = LegacyLayer(hex.baseTerrain);
        for (int& layer : hex.overlay) {
            layer = LegacyLayer(layer);
        }
        hex.caltropsSymbol = LegacyMarker(hex.caltropsSymbol);
        hex.stakesSymbol = LegacyMarker(hex.stakesSymbol);
    }
    for (base_struct& structure : battle.structureList) {
        structure.moveCost = 1;
    }
    if (!battle.objectiveList.empty()) {
        battle.objectiveList.front().markerSymbol = battle.MarkerSymbolTable[7];
    }
    for (unit_struct& unit : battle.unitList) {
        unit.armour = RenumberLegacyArmour(unit.armour);
        unit.combatWeapon = RenumberLegacyCombatWeapon(unit.combatWeapon);
        unit.missileWeapon = RenumberLegacyMissileWeapon(unit.missileWeapon);
    }
}

void ConvertBefore302(EditorBattle& battle, const std::vector<std::string>& groupNames) {
    for (unit_struct& unit : battle.unitList) {
        if (unit.troopClass == 3) {
            unit.troopClass = 4;
        } else if (unit.troopClass == 4) {
            unit.troopClass = 3;
        }
    }
    BuildGroupsFromLegacyNames(battle, groupNames);
}

// Makes one group for each pair of name and side that has units, at its first matching unit, so no
// empty group arises. A name with units on both sides gives two groups; if these are 0 and 1,
// their units hold 100 and 101 until the second loop takes the offset off.
void BuildGroupsFromLegacyNames(EditorBattle& battle, const std::vector<std::string>& names) {
    for (int name = 0; name < static_cast<int>(names.size()); ++name) {
        for (int side = 1; side <= 2; ++side) {
            int group = -1;
            for (unit_struct& unit : battle.unitList) {
                if (unit.side != side || unit.battleGroup != name) {
                    continue;
                }
                if (group < 0) {
                    group = AddBattleGroup(battle, names[static_cast<std::size_t>(name)], side);
                }
                unit.battleGroup = group + movedGroupOffset;
            }
        }
    }
    // A unit whose stored group matches no name stays in the battle without a group.
    for (unit_struct& unit : battle.unitList) {
        unit.battleGroup =
            unit.battleGroup >= movedGroupOffset ? unit.battleGroup - movedGroupOffset : -1;
    }
    for (btlgroups_struct& group : battle.battleGroupList) {
        group.disposition = 1;
    }
    if (battle.objectiveList.empty()) {
        return;
    }
    // Every group starts with disposition 1; a side with a unit on the first objective's hex gets
    // 2 for all its groups.
    const int objectiveHex = battle.objectiveList.front().hexIndex;
    for (const unit_struct& unit : battle.unitList) {
        if (unit.hexIndex != objectiveHex) {
            continue;
        }
        for (btlgroups_struct& group : battle.battleGroupList) {
            if (group.side == unit.side) {
                group.disposition = 2;
            }
        }
    }
}

void BuildGroupsFromLegacyNames(const std::vector<std::string>& names) {
    BuildGroupsFromLegacyNames(currentBattle, names);
}

// Symbols are compared whatever unit set the battle uses, so the call belongs only to battles with
// the stock set.
void RemapDefaultUnitSymbols(EditorBattle& battle) {
    for (unit_struct& unit : battle.unitList) {
        for (const SymbolRemapPair& pair : stockUnitSymbolRemap) {
            if (unit.symbolIndex == pair.oldSymbol) {
                unit.symbolIndex = pair.newSymbol;
                break;
            }
        }
    }
}

void RemapDefaultUnitSymbols() {
    RemapDefaultUnitSymbols(currentBattle);
}

}  // namespace cwr
