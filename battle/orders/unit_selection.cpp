#include "battle/orders/unit_selection.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/orders/group_orders.h"
#include "battle/rules/movement.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/rally_surrender.h"
#include "battle/state/scoped_flag.h"
#include "battle/rules/supply.h"
#include "battle/rules/target_choice.h"
#include "battle/state/unit_queries.h"
#include "battle/state/window_services.h"

namespace yrk {
namespace {

// The unit order buttons, and the group order buttons in the order their tests run.
constexpr BattleButton kUnitOrders[] = {BattleButton::SB_Charge,    BattleButton::SB_Missle,
                                        BattleButton::SB_Rally,     BattleButton::SB_Supply,
                                        BattleButton::SB_Formation, BattleButton::SB_Facing};
constexpr BattleButton kGroupOrders[] = {
    BattleButton::SB_WngAdv,  BattleButton::SB_WngAtk,   BattleButton::SB_ReGroup,
    BattleButton::SB_WngChrg, BattleButton::SB_WngRet,   BattleButton::SB_WngFrm,
    BattleButton::SB_WngFir,  BattleButton::SB_WngRally, BattleButton::SB_WngHold};

void ClearSelection(WindowServices& form) {
    form.DisableBattleGroupButtons(0);
    SelectedUnit = -1;
    form.ShowBattleGroupPanel(-1);
    form.SetButtonEnabled(BattleButton::SB_NxtWng, true);
    EnableGroupOrders(form, 0, -1);
    form.ShowUnitInfo(-1);
    for (BattleButton b : kUnitOrders) {
        form.SetButtonEnabled(b, false);
    }
}

// Recomputes the unit's orders and sets the unit and group buttons.
void SetOrderButtons(WindowServices& form, int unit, bool inCommand) {
    const unit_struct& u = UnitAt(unit);
    const int g = u.battleGroup;
    const bool leader = u.isGroupLeader != 0;
    EnableGroupOrders(form, 0, g);
    if (IsValidGroup(g)) {
        UpdateBattleGroupStats(g, false, leader);
    }
    form.ShowBattleGroupPanel(g);
    form.SetButtonEnabled(BattleButton::SB_NxtWng, true);
    if (leader && IsValidGroup(g)) {
        if (inCommand) {
            EnableGroupOrders(form, 1, g);
        } else if (CanGroupRally(g) > 0) {
            form.SetButtonEnabled(BattleButton::SB_WngRally, true);
        }
    }
    if (inCommand) {
        ComputeMovementRange(unit);
        UpdateUnitActionLists(unit);
    } else {
        ClearUnitActionLists(unit);  // no targets kept from an earlier group statistics pass
    }
    for (BattleButton b : kUnitOrders) {
        form.SetButtonEnabled(b, IsOrderOpen(b, unit));
    }
}

}  // namespace

void SelectUnit(WindowServices& form, int unit, int full) {
    ClearUnitMapFlags();
    ClearPathMarks();
    form.RedrawMap();
    if (!IsValidUnit(unit) || UnitAt(unit).status < 1) {
        ClearSelection(form);
        return;
    }
    if (gameSettings.BattleState < 1) {
        return;
    }
    ScopedFlag selecting(selectionInProgress);
    SelectedUnit = unit;
    const bool inCommand = IsUnitInCommand(unit);
    if (full == 1) {
        form.ShowUnitInfo(unit);
        form.ShowHexInfo(UnitAt(unit).hexIndex);
    }
    if (!replayRunning) {
        SetOrderButtons(form, unit, inCommand);
    }
    selecting.restore();
    if (full != 0) {
        form.MarkBattleGroupHexes(SelectedUnit);
        CentreOnUnit(form, SelectedUnit, 1);
        form.MarkBattleGroupContacts(SelectedUnit);
        if (IsOwnNetSegmentViaLink()) {
            SendUnitSelectionViaLink(unit);
        }
    }
    if (aiTurnState.aiRunning != 0) {
        form.RepaintControlPanel();
    }
    form.RedrawMap();
}

void EnableGroupOrders(WindowServices& form, int enable, int group) {
    if (!IsValidGroup(group)) {
        enable = 0;
    }
    for (BattleButton b :
         {BattleButton::SB_WngAdv, BattleButton::SB_WngRet, BattleButton::SB_WngFir,
          BattleButton::SB_WngChrg, BattleButton::SB_WngAtk, BattleButton::SB_ReGroup,
          BattleButton::SB_WngHold, BattleButton::SB_WngFrm, BattleButton::SB_WngRally}) {
        form.SetButtonEnabled(b, false);
    }
    form.SetButtonEnabled(BattleButton::SB_NxtUnt, true);
    form.SetButtonEnabled(BattleButton::SB_NxtWng, true);
    if (aiTurnState.aiRunning != 0) {
        form.SetButtonEnabled(BattleButton::SB_NxtUnt, false);
        form.SetButtonEnabled(BattleButton::SB_NxtWng, false);
        return;
    }
    if (enable != 1) {
        return;
    }
    for (BattleButton b : kGroupOrders) {
        form.SetButtonEnabled(b, IsGroupOrderOpen(b, group));
    }
}

bool IsGroupOrderOpen(BattleButton button, int group) {
    if (!IsValidGroup(group)) {
        return false;
    }
    switch (button) {
        case BattleButton::SB_WngAdv:
            return CanGroupAdvance(group);
        case BattleButton::SB_WngAtk:
            // An attack without an enemy group to go for gives no order.
            return CanGroupAttack(group) && HasEnemyGroupTarget(group);
        case BattleButton::SB_ReGroup:
            return CanGroupRegroup(group) > 0;
        case BattleButton::SB_WngChrg:
            return CanGroupCharge(group) && HasEnemyGroupTarget(group);
        case BattleButton::SB_WngRet:
            return CanGroupFallBack(group);
        case BattleButton::SB_WngFrm:
            return CanGroupChangeFormation(group) > 0;
        case BattleButton::SB_WngFir:
            return CanGroupFire(group) && GroupHasFireTargetToChoose(group);
        case BattleButton::SB_WngRally:
            return CanGroupRally(group) > 0;
        case BattleButton::SB_WngHold:
            return CanGroupHold(group);
        default:
            return false;
    }
}

bool IsOrderOpen(BattleButton button, int unit) {
    if (!IsValidUnit(unit) || UnitAt(unit).status < 1 || gameSettings.BattleState < 1 ||
        replayRunning) {
        return false;
    }
    const unit_struct& u = UnitAt(unit);
    const bool inCommand = IsUnitInCommand(unit);
    switch (button) {
        case BattleButton::SB_Charge:
            return inCommand && (!u.adjacentEnemies.empty() || !u.attackCandidates.empty() ||
                                 !u.chargeTargets.empty());
        case BattleButton::SB_Missle:
            // Its best-target choice weighs only targets its walk reaches within range.
            return inCommand && HasFireTargetToChoose(unit);
        case BattleButton::SB_Rally:
            return IsRallyCandidate(unit);
        case BattleButton::SB_Supply:
            return inCommand && CanResupply(unit);
        case BattleButton::SB_Formation:
            return PreferredFormation(unit) != 0 && CanChangeFormation(unit) > 0;
        case BattleButton::SB_Facing:
            return CanUnitMove(unit);
        default:
            break;
    }
    // A leader out of command may still rally its routed group.
    if (u.isGroupLeader == 0 || (!inCommand && button != BattleButton::SB_WngRally)) {
        return false;
    }
    return IsGroupOrderOpen(button, u.battleGroup);
}

}  // namespace yrk
