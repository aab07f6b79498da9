/*
 * Edits the unit records of the map through a modeless window. OpenUnitEditor rebuilds the lists,
 * then LoadUnitAtHex sets editedUnit, an index into unitList or -1 for no unit, which the handlers
 * test before touching a record. Name, symbol, personality and facing go into the record at once;
 * StoreUnitFromForm copies the other choices when ExitBtnClick runs. Sorted or filtered lists have
 * row tables beside them that turn a row back into an index, so list and table must be filled
 * together. When unitList is renumbered, FollowRenumbering has to run to keep editedUnit valid.
 */
#include "editor_window/unit_editor.h"

#include "editor_window/battle_group_editor.h"
#include "editor_window/preset_editor.h"
#include "editor_window/dialog_controls.h"
#include "editor_window/editor_state.h"
#include "editor_window/text_convert.h"
#include "platform/qt/text_1252.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/app_style.h"
#include "platform/qt/up_down.h"
#include "scenario/battle_groups.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/editor_utilities.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/preset_records.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_sets.h"
#include "scenario/unit_ratings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cwr {

// The window that ShowUnitEditor opens; set at the end of the constructor, so others never see a
// half-built one, and null when there is none.
TAddUnit* AddUnit = nullptr;

namespace {

// The first character of a symbol name that keeps it out of the unit symbol list.
bool IsOfferedUnitSymbol(const std::string& name) {
    // The empty test comes first because name[0] is read after it. Names starting with '!' go to
    // the personality list in OpenUnitEditor instead.
    return name.empty() || (name[0] != '.' && name[0] != 'X' && name[0] != '!' && name[0] != '#');
}

// Records may hold -1 or an index the current set lacks; testing here keeps the at() calls of the
// picture and name helpers from throwing.
bool IsUnitSymbol(int symbol) {
    return symbol >= 0 && symbol < static_cast<int>(unitSymbolSet.symbols.size());
}

// A unit symbol's cell on the zoom-2 sheet as a 50 x 50 picture, and its name.
platform::Raster UnitSymbolPicture(int symbol) {
    const scenario::symDataType_struct& data =
        unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol));
    const scenario::symDataType_struct::Cell& cell = data.cells[2];
    return StretchedSheetCell(unitSymbolSet.sheets[2], cell.left, cell.top, cell.right, cell.bottom,
                              50, 50);
}

QString UnitSymbolName(int symbol) {
    return FromWindows1252(unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name);
}

}  // namespace

// The order counts: FormCreate fills combo boxes that buildControls must have made.
TAddUnit::TAddUnit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("TAddUnit");
    setWindowTitle("Units");
    setFixedSize(730, 537);
    setWindowOpacity(225.0 / 255.0);
    setModal(false);
    setStyleSheet(
        "#TAddUnit { background: rgb(88, 88, 88); } QLabel, QGroupBox, QCheckBox, QRadioButton "
        "{ color: white; }");
    buildControls();
    connectHandlers();
    FormCreate();
    AddUnit = this;
}

TAddUnit::~TAddUnit() {
    // A window made later may have taken over the pointer, and that one must stay reachable.
    if (AddUnit == this) {
        AddUnit = nullptr;
    }
}

// Needs editedUnit >= 0; with -1 the cast gives a huge index and at() throws. Take the reference
// after adding a record, as CreateUnit does, since growth may move the records.
unit_struct& TAddUnit::unit() {
    return unitList.at(static_cast<std::size_t>(editedUnit));
}

// Lets go of the record without storing the form. With editedUnit at -1, later clicks on the form
// find no unit to change.
void TAddUnit::ReleaseRecord() {
    hide();
    editedUnit = -1;
    shownRoster.clear();
    EnableUnitControls(false);
    RemBtn->setEnabled(false);
    btnSavePreset->setEnabled(false);
}

