/*
 * Edits the records of a battle and keeps its hexes in step with them. A unit names its hex by
 * hexIndex and the hex names the unit by its place in unitList, so whatever moves units in the
 * list must renew those places. Deleting and sorting do so and yield a table from old to new
 * indices, which goes to TellUnitsRenumbered when the open battle changes. Overloads taking an
 * EditorBattle work on any battle, while the short forms pass currentBattle.
 */
#include "scenario/record_operations.h"

#include "scenario/battle_groups.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/unit_ratings.h"

#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace cwr {

namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// An index the caller vouches for, checked all the same.
template <typename List>
std::size_t Checked(const List& list, int index) {
    // erase checks nothing itself, so a bad index must be stopped before it becomes an iterator.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        throw std::out_of_range("record index out of range");
    }
    return At(index);
}

}  // namespace

hextype_struct EmptyHex(int baseTerrain) {
    hextype_struct hex;
    hex.baseTerrain = baseTerrain;
    hex.overlay.fill(-1);
    hex.unitIndex = -1;
    hex.structureIndex = -1;
    hex.mapTextIndex = -1;
    hex.objectiveIndex = -1;
    hex.reinforcementMarker = -1;
    hex.caltropsSymbol = -1;
    hex.stakesSymbol = -1;
    return hex;
}

int AddBattleGroup(EditorBattle& battle, const std::string& name, int side) {
    btlgroups_struct group;
    group.name = name;
    group.side = side;
    group.disposition = 1;
    group.breakPoint = 30;
    group.releaseMorale = 15;
    group.releaseProximity = 1;
    group.formation = {2, 2, 6, 8, 0, 0, 0, 0, 0};
    group.iconFile = "default.bmp";
    battle.battleGroupList.push_back(std::move(group));
    return static_cast<int>(battle.battleGroupList.size()) - 1;
}

int AddBattleGroup(const std::string& name, int side) {
    return AddBattleGroup(currentBattle, name, side);
}

// A late unit whose hex has no marker is passed over and the search goes on. Side 1 uses entry 5
// and side 2 entry 6; a marker found also overwrites the entry.
int ReinforcementMarkerOfSide(EditorBattle& battle, int side) {
    int& entry = battle.MarkerSymbolTable.at(At(4 + side));
    for (const unit_struct& unit : battle.unitList) {
        if (unit.side != side || unit.activationTurn <= 1) {
            continue;
        }
        const int marker = battle.hexList.at(At(unit.hexIndex)).reinforcementMarker;
        if (marker >= 0) {
            entry = marker;
            return marker;
        }
    }
    return entry;
}

int ReinforcementMarkerOfSide(int side) {
    return ReinforcementMarkerOfSide(currentBattle, side);
}

// Only groups that a unit of the side belongs to count. Break points 45 and 90 give 45, 90 alone
// gives 70, and a lowest of -5 gives 30.
int LowestBreakPointOfSide(const EditorBattle& battle, int side) {
    const int groups = static_cast<int>(battle.battleGroupList.size());
    bool found = false;
    int lowest = 0;
    for (const unit_struct& unit : battle.unitList) {
        if (unit.side != side || unit.battleGroup < 0 || unit.battleGroup >= groups) {
            continue;
        }
        const int value = battle.battleGroupList[At(unit.battleGroup)].breakPoint;
        if (!found || value < lowest) {
            lowest = value;
            found = true;
        }
    }
    if (!found) {
        return 70;
    }
    if (lowest < 0) {
        return 30;
    }
    return lowest > 70 ? 70 : lowest;
}

int LowestBreakPointOfSide(int side) {
    return LowestBreakPointOfSide(currentBattle, side);
}

bool AllocateHexes(EditorBattle& battle, int count) {
    try {
        // A hex of zeros is not an empty one, since index 0 names the first unit; callers fill in
        // EmptyHex or real records afterwards. A negative count gives an empty list.
        battle.hexList.assign(At(count < 0 ? 0 : count), hextype_struct{});
    } catch (const std::bad_alloc&) {
        battle.hexList.clear();
        return false;
    }
    return true;
}

bool AllocateHexes(int count) {
    return AllocateHexes(currentBattle, count);
}

// Replaces the former content, so the clipboard never holds more than one unit.
void CopyUnitToClipboard(int unit) {
    unitClipboard.assign(1, unitList.at(At(unit)));
}

void CopyUnitRecord(int source, int target) {
    unitList.at(At(target)) = unitList.at(At(source));
}

void DeleteUnit(int unit) {
    // The hex has to be found through the unit before the erase, while the index still names it.
    hextype_struct& hex = hexList.at(At(unitList.at(At(unit)).hexIndex));
    hex.unitIndex = -1;
    hex.reinforcementMarker = -1;
    hex.stakesSymbol = -1;
    unitList.erase(unitList.begin() + Checked(unitList, unit));
    // Units before the erased place did not move, so their hexes are still right.
    for (int i = unit; i < static_cast<int>(unitList.size()); ++i) {
        hexList.at(At(unitList[At(i)].hexIndex)).unitIndex = i;
    }
    // One entry for each unit before the deletion: removing unit 1 of three gives 0, -1, 1.
    std::vector<int> newIndexOfOld(unitList.size() + 1);
    for (int i = 0; i < static_cast<int>(newIndexOfOld.size()); ++i) {
        newIndexOfOld[At(i)] = i < unit ? i : i == unit ? -1 : i - 1;
    }
    TellUnitsRenumbered(newIndexOfOld);
}

