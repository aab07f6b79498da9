/*
 * Makes one unit the current selection and brings the map marks, info panels and order buttons
 * into step with it. SelectUnit leads: it wipes the old marks, then either drops the selection or
 * stores the unit in the shared SelectedUnit, sets the buttons and centres the view. The group
 * buttons are switched off first and then enabled one by one from the eligibility checks, so none
 * stays lit from the unit selected before. During a replay the buttons are left alone.
 */
#include "battle/unit_selection.h"

#include "battle/unit_action_lists.h"
#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/event_log.h"
#include "battle/formation_orders.h"
#include "battle/game_state.h"
#include "battle/group_eligibility.h"
#include "battle/group_orders.h"
#include "battle/movement.h"
#include "battle/movement_range.h"
#include "battle/rally_surrender.h"
#include "battle/scoped_flag.h"
#include "battle/supply.h"
#include "battle/unit_queries.h"
#include "battle/window_services.h"

namespace yrk {
namespace {

void ClearSelection(WindowServices& form) {
    form.DisableBattleGroupButtons(0);
    SelectedUnit = -1;
    form.ShowBattleGroupPanel(-1);
    // EnableGroupOrders sets this button again just below and turns it off while the AI is
    // running, so its answer is the one that stands.
    form.SetButtonEnabled(BattleButton::SB_NxtWng, true);
    EnableGroupOrders(form, 0, -1);
    form.ShowUnitInfo(-1);
    for (BattleButton b :
         {BattleButton::SB_Charge, BattleButton::SB_Missle, BattleButton::SB_Rally,
          BattleButton::SB_Supply, BattleButton::SB_Formation, BattleButton::SB_Facing}) {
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
    // A leader in command gets the full set of group orders. One out of command can still be
    // offered the group rally, and nothing else.
    if (leader && IsValidGroup(g)) {
        if (inCommand) {
            EnableGroupOrders(form, 1, g);
        } else if (CanGroupRally(g) > 0) {
            form.SetButtonEnabled(BattleButton::SB_WngRally, true);
        }
    }
    if (inCommand) {
        ComputeMovementRange(unit);
    }
    if (!inCommand) {
        ClearUnitActionLists(unit);  // no targets kept from an earlier group statistics pass
    }
    // The short circuit keeps the lists of a unit out of command as cleared above. The call has to
    // come before the fireTargets test below, which reads those lists.
    const bool any = inCommand && UpdateUnitActionLists(unit);
    form.SetButtonEnabled(BattleButton::SB_Charge, any);
    form.SetButtonEnabled(BattleButton::SB_Missle, inCommand && !u.fireTargets.empty());
    form.SetButtonEnabled(BattleButton::SB_Rally, IsRallyCandidate(unit));
    form.SetButtonEnabled(BattleButton::SB_Supply, inCommand && CanResupply(unit));
    // Formation, facing and rally do not depend on inCommand here; their own checks decide.
    form.SetButtonEnabled(BattleButton::SB_Formation,
                          PreferredFormation(unit) != 0 && CanChangeFormation(unit) > 0);
    form.SetButtonEnabled(BattleButton::SB_Facing, CanUnitMove(unit));
}

}  // namespace

// With full 0 only the selection, buttons and map are refreshed. Any other value also centres the
// view and marks the group, and exactly 1 fills the unit and hex panels too.
void SelectUnit(WindowServices& form, int unit, int full) {
    ClearUnitMapFlags();
    ClearPathMarks();
    form.RedrawMap();
    // The index test must come first, because UnitAt is reached only for a valid unit. A status
    // below 1 counts as no unit.
    if (!IsValidUnit(unit) || UnitAt(unit).status < 1) {
        ClearSelection(form);
        return;
    }
    // Returns before SelectedUnit changes, so the earlier selection stays in force although its
    // map marks are already gone.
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
    // Put back by hand rather than at the end of the scope, so that centring, marking and the link
    // message run with the flag at its former value.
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

// An invalid group forces enable to 0, so the CanGroup checks at the end never see a bad index.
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
    // While the AI runs, all eleven buttons end up off, whatever enable says.
    if (aiTurnState.aiRunning != 0) {
        form.SetButtonEnabled(BattleButton::SB_NxtUnt, false);
        form.SetButtonEnabled(BattleButton::SB_NxtWng, false);
        return;
    }
    if (enable != 1) {
        return;
    }
    form.SetButtonEnabled(BattleButton::SB_WngAdv, CanGroupAdvance(group));
    form.SetButtonEnabled(BattleButton::SB_WngAtk, CanGroupAttack(group));
    form.SetButtonEnabled(BattleButton::SB_ReGroup, CanGroupRegroup(group) > 0);
    form.SetButtonEnabled(BattleButton::SB_WngChrg, CanGroupCharge(group));
    form.SetButtonEnabled(BattleButton::SB_WngRet, CanGroupFallBack(group));
    form.SetButtonEnabled(BattleButton::SB_WngFrm, CanGroupChangeFormation(group) > 0);
    form.SetButtonEnabled(BattleButton::SB_WngFir, CanGroupFire(group));
    form.SetButtonEnabled(BattleButton::SB_WngRally, CanGroupRally(group) > 0);
    form.SetButtonEnabled(BattleButton::SB_WngHold, CanGroupHold(group));
}

// The unit must be valid, as its record is read unchecked. A nonzero mark also makes it the
// selected unit; 0 only moves the view.
void CentreOnUnit(WindowServices& form, int unit, int mark) {
    const unit_struct& u = UnitAt(unit);
    if (mark != 0) {
        markedHex = u.hexIndex;
        SelectedUnit = unit;
    }
    // The view jumps only when the unit is out of sight, so selecting a visible one leaves the
    // scroll position alone.
    if (!form.IsUnitInView(unit)) {
        form.CenterViewOnHex(u.hexIndex);
        form.UpdateScrollBars();
    }
    form.RedrawMap();
}

}  // namespace yrk
