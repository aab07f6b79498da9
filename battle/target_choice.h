#pragma once

#include <vector>

namespace yrk {

// The group's units (mode 3 list) whose fire column without the ammunition test is above 0.
int ListGroupUnitsAbleToFire(int group, std::vector<int>& out);
// The side's Ready heavy guns that have a commanding leader.
int ListReadyArtilleryUnits(int side, std::vector<int>& out);

// The enemy unit the unit should fire at (best previewed score within its weapon's range), -1
// when none; refills fireTargets and clears the fire marks.
int ChooseFireTarget(int unit);
// The attack score of the pair from a close-combat preview: 10 x odds column - 20, +2 against a
// group leader, +5 against a unit that can fire, +8 with a friend next to the attacker.
int ScoreMeleeTarget(int attacker, int defender, bool charge);
// The adjacent enemy to attack, -1 when none; behind is set when it stands behind the unit.
int ChooseMeleeTarget(int unit, bool& behind);
// The score of attacking from the hex: -99 occupied, -1 no enemy around it, else the mean
// score of the enemies around it with the objective and friend bonuses.
int ScoreAttackHex(int unit, int hex);
// The free reachable hex to attack from (enemies of the group unless it is -1), -1 when none;
// refills attackCandidates and attackHexes.
int ChooseAttackHex(int unit, int group);

}  // namespace yrk
