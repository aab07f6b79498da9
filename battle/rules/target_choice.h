#pragma once

#include "battle/state/battle_records.h"

#include <vector>

namespace yrk {

// The unit lists, nearest-enemy queries, group geometry and target choices with which the
// computer opponent and the player's best-target and battle-group orders pick their targets.
// Apart from the unit lists and marks named, they change nothing; every preview overwrites
// combatData. Ties are broken by C run-time rolls.

// Each empties the out list, fills it in unit order and returns its length.
// The group's commanded units in good order with a fire column above 0 (ammunition not needed).
int ListGroupUnitsAbleToFire(int group, std::vector<int>& out);
// The side's units on the map with a missile weapon that is not a heavy gun, Ready or
// Disrupted, that have not fired at an opportunity.
int ListSideMissileUnits(int side, std::vector<int>& out);
// The side's Ready heavy guns with a commanding leader.
int ListReadyArtilleryUnits(int side, std::vector<int>& out);
// The side's units on the map out of command.
int ListUnitsOutOfCommand(int side, std::vector<int>& out);

// The smallest range from the hex to an enemy on the map (of the group when group >= 0);
// 99999 when none.
int GetRangeToNearestEnemy(int side, int hex, int group);
// The hex of the nearest enemy group leader on the map (earliest on ties); -1 when none.
int FindNearestEnemyLeaderHex(int unit);

// The hex at the centre of the group's commanded units; -1 when none.
int GetGroupCentreHex(int group);
// The enemy group with most units in the rows the group's units span (lowest index on ties) and
// its centre hex; -1 and -1 when none.
int FindOpposingGroupCentre(int group, int& enemyGroup);

// The enemy unit to fire at, -1 when none; refills fireTargets and clears the fire marks.
int ChooseFireTarget(int unit);
// Whether ChooseFireTarget finds a target among the unit's fire targets as they are listed now
// (by its last selection or statistics pass); draws nothing and lists nothing anew.
bool HasFireTargetToChoose(int unit);
// The attack score of the pair from a close-combat preview.
int ScoreMeleeTarget(int attacker, int defender, int charge);
// The same with the fight judged from fromHex (-1: the attacker's own hex).
int ScoreMeleeTargetFrom(int attacker, int defender, int charge, int fromHex);
// The adjacent enemy to attack, -1 when none; behind is 1 when it stands behind the unit.
int ChooseMeleeTarget(int unit, int& behind);
// The score of attacking from the hex: -99 for an occupied hex, -1 with no enemy around it.
int ScoreAttackHex(int unit, int hex);
// The free reachable hex to attack from (enemies of the group around it when group >= 0), -1
// when none or the unit stands in an enemy zone of control; refills the unit's
// attackCandidates and attackHexes and leaves its movement-range marks.
int ChooseAttackHex(int unit, int group);
// The free reachable hex nearest to the enemy (of the group when group >= 0), never next to an
// enemy unless contact is allowed; -1 when none is nearer than where the unit stands.
int ChooseApproachHex(int unit, int group, int contact);
// The enemy to charge, -1 when none, with the charge path to it; refills chargeTargets.
int ChooseChargeTarget(int unit, std::vector<move_path_struct>& path);
// The enemy battle group to attack, -1 when none.
int ChooseEnemyGroupTarget(int group);
// Whether ChooseEnemyGroupTarget finds a group; takes no draw from the battle.
bool HasEnemyGroupTarget(int group);

}  // namespace yrk
