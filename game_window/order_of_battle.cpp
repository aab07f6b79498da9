/*
 * Shows the battle groups of the viewed side in one grid and the units of the picked group in
 * another, and hands back the unit that the player double-clicks. Each show refills both through
 * FormActivate, and a click on a group replaces the units. m_groups and m_units hold the numbers
 * behind the rows; row 0 has the titles, so grid row n stands for entry n - 1. The answer travels
 * in m_result, which closeWith sets and ShowModal returns.
 */
#include "game_window/order_of_battle.h"

#include "battle/rules/battle_look.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"
#include "game_window/form_parts.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"
#include "game_window/string_grid.h"

#include <QLabel>
#include <QPushButton>

namespace yrk {

namespace {

// The fixed colour of both grids, 0x00BBGGRR.
constexpr unsigned kRosterFixedColour = 4079166;

// The titles set the number of columns, so widths needs one entry for each title. The grid starts
// with the title row alone.
StringGrid* MakeGrid(QWidget* parent, const char* name, const QRect& place,
                     const std::vector<const char*>& titles, const std::vector<int>& widths) {
    StringGrid* grid = StringGrid::Create(parent, name, place, static_cast<int>(titles.size()), 1,
                                          1, 0, PixelFont("Arial", 11), 15);
    grid->setFixedColour(FormColour(kRosterFixedColour));
    for (std::size_t column = 0; column < titles.size(); ++column) {
        grid->setCell(static_cast<int>(column), 0, titles[column]);
    }
    grid->setColWidths(widths);
    return grid;
}

}  // namespace

// With these flags the window has a title but no close button, so "Done" and a double-click on a
// unit are the ways out it offers.
TFactionOB::TFactionOB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FactionOB");
    resize(713, 454);
    setWindowOpacity(225.0 / 255.0);
    const QColor silver(192, 192, 192);

    Panel1 = FormPanel(this, "Panel1", QRect(0, 0, 713, 454), kFormGrey);
    Label1 = FormLabel(Panel1, "Label1", QRect(64, 10, 560, 30), PixelFont("Kelt", 24), silver);
    Image1 = FormPicture(Panel1, "Image1", QRect(16, 40, 394, 14));
    Label2 = FormLabel(Panel1, "Label2", QRect(20, 87, 0, 0), PixelFont("Kelt", 24), silver,
                       "Battle Groups");
    BGGrd = MakeGrid(
        Panel1, "BGGrd", QRect(20, 117, 685, 89),
        {"Group", "Type", "Status", "Strength", "Morale", "Ftg", "Dsrpt", "XFRm", "Leader"},
        {140, 50, 75, 56, 50, 75, 50, 50, 160});
    Label3 = FormLabel(Panel1, "Label3", QRect(20, 212, 560, 26), PixelFont("Kelt", 21), silver);
    imgBtlGrpIcn = FormPicture(Panel1, "imgBtlGrpIcn", QRect(630, 22, 73, 89));
    OBGrd = MakeGrid(Panel1, "OBGrd", QRect(20, 240, 685, 169),
                     {"Unit", "Type", "Class", "Status", "Strength", "Morale", "Fatigue", "Combat",
                      "Armor Class", "Formation", "Missile", "Ammo", "Value", "Supply Lvl", "Hex"},
                     {130, 50, 50, 50, 56, 45, 50, 90, 190, 80, 90, 42, 35, 66, 40});
    Button1 = FormButton(Panel1, "Button1", "Done", QRect(630, 415, 75, 25), PixelFont("Kelt", 16));

    connect(BGGrd, &QTableWidget::cellClicked, this, [this] { BGGrdClick(); });
    connect(OBGrd, &QTableWidget::cellClicked, this, [this] { OBGrdClick(); });
    connect(OBGrd, &QTableWidget::cellDoubleClicked, this, [this] { OBGrdDblClick(); });
    connect(Button1, &QPushButton::clicked, this, &TFactionOB::Button1Click);
}

int TFactionOB::ShowModal() {
    // Reset first because the Escape key ends the dialog without closeWith; the caller then gets
    // -1 and not the unit of an earlier showing.
    m_result = -1;
    exec();
    return m_result;
}

