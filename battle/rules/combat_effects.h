#pragma once

#include <vector>

namespace yrk {

class WindowServices;

// Causes of a loss; each has a strength row (2 x cause - 1) and a units row (2 x cause) in the
// loss statistics.
enum LossCause : int {
    lossCombat = 1,
    lossSurrender = 2,
    lossDesertion = 3,
};

// baseMorale + baseMorale div 4, at most 120.
int GetMaxMorale(int unit);
// Morale up by n for a unit in good order, at most GetMaxMorale.
void GainMorale(int unit, int n);
// Morale down by n for a unit on the map, never below the leader floor nor below 0.
void LoseMorale(int unit, int n);
// A group leader below its group's break point is raised to break point + 1.
void ApplyLeaderMoraleFloor(int unit);
// Berserk units and heroes pass; otherwise morale (plus 3 x an active commanding leader's
// rating) must reach a draw of 1..100.
bool MoraleCheck(int unit);
// In good order with morale below its group's break point + 12.
bool IsNearBreakMorale(int unit);

// Takes n strength points (at most what is left) for a cause; with withMorale the unit's morale,
// the enemy's and the witnesses' follow.
void ApplyLosses(int unit, int n, int cause, int enemy, bool withMorale);
// Takes the unit off the map, counts it and, for a combat loss, leaves a wreck.
void EliminateUnit(int unit, int cause);

// One step worse: Ready to Disrupted, Disrupted to Disordered (losing formation); a Disordered
// or Routed non-leader loses 1..3 morale instead and 1 is returned.
int WorsenDisorder(int unit);
// Caltrops: 1 immune, 0 nothing, 2 one step and no action points, 3 the same without formation.
int RollDisorderOutcome(int unit);

void RoutUnit(int unit);
void BreakUnit(int unit);
// A deployed pavise is lost (and logged).
void LosePavise(int unit);

// Losses and disorder from fire or close combat: 0 nothing or eliminated, 1 Disrupted,
// 2 Disordered, 3 morale lost instead of a step, 4 routed, 5 broken.
int ApplyCombatEffects(int cause, int unit, int losses, int disorderSteps, int hex, int enemy);
// Witnesses of the losing side lose 1..3 morale, the others gain 1..3.
void SpreadMoraleEffects(int losingSide, int hex);
// Units on the map within 3 hexes of the hex that see it with no screening unit.
void ListWitnessUnits(int hex, std::vector<int>& out);

// After a close combat: a draw of 0..99 above the unit's endurance adds a fatigue level.
void MeleeFatigueCheck(int unit);
// A rested unit loses fatigue, may improve a step and gains morale; one that acted may lose
// morale instead.
void RestUnit(int unit);

// True when at least as many of the group's units (Ready..Routed) pass a morale check as fail.
bool GroupPassesMoraleMajority(int group);
// The group's morale state after its units' losses: 2 it now wavers (logged), 3 it routs,
// 4 it breaks (both carried out); 0 no change.
int UpdateGroupMoraleStatus(int group);
// The group stands: its commanded units rest where they still have all their action points.
void GroupHold(int group);

// The caltrops on the unit's hex halt, disrupt or wound it; they may be used up.
void ApplyCaltrops(WindowServices& form, int unit);

}  // namespace yrk