// Entry i of the table is the new index of old unit i, negative if it is gone; an index past the
// end counts as gone too. With {0, -1, 1, 2}, edited unit 3 becomes 2 and roster {1, 2, 3} becomes
// {1, 2}.
void TAddUnit::FollowRenumbering(const std::vector<int>& newIndexOfOld) {
    if (editedUnit < 0) {
        return;
    }
    const int found = editedUnit < static_cast<int>(newIndexOfOld.size())
                          ? newIndexOfOld[static_cast<std::size_t>(editedUnit)]
                          : -1;
    if (found < 0) {
        ReleaseRecord();
        return;
    }
    editedUnit = found;
    std::vector<int> roster;
    for (int member : shownRoster) {
        const int now = member >= 0 && member < static_cast<int>(newIndexOfOld.size())
                            ? newIndexOfOld[static_cast<std::size_t>(member)]
                            : -1;
        if (now >= 0) {
            roster.push_back(now);
        }
    }
    shownRoster = std::move(roster);
}

void TAddUnit::FormCreate() {
    // These boxes list their rows in the order of the source list, so StoreUnitFromForm can store
    // the current index directly. Sorting or filtering one of them would need a row table.
    auto fill = [](QComboBox* box, auto const& list) {
        box->clear();
        for (const auto& row : list) {
            box->addItem(FromWindows1252(row.name));
        }
        box->setCurrentIndex(0);
    };
    fill(UnitMissle, missileWeaponList);
    fill(UnitRank, unitClassList);
    fill(UnitArmor, armorList);
    fill(UnitShield, shieldList);
}

void TAddUnit::FollowMaxTurns() {
    TrnUD->setRange(1, maxTurns);
    if (editedUnit >= 0 && editedUnit < static_cast<int>(unitList.size())) {
        TrnUD->setPosition(unit().activationTurn);
    }
}

void TAddUnit::OpenUnitEditor(int hex) {
    FillCombatWeaponList();
    // No unit is edited while the lists are rebuilt: row changes then cannot write into a record,
    // and SelectUnitSymbolRow may fall back to the first row.
    editedUnit = -1;
    shownRoster.clear();
    TrnUD->setRange(1, maxTurns);
    ASideBtn->setText(FromWindows1252(factionName[0]));
    BSideBtn->setText(FromWindows1252(factionName[1]));
    FrmLbl->setText("Units");
    EnableUnitControls(false);
    blankPersonality = platform::Raster(50, 50, 0);

    lbSyms->clear();
    unitSymbolRows.clear();
    lbPers->clear();
    personalityRows.clear();
    for (int symbol : unitSymbolSet.symbolOrderList) {
        const std::string& name = unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
        // Each added item gets its symbol index pushed in the same step, so row r of the list is
        // symbol unitSymbolRows[r]. The personality loop below keeps the same pairing.
        if (IsOfferedUnitSymbol(name)) {
            lbSyms->addItem(FromWindows1252(name));
            unitSymbolRows.push_back(symbol);
        }
    }
    for (int symbol : unitSymbolSet.symbolOrderList) {
        const std::string& name = unitSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
        if (!name.empty() && name[0] == '!') {
            lbPers->addItem(FromWindows1252(name));
            personalityRows.push_back(symbol);
        }
    }
    SelectUnitSymbolRow(unitSymbolRows.empty() ? -1 : unitSymbolRows.front());
    SelectPersonalityRow(-1);
    // A negative hex opens the window with no unit loaded.
    if (hex >= 0) {
        LoadUnitAtHex(hex);
    }
}

// Expects a valid hex index, as at() throws otherwise. An empty hex leaves the record controls as
// OpenUnitEditor disabled them and offers only the making of a new unit; an occupied one has its
// unit shown before the controls are enabled.
void TAddUnit::LoadUnitAtHex(int hex) {
    settingType = false;
    FrmLbl->setText("Units");
    editedUnit = hexList.at(static_cast<std::size_t>(hex)).unitIndex;
    if (editedUnit < 0) {
        editedUnit = -1;
        UnitCombat->setCurrentIndex(0);
        RemBtn->setEnabled(false);
        btnSavePreset->setEnabled(false);
        btnAddNew->setEnabled(true);
        return;
    }
    ShowUnitByIndex(editedUnit);
    EnableUnitControls(true);
    enterEditingState();
}

