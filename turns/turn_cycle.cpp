#include "turns/turn_cycle.h"

#include "battle/state/scoped_flag.h"
#include "battle/rules/unit_action_lists.h"
#include "battle/orders/ai_moves.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/movement.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/rules/sight.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"
#include "platform/core/paths.h"
#include "turns/ai_turn.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_play_session.h"
#include "turns/segment_checks.h"
#include "turns/segment_replay.h"
#include "turns/turn_flags.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace yrk {
namespace {

constexpr int kTurnReportExitAIGame = 2;
constexpr int kTurnReportReplay = 100;

// The segment of the side is played by the person at this machine.
bool PlayedByHand(int side) {
    return !ComputerPlaysSide(side) && (netPlay.NetState == 0 || netPlay.ownSide == side);
}

// The computer plays both sides: the turn report after each turn, which may end the computer's
// play or replay the segment.
void ShowComputerTurnReport(WindowServices& form) {
    viewedSide = 0;
    ClearUnitMapFlags();
    ClearPathMarks();
    form.RedrawMap();
    ActOnTurnReport(form, form.ShowTurnReport());
}

// The play-by-e-mail save of the battle with the clock already advanced; true when the file was
// written and the battle is suspended on this machine.
bool SavePbemGame(WindowServices& form, int endingSide) {
    if (form.SaveGame(1) == 0) {
        return false;
    }
    const std::string name = platform::FileNameAsWindows1252(currentGamePath);
    form.SetupMessage("Yarrowick PBEM battle saved (" + name + ").", "PBEM Game", "Ok", "", "");
    gameSettings.BattleState = -1;
    ActiveSide = endingSide;
    form.ResetBattleControls(1);
    return true;
}

// While alive the orders wait and the window's menus answer as the rules let them; the last of
// nested waits to end gives the orders back.
class OrdersWait {
public:
    explicit OrdersWait(WindowServices& form) : m_form(form) {
        if (s_depth++ == 0) {
            m_form.SetControlPanelEnabled(false);
        }
    }
    ~OrdersWait() { release(); }
    OrdersWait(const OrdersWait&) = delete;
    OrdersWait& operator=(const OrdersWait&) = delete;
    // Ends this wait before the scope does.
    void release() {
        if (m_waiting) {
            m_waiting = false;
            if (--s_depth == 0) {
                m_form.SetControlPanelEnabled(true);
            }
        }
    }

private:
    static inline int s_depth = 0;
    WindowServices& m_form;
    bool m_waiting = true;
};

void AdvanceClock(WindowServices& form) {
    ++TurnSegment;
    ActiveSide = ActiveSide + 1 > 2 ? 1 : ActiveSide + 1;
    if (TurnSegment <= 2) {
        return;
    }
    if (gameSettings.ComputerSides == 4) {
        ShowComputerTurnReport(form);
    }
    TurnSegment = 1;
    ++CurrentTurn;
    ResetTurnStats();
}

}  // namespace

void EndTurnSegment(WindowServices& form) {
    // Only a running battle's segment played at this machine ends here; while the opponent's
    // segment (or the sending of this one) is awaited there is nothing to end.
    if (gameSettings.BattleState != 1 ||
        (netPlay.NetState != 0 && netPlay.waitingForOpponent != 0)) {
        return;
    }
    if (netPlay.NetState == 3 && netPlay.handOverPending != 0) {
        RetryHandOver(form);  // the segment has ended; only its hand-over is missing
        return;
    }
    // From here until the next segment played at this machine begins, orders wait.
    OrdersWait ordersWait(form);
    form.SetBusyCursor(true);
    form.RepaintMainWindow();
    EndSelectionLook();
    ClearPathMarks();
    markedHex = -1;
    SelectedUnit = -1;
    // The unit box and group panel show the selection: none, until the next segment shows its own.
    form.ShowUnitInfo(-1);
    if (PlayedByHand(ActiveSide)) {
        humanZoom = ZoomLevel;
    }
    form.RedrawMap();
    form.ClearInfoBar();
    const int endingSide = ActiveSide;
    {
        const ScopedFlag ending(segmentEnding);
        CheckBerserkUnits(form);
        RestBattleGroups(form);
    }
    form.PlaySoundEffect(10, 2);
    AdvanceClock(form);
    if (gameSettings.pbemGame == 1 && SavePbemGame(form, endingSide)) {
        return;
    }
    if (netPlay.NetState != 0) {
        // The opponent's chat or leave not yet taken waits for the next pass.
        ClearNetQueueButText();
        RefreshAwaitedFile();
        // The battle handed over has been tested for its end here, its draws made once.
        const BattleOverFinding over = HandOverSegment(form);
        if (over.code != 0) {
            EndBattle(form, over.condition);
            form.EnableTurnButtons(0);
            FinishNetBattle();
        } else {
            form.EnterOpponentSegment();
        }
        return;
    }
    if (CheckBattleOver(form) != 0) {
        form.EnableTurnButtons(0);
    } else {
        BeginTurnSegment(form);
    }
}

