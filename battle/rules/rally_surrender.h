#pragma once

#include <vector>

namespace yrk {

// Whether the attacked unit gives itself up to the enemy (ends in a morale check).
bool WouldSurrender(int unit, int enemy);
// The free neighbouring hexes the defender could evade into; a negative reason when it cannot.
int ListEvadeHexes(int attacker, int defender, int direction, std::vector<int>& out);
// Moves the unit to a random hex of the list; 0 for an empty list, else 1.
int EvadeToRandomHex(int unit, const std::vector<int>& hexes);
// 1 when the defender evades the attack (out holds its evade hexes), else 0 or a negative reason.
int TryEvadeAttack(int attacker, int defender, bool charge, int direction, std::vector<int>& out);
// A routed Veteran or better with action points and no failed rally, in a steady or wavering
// group.
bool IsRallyCandidate(int unit);
// Spends an attempt and an action point; true when the morale check passes.
bool RallyAttempt(int unit);

// A rallied unit: Disrupted, three quarters of its base morale, no action points left, turned
// about when its nearest enemy is behind it.
void ApplyRally(int unit);

}  // namespace yrk