void TAddUnit::enterEditingState() {
    RemBtn->setEnabled(true);
    btnSavePreset->setEnabled(true);
    btnAddNew->setEnabled(false);
}

void TAddUnit::ShowUnitByIndex(int index) {
    // Set first, because rememberCommand and the two drawing methods read it.
    editedUnit = index;
    rememberCommand();
    ShowUnit();
    DrawUnitSymbol();
    DrawPersonality();
    RedrawEditorMap(this);
}

// Runs on each show event, since the presets may have changed while the window was hidden.
void TAddUnit::FormShow() {
    btnEdtPresets->setEnabled(!presetList.empty());
    btnSavePreset->setEnabled(editedUnit >= 0);
}

void TAddUnit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The rows are sorted along with their precedences, so a combo row is not a weapon index. If
// combatWeaponRows ends up as {1, 0, 2}, combo row 0 stands for weapon 1, and StoreUnitFromForm
// must map it back through the table.
void TAddUnit::FillCombatWeaponList() {
    combatWeaponRows.clear();
    combatWeaponKeys.clear();
    UnitCombat->clear();
    for (std::size_t r = 0; r < meleeWeaponList.size(); ++r) {
        AppendInt(combatWeaponRows, static_cast<int>(r));
        AppendInt(combatWeaponKeys, meleeWeaponList[r].precedence);
    }
    SortParallelLists(combatWeaponKeys, combatWeaponRows, 'A');
    for (int row : combatWeaponRows) {
        UnitCombat->addItem(
            FromWindows1252(meleeWeaponList.at(static_cast<std::size_t>(row)).name));
    }
}

int TAddUnit::FindCombatWeaponRow(int index) const {
    const int row =
        RowOf(combatWeaponRows, unitList.at(static_cast<std::size_t>(index)).combatWeapon);
    // A weapon the list lacks selects the first row rather than none.
    return row < 0 ? 0 : row;
}

// Lists one side's groups. If the groups' sides are 1, 2, 2, side 2 gives groupRows {1, 2}, and
// row 0 means group 1.
void TAddUnit::FillBattleGroupList(int side) {
    UnitGroup->clear();
    groupRows.clear();
    for (std::size_t i = 0; i < battleGroupList.size(); ++i) {
        if (battleGroupList[i].side == side) {
            UnitGroup->addItem(FromWindows1252(battleGroupList[i].name));
            groupRows.push_back(static_cast<int>(i));
        }
    }
    // QComboBox makes the first item added to an empty box current; clearing that leaves the
    // choice to SelectBattleGroupRow.
    UnitGroup->setCurrentIndex(-1);
}

void TAddUnit::SelectBattleGroupRow(int group) {
    const int row = RowOf(groupRows, group);
    if (row >= 0) {
        UnitGroup->setCurrentIndex(row);
    }
}

void TAddUnit::SelectUnitSymbolRow(int symbol) {
    // An odd index is looked up as the even one below it, so 7 selects the row of 6. Only the list
    // selection is affected: the record keeps its own index. -1 becomes -2, which no row holds.
    if (symbol % 2 != 0) {
        symbol -= 1;
    }
    const int row = RowOf(unitSymbolRows, symbol);
    // A unit's symbol the set lacks selects no row; a unit yet to be made takes the first.
    lbSyms->setCurrentRow(row < 0 && editedUnit < 0 && !unitSymbolRows.empty() ? 0 : row);
    DrawUnitSymbol();
}

void TAddUnit::SelectPersonalityRow(int symbol) {
    lbPers->setCurrentRow(RowOf(personalityRows, symbol));
    DrawPersonality();
}

