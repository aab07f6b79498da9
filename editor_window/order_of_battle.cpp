/*
 * Fills a modal grid with the units of one side and hands back the one that was double-clicked.
 * Each showing runs FormActivate, which clears the last choice, collects the units through
 * BuildOrderOfBattle, writes the cells and fits the window to the columns. unitOrder links a grid
 * row to its index in unitList, so the rows must stay in the order they were filled. A single
 * click records the row in selectedPosition and shows the unit on the map; the double click then
 * reads that position.
 */
#include "editor_window/order_of_battle.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/text_convert.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/unit_ratings.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace cwr {

namespace {

// The two tables start at different numbers: type 1 is "Infantry", so callers subtract 1, while
// class 0 is "Peasant" and is used as it is. The counts 5 and 6 are passed by hand to NameOf and
// must follow any change here.
const char* const typeNames[] = {"Infantry", "Cavalry", "Supply", "Missile", "Artillery"};
const char* const classNames[] = {"Peasant", "Militia", "Veteran", "Noble", "Elite", "Hero"};

// An index outside the table gives "?" instead of reading past its end.
QString NameOf(const char* const* names, int count, int index) {
    return index >= 0 && index < count ? names[index] : "?";
}

// The grid takes ownership of the item and deletes the one it replaces. Without the editable flag
// the user can select a cell but not type in it.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, column, item);
}

// The grid's columns: caption and designed width.
constexpr std::pair<const char*, int> gridColumns[] = {
    {"Unit", 150},  {"Type", 50},        {"Class", 50},      {"Strength", 50}, {"Morale", 40},
    {"Combat", 80}, {"Armor Class", 80}, {"Missile", 80},    {"Ammo", 35},     {"Value", 35},
    {"Group", 120}, {"Rtg/Rng", 45},     {"Supply Lvl", 55}, {"Hex", 40}};

// The grid is 886 wide at x 12, which leaves 10 on the right: 12 + 886 + 10 = 908. FitToColumns
// keeps those margins as the number 22.
constexpr int designedWidth = 908;

void SetDesignedColumnWidths(QTableWidget* grid) {
    for (int c = 0; c < static_cast<int>(std::size(gridColumns)); ++c) {
        grid->setColumnWidth(c, gridColumns[c].second);
    }
}

}  // namespace

// Walks the groups in list order, finds any one member of each group of the side, and lets
// GroupRosterOfUnit turn that member into the whole roster. Both vectors are emptied first and
// grow together, so the same position in each means the same unit.
void BuildOrderOfBattle(int side, std::vector<int>& unitOrder, std::vector<std::string>& rowNames) {
    unitOrder.clear();
    rowNames.clear();
    for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
        if (battleGroupList[g].side != side) {
            continue;
        }
        int first = -1;
        for (std::size_t u = 0; u < unitList.size() && first < 0; ++u) {
            if (unitList[u].battleGroup == static_cast<int>(g)) {
                first = static_cast<int>(u);
            }
        }
        // A group with no units has no member to ask for a roster, so it adds no row.
        if (first < 0) {
            continue;
        }
        std::vector<int> roster;
        GroupRosterOfUnit(first, roster);
        for (std::size_t i = 0; i < roster.size(); ++i) {
            unitOrder.push_back(roster[i]);
            const std::string& name = unitList[static_cast<std::size_t>(roster[i])].name;
            // The first unit of the roster stands for the group and keeps its plain name; the
            // others are indented beneath it.
            rowNames.push_back(i == 0 ? name : "     " + name);
        }
    }
}

