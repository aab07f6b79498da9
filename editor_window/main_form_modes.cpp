/*
 * Decides what a mouse click on the map does. The shared editorMode selects the action: 0 selects
 * hexes and moves units, and other values place terrain, units, text, structures, objectives or
 * caltrops. Menu items and buttons set up a mode with its prompt and close button;
 * MapWinBrdrMouseDown then turns each click into a hex and branches on the mode. A right click
 * instead stores the hex and unit in popupHex and popupUnit, which the popup commands read later.
 * Edits to the scenario lists go together with BattleModified, and with a redraw where the map
 * changes.
 */
#include "editor_window/structure_editor.h"
#include "editor_window/map_text_editor.h"
#include "editor_window/unit_editor.h"
#include "editor_window/objective_editor.h"
#include "editor_window/battle_group_editor.h"
#include "editor_window/editor_state.h"
#include "editor_window/order_of_battle.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/map_view.h"
#include "editor_window/terrain_palette.h"
#include "editor_window/terrain_placement.h"
#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/editor_utilities.h"
#include "scenario/record_operations.h"
#include "scenario/terrain_categories.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace cwr {

namespace {

bool IsUnit(int unit) {
    return unit >= 0 && unit < static_cast<int>(unitList.size());
}

// Tests the list length as well as hexCount, so a hex that passes can be used as an index into
// hexList.
bool IsHexOnMap(int hex) {
    return hex >= 0 && hex < hexCount && hex < static_cast<int>(hexList.size());
}

// at() throws for a hex outside the list; a negative number becomes a huge unsigned one and throws
// too. Callers check with IsHexOnMap first where the hex may be off the map.
hextype_struct& HexAt(int hex) {
    return hexList.at(static_cast<std::size_t>(hex));
}

// The unit on a hex of the map, -1 for none.
int UnitOnHex(int hex) {
    if (!IsHexOnMap(hex)) {
        return -1;
    }
    int unit = HexAt(hex).unitIndex;
    // An index that points past the end of unitList counts as no unit, so callers may use any
    // result of 0 or more directly.
    return IsUnit(unit) ? unit : -1;
}

// A side's reinforcement marker symbol (entry 4 + side of the marker table).
int ReinforcementMarkerSymbol(int side) {
    // Side 1 reads entry 5 and side 2 entry 6; the call throws if the table is shorter.
    return MarkerSymbolTable.at(static_cast<std::size_t>(4 + side));
}

QAction* AddPopupItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

}  // namespace

// The menu is built once and reused for each right click, so the state of its items is set again
// at every click.
void TMainForm::buildPopupMenu() {
    PopMap = new QMenu(this);
    PopMap->setObjectName("PopMap");
    Pop_Terrain = AddPopupItem(PopMap, "Pop_Terrain", "Terrain");
    PopSecondaryTerrain1 = AddPopupItem(PopMap, "PopSecondaryTerrain1", "Pop Terrain");
    PushSecondaryTerrain1 = AddPopupItem(PopMap, "PushSecondaryTerrain1", "Push Terrain");
    PopMap->addSeparator();
    POP_AddUnit = AddPopupItem(PopMap, "POP_AddUnit", "Units");
    POP_CopyUnit = AddPopupItem(PopMap, "POP_CopyUnit", "Copy Unit");
    POP_CutUnit = AddPopupItem(PopMap, "POP_CutUnit", "Cut Unit");
    POP_PasteUnit = AddPopupItem(PopMap, "POP_PasteUnit", "Paste Unit");
    PopMap->addSeparator();
    POP_BtlGrp = AddPopupItem(PopMap, "POP_BtlGrp", "Battle Group Settings");
    PopMap->addSeparator();
    POP_Structure = AddPopupItem(PopMap, "POP_Structure", "Structures");
    AddRemoveCaltrops1 = AddPopupItem(PopMap, "AddRemoveCaltrops1", "Caltrops");
    AddEditText1 = AddPopupItem(PopMap, "AddEditText1", "Text");
}

