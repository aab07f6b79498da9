/*
 * Edits the unit presets in presetList through a grid and three text fields, working on the live
 * list and keeping a copy for Cancel. RunPresetDialog calls PreparePresetDialog, which takes the
 * copy and loads the chosen preset, then runs the dialog and reads its stored result. Typed text
 * stays in the fields until StorePresetEdits writes it to the preset at currentPreset, so that has
 * to happen before another preset is selected. Grid rows and list positions are the same numbers,
 * and the grid is refilled after the list changes.
 */
#include "editor_window/preset_editor.h"

#include "editor_window/window_placement.h"
#include "editor_window/dialog_controls.h"
#include "editor_window/text_convert.h"
#include "platform/qt/text_1252.h"
#include "scenario/editor_data.h"
#include "scenario/preset_records.h"
#include "scenario/symbol_sets.h"
#include "scenario/unit_presets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace cwr {

// Set by the constructor and cleared by the destructor; while it is null, RunPresetDialog returns
// -1.
TCWREditPreset* CWREditPreset = nullptr;

namespace {

// The item has no owner until setItem hands it to the grid. It is not editable, because the text
// is changed in the fields above the grid.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(FromWindows1252(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TCWREditPreset::TCWREditPreset(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TCWREditPreset");
    setWindowTitle("Presets");
    setFixedSize(417, 472);
    setWindowOpacity(225.0 / 255.0);
    setStyleSheet("#TCWREditPreset { background: black; } QLabel, QGroupBox { color: white; }");

    FrmLbl = DialogLabel(this, "FrmLbl", "Presets", {10, 6, 200, 22});
    QGroupBox* edits = DialogGroup(this, "gbPreset", "", {10, 32, 397, 110});
    Image1 = DialogPicture(edits, "Image1", {8, 14, 50, 50});
    DialogLabel(edits, "lblNation", "Nation/Group", {66, 14, 90, 20});
    edtNation = new QLineEdit(edits);
    edtNation->setObjectName("edtNation");
    edtNation->setGeometry(160, 14, 229, 22);
    edtNation->setMaxLength(20);
    platform::TakeOnlyWindows1252(edtNation);
    DialogLabel(edits, "lblName", "Name", {66, 44, 90, 20});
    edtName = new QLineEdit(edits);
    edtName->setObjectName("edtName");
    edtName->setGeometry(160, 44, 229, 22);
    edtName->setMaxLength(40);  // a unit's name, as the unit window takes it
    platform::TakeOnlyWindows1252(edtName);
    DialogLabel(edits, "lblDescr", "Description", {8, 76, 90, 20});
    edtDescr = new QLineEdit(edits);
    edtDescr->setObjectName("edtDescr");
    edtDescr->setGeometry(100, 76, 289, 22);
    edtDescr->setMaxLength(50);
    platform::TakeOnlyWindows1252(edtDescr);

    RptGrd = new QTableWidget(this);
    RptGrd->setObjectName("RptGrd");
    // The width of 360 ends the grid at 370, just left of the arrow buttons at 376.
    RptGrd->setGeometry(10, 150, 420 - 60, 270);
    RptGrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    RptGrd->setSelectionMode(QAbstractItemView::SingleSelection);
    RptGrd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RptGrd->verticalHeader()->hide();
    btnMvPreSetUp = DialogButton(this, "btnMvPreSetUp", "/\\", {376, 150, 31, 30});
    btnMvPreSetDn = DialogButton(this, "btnMvPreSetDn", "\\/", {376, 186, 31, 30});
    btnRmvPreset = DialogButton(this, "btnRmvPreset", "Remove", {10, 432, 90, 28});
    btnCancel = DialogButton(this, "btnCancel", "Cancel", {220, 432, 90, 28});
    ExitBtn = DialogButton(this, "ExitBtn", "Ok", {317, 432, 90, 28});

