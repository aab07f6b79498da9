/*
 * Edits the structure on one hex in a tool window. ShowStructureEditor hands a hex to the form,
 * which finds the hex's record in structureList or makes one, then shows it. The control handlers
 * write each change straight into the record, so there is nothing to confirm or undo on closing.
 * editedStructure and editedHex name what is being edited, with -1 for none; the handlers test for
 * a structure first, because clearing the name box fires one of them too. Hex and record refer to
 * each other by index.
 */
#include "editor_window/structure_editor.h"

#include "editor_window/dialog_controls.h"
#include "editor_window/text_convert.h"
#include "platform/qt/checked.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace cwr {

// Set by the constructor to the newest form and cleared by that form's destructor; while it is
// null, ShowStructureEditor does nothing.
TAddBase* AddBase = nullptr;

namespace {

// Heights 1 to 3 read "~1 m" to "~3 m", and 4 or more reads ">3 m". The stepper stops at 0, so "<
// Lvl" appears only for a negative height already in the record.
QString HeightText(int elevation) {
    if (elevation == 0) {
        return "-";
    }
    if (elevation < 0) {
        return "< Lvl";
    }
    return elevation >= 4 ? ">3 m" : QString("~%1 m").arg(elevation);
}

QString SupplyText(int level) {
    static const char* const texts[] = {"None", "Low", "Good", "High"};
    // A level outside 0 to 3 would index past the four texts, so it reads "-".
    return level >= 0 && level <= 3 ? texts[level] : "-";
}

platform::UpDown* Stepper(QWidget* box, const char* name, int y, int min, int max) {
    return DialogUpDown(box, name, {8, y, 36, 18}, min, max, 1);
}

}  // namespace

TAddBase::TAddBase(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TAddBase");
    setWindowTitle("Structures");
    setFixedSize(420, 330);
    setWindowOpacity(225.0 / 255.0);

    gbSymbol = DialogGroup(this, "gbSymbol", "Symbol", {10, 10, 200, 260});
    Image1 = DialogPicture(gbSymbol, "Image1", {8, 20, 60, 60});
    Image1->setScaledContents(false);
    // The symbol's name beside its picture, on as many lines as it takes.
    SymNamPan = DialogLabel(gbSymbol, "SymNamPan", "", {76, 20, 116, 60});
    SymNamPan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbSyms = new QListWidget(gbSymbol);
    lbSyms->setObjectName("lbSyms");
    lbSyms->setGeometry(8, 88, 184, 164);

    gbName = DialogGroup(this, "gbName", "Name", {220, 10, 190, 50});
    SymName = new QLineEdit(gbName);
    SymName->setObjectName("SymName");
    SymName->setGeometry(8, 20, 174, 22);
    // SymNameChange stores the name as Windows-1252, so the box is held to characters that code
    // page has.
    platform::TakeOnlyWindows1252(SymName);
    gbFaction = DialogGroup(this, "gbFaction", "Faction", {220, 64, 190, 84});
    ASideBtn = DialogRadio(gbFaction, "ASideBtn", "Side 1", {8, 18, 174, 18});
    BSideBtn = DialogRadio(gbFaction, "BSideBtn", "Side 2", {8, 38, 174, 18});
    CSideBtn = DialogRadio(gbFaction, "CSideBtn", "None", {8, 58, 174, 18});
    gbStatistics = DialogGroup(this, "gbStatistics", "Statistics", {220, 152, 190, 118});
    // The ranges of these four steppers are repeated in their click handlers; change both
    // together.
    DefUD = Stepper(gbStatistics, "DefUD", 20, -8, 8);
    DefLbl = DialogLabel(gbStatistics, "DefLbl", "Defensive Mod: -", {50, 20, 134, 18});
    RSplUD = Stepper(gbStatistics, "RSplUD", 44, 0, 3);
    RSplLbl = DialogLabel(gbStatistics, "RSplLbl", "Supply Level: -", {50, 44, 134, 18});
    cpmUD = Stepper(gbStatistics, "cpmUD", 68, 1, 8);
    cpmLbl = DialogLabel(gbStatistics, "cpmLbl", "CPM: -", {50, 68, 134, 18});
    ElvUD = Stepper(gbStatistics, "ElvUD", 92, 0, 4);
    ElvLbl = DialogLabel(gbStatistics, "ElvLbl", "AGL: -", {50, 92, 134, 18});
    RemBtn = DialogButton(this, "RemBtn", "Remove", {10, 290, 90, 28});
    Exit = DialogButton(this, "Exit", "Done", {320, 290, 90, 28});

    connect(lbSyms, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbSymsClick(lbSyms->row(item)); });
    connect(SymName, &QLineEdit::textChanged, this, &TAddBase::SymNameChange);
    connect(ASideBtn, &QRadioButton::clicked, this, &TAddBase::ASideBtnClick);
    connect(BSideBtn, &QRadioButton::clicked, this, &TAddBase::BSideBtnClick);
    connect(CSideBtn, &QRadioButton::clicked, this, &TAddBase::CSideBtnClick);
    connect(DefUD, &platform::UpDown::clicked, this, &TAddBase::DefUDClick);
    connect(RSplUD, &platform::UpDown::clicked, this, &TAddBase::RSplUDClick);
    connect(cpmUD, &platform::UpDown::clicked, this, &TAddBase::cpmUDClick);
    connect(ElvUD, &platform::UpDown::clicked, this, &TAddBase::ElvUDClick);
    connect(RemBtn, &QPushButton::clicked, this, &TAddBase::RemBtnClick);
    connect(Exit, &QPushButton::clicked, this, &TAddBase::ExitClick);
    AddBase = this;
}

