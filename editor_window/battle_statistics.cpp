/*
 * Adds up both armies and the terrain objective and shows them in a small window with two tables.
 * The constructor builds the tables and FormCreate writes the fixed captions once; the show event
 * runs FormActivate, which fills in the current figures. ComputeArmyPoints works without the
 * window and leaves its totals in armyPoints, from where FormActivate reads them after calling it.
 */
#include "editor_window/battle_statistics.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/text_convert.h"
#include "scenario/editor_data.h"
#include "scenario/unit_ratings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace cwr {

// Holds the totals of the last ComputeArmyPoints call, zeros before the first one; it does not
// follow later changes to units or objectives.
std::array<int, 2> armyPoints{};

namespace {

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone, without the selectable and editable flags, makes the cell read-only text.
    item->setFlags(Qt::ItemIsEnabled);
    // The grid owns the item and deletes the one it replaces, so cells can be written again at
    // each showing.
    grid->setItem(row, column, item);
}

QTableWidget* Grid(QWidget* parent, const char* name, QRect geometry, int columns, int rows) {
    // QTableWidget takes rows before columns, the reverse of this function's own order.
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows as low as designed: the header's own minimum follows the font and is higher.
    grid->verticalHeader()->setMinimumSectionSize(1);
    // With the scroll bars off, the rows have to fit the given height: seven rows of 15 need 105
    // of the 114 pixels of RptGrd, and two need 30 of the 35 of OBGrd.
    grid->verticalHeader()->setDefaultSectionSize(15);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    return grid;
}

// The average strength as the window names it: at least 20 "Full", 15 "Reduced", 10 "Partial".
QString AverageStrengthText(int strength) {
    // Tested from the highest limit down, so the first match wins. The average comes in already
    // cut to a whole number: 59 over 3 units is 19 and reads "Reduced".
    return strength >= 20   ? "Full"
           : strength >= 15 ? "Reduced"
           : strength >= 10 ? "Partial"
                            : "Low";
}

// The side of the unit on the terrain objective's hex, 0 for none.
int ObjectiveHolder(const VPts_struct& objective) {
    // Both the hex index and the unit index are checked against their lists, so an objective off
    // the map or a hex without a valid unit counts as unheld.
    if (objective.hexIndex < 0 || objective.hexIndex >= static_cast<int>(hexList.size())) {
        return 0;
    }
    const int unit = hexList[static_cast<std::size_t>(objective.hexIndex)].unitIndex;
    if (unit < 0 || unit >= static_cast<int>(unitList.size())) {
        return 0;
    }
    return unitList[static_cast<std::size_t>(unit)].side;
}

}  // namespace

int ComputeArmyPoints() {
    // Summed in a local array and stored at the end. If the West's units are worth 25, the East's
    // 20, and an Eastern unit holds an objective of 5 points, both sides have 25 and the result is
    // 0.
    std::array<int, 2> points{};
    for (const unit_struct& unit : unitList) {
        // Units of a side other than 1 or 2 are left out, as the side is used as an array index.
        if (unit.victoryValue != 0 && (unit.side == 1 || unit.side == 2)) {
            points[static_cast<std::size_t>(unit.side - 1)] += unit.victoryValue;
        }
    }
    // Only the first objective is scored, and its points go to nobody while no unit of either side
    // stands on its hex.
    if (!objectiveList.empty()) {
        const int holder = ObjectiveHolder(objectiveList[0]);
        if (holder == 1 || holder == 2) {
            points[static_cast<std::size_t>(holder - 1)] += objectiveList[0].points;
        }
    }
    armyPoints = points;
    return armyPoints[0] - armyPoints[1];
}

TStats::TStats(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TStats");
    setWindowTitle("Battle Statistics");
    setFixedSize(413, 346);
    setWindowOpacity(225.0 / 255.0);
    setStyleSheet("#TStats { background: rgb(78, 78, 78); }");
    Label1 = DialogLabel(this, "Label1", "Battle Statistics", {8, 6, 300, 34});
    Label1->setStyleSheet("color: white; font-family: Kelt; font-size: 24px;");
    Label2 = DialogLabel(this, "Label2", "Terrain Objective", {8, 72, 300, 26});
    Label2->setStyleSheet("color: white; font-family: Kelt; font-size: 21px;");
    Label3 = DialogLabel(this, "Label3", "Armies", {8, 148, 300, 26});
    Label3->setStyleSheet("color: white; font-family: Kelt; font-size: 21px;");
    OBGrd = Grid(this, "OBGrd", {7, 100, 388, 35}, 4, 2);
    OBGrd->setStyleSheet(
        "QTableWidget { background: black; color: white; font-family: Arial; "
        "font-size: 11px; }");
    RptGrd = Grid(this, "RptGrd", {7, 177, 386, 114}, 3, 7);
    RptGrd->setStyleSheet("QTableWidget { background: black; color: white; }");
    Button1 = DialogButton(this, "Button1", "OK", {352, 313, 50, 25});
    connect(Button1, &QPushButton::clicked, this, &TStats::Button1Click);
    // Comes last because it writes into RptGrd, which must exist by then.
    FormCreate();
}