void TMainForm::connectModeCommands() {
    // The popup's actions must exist before the connections below refer to them.
    buildPopupMenu();
    MapWin->onMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) { MapWinBrdrMouseDown(button, shift, x, y); };
    connect(PlaceLv1Ter, &QAction::triggered, this, &TMainForm::PlaceLv1TerClick);
    connect(SB_Terrain, &QToolButton::clicked, this, &TMainForm::SB_TerrainClick);
    connect(mmUnits, &QAction::triggered, this, &TMainForm::mmUnitsClick);
    connect(sbUnits, &QToolButton::clicked, this, &TMainForm::mmUnitsClick);
    connect(MM_MapText, &QAction::triggered, this, &TMainForm::MM_MapTextClick);
    connect(SB_MapText, &QToolButton::clicked, this, &TMainForm::SB_MapTextClick);
    connect(MM_Structures, &QAction::triggered, this, &TMainForm::AddStructureClick);
    connect(MM_Objective, &QAction::triggered, this, &TMainForm::MM_ObjectiveClick);
    connect(PlaceCaltrops1, &QAction::triggered, this, &TMainForm::PlaceCaltrops1Click);
    connect(SB_CloseOp, &QToolButton::clicked, this, &TMainForm::SB_CloseOpClick);
    connect(WestOB, &QAction::triggered, this, &TMainForm::WestOBClick);
    connect(EastOB, &QAction::triggered, this, &TMainForm::EastOBClick);
    connect(WestBtlGrp, &QAction::triggered, this, &TMainForm::WestBtlGrpClick);
    connect(EastBtlGrp, &QAction::triggered, this, &TMainForm::EastBtlGrpClick);
    connect(Pop_Terrain, &QAction::triggered, this, &TMainForm::Pop_TerrainClick);
    connect(PopSecondaryTerrain1, &QAction::triggered, this, &TMainForm::PopSecondaryTerrain1Click);
    connect(PushSecondaryTerrain1, &QAction::triggered, this,
            &TMainForm::PushSecondaryTerrain1Click);
    connect(POP_AddUnit, &QAction::triggered, this, &TMainForm::POP_AddUnitClick);
    connect(POP_CopyUnit, &QAction::triggered, this, &TMainForm::POP_CopyUnitClick);
    connect(POP_CutUnit, &QAction::triggered, this, &TMainForm::POP_CutUnitClick);
    connect(POP_PasteUnit, &QAction::triggered, this, &TMainForm::POP_PasteUnitClick);
    connect(POP_BtlGrp, &QAction::triggered, this, &TMainForm::POP_BtlGrpClick);
    connect(POP_Structure, &QAction::triggered, this, &TMainForm::POP_StructureClick);
    connect(AddRemoveCaltrops1, &QAction::triggered, this, &TMainForm::AddRemoveCaltrops1Click);
    connect(AddEditText1, &QAction::triggered, this, &TMainForm::AddEditText1Click);
    connect(MM_AddBorder, &QAction::triggered, this, &TMainForm::MM_AddBorderClick);
    connect(MM_RndGrass, &QAction::triggered, this, &TMainForm::MM_RndGrassClick);
    connect(MM_RndPrime, &QAction::triggered, this, &TMainForm::MM_RndPrimeClick);
    connect(MM_SwapTerSet, &QAction::triggered, this, &TMainForm::MM_SwapTerSetClick);
}

void TMainForm::setStatus(const char* text) {
    InfLbl->setText(text);
    InfLbl->adjustSize();
}

void TMainForm::showToolWindow(const char* className) {
    if (QDialog* window = form(className)) {
        window->show();
    }
}

void TMainForm::closeTerrainPalette() {
    if (QDialog* palette = form("TCWRTerrain")) {
        palette->close();
    }
}

// Hiding keeps the dialog objects alive, so a window can be shown again later by name.
void TMainForm::HideToolWindows() {
    for (const char* name : {"TCWRTerrain", "TAddLocation", "TAddUnit", "TAddBase", "TAddVHex"}) {
        QDialog* window = form(name);
        if (window != nullptr && window->isVisible()) {
            window->hide();
        }
    }
}

void TMainForm::ClearSelection() {
    // The redraw is needed only when a selection was on the map; with none, the call costs
    // nothing.
    if (selectedHex >= 0) {
        selectedHex = -1;
        RedrawMap();
    }
}

// editorMode is left as it is here. A map click places terrain only in mode 1, the primary layer,
// or mode 2, the secondary one.
void TMainForm::EnterTerrainMode() {
    HideToolWindows();
    ClearSelection();
    setStatus("TERRAIN: Select Loc for terrain placement.");
    SB_CloseOp->setEnabled(true);
    showToolWindow("TCWRTerrain");
}

void TMainForm::PlaceLv1TerClick() {
    EnterTerrainMode();
}

void TMainForm::SB_TerrainClick() {
    EnterTerrainMode();
}

