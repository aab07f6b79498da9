#pragma once

#include <string>

namespace yrk {

// Refreshes objective 0 (occupant, neighbours, holder, state); its hex, -1 without objective.
int UpdateObjectiveStatus();
// 1 with all outs -1 without objective; 1 with the hex and unit and side -1 when nobody stands
// on it; 2 with the hex, the occupant and its side.
int GetObjectiveOccupant(int& hex, int& unit, int& side);
// Sets both sides' victoryPoints; returns the active side's total minus the other's.
int ComputeVictoryPoints();
// The level of victory in words, from battleResult and the victory points.
std::string GetVictoryLevelText();
// Start of a turn: clears the order flags and turnStats, stores the victory points in row 10
// of turnStats and oppositionTurnStats.
void ResetTurnStats();
// Start of a battle: no result, empty loss tables, no unit sent to an objective.
void ResetAllStats();
// Empties oppositionTurnStats and stores the victory points in its row 10.
void ResetOppositionTurnStats();

}  // namespace yrk
