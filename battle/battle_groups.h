#pragma once

#include <string>
#include <vector>

namespace yrk {

// Group states.
enum GroupStateCode : int {
    groupSteady = 1,
    groupWavering = 2,
    groupRouted = 3,
    groupBroken = 4,
};

// Lists the units of a group (or, with an invalid group, of the unit's group), the leader last:
// mode 1 all, 2 live, 3 in good order and commanded, 4 not broken, others all. Returns the
// leader (-1 none); -1 with an empty list for no valid group, or in mode 3 without a leader.
int ListGroupUnits(int group, int unit, std::vector<int>& out, int mode);
// The unit's group leader when the unit stands on the map within its command range, else -1.
int GetLeaderInCommandRange(int unit);
// Appoints a replacement leader among the group's Veteran or better units in good order (one
// C run-time draw for its rating); -1 when none or the side does not replace leaders.
int AppointNewGroupLeader(int group);
// Recomputes the group's statistics; returns the number of live members.
int UpdateBattleGroupStats(int group, bool initial, bool withTargets);
// Brings every group's statistics up to date with the target figures a leader's selection
// computes, so that a battle written now reads back with the figures any later look at a group
// gives; nothing else of the battle changes (the units' target lists and the map's search and
// sight marks are put back).
void BringGroupFiguresUpToDate();
// Appends every unit of the list not yet among the group's targets.
void AddGroupTargets(int group, const std::vector<int>& units);
bool IsGroupNearWavering(int group);
// 1 when a wavering group became steady again (the event is logged), else 0.
int CheckGroupStabilizes(int group);
bool IsGroupMostlyRouted(int group);
bool IsGroupAtBreakPoint(int group);
// The group status line: state word, morale and strength.
std::string GetGroupStatusText(int group, bool hidden);
// No action points left for the group's units in good order and commanded.
void ZeroGroupMovePoints(int group);

}  // namespace yrk