// The edited unit's own symbol comes before the list's row, as the two can differ; without a unit
// the picture previews the selected row.
void TAddUnit::DrawUnitSymbol() {
    int symbol = -1;
    if (editedUnit >= 0) {
        symbol = unit().symbolIndex;
    } else if (lbSyms->currentRow() >= 0) {
        symbol = unitSymbolRows.at(static_cast<std::size_t>(lbSyms->currentRow()));
    }
    if (!IsUnitSymbol(symbol)) {
        SymNamPan->setText("-");
        ShowPicture(Image1, platform::Raster());
        return;
    }
    SetFittedText(SymNamPan, UnitSymbolName(symbol));
    ShowPicture(Image1, UnitSymbolPicture(symbol));
}

void TAddUnit::DrawPersonality() {
    const int symbol = editedUnit >= 0 ? unit().personalitySymbol : -1;
    if (!IsUnitSymbol(symbol)) {
        pnlPerNam->setText("-");
        platform::Raster loaded;
        // Made anew before the load, so a missing file is reported but still leaves a 50 x 50
        // picture to show.
        blankPersonality = platform::Raster(50, 50, 0);
        if (platform::LoadBmp(platform::ProgramPath("sys images/blank personality.bmp"), loaded)) {
            platform::CopyRect(blankPersonality, 0, 0, loaded, {0, 0, 50, 50});
        } else {
            platform::ReportEscapedError("Cannot open file \"sys images/blank personality.bmp\".");
        }
        ShowPicture(Image2, blankPersonality);
        return;
    }
    SetFittedText(pnlPerNam, UnitSymbolName(symbol));
    ShowPicture(Image2, UnitSymbolPicture(symbol));
}

void TAddUnit::lbSymsClick(int row) {
    if (editedUnit < 0 || row < 0) {
        DrawUnitSymbol();
        return;
    }
    unit().symbolIndex = unitSymbolRows.at(static_cast<std::size_t>(row));
    DrawUnitSymbol();
    RedrawEditorMap(this);
}

void TAddUnit::FacBtnClick() {
    if (editedUnit < 0) {
        return;
    }
    // Any value other than 0 turns back to 0, so the facing stays within 0 and 1.
    unit().facing = unit().facing == 0 ? 1 : 0;
    DrawUnitSymbol();
    RedrawEditorMap(this);
}

void TAddUnit::lbPersClick(int row) {
    if (editedUnit < 0 || row < 0) {
        return;
    }
    unit().personalitySymbol = personalityRows.at(static_cast<std::size_t>(row));
    DrawPersonality();
    RedrawEditorMap(this);
}

void TAddUnit::btnClrPersonClick() {
    if (editedUnit < 0) {
        return;
    }
    unit().personalitySymbol = -1;
    DrawPersonality();
    // Done after the record is cleared; lbPersClick ignores row -1, so deselecting cannot write a
    // symbol back.
    lbPers->setCurrentRow(-1);
    RedrawEditorMap(this);
}

void TAddUnit::SymNameChange() {
    if (editedUnit >= 0) {
        unit().name = platform::ToWindows1252(SymName->text());
    }
}

// Searches from the end, so CreateUnit copies the record that stands last in the list for that
// side.
int TAddUnit::FindLastUnitOfSide(int side) const {
    for (int i = static_cast<int>(unitList.size()) - 1; i >= 0; --i) {
        if (unitList[static_cast<std::size_t>(i)].side == side) {
            return i;
        }
    }
    return -1;
}

