#pragma once

#include <vector>

namespace cwr {

// Unit counts of the group last counted by CountGroupUnitTypes.
extern int groupInfantryCount;
extern int groupCavalryCount;
extern int groupSupplyCount;
extern int groupArtilleryCount;
extern int groupMissileCount;
extern int groupShieldwallCount;
extern int groupSquareCount;
// The units of the group last counted, its best-rated leader first.
extern std::vector<int> SelectedUnits;

// The first group of the side; -1 when the side has none.
int FirstBattleGroupOfSide(int side);

// Counts the group's units by kind into the group counters and fills SelectedUnits with the
// roster of the group's first unit (that unit's side only); no unit empties it.
void CountGroupUnitTypes(int group);

// Raises every group that holds a unit of the side to at least point (below 0 counts as 30,
// above 70 as 70); groups without units of the side stay.
void RaiseBreakPointsOfSide(int side, int point);

}  // namespace cwr
