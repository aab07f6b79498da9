#pragma once

namespace yrk {

// Whether a battle group may carry out an order. The percentages are those of the group's last
// UpdateBattleGroupStats; a group is committed when it has advanced or holds.

// 1, or -1 not routed, -2 no leader (not-broken list), -3 the leader has spent action points,
// -4 the group has tried a rally in this segment.
int CanGroupRally(int group);
// The segment's event list holds a rally attempt of the group.
bool GroupRallyTriedThisSegment(int group);
// Marks the logged event as the group's rally attempt: its first reserved word, which saved
// games keep and nothing else reads, carries the group plus one.
void MarkGroupRallyAttempt(int event, int group);
bool CanGroupCharge(int group);
bool CanGroupAttack(int group);
bool CanGroupFire(int group);
// 1, or -1 routed or broken, -2 committed, -9 all heavy guns, -3 no leader, -4 fewer than two
// units, -5 an enemy in good order nearer than 3, -6 over 75% fatigued, -7 on rough terrain.
int CanGroupRegroup(int group);
// 1, or -1 routed or broken, -2 advanced, -3 holding, -9 all heavy guns, -4 no leader, -5/-6/-7
// over half adjacent to the enemy / fatigued / disrupted, -8 no unit may change formation.
int CanGroupChangeFormation(int group);
bool CanGroupHold(int group);
// True without a leader or when every unit in good order and commanded is a heavy gun.
bool IsGroupAllHeavyGuns(int group);

// Percentage of the group's commanded units in good order on terrain whose defence modifier lies
// outside -2..2, respectively below -6; 0 without a leader.
int GroupRoughTerrainPercent(int group);
int GroupVeryRoughTerrainPercent(int group);

// Moves the unit silently along the path of the last path search to the destination, passing
// through occupied hexes without disturbing them; 0 for an invalid unit, else 1.
int MoveUnitAlongPath(int unit, int destination);

}  // namespace yrk