void TFactionOB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TFactionOB::FormActivate() {
    // Each group's row works out its statistics with their searches: a look, which leaves the
    // battle and its draws as they were.
    const BattleLook look;
    // A side other than 1 or 2 gives an empty name instead of an index into factionNames.
    const std::string faction = viewedSide == 1 || viewedSide == 2
                                    ? factionNames[static_cast<std::size_t>(viewedSide)]
                                    : "";
    Label1->setText(Text(faction + " Order of Battle "));
    m_groups = OrderOfBattleGroups(viewedSide);
    // A row clicked in an earlier showing must not count for a double-click in this one.
    m_clickedRow = -1;
    BGGrd->setRowCount(1 + static_cast<int>(m_groups.size()));
    for (std::size_t row = 0; row < m_groups.size(); ++row) {
        BGGrd->setRow(static_cast<int>(row) + 1, OrderOfBattleGroupRow(m_groups[row]));
    }
    // With no groups the lower half is emptied as well, or the units, name and icon of the last
    // showing would remain.
    if (m_groups.empty()) {
        BGGrd->selectGridRow(-1);
        m_units.clear();
        OBGrd->setRowCount(1);
        Label3->clear();
        imgBtlGrpIcn->clear();
        return;
    }
    // Selecting a row from code sends no cellClicked, so the units of the first group are filled
    // in by a direct call.
    BGGrd->selectGridRow(1);
    ShowGroupUnits(m_groups.front());
}

// m_units is replaced before the rows are written, so a later click finds the unit that its row
// shows. Both callers hold a BattleLook while this runs.
void TFactionOB::ShowGroupUnits(int group) {
    m_units = OrderOfBattleUnits(group);
    OBGrd->setRowCount(1 + static_cast<int>(m_units.size()));
    Label3->setText(Text(GroupAt(group).name));
    DrawGroupIconOB(group);
    for (std::size_t row = 0; row < m_units.size(); ++row) {
        OBGrd->setRow(static_cast<int>(row) + 1, OrderOfBattleUnitRow(m_units[row]));
    }
}

void TFactionOB::DrawGroupIconOB(int group) {
    ShowGroupIcon(imgBtlGrpIcn, group);
}

void TFactionOB::BGGrdClick() {
    // A click on the title row gives -1 and is ignored.
    const int row = BGGrd->currentRow() - 1;
    if (row < 0 || row >= static_cast<int>(m_groups.size())) {
        return;
    }
    const BattleLook look;
    ShowGroupUnits(m_groups[static_cast<std::size_t>(row)]);
}

void TFactionOB::OBGrdClick() {
    // Kept even when it is out of range, because OBGrdDblClick uses it: the first click of a
    // double-click arrives here before the double-click does.
    m_clickedRow = OBGrd->currentRow() - 1;
    PlaySoundEffect(kClickSound, 1);
    if (m_clickedRow < 0 || m_clickedRow >= static_cast<int>(m_units.size())) {
        return;
    }
    const int unit = m_units[static_cast<std::size_t>(m_clickedRow)];
    // Read only while the rules are at work: a click selects nothing then.
    const TMainForm* main = Forms().MainForm;
    const bool busy = main != nullptr && main->RulesAtWork();
    // Only a unit of the active side with a status above 0 is looked at; clicks on others just
    // play the sound.
    if (!busy && UnitAt(unit).side == ActiveSide && UnitAt(unit).status > 0) {
        LookAtUnit(GameWindow(), unit, 1);
    }
}

void TFactionOB::OBGrdDblClick() {
    // The unit is returned only while the active side's own order of battle is shown. Otherwise,
    // or on the title row, the window still closes, with -1.
    const bool valid = m_clickedRow >= 0 && m_clickedRow < static_cast<int>(m_units.size());
    closeWith(viewedSide == ActiveSide && valid ? m_units[static_cast<std::size_t>(m_clickedRow)]
                                                : -1);
}

void TFactionOB::Button1Click() {
    PlaySoundEffect(kClickSound, 1);
    closeWith(-1);
}

// Qt's own result is Accepted in each case, so callers must use the number from ShowModal, where
// -1 means that no unit was chosen.
void TFactionOB::closeWith(int result) {
    m_result = result;
    done(QDialog::Accepted);
}

}  // namespace yrk
