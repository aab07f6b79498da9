#include "battle/orders/unit_selection.h"

#include "battle/state/battle_lifetime.h"
#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/rules/battle_look.h"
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

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

namespace yrk {
namespace {

// A unit's target lists.
constexpr std::array<std::vector<int> unit_struct::*, 5> kActionLists = {
    &unit_struct::adjacentEnemies, &unit_struct::attackCandidates, &unit_struct::attackHexes,
    &unit_struct::chargeTargets, &unit_struct::fireTargets};
using ActionLists = std::array<std::vector<int>, kActionLists.size()>;
static_assert(std::is_same_v<ActionLists, decltype(PendingSelectionLook::kept)>);

ActionLists ListsOf(const unit_struct& u) {
    ActionLists lists;
    for (std::size_t i = 0; i < kActionLists.size(); ++i) {
        lists[i] = u.*kActionLists[i];
    }
    return lists;
}

void PutLists(unit_struct& u, const ActionLists& lists) {
    for (std::size_t i = 0; i < kActionLists.size(); ++i) {
        u.*kActionLists[i] = lists[i];
    }
}

// The marks a selection draws the units with on the map.
constexpr std::array<int unit_struct::*, 7> kMapMarks = {
    &unit_struct::chargeTarget,   &unit_struct::groupChargeTarget, &unit_struct::underFire,
    &unit_struct::fireTarget,     &unit_struct::defenderMark,      &unit_struct::meleeTargetMark,
    &unit_struct::groupFireTarget};

// The marks of the reach and of the map's drawing (not the line of sight last examined, a
// scratch of the sight tests).
constexpr std::array<int hextype_struct::*, 7> kHexMarks = {
    &hextype_struct::reached,      &hextype_struct::predecessor, &hextype_struct::pathCost,
    &hextype_struct::rangeScratch, &hextype_struct::pathMark,    &hextype_struct::displayMark,
    &hextype_struct::flashMark};

// Each record of to takes the fields of the record of from at its place.
template <typename Record, std::size_t N, typename Field>
void CopyFields(const std::vector<Record>& from, std::vector<Record>& to,
                const std::array<Field Record::*, N>& fields) {
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        for (Field Record::*field : fields) {
            to[i].*field = from[i].*field;
        }
    }
}

// The target lists the last look kept for the unit it selected, and those the unit had before;
// unit -1 when no look's selection is pending.
PendingSelectionLook looked;
const ForgottenWithBattle forgetLook{[] { looked = PendingSelectionLook{}; }};

// The unit order buttons, and the group order buttons in the order their tests run.
constexpr BattleButton kUnitOrders[] = {BattleButton::SB_Charge,    BattleButton::SB_Missle,
                                        BattleButton::SB_Rally,     BattleButton::SB_Supply,
                                        BattleButton::SB_Formation, BattleButton::SB_Facing};
constexpr BattleButton kGroupOrders[] = {
    BattleButton::SB_WngAdv,  BattleButton::SB_WngAtk,   BattleButton::SB_ReGroup,
    BattleButton::SB_WngChrg, BattleButton::SB_WngRet,   BattleButton::SB_WngFrm,
    BattleButton::SB_WngFir,  BattleButton::SB_WngRally, BattleButton::SB_WngHold};

// The orders of the side on the move are the player's: not while the computer moves, nor in the
// checks of a segment the computer plays.
bool PlayersOrders() {
    return aiTurnState.aiRunning == 0 && !ComputerPlaysSide(ActiveSide);
}

void ClearSelection(WindowServices& form) {
    form.DisableBattleGroupButtons(0);
    SelectedUnit = -1;
    form.ShowBattleGroupPanel(-1);
    EnableGroupOrders(form, 0, -1);
    form.ShowUnitInfo(-1);
    for (BattleButton b : kUnitOrders) {
        form.SetButtonEnabled(b, false);
    }
}

// What the order tests read: the group's figures (with targets for a leader), the unit's reach
// and target lists.
void WorkOutOrderTests(int unit, bool inCommand) {
    const unit_struct& u = UnitAt(unit);
    if (IsValidGroup(u.battleGroup)) {
        UpdateBattleGroupStats(u.battleGroup, false, u.isGroupLeader != 0);
    }
    if (inCommand) {
        ComputeMovementRange(unit);
        UpdateUnitActionLists(unit);
    } else {
        // No targets kept from an earlier group statistics pass, nor the reach its searches
        // marked: the map shows no move range and a click moves nothing.
        ClearUnitActionLists(unit);
        ClearPathMarks();
    }
}

// Recomputes the unit's orders and sets the unit and group buttons; in the computer's segment
// no order is the player's, and every button stays off.
void SetOrderButtons(WindowServices& form, int unit, bool inCommand) {
    const unit_struct& u = UnitAt(unit);
    const int g = u.battleGroup;
    const bool leader = u.isGroupLeader != 0;
    EnableGroupOrders(form, 0, g);
    WorkOutOrderTests(unit, inCommand);
    form.ShowBattleGroupPanel(g);
    const bool playersOrders = PlayersOrders();
    for (BattleButton b : kUnitOrders) {
        form.SetButtonEnabled(b, playersOrders && IsOrderOpen(b, unit));
    }
    if (!playersOrders) {
        return;
    }
    // The group's orders last, once the selection has taken its draws: their trials then draw
    // as the order given next does.
    if (leader && IsValidGroup(g)) {
        if (inCommand) {
            EnableGroupOrders(form, 1, g);
        } else if (CanGroupRally(g) > 0) {
            form.SetButtonEnabled(BattleButton::SB_WngRally, true);
        }
    }
}

}  // namespace

