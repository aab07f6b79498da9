/*
 * Carries out what the game code asks of the main window: keeping hexes in sight, enabling
 * buttons, setting captions and cursors, showing messages and playing sounds. Many methods only
 * forward to a free function or a widget, turning std::string into Qt text with Text() on the way.
 * SetControlPanelEnabled is the switch between taking orders and running the rules; it keeps
 * m_rulesAtWork, which the action log and the delayed End Turn focus read. View methods treat the
 * action log window as covering part of the map. Optional windows are checked for null before use.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/combat_internals.h"
#include "display/bitmap_helpers.h"
#include "display/counter_images.h"
#include "game_window/game_forms.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/screen_cursor.h"
#include "game_window/sounds.h"
#include "game_window/net_play_window.h"
#include "game_window/unit_sounds.h"
#include "platform/qt/text_1252.h"
#include "game_window/form_parts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>
#include <string>
#include <utility>

namespace yrk {

// The battle's icon scaled separately for the turn message, the victory screen and the battle
// report; SetBattleIconImages fills all three together.
BattleIconImages battleIconImages;

namespace {

// A modal message box with one OK button; the text is shown as plain text.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                    const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    // By default the box guesses whether a text is rich text, so a message containing tag-like
    // characters could lose part of its wording.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The action log window where it stands over the map, in the map window's pixels; empty while
// it is hidden.
ViewArea ActionLogOver(const QWidget* map) {
    const TActionLog* log = Forms().ActionLog;
    if (log == nullptr || !log->isVisible()) {
        return {};
    }
    // frameGeometry() includes the title bar and borders, which also cover the map. It is in
    // screen coordinates for a top-level window, hence the mapping into the map widget's pixels.
    const QRect frame = log->frameGeometry();
    const QPoint place = map->mapFromGlobal(frame.topLeft());
    return {place.x(), place.y(), frame.width(), frame.height()};
}

}  // namespace

// A unit hidden beneath the action log counts as out of view, even though its hex lies inside the
// visible block. The yrk:: prefix is needed: without it the call would find this member and
// recurse.
bool TMainForm::IsUnitInView(int unit) {
    return yrk::IsUnitInView(unit) != 0 &&
           !IsHexUnder(UnitAt(unit).hexIndex, ActionLogOver(MapWin));
}

// Centres first and measures second, because only then is it known where the hex stands. If it
// landed beneath the log, the view is shifted again to uncover it.
void TMainForm::CenterViewOnHex(int hex) {
    yrk::CenterViewOnHex(hex);
    const ViewArea log = ActionLogOver(MapWin);
    if (IsHexUnder(hex, log)) {
        MoveViewClearOf(hex, log);
    }
}

// Does nothing without a loaded map or a valid selected unit. The scroll bars and the map are
// refreshed only when MoveViewClearOf reports success, so a call that changes nothing costs no
// redraw.
void TMainForm::KeepSelectionClearOfActionLog() {
    if (mapDisplay.mapLoaded == 0 || !IsValidUnit(SelectedUnit)) {
        return;
    }
    const int hex = UnitAt(SelectedUnit).hexIndex;
    const ViewArea log = ActionLogOver(MapWin);
    if (IsValidHex(hex) && IsHexUnder(hex, log) && MoveViewClearOf(hex, log)) {
        UpdateScrollBars();
        RedrawMap();
    }
}

// Fills the shared counterImages, from which the map's default blitter takes the counter boxes and
// miniature bases.
void TMainForm::LoadCounterImages(int westStyle, int eastStyle) {
    display::LoadCounterImages(westStyle, eastStyle, counterImages);
}

void TMainForm::AddDevLine(const std::string& text) {
    // The converted text selects the Qt string overload; passing the std::string on unchanged
    // would call this method again without end.
    AddDevLine(Text(text));
}

void TMainForm::PlaySoundEffect(int id, int mode) {
    yrk::PlaySoundEffect(id, mode);
}

int TMainForm::GetUnitMoveSoundId(int unit) {
    return yrk::GetUnitMoveSoundId(unit);
}

// The second argument is accepted but ignored; the unit alone decides the sound.
void TMainForm::PlayUnitMoveSound(int unit, int) {
    yrk::PlayUnitMoveSound(unit);
}

void TMainForm::DelayMs(int ms) {
    yrk::DelayMs(ms);
}

// Also wipes the display mark of each hex and redraws, so the group's highlighting goes together
// with its buttons. SB_NxtWng is disabled only for an argument of exactly 1; the group charge,
// hold, formation and rally buttons keep their state.
void TMainForm::DisableBattleGroupButtons(int alsoNextGroup) {
    for (hextype_struct& h : hexList) {
        h.displayMark = 0;
    }
    for (QPushButton* button : {SB_WngAdv, SB_WngRet, SB_WngFir, SB_WngAtk, SB_ReGroup}) {
        button->setEnabled(false);
    }
    if (alsoNextGroup == 1) {
        SB_NxtWng->setEnabled(false);
    }
    RedrawMap();
}

// There is no default case, so a compiler that checks enum switches can warn when a new
// BattleButton is not handled. The returns pass on void calls and serve to leave the switch.
void TMainForm::SetButtonEnabled(BattleButton button, bool enabled) {
    switch (button) {
        case BattleButton::SB_Facing:
            return SB_Facing->setEnabled(enabled);
        case BattleButton::SB_Missle:
            return SB_Missle->setEnabled(enabled);
        case BattleButton::SB_Charge:
            return SB_Charge->setEnabled(enabled);
        case BattleButton::SB_Formation:
            return SB_Formation->setEnabled(enabled);
        case BattleButton::SB_Supply:
            return SB_Supply->setEnabled(enabled);
        case BattleButton::SB_Rally:
            return SB_Rally->setEnabled(enabled);
        case BattleButton::SB_NxtUnt:
            return SB_NxtUnt->setEnabled(enabled);
        case BattleButton::SB_WngAdv:
            return SB_WngAdv->setEnabled(enabled);
        case BattleButton::SB_WngRet:
            return SB_WngRet->setEnabled(enabled);
        case BattleButton::SB_WngFir:
            return SB_WngFir->setEnabled(enabled);
        case BattleButton::SB_WngChrg:
            return SB_WngChrg->setEnabled(enabled);
        case BattleButton::SB_WngAtk:
            return SB_WngAtk->setEnabled(enabled);
        case BattleButton::SB_ReGroup:
            return SB_ReGroup->setEnabled(enabled);
        case BattleButton::SB_WngHold:
            return SB_WngHold->setEnabled(enabled);
        case BattleButton::SB_WngFrm:
            return SB_WngFrm->setEnabled(enabled);
        case BattleButton::SB_WngRally:
            return SB_WngRally->setEnabled(enabled);
        case BattleButton::SB_NxtWng:
            return SB_NxtWng->setEnabled(enabled);
        case BattleButton::WestReinforcementSchedule:
            return WestRForce->setEnabled(enabled);
        case BattleButton::EastReinforcementSchedule:
            return EastRForce->setEnabled(enabled);
        case BattleButton::SaveBattleAs:
            // Enabled as the battle allows saving, "Save Battle" with it when it has a file.
            return enabled ? UpdateSaveCommands() : MM_SaveGameAs->setEnabled(false);
    }
}

// Blocks until the player answers and returns the box's result code. A box that does not exist
// raises an error, since no answer could be returned for it.
int TMainForm::SetupMessage(const std::string& text, const std::string& caption,
                            const std::string& yes, const std::string& no,
                            const std::string& cancel) {
    TYrkMsgBox* box = Forms().YrkMsgBox;
    if (box == nullptr) {
        throw std::logic_error("The message box is not created.");
    }
    box->SetupMessage(Text(text), Text(caption), Text(yes), Text(no), Text(cancel));
    return box->exec();
}

void TMainForm::AppendActionLogLine(const std::string& text) {
    if (TActionLog* log = Forms().ActionLog) {
        // The checks that open a segment (also after a load or a hand-over, with input on)
        // write while neither side gives orders.
        const bool ofAnOrder = aiTurnState.aiRunning != 0 || (inputEnabled != 0 && !m_rulesAtWork);
        log->AppendLine(Text(text), ofAnOrder);
        // While the AI plays, each line is pushed to the screen as it is written instead of
        // waiting for the turn to finish.
        if (aiTurnState.aiRunning != 0) {
            ShowPendingChanges();
        }
    }
}

void TMainForm::ClearActionLog() {
    if (TActionLog* log = Forms().ActionLog) {
        log->Clear();
    }
}

// A window that does not exist counts as not visible, so callers need no null check of their own.
bool TMainForm::IsDevInfoVisible() {
    TDevInfo* info = Forms().DevInfo;
    return info != nullptr && info->isVisible();
}

void TMainForm::ClearDevInfo() {
    if (TDevInfo* info = Forms().DevInfo) {
        info->Memo->clear();
    }
}

// Call with false before the rules start work and with true once they finish. m_rulesAtWork is set
// first because the steps below, and anything they call, may depend on the new state.
void TMainForm::SetControlPanelEnabled(bool enabled) {
    m_rulesAtWork = !enabled;
    if (m_rulesAtWork) {
        holdOpenMenus();
    }
    CntrlPnl->setEnabled(enabled);
    AnswerMenusWhileBusy(enabled ? nullptr : this,
                         [this](QWidget* pressed) { pressedWhileBusy(pressed); });
    if (enabled) {
        releaseEndTurnAnswer();
    }
    // The exchange reads and clears the flag in one step, so one press gives one focus change. It
    // runs only when enabling; a disabling call leaves the flag for later.
    if (enabled && std::exchange(m_endTurnPressedWhileBusy, false)) {
        // Once the window takes input again, End Turn has the keys as after a click on it.
        QTimer::singleShot(0, this, [this] {
            if (!m_rulesAtWork && SB_EndTrn->isEnabled()) {
                SB_EndTrn->setFocus(Qt::MouseFocusReason);
            }
        });
    }
    // The rules hold the main thread: show at once that orders wait.
    SetScreenCursor(enabled ? ScreenCursor::Default : ScreenCursor::HourGlass);
    // repaint() draws the panel's new state immediately; a queued update would wait for an event
    // loop that the rules may keep from running.
    CntrlPnl->repaint();
    ShowPendingChanges();
}

void TMainForm::SetControlPanelVisible(bool visible) {
    ShowControlPanel(visible ? 1 : 0);
}

void TMainForm::RepaintControlPanel() {
    CntrlPnl->repaint();
}

void TMainForm::SetUnitLineCaption(const std::string& text) {
    UntPnl->setText(Text(text));
    UntPnl->repaint();
}

void TMainForm::SetTurnPanelCaption(const std::string& text) {
    // No repaint follows here, unlike for the unit line, so the new caption waits for normal
    // painting.
    TrnPnl->setText(Text(text));
}

void TMainForm::SetTerrainLineCaption(int line, const std::string& text) {
    QLabel* label = line == 1 ? UntPnl : line == 2 ? XTerPnl : TerPnl;
    setInfoLine(label, Text(text));
    label->repaint();
}

void TMainForm::SetProgressBar(int position, bool visible) {
    // The position is set before the bar is shown, so it does not appear with the value of its
    // last use.
    PBar->setValue(position);
    PBar->setVisible(visible);
}

void TMainForm::SetMapCursor(MapCursor cursor) {
    switch (cursor) {
        case MapCursor::Arrow:
            return MapWin->setCursor(Qt::ArrowCursor);
        case MapCursor::HandPoint:
            return MapWin->setCursor(Qt::PointingHandCursor);
        case MapCursor::FireArrow:
            return MapWin->setCursor(CursorOf(ScreenCursor::ArrowHead));
    }
}

void TMainForm::SetBusyCursor(bool busy) {
    SetScreenCursor(busy ? ScreenCursor::HourGlass : ScreenCursor::Default);
}

void TMainForm::RepaintMainWindow() {
    repaint();
}

// Has the caption "Warning" but no icon, whereas ShowWarningDialog shows the warning icon under
// the application's name.
void TMainForm::ShowWarning(const std::string& text) {
    ShowMessageBox(this, QMessageBox::NoIcon, "Warning", Text(text));
}

void TMainForm::ShowPlainMessage(const std::string& text) {
    ShowMessageBox(this, QMessageBox::NoIcon, QApplication::applicationName(), Text(text));
}

void TMainForm::ShowWarningDialog(const std::string& text) {
    ShowMessageBox(this, QMessageBox::Warning, QApplication::applicationName(), Text(text));
}

// Each copy is scaled from the full icon rather than from another copy, and all must be refreshed
// when the battle's icon changes.
void TMainForm::SetBattleIconImages(const platform::Raster& icon) {
    battleIconImages.turnMessage = display::ScaleBitmapToFit(icon, 120, 120);
    battleIconImages.victoryScreen = display::ScaleBitmapToFit(icon, 120, 120);
    battleIconImages.battleReport = display::ScaleBitmapToFit(icon, 120, 120);
}

void TMainForm::CloseNewGameOk() {
    if (TNewGame* dialog = Forms().NewGame) {
        dialog->CloseNewGameOk();
    }
}

// Without a net play window the line is dropped, so callers may report messages at any time.
void TMainForm::AppendNetMessageLine(const std::string& text) {
    if (TTCPNetPlay* window = Forms().TCPNetPlay) {
        window->AddMessageLine(text);
    }
}

}  // namespace yrk
