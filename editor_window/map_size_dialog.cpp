/*
 * Resizes the map from buttons placed around a frame, one pair for growing and trimming at each
 * edge. A click changes the map data and then runs FinishMapResize, which repairs what depends on
 * the map's size, redraws and renews the counters. The same counting step enables or disables the
 * buttons, and the click handlers test that state, so it is what keeps the map within its limits.
 */
#include "editor_window/map_size_dialog.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"
#include "scenario/map_resize.h"

#include <QLabel>
#include <QPushButton>

namespace cwr {

namespace {

// Limits for the size after a click, both ends included. Columns are checked in steps of two, rows
// in steps of one.
constexpr int minRows = 9;
constexpr int maxRows = 90;
constexpr int minColumns = 16;
constexpr int maxColumns = 160;

// The labels start empty; ShowMapCounts fills them when the dialog is shown.
QLabel* Counter(QWidget* parent, const char* name, int y) {
    return DialogLabel(parent, name, "", {250, y, 150, 18});
}

}  // namespace

TMapInfo::TMapInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("TMapInfo");
    setWindowTitle("Resize Map");
    setFixedSize(410, 260);
    // 225 of 255 is about 88 percent opacity, so the map shows through a little.
    setWindowOpacity(225.0 / 255.0);

    auto* picture = new QLabel(this);
    picture->setObjectName("imgMap");
    picture->setGeometry(70, 60, 100, 90);
    picture->setFrameShape(QFrame::Box);
    ATR = DialogButton(this, "ATR", "/\\", {80, 8, 36, 22});
    XTR = DialogButton(this, "XTR", "\\/", {124, 8, 36, 22});
    XTR->setToolTip("Trim Top Row");
    XBR = DialogButton(this, "XBR", "/\\", {80, 180, 36, 22});
    XBR->setToolTip("Trim Bottom Row");
    ABR = DialogButton(this, "ABR", "\\/", {124, 180, 36, 22});
    ALC = DialogButton(this, "ALC", ">", {28, 80, 30, 22});
    XLC = DialogButton(this, "XLC", "<", {28, 110, 30, 22});
    XLC->setToolTip("Trim Left Column");
    ARC = DialogButton(this, "ARC", ">", {182, 80, 30, 22});
    XRC = DialogButton(this, "XRC", "<", {182, 110, 30, 22});
    XRC->setToolTip("Trim Right Column");
    Button1 = DialogButton(this, "Button1", "Done", {310, 222, 90, 28});
    lblHexes = Counter(this, "lblHexes", 10);
    lblRows = Counter(this, "lblRows", 32);
    lblColumns = Counter(this, "lblColumns", 54);
    lblUnits = Counter(this, "lblUnits", 76);
    lblStructures = Counter(this, "lblStructures", 98);
    lblObjectives = Counter(this, "lblObjectives", 120);
    lblTexts = Counter(this, "lblTexts", 142);

    connect(ATR, &QPushButton::clicked, this, &TMapInfo::ATRClick);
    connect(XTR, &QPushButton::clicked, this, &TMapInfo::XTRClick);
    connect(ABR, &QPushButton::clicked, this, &TMapInfo::ABRClick);
    connect(XBR, &QPushButton::clicked, this, &TMapInfo::XBRClick);
    connect(ALC, &QPushButton::clicked, this, &TMapInfo::ALCClick);
    connect(XLC, &QPushButton::clicked, this, &TMapInfo::XLCClick);
    connect(ARC, &QPushButton::clicked, this, &TMapInfo::ARCClick);
    connect(XRC, &QPushButton::clicked, this, &TMapInfo::XRCClick);
    connect(Button1, &QPushButton::clicked, this, &TMapInfo::Button1Click);
}

TMapInfo::~TMapInfo() = default;

void TMapInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Counts are taken at each showing, since the map may have changed after the dialog was built.
    FormActivate();
}

void TMapInfo::FormActivate() {
    ShowMapCounts();
}

