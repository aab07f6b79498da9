#pragma once

namespace yrk {

// A rally attempt of a routed battle group; a failure may break it.
void RallyBattleGroup(int group);
// The group is steady again and its units that are not broken rally.
void RallyBattleGroupUnits(int group);
// The group and all its units rout and fall back.
void RoutBattleGroup(int group);
// The group and all its units break; with retreat they fall back at once.
void BreakBattleGroup(int group, bool retreat);
// Breaks every steady or wavering group of the side that has members.
void BreakGroupsOfSide(int side);
// Blinks the group's counters three times; kind 2 ends them Routed, 3 Broken.
void FlashGroup(int group, int kind);

}  // namespace yrk
