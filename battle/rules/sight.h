#pragma once

#include <string>
#include <vector>

namespace yrk {

// The unit of the side exerting its zone of control on the hex, -1 none.
int ZocUnitOfSide(int hex, int side);
// True when the enemy of the given side exerts its zone of control on the hex.
bool IsInEnemyZoc(int hex, int side);

// Rebuilds both sides' zones of control on every hex.
void ComputeZonesOfControl();
// Marks the zones of control of every unit on a map whose zones are already cleared.
void MarkZonesOfControl();
// Gives the hexes next to the listed ones the zones of control a fresh computation gives them,
// after units whose zones were marked from the listed hexes have moved off them, left the line
// or left the map; the rest of the map is not looked at.
void RefreshZonesAround(const std::vector<int>& hexes);
// Toggles the unit's facing; an ordered turn outside a replay is logged, and a pavise unit
// needs and pays 2 action points for it.
void ChangeFacing(int unit, bool ordered);
// True when b stands behind a (by columns and a's facing).
bool IsUnitBehind(int a, int b);
// Turns the unit (an ordered turn) when the hex lies behind it.
void FaceTowardsHex(int unit, int hex);
bool IsHexInFrontArc(int unit, int hex);
// Facing code of the unit: 1 right, 2 left.
int UnitFacingCode(int unit);

// The obstacle level of the hex (-1, 0..4) with its text and its line-of-sight blocking points.
int GetHexObstacleHeight(int hex, std::string& text, int& blocking);
// True when the viewer sees the target unit (or, with target unit -1, the target hex); screen
// receives the first screening hex, -1 none.
bool HasLineOfSight(int viewer, int targetUnit, int targetHex, int& screen);
// Marks the unit and every enemy that can see it (with either facing) as spotted and visible.
void MarkContactWithEnemies(int unit);
// Recomputes spotted and visible of every unit; the lines of sight between units that have not
// moved since the last call are taken from that call.
void UpdateSpottingFlags();
// The same flags and marks by testing every pair of enemies afresh.
void UpdateSpottingFlagsByFullSearch();
// True when the values of the unit (or, with unit -1, of the group) are hidden from the player.
bool IsInfoHidden(int unit, int group);

}  // namespace yrk