    // cellClicked does not fire for selectRow, so HighlightPresetRow does not start RptGrdClick
    // again.
    connect(RptGrd, &QTableWidget::cellClicked, this, [this] { RptGrdClick(); });
    connect(btnMvPreSetUp, &QPushButton::clicked, this, &TCWREditPreset::btnMvPreSetUpClick);
    connect(btnMvPreSetDn, &QPushButton::clicked, this, &TCWREditPreset::btnMvPreSetDnClick);
    connect(btnRmvPreset, &QPushButton::clicked, this, &TCWREditPreset::btnRmvPresetClick);
    connect(ExitBtn, &QPushButton::clicked, this, &TCWREditPreset::ExitBtnClick);
    connect(btnCancel, &QPushButton::clicked, this, &TCWREditPreset::btnCancelClick);
    FormCreate();
    CWREditPreset = this;
}

TCWREditPreset::~TCWREditPreset() {
    if (CWREditPreset == this) {
        CWREditPreset = nullptr;
    }
}

void TCWREditPreset::FormCreate() {
    RptGrd->setColumnCount(3);
    RptGrd->setHorizontalHeaderLabels({"Nation/Group", "Name", "Description"});
    RptGrd->setColumnWidth(0, 100);
    RptGrd->setColumnWidth(1, 100);
    RptGrd->setColumnWidth(2, 200);
}

bool TCWREditPreset::hasCurrentPreset() const {
    return currentPreset >= 0 && currentPreset < static_cast<int>(presetList.size());
}

// The index counts from 0; one outside the list, such as -1, opens the dialog with empty, disabled
// fields. The copy must be taken before anything is edited, since reject() puts it back.
void TCWREditPreset::PreparePresetDialog(int index) {
    m_modalResult = -1;
    m_presetsBefore = presetList;
    FillPresetGrid();
    SelectPreset(index);
}

void TCWREditPreset::FillPresetGrid() {
    RptGrd->setRowCount(static_cast<int>(presetList.size()));
    for (std::size_t r = 0; r < presetList.size(); ++r) {
        const unit_struct& preset = presetList[r];
        const int row = static_cast<int>(r);
        RptGrd->setItem(row, 0, Cell(preset.nation));
        RptGrd->setItem(row, 1, Cell(preset.name));
        RptGrd->setItem(row, 2, Cell(preset.description));
    }
}

// Overwrites the text fields without storing them, so a caller that wants to keep typed text calls
// StorePresetEdits first. currentPreset is set before the three calls because they all read it.
void TCWREditPreset::SelectPreset(int index) {
    currentPreset = index;
    LoadPresetEdits();
    DrawPresetSymbol();
    HighlightPresetRow();
}

void TCWREditPreset::LoadPresetEdits() {
    const bool shown = hasCurrentPreset();
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* edit : {static_cast<QWidget*>(edtNation), static_cast<QWidget*>(edtName),
                          static_cast<QWidget*>(edtDescr)}) {
        edit->setEnabled(shown);
    }
    if (!shown) {
        edtNation->clear();
        edtName->clear();
        edtDescr->clear();
        return;
    }
    const unit_struct& preset = presetList[static_cast<std::size_t>(currentPreset)];
    SetWholeText(edtNation, FromWindows1252(preset.nation));
    SetWholeText(edtName, FromWindows1252(preset.name));
    SetWholeText(edtDescr, FromWindows1252(preset.description));
}

// The fields have no change handler, so this is where typed text reaches presetList. It writes to
// whatever currentPreset names, and does nothing when no preset is selected.
void TCWREditPreset::StorePresetEdits() {
    if (!hasCurrentPreset()) {
        return;
    }
    unit_struct& preset = presetList[static_cast<std::size_t>(currentPreset)];
    preset.nation = platform::ToWindows1252(edtNation->text());
    preset.name = platform::ToWindows1252(edtName->text());
    preset.description = platform::ToWindows1252(edtDescr->text());
}

void TCWREditPreset::DrawPresetSymbol() {
    const int symbol =
        hasCurrentPreset() ? presetList[static_cast<std::size_t>(currentPreset)].symbolIndex : -1;
    // No selected preset, or a symbol outside the loaded set, shows an empty picture instead of
    // indexing past the set.
    if (symbol < 0 || symbol >= static_cast<int>(unitSymbolSet.symbols.size())) {
        ShowPicture(Image1, platform::Raster());
        return;
    }
    // The cell and the sheet must use the same index, here 2, since the rectangle is measured on
    // that sheet. The cell is stretched to the 50 by 50 of Image1.
    const auto& cell = unitSymbolSet.symbols[static_cast<std::size_t>(symbol)].cells[2];
    ShowPicture(Image1, StretchedSheetCell(unitSymbolSet.sheets[2], cell.left, cell.top, cell.right,
                                           cell.bottom, 50, 50));
}

