/*
 * Carries out a change of morale state for a whole battle group: rally, rout or break, and the
 * breaking of all a side's eligible groups. Rout and break both list the members, set the group's
 * state, change each unit, then log and flash the change before anyone falls back, so the player
 * sees the new state on the old positions. Group state and unit status are shared records, and
 * FlashGroup writes the status too.
 */
#include "battle/rules/group_rout.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/rules/display_texts.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/rules/retreat.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/window_services.h"
#include "battle/rules/rally_surrender.h"

#include <vector>

namespace yrk {
namespace {

constexpr int kFlashRouted = 2;
constexpr int kFlashBroken = 3;

// Every unit of the list still on the map falls back, each retreat's disruptions told before the
// next retreat; the zones of control are rebuilt once, since a side's retreats only move its own
// zones.
void RetreatGroupUnits(WindowServices& form, const std::vector<int>& units) {
    bool any = false;
    for (int unit : units) {
        // Status is read when the unit's turn comes, so one taken off the map during an earlier
        // retreat is passed over.
        if (UnitAt(unit).status > 0) {
            // The call stands left of the || on purpose: with any first, short-circuiting would
            // skip every retreat after the first that returned true.
            any = RetreatUnitKeepingZones(form, unit, true, true, true) || any;
            ShowPendingDisruptions(form);
        }
    }
    if (any) {
        ComputeZonesOfControl();
    }
}

}  // namespace

void RallyBattleGroupUnits(WindowServices& form, int group) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 4);
    // With nobody to rally the group keeps its state and lastRallyTurn.
    if (units.empty()) {
        return;
    }
    btlgroups_struct& g = GroupAt(group);
    g.GroupState = groupSteady;
    g.lastRallyTurn = CurrentTurn;
    for (int unit : units) {
        unit_struct& u = UnitAt(unit);
        // The list ends with the leader whatever its state; a broken unit is not rallied here.
        if (u.status <= 0 || u.status == statusBroken) {
            continue;
        }
        // Heavy guns keep their formation through a rally; all other rallied units start again
        // without one.
        if (!IsHeavyGunUnit(unit)) {
            u.formation = formationNone;
        }
        ApplyRally(unit);
    }
    form.RedrawMap();
    LogGameEvent(EventType::Message, leader, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Rally!", 17,
                 1, 1);
}

void RoutBattleGroup(WindowServices& form, int group) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 2);
    GroupAt(group).GroupState = groupRouted;
    for (int unit : units) {
        RoutUnit(unit);
    }
    LogGameEvent(EventType::GroupRouts, group, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Rout", 16,
                 1, 1);
    FlashGroup(form, group, kFlashRouted);
    // Reuses the list taken before the units routed, so exactly those units are considered for the
    // retreat.
    RetreatGroupUnits(form, units);
}

void BreakBattleGroup(WindowServices& form, int group, bool retreat) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 2);
    GroupAt(group).GroupState = groupBroken;
    for (int unit : units) {
        BreakUnit(unit);
    }
    FlashGroup(form, group, kFlashBroken);
    LogGameEvent(EventType::GroupBreaks, group, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Break!",
                 16, 1, 1);
    // Without retreat the broken units stay on their hexes, and moving them is left to the caller.
    if (retreat) {
        RetreatGroupUnits(form, units);
    }
}

void BreakGroupsOfSide(WindowServices& form, int side) {
    for (int i = 0; i < static_cast<int>(battleGroupList.size()); ++i) {
        if (GroupAt(i).side != side) {
            continue;
        }
        // The member flag is refreshed first because it is read from the group record just below
        // and losses may have outdated it.
        UpdateBattleGroupStats(i, false, false);  // whether it has members
        const btlgroups_struct& g = GroupAt(i);
        // Groups already routed or broken are left alone, so they are not flashed, logged or made
        // to retreat again.
        if (g.hasMembers != 0 && (g.GroupState == groupSteady || g.GroupState == groupWavering)) {
            BreakBattleGroup(form, i, true);
        }
    }
}

void FlashGroup(WindowServices& form, int group, int kind) {
    // Clears the marks on the whole map, not just on this group's hexes.
    for (hextype_struct& h : hexList) {
        h.flashMark = 0;
    }
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 2);
    // A broken unit blinks like the others but stays broken.
    const int marker = kind == kFlashRouted ? statusRouted : statusBroken;
    // The final statuses are fixed before the blinking overwrites them; read later, a broken unit
    // would look Ready and end as Routed. For kind 2, units that are Routed and Broken end Routed
    // and Broken; for kind 3 both end Broken.
    std::vector<int> ending(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        ending[i] = UnitAt(units[i]).status == statusBroken ? statusBroken : marker;
    }
    // Blinking borrows the real status field: Ready is drawn, then the final status. The second
    // write of each round must not be skipped, since leaving between the two would keep routed or
    // broken units Ready in the game itself.
    for (int blink = 0; blink < 3; ++blink) {
        for (int unit : units) {
            UnitAt(unit).status = statusReady;
        }
        form.RedrawMap();
        for (std::size_t i = 0; i < units.size(); ++i) {
            UnitAt(units[i]).status = ending[i];
        }
        form.RedrawMap();
    }
}

}  // namespace yrk