TStats::~TStats() = default;

void TStats::FormCreate() {
    // The captions' column is wider than the sides' to hold "Ranged Fire Strength".
    const int widths[] = {136, 122, 122};
    for (int c = 0; c < 3; ++c) {
        RptGrd->setColumnWidth(c, widths[c]);
    }
    const char* captions[] = {"Avg Unit Strength",    "Units ",          "Avg. Morale",
                              "Ranged Fire Strength", "Combat Strength", "Total Points"};
    // Row 0 stays free for the faction names. The order of the captions must match the row numbers
    // that FormActivate fills.
    for (int r = 0; r < 6; ++r) {
        SetCell(RptGrd, r + 1, 0, captions[r]);
    }
}

void TStats::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TStats::FormActivate() {
    const std::pair<const char*, int> objectiveColumns[] = {
        {"Objective", 150}, {"Owner", 115}, {"Value", 50}, {"Hex", 50}};
    const char* empty[] = {"N/A", "-", "-", "-"};
    for (int c = 0; c < 4; ++c) {
        SetCell(OBGrd, 0, c, objectiveColumns[c].first);
        OBGrd->setColumnWidth(c, objectiveColumns[c].second);
        // The placeholder row is written first, so an objective shown earlier does not remain when
        // the list is now empty.
        SetCell(OBGrd, 1, c, empty[c]);
    }
    for (const VPts_struct& objective : objectiveList) {
        SetCell(OBGrd, 1, 0, FromWindows1252(objective.name));
        const int holder = ObjectiveHolder(objective);
        SetCell(OBGrd, 1, 1,
                holder == 1 || holder == 2
                    ? FromWindows1252(factionName[static_cast<std::size_t>(holder - 1)])
                    : QString("None"));
        SetCell(OBGrd, 1, 2,
                objective.points == 0 ? QString("-") : QString::number(objective.points));
        // Keeps the division valid while no map is loaded. With 32 columns, hex 325 lies in row
        // 10, column 5, both counted from 0.
        const int columns = mapColumns > 0 ? mapColumns : 1;
        SetCell(OBGrd, 1, 3,
                QString::number(objective.hexIndex / columns) +
                    QString::number(objective.hexIndex % columns));
    }

    SetCell(RptGrd, 0, 1, FromWindows1252(factionName[0]));
    SetCell(RptGrd, 0, 2, FromWindows1252(factionName[1]));
    // Running totals for one side; the averages are formed only when the cells are written.
    struct Sums {
        int units = 0;
        int strength = 0;
        int morale = 0;
        int combat = 0;
        int missile = 0;
    };
    std::array<Sums, 2> sums{};
    for (int u = 0; u < static_cast<int>(unitList.size()); ++u) {
        const unit_struct& unit = unitList[static_cast<std::size_t>(u)];
        Sums& side = sums[unit.side == 1 ? 0 : 1];
        ++side.units;
        side.strength += unit.strength;
        side.morale += unit.morale;
        side.combat += UnitCombatRating(u, false);
        const int missile = UnitMissileRating(u, false);
        // A rating of -1 marks a unit that has none and must not be added, or each such unit would
        // lower the side's total by one.
        if (missile != -1) {
            side.missile += missile;
        }
    }
    // Brings armyPoints up to date before the loop below reads it; the returned difference is not
    // needed here.
    ComputeArmyPoints();
    for (std::size_t s = 0; s < 2; ++s) {
        const Sums& side = sums[s];
        // Column 0 holds the captions, so the West goes to column 1 and the East to column 2.
        const int column = static_cast<int>(s) + 1;
        // A side without units has no average strength to name.
        SetCell(RptGrd, 1, column,
                side.units > 0 ? AverageStrengthText(side.strength / side.units) : QString("-"));
        SetCell(RptGrd, 2, column, QString::number(side.units));
        // The unit count is tested before dividing, so a side without units shows 0.
        SetCell(RptGrd, 3, column, QString::number(side.units > 0 ? side.morale / side.units : 0));
        SetCell(RptGrd, 4, column, QString::number(side.missile));
        SetCell(RptGrd, 5, column, QString::number(side.combat));
        SetCell(RptGrd, 6, column, QString::number(armyPoints[s]));
    }
}

void TStats::Button1Click() {
    accept();
}

}  // namespace cwr
