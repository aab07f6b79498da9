/*
 * Decides whether a battle group may be given an order by reading the state and percentages kept
 * in its group record. Where the members matter, ListGroupUnits fills a local list, and a negative
 * result from it means there is no usable leader. Charging, attacking, holding and changing
 * formation are also refused to a group that is already advancing or holding.
 */
#include "battle/group_order_tests.h"

#include "battle/action_tests.h"
#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/terrain.h"

#include <algorithm>
#include <vector>

namespace yrk {
namespace {

bool IsCommitted(const btlgroups_struct& g) {
    return g.advanceOrdered > 0 || g.holding > 0;
}

}  // namespace

int CanGroupRally(int group) {
    if (GroupAt(group).GroupState != groupRouted) {
        return -1;
    }
    std::vector<int> members;
    const int leader = ListGroupUnits(group, -1, members, 4);
    if (leader < 0) {
        return -2;
    }
    const unit_struct& l = UnitAt(leader);
    // The leader needs its full allowance: 5 points left of 6 gives -3, 6 of 6 gives 1.
    return l.actionPointsLeft < l.actionPoints ? -3 : 1;
}

bool CanGroupCharge(int group) {
    const btlgroups_struct& g = GroupAt(group);
    // The limit is strict, so 24 is refused and 25 is enough.
    return !IsCommitted(g) && g.canChargePct > 24;
}

bool CanGroupAttack(int group) {
    const btlgroups_struct& g = GroupAt(group);
    return !IsCommitted(g) && g.canAttackPct > 0;
}

bool CanGroupFire(int group) {
    return GroupAt(group).canFirePct != 0;
}

bool CanGroupHold(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if ((g.GroupState != groupSteady && g.GroupState != groupWavering) || IsCommitted(g)) {
        return false;
    }
    std::vector<int> members;
    if (ListGroupUnits(group, -1, members, 3) < 0) {
        return false;
    }
    return std::any_of(members.begin(), members.end(), [](int unit) {
        return UnitAt(unit).actionPointsLeft == UnitAt(unit).actionPoints;
    });
}

bool IsGroupAllHeavyGuns(int group) {
    std::vector<int> members;
    if (ListGroupUnits(group, -1, members, 3) < 0) {
        return true;
    }
    // all_of is true for an empty list, so a leader without listed units also counts as all heavy
    // guns.
    return std::all_of(members.begin(), members.end(), IsHeavyGunUnit);
}

int CanGroupChangeFormation(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (g.GroupState > groupWavering)
        return -1;
    if (g.advanceOrdered > 0)
        return -2;
    if (g.holding > 0)
        return -3;
    if (IsGroupAllHeavyGuns(group))
        return -9;
    std::vector<int> members;
    if (ListGroupUnits(group, -1, members, 3) < 0)
        return -4;
    // These three limits are strict too: a share of exactly 50 passes and 51 is refused. When
    // several apply, adjacency is reported before fatigue and fatigue before disruption.
    if (g.adjacentPct > 50)
        return -5;
    if (g.fatiguedPct > 50)
        return -6;
    if (g.disruptedPct > 50)
        return -7;
    const bool any = std::any_of(members.begin(), members.end(),
                                 [](int unit) { return CanChangeFormation(unit) > 0; });
    return any ? 1 : -8;
}

}  // namespace yrk