void ActOnTurnReport(WindowServices& form, int answer) {
    if (answer == kTurnReportExitAIGame) {
        gameSettings.ComputerSides = 0;
    } else if (answer == kTurnReportReplay) {
        ReplayTurnSegment(form);
    }
}

void BeginTurnSegment(WindowServices& form) {
    if (gameSettings.BattleState < 1) {
        return;
    }
    // The segment's start checks are the rules at work, also when no segment ended before them.
    OrdersWait checks(form);
    TakeSegmentSnapshot(form);
    if (ComputerPlaysSide(ActiveSide)) {
        SelectUnit(form, -1, 0);  // no order button stays lit from the segment before
    }
    if (TakeSegmentBegunByOpponent()) {
        // The battle handed over holds the segment's start as the opponent's machine began it.
        groupActionInProgress = false;
        movementInProgress = false;
    } else {
        ResetSideForSegment(form, ActiveSide);
    }
    form.RefreshTurnPanel();
    form.UpdateTurnPanel();
    UpdateSpottingFlags();
    mapDisplay.drawUnits = 1;
    form.ApplySideZoom();
    form.RedrawMap();
    form.RepaintMainWindow();
    if (netPlay.NetState == 3 && (CurrentTurn > 1 || TurnSegment > 1)) {
        WatchNetBattle();  // begun from the opponent's hand-over
    }
    if (PlayedByHand(ActiveSide) && (CurrentTurn > 1 || TurnSegment > 1)) {
        // Under the turn message the player's own unit, not the last one the other side moved.
        form.ShowUnitInfo(FirstUnitToSelect());
    }
    form.ShowTurnMessage();
    CheckReinforcements(form);
    RunSegmentChecks(form, ActiveSide);
    ComputeZonesOfControl();
    if (ComputerPlaysSide(ActiveSide)) {
        form.SetBusyCursor(true);
        inputEnabled = 0;
        RunAITurn(form);
        return;
    }
    checks.release();
    form.SetBusyCursor(false);
    inputEnabled = 1;
    SelectUnit(form, FirstUnitToSelect(), 1);
}

int FirstUnitToSelect() {
    std::vector<int> groups;
    SortSideGroupsByEnemyDistance(ActiveSide, groups);
    if (!groups.empty()) {
        std::vector<int> units;
        const int leader = ListGroupUnits(groups.front(), -1, units, 3);
        if (leader >= 0) {
            return leader;
        }
    }
    return FindFirstPlayerUnit();
}

void CheckBerserkUnits(WindowServices& form) {
    form.ShowStatusMessage(
        "Checking for Berserk " + factionNames.at(static_cast<std::size_t>(ActiveSide)) + "...", -1,
        500, 2);
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        if (unitList[static_cast<std::size_t>(unit)].side != ActiveSide) {
            continue;
        }
        const int enemy = TryGoBerserk(unit);
        if (enemy >= 0) {
            SelectUnit(form, unit, 2);
            ExecuteMeleeAttack(form, unit, enemy, 0);
        }
    }
}

void RestBattleGroups(WindowServices&) {
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (battleGroupList[static_cast<std::size_t>(g)].side != ActiveSide || !CanGroupHold(g)) {
            continue;
        }
        GroupHold(g);
        ++GroupAt(g).holding;
    }
}

int CheckReinforcements(WindowServices& form) {
    if (!HasPendingUnits(ActiveSide)) {
        return -1;
    }
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "Checking for reinforcements...", 6, 500, 2);
    bool arrived = false;
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        // A unit whose arrival hex is taken waits for a later segment.
        if (!IsReinforcementDue(unit) || !ArriveOnFreeHex(unit)) {
            continue;
        }
        MarkContactWithEnemies(unit);
        CentreOnUnit(form, unit, 1);
        if (!arrived) {
            LogGameEvent(EventType::Reinforcements, unit, UnitAt(unit).hexIndex, 0, 0, 0, 0,
                         "Reinforcements arrive!", 17, 4000, 1);
            arrived = true;
        }
    }
    if (!HasPendingUnits(ActiveSide)) {
        form.SetButtonEnabled(ActiveSide == 1 ? BattleButton::WestReinforcementSchedule
                                              : BattleButton::EastReinforcementSchedule,
                              false);
    }
    return arrived ? 1 : 0;
}

}  // namespace yrk
