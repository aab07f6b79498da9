#pragma once

#include <vector>

namespace yrk {

// 2 for a unit of side 1, else 1.
int GetEnemySide(int unit);
// True when a neighbour of the unit's hex holds a unit of another side.
bool IsUnitAdjacentToEnemy(int unit);
// The units of another side on the hex's neighbours, of the given group unless it is -1.
int ListEnemiesAroundHex(int hex, int side, int group, std::vector<int>& out);
// The first unit of the side in good order on a neighbour of the hex, -1 when none; the
// except unit is passed over.
int FindAdjacentFriendlyUnit(int hex, int side, int except = -1);
// The mover's friend in good order on the hex's N neighbour, else its NE neighbour; -1 none.
int FindSupportingFriend(int unit, int hex, bool& sameKind);

bool IsUnitInCommand(int unit);
bool CanUnitMove(int unit);
// strength - strengthLost; a negative remainder sets strengthLost to strength and gives 0.
int GetUnitStrength(int unit);
// The next unit after the index on the map of the same side (the active side for -1), a leader
// when leadersOnly, else of the same battle group; -1 when none. Never wraps round.
int FindNextUnit(int unit, bool leadersOnly);
int FindFirstPlayerUnit();

int CountActiveUnits(int side);
// The mean morale of all the side's units (every status), truncated; 0 for a side without units.
int GetAverageMorale(int side);
void SumMorale(int side, int& sum, int& count);
bool HasPendingUnits(int side);

void ClearUnitMapFlags();
void ClearUnitMarkers();

// The hex of the nearest spotted unit of another side on the map (earliest unit on ties), -1
// when none.
int FindNearestSpottedEnemyHex(int side, int hex);

// Sort keys of SortUnitList.
enum UnitSortKey : int {
    sortByMeleeStrength = 1,
    sortByColumnsToSpottedEnemy = 2,
    sortByBattleGroup = 3,
    sortBySortKey = -1,
};
// Column distance given to a unit of a side with no spotted enemy, so that it sorts last.
constexpr int kNoSpottedEnemyDistance = 99999;
// Selection sort of a unit list by a key: descending for 1 and -1, ascending for 2 and 3; the
// first of equal keys is taken; other keys leave the order.
void SortUnitList(std::vector<int>& units, int key);

}  // namespace yrk
