/*
 * Fills the turn report from the battle state, offers the buttons that suit the kind of battle and
 * ends with a result code. A show event runs FormActivate, which sets the title, the grid and the
 * victory status and picks between "Exit AI Game" and "Replay Turn". The button handlers and the
 * timer all leave through closeWith, which stops the timer and calls done with the code for the
 * caller. OfferReplay has to be called before the report is shown, as its flag is read during
 * activation.
 */
#include "game_window/turn_report.h"

#include "battle/rules/battle_look.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/rules/victory_points.h"
#include "game_window/form_parts.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"
#include "game_window/string_grid.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace yrk {

namespace {

constexpr int kReportCloseAfterMs = 8000;

// Read afresh at each call: once when the report is filled and again on "Done". viewedSide must
// keep its value while the report is open, or "Done" would act for another mode than the one
// shown.
bool OppositionMode() {
    return viewedSide != 0;
}

}  // namespace

TTrnRpt::TTrnRpt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("TrnRpt");
    setFixedSize(402, 301);
    setWindowOpacity(225.0 / 255.0);

    Panel1 = FormPanel(this, "Panel1", QRect(0, 0, 401, 305), kFormGrey);
    lblBtlNam = FormLabel(Panel1, "lblBtlNam", QRect(48, 9, 340, 22), PixelFont("Kelt", 21, true),
                          Qt::white);
    Label1 =
        FormLabel(Panel1, "Label1", QRect(48, 30, 340, 20), PixelFont("Galant", 16), Qt::white);
    Image1 = FormPicture(Panel1, "Image1", QRect(16, 54, 369, 14));
    RptGrd = StringGrid::Create(Panel1, "RptGrd", QRect(48, 78, 298, 162), 3, 10, 1, 1,
                                PixelFont("Galant", 13), 15);
    // With both scroll bars off the cells have to fit: the row heights below add up to 151 of the
    // 162 pixels, and the column widths 92 + 103 + 103 take all 298.
    RptGrd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RptGrd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int heights[10] = {15, 15, 17, 15, 15, 15, 14, 15, 15, 15};
    for (int row = 0; row < 10; ++row) {
        RptGrd->setRowHeight(row, heights[row]);
    }
    VicSts = FormLabel(Panel1, "VicSts", QRect(48, 247, 340, 16), PixelFont("Arial", 11, true),
                       Qt::white);
    const QFont buttonFont = PixelFont("Kelt", 16);
    XAIGame = FormButton(Panel1, "XAIGame", "Exit AI Game", QRect(48, 267, 90, 25), buttonFont);
    ReplayBtn = FormButton(Panel1, "ReplayBtn", "Replay Turn", QRect(152, 267, 90, 25), buttonFont);
    Button1 = FormButton(Panel1, "Button1", "Done", QRect(256, 267, 90, 25), buttonFont);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kReportCloseAfterMs);
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may close it 5 % early

    connect(Button1, &QPushButton::clicked, this, &TTrnRpt::Button1Click);
    connect(XAIGame, &QPushButton::clicked, this, &TTrnRpt::XAIGameClick);
    connect(ReplayBtn, &QPushButton::clicked, this, &TTrnRpt::ReplayBtnClick);
    connect(Timer1, &QTimer::timeout, this, &TTrnRpt::Timer1Timer);
}

void TTrnRpt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TTrnRpt::FormActivate() {
    // Stays alive to the end of the method, so the title, the cells and the victory status are all
    // worked out under it.
    const BattleLook look;  // the figures are worked out afresh and the battle left as it was
    const bool opposition = OppositionMode();
    lblBtlNam->setText(Text(gameSettings.battleName));
    Label1->setText(Text(TurnReportTitle(opposition)));
    // The captions take less than their column had; the faction names take what is left.
    RptGrd->setColWidths({92, 103, 103});
    RptGrd->setRows(TurnReportCells(opposition));
    // Only this case starts the timer, so other reports wait for a button. Both branches set the
    // state of both buttons, because the same window may have been shown in the other mode before;
    // the one that remains moves to x 160.
    if (gameSettings.ComputerSides == 4) {
        ReplayBtn->setEnabled(false);
        ReplayBtn->hide();
        XAIGame->setEnabled(true);
        XAIGame->show();
        XAIGame->move(160, XAIGame->y());
        Timer1->start();
    } else {
        ReplayBtn->setEnabled(m_replayOffered);
        ReplayBtn->setVisible(m_replayOffered);
        ReplayBtn->move(160, ReplayBtn->y());
        XAIGame->setEnabled(false);
        XAIGame->hide();
    }
    VicSts->setText(Text("Current Battle Status:  " + GetVictoryLevelText()));
}

void TTrnRpt::closeWith(int result, bool clickSound) {
    if (clickSound) {
        PlaySoundEffect(kClickSound, 1);
    }
    // The timer repeats, so it is stopped before the dialog closes; otherwise it would call
    // closeWith again eight seconds later.
    Timer1->stop();
    done(result);
}

void TTrnRpt::Button1Click() {
    PlaySoundEffect(kClickSound, 1);
    if (OppositionMode()) {
        ResetOppositionTurnStats();
    }
    // The click was already played above, before the reset, so closeWith is told to stay silent.
    closeWith(1, false);
}

void TTrnRpt::XAIGameClick() {
    closeWith(2, true);
}

void TTrnRpt::ReplayBtnClick() {
    closeWith(100, true);
}

void TTrnRpt::Timer1Timer() {
    closeWith(1, false);
}

}  // namespace yrk
