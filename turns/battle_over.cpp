#include "turns/battle_over.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/state/battle_records.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_rout.h"
#include "battle/rules/movement.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"

#include <algorithm>
#include <string>
#include <vector>

namespace yrk {
namespace {

// The result of a battle ended for the condition; the current value for an unknown code.
int ResultOfCondition(int conditionCode) {
    switch (conditionCode) {
        case conditionBothAnnihilated:
            return 3;
        case conditionWestAnnihilated:
            return 2;
        case conditionEastAnnihilated:
            return 1;
        case conditionBothBroken:
            return 13;
        case conditionWestBroken:
            return 12;
        case conditionEastBroken:
            return 11;
        case conditionTurnLimit:
            return victoryPoints[1] == victoryPoints[2]  ? 3
                   : victoryPoints[1] > victoryPoints[2] ? 1
                                                         : 2;
        default:
            return battleResult;
    }
}

// The end for whichever of the two sides the test holds: conditions base (both), base + 1
// (West), base + 2 (East) with the matching check result; none when neither holds.
BattleOverFinding ForSides(bool west, bool east, int conditionBase, int resultBase) {
    if (west && east) {
        return {resultBase, conditionBase};
    }
    if (west) {
        return {resultBase + 1, conditionBase + 1};
    }
    if (east) {
        return {resultBase + 2, conditionBase + 2};
    }
    return {};
}

// Every battle group of the side with a unit on the map that is not Broken breaks and retreats;
// a unit its group's break has made Broken does not break the group again.
void BreakGroupsOfLeaderlessSide(WindowServices& form, int side) {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (u.side == side && IsOnMap(u) && u.status != statusBroken &&
            IsValidGroup(u.battleGroup)) {
            BreakBattleGroup(form, u.battleGroup, true);
        }
    }
}

// The waiting unit can still arrive: a segment of its side from its turn on is still to be
// played, and its arrival hex is free then or may be freed before (an enemy holding the hex
// only moves it off in a segment of its own).
bool CanStillArrive(const unit_struct& u) {
    if (u.status != statusNotArrived || !IsValidHex(u.hexIndex) || u.activationTurn > LastTurn) {
        return false;
    }
    const int holder = HexAt(u.hexIndex).unitIndex;
    const bool heldByEnemy = IsValidUnit(holder) && UnitAt(holder).side != u.side;
    bool enemyMovesFirst = false;
    int turn = CurrentTurn;
    int segment = TurnSegment;
    int side = ActiveSide;
    while (turn <= LastTurn) {
        if (side != u.side) {
            enemyMovesFirst = true;
        } else if (turn >= u.activationTurn && (!heldByEnemy || enemyMovesFirst)) {
            return true;
        }
        side = OtherSide(side);
        if (++segment > 2) {
            segment = 1;
            ++turn;
        }
    }
    return false;
}

// Nothing of the side stands on the map and nothing that can still arrive is to come.
bool IsAnnihilated(int side) {
    if (CountActiveUnits(side) != 0) {
        return false;
    }
    return std::none_of(unitList.begin(), unitList.end(), [side](const unit_struct& u) {
        return u.side == side && CanStillArrive(u);
    });
}

// The side has units on the map and no group leader among them able to command; a side whose
// army is all still to come has no group to lead yet.
bool IsLeaderless(int side) {
    std::vector<int> leaders;
    return CountActiveUnits(side) > 0 && ListGroupLeadersFrontToBack(side, leaders) == 0;
}

}  // namespace

BattleOverFinding FindBattleOver(WindowServices& form) {
    if (const BattleOverFinding annihilated =
            ForSides(IsAnnihilated(1), IsAnnihilated(2), conditionBothAnnihilated, 10);
        annihilated.code != 0) {
        return annihilated;
    }
    const bool westBroken = GetAverageMorale(1) < gameSettings.breakPoint[1];
    const bool eastBroken = GetAverageMorale(2) < gameSettings.breakPoint[2];
    for (int side : {1, 2}) {
        if (side == 1 ? westBroken : eastBroken) {
            BreakGroupsOfSide(form, side);
        }
    }
    if (const BattleOverFinding broken = ForSides(westBroken, eastBroken, conditionBothBroken, 20);
        broken.code != 0) {
        return broken;
    }
    if (CurrentTurn > LastTurn) {
        return {99, conditionTurnLimit};
    }
    const bool westLeaderless = IsLeaderless(1);
    const bool eastLeaderless = IsLeaderless(2);
    for (int side : {1, 2}) {
        if (side == 1 ? westLeaderless : eastLeaderless) {
            BreakGroupsOfLeaderlessSide(form, side);
        }
    }
    if (westLeaderless || eastLeaderless) {
        form.RedrawMap();
    }
    return ForSides(westLeaderless, eastLeaderless, conditionBothBroken, 30);
}

int CheckBattleOver(WindowServices& form) {
    const BattleOverFinding over = FindBattleOver(form);
    if (over.code != 0) {
        EndBattle(form, over.condition);
    }
    return over.code;
}

std::string ShowBattleResult(WindowServices& form) {
    const int shown = battleResult > 10 ? battleResult - 10 : battleResult;
    std::string caption;
    if (shown == 3) {
        caption = "Result: Draw";
        form.SetTurnPanelCaption(caption);
    } else if (shown == 1 || shown == 2) {
        ActiveSide = shown;
        form.RefreshTurnPanel();
        caption = factionNames.at(static_cast<std::size_t>(shown)) + " Victory";
        form.SetTurnPanelCaption(caption);
    }
    return caption;
}

void EndBattle(WindowServices& form, int conditionCode) {
    gameSettings.BattleState = 0;
    ComputeVictoryPoints();
    WriteBattleRunLog("Battle Over Condition Code " + std::to_string(conditionCode));
    battleResult = ResultOfCondition(conditionCode);
    SelectedUnit = -1;
    form.ShowUnitInfo(-1);  // the box follows the selection: none
    ClearPathMarks();
    for (unit_struct& u : unitList) {
        if (IsOnMap(u)) {
            u.visible = 1;
        }
    }
    form.RedrawMap();
    // No order is on offer from here: neither behind the victory screen nor after it.
    form.SetBusyCursor(false);
    form.ResetBattleControls(1);
    form.EnableTurnButtons(0);
    form.DisableBattleGroupButtons(1);
    form.ShowVictoryScreen();
    if (CurrentTurn > LastTurn) {
        CurrentTurn = LastTurn;
    }
    ComputeVictoryPoints();
    const std::string caption = ShowBattleResult(form);
    if (runLogOn != 0) {
        WriteBattleRunLog(" ");
        WriteBattleRunLog(caption);
        SetBattleRunTrace(false);
    }
}

}  // namespace yrk
