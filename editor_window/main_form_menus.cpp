/*
 * Builds the menu bar, ties menu items, tool buttons and map events to their handlers, and
 * switches the commands on and off with the battle. buildMenus has to run before connectCommands,
 * which uses the actions it creates. Items that need a battle start disabled; BattleOpened enables
 * them as a group through EnableBattleCommands, and DisableBattleCommands turns the same group
 * off. The shared flags battleActive, scenarioUntitled and scenarioModified decide the save
 * commands and the window title. Dialogs are fetched by class name through form(), and the result
 * is tested for null before it is shown.
 */
#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/map_image_widget.h"
#include "editor_window/text_convert.h"
#include "platform/core/paths.h"
#include "platform/qt/shell_open.h"
#include "scenario/editor_data.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace cwr {

namespace {

// The menu owns the new action, so the returned pointer must not be deleted by the caller. The
// object name is what a QObject lookup by name would find.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool enabled) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

}  // namespace

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    File1 = bar->addMenu("File ");
    File1->setObjectName("File1");
    mmOpnBtl = AddItem(File1, "mmOpnBtl", "Open Battle", true);
    mmNewBtl = AddItem(File1, "mmNewBtl", "Create New Battle", true);
    mmReOpnBtl = File1->addMenu("Reopen");
    mmReOpnBtl->setObjectName("mmReOpnBtl");
    const char* recentNames[5] = {"MapA1", "MapB1", "MapC1", "MapD1", "MapE1"};
    const char* recentCaptions[5] = {"MapA", "MapB", "MapC", "MapD", "MapE"};
    // The five slots start hidden under placeholder captions. recentItems keeps them in menu
    // order, so element 0 is the top slot.
    for (int i = 0; i < 5; ++i) {
        QAction* item = AddItem(mmReOpnBtl, recentNames[i], recentCaptions[i], true);
        item->setVisible(false);
        recentItems.push_back(item);
    }
    File1->addSeparator();
    mmSavBtl = AddItem(File1, "mmSavBtl", "Save Battle", false);
    mmSavBtlAs = AddItem(File1, "mmSavBtlAs", "Save Battle As...", false);
    File1->addSeparator();
    mmExit = AddItem(File1, "mmExit", "Exit", true);

    Scenario1 = bar->addMenu("Battle");
    Scenario1->setObjectName("Scenario1");
    MM_EdtBtl = AddItem(Scenario1, "MM_EdtBtl", "Battle Settings", false);
    MM_BtlStats = AddItem(Scenario1, "MM_BtlStats", "Battle Statistics", false);

    Terrain = bar->addMenu("Terrain");
    Terrain->setObjectName("Terrain");
    PlaceLv1Ter = AddItem(Terrain, "PlaceLv1Ter", "Place Terrain", false);
    MM_Objective = AddItem(Terrain, "MM_Objective", "Place Terrain Objective", false);
    MM_Structures = AddItem(Terrain, "MM_Structures", "Place Structures", false);
    PlaceCaltrops1 = AddItem(Terrain, "PlaceCaltrops1", "Place Caltrops", false);
    MM_RndGrass = AddItem(Terrain, "MM_RndGrass", "Place Random Grasses", false);
    MM_RndPrime = AddItem(Terrain, "MM_RndPrime", "Randomize Primary Terrain", false);
    Terrain->addSeparator();
    MM_MapText = AddItem(Terrain, "MM_MapText", "Place Text", false);
    Terrain->addSeparator();
    MM_SetSpcHex = AddItem(Terrain, "MM_SetSpcHex", "Set Reinforcement Location Markers", false);
    MM_ReSizeMap = AddItem(Terrain, "MM_ReSizeMap", "Resize Map", false);
    MM_AddBorder = AddItem(Terrain, "MM_AddBorder", "Add Map Border", false);
    Terrain->addSeparator();
    MM_ExportMap = AddItem(Terrain, "MM_ExportMap", "Export Map Image", false);
    MM_SwapTerSet = AddItem(Terrain, "MM_SwapTerSet", "Change Terrain Set", false);

    Armies1 = bar->addMenu("Armies");
    Armies1->setObjectName("Armies1");
    mmUnits = AddItem(Armies1, "mmUnits", "Add/Modify Units", false);
    Armies1->addSeparator();
    // The four side captions are defaults; CaptionSideItems replaces them with the faction names
    // when a battle is enabled.
    WestOB = AddItem(Armies1, "WestOB", "Western Forces Order of Battle", false);
    WestBtlGrp = AddItem(Armies1, "WestBtlGrp", "Western Battle Group Settings", false);
    Armies1->addSeparator();
    EastOB = AddItem(Armies1, "EastOB", "Eastern Forces Order of Battle", false);
    EastBtlGrp = AddItem(Armies1, "EastBtlGrp", "Eastern BattleGroup Settings", false);

    // This is an action placed directly on the bar, with no drop-down, and it stays enabled
    // without a battle.
    SymbolEditor1 = bar->addAction("Symbol Editor");
    SymbolEditor1->setObjectName("SymbolEditor1");

    Preferences1 = bar->addMenu("Preferences");
    Preferences1->setObjectName("Preferences1");
    MapOverlay = AddItem(Preferences1, "MapOverlay", "Map Grid is: On", false);
    MB_ElvDsp = AddItem(Preferences1, "MB_ElvDsp", "Elevation Display is: On", false);
    PlaceNameTgl = AddItem(Preferences1, "PlaceNameTgl", "Map Text is: On", false);
    MM_UnitDisplay = AddItem(Preferences1, "MM_UnitDisplay", "Unit Display: Board Game", false);

    Hep1 = bar->addMenu("Help");
    Hep1->setObjectName("Hep1");
    HelpIndex = AddItem(Hep1, "HelpIndex", "Help", true);
    AboutFQXIIMapBuilder1 =
        AddItem(Hep1, "AboutFQXIIMapBuilder1", "About Campwright Yarrowick", true);
}

