/*
 * Shows the viewed side's units that have not yet arrived in a grid inside a dialog. The
 * constructor only builds the controls; each showing calls FormActivate, which resets the
 * selection and refills the title and rows from the current game state. The cell texts come from
 * ReinforcementUnits and ReinforcementRow.
 */
#include "game_window/reinforcement_schedule.h"

#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "game_window/form_parts.h"
#include "game_window/report_texts.h"
#include "game_window/sounds.h"
#include "game_window/string_grid.h"

#include <QLabel>
#include <QPushButton>

namespace yrk {

namespace {

// The form's colours, 0x00BBGGRR.
constexpr unsigned kPanelColour = 2697513;
constexpr unsigned kScheduleFixedColour = 2960685;

}  // namespace

TRForce::TRForce(QWidget* parent) : QDialog(parent) {
    setObjectName("RForce");
    setWindowTitle("Reinforcement");
    resize(464, 211);
    setWindowOpacity(225.0 / 255.0);

    Panel1 = FormPanel(this, "Panel1", QRect(0, 0, 464, 211), FormColour(kPanelColour));
    Label1 = FormLabel(Panel1, "Label1", QRect(56, 8, 400, 30), PixelFont("Kelt", 24), Qt::white);
    Image1 = FormPicture(Panel1, "Image1", QRect(12, 44, 300, 14));
    OBGrd = StringGrid::Create(Panel1, "OBGrd", QRect(12, 69, 437, 101), 5, 1, 1, 0,
                               PixelFont("Arial Narrow", 11), 15);
    OBGrd->setFixedColour(FormColour(kScheduleFixedColour));
    Button1 = FormButton(Panel1, "Button1", "OK", QRect(374, 176, 75, 25), PixelFont("Viking", 16));

    // The lambda drops the clicked cell's row and column, as OBGrdClick asks the grid for its
    // current row.
    connect(OBGrd, &QTableWidget::cellClicked, this, [this] { OBGrdClick(); });
    connect(Button1, &QPushButton::clicked, this, &TRForce::Button1Click);
}

void TRForce::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TRForce::FormActivate() {
    // The selection is cleared before refilling, since a row chosen at an earlier showing may now
    // hold another unit or none.
    OBGrd->selectGridRow(-1);
    m_selectedRow = -1;
    // factionNames is indexed only for sides 1 and 2; another value leaves the name out of the
    // title.
    const std::string faction = viewedSide == 1 || viewedSide == 2
                                    ? factionNames[static_cast<std::size_t>(viewedSide)]
                                    : "";
    Label1->setText(Text(faction + " Reinforcement "));
    const bool hideTurn = gameSettings.fogOfWar != 0 && viewedSide != ActiveSide;
    const std::vector<int> units = ReinforcementUnits(viewedSide);
    // Row 0 holds the headings, so unit i goes to row i + 1. With no units to come only the
    // headings remain.
    OBGrd->setRowCount(1 + static_cast<int>(units.size()));
    OBGrd->setRow(0, {"Unit", "Turn", "Type", "Class", "Group"});
    OBGrd->setColWidths({150, 60, 50, 50, 115});
    for (std::size_t row = 0; row < units.size(); ++row) {
        OBGrd->setRow(static_cast<int>(row) + 1, ReinforcementRow(units[row], hideTurn));
    }
}

void TRForce::OBGrdClick() {
    m_selectedRow = OBGrd->currentRow();
}

void TRForce::Button1Click() {
    PlaySoundEffect(kClickSound, 1);
    done(1);
}

}  // namespace yrk