TFactionOB::TFactionOB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TFactionOB");
    setWindowTitle("Order of Battle");
    resize(designedWidth, 415);
    setWindowOpacity(230.0 / 255.0);
    setStyleSheet("#TFactionOB { background: rgb(55, 55, 55); }");
    Label1 = DialogLabel(this, "Label1", "", {104, 10, 700, 34});
    Label1->setStyleSheet("color: white; font-family: Kelt; font-size: 24px;");
    lblDiag = DialogLabel(this, "lblDiag", "", {700, 40, 200, 16});
    lblDiag->hide();
    OBGrd = new QTableWidget(this);
    OBGrd->setObjectName("OBGrd");
    OBGrd->setGeometry(12, 72, 886, 293);
    OBGrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    OBGrd->setSelectionMode(QAbstractItemView::SingleSelection);
    OBGrd->verticalHeader()->hide();
    OBGrd->verticalHeader()->setDefaultSectionSize(15);
    OBGrd->setStyleSheet(
        "QTableWidget { background: rgb(60, 60, 60); color: rgb(240, 160, 160); "
        "font-family: Arial; font-size: 11px; } QHeaderView::section { "
        "background: rgb(49, 49, 49); }");
    Button1 = DialogButton(this, "Button1", "Done", {847, 384, 55, 25});
    connect(OBGrd, &QTableWidget::cellClicked, this, [this] { OBGrdClick(); });
    connect(OBGrd, &QTableWidget::cellDoubleClicked, this, [this] { OBGrdDblClick(); });
    connect(Button1, &QPushButton::clicked, this, &TFactionOB::Button1Click);
    FormCreate();
}

TFactionOB::~TFactionOB() = default;

void TFactionOB::FormCreate() {
    OBGrd->setColumnCount(static_cast<int>(std::size(gridColumns)));
    QStringList captions;
    for (const auto& [caption, width] : gridColumns) {
        captions.append(caption);
    }
    OBGrd->setHorizontalHeaderLabels(captions);
    SetDesignedColumnWidths(OBGrd);
}

// Filling happens on showing and not in the constructor, so a reused window picks up changes to
// units and groups.
void TFactionOB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TFactionOB::FormActivate() {
    // Both values are reset so that a choice from an earlier showing cannot be returned again.
    m_chosenUnit = -1;
    selectedPosition = -1;
    // Mode 1 means side 1 and any other mode means side 2. factionName counts from 0, so side 2
    // reads entry 1.
    const int side = battleDialogMode == 1 ? 1 : 2;
    Label1->setText(FromWindows1252(factionName[side == 1 ? 0 : 1]) + " Order of Battle ");
    BuildOrderOfBattle(side, unitOrder, rowNames);
    // Drops the old cells but keeps the header captions set by FormCreate.
    OBGrd->clearContents();
    OBGrd->setRowCount(static_cast<int>(unitOrder.size()));
    for (std::size_t r = 0; r < unitOrder.size(); ++r) {
        const int index = unitOrder[r];
        const unit_struct& u = unitList[static_cast<std::size_t>(index)];
        const int row = static_cast<int>(r);
        QString name = FromWindows1252(rowNames[r]);
        // A unit that arrives after the first turn shows its turn: activationTurn 4 adds " (Trn:
        // 4)", while 1 or less adds nothing.
        if (u.activationTurn > 1) {
            name += " (Trn: " + QString::number(u.activationTurn) + ")";
        }
        SetCell(OBGrd, row, 0, name);
        SetCell(OBGrd, row, 1, NameOf(typeNames, 5, UnitTypeOf(index) - 1));
        SetCell(OBGrd, row, 2, NameOf(classNames, 6, u.troopClass));
        SetCell(OBGrd, row, 3, UnitStrengthText(u.strength));
        SetCell(OBGrd, row, 4, QString::number(u.morale));
        SetCell(OBGrd, row, 5,
                QString::number(UnitCombatRating(index, false)) + " " +
                    FromWindows1252(UnitCombatWeaponName(index)));
        SetCell(OBGrd, row, 6,
                QString::number(UnitArmourRating(index, false)) + " (" +
                    FromWindows1252(UnitArmourText(index)) + ")");
        // Only -1 stands for no missile rating and shows "-"; a rating of 0 is still printed with
        // its weapon.
        const int missile = UnitMissileRating(index, false);
        SetCell(OBGrd, row, 7,
                missile == -1 ? QString("-")
                              : QString::number(missile) + " (" +
                                    FromWindows1252(UnitMissileWeaponName(index)) + ")");
        SetCell(OBGrd, row, 8, FromWindows1252(UnitAmmoText(index)));
        SetCell(OBGrd, row, 9, QString::number(u.victoryValue));
        const bool grouped =
            u.battleGroup >= 0 && u.battleGroup < static_cast<int>(battleGroupList.size());
        SetCell(OBGrd, row, 10,
                grouped
                    ? FromWindows1252(battleGroupList[static_cast<std::size_t>(u.battleGroup)].name)
                    : QString("None"));
        SetCell(OBGrd, row, 11,
                u.isGroupLeader > 0
                    ? QString::number(u.commandRating) + "/" + QString::number(u.commandRange)
                    : QString("-"));
        // Type 3 is "Supply" in typeNames (3 - 1 = 2); other types show "-".
        SetCell(OBGrd, row, 12, u.unitType == 3 ? QString::number(u.supplyLevel) : QString("-"));
        // The result is left in the shared currentHexRow and currentHexColumn, so the next line
        // must read them before another call changes them.
        HexToRowColumn(u.hexIndex);
        SetCell(OBGrd, row, 13, QString::number(currentHexRow) + QString::number(currentHexColumn));
    }
    if (!unitOrder.empty()) {
        // Selecting a row from code does not emit cellClicked, so the map stays where it is and
        // selectedPosition remains -1 until the user clicks.
        OBGrd->selectRow(0);
    }
    FitToColumns();
}