// Puts a new unit on unitEditHex, which must be a valid hex, and returns false without changes if
// the hex is occupied. The map half decides the side; the side's last unit serves as the template,
// and fixed defaults apply when there is none.
bool TAddUnit::CreateUnit() {
    if (hexList.at(static_cast<std::size_t>(unitEditHex)).unitIndex >= 0) {
        // A paste or a move put a unit on the hex since the window opened on it.
        return false;
    }
    const int side = MapHalfOfHex(unitEditHex);
    const int last = FindLastUnitOfSide(side);
    const int count = CountUnitsOfSide(side);
    hextype_struct& hex = hexList.at(static_cast<std::size_t>(unitEditHex));
    // The size before the append is the index the new record takes: with 5 units it is 5. The
    // count above is likewise taken before the new unit joins.
    editedUnit = static_cast<int>(unitList.size());
    unitList.emplace_back();
    if (last >= 0) {
        CopyUnitRecord(last, editedUnit);
        unit_struct& u = unit();
        // A new unit, not a second one of the same name.
        SymName->setText("New Unit");
        // Set directly as well, because QLineEdit sends no change signal when it already shows
        // this text, and the record would keep the template's name.
        u.name = "New Unit";
        if (u.missileProtection == 1) {
            // Entries 10 and 11 hold the stakes markers of side 1 and side 2, as a paste sets.
            hex.stakesSymbol = MarkerSymbolTable[u.side == 1 ? 10 : 11];
        }
        u.personalitySymbol = -1;
        // The copy must not inherit the template's leadership, so the flag, rating and range are
        // all cleared.
        u.isGroupLeader = 0;
        u.commandRating = 0;
        u.commandRange = 0;
    } else {
        unit_struct& u = unit();
        SymName->setText("New Unit");
        u.name = "New Unit";
        u.battleGroup = FirstBattleGroupOfSide(side);
        u.side = side;
        // Side 1 faces 0 and side 2 faces 1, the two values FacBtnClick switches between.
        u.facing = side - 1;
        u.unitType = 1;
        u.isGroupLeader = count == 0 ? 1 : 0;
        u.commandRating = 0;
        u.commandRange = count == 0 ? 6 : 0;
        u.activationTurn = 1;
        u.troopClass = 2;
        u.strength = 20;
        u.morale = 80;
        u.actionPoints = 8;
        u.victoryValue = 2;
        u.combatWeapon = 3;
        u.armour = 1;
        u.shield = 1;
        u.symbolIndex = 0;
        // Row 23 is used only with the stock set and a list long enough to hold it; otherwise
        // symbol 0 stays.
        if (IsStockSymbolSet() && unitSymbolRows.size() > 23) {
            u.symbolIndex = unitSymbolRows[23];
        }
        u.personalitySymbol = -1;
        AmoUD->setEnabled(false);
    }
    // Hex and unit point at each other, and both links must be set together. This follows the
    // copy, so the template's hex cannot remain in the new record.
    unit().hexIndex = unitEditHex;
    hex.unitIndex = editedUnit;
    rememberCommand();  // the window shows the new unit
    return true;
}

// Needs a valid editedUnit. Only a leader has a roster to show; for others the previous unit's
// must be dropped.
void TAddUnit::rememberCommand() {
    if (unit().isGroupLeader != 0) {
        GroupRosterOfUnit(editedUnit, shownRoster);
    } else {
        shownRoster.clear();
    }
}

void TAddUnit::btnAddNewClick() {
    if (unitEditHex < 0) {
        return;
    }
    if (!CreateUnit()) {
        PlayUISound(5, 1);
    }
    // Runs in both cases, so the window shows either the new unit or the one that was already
    // found on the hex.
    OpenUnitEditor(unitEditHex);
}

void TAddUnit::RemBtnClick() {
    if (editedUnit < 0) {
        return;
    }
    // The unit's own hex loses its marks with it; the window lets go of it.
    DeleteUnit(editedUnit);
    // After the deletion the old index may name a different unit or none at all.
    editedUnit = -1;
    RedrawEditorMap(this);
    close();
}

void TAddUnit::ExitBtnClick() {
    StoreUnitFromForm();
    RedrawEditorMap(this);
    accept();
}

