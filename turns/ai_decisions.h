#pragma once

namespace yrk {

class WindowServices;

// One decision of a computer battle group per segment. The rolls are 0..99: "a roll" from the
// library stream, "a C roll" from the C run-time stream; a threshold test acts when the
// threshold is below the roll. Each roll is written to the developer window.

// Reserve release, rally, regroup, retreat, hold or formation change by the group's state and
// last action; 1 when one of them took the group's turn.
int HandleGroupSpecialCases(WindowServices& form, int group);
// 1 when a reserve group (disposition 3) is released to the attack.
int TryReleaseReserve(int group);
// A defending group weighs switching to the attack, else fires and may fight in place; 1 when it
// switched.
int DecideDefendOrAttack(WindowServices& form, int group);
// An attacking group fires, then charges, attacks or advances up to 2..4 hexes.
void AdvanceBattleGroup(WindowServices& form, int group);
// 1 when the group fell back.
int TryGroupRetreat(WindowServices& form, int group);
// 1 when a fatigued or disrupted group held.
int TryFatigueHold(WindowServices& form, int group);
// 1 when the group formation order was given to a group out of formation.
int TryGroupFormationChange(WindowServices& form, int group);
// Gives the group formation order once when a unit that may change formation differs from its
// arm's order.
void ApplyGroupFormations(WindowServices& form, int group);
// True when an extra group fire is taken (one C roll).
bool RollAggressionTest(int group);
// True when the group's kind and fire situation favour advancing.
bool GroupShouldAdvance(int group);
// Percentage of the group's commanded units in good order with a missile weapon and an enemy on
// the map within half its range; 0 without a leader.
int GroupFireOpportunityPercent(int group);

}  // namespace yrk
