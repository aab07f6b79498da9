#pragma once

namespace yrk {

// The battle-group order tests that need no trial run of a group order.

// 1, or -1 not routed, -2 no leader that is not broken, -3 the leader has spent action points.
int CanGroupRally(int group);
// Not committed (advancing or holding) and more than 24 % of its foot and horse can charge.
bool CanGroupCharge(int group);
// Not committed and some of its foot and horse can attack.
bool CanGroupAttack(int group);
// Some of its units can fire.
bool CanGroupFire(int group);
// Steady or wavering, not committed, with a leader and a unit that has all its action points.
bool CanGroupHold(int group);
// True without a leader or when every unit in command is a heavy gun.
bool IsGroupAllHeavyGuns(int group);
// 1, or the first reason (-1..-9) why the group may not change formation.
int CanGroupChangeFormation(int group);

}  // namespace yrk
