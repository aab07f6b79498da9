#pragma once

namespace yrk {

class WindowServices;

// The group is steady again and its units that are not broken rally.
void RallyBattleGroupUnits(WindowServices& form, int group);
// The group and all its units rout and fall back.
void RoutBattleGroup(WindowServices& form, int group);
// The group and all its units break; with retreat they fall back at once.
void BreakBattleGroup(WindowServices& form, int group, bool retreat);
// Breaks every steady or wavering group of the side that has members.
void BreakGroupsOfSide(WindowServices& form, int side);
// Blinks the group's counters three times; kind 2 ends them Routed, 3 Broken.
void FlashGroup(WindowServices& form, int group, int kind);

}  // namespace yrk