TAddBase::~TAddBase() {
    // A newer form may have taken over the pointer, and clearing it then would lose that form.
    if (AddBase == this) {
        AddBase = nullptr;
    }
}

// An index past the end of structureList counts as no structure too, so the handlers that test
// this do not reach beyond the list.
bool TAddBase::hasStructure() const {
    return editedStructure >= 0 && editedStructure < static_cast<int>(structureList.size());
}

// Looks the record up afresh on each call, since a reference kept while structureList grows can
// dangle. With no structure, -1 turns into a huge index and at() throws.
base_struct& TAddBase::structure() {
    return structureList.at(static_cast<std::size_t>(editedStructure));
}

void TAddBase::OpenStructureEditor(int hex) {
    ASideBtn->setText(FromWindows1252(factionName[0]));
    BSideBtn->setText(FromWindows1252(factionName[1]));
    structureRowSymbols = FillTerrainSymbolRows(*lbSyms, "11");
    // Has to be cleared before EnableStructureControls(false), which sets the name box to "-".
    // That runs SymNameChange, and with the old index still set the previous structure would be
    // renamed "-".
    editedStructure = -1;
    // A hex that has a structure can be edited even when the set offers no rows. A new structure
    // needs at least one, because CreateStructure takes the first. A negative hex is never
    // placeable.
    const bool placeable =
        hex >= 0 && (hexList.at(static_cast<std::size_t>(hex)).structureIndex >= 0 ||
                     !structureRowSymbols.empty());
    if (!placeable) {
        editedHex = -1;
        EnableStructureControls(false);
        RemBtn->setEnabled(false);
        DrawStructureSymbol(structureRowSymbols.empty() ? -1 : structureRowSymbols.front());
        return;
    }
    editedHex = hex;
    if (hexList.at(static_cast<std::size_t>(hex)).structureIndex < 0) {
        CreateStructure();
    }
    RemBtn->setEnabled(true);
    EnableStructureControls(true);
    ShowStructure();
    RedrawEditorMap(this);
}

void TAddBase::TerrainSetReplaced() {
    structureRowSymbols = FillTerrainSymbolRows(*lbSyms, "11");
    if (!hasStructure()) {
        EnableStructureControls(false);
        DrawStructureSymbol(structureRowSymbols.empty() ? -1 : structureRowSymbols.front());
        return;
    }
    // The record keeps its symbol number; only the rows, the selection and the picture follow the
    // new set.
    const int symbol = structure().symbolIndex;
    lbSyms->setCurrentRow(RowOf(structureRowSymbols, symbol));
    DrawStructureSymbol(symbol);
}

