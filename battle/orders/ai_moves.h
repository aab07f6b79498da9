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
// The hex the group's leader would enter first on its way to hex (what a trial of
// MoveBattleGroupAlongPath reports), -1 when it cannot move; hex 0 is a hex like any other.
int GroupPathStepHex(int group, int hex);

// Moves the unit towards its group leader (ChooseAIMoveHex in the mode); the hex it moved to,
// -1 when it did not move.
int MoveTowardGroupLeader(int unit, int mode);
// Moves the group's leader towards the hex (or, falling back, to its shift hex) and the others
// after it, nearest first. Without execute nothing moves and the answer is 1 when the leader has
// a destination. 0 when not possible.
int ShiftBattleGroup(int group, int hex, int fallBack, int execute);
// Moves the group's leader one free reachable hex along the path to the hex and the others as
// far along their own paths as they can. Without execute: the leader's next hex (0 none).
// 1 moved, 0 no move, -1 no path.
int MoveBattleGroupAlongPath(int group, int hex, int execute);
// Brings the unit back to its commanding leader (lastTry on the second of two passes): -1
// without a leader, 0 when the move failed, 1 when it is Ready beside or nearer its leader.
int RegroupUnit(int unit, int lastTry);

}  // namespace yrk
