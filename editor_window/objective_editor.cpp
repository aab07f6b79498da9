/*
 * Edits the single terrain objective held in objectiveList[0], together with the objectiveIndex of
 * the hex it stands on. ShowObjectiveEditor passes a hex to OpenObjectiveEditor, which moves or
 * creates the objective, fills the controls and redraws the map. From then on the control handlers
 * write straight into the objective, each one guarded by hasObjective. editedObjective is 0 while
 * the dialog holds the objective and -1 while it waits for a hex. objectiveRowSymbols maps list
 * rows to indices in terrainSymbolSet, so it is refilled together with the list.
 */
#include "editor_window/objective_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/text_convert.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace cwr {

TAddVHex* AddVHex = nullptr;

TAddVHex::TAddVHex(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TAddVHex");
    setWindowTitle("Terrain Victory Objective");
    setFixedSize(400, 300);

    gbSymbol = DialogGroup(this, "gbSymbol", "Symbol", {10, 10, 200, 240});
    Image1 = DialogPicture(gbSymbol, "Image1", {8, 20, 95, 65});
    Image1->setScaledContents(false);
    // The marker's name under its picture, on two lines when it takes them.
    SymNamPan = DialogLabel(gbSymbol, "SymNamPan", "", {8, 88, 184, 32});
    SymNamPan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbSyms = new QListWidget(gbSymbol);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(8, 122, 184, 110);
    gbName = DialogGroup(this, "gbName", "Name", {220, 10, 170, 50});
    SymName = new QLineEdit(gbName);
    SymName->setObjectName("SymName");
    SymName->setGeometry(8, 20, 154, 22);
    SymName->setMaxLength(20);
    platform::TakeOnlyWindows1252(SymName);
    gbValue = DialogGroup(this, "gbValue", "Value", {220, 64, 170, 76});
    VpUD = DialogUpDown(gbValue, "VpUD", {8, 22, 36, 18}, 0, 100, 1);
    VptLbl = DialogLabel(gbValue, "VptLbl", "Victory Points: -", {50, 22, 114, 18});
    Label1 = DialogLabel(gbValue, "Label1", "Hex:-", {8, 48, 154, 18});
    lblHint = DialogLabel(this, "lblHint", "", {220, 150, 170, 100});
    lblHint->setWordWrap(true);
    lblHint->hide();
    RemBtn = DialogButton(this, "RemBtn", "Remove", {10, 262, 90, 28});
    Done = DialogButton(this, "Done", "Done", {300, 262, 90, 28});

    // itemClicked reports the user's clicks and not setCurrentRow, so selecting a row from code
    // does not write a marker into the objective.
    connect(lbSyms, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbSymsClick(lbSyms->row(item)); });
    // textChanged also fires when code sets the text. SymNameChange therefore runs while the
    // dialog fills or resets the name, and hasObjective decides whether that text is stored.
    connect(SymName, &QLineEdit::textChanged, this, &TAddVHex::SymNameChange);
    connect(VpUD, &platform::UpDown::clicked, this, &TAddVHex::VpUDClick);
    connect(RemBtn, &QPushButton::clicked, this, &TAddVHex::RemBtnClick);
    connect(Done, &QPushButton::clicked, this, &TAddVHex::DoneClick);
    AddVHex = this;
}

TAddVHex::~TAddVHex() {
    // The pointer is cleared only while it still names this dialog; one constructed later would
    // have replaced it.
    if (AddVHex == this) {
        AddVHex = nullptr;
    }
}

bool TAddVHex::hasObjective() const {
    return editedObjective == 0 && !objectiveList.empty();
}

// The objective keeps its symbol index, and its row is looked up again in the new list. If the
// index lies beyond the new set, DrawObjectiveSymbol shows an empty name and the picture for -1.
void TAddVHex::TerrainSetReplaced() {
    objectiveRowSymbols = FillTerrainSymbolRows(*lbSyms, "10");
    if (hasObjective()) {
        selectMarkerRow(objectiveList[0].markerSymbol);
    } else {
        EnableObjectiveControls(false);
    }
}

void TAddVHex::OpenObjectiveEditor(int hex) {
    objectiveRowSymbols = FillTerrainSymbolRows(*lbSyms, "10");
    editedObjective = -1;
    dialogHex = hex;
    // A new objective takes its marker from the first row, so creating one needs at least one row.
    // An existing objective can be moved even when the set offers no markers.
    if (hex < 0 || (objectiveList.empty() && objectiveRowSymbols.empty())) {
        EnableObjectiveControls(false);
        return;
    }
    // at() throws for a hex past the end of the map, before the objective or any hex has been
    // changed.
    hextype_struct& target = hexList.at(static_cast<std::size_t>(hex));
    editedObjective = 0;
    selectedHex = hex;
    if (!objectiveList.empty()) {
        VPts_struct& objective = objectiveList[0];
        // The hex left behind must drop its link, or two hexes would claim the same objective.
        // Moving from hex 12 to hex 40 sets hex 12 to -1, hex 40 to 0 and hexIndex to 40. The
        // stored index is range-checked because it may not lie on the current map.
        if (objective.hexIndex != hex) {
            if (objective.hexIndex >= 0 && objective.hexIndex < static_cast<int>(hexList.size())) {
                hexList[static_cast<std::size_t>(objective.hexIndex)].objectiveIndex = -1;
            }
        }
        target.objectiveIndex = 0;
        objective.hexIndex = hex;
    } else {
        CreateTerrainObjective();
    }
    // EnableObjectiveControls(true) does not touch this button; only its disabling path does, so
    // it is enabled separately.
    RemBtn->setEnabled(true);
    EnableObjectiveControls(true);
    ShowObjective();
    RedrawEditorMap(this);
}

