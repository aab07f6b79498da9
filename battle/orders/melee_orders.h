#pragma once

#include <string>

namespace yrk {

class WindowServices;

// Carries out a close combat between neighbours: attacker's panic test, surrender, evasion, the
// fight with its announcements, the advance into an emptied hex, and the new selection. charge
// is 1 for a charge.
void ExecuteMeleeAttack(WindowServices& form, int attacker, int defender, int charge);
// The map-click attack on an adjacent enemy, or on an attack candidate after moving to its
// attack hex; any other target is ignored.
void AttackTarget(WindowServices& form, int unit, int target);
// Attacks the best adjacent enemy (turning first when it stands behind); 0 when there is none.
int AttackBestTarget(WindowServices& form, int unit, int charge);
// The "Attack best target" order: the best adjacent enemy, else after a move to the best attack
// hex. Never a charge.
void ChargeBestTarget(WindowServices& form, int unit);
// The enemies next to a unit that has just entered a hex counter-attack it by their side's
// standing order; returns the number of counter-attacks.
int ReactionAttack(WindowServices& form, int unit);
// One enemy unit answers the move with reaction fire; 1 when it fired.
int OpportunityFire(WindowServices& form, int unit);
// execute 1: the result text of the close combat just resolved; 0: puts the preview line on the
// unit line and returns "".
std::string CombatResultText(WindowServices& form, int execute, int attacker, int defender,
                             int direction);
// When the combat-internals window is visible: clears it when asked, then lists the last combat.
void RefreshDevWindow(WindowServices& form, int clear);

}  // namespace yrk
