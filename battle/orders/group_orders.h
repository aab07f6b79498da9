#pragma once

#include <vector>

namespace yrk {

class WindowServices;

// The group advances towards the hex (or a target it chooses when -1): one hex as a body, or
// along a path around a near obstacle. With execute 0 nothing moves and the answer tells
// whether it could: the number of units that would step, or the path trial's answer.
int GroupAdvance(WindowServices& form, int group, int hex, int execute);
// The group attacks (or charges) the enemy group, or the one it chooses when -1: its units move
// into contact in simultaneous passes, then each attacks its best adjacent target. False
// without units in good order or a target group.
bool BattleGroupAttack(WindowServices& form, int group, int charge, int fromComputer,
                       int targetGroup);
// The group falls back away from the enemy; with execute 0 a trial that changes nothing and
// answers nonzero when it could.
int GroupFallBack(WindowServices& form, int group, int execute);

// The "Fire" group button: every able unit of the selected unit's group fires at its best
// target; the number of shots.
int BattleGroupFire(WindowServices& form);
// Whether BattleGroupFire of the group fires a shot: an able unit of it finds a best target
// among its fire targets as listed now.
bool GroupHasFireTargetToChoose(int group);
// Every unit of the group next to an enemy attacks where it stands; false without units in good
// order.
bool BattleGroupCloseCombat(WindowServices& form, int group);
// The group's units close up on the leader in two passes; the group holds and is steady again.
void RegroupBattleGroup(WindowServices& form, int group);

// The directions a straight group step from the leader's hex towards the target tries, in order.
std::vector<int> GroupStepDirections(int from, int target);

// The advance and fall-back availability tests, by trial runs of the orders.
bool CanGroupAdvance(int group);
bool CanGroupFallBack(int group);

// A rally attempt of a routed battle group; a failure may break it.
void RallyBattleGroup(WindowServices& form, int group);

}  // namespace yrk
