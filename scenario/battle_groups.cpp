/*
 * Answers questions about battle groups and raises their break points, working on the shared
 * unitList and battleGroupList. A group is named by its index in battleGroupList, which units
 * carry in battleGroup. CountGroupUnitTypes leaves its results in globals that the next count
 * overwrites, so read them before counting again.
 */
#include "scenario/battle_groups.h"

#include "scenario/editor_data.h"
#include "scenario/unit_ratings.h"

namespace cwr {

int groupInfantryCount = 0;
int groupCavalryCount = 0;
int groupSupplyCount = 0;
int groupArtilleryCount = 0;
int groupMissileCount = 0;
int groupShieldwallCount = 0;
int groupSquareCount = 0;
std::vector<int> SelectedUnits;

int FirstBattleGroupOfSide(int side) {
    for (std::size_t i = 0; i < battleGroupList.size(); ++i) {
        if (battleGroupList[i].side == side) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CountGroupUnitTypes(int group) {
    groupInfantryCount = 0;
    groupCavalryCount = 0;
    groupSupplyCount = 0;
    groupArtilleryCount = 0;
    groupMissileCount = 0;
    groupShieldwallCount = 0;
    groupSquareCount = 0;
    int first = -1;
    for (std::size_t i = 0; i < unitList.size() && first < 0; ++i) {
        if (unitList[i].battleGroup == group) {
            first = static_cast<int>(i);
        }
    }
    // The counters are already zero here, so an empty group leaves no trace of the last one
    // counted.
    if (first < 0) {
        SelectedUnits.clear();
        return;
    }
    GroupRosterOfUnit(first, SelectedUnits);
    for (int unit : SelectedUnits) {
        switch (UnitTypeOf(unit)) {
            case 1:
                ++groupInfantryCount;
                // These two counts are taken besides the infantry count, so one unit can add to
                // all three.
                if (CanFormShieldwall(unit)) {
                    ++groupShieldwallCount;
                }
                if (CanFormSquare(unit)) {
                    ++groupSquareCount;
                }
                break;
            case 2:
                ++groupCavalryCount;
                break;
            case 3:
                ++groupSupplyCount;
                break;
            case 4:
                ++groupMissileCount;
                break;
            case 5:
                ++groupArtilleryCount;
                break;
            // A unit of another type stays in SelectedUnits but is counted nowhere, so the type
            // counts may add up to less than its size.
            default:
                break;
        }
    }
}

void RaiseBreakPointsOfSide(int side, int point) {
    if (point < 0) {
        point = 30;
    } else if (point > 70) {
        point = 70;
    }
    const int groups = static_cast<int>(battleGroupList.size());
    // Groups are found through their units, not by their own side field. A group met again through
    // another unit is unharmed, as the value only rises: with point 80, taken as 70, a group at 50
    // goes to 70 and one at 75 stays.
    for (const unit_struct& unit : unitList) {
        if (unit.side != side || unit.battleGroup < 0 || unit.battleGroup >= groups) {
            continue;
        }
        int& value = battleGroupList[static_cast<std::size_t>(unit.battleGroup)].breakPoint;
        if (value < point) {
            value = point;
        }
    }
}

}  // namespace cwr