// Lets go of the record without deleting it. The index is cleared before the controls for the same
// reason as in OpenStructureEditor.
void TAddBase::ReleaseRecord() {
    hide();
    editedStructure = -1;
    editedHex = -1;
    EnableStructureControls(false);
    RemBtn->setEnabled(false);
}

void TAddBase::CreateStructure() {
    hextype_struct& hex = hexList.at(static_cast<std::size_t>(editedHex));
    // The record is appended and made current before the name box is set, so that SymNameChange
    // writes to the new record.
    structureList.emplace_back();
    editedStructure = static_cast<int>(structureList.size()) - 1;
    ASideBtn->setEnabled(true);
    BSideBtn->setEnabled(true);
    SymName->setText("New Structure");
    const int unitSide =
        hex.unitIndex >= 0 ? unitList.at(static_cast<std::size_t>(hex.unitIndex)).side : 0;
    int side = 1;
    // The side follows the unit on the hex. No unit gives side 1 with both side buttons open; a
    // unit of side 1 gives 1 and closes the side 2 button; a unit of side 2 gives 2 and closes the
    // side 1 button; another value gives 3 with both open.
    if (hex.unitIndex < 0 || unitSide == 1) {
        if (hex.unitIndex >= 0) {
            BSideBtn->setEnabled(false);
        }
    } else if (unitSide == 2) {
        side = 2;
        ASideBtn->setEnabled(false);
    } else {
        side = 3;
    }
    platform::SetCheckedAndRun(side == 1 ? ASideBtn : side == 2 ? BSideBtn : CSideBtn, true);
    base_struct& s = structure();
    s.hexIndex = editedHex;
    // Written outright, since textChanged stays silent when the box already held this text.
    s.name = "New Structure";
    s.side = side;
    s.symbolIndex = structureRowSymbols.front();
    s.defenceModifier = 1;
    s.supplyLevel = 1;
    s.moveCost = 1;
    s.elevation = 1;
    s.reserved2 = 0;
    // ShowStructure finds the record through this link, so it has to be set before that runs.
    hex.structureIndex = editedStructure;
}

void TAddBase::ShowStructure() {
    editedStructure = hexList.at(static_cast<std::size_t>(editedHex)).structureIndex;
    const base_struct& s = structure();
    platform::ShowStoredText(SymName, FromWindows1252(s.name));
    platform::SetCheckedAndRun(s.side == 1 ? ASideBtn : s.side == 2 ? BSideBtn : CSideBtn, true);
    enableSidesForUnit();
    DefUD->setPosition(s.defenceModifier);
    RSplUD->setPosition(s.supplyLevel);
    cpmUD->setPosition(s.moveCost);
    ElvUD->setPosition(s.elevation);
    showValues();
    lbSyms->setCurrentRow(RowOf(structureRowSymbols, s.symbolIndex));
    DrawStructureSymbol(s.symbolIndex);
}

// Closes the button of the side opposing the hex's unit. The stored side is not altered, even when
// it is the closed one.
void TAddBase::enableSidesForUnit() {
    ASideBtn->setEnabled(true);
    BSideBtn->setEnabled(true);
    const int unit = hexList.at(static_cast<std::size_t>(editedHex)).unitIndex;
    if (unit < 0) {
        return;
    }
    const int side = unitList.at(static_cast<std::size_t>(unit)).side;
    if (side == 1) {
        BSideBtn->setEnabled(false);
    } else if (side == 2) {
        ASideBtn->setEnabled(false);
    }
}

void TAddBase::showValues() {
    const base_struct& s = structure();
    DefLbl->setText("Defensive Mod: " + QString::number(s.defenceModifier));
    RSplLbl->setText("Supply Level: " + SupplyText(s.supplyLevel));
    cpmLbl->setText("CPM: " + QString::number(s.moveCost));
    ElvLbl->setText("AGL: " + HeightText(s.elevation));
}

