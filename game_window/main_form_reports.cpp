/*
 * Runs the commands that open reports, order-of-battle lists, reinforcement schedules and
 * settings, and the formation and map grid orders. connectReportCommands ties menu actions and
 * tool buttons to click handlers, which mostly run a modal window from Forms() and then repaint or
 * move the map view. Handlers for one side's data store that side in viewedSide before the window
 * opens. Menu and button versions of a command meet in shared helpers such as ShowOrderOfBattle
 * and SetGridOverlay. The turn windows that other code opens through the Show functions stay shut
 * once m_exitPending is set.
 */
#include "game_window/main_form.h"

#include "turns/turn_cycle.h"

#include "battle/state/battle_records.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/action_log.h"
#include "game_window/battle_report.h"
#include "game_window/combat_internals.h"
#include "game_window/order_of_battle.h"
#include "game_window/game_forms.h"
#include "game_window/report_texts.h"
#include "game_window/reinforcement_schedule.h"
#include "game_window/sounds.h"
#include "game_window/standing_orders.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/formation_orders_dialog.h"
#include "game_window/victory_screen.h"
#include "game_window/preferences_dialog.h"
#include "game_window/form_parts.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

namespace yrk {

namespace {

// Sound number given to ShowStatusMessage when a side has no active units to list.
constexpr int kNoUnitsSound = 5;

// The cast and at() together guard the index: a negative side turns into a huge number, so it
// throws std::out_of_range just as a side past the end does.
const std::string& FactionName(int side) {
    return factionNames.at(static_cast<std::size_t>(side));
}

}  // namespace

// Run this once, after the actions and buttons exist. Qt keeps duplicate connections, so a second
// call would make each click run its handler twice, and a grid toggle would cancel itself.
void TMainForm::connectReportCommands() {
    connect(BtlRpt, &QAction::triggered, this, &TMainForm::BtlRptClick);
    connect(TurnReport, &QAction::triggered, this, &TMainForm::TurnReportClick);
    connect(WestOB, &QAction::triggered, this, &TMainForm::WestOBClick);
    connect(EastOB, &QAction::triggered, this, &TMainForm::EastOBClick);
    connect(WestRForce, &QAction::triggered, this, &TMainForm::WestRForceClick);
    connect(EastRForce, &QAction::triggered, this, &TMainForm::EastRForceClick);
    connect(StandOrd, &QAction::triggered, this, &TMainForm::StandOrdClick);
    connect(MapOverlay, &QAction::triggered, this, &TMainForm::MapOverlayClick);
    connect(MM_SetPreferences, &QAction::triggered, this, &TMainForm::MM_SetPreferencesClick);
    connect(MM_DevWindow, &QAction::triggered, this, &TMainForm::MM_DevWindowClick);
    connect(SB_Report, &QToolButton::clicked, this, &TMainForm::SB_ReportClick);
    connect(SB_OB, &QToolButton::clicked, this, &TMainForm::SB_OBClick);
    connect(SB_SOP, &QToolButton::clicked, this, &TMainForm::SB_SOPClick);
    connect(SB_Overlay, &QToolButton::clicked, this, &TMainForm::SB_OverlayClick);
    connect(SB_WngFrm, &QPushButton::clicked, this, &TMainForm::SB_WngFrmClick);
    connect(SB_Formation, &QToolButton::clicked, this, &TMainForm::SB_FormationClick);
}

// Returns the dialog's result code. With an exit pending no window opens and the caller gets 1 at
// once, so a turn waiting for an answer can go on and end.
int TMainForm::ShowTurnReport() {
    if (m_exitPending) {
        return 1;
    }
    return Forms().TrnRpt->exec();
}

void TMainForm::ShowTurnMessage() {
    if (!m_exitPending) {
        Forms().TrnMes->exec();
    }
}

void TMainForm::ShowVictoryScreen() {
    if (!m_exitPending) {
        Forms().VictoryScrn->exec();
    }
}

void TMainForm::ShowCombatFactors() {
    for (const std::string& line : CombatFactorLines()) {
        AddDevLine(line);
    }
}

// exec() holds this handler until the report is closed; repaint() then redraws the main window at
// once instead of queueing an update.
void TMainForm::BtlRptClick() {
    Forms().BattleReport->exec();
    repaint();
}

void TMainForm::SB_ReportClick() {
    yrk::PlaySoundEffect(kClickSound, 1);
    Forms().BattleReport->exec();
    repaint();
}

// Opens the report for no particular side (viewedSide 0) and acts on the answer after the window
// has closed and the main window is redrawn.
void TMainForm::TurnReportClick() {
    viewedSide = 0;
    TTrnRpt* report = Forms().TrnRpt;
    // Read once before the dialog opens, so the offer made in it and the test of the answer below
    // agree even if the state changes meanwhile.
    const bool replayActs = ReplayActs();
    report->OfferReplay(replayActs);
    const int answer = report->exec();
    // The report window is shared with ShowTurnReport, which does not set the offer itself, so the
    // offer is switched back on here.
    report->OfferReplay(true);
    repaint();
    // With replayActs false an answer of 100 is dropped, while an answer of 1 is still passed on;
    // with replayActs true both go through.
    if (answer != 100 || replayActs) {  // Replay Turn acts only where it was offered
        ActOnTurnReport(*this, answer);
    }
}

// Returns the unit picked in the list, or a negative number for none. The map view moves to the
// unit only while m_rulesAtWork is false, so it does not shift under the running rules.
int TMainForm::ShowOrderOfBattle(int side) {
    viewedSide = side;
    const int unit = Forms().FactionOB->ShowModal();
    if (unit >= 0 && !m_rulesAtWork) {
        LookAtUnit(GameWindow(), unit, 1);
    }
    return unit;
}

void TMainForm::WestOBClick() {
    if (CountActiveUnits(1) > 0) {
        ShowOrderOfBattle(1);
    } else {
        ShowStatusMessage("No active " + FactionName(1) + " units.", kNoUnitsSound, 1, 2);
    }
}

void TMainForm::EastOBClick() {
    if (CountActiveUnits(2) > 0) {
        ShowOrderOfBattle(2);
    } else {
        ShowStatusMessage("No active " + FactionName(2) + " units.", kNoUnitsSound, 1, 2);
    }
}

void TMainForm::SB_OBClick() {
    ShowOrderOfBattle(ActiveSide);
}

// Fog of war hides the other side's schedule. With fog on and ActiveSide 1, the call for side 2
// shows only the vague message, while side 1 gets the schedule; with fog off both do. viewedSide
// changes in either case.
void TMainForm::ShowReinforcements(int side) {
    viewedSide = side;
    if (gameSettings.fogOfWar == 0 || side == ActiveSide) {
        Forms().RForce->exec();
        return;
    }
    SetupMessage(FactionName(side) + " Reinforcements may be coming...", "Reinforcements?", "Ok",
                 "", "");
}

void TMainForm::WestRForceClick() {
    ShowReinforcements(1);
}

void TMainForm::EastRForceClick() {
    ShowReinforcements(2);
}

void TMainForm::StandOrdClick() {
    Forms().StandingOrders->exec();
}

void TMainForm::SB_SOPClick() {
    Forms().StandingOrders->exec();
}

void TMainForm::MM_SetPreferencesClick() {
    Forms().YrkMsgDelay->exec();
    TActionLog* log = Forms().ActionLog;
    // Tested after the dialog has closed, so a setting changed while it was open counts at once.
    // With no units loaded the log is hidden even if showActionLog is on.
    if (showActionLog != 0 && !unitList.empty()) {
        ShowActionLog();
    } else if (log != nullptr) {
        log->hide();
    }
}

void TMainForm::MM_DevWindowClick() {
    // The battle run trace is on while the internals window is open.
    TDevInfo* info = Forms().DevInfo;
    // Visibility alone decides the direction of the toggle, so a window closed by other means is
    // opened again by the next click.
    if (info->isVisible()) {
        info->close();
        SetBattleRunTrace(false);
    } else {
        info->show();
        SetBattleRunTrace(true);
    }
}

// Works in two modes. A negative unit means a group order: the dialog is set up for the group and
// must return 1 before the formation changes. Otherwise the single unit's formation is changed
// directly, without a dialog. Returns true when an order was given; an invalid group returns false
// before anything is shown or repainted.
bool TMainForm::ShowFormationDialog(int group, int unit) {
    bool ordered = false;
    if (unit < 0) {
        if (!IsValidGroup(group)) {
            return false;
        }
        TUnitFrm* dialog = Forms().UnitFrm;
        dialog->SetupOrders(group);
        if (dialog->exec() == 1) {
            ChangeFormation(GameWindow(), group, -1);
            ordered = true;
        }
    } else {
        ChangeFormation(GameWindow(), -1, unit);
        ordered = true;
    }
    repaint();
    return ordered;
}

void TMainForm::SB_WngFrmClick() {
    // A closed order ends the click here, before the sound and before the dialog.
    if (!OrderOpen(BattleButton::SB_WngFrm)) {
        return;
    }
    yrk::PlaySoundEffect(kClickSound, 1);
    // Kept in a local so that the same unit is shown afterwards, even if SelectedUnit changes
    // while the order is carried out.
    const int unit = SelectedUnit;
    // The dialog closed without an order leaves the battle as it was.
    if (ShowFormationDialog(UnitAt(unit).battleGroup, -1)) {
        SelectUnit(GameWindow(), unit, 1);
    } else {
        LookAtUnit(GameWindow(), unit, 1);
    }
}

void TMainForm::SB_FormationClick() {
    if (!OrderOpen(BattleButton::SB_Formation)) {
        return;
    }
    yrk::PlaySoundEffect(kClickSound, 1);
    const int unit = SelectedUnit;
    // Passing the unit takes the direct path, which gives the order without asking, so the result
    // needs no test and the unit is simply selected again.
    ShowFormationDialog(-1, unit);
    SelectUnit(GameWindow(), unit, 1);
}

// A negative value flips the grid, 0 turns it off and anything else turns it on, stored as 1. With
// the grid off, -1 gives 1; a value of 5 also gives 1.
void TMainForm::SetGridOverlay(int value) {
    showMapGrid = value < 0 ? (showMapGrid == 0 ? 1 : 0) : (value != 0 ? 1 : 0);
    MapOverlay->setText(showMapGrid != 0 ? "Map Grid OverLay is: On" : "Map Grid OverLay is: Off");
    // The cached layers hold the grid: the shown level is rebuilt by the redraw, the others when
    // they are next shown.
    mapDisplay.zoomBitmapsValid = 0;
    RedrawMap();
}

void TMainForm::MapOverlayClick() {
    SetGridOverlay(-1);
}

void TMainForm::SB_OverlayClick() {
    yrk::PlaySoundEffect(kClickSound, 1);
    SetGridOverlay(-1);
}

}  // namespace yrk