void TMainForm::Pop_TerrainClick() {
    EnterTerrainMode();
}

// Choosing this command again keeps mode 5 on, unlike the commands that go through
// ToggleEditorMode. Only the terrain palette is closed.
void TMainForm::mmUnitsClick() {
    closeTerrainPalette();
    editorMode = 5;
    setStatus("UNITS: Select Loc to Add/Edit Unit.");
    SB_CloseOp->setEnabled(true);
    ClearSelection();
}

// Choosing the command of the active mode leaves it; choosing another switches directly. From mode
// 4, a call with 4 returns to mode 0, while a call with 6 goes straight to structures.
void TMainForm::ToggleEditorMode(int mode) {
    HideToolWindows();
    if (editorMode == mode) {
        unitEditHex = -1;
        SB_CloseOp->setEnabled(false);
        SetBattleActiveText();
        return;
    }
    ClearSelection();
    editorMode = mode;
    unitEditHex = -1;
    SB_CloseOp->setEnabled(true);
    if (mode == 4) {
        setStatus("TEXT: Select loc to Add/Edit map text.");
    } else if (mode == 6) {
        setStatus("STRUCTURES: Select loc to Add/Edit structure.");
    } else if (mode == 7) {
        // Without an objective the window waits for the hex that places it: the prompt asks
        // for a click either way.
        int objectiveHex = objectiveList.empty() ? -1 : objectiveList.front().hexIndex;
        setStatus("Select Loc to Add/Edit Victory Objective.");
        ShowObjectiveEditor(objectiveHex);
    }
}

void TMainForm::MM_MapTextClick() {
    ToggleEditorMode(4);
}

void TMainForm::SB_MapTextClick() {
    ToggleEditorMode(4);
}

void TMainForm::AddStructureClick() {
    ToggleEditorMode(6);
}

void TMainForm::MM_ObjectiveClick() {
    ToggleEditorMode(7);
}

// The menu command passes -1 and only enters the mode; the popup passes its hex, whose caltrops
// are toggled at once.
void TMainForm::EnterCaltropsMode(int hex) {
    HideToolWindows();
    editorMode = 14;
    setStatus("CALTROPS: Select Loc to Add/Remove Caltrops.");
    // Must come before the toggle, which does nothing while the symbol list is empty.
    BuildCaltropsSymbolList();
    if (hex >= 0) {
        ToggleCaltrops(hex);
    }
    SB_CloseOp->setEnabled(true);
    ClearSelection();
}

void TMainForm::PlaceCaltrops1Click() {
    EnterCaltropsMode(-1);
}

void TMainForm::SB_CloseOpClick() {
    // The selection is dropped together with the mode; otherwise the next click in mode 0 could
    // move the unit on the hex last edited. The redraw then removes its mark.
    editorMode = 0;
    selectedHex = -1;
    HideToolWindows();
    setStatus("Battle Active.");
    SB_CloseOp->setEnabled(false);
    RedrawMap();
}