void TAddBase::EnableStructureControls(bool enabled) {
    for (QGroupBox* box : {gbSymbol, gbName, gbFaction, gbStatistics}) {
        box->setEnabled(enabled);
    }
    if (enabled) {
        return;
    }
    SymName->setText("-");
    lbSyms->setCurrentRow(lbSyms->count() > 0 ? 0 : -1);
    DefLbl->setText("Defensive Mod: -");
    RSplLbl->setText("Supply Level: -");
    ElvLbl->setText("AGL: -");
    platform::SetCheckedAndRun(ASideBtn, false);
    platform::SetCheckedAndRun(BSideBtn, false);
}

void TAddBase::DrawStructureSymbol(int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(terrainSymbolSet.symbols.size())) {
        SetFittedText(SymNamPan, QString());
        ShowPicture(Image1, platform::Raster());
        return;
    }
    SetFittedText(SymNamPan, FromWindows1252(scenario::SymbolDisplayName(
                                 terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].name)));
    // A cell size of zero or less is raised to 1, so the picture asked for has at least one pixel
    // each way.
    const scenario::CellSize size = HexCellSize[2];
    ShowPicture(Image1, TerrainSymbolOnBrown(symbol, size.width > 0 ? size.width : 1,
                                             size.height > 0 ? size.height : 1));
}

void TAddBase::lbSymsClick(int row) {
    if (!hasStructure() || row < 0 || row >= static_cast<int>(structureRowSymbols.size())) {
        return;
    }
    structure().symbolIndex = structureRowSymbols[static_cast<std::size_t>(row)];
    DrawStructureSymbol(structure().symbolIndex);
    RedrawEditorMap(this);
}

void TAddBase::SymNameChange() {
    if (hasStructure()) {
        structure().name = platform::ToWindows1252(SymName->text());
    }
}

void TAddBase::setSide(int side) {
    if (hasStructure()) {
        structure().side = side;
    }
}

void TAddBase::ASideBtnClick() {
    setSide(1);
}

void TAddBase::BSideBtnClick() {
    setSide(2);
}

void TAddBase::CSideBtnClick() {
    setSide(3);
}

void TAddBase::DefUDClick(platform::UpDownButton button) {
    if (hasStructure()) {
        // The step starts from the record's value, not from the control's own position.
        structure().defenceModifier = SteppedWithin(structure().defenceModifier, button, 1, -8, 8);
        showValues();
    }
}

void TAddBase::RSplUDClick(platform::UpDownButton button) {
    if (hasStructure()) {
        structure().supplyLevel = SteppedWithin(structure().supplyLevel, button, 1, 0, 3);
        showValues();
    }
}

void TAddBase::cpmUDClick(platform::UpDownButton button) {
    if (hasStructure()) {
        structure().moveCost = SteppedWithin(structure().moveCost, button, 1, 1, 8);
        showValues();
    }
}

void TAddBase::ElvUDClick(platform::UpDownButton button) {
    if (hasStructure()) {
        structure().elevation = SteppedWithin(structure().elevation, button, 1, 0, 4);
        showValues();
    }
}

// Ends in hide(), which does not pass through reject() as close() would, so the click mode is not
// left.
void TAddBase::RemBtnClick() {
    if (!hasStructure()) {
        return;
    }
    DeleteStructure(editedStructure);
    editedStructure = -1;
    RemBtn->setEnabled(false);
    editedHex = -1;
    RedrawEditorMap(this);
    // The structures mode goes on, so the next click makes a new structure.
    hide();
}

void TAddBase::ExitClick() {
    // Closing a visible QDialog calls reject(), so LeaveOwnClickMode runs after this as well.
    LeaveClickMode(this);
    close();
}

// Escape and the title bar's close button arrive here without passing through ExitClick.
void TAddBase::reject() {
    LeaveOwnClickMode(this, 6);
    QDialog::reject();
}

void ShowStructureEditor(int hex) {
    if (AddBase == nullptr) {
        return;
    }
    AddBase->OpenStructureEditor(hex);
    AddBase->show();
    // show() does nothing for a form that is already visible, so raise() is what brings it to the
    // front.
    AddBase->raise();
}

}  // namespace cwr
