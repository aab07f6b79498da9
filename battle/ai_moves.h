#pragma once

#include <vector>

namespace yrk {

// Where the computer's units and battle groups can go: destination choices, sideways shifts
// and fall backs, one-hex step plans. A group's units are its commanded units in good order
// with the leader last; group operations answer 0 without a leader or units.

// The score of the unit standing on the hex when it heads for the target hex.
int ScoreHexForObjective(int unit, int hex, int target);
// Modes of ChooseAIMoveHex.
enum AIMoveMode : int { aiMoveFollow = 1, aiMoveFallBack = 3, aiMoveToLeader = 5 };
// The reachable free hex the unit should move to now on its way from `from` to the target,
// after a ComputeMovementRange of the unit; -1 when none.
int ChooseAIMoveHex(int unit, int from, int target, int mode);
// The side's battle groups with units on the map, nearest to a spotted enemy first (99999 for
// none; equal keys with the higher index first).
void SortSideGroupsByEnemyDistance(int side, std::vector<int>& groups);
// The hex a group leader falls back to, away from the nearest enemy; -1 when none is better.
int FindGroupShiftHex(int unit);
// How the group's flanks are covered: selector 1 looks at the NE and SE neighbours, any other
// value at the SW and NW ones. 1 when the friend or enemy percentage is nonzero.
int GroupFlankCoverStats(int group, int selector, int& friendPct, int& enemyPct, int& solidPct);
// A trial one-hex step of the group in the direction (1..6); fills advanceMoveList with the
// steps and the outs with the flank cover and very rough terrain after the steps, then undoes
// everything else. Returns the number of units that can step.
int PlanGroupStep(int group, int direction, int& friendPct, int& enemyPct, int& solidPct,
                  int& roughPct);
// 1 allowed, 0 no destination, -1 the unit stands on the objective, -2 its group holds the
// objective and the move leaves firm ground (modifier -2 or more) for rougher (below -2).
int ObjectiveMoveCheck(int unit, int destination);

}  // namespace yrk
