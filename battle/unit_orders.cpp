/*
 * Carries out the orders given to units and groups: formation change, facing, rally, resupply and
 * the choice of a group to go for the objective. An order is first tested, often by a morale
 * check, then changes the unit records, and the outcome is logged for the player. Formation and
 * rally end by recomputing the zones of control, which depend on both.
 */
#include "battle/unit_orders.h"

#include "battle/unit_action_lists.h"
#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/combat_effects.h"
#include "battle/display_texts.h"
#include "battle/event_log.h"
#include "battle/formation_orders.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/nearest_enemy.h"
#include "battle/rally_surrender.h"
#include "battle/retreat.h"
#include "battle/sight.h"
#include "battle/supply.h"
#include "battle/unit_selection.h"
#include "battle/window_services.h"

#include <algorithm>
#include <string>
#include <vector>

namespace yrk {
namespace {

// One unit of an obeyed formation order: it takes the formation, or rests when it may not
// change or already stands in it.
void TakeFormation(WindowServices& form, int unit, int group, bool groupOrder) {
    unit_struct& u = UnitAt(unit);
    // A unit without a valid group is given its own formation as the goal, so it rests.
    const int f = IsValidGroup(group) ? GroupFormationForUnit(unit, GroupAt(group)) : u.formation;
    if (CanChangeFormation(unit) < 1 || u.formation == f) {
        RestUnit(unit);
        u.actionPointsLeft = 0;
        return;
    }
    // Marks the change as made; CanChangeFormation refuses the unit while this is not 0.
    u.formationChanged = 1;
    u.actionPointsLeft = 0;
    u.formation = f;
    // A group order is reported once by ChangeFormation, not for each unit.
    if (!groupOrder) {
        SelectUnit(form, unit, 1);
        LogGameEvent(EventType::FormationChange, unit, 0, 0, 0, 0, 0,
                     UnitTitle(unit) + " Formation Change: " + FormationName(f), 32, 1, 1);
    }
}

}  // namespace

void ApplyRally(int unit) {
    unit_struct& u = UnitAt(unit);
    u.status = statusDisrupted;
    // Integer arithmetic, multiplied before dividing: a base morale of 70 gives 5250 / 100 = 52.
    u.morale = u.baseMorale * 75 / 100;
    u.actionPointsLeft = 0;
    if (IsNearestEnemyBehind(unit)) {
        ChangeFacing(unit, true);
    }
    ComputeZonesOfControl();  // a rallied unit holds its zone again
}

int ChangeFormation(WindowServices& form, int group, int unit) {
    std::vector<int> list;
    int leader = -1;
    bool groupOrder = group >= 0;
    if (groupOrder) {
        // The call returns the group's leader and fills the list with the units the order
        // concerns.
        leader = ListGroupUnits(group, -1, list, 3);
    } else if (IsValidUnit(unit)) {
        list.push_back(unit);
    }
    if (list.empty()) {
        return 0;
    }
    bool pass = false;
    // A group with one listed unit is treated as a single unit: it makes its own check, and the
    // messages name it and not the group.
    if (list.size() == 1) {
        groupOrder = false;
        leader = list.front();
        pass = MoraleCheck(leader);
    } else {
        // More than one entry can come only from a group order, so the group index is valid here.
        ++GroupAt(group).holding;
        pass = GroupPassesMoraleMajority(group);
    }
    if (!pass) {
        const std::string who = groupOrder ? BattleGroupTitle(group) : UnitTitle(leader);
        for (int e : list) {
            UnitAt(e).actionPointsLeft = 0;
            // The -1 also counts as a change in CanChangeFormation, so a unit that failed cannot
            // be ordered again until the field is reset.
            UnitAt(e).formationChanged = -1;
        }
        LogGameEvent(EventType::FormationChange, leader, groupOrder ? 1 : 0, 0, 0, 0, 0,
                     who + " fails formation change order.", 8, 1, 1);
        return 0;
    }
    if (groupOrder) {
        GroupAt(group).GroupLastAction = 6;
    }
    for (int e : list) {
        TakeFormation(form, e, groupOrder ? group : UnitAt(e).battleGroup, groupOrder);
    }
    ComputeZonesOfControl();  // a shieldwall holds every side
    if (groupOrder) {
        UpdateBattleGroupStats(group, false, false);
        // With 25 percent out of formation the message says 75%. The figures are refreshed first,
        // or it would show the state before the order.
        const int inFormation = std::clamp(100 - GroupAt(group).outOfFormationPct, 0, 100);
        LogGameEvent(
            EventType::FormationChange, leader, 0, 0, 0, 0, 0,
            BattleGroupTitle(group) + " Formation Change " + std::to_string(inFormation) + "%", 32,
            1, 1);
    }
    return 1;
}

void FlipFacingAndSelect(WindowServices& form, int unit) {
    ChangeFacing(unit, true);
    SelectUnit(form, unit, 1);
}

void FaceAllUnitsOfSide(WindowServices& form, int side) {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        const int unit = static_cast<int>(i);
        // Units that have fought in this segment keep their facing, as do those not in good order.
        if (u.side == side && IsInGoodOrder(u) && u.meleesThisSegment == 0 &&
            IsNearestEnemyBehind(unit)) {
            FlipFacingAndSelect(form, unit);
        }
    }
}

