/*
 * Shows one of four equipment lists in a grid, picked by the global weaponStatsKind, which has to
 * be set before the dialog is shown. The constructor builds only the fixed parts; each show event
 * runs FormActivate, which gathers title, captions and rows as text for the chosen list and then
 * rebuilds the grid from them. Nothing is cached between shows, so a reused dialog follows a
 * change of the kind or of the lists.
 */
#include "editor_window/weapon_statistics.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/text_convert.h"
#include "scenario/equipment_catalogue.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

namespace cwr {

// Read at each show; the initial 0 matches no table, so FormActivate then leaves the dialog as it
// stands.
int weaponStatsKind = 0;

namespace {

// The weight class of a heavy gun by its carrier value.
QString GunWeight(int weight) {
    // The two bounds differ: 500 itself is still "Lt", while 1000 is already "Hvy", so 501 to 999
    // give "Med".
    return weight <= 500 ? "Lt" : weight < 1000 ? "Med" : "Hvy";
}

QString YesNo(bool yes) {
    return yes ? "Yes" : "No";
}

}  // namespace

TDefStats::TDefStats(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TDefStats");
    setWindowTitle("Statistics");
    resize(466, 185);
    setStyleSheet("#TDefStats { background: rgb(78, 78, 78); }");
    Label1 = DialogLabel(this, "Label1", "", {8, 8, 440, 28});
    Label1->setStyleSheet("color: white; font-family: Kelt; font-size: 24px;");
    RptGrd = new QTableWidget(this);
    RptGrd->setObjectName("RptGrd");
    RptGrd->setGeometry(10, 36, 439, 101);
    RptGrd->verticalHeader()->hide();
    RptGrd->verticalHeader()->setDefaultSectionSize(15);
    RptGrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RptGrd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RptGrd->setStyleSheet(
        "QTableWidget { background: rgb(62, 62, 62); color: white; "
        "font-family: Arial; font-size: 11px; }");
    Button1 = DialogButton(this, "Button1", "OK", {410, 152, 45, 25});
    connect(Button1, &QPushButton::clicked, this, &TDefStats::Button1Click);
}

TDefStats::~TDefStats() = default;

void TDefStats::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TDefStats::FormActivate() {
    QString title;
    QStringList captions;
    std::vector<QStringList> rows;
    switch (weaponStatsKind) {
        case 1:
            title = "Missile Weapons";
            captions = {"Weapon",         "Rating", "Range", "OverHead Fire",
                        "Shots Per Turn", "Weight", "Pwdr"};
            for (const msl_wpns_struct& w : missileWeaponList) {
                // Only kind 1 shows its weight as a class: 600 reads "Med" there, while for
                // another kind it stays the plain number 600. Kinds 1 and 2 both answer "Yes"
                // under Pwdr.
                rows.push_back(
                    {FromWindows1252(w.name), QString::number(w.baseStrength),
                     QString::number(w.range), YesNo(w.canArc != 0),
                     QString::number(w.shotsPerTurn),
                     w.missileWeaponKind == 1 ? GunWeight(w.weight) : QString::number(w.weight),
                     YesNo(w.missileWeaponKind == 1 || w.missileWeaponKind == 2)});
            }
            break;
        case 2:
            title = "Combat Weapons";
            captions = {"Weapon", "Rating", "Length", "Weight"};
            for (const combat_wpns_struct& w : meleeWeaponList) {
                rows.push_back({FromWindows1252(w.name), QString::number(w.baseStrength),
                                QString::number(w.precedence), QString::number(w.weight)});
            }
            break;
        case 3:
            title = "Battle Armour";
            captions = {"Type", "Rating", "Weight"};
            for (const unit_armor_struct& a : armorList) {
                rows.push_back({FromWindows1252(a.name), QString::number(a.rating),
                                QString::number(a.weight)});
            }
            break;
        case 4:
            title = "Battle Shields";
            captions = {"Type", "Rating", "Weight"};
            for (const unit_shield_struct& s : shieldList) {
                rows.push_back({FromWindows1252(s.name), QString::number(s.rating),
                                QString::number(s.weight)});
            }
            break;
        default:
            // An unknown kind returns before the grid is touched: a new dialog stays blank and a
            // reused one keeps its last table.
            return;
    }
    Label1->setText(title);
    // clear() removes the old items and captions but keeps the grid's size, so the counts are set
    // next; the captions come after them because they need their columns to exist.
    RptGrd->clear();
    RptGrd->setColumnCount(static_cast<int>(captions.size()));
    RptGrd->setRowCount(static_cast<int>(rows.size()));
    RptGrd->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < captions.size(); ++c) {
        // For missile weapons the widths come to 100 + 40 + 40 + 75 + 80 + 40 + 40 = 415, which
        // leaves room for the constant scroll bar in the 439 wide grid.
        int width = c == 0 ? 100 : 40;
        if (weaponStatsKind == 1 && c == 3) {
            width = 75;
        } else if (weaponStatsKind == 1 && c == 4) {
            width = 80;
        }
        RptGrd->setColumnWidth(c, width);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            RptGrd->setItem(static_cast<int>(r), c, new QTableWidgetItem(rows[r][c]));
        }
    }
}

void TDefStats::Button1Click() {
    accept();
}

}  // namespace cwr
