/*
 * Shows the start-of-turn message, logs its lines and closes it again. A show event runs
 * FormActivate, which hides the action log, refills the panels, starts the timer and writes the
 * initiative, morale and turn lines to the log. The timeout and the panel clicks meet in
 * closeMessage, which calls done; done closes the dialog and then lets FormClose bring the action
 * log back.
 */
#include "game_window/turn_message.h"

#include "battle/state/battle_records.h"
#include "battle/files/preferences.h"
#include "battle/state/window_services.h"
#include "game_window/action_log.h"
#include "platform/qt/click_handler.h"
#include "game_window/form_parts.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"

#include <QLabel>
#include <QTimer>

namespace yrk {

namespace {

constexpr int kTurnSound = 50;
constexpr int kMessageCloseAfterMs = 2000;

}  // namespace

// CustomizeWindowHint with just the title hint drops the system close button, so the frame itself
// offers no way to close the message.
TTrnMes::TTrnMes(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("TrnMes");
    setFixedSize(315, 289);
    setWindowOpacity(225.0 / 255.0);
    // Dark text: the described silver is lost on the light panels.
    const QColor ink(0, 0, 0);

    Panel5 = FormPanel(this, "Panel5", QRect(0, 0, 313, 289), QColor(100, 100, 100));
    icnImg = FormPicture(Panel5, "icnImg", QRect(96, 25, 120, 120));
    Panel3 = CaptionPanel(Panel5, "Panel3", QRect(8, 151, 289, 25), QColor(180, 180, 180),
                          PixelFont("Kelt", 21), ink);
    Image2 = FormPicture(Panel5, "Image2", QRect(8, 184, 297, 14));
    pnlPlr = CaptionPanel(Panel5, "pnlPlr", QRect(8, 204, 297, 25), QColor(157, 157, 162),
                          PixelFont("Kelt", 16, true), ink);
    Panel2 = CaptionPanel(Panel5, "Panel2", QRect(8, 230, 297, 25), QColor(142, 142, 147),
                          PixelFont("Kelt", 21, true), ink);
    Panel4 = CaptionPanel(Panel5, "Panel4", QRect(8, 256, 297, 25), QColor(153, 153, 157),
                          PixelFont("Kelt", 21), ink);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kMessageCloseAfterMs);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may close it 5 % early
    connect(Timer1, &QTimer::timeout, this, &TTrnMes::Timer1Timer);
    platform::OnClick(icnImg, [this] { icnImgClick(); });
    platform::OnClick(Panel2, [this] { Panel2Click(); });
    platform::OnClick(pnlPlr, [this] { Panel2Click(); });
    platform::OnClick(Panel3, [this] { Panel3Click(); });
    platform::OnClick(Panel4, [this] { Panel4Click(); });
}

void TTrnMes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// The window can be shown again and again, so the player panel is hidden first: a previous show
// may have left it visible, and it returns only when texts.showPlayer is set.
void TTrnMes::FormActivate() {
    pnlPlr->hide();
    Timer1->stop();
    TActionLog* log = Forms().ActionLog;
    // Taken before the three lines are logged below; read any later, the count would include them.
    // It is 0 when there is no log.
    const int earlierLines = log != nullptr ? log->LineCount() : 0;
    if (log != nullptr) {
        log->hide();
    }
    ShowPicture(icnImg, battleIconImages.turnMessage);
    const TurnMessageTexts texts = TurnMessageLines();
    if (texts.showPlayer) {
        SetFittedText(pnlPlr, Text(texts.player));
        pnlPlr->show();
    }
    SetFittedText(Panel2, Text(texts.initiative));
    SetFittedText(Panel4, Text(texts.morale));
    SetFittedText(Panel3, Text(texts.turn));
    GameWindow().ClearInfoBar();
    PlaySoundEffect(kTurnSound, 1);
    Timer1->start();
    LogMessageLine(texts.initiative);
    LogMessageLine(texts.morale);
    LogMessageLine(texts.turn);
    if (log != nullptr) {
        log->DropAtNextLine(earlierLines);
    }
}

void TTrnMes::closeMessage() {
    Timer1->stop();
    done(1);
}

void TTrnMes::Timer1Timer() {
    closeMessage();
}

void TTrnMes::icnImgClick() {
    closeMessage();
}

void TTrnMes::Panel2Click() {
    closeMessage();
}

void TTrnMes::Panel3Click() {
    closeMessage();
}

void TTrnMes::Panel4Click() {
    closeMessage();
}

void TTrnMes::done(int result) {
    // Timer1 is not single-shot: left running, it would fire every two seconds on the closed
    // dialog. Stopping it here also covers a direct call of done that skips closeMessage.
    Timer1->stop();
    QDialog::done(result);
    FormClose();
}

void TTrnMes::FormClose() {
    // The log comes back only when unitList has entries and showActionLog is not 0; without a main
    // form nothing happens.
    if (!unitList.empty() && showActionLog != 0) {
        if (TMainForm* main = Forms().MainForm) {
            main->ShowActionLog();
        }
    }
}

}  // namespace yrk
