/*
 * Switches the main window between its states: battle loaded or splash, control panel in or out,
 * action log shown or hidden, sound and unit display style, and the way out of the program.
 * SetBattleLoaded makes the largest change and relies on ShowControlPanel, which resizes the map
 * panel and has the map buffers rebuilt. Leaving takes one of two paths: MM_ExitClick closes
 * directly when the rules are idle, while exitWhileBusy starts a timer that polls until they let
 * go.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/files/battle_run_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "battle/state/symbol_sets.h"
#include "game_window/about_box.h"
#include "game_window/action_log.h"
#include "game_window/combat_internals.h"
#include "game_window/delay.h"
#include "game_window/game_globals.h"
#include "game_window/game_forms.h"
#include "game_window/map_geometry.h"
#include "game_window/menu_texts.h"
#include "game_window/screen_cursor.h"
#include "game_window/sounds.h"
#include "platform/core/paths.h"
#include "platform/qt/anchor_layout.h"
#include "platform/qt/shell_open.h"
#include "platform/qt/text_1252.h"
#include "turns/turn_flags.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVariant>

namespace yrk {

void TMainForm::SetBattleLoaded(int loaded) {
    if (loaded != 0) {
        ComputeCellSizes(mapDisplay);
        // Set before ShowControlPanel, whose CreateMapBuffers reads this flag to choose between
        // drawing the map and showing the splash.
        mapDisplay.mapLoaded = 1;
        ShowControlPanel(1);
        setWindowTitle(platform::FromWindows1252(MainWindowCaption(true, gameSettings.battleName)));
        // ShowControlPanel returns early when the panel is already in place, so the viewport and
        // scroll bars are worked out here in either case.
        ComputeViewport();
        UpdateScrollBars();
        aiTurnState.aiRunning = 0;
        gameSettings.BattleState = 1;
        RedrawMap();
        return;
    }
    mapDisplay.mapLoaded = 0;
    ShowControlPanel(0);
    if (TActionLog* log = Forms().ActionLog) {
        log->Clear();
    }
    ShowSplash();
    setWindowTitle(QString::fromStdString(MainWindowCaption(false, "")));
    ResetBattleControls(0);
    SetScreenCursor(ScreenCursor::Default);
}

void TMainForm::ShowControlPanel(int show) {
    // The state is read from the layout, not from a flag: a client 1000 wide with a map panel of
    // 800 leaves 200, so the panel is shown; a map panel of 995 leaves 5, so it is hidden.
    const bool shown = m_client->width() - MapPanel->width() > 10;
    // Without this return a repeated call would add or take off the panel's width twice.
    if (shown == (show != 0)) {
        return;
    }
    if (show != 0) {
        CntrlPnl->show();
        MapPanel->resize(MapPanel->width() - CntrlPnl->width(), MapPanel->height());
    } else {
        CntrlPnl->hide();
        MapPanel->resize(MapPanel->width() + CntrlPnl->width(), MapPanel->height());
    }
    // In a net game a hidden panel goes with waiting for the opponent, which locks the map's
    // orders in MapOrdersLocked.
    if (netPlay.NetState != 0) {
        netPlay.waitingForOpponent = show != 0 ? 0 : 1;
    }
    InfoBar->resize(MapPanel->width(), InfoBar->height());
    // CreateMapBuffers takes the picture's size from MapWin, so the anchors have to be applied
    // first.
    m_mapPanelAnchors->apply();
    CreateMapBuffers();
}

void TMainForm::ShowActionLog() {
    TActionLog* log = Forms().ActionLog;
    if (log == nullptr || netPlay.NetState != 0 || log->isVisible()) {
        return;
    }
    // Placed the first time only; afterwards it stays where the player put it.
    if (!log->property("placed").toBool()) {
        const QRect frame = frameGeometry();
        // Near the lower left corner: a frame with its top at 100 and a height of 800 puts the log
        // at 640.
        log->move(frame.left() + 20, frame.top() + frame.height() - 260);
        log->setProperty("placed", true);
    }
    // Shown at a segment's start, while its checks hold the main thread.
    ShowDrawn(log);
}

void TMainForm::MoveActionLogWith(const QPoint& shift) {
    TActionLog* log = Forms().ActionLog;
    // A log not yet placed is left alone, since ShowActionLog works out its first position from
    // the window's frame.
    if (log != nullptr && !shift.isNull() && log->property("placed").toBool()) {
        log->move(log->pos() + shift);
    }
}

void TMainForm::ShowSegmentLinesInActionLog() {
    TActionLog* log = Forms().ActionLog;
    if (log == nullptr) {
        return;
    }
    log->Clear();
    for (const replay_info_struct& event : eventList) {
        if (!event.text.empty()) {
            log->AppendLine(platform::FromWindows1252(event.text), false);
        }
    }
}

void TMainForm::AddDevLine(const QString& text) {
    TDevInfo* info = Forms().DevInfo;
    if (info != nullptr && info->isVisible()) {
        info->Memo->appendPlainText(text);
    }
    // Independent of the window above: the run log gets the line even while that window is closed.
    if (runLogOn != 0) {
        WriteBattleRunLog(platform::ToWindows1252(text));
    }
}

void TMainForm::ApplySideZoom() {
    const SideZoomChoice choice =
        ChooseSideZoom(gameSettings.ComputerSides, ActiveSide, humanZoom, aiDisplayZoom);
    if (choice.rememberHumanZoom) {
        // Kept before SetZoomLevel below moves the view to another zoom.
        humanZoom = ZoomLevel;
    }
    SetZoomLevel(choice.zoom);
}

void TMainForm::SetUnitDisplayStyle(int style) {
    // The menu passes -1 rather than a style, so the caption is built from the stored result and
    // not from the argument.
    unitDisplayStyle = SwitchValue(unitDisplayStyle, style);
    MM_UnitDisplayStyle->setText(QString::fromStdString(UnitDisplayStyleCaption(unitDisplayStyle)));
    RedrawMap();
}

void TMainForm::SetSoundOn(int value) {
    // Asking for the current value ends here, so music already playing is not started again.
    if (value == soundOn) {
        return;
    }
    soundOn = SwitchValue(soundOn, value);
    SetSound->setText(QString::fromStdString(SoundCaption(soundOn)));
    if (soundOn != 0) {
        PlayAmbientMusic();
    } else {
        StopAmbientMusic();
    }
}

void TMainForm::ClearInfoBar() {
    UntPnl->clear();
    setInfoLine(TerPnl, QString());
    XTerPnl->clear();
}

void TMainForm::MM_ExitClick() {
    if (m_rulesAtWork) {
        exitWhileBusy();
        return;
    }
    if (ConfirmSaveBattle() != 1) {
        return;
    }
    // Set before close() so that resize and move events arriving meanwhile no longer rebuild
    // buffers or shift the log.
    windowClosing = 1;
    close();
}

void TMainForm::exitWhileBusy() {
    if (m_exitPending) {
        return;
    }
    const int answer =
        SetupMessage("Exit Yarrowick now? The battle cannot be saved until its segment has ended.",
                     "Exit Yarrowick?", "Exit", "Cancel", "");
    // The rules can finish while the question is open. Answer 1 then takes the normal exit with
    // its save question; any other answer changes nothing.
    if (answer != 1 || !m_rulesAtWork) {
        if (answer == 1) {
            MM_ExitClick();  // the segment ended while the question was open
        }
        return;
    }
    // No further segment begins and nothing pauses; the window closes once the rules let go.
    m_exitPending = true;
    gameSettings.BattleState = -1;
    SkipPauses(true);
    m_exitTimer = new QTimer(this);
    m_exitTimer->setInterval(20);
    connect(m_exitTimer, &QTimer::timeout, this, &TMainForm::closeWhenIdle);
    m_exitTimer->start();
}

void TMainForm::closeWhenIdle() {
    // Each tick that finds the rules, pending changes or a modal dialog still active gives up, and
    // the next one tries again 20 ms later.
    if (m_rulesAtWork || ShowingPendingChanges() || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    m_exitTimer->stop();
    windowClosing = 1;
    close();
}

void TMainForm::HelpIndexClick() {
    platform::OpenManualOrWarn(this, platform::ProgramPath("Yarrowick.pdf"));
}

void TMainForm::AboutFQXIIMapBuilder1Click() {
    if (TAboutMBld* about = Forms().AboutMBld) {
        about->exec();
    }
}

void TMainForm::MM_ActionLogClick() {
    TActionLog* log = Forms().ActionLog;
    if (log != nullptr && log->isVisible()) {
        log->close();
    } else {
        // ShowActionLog refuses in a net game, so there a click can close the log but not open it.
        ShowActionLog();
    }
}

void TMainForm::MM_UnitDisplayStyleClick() {
    SetUnitDisplayStyle(-1);
}

void TMainForm::SetSoundClick() {
    SetSoundOn(-1);
}

}  // namespace yrk