// The buttons, scroll bars, timer and MapWin must exist by now as well as the menus: a null sender
// would leave its command unconnected, and MapWin is dereferenced directly.
void TMainForm::connectCommands() {
    connect(mmExit, &QAction::triggered, this, &TMainForm::mmExitClick);
    connect(AboutFQXIIMapBuilder1, &QAction::triggered, this,
            &TMainForm::AboutFQXIIMapBuilder1Click);
    connect(HelpIndex, &QAction::triggered, this, &TMainForm::HelpIndexClick);
    connect(SymbolEditor1, &QAction::triggered, this, &TMainForm::SymbolEditor1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(MM_BtlStats, &QAction::triggered, this, &TMainForm::MM_BtlStatsClick);
    connect(SB_BtlStats, &QToolButton::clicked, this, &TMainForm::MM_BtlStatsClick);
    connect(MM_SetSpcHex, &QAction::triggered, this, &TMainForm::MM_SetSpcHexClick);
    connect(MM_ReSizeMap, &QAction::triggered, this, &TMainForm::MapTrimmerClick);
    connect(ZoomIn, &QToolButton::clicked, this, &TMainForm::ZoomInClick);
    connect(ZoomOut, &QToolButton::clicked, this, &TMainForm::ZoomOutClick);
    connect(ScrollHorz, &QScrollBar::valueChanged, this, &TMainForm::ScrollHorzChange);
    connect(ScrollVert, &QScrollBar::valueChanged, this, &TMainForm::ScrollVertChange);
    connect(ScrollTimer, &QTimer::timeout, this, &TMainForm::ScrollTimerTimer);
    connect(PlaceNameTgl, &QAction::triggered, this, &TMainForm::PlaceNameTglClick);
    connect(MapOverlay, &QAction::triggered, this, &TMainForm::MapOverlayClick);
    connect(SB_Overlay, &QToolButton::clicked, this, &TMainForm::SB_OverlayClick);
    connect(MB_ElvDsp, &QAction::triggered, this, &TMainForm::MB_ElvDspClick);
    connect(MM_UnitDisplay, &QAction::triggered, this, &TMainForm::MM_UnitDisplayClick);
    // MapWin reports the mouse through callable members, not signals. The lambdas hold this form's
    // pointer, so they must not be called once the form is gone.
    MapWin->onMouseMove = [this](Qt::KeyboardModifiers shift, int x, int y) {
        MapWinBrdrMouseMove(shift, x, y);
    };
    MapWin->onMouseLeave = [this] { MapWinMouseLeave(); };
    connectFileCommands();
    connectModeCommands();
}

// Enabling and disabling both walk this list, so an item added here follows the battle in both
// directions. mmSavBtl is left out because its state also depends on scenarioUntitled; Save As is
// included and works for any open battle.
std::vector<QAction*> TMainForm::battleItems() const {
    return {MM_EdtBtl,    MM_BtlStats,   mmUnits,      MM_Structures,  WestOB,       WestBtlGrp,
            EastOB,       EastBtlGrp,    MM_Objective, PlaceCaltrops1, MM_SetSpcHex, MM_ReSizeMap,
            MM_ExportMap, MM_SwapTerSet, MB_ElvDsp,    MM_UnitDisplay, MapOverlay,   PlaceNameTgl,
            PlaceLv1Ter,  MM_MapText,    MM_RndGrass,  MM_RndPrime,    MM_AddBorder, mmSavBtlAs};
}

// sbSavBtl is left out for the same reason as its menu item, and SB_CloseOp because it follows the
// click mode, not the battle.
std::vector<QToolButton*> TMainForm::battleButtons() const {
    return {SB_EdtBtl, SB_BtlStats, sbUnits, SB_Overlay, ZoomIn, ZoomOut, SB_Terrain, SB_MapText};
}

void TMainForm::EnableBattleCommands() {
    for (QAction* item : battleItems()) {
        item->setEnabled(true);
    }
    for (QToolButton* button : battleButtons()) {
        button->setEnabled(true);
    }
    // Plain Save is offered only while scenarioUntitled is 0. This has to be repeated whenever
    // that flag changes.
    mmSavBtl->setEnabled(scenarioUntitled == 0);
    sbSavBtl->setEnabled(scenarioUntitled == 0);
    CaptionSideItems();
    InfLbl->setText("Battle Active.");
    InfLbl->adjustSize();
}

// Element 0 of factionName is the western side and element 1 the eastern. The captions are copies,
// so a later change of names needs another call.
void TMainForm::CaptionSideItems() {
    QString west = FromWindows1252(factionName[0]);
    QString east = FromWindows1252(factionName[1]);
    WestOB->setText(west + " Order of Battle");
    WestBtlGrp->setText(west + " Battle Group Settings");
    EastOB->setText(east + " Order of Battle");
    EastBtlGrp->setText(east + " Battle Group Settings");
}

void TMainForm::DisableBattleCommands() {
    // Once this flag is 0 the hover and click handlers return at their first test, so the map no
    // longer reacts to the mouse.
    battleActive = 0;
    CloseRecordWindows();
    SymbolSetsReplaced();
    ScrollHorz->setEnabled(false);
    ScrollVert->setEnabled(false);
    for (QAction* item : battleItems()) {
        item->setEnabled(false);
    }
    for (QToolButton* button : battleButtons()) {
        button->setEnabled(false);
    }
    mmSavBtl->setEnabled(false);
    sbSavBtl->setEnabled(false);
    SB_CloseOp->setEnabled(false);
}

void TMainForm::SetBattleActiveText() {
    // Mode 0 is the plain mode, in which a left click selects a hex or moves the selected unit.
    editorMode = 0;
    // A hex selected in the mode left would make the next click move its unit.
    ClearSelection();
    InfLbl->setText("Battle Active.");
    InfLbl->adjustSize();
}

// Called with the new battle's data already loaded: the steps below read its names, its flags and
// its map.
void TMainForm::BattleOpened() {
    // Windows of the battle that was open hold its records; its click mode ends with them.
    CloseRecordWindows();
    m_modeBeforeSymbolEditor = 0;
    // Modes 1001 and 1002 are kept across the opening; any other, such as 5 for units, falls back
    // to 0.
    if (editorMode != 1001 && editorMode != 1002) {
        editorMode = 0;
    }
    SB_CloseOp->setEnabled(false);
    battleActive = 1;
    RememberSavedBattle();
    AllocMap();
    RedrawMap();
    EnableBattleCommands();
    SetDisplayVars();
    // Must follow EnableBattleCommands, which switches both zoom buttons on without regard to the
    // zoom level.
    UpdateZoomButtons();
    // Relies on battleActive having been set above; with 0 the title would show no battle name.
    UpdateCaption();
    SymbolSetsReplaced();
}

void TMainForm::UpdateCaption() {
    if (battleActive != 0) {
        setWindowTitle("Campwright Yarrowick: " + FromWindows1252(battleName) +
                       (scenarioModified != 0 ? " *" : ""));
    } else {
        setWindowTitle("Campwright Yarrowick");
    }
}

void TMainForm::mmExitClick() {
    // Closing the window sends a close event, which Qt allows the window to refuse, so this does
    // not end the program unconditionally.
    close();
}

void TMainForm::AboutFQXIIMapBuilder1Click() {
    if (QDialog* about = form("TAboutMBld")) {
        about->exec();
    }
}

void TMainForm::HelpIndexClick() {
    platform::OpenManualOrWarn(this, platform::ProgramPath("Campwright Yarrowick.pdf"));
}

void TMainForm::SymbolEditor1Click() {
    if (QDialog* editor = form("TYrkSymEditor")) {
        // Shown without blocking, so the map stays usable beside it. The raise brings an already
        // open editor to the front when the command is chosen again.
        editor->show();
        editor->raise();
    }
}

void TMainForm::SpeedButton3Click() {
    SymbolEditor1Click();
}

void TMainForm::MM_BtlStatsClick() {
    if (QDialog* stats = form("TStats")) {
        stats->exec();
    }
}

void TMainForm::MM_SetSpcHexClick() {
    // The null test comes first, as exec is called on the same pointer. Only an accepted dialog
    // marks the battle as modified, while the redraw below also follows a cancel.
    if (QDialog* markers = form("TSelectHxMrk");
        markers != nullptr && markers->exec() == QDialog::Accepted) {
        // The marker table itself is kept in no file; the late units' hexes are.
        BattleModified();
    }
    RedrawMap();
}

void TMainForm::MapTrimmerClick() {
    // Resizing drops and renumbers records the tool windows may hold.
    CloseRecordWindows();
    // The view goes back to the origin and zoom level 0 before the dialog opens, so no view
    // position from the old map size outlives the resize.
    ViewOrigin = 0;
    ZoomLevel = 0;
    RedrawMap();
    if (QDialog* mapInfo = form("TMapInfo")) {
        mapInfo->exec();
    }
    // The button may have been switched off at the zoom level just left, so it is turned on after
    // the reset.
    ZoomIn->setEnabled(true);
}

}  // namespace cwr