void RallyUnit(WindowServices& form, int unit, bool select) {
    unit_struct& u = UnitAt(unit);
    // Noted before the retreat, so the failure is shown according to what was visible when the
    // attempt began.
    const bool wasVisible = u.visible != 0;
    const int r = RallyAttempt(unit) ? 1 : 0;
    if (r == 1) {
        ApplyRally(unit);
        LogGameEvent(EventType::RallyAttempt, unit, 0, 0, 0, 0, r, UnitTitle(unit) + " Rally", 18,
                     1, 1);
    } else {
        if (select) {
            SelectUnit(form, unit, 1);
        } else {
            CentreOnUnit(form, unit, 1);
        }
        // A failed attempt costs more than the points: the unit falls back further.
        RetreatUnit(form, unit, true, false, false);
        u.actionPointsLeft = 0;
        if (wasVisible) {
            form.RedrawMap();
            LogGameEvent(EventType::RallyAttempt, unit, 0, 0, 0, 0, r,
                         UnitTitle(unit) + " Fails to rally", 5, 1, 1);
        }
    }
    form.SetButtonEnabled(BattleButton::SB_Rally, false);
}

void RallyAllRouted(WindowServices& form) {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const int unit = static_cast<int>(i);
        // The status is read when the loop reaches the unit, so what earlier attempts did to it
        // counts.
        if (unitList[i].side == ActiveSide && unitList[i].status == statusRouted &&
            IsRallyCandidate(unit)) {
            RallyUnit(form, unit, true);
        }
    }
}

void ExecuteResupplyOrder(WindowServices& form, int unit) {
    // ResupplyUnit takes from the source's stock, so it runs only after CanResupply has agreed,
    // and morale rises only if it succeeded.
    if (!CanResupply(unit) || ResupplyUnit(unit) != 1) {
        return;
    }
    LogGameEvent(EventType::Resupplied, unit, 0, 0, 0, 0, 0, "Resupplied", 18, 1, 1);
    GainMorale(unit, 5);
    form.SetButtonEnabled(BattleButton::SB_Supply, false);
}

int AssignObjectiveSeeker(WindowServices&) {
    if (objectiveList.empty()) {
        return 0;
    }
    const int h = objectiveList.front().hexIndex;
    const int occupant = HexAt(h).unitIndex;
    const int holder = occupant >= 0 ? UnitAt(occupant).side : 0;
    // When the active side already holds the objective, the leaders keep the objectiveHex they
    // had.
    if (holder == ActiveSide) {
        return 0;
    }
    std::vector<int> leaders;
    ListGroupLeadersFrontToBack(ActiveSide, leaders);
    int best = -1;
    int bestRange = 0;
    for (int leader : leaders) {
        const int range = GetHexRange(UnitAt(leader).hexIndex, h);
        // Being strict, the comparison leaves an equal range to the leader nearer the front, who
        // comes first in the list.
        if (best < 0 || range < bestRange) {
            best = leader;
            bestRange = range;
        }
    }
    for (int leader : leaders) {
        // The other leaders are set to -1, so a seeker chosen earlier gives up the objective and
        // one at most remains.
        UnitAt(leader).objectiveHex = leader == best ? h : -1;
    }
    return 0;
}

}  // namespace yrk