void TMapInfo::ShowMapCounts() {
    showSizeCounts();
    lblStructures->setText("Structures: " + QString::number(structureList.size()));
    lblObjectives->setText("Objective: " + QString::number(objectiveList.size()));
    lblTexts->setText("Text Entries: " + QString::number(mapTextList.size()));
}

void TMapInfo::showSizeCounts() {
    lblHexes->setText("Total Hexes: " + QString::number(hexCount));
    lblRows->setText("Max Rows: " + QString::number(mapRows));
    lblColumns->setText("Max Cols: " + QString::number(mapColumns));
    lblUnits->setText("Total Units: " + QString::number(unitList.size()));
    // With no hexes loaded, all eight buttons are off whatever the counts say.
    const bool map = !hexList.empty();
    ATR->setEnabled(map && mapRows + 1 <= maxRows);
    ABR->setEnabled(map && mapRows + 1 <= maxRows);
    XTR->setEnabled(map && mapRows - 1 >= minRows);
    XBR->setEnabled(map && mapRows - 1 >= minRows);
    // The test is on the size that would result. At 158 columns a further two give 160 and are
    // allowed; at 160 they are not. For trimming, 18 columns may go to 16, but 17 may not go to
    // 15.
    ALC->setEnabled(map && mapColumns + 2 <= maxColumns);
    ARC->setEnabled(map && mapColumns + 2 <= maxColumns);
    XLC->setEnabled(map && mapColumns - 2 >= minColumns);
    XRC->setEnabled(map && mapColumns - 2 >= minColumns);
}

void TMapInfo::ATRClick() {
    // A disabled button sends no clicks, but this public method can also be called directly. The
    // test holds the row limit in that case too, and the other seven handlers do the same.
    if (ATR->isEnabled()) {
        AddTopRow();
        FinishMapResize();
    }
}

void TMapInfo::XTRClick() {
    if (XTR->isEnabled()) {
        TrimTopRow();
        FinishMapResize();
    }
}

void TMapInfo::ABRClick() {
    if (ABR->isEnabled()) {
        AddBottomRow();
        FinishMapResize();
    }
}

void TMapInfo::XBRClick() {
    if (XBR->isEnabled()) {
        TrimBottomRow();
        FinishMapResize();
    }
}

void TMapInfo::ALCClick() {
    if (ALC->isEnabled()) {
        AddLeftColumns();
        FinishMapResize();
    }
}

void TMapInfo::XLCClick() {
    if (XLC->isEnabled()) {
        TrimLeftColumns();
        FinishMapResize();
    }
}

void TMapInfo::ARCClick() {
    if (ARC->isEnabled()) {
        AddRightColumns();
        FinishMapResize();
    }
}

void TMapInfo::XRCClick() {
    if (XRC->isEnabled()) {
        TrimRightColumns();
        FinishMapResize();
    }
}

// Has to follow each change of the map's size. The data is repaired before the redraw, and the
// counters come last.
void TMapInfo::FinishMapResize() {
    // A hex index depends on the number of columns, so an old selection would point elsewhere.
    // Index 85 is row 2, column 5 with 40 columns, but row 2, column 1 with 42.
    selectedHex = -1;
    NormalizeMapBorder();
    if (auto* main = qobject_cast<TMainForm*>(parentWidget())) {
        // AllocMap renews hexCount, the visible counts and the view origin for the new size.
        // SetDisplayVars reads these for the scroll bars, so it comes second.
        main->AllocMap();
        main->SetDisplayVars();
    }
    RandomizePrimaryTerrain();
    AddMapBorder();
    // Comes after the terrain and border calls, so that the redraw includes their changes.
    RedrawEditorMap(this);
    ResyncTerrainObjective();
    // Needs the hexCount set by AllocMap, and switches off a button whose limit has just been
    // reached.
    showSizeCounts();
}

void TMapInfo::Button1Click() {
    // The resizes are already in the map data, so closing has nothing to store.
    accept();
}

}  // namespace cwr