void TFactionOB::FitToColumns() {
    // Starting again from the designed widths keeps the widening of an earlier showing from
    // carrying over to shorter texts.
    SetDesignedColumnWidths(OBGrd);
    const int columns = WidenGridColumns(OBGrd);
    // The window widens to show every column while the screen has room; beyond it, the grid
    // scrolls.
    const int gridWidth = columns + 2 * OBGrd->frameWidth() +
                          OBGrd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, OBGrd);
    const QScreen* screen = this->screen();
    const int room = screen != nullptr ? screen->availableGeometry().width() - 40 : designedWidth;
    // With a screen 1920 wide, room is 1880: a grid of 1000 gives a window of 1022, and one of
    // 2000 stops at 1880. On a screen 800 wide, room is 760, and std::max raises the upper limit
    // to 908, since std::clamp needs its upper limit to be no less than its lower one.
    const int width = std::clamp(gridWidth + 22, designedWidth, std::max(designedWidth, room));
    resize(width, height());
    OBGrd->resize(width - 22, OBGrd->height());
    // At the designed width this gives 908 - 61 = 847, the button's position in the constructor.
    Button1->move(width - 61, Button1->y());
}

void TFactionOB::OBGrdClick() {
    const int row = OBGrd->currentRow();
    if (row < 0 || row >= static_cast<int>(unitOrder.size())) {
        return;
    }
    selectedPosition = row;
    const unit_struct& u =
        unitList.at(static_cast<std::size_t>(unitOrder[static_cast<std::size_t>(row)]));
    lblDiag->setText(FromWindows1252(u.name));
    CentreViewOnHex(u.hexIndex);
    // Set before the redraw so that the map is drawn with the new hex selected.
    selectedHex = u.hexIndex;
    RedrawEditorMap(this);
}

// Qt reports the first click of a double click as cellClicked, so OBGrdClick has already set
// selectedPosition for this row.
void TFactionOB::OBGrdDblClick() {
    if (selectedPosition < 0 || selectedPosition >= static_cast<int>(unitOrder.size())) {
        return;
    }
    m_chosenUnit = unitOrder[static_cast<std::size_t>(selectedPosition)];
    done(m_chosenUnit);
}

void TFactionOB::Button1Click() {
    m_chosenUnit = -1;
    done(-1);
}

// The base reject() would end with 0, which is also the index of the first unit; -1 keeps the two
// apart. Escape and the close box come through here.
void TFactionOB::reject() {
    m_chosenUnit = -1;
    done(-1);
}

}  // namespace cwr
