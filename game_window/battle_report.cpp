/*
 * Lays out the battle report and refills it from the game's state on every show. The constructor
 * creates the grids, labels and history pane; showEvent then calls FormActivate, which reads the
 * battle name, result cells, weather, victory level and history and plays the report sound. The
 * Done button closes the window, and the arrow button folds the history part away by narrowing the
 * panel, a state that FormActivate does not reset.
 */
#include "game_window/battle_report.h"

#include "battle/rules/battle_look.h"
#include "battle/state/game_state.h"
#include "battle/rules/victory_points.h"
#include "game_window/form_parts.h"
#include "game_window/main_form.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"
#include "game_window/string_grid.h"
#include "platform/qt/anchor_layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace yrk {

namespace {

constexpr int kReportSound = 7;
constexpr int kExpandedPanelWidth = 810;
constexpr int kObjectiveTableHeight = 35;
constexpr int kObjectiveRowHeight = 15;

void FillGrid(StringGrid* grid, const TextGrid& cells) {
    // The row count follows the cells, so the count given when the grid was created is only a
    // starting size.
    grid->setRowCount(static_cast<int>(cells.size()));
    grid->setRows(cells);
}

}  // namespace

TBattleReport::TBattleReport(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName("BattleReport");
    resize(809, 554);
    setWindowOpacity(225.0 / 255.0);
    const QColor silver(192, 192, 192);

    pnlBtl = FormPanel(this, "pnlBtl", QRect(0, 0, kExpandedPanelWidth, 553), QColor(42, 42, 42));
    Label1 = FormLabel(pnlBtl, "Label1", QRect(20, 10, 700, 30), PixelFont("Kelt", 27), Qt::white);
    Image1 = FormPicture(pnlBtl, "Image1", QRect(2, 44, 356, 14));
    Label3 = FormLabel(pnlBtl, "Label3", QRect(20, 64, 0, 0), PixelFont("Kelt", 21), Qt::white,
                       "Victory Objective");
    TGGrd = StringGrid::Create(pnlBtl, "TGGrd", QRect(20, 94, 338, kObjectiveTableHeight), 4, 2, 1,
                               1, PixelFont("Arial", 11), kObjectiveRowHeight);
    TGGrd->setWrapsCells(true);
    TGGrd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TGGrd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label4 = FormLabel(pnlBtl, "Label4", QRect(20, 145, 0, 0), PixelFont("Kelt", 21), Qt::white,
                       "Combat");
    // Wider than described, for a share with its men to come; the history button beside it.
    RptGrd = StringGrid::Create(pnlBtl, "RptGrd", QRect(20, 173, 326, 304), 3, 16, 1, 1,
                                PixelFont("Galant", 13), 18);
    RptGrd->setFixedColour(Qt::black);
    RptGrd->setFrameShape(QFrame::NoFrame);
    RptGrd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label2 = FormLabel(pnlBtl, "Label2", QRect(20, 504, 330, 14), PixelFont("Arial", 11), silver);
    VicSts =
        FormLabel(pnlBtl, "VicSts", QRect(20, 518, 600, 14), PixelFont("Arial", 11, true), silver);
    gbHistory = FormGroupBox(pnlBtl, "gbHistory", "History", QRect(391, 94, 402, 383),
                             PixelFont("MS Sans Serif", 11), silver);
    icnImg = FormPicture(gbHistory, "icnImg", QRect(8, 20, 120, 120));
    History = new QPlainTextEdit(gbHistory);
    History->setObjectName("History");
    History->setGeometry(8, 146, 385, 231);
    History->setReadOnly(true);
    History->setFrameShape(QFrame::NoFrame);
    History->setFont(PixelFont("Arial", 13));
    History->setStyleSheet("QPlainTextEdit { background: white; color: black; }");
    btnExpFrm =
        FormButton(pnlBtl, "btnExpFrm", "<<", QRect(350, 424, 23, 53), PixelFont("Kelt", 13, true));
    btnExpFrm->setToolTip("show/hide history");
    Button1 = FormButton(pnlBtl, "Button1", "Done", QRect(718, 514, 75, 25), PixelFont("Kelt", 16));
    auto* anchors = new platform::AnchorLayout(pnlBtl);
    // Ties the button to the panel's corner: at its first x of 718 it would lie outside the panel
    // once that is folded to 385.
    anchors->anchor(Button1, platform::AnchorRight | platform::AnchorBottom);

    connect(Button1, &QPushButton::clicked, this, &TBattleReport::Button1Click);
    connect(btnExpFrm, &QPushButton::clicked, this, &TBattleReport::btnExpFrmClick);
}

void TBattleReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TBattleReport::FormActivate() {
    // A named object, so it lasts until the method ends; an unnamed one would be gone before
    // BattleReportCells is called.
    const BattleLook look;  // the figures are worked out afresh and the battle left as it was
    Label1->setText(Text(gameSettings.battleName));
    FillGrid(RptGrd, BattleReportCells());
    // The captions take less than their column had; the figures' columns hold "84% (16% to come)".
    RptGrd->setColWidths({98, 114, 114});
    TGGrd->setColWidths({115, 115, 50, 50});
    FillGrid(TGGrd, BattleObjectiveCells());
    // A long objective name or owner takes two lines; the table grows to show them.
    int rowsHeight = 0;
    for (int row = 0; row < TGGrd->rowCount(); ++row) {
        rowsHeight += TGGrd->rowHeight(row);
    }
    // The starting height of 35 holds two rows of 15 and 5 to spare. If one row wraps to 30, the
    // rows take 45 and the table becomes 50 high.
    TGGrd->resize(TGGrd->width(), kObjectiveTableHeight - 2 * kObjectiveRowHeight + rowsHeight);
    Label2->setText(Text(WeatherLine(gameSettings.weather)));
    // While the battle goes on, the level is the one it would end with now.
    const char* status =
        gameSettings.BattleState == 0 ? "Battle Status: " : "Current Battle Status: ";
    VicSts->setText(Text(status + GetVictoryLevelText()));
    ShowPicture(icnImg, battleIconImages.battleReport);
    // Hidden while it is filled, so that it is not repainted for each line.
    History->hide();
    History->clear();
    for (const std::string& line : historyText) {
        // Cuts the line at its first null character; without one, find returns npos and substr
        // keeps the whole line.
        History->appendPlainText(Text(line.substr(0, line.find('\0'))));
    }
    // Appending can leave the view at the end; this makes the report open at the first line.
    History->moveCursor(QTextCursor::Start);
    History->ensureCursorVisible();
    History->show();
    PlaySoundEffect(kReportSound, 1);
}

void TBattleReport::Button1Click() {
    PlaySoundEffect(kClickSound, 1);
    done(1);
}

void TBattleReport::btnExpFrmClick() {
    // The panel's width is the only record of whether the history is shown, so the unfolding
    // branch must set exactly kExpandedPanelWidth or the next click would unfold again.
    if (pnlBtl->width() == kExpandedPanelWidth) {
        resize(390, height());
        // At 385 wide the panel ends before the history box at 391, while the arrow button, from
        // 350 to 373, stays in reach.
        pnlBtl->resize(385, pnlBtl->height());
        btnExpFrm->setText(">>");
    } else {
        resize(805, height());
        pnlBtl->resize(kExpandedPanelWidth, pnlBtl->height());
        btnExpFrm->setText("<<");
    }
}

}  // namespace yrk
