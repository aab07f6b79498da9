#include "turns/segment_checks.h"

#include "battle/ai_moves.h"
#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/display_texts.h"
#include "battle/event_log.h"
#include "battle/map_display.h"
#include "battle/melee_orders.h"
#include "battle/movement_range.h"
#include "battle/target_choice.h"
#include "battle/unit_queries.h"
#include "battle/unit_selection.h"
#include "battle/window_services.h"

#include <string>
#include <vector>

namespace yrk {
namespace {

// An announcing line of the checks: a message on the middle line with a short pause.
void Announce(const std::string& text) {
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, text, -1, 500, 2);
}

// Every unit of a broken group that is still on the map and not yet Broken breaks.
void BreakUnitsOfBrokenGroups() {
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (battleGroupList[static_cast<std::size_t>(g)].GroupState != groupBroken) {
            continue;
        }
        ListGroupUnits(g, -1, units, 1);
        for (int unit : units) {
            unit_struct& u = UnitAt(unit);
            if (u.status >= statusReady && u.status <= statusRouted) {
                u.status = statusBroken;
            }
        }
    }
}

// A group whose live units have no leader gets a new one; every group starts the segment with
// no fire, attack or charge plans.
void CheckLeaderlessGroups(WindowServices& form, int side) {
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        btlgroups_struct& group = battleGroupList[static_cast<std::size_t>(g)];
        if (group.side != side || group.GroupState >= groupBroken) {
            continue;
        }
        const int leader = ListGroupUnits(g, -1, units, 2);
        if (!units.empty() && leader < 0) {
            const int appointed = AppointNewGroupLeader(g);
            if (appointed >= 0) {
                CentreOnUnit(form, appointed, 1);
                LogGameEvent(EventType::Message, appointed, 0, 0, 0, 0, 0,
                             BattleGroupTitle(g) + " replaces leader", 6, 1, 1);
            }
        }
        group.canFirePct = 0;
        group.canAttackPct = 0;
        group.canChargePct = 0;
        group.targets.clear();
        group.reservedList.clear();
    }
}

// Wavering groups may steady again.
void CheckGroupStates(int side) {
    Announce("Checking Battle Groups...");
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        const btlgroups_struct& group = battleGroupList[static_cast<std::size_t>(g)];
        if (group.side == side && group.GroupState == groupWavering) {
            CheckGroupStabilizes(g);
        }
    }
}

// A steady unit out of its leader's range moves back towards its leader and attacks.
void ActOnOwn(WindowServices& form, int unit) {
    if (UnitAt(unit).commandingLeader != -1) {
        return;
    }
    ComputeMovementRange(unit);
    if (MoveTowardGroupLeader(unit, aiMoveToLeader) >= 0) {
        UnitAt(unit).actionPointsLeft = 0;
        AttackBestTarget(form, unit, 0);
    }
}

}  // namespace

void RunSegmentChecks(WindowServices& form, int side) {
    BreakUnitsOfBrokenGroups();
    Announce("Checking for leaderless battle groups...");
    CheckLeaderlessGroups(form, side);
    Announce("Checking for uncontrolled units...");
    std::vector<int> uncontrolled;
    ListUnitsOutOfCommand(side, uncontrolled);
    if (uncontrolled.empty()) {
        return;
    }
    mapDisplay.hideRangeMarks = 1;
    SortUnitList(uncontrolled, sortByBattleGroup);
    for (int unit : uncontrolled) {
        if (IsInGoodOrder(UnitAt(unit))) {
            ActOnOwn(form, unit);
        }
    }
    CheckGroupStates(side);
    mapDisplay.hideRangeMarks = 0;
}

}  // namespace yrk