// hide() does not pass through reject(), so the map's click mode is left as it is here.
void TAddVHex::ReleaseRecord() {
    hide();
    editedObjective = -1;
    dialogHex = -1;
    EnableObjectiveControls(false);
    RemBtn->setEnabled(false);
}

// Needs dialogHex to be a valid hex and objectiveRowSymbols to have an entry; OpenObjectiveEditor
// checks both first. The list is replaced by exactly one record, which is why the hex can be
// linked to index 0.
void TAddVHex::CreateTerrainObjective() {
    EnableObjectiveControls(true);
    RemBtn->setEnabled(true);
    VPts_struct objective;
    objective.hexIndex = dialogHex;
    objective.name = "Terrain Objective";
    objective.markerSymbol = objectiveRowSymbols.front();
    objective.points = 50;
    objectiveList.assign(1, objective);
    hexList.at(static_cast<std::size_t>(dialogHex)).objectiveIndex = 0;
    ShowVictoryPoints(50);
}

void TAddVHex::ShowObjective() {
    const VPts_struct& objective = objectiveList.at(0);
    SetWholeText(SymName, FromWindows1252(objective.name));
    ShowVictoryPoints(objective.points);
    VpUD->setPosition(objective.points);
    Label1->setText("Loc: " + QString::fromStdString(FormatHexLabel(dialogHex)));
    selectMarkerRow(objective.markerSymbol);
}

void TAddVHex::selectMarkerRow(int symbol) {
    lbSyms->setCurrentRow(RowOf(objectiveRowSymbols, symbol));
    DrawObjectiveSymbol(symbol);
}

void TAddVHex::EnableObjectiveControls(bool enabled) {
    gbSymbol->setEnabled(enabled);
    gbName->setEnabled(enabled);
    gbValue->setEnabled(enabled);
    if (enabled) {
        lblHint->hide();
        return;
    }
    // This must come before the name is set to "-" below: that change calls SymNameChange, which
    // would otherwise store "-" as the objective's name.
    editedObjective = -1;
    RemBtn->setEnabled(false);
    lbSyms->setCurrentRow(objectiveRowSymbols.empty() ? -1 : 0);
    DrawObjectiveSymbol(objectiveRowSymbols.empty() ? -1 : objectiveRowSymbols.front());
    SymName->setText("-");
    Label1->setText("Hex:-");
    lblHint->setText(objectiveRowSymbols.empty() ? "The terrain set has no objective markers."
                                                 : "Click a map hex to place the objective.");
    lblHint->show();
}

void TAddVHex::ShowVictoryPoints(int points) {
    VptLbl->setText("Victory Points: " + QString::number(points));
}

void TAddVHex::DrawObjectiveSymbol(int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(terrainSymbolSet.symbols.size())) {
        SetFittedText(SymNamPan, QString());
        ShowPicture(Image1, TerrainSymbolOnBrown(-1, 95, 65));
        return;
    }
    SetFittedText(SymNamPan, FromWindows1252(scenario::SymbolDisplayName(
                                 terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].name)));
    ShowPicture(Image1, TerrainSymbolOnBrown(symbol, 95, 65));
}

// The row is a position in objectiveRowSymbols, not a symbol index; the objective stores the
// symbol index found there.
void TAddVHex::lbSymsClick(int row) {
    if (!hasObjective() || row < 0 || row >= static_cast<int>(objectiveRowSymbols.size())) {
        return;
    }
    objectiveList[0].markerSymbol = objectiveRowSymbols[static_cast<std::size_t>(row)];
    DrawObjectiveSymbol(objectiveList[0].markerSymbol);
    RedrawEditorMap(this);
}

void TAddVHex::SymNameChange() {
    if (hasObjective()) {
        objectiveList[0].name = platform::ToWindows1252(SymName->text());
    }
}

// Steps the objective's own points by the button's direction and does not read the position of
// VpUD. The result is held to 0..100: up from 100 gives 101 and is cut back to 100, down from 0
// stays at 0.
void TAddVHex::VpUDClick(platform::UpDownButton button) {
    if (!hasObjective()) {
        return;
    }
    int& points = objectiveList[0].points;
    points += button == platform::UpDownButton::Next ? 1 : -1;
    points = points < 0 ? 0 : points > 100 ? 100 : points;
    ShowVictoryPoints(points);
}

// The window stays open and shows its hint again, so the next hex passed to OpenObjectiveEditor
// creates a fresh objective.
void TAddVHex::RemBtnClick() {
    if (!hasObjective()) {
        return;
    }
    RemoveObjective(0);
    RedrawEditorMap(this);
    EnableObjectiveControls(false);
}

// Closing a visible QDialog calls reject(), so the click mode handling there runs after this one.
void TAddVHex::DoneClick() {
    LeaveClickMode(this);
    close();
}

void TAddVHex::reject() {
    LeaveOwnClickMode(this, 7);
    QDialog::reject();
}

// Without a dialog nothing happens, not even the move of the objective. raise() matters when the
// window is already open, since show() then changes nothing.
void ShowObjectiveEditor(int hex) {
    if (AddVHex == nullptr) {
        return;
    }
    AddVHex->OpenObjectiveEditor(hex);
    AddVHex->show();
    AddVHex->raise();
}

}  // namespace cwr
