#pragma once

#include "battle/state/battle_records.h"

#include <vector>

namespace yrk {

// Refusal codes of GetMoveCost, in the order they are tested.
enum MoveRefusal : int {
    moveBlocked = -1,
    moveIntoEnemy = -2,
    moveZocToZoc = -3,
    moveStartedInZoc = -4,
    moveAfterMeleeOrSameHex = -5,
    moveElevationJump = -6,
    moveUnsteadyIntoZoc = -7,
    moveTooFewPoints = -8,
    moveCloseOrderBlocker = -9,
    moveExhausted = -20,
    moveSkirmishIntoZoc = -50,
};

// True when the step from a hex to its neighbour crosses stakes.
bool CrossesHexsideObstacle(int from, int to);
// The action points of the unit's step from a hex to a neighbour with ap points available, or a
// negative refusal code.
int GetMoveCost(int unit, int ap, int from, int to);
// 1 when the straight line is clear for the unit; 0 when the walk fails; else -1 enemy, -9
// friend in close order, -2 enemy zone of control, -3 impassable, -4 unsuitable terrain.
int CheckPathClear(int unit, int from, int to);
// 1 when every hex of the straight line is passable and suitable; -1 when the walk fails, -2
// impassable, -3 unsuitable, with the offending hex in last.
int CheckLineTerrain(int from, int to, int& last);
// 1 when every line from the group's active units to the target is clear; -1 with the blocking
// hex nearest to its own unit; -9 without a leader or active units.
int FindGroupBlockingHex(int group, int target, int& hex);
// The move path from the marks of the last path search; false (empty path) when the destination
// was not reached, the marks do not lead back to the start, or the path is 200 or more steps.
bool BuildMovePath(int start, int destination, std::vector<move_path_struct>& path);
// Sets reached, predecessor and pathCost of every hex to -1.
void ClearPathMarks();

}  // namespace yrk
