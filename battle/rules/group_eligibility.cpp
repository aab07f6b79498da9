/*
 * Answers whether a battle group may carry out an order, and moves single units along a path that
 * has already been searched. The checks combine percentages stored in the group record, which must
 * be up to date beforehand, with unit lists built afresh on each call. Rally attempts are
 * remembered in the event list: MarkGroupRallyAttempt writes the mark, GroupRallyTriedThisSegment
 * searches for it and CanGroupRally refuses a second try. Where a check returns a reason, the
 * first failing test decides it.
 */
#include "battle/rules/group_eligibility.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/rules/movement.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/state/terrain.h"

#include <algorithm>
#include <vector>

namespace yrk {
namespace {

bool IsCommitted(const btlgroups_struct& g) {
    return g.advanceOrdered > 0 || g.holding > 0;
}

// The group's commanded units in good order, the leader last; -1 without a leader.
int CommandedUnits(int group, std::vector<int>& units) {
    return ListGroupUnits(group, -1, units, 3);
}

// Percentage of the commanded units whose top terrain's defence modifier passes the test.
template <typename Test>
int TerrainPercent(int group, Test rough) {
    std::vector<int> units;
    // The empty test also prevents a division by zero below.
    if (CommandedUnits(group, units) < 0 || units.empty()) {
        return 0;
    }
    int counted = 0;
    for (int unit : units) {
        const int code = GetTopTerrainCode(UnitAt(unit).hexIndex);
        if (IsValidTerrain(code) && rough(terrainDefList[static_cast<std::size_t>(code)])) {
            ++counted;
        }
    }
    // Units on invalid terrain stay in the divisor without being counted. The result rounds down:
    // one rough hex among three units gives 33.
    return counted * 100 / static_cast<int>(units.size());
}

}  // namespace

int CanGroupRally(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (g.GroupState != groupRouted) {
        return -1;
    }
    std::vector<int> units;
    // Uses list 4 rather than CommandedUnits, which holds only units in good order and so would
    // not serve a routed group.
    const int leader = ListGroupUnits(group, -1, units, 4);
    if (leader < 0) {
        return -2;
    }
    const unit_struct& l = UnitAt(leader);
    if (l.actionPointsLeft < l.actionPoints) {
        return -3;
    }
    if (GroupRallyTriedThisSegment(group)) {
        return -4;  // a wholly routed group keeps its points after a failed try
    }
    return 1;
}

bool GroupRallyTriedThisSegment(int group) {
    return std::any_of(eventList.begin(), eventList.end(), [group](const replay_info_struct& e) {
        // The event type is tested as well as the mark, so the same word in another kind of event
        // does not count. Group 0 is marked as 1, which keeps it apart from a word left at 0.
        return e.eventType == static_cast<int>(EventType::Message) && e.reserved[0] == group + 1;
    });
}

void MarkGroupRallyAttempt(int event, int group) {
    // The checked access throws for an index outside the list, including a negative one, which
    // becomes a huge value in the cast.
    eventList.at(static_cast<std::size_t>(event)).reserved[0] = group + 1;
}

bool CanGroupCharge(int group) {
    const btlgroups_struct& g = GroupAt(group);
    // A charge needs at least 25 percent, whereas CanGroupAttack is content with anything above 0.
    return !IsCommitted(g) && g.canChargePct > 24;
}

bool CanGroupAttack(int group) {
    const btlgroups_struct& g = GroupAt(group);
    return !IsCommitted(g) && g.canAttackPct > 0;
}

bool CanGroupFire(int group) {
    // Commitment is not asked here, so a group that holds or has advanced may still fire.
    return GroupAt(group).canFirePct != 0;
}

bool IsGroupAllHeavyGuns(int group) {
    std::vector<int> units;
    if (CommandedUnits(group, units) < 0) {
        return true;
    }
    // One unit that is not a heavy gun settles the answer; an empty list gives true.
    for (int unit : units) {
        if (!IsHeavyGunUnit(unit)) {
            return false;
        }
    }
    return true;
}

int CanGroupRegroup(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (g.GroupState > groupWavering) {
        return -1;
    }
    if (IsCommitted(g)) {
        return -2;
    }
    if (IsGroupAllHeavyGuns(group)) {
        return -9;
    }
    std::vector<int> units;
    const int leader = CommandedUnits(group, units);
    if (leader < 0) {
        return -3;
    }
    if (units.size() < 2) {
        return -4;
    }
    // The distance is measured from the leader only, not from the group's other units.
    const int enemy = FindNearestEnemy(leader, true);
    if (enemy < 0 || GetUnitPathDistance(leader, enemy) < 3) {
        return -5;
    }
    if (g.fatiguedPct > 75) {
        return -6;
    }
    // A small share is enough to refuse: one unit of four on rough terrain gives 25.
    if (GroupRoughTerrainPercent(group) > 0) {
        return -7;
    }
    return 1;
}

int CanGroupChangeFormation(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (g.GroupState > groupWavering) {
        return -1;
    }
    if (g.advanceOrdered > 0) {
        return -2;
    }
    if (g.holding > 0) {
        return -3;
    }
    if (IsGroupAllHeavyGuns(group)) {
        return -9;
    }
    std::vector<int> units;
    if (CommandedUnits(group, units) < 0) {
        return -4;
    }
    // This limit and the two after it are exclusive, so exactly 50 percent still passes.
    if (g.adjacentPct > 50) {
        return -5;
    }
    if (g.fatiguedPct > 50) {
        return -6;
    }
    if (g.disruptedPct > 50) {
        return -7;
    }
    // One unit able to change is enough for the group's order to be allowed.
    for (int unit : units) {
        if (CanChangeFormation(unit) > 0) {
            return 1;
        }
    }
    return -8;
}

bool CanGroupHold(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if ((g.GroupState != groupSteady && g.GroupState != groupWavering) || IsCommitted(g)) {
        return false;
    }
    std::vector<int> units;
    if (CommandedUnits(group, units) < 0) {
        return false;
    }
    for (int unit : units) {
        const unit_struct& u = UnitAt(unit);
        // GroupHold rests only units with all their action points, so without one such unit a hold
        // would rest nobody.
        if (u.actionPointsLeft == u.actionPoints) {
            return true;
        }
    }
    return false;
}

int GroupRoughTerrainPercent(int group) {
    return TerrainPercent(group, [](const tecdefs_struct& t) {
        // Both signs count as rough: -3 and 3 do, -2 and 2 do not. The very rough test below looks
        // at the negative side alone.
        return t.defenceModifier < -2 || t.defenceModifier > 2;
    });
}

int GroupVeryRoughTerrainPercent(int group) {
    return TerrainPercent(group, [](const tecdefs_struct& t) { return t.defenceModifier < -6; });
}

int MoveUnitAlongPath(int unit, int destination) {
    // Every return of 0 comes before the first step, so a refused move leaves the unit, its action
    // points and hasMoved as they were.
    if (!IsValidUnit(unit) || !IsValidHex(destination)) {
        return 0;
    }
    unit_struct& u = UnitAt(unit);
    std::vector<move_path_struct> path;
    // A unit already on the destination skips the path and keeps it empty; it then pays nothing
    // but is still marked as moved and returns 1.
    if (u.hexIndex != destination && !BuildMovePath(u.hexIndex, destination, path)) {
        return 0;  // no path: the unit stays rather than jumping over the map
    }
    const int occupant = HexAt(destination).unitIndex;
    if (occupant >= 0 && occupant != unit) {
        return 0;  // the unit may pass through others, never end on one
    }
    // The move is charged once, from the destination's pathCost, not per step. A unit with 5
    // points and a cost of 7 ends at 0 rather than being refused, so callers that care must check
    // the cost first.
    const int cost = path.empty() ? 0 : std::max(0, HexAt(destination).pathCost);
    for (const move_path_struct& step : path) {
        StepOntoHex(unit, step.hexIndex);
    }
    StepOntoHex(unit, destination);
    u.actionPointsLeft = std::max(0, u.actionPointsLeft - cost);
    u.hasMoved = 1;
    return 1;
}

}  // namespace yrk
