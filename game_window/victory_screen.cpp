/*
 * Announces the end of the battle on screen, in the action log and by a sound. A show event runs
 * FormActivate, which compares the victory points, builds the winner and level texts once and uses
 * the same strings for the labels and the log. The dialog then stays until the button handler
 * calls done with 1. Showing it again repeats the log lines and the sound.
 */
#include "game_window/victory_screen.h"

#include "battle/state/game_state.h"
#include "battle/rules/victory_points.h"
#include "game_window/form_parts.h"
#include "game_window/main_form.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"

#include <QLabel>
#include <QPushButton>

namespace yrk {

namespace {

constexpr int kVictorySound = 1;

}  // namespace

TVictoryScrn::TVictoryScrn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("VictoryScrn");
    setFixedSize(570, 162);
    setWindowOpacity(225.0 / 255.0);
    const QColor silver(192, 192, 192);

    Panel2 = FormPanel(this, "Panel2", QRect(0, 0, 570, 162), Qt::black);
    Label1 = FormLabel(Panel2, "Label1", QRect(160, 22, 0, 0), PixelFont("Viking", 13), Qt::white,
                       "The Battle is Over...");
    Label2 = FormLabel(Panel2, "Label2", QRect(160, 70, 400, 26), PixelFont("Kelt", 24), silver);
    Label3 =
        FormLabel(Panel2, "Label3", QRect(160, 96, 400, 16), PixelFont("Arial", 11, true), silver);
    Panel1 = FormPanel(Panel2, "Panel1", QRect(8, 16, 137, 137), Qt::black);
    icnImg = FormPicture(Panel1, "icnImg", QRect(11, 9, 120, 120));
    OkBtn = FormButton(Panel2, "OkBtn", "Ok", QRect(480, 128, 75, 25), PixelFont("Kelt", 16));
    connect(OkBtn, &QPushButton::clicked, this, &TVictoryScrn::OkBtnClick);
}

void TVictoryScrn::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TVictoryScrn::FormActivate() {
    ShowPicture(icnImg, battleIconImages.victoryScreen);
    const std::string level = GetVictoryLevelText();
    // Equal points give 0, otherwise the index of the side with more: 40 against 25 gives 1, 25
    // against 40 gives 2. Index 0 of victoryPoints is not read here.
    const int leader = victoryPoints[1] == victoryPoints[2]  ? 0
                       : victoryPoints[1] > victoryPoints[2] ? 1
                                                             : 2;
    const std::string winner = VictoryWinnerLine(battleResult, factionNames, leader);
    SetFittedText(Label2, Text(winner));
    Label3->setText(Text(level));
    // A line holding one space goes first, to set the announcement apart from the earlier log
    // entries.
    for (const std::string& line :
         {std::string(" "), std::string("The Battle is Over"), winner, level}) {
        LogMessageLine(line);
    }
    PlaySoundEffect(kVictorySound, 1);
}

void TVictoryScrn::OkBtnClick() {
    done(1);
}

}  // namespace yrk