void SelectUnit(WindowServices& form, int unit, int full) {
    if (!BattleLook::InProgress()) {
        looked.unit = -1;  // an order's selection: what a look kept is the order's now
    }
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
    if (!PlayersOrders()) {
        form.SetButtonEnabled(BattleButton::SB_NxtUnt, false);
        form.SetButtonEnabled(BattleButton::SB_NxtWng, false);
        return;
    }
    if (enable != 1) {
        return;
    }
    // The tests try the orders out: a look, which leaves the battle and its draws as they were.
    const BattleLook trials;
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

bool IsOrderOpenAfresh(BattleButton button, int unit) {
    if (!IsValidUnit(unit) || UnitAt(unit).status < 1) {
        return false;
    }
    const BattleLook look;
    WorkOutOrderTests(unit, IsUnitInCommand(unit));
    return IsOrderOpen(button, unit);
}

void LookAtUnit(WindowServices& form, int unit, int full) {
    EndSelectionLook();
    const ActionLists before = IsValidUnit(unit) ? ListsOf(UnitAt(unit)) : ActionLists{};
    std::vector<unit_struct> units;
    std::vector<hextype_struct> hexes;
    SearchMarksState searches;
    int selected = -1;
    int marked = -1;
    {
        const BattleLook look;
        SelectUnit(form, unit, full);
        units = unitList;
        hexes = hexList;
        searches = TakeSearchMarksState();
        selected = SelectedUnit;
        marked = markedHex;
    }
    // What the selection shows stays: the unit, its reach and targets, the marks on the map.
    SelectedUnit = selected;
    markedHex = marked;
    CopyFields(units, unitList, kMapMarks);
    CopyFields(hexes, hexList, kHexMarks);
    PutBackSearchMarksState(searches);
    if (selected == unit && IsValidUnit(unit) && static_cast<std::size_t>(unit) < units.size()) {
        const ActionLists kept = ListsOf(units[static_cast<std::size_t>(unit)]);
        PutLists(UnitAt(unit), kept);
        looked = {unit, before, kept};
    }
}

void EndSelectionLook() {
    const PendingSelectionLook last = std::exchange(looked, PendingSelectionLook{});
    if (IsValidUnit(last.unit) && ListsOf(UnitAt(last.unit)) == last.kept) {
        PutLists(UnitAt(last.unit), last.before);
    }
}

void ForgetSelectionLook() {
    looked = PendingSelectionLook{};
}

PendingSelectionLook TakeSelectionLook() {
    return looked;
}

void PutBackSelectionLook(const PendingSelectionLook& look) {
    looked = look;
}

}  // namespace yrk