void TMainForm::MapWinBrdrMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (battleActive == 0) {
        return;
    }
    int hex = PixelToHex(x, y);
    if (!IsHexOnMap(hex)) {
        return;
    }
    // Stored unchecked and for any button, so it may be -1 or out of range; POP_BtlGrpClick tests
    // it before use.
    popupUnit = HexAt(hex).unitIndex;
    if (button == Qt::RightButton) {
        // popup() returns at once and the chosen command runs later, so the hex has to be kept in
        // a member.
        popupHex = hex;
        bool holdsUnit = UnitOnHex(hex) >= 0;
        POP_AddUnit->setEnabled(true);
        POP_CopyUnit->setEnabled(holdsUnit);
        POP_CutUnit->setEnabled(holdsUnit);
        POP_BtlGrp->setEnabled(holdsUnit);
        // Paste depends only on the clipboard here; PasteUnitAt makes the further checks on the
        // target hex.
        POP_PasteUnit->setEnabled(!unitClipboard.empty());
        PopMap->popup(MapWin->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    // The old selection must be read before selectedHex is overwritten below. With a unit on
    // selected hex 40, a click on empty hex 41 moves it there; a click on an occupied hex only
    // selects that hex.
    int selectedUnit = UnitOnHex(selectedHex);
    if (editorMode == 0 && selectedUnit >= 0 && UnitOnHex(hex) < 0 && hex != selectedHex) {
        MoveUnitToHex(selectedUnit, selectedHex, hex);
    }
    selectedHex = hex;
    RedrawMap();
    switch (editorMode) {
        case 1:
            terrainClick(hex, 0);
            break;
        case 2:
            terrainClick(hex, 1);
            break;
        case 4:
            ShowMapTextEditor(hex);
            break;
        case 5:
            ShowUnitEditor(hex);
            break;
        case 6:
            ShowStructureEditor(hex);
            break;
        case 7:
            ShowObjectiveEditor(hex);
            break;
        case 14:
            ToggleCaltrops(hex);
            break;
        default:
            break;
    }
}

// The target must be empty, as the click handler ensures: its unitIndex is overwritten without a
// check. Both hexes must lie on the map, or at() throws.
void TMainForm::MoveUnitToHex(int unit, int fromHex, int toHex) {
    unit_struct& moved = unitList.at(static_cast<std::size_t>(unit));
    int half = MapHalfOfHex(toHex);
    hextype_struct& from = HexAt(fromHex);
    hextype_struct& to = HexAt(toHex);
    // Only units arriving after turn 1 carry a reinforcement marker, so a unit present from the
    // start leaves the markers alone.
    if (moved.activationTurn > 1) {
        from.reinforcementMarker = -1;
    }
    from.unitIndex = -1;
    from.stakesSymbol = -1;
    to.unitIndex = unit;
    if (moved.missileProtection == 1) {
        // The stakes face by the half of the map the unit stands in, not by its side.
        to.stakesSymbol = MarkerSymbolTable[10] + (half == 2 ? 1 : 0);
    }
    if (moved.activationTurn > 1) {
        to.reinforcementMarker = ReinforcementMarkerSymbol(moved.side);
    }
    // The unit and the hex point at each other, so this must change together with both unitIndex
    // values.
    moved.hexIndex = toHex;
    selectedHex = toHex;
    BattleModified();
    RedrawMap();
}

void TMainForm::CopyUnitAt(int hex) {
    int unit = UnitOnHex(hex);
    if (unit < 0) {
        return;
    }
    CopyUnitToClipboard(unit);
    PlayUISound(11, 1);
}

void TMainForm::CutUnitAt(int hex) {
    int unit = UnitOnHex(hex);
    if (unit < 0) {
        return;
    }
    // The copy has to be taken while the index is still valid; after DeleteUnit it is not used
    // again.
    CopyUnitToClipboard(unit);
    DeleteUnit(unit);
    HexAt(hex).unitIndex = -1;
    BattleModified();
    RedrawMap();
    PlayUISound(11, 1);
}

void TMainForm::PasteUnitAt(int hex) {
    // The order of the tests matters: front() is reached only with a filled clipboard, and HexAt
    // only with a hex on the map. A unit present from turn 1 may not go on a hex with a
    // reinforcement marker, while one arriving on turn 4 may.
    if (!IsHexOnMap(hex) || unitClipboard.empty() || UnitOnHex(hex) >= 0 ||
        (HexAt(hex).reinforcementMarker >= 0 && unitClipboard.front().activationTurn == 1)) {
        PlayUISound(5, 1);
        return;
    }
    const int copiedTurn = unitClipboard.front().activationTurn;
    int pasted = PasteUnitAtHex(hex);
    if (IsUnit(pasted)) {
        unit_struct& unit = unitList[static_cast<std::size_t>(pasted)];
        // The copy may come from a leader; clearing the flag keeps the paste from giving the group
        // a second one.
        unit.isGroupLeader = 0;
        if (unit.activationTurn > 1) {
            HexAt(hex).reinforcementMarker = ReinforcementMarkerSymbol(unit.side);
        }
        // The paste can change the arrival turn. A unit copied with turn 12 and pasted with turn 8
        // gets this message, while an unchanged turn leaves the status text alone.
        if (unit.activationTurn != copiedTurn) {
            InfLbl->setText(QString("Pasted unit arrives on turn %1, the last turn of this battle "
                                    "(copied arriving on turn %2).")
                                .arg(unit.activationTurn)
                                .arg(copiedTurn));
        }
    }
    BattleModified();
    RedrawMap();
}

void TMainForm::ToggleCaltrops(int hex) {
    if (caltropsSymbolList.empty() || !IsHexOnMap(hex)) {
        return;
    }
    // The draw is made even when caltrops are being removed, so each toggle advances the random
    // stream by one call.
    int drawn = platform::RandomBelow(platform::RandomStream::Crt,
                                      static_cast<int>(caltropsSymbolList.size()));
    hextype_struct& cell = HexAt(hex);
    // Taken away, the word holds none as a file read gives it (0 reads back as -1), so that the
    // battle saved and opened again writes the same bytes.
    cell.caltropsSymbol =
        cell.caltropsSymbol <= 0 ? caltropsSymbolList[static_cast<std::size_t>(drawn)] : -1;
    BattleModified();
    RedrawMap();
}

void TMainForm::ShowTextEditorAt(int hex) {
    HideToolWindows();
    ShowMapTextEditor(hex);
}

void TMainForm::POP_AddUnitClick() {
    closeTerrainPalette();
    // The popup works on its own hex, so the selection is moved there to match what the editor
    // shows.
    selectedHex = popupHex;
    ShowUnitEditor(popupHex);
}

void TMainForm::POP_CopyUnitClick() {
    CopyUnitAt(popupHex);
}

void TMainForm::POP_CutUnitClick() {
    CutUnitAt(popupHex);
}

void TMainForm::POP_PasteUnitClick() {
    PasteUnitAt(popupHex);
}

void TMainForm::POP_BtlGrpClick() {
    if (!IsUnit(popupUnit)) {
        return;
    }
    const unit_struct& unit = unitList[static_cast<std::size_t>(popupUnit)];
    // Opens with the clicked unit's own side and group, where the menu commands pass -1 for the
    // group.
    EditBattleGroups(unit.side, unit.battleGroup, true);
}

void TMainForm::POP_StructureClick() {
    ShowStructureEditor(popupHex);
}

void TMainForm::AddRemoveCaltrops1Click() {
    EnterCaltropsMode(popupHex);
}

void TMainForm::AddEditText1Click() {
    // This hides the tool windows, so the text editor has to be opened after it.
    ToggleEditorMode(4);
    ShowTextEditorAt(popupHex);
}

void TMainForm::WestBtlGrpClick() {
    EditBattleGroups(1, -1, true);
}

void TMainForm::EastBtlGrpClick() {
    EditBattleGroups(2, -1, true);
}

void TMainForm::showOrderOfBattle(int side) {
    if (SideHasUnits(side) == 0) {
        ShowMessageBox("Order of Battle", "Faction units have not been defined", 1);
        return;
    }
    SortUnits();
    // Carries the side to the window, so it must be set before the window is fetched and run.
    battleDialogMode = side;
    auto* orderOfBattle = qobject_cast<TFactionOB*>(form("TFactionOB"));
    if (orderOfBattle == nullptr) {
        return;
    }
    orderOfBattle->exec();
    // The window's chosen unit, so that the first unit of the list can be chosen too.
    const int chosen = orderOfBattle->chosenUnit();
    if (chosen < 0 || !IsUnit(chosen) || AddUnit == nullptr) {
        return;
    }
    unitEditHex = unitList[static_cast<std::size_t>(chosen)].hexIndex;
    AddUnit->OpenUnitEditor(unitEditHex);
    // 1 is QDialog::Accepted; a cancelled editor leaves the map as drawn.
    if (AddUnit->exec() == 1) {
        RedrawMap();
    }
}

void TMainForm::WestOBClick() {
    showOrderOfBattle(1);
}

void TMainForm::EastOBClick() {
    showOrderOfBattle(2);
}

// Removal, chosen by the palette's checkbox, wins over filling, and filling wins over placing a
// single hex. Layer 0 is primary terrain and layer 1 secondary. The palette may be null, so each
// use of it is guarded.
void TMainForm::terrainClick(int hex, int layer) {
    auto* palette = qobject_cast<TCWRTerrain*>(form("TCWRTerrain"));
    if (palette != nullptr && palette->cbXTer->isChecked()) {
        RemoveTopTerrainLayer(hex);
        RedrawMap();
    } else if (terrainPlaceMode == 4) {
        // The fill receives the redraw as a callback, so no redraw follows it here.
        FloodFillTerrain(hex, layer, [this] { RedrawMap(); });
    } else if (layer == 0 ? PlacePrimaryTerrain(hex)
                          : PlaceSecondaryTerrain(hex, palette != nullptr && palette->isVisible() &&
                                                           !palette->cbAllowDupes->isChecked())) {
        RedrawMap();
    }
    // Marked when the click changed the battle, a "Delete Terrain" click among them.
    BattleModified();
}

}  // namespace cwr