void TCWREditPreset::HighlightPresetRow() {
    RptGrd->clearSelection();
    if (hasCurrentPreset()) {
        RptGrd->selectRow(currentPreset);
    }
}

// The order matters: when preset 2 is being edited and row 5 is clicked, the text is first stored
// in preset 2, and only then does 5 become current. Selecting first would load preset 5 into the
// fields and lose the typed text.
void TCWREditPreset::RptGrdClick() {
    StorePresetEdits();
    const int row = RptGrd->currentRow();
    FillPresetGrid();
    SelectPreset(row);
}

void TCWREditPreset::btnMvPreSetUpClick() {
    if (!hasCurrentPreset()) {
        return;
    }
    StorePresetEdits();
    // A negative return means nothing was swapped and ends the handler. For preset 0 the neighbour
    // passed is -1; the handler leaves that range check to SwapPresets.
    const int moved = SwapPresets(currentPreset, currentPreset - 1);
    if (moved < 0) {
        return;
    }
    // The selection follows the moved preset to its new position. Its content is unchanged, so the
    // fields and the picture need no reloading.
    currentPreset = moved;
    FillPresetGrid();
    HighlightPresetRow();
}

void TCWREditPreset::btnMvPreSetDnClick() {
    if (!hasCurrentPreset()) {
        return;
    }
    // The text is stored before the swap, while currentPreset still names the preset it belongs
    // to.
    StorePresetEdits();
    const int moved = SwapPresets(currentPreset, currentPreset + 1);
    if (moved < 0) {
        return;
    }
    currentPreset = moved;
    FillPresetGrid();
    HighlightPresetRow();
}

// The typed text goes with the removed preset and is not stored. The first remaining preset is
// selected, or -1 when the list is empty. The copy in m_presetsBefore still holds the preset, so
// Cancel brings it back.
void TCWREditPreset::btnRmvPresetClick() {
    if (!hasCurrentPreset()) {
        return;
    }
    RemovePreset(currentPreset);
    FillPresetGrid();
    SelectPreset(presetList.empty() ? -1 : 0);
}

// The fields are stored before SavePresets, so that the last typed text is part of what is saved.
// The result counts from 1, unlike the index passed in: preset 0 returns 1 and preset 2 returns 3.
void TCWREditPreset::ExitBtnClick() {
    StorePresetEdits();
    SavePresets();
    FillPresetGrid();
    // With every preset removed no preset is chosen.
    m_modalResult = hasCurrentPreset() ? currentPreset + 1 : -1;
    // The edited list now stands, so the copy to return to is dropped.
    m_presetsBefore.reset();
    accept();
}

void TCWREditPreset::btnCancelClick() {
    reject();
}

// Puts the copied list back, undoing edits, moves and removals since PreparePresetDialog. An
// optional still counts as filled after its value is moved out, so it is reset; otherwise a second
// call would overwrite presetList with the emptied copy.
void TCWREditPreset::reject() {
    m_modalResult = -1;
    if (m_presetsBefore) {
        presetList = std::move(*m_presetsBefore);
        m_presetsBefore.reset();
    }
    QDialog::reject();
}

void TCWREditPreset::keyPressEvent(QKeyEvent* event) {
    // Only "Ok" and "Cancel" leave the dialog.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would call reject() on Escape. Accepting the event here also keeps
        // it from going on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns -1 when there is no dialog, when it is cancelled, or when no preset is selected at "Ok";
// otherwise the chosen position counted from 1. The same dialog object serves each call, so it is
// prepared anew before it runs.
int RunPresetDialog(int index) {
    if (CWREditPreset == nullptr) {
        return -1;
    }
    CWREditPreset->PreparePresetDialog(index);
    ExecAboveOpener(*CWREditPreset);
    return CWREditPreset->modalResult();
}

}  // namespace cwr
