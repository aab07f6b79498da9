#pragma once

#include <string>
#include <vector>

namespace yrk {

// The rating of the unit's armour, 1 when not positive.
int UnitArmourClass(int unit);
// 1 front, 2 flank, 3 rear; -1 when defenderHex is not a neighbour of attackerHex.
int AttackDirection(int attacker, int defender, int attackerHex, int defenderHex);
// +1 the defender stands behind stakes facing the attacker, -1 the attacker behind stakes facing
// the defender, else 0.
int StakesSide(int attacker, int defender);
// The same for an attacker on attackerHex and a defender on defenderHex.
int StakesSideOfHexes(int attackerHex, int defenderHex);
// Friends on the unit's N and S neighbours: +1 each while the unit is Ready or Disrupted, else -1.
int SupportCount(int unit);
// The odds column 0..7 of two strengths, with its text and the ratio.
int OddsColumn(int attackStrength, int defendStrength, std::string& text, float& ratio);
// Resolves (execute) or previews a close combat from fromHex (-1: the attacker's own hex);
// returns the attack direction 1..3, 0 for a bad index or hexes that are not adjacent.
int ResolveCloseCombat(bool execute, int attacker, int defender, bool charge, int fromHex);
// Applies a close-combat results cell to both units.
void ApplyCloseCombatResult(const std::string& code, int attacker, int defender);
// Whether the winner of a close combat may advance into the hex.
bool CanEnterHex(int unit, int hex);
// Turns the unit about (an ordered turn) when toHex lies behind its front as seen from fromHex.
void TurnToFaceHex(int unit, int fromHex, int toHex);
// The Ready adjacent enemies facing the unit that may counter-attack it; returns their count.
int ListCounterAttackers(int unit, std::vector<int>& out);
// Refills the unit's adjacentEnemies (direction order); -5 bad index, -99 it may not attack.
int ListAdjacentEnemies(int unit);

}  // namespace yrk