void DeleteStructure(int structure) {
    structureList.erase(structureList.begin() + Checked(structureList, structure));
    for (hextype_struct& hex : hexList) {
        // After structure 2 is removed, a hex naming 3 names 2, and one naming 2 names none.
        if (hex.structureIndex > structure) {
            --hex.structureIndex;
        } else if (hex.structureIndex == structure) {
            hex.structureIndex = -1;
        }
    }
}

void RemoveObjective(int objective) {
    hexList.at(At(objectiveList.at(At(objective)).hexIndex)).objectiveIndex = -1;
    // The size is taken before the clear because it bounds the indices to reset: the whole list
    // goes, so hexes of the other objectives must let go as well.
    const int removed = static_cast<int>(objectiveList.size());
    objectiveList.clear();
    for (hextype_struct& hex : hexList) {
        if (hex.objectiveIndex >= 0 && hex.objectiveIndex < removed) {
            hex.objectiveIndex = -1;
        }
    }
}

int PasteUnitAtHex(int hex) {
    if (unitClipboard.empty()) {
        return -1;
    }
    // A hex outside the map throws here, before the list is touched.
    hextype_struct& target = hexList.at(At(hex));
    unit_struct unit = unitClipboard.front();
    unit.hexIndex = hex;
    // The clipboard outlives the battle it was filled in: the unit joins a group of its own side
    // in this one.
    const bool ownGroup = unit.battleGroup >= 0 &&
                          unit.battleGroup < static_cast<int>(battleGroupList.size()) &&
                          battleGroupList[At(unit.battleGroup)].side == unit.side;
    if (!ownGroup) {
        unit.battleGroup = FirstBattleGroupOfSide(unit.side);
    }
    // It arrives by this battle's last turn.
    if (maxTurns >= 1 && unit.activationTurn > maxTurns) {
        // With 12 turns, a unit due on turn 15 arrives on turn 12. A maxTurns below 1 sets no
        // limit.
        unit.activationTurn = maxTurns;
    }
    const int index = static_cast<int>(unitList.size());
    target.unitIndex = index;
    target.stakesSymbol = -1;  // none, as a file read back gives it
    if (unit.missileProtection == 1) {
        // Entries 10 and 11 hold the stakes markers of side 1 and side 2.
        target.stakesSymbol = MarkerSymbolTable[unit.side == 1 ? 10 : 11];
    }
    unitList.push_back(std::move(unit));
    return index;
}

void SwapUnits(int a, int b) {
    std::swap(unitList.at(At(a)), unitList.at(At(b)));
}

std::vector<int> SortUnitsOf(EditorBattle& battle) {
    std::vector<unit_struct>& units = battle.unitList;
    const int count = static_cast<int>(units.size());
    std::vector<int> weight(At(count));
    for (int i = 0; i < count; ++i) {
        const unit_struct& unit = units[At(i)];
        // A leader rated 7 weighs 70 and stands ahead of an ordinary unit rated 40 in the same
        // group.
        weight[At(i)] = UnitCombatRating(unit) * (unit.isGroupLeader != 0 ? 10 : 1);
    }
    const auto before = [&](int a, int b) {
        const unit_struct& ua = units[At(a)];
        const unit_struct& ub = units[At(b)];
        if (ua.side != ub.side) {
            return ua.side < ub.side;
        }
        if (ua.battleGroup != ub.battleGroup) {
            return ua.battleGroup < ub.battleGroup;
        }
        return weight[At(a)] > weight[At(b)];
    };
    // The unit each place held before the sort.
    std::vector<int> origin(At(count));
    for (int i = 0; i < count; ++i) {
        origin[At(i)] = i;
    }
    // If no unit belongs before its left neighbour the list is in order, and one pass replaces the
    // quadratic sort.
    bool sorted = true;
    for (int i = 0; i + 1 < count && sorted; ++i) {
        sorted = !before(i + 1, i);
    }
    // The selection sort leaves units already in order where they stand.
    for (int i = 0; !sorted && i + 1 < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            // Equal units do not displace the best so far, yet the swap can still reorder them:
            // weights 5, 5, 9 become 9, 5, 5 with the two fives exchanged.
            if (before(j, best)) {
                best = j;
            }
        }
        std::swap(units.at(At(best)), units.at(At(i)));
        // weight and origin move with the units, because before() looks weights up by current
        // place.
        std::swap(weight[At(best)], weight[At(i)]);
        std::swap(origin[At(best)], origin[At(i)]);
    }
    // All links are cleared first, so a hex that no unit names ends up with none.
    for (hextype_struct& hex : battle.hexList) {
        hex.unitIndex = -1;
    }
    std::vector<int> newIndexOfOld(At(count));
    for (int i = 0; i < count; ++i) {
        battle.hexList.at(At(units[At(i)].hexIndex)).unitIndex = i;
        // Inverts origin: if the places now hold old units 2, 0, 1, the result is 1, 2, 0.
        newIndexOfOld[At(origin[At(i)])] = i;
    }
    return newIndexOfOld;
}

void SortUnits() {
    TellUnitsRenumbered(SortUnitsOf(currentBattle));
}

// Stops at the first match, so it is cheaper than CountUnitsOfSide when only presence matters.
int SideHasUnits(int side) {
    for (const unit_struct& unit : unitList) {
        if (unit.side == side) {
            return 1;
        }
    }
    return 0;
}

int CountUnitsOfSide(int side) {
    int count = 0;
    for (const unit_struct& unit : unitList) {
        count += unit.side == side ? 1 : 0;
    }
    return count;
}

}  // namespace cwr