void TAddUnit::StoreUnitFromForm() {
    if (editedUnit < 0) {
        return;
    }
    unit_struct& u = unit();
    u.name = platform::ToWindows1252(SymName->text());
    u.side = ASideBtn->isChecked() ? 1 : 2;
    u.unitType = UType1->isChecked() ? 1 : UType2->isChecked() ? 2 : 3;
    u.isGroupLeader = WingLdrBtn->isChecked() ? 1 : 0;
    u.troopClass = UnitRank->currentIndex();
    // With no row selected the record keeps its weapon.
    if (UnitCombat->currentIndex() >= 0) {
        u.combatWeapon = combatWeaponRows.at(static_cast<std::size_t>(UnitCombat->currentIndex()));
    }
    u.missileWeapon = UnitMissle->currentIndex();
    u.armour = UnitArmor->currentIndex();
    u.shield = UnitShield->currentIndex();
    // No selection counts as the first row: with groupRows {1, 2} the unit joins group 1. An empty
    // table gives -1.
    const int row = UnitGroup->currentIndex() < 0 ? 0 : UnitGroup->currentIndex();
    if (row < static_cast<int>(groupRows.size())) {
        u.battleGroup = groupRows[static_cast<std::size_t>(row)];
    } else if (groupRows.empty()) {
        // The unit's side has no group to hold it.
        u.battleGroup = -1;
    }
    keepReinforcementMarker();
}

// An activation turn below 2 clears the marker with -1; from turn 2 on it is table entry 4 +
// editedSide, so entry 5 for side 1. Needs a unit that stands on a hex.
void TAddUnit::keepReinforcementMarker() {
    // The hex the unit stands on, which a move may have changed since the window opened.
    hexList.at(static_cast<std::size_t>(unit().hexIndex)).reinforcementMarker =
        unit().activationTurn < 2 ? -1
                                  : MarkerSymbolTable.at(static_cast<std::size_t>(4 + editedSide));
}

void TAddUnit::btnAddWngClick() {
    EditUnitBattleGroup();
}

void TAddUnit::EditUnitBattleGroup() {
    if (editedUnit < 0) {
        return;
    }
    EditBattleGroups(unit().side, unit().battleGroup, false);
    // The dialog may have changed the groups, so the rows are rebuilt, and the unit's group is
    // read again rather than kept from before.
    FillBattleGroupList(unit().side);
    SelectBattleGroupRow(unit().battleGroup);
}

void TAddUnit::btnSavePresetClick() {
    if (editedUnit < 0) {
        return;
    }
    AddUnitAsPreset(editedUnit);
    // Opens the dialog on the last preset, where the one just added is expected.
    RunPresetDialog(static_cast<int>(presetList.size()) - 1);
}

void TAddUnit::btnEdtPresetsClick() {
    const int result = RunPresetDialog(0);
    // The result is one more than the preset's index: 3 applies preset 2, and anything below 1
    // applies nothing.
    if (result < 1) {
        return;
    }
    if (editedUnit < 0) {
        if (unitEditHex < 0) {
            return;
        }
        // If the hex has been occupied meanwhile, its unit is loaded for editing and the preset is
        // not applied to it.
        if (!CreateUnit()) {
            PlayUISound(5, 1);
            OpenUnitEditor(unitEditHex);
            return;
        }
        EnableUnitControls(true);
        enterEditingState();
    }
    ApplyPresetToUnit(result - 1, editedUnit);
    // The form must be refreshed from the record, or StoreUnitFromForm would later write the old
    // choices back over the preset.
    ShowUnit();
    RedrawEditorMap(this);
}

void ShowUnitEditor(int hex) {
    if (AddUnit == nullptr) {
        return;
    }
    // Set before anything is shown, because CreateUnit and the buttons take their hex from it.
    // Calling this with the window already open loads the new hex and brings the window to the
    // front.
    unitEditHex = hex;
    AddUnit->OpenUnitEditor(hex);
    AddUnit->show();
    AddUnit->raise();
}

}  // namespace cwr
