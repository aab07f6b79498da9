/*
 * Builds the menus and keeps their items in step with the battle. Most items that need a battle
 * start disabled; EnableBattleMenus turns them on and ResetBattleControls turns them off again,
 * wholly or with the reports kept. Separately, items that would change the battle are collected in
 * m_heldMenuItems, and the whole group is disabled while a menu is open and the rules are at work.
 * That hold is set as a menu opens or through holdOpenMenus, and lifted when the last open menu
 * closes.
 */
#include "game_window/main_form.h"

#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/unit_queries.h"
#include "game_window/action_log.h"
#include "game_window/battle_commands.h"
#include "game_window/game_forms.h"
#include "game_window/menu_texts.h"
#include "game_window/screen_cursor.h"
#include "platform/qt/text_1252.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace yrk {

namespace {

// The caption is what the user sees and may change during play; the object name stays the same and
// is what the item can be found by.
QAction* Item(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(enabled);
    return action;
}

QMenu* Menu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    // The entry in the bar is an action separate from the menu, so it is given the name too.
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Faction names are stored as Windows-1252 bytes, so they are converted here; otherwise a letter
// such as é, a single byte there, would come out wrong.
QString FactionText(const std::string& text) {
    return platform::FromWindows1252(text);
}

}  // namespace

// Run this after buildControlPanel, because the zoom buttons made there are connected here. Items
// have to be added before the loop over m_heldMenus, or they are never held while the rules are at
// work.
void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    MM_File = Menu(bar, "MM_File", "File");
    MM_NewBattle = Item(MM_File, "MM_NewBattle", "Begin New Battle");
    MM_ContactGameHost = Item(MM_File, "MM_ContactGameHost", "Contact NetPlay Game Host");
    MM_File->addSeparator();
    MM_SaveGame = Item(MM_File, "MM_SaveGame", "Save Battle", false);
    MM_SaveGameAs = Item(MM_File, "MM_SaveGameAs", "Save Battle As...", false);
    MM_File->addSeparator();
    MM_LoadGame = Item(MM_File, "MM_LoadGame", "Load Battle");
    MM_LoadPBEM = Item(MM_File, "MM_LoadPBEM", "Load PBEM Battle");
    MM_RecentGames = MM_File->addMenu("Recent Battles");
    MM_RecentGames->setObjectName("MM_RecentGames");
    MM_RecentGames->menuAction()->setObjectName("MM_RecentGames");
    // Menus do not show the hints of their items unless told to.
    MM_RecentGames->setToolTipsVisible(true);
    // The entries are made once, without captions, and named by position from MMRecent0 on; the
    // list of recent battles only has to fill them in.
    for (int i = 0; i < int(MMRecent.size()); ++i) {
        MMRecent[i] = Item(MM_RecentGames, "", "");
        MMRecent[i]->setObjectName(QString("MMRecent%1").arg(i));
    }
    MM_File->addSeparator();
    MM_Exit = Item(MM_File, "MM_Exit", "Exit");

    MM_Battle = Menu(bar, "MM_Battle", "Battle");
    BtlRpt = Item(MM_Battle, "BtlRpt", "Battle Report", false);
    TurnReport = Item(MM_Battle, "TurnReport", "Turn Report", false);
    MM_Battle->addSeparator();
    MM_Replay = Item(MM_Battle, "MM_Replay", "Replay Turn", false);
    MM_EndTrn = Item(MM_Battle, "MM_EndTrn", "End Turn", false);

    MM_Army = Menu(bar, "MM_Army", "Army");
    StandOrd = Item(MM_Army, "StandOrd", "Standing Orders", false);
    MM_Army->addSeparator();
    WestOB = Item(MM_Army, "WestOB", "Western Forces Order of Battle", false);
    WestRForce = Item(MM_Army, "WestRForce", "Western Forces Reinforcement Schedule", false);
    MM_Army->addSeparator();
    EastOB = Item(MM_Army, "EastOB", "Eastern Forces Order of Battle", false);
    EastRForce = Item(MM_Army, "EastRForce", "Eastern Forces Reinforcement Schedule", false);

    MM_Display = Menu(bar, "MM_Display", "Display");
    MM_ActionLog = Item(MM_Display, "MM_ActionLog", "Action Log", false);
    MM_Display->addSeparator();
    MM_UnitDisplayStyle =
        Item(MM_Display, "MM_UnitDisplayStyle", "Unit Display: Board Game", false);
    MapOverlay = Item(MM_Display, "MapOverlay", "Map Grid Overlay is: On", false);
    MM_Display->addSeparator();
    ZoomInc = Item(MM_Display, "ZoomInc", "Zoom In", false);
    ZoomDec = Item(MM_Display, "ZoomDec", "Zoom Out", false);

    MM_Preferences = Menu(bar, "MM_Preferences", "Preferences");
    MM_SetPreferences = Item(MM_Preferences, "MM_SetPreferences", "Set Preferences");
    SetSound = Item(MM_Preferences, "SetSound", "Sound is: On");
    MM_DevWindow = Item(MM_Preferences, "MM_DevWindow", "Dev Show Internals");
    // Created but kept out of sight until something makes it visible.
    MM_DevWindow->setVisible(false);

    MM_Help = Menu(bar, "MM_Help", "Help");
    HelpIndex = Item(MM_Help, "HelpIndex", "Help");
    MM_Help->addSeparator();
    AboutFQXIIMapBuilder1 = Item(MM_Help, "AboutFQXIIMapBuilder1", "About Yarrowick");

    // This menu belongs to no menu bar and is opened on its own, yet it is held like the others.
    PopMap = new QMenu(this);
    PopMap->setObjectName("PopMap");
    Pop_Terrain = Item(PopMap, "Pop_Terrain", "Battle Group Move");

    // What may be read or set while the rules are at work; the rest would change the battle and
    // is held off while a menu is open then. A held item keeps the state the battle last gave it
    // and shows that state again when the menu closes.
    const std::initializer_list<QAction*> offered = {MM_Exit,
                                                     BtlRpt,
                                                     TurnReport,
                                                     WestOB,
                                                     WestRForce,
                                                     EastOB,
                                                     EastRForce,
                                                     MM_ActionLog,
                                                     SetSound,
                                                     HelpIndex,
                                                     MM_SetPreferences,
                                                     MM_DevWindow,
                                                     AboutFQXIIMapBuilder1};
    m_heldMenuItems = new QActionGroup(this);
    // An action group is exclusive by default, which would tie checkable items together; this one
    // serves only to switch its items on and off together.
    m_heldMenuItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_heldMenus = {MM_File,    MM_RecentGames, MM_Battle, MM_Army,
                   MM_Display, MM_Preferences, MM_Help,   PopMap};
    for (QMenu* menu : m_heldMenus) {
        for (QAction* item : menu->actions()) {
            // An item is held unless it is listed above, so a new item is held by default. The
            // entry that opens Recent Battles is among the File menu's items and is held as well.
            if (!item->isSeparator() &&
                std::find(offered.begin(), offered.end(), item) == offered.end()) {
                m_heldMenuItems->addAction(item);
            }
        }
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::holdMenuWhileBusy);
        // The closing menu is passed along because it can still count as visible at this moment
        // and would otherwise keep the hold in place.
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { releaseHeldMenuItems(menu); });
    }

    connectReportCommands();
    connect(MM_Exit, &QAction::triggered, this, &TMainForm::MM_ExitClick);
    connect(HelpIndex, &QAction::triggered, this, &TMainForm::HelpIndexClick);
    connect(AboutFQXIIMapBuilder1, &QAction::triggered, this,
            &TMainForm::AboutFQXIIMapBuilder1Click);
    connect(MM_ActionLog, &QAction::triggered, this, &TMainForm::MM_ActionLogClick);
    connect(MM_UnitDisplayStyle, &QAction::triggered, this, &TMainForm::MM_UnitDisplayStyleClick);
    connect(SetSound, &QAction::triggered, this, &TMainForm::SetSoundClick);
    connect(ZoomInc, &QAction::triggered, this, &TMainForm::ZoomIncClick);
    connect(ZoomDec, &QAction::triggered, this, &TMainForm::ZoomDecClick);
    // The buttons share the handlers of the menu items, so zooming works the same from both.
    connect(SB_ZoomIn, &QToolButton::clicked, this, &TMainForm::ZoomIncClick);
    connect(SB_ZoomOut, &QToolButton::clicked, this, &TMainForm::ZoomDecClick);
    connectBattleCommands();
    connectOrderCommands();
}

// Tells whether one of the held menus is on screen, leaving out the one given. With a null pointer
// none is left out.
bool TMainForm::MenuOpen(const QMenu* besides) const {
    return std::any_of(m_heldMenus.begin(), m_heldMenus.end(), [besides](const QMenu* menu) {
        return menu != besides && menu->isVisible();
    });
}

// Runs just before a menu appears, so its items already show the right state when it is drawn.
void TMainForm::holdMenuWhileBusy() {
    m_heldMenuItems->setEnabled(!m_rulesAtWork);
}

// Covers a menu that was opened before the rules went to work: its aboutToShow has passed, so the
// hold must be set now. With no menu open, the next one to open sets it.
void TMainForm::holdOpenMenus() {
    if (MenuOpen()) {
        m_heldMenuItems->setEnabled(false);
    }
}

void TMainForm::releaseHeldMenuItems(const QMenu* closing) {
    // While another menu is open (a submenu's parent, or the next menu along the bar should it
    // open first) the hold stays.
    if (!MenuOpen(closing)) {
        // Closing Recent Battles with File still open changes nothing; closing File after that
        // lifts the hold.
        m_heldMenuItems->setEnabled(true);
    }
}

void TMainForm::UpdateSaveCommands() {
    // Saving needs a loaded map and a battle in state 1. Plain Save also needs a battle that
    // already has a name, while Save As works without one.
    const bool running = mapDisplay.mapLoaded != 0 && gameSettings.BattleState == 1;
    MM_SaveGame->setEnabled(running && battleUntitled == 0);
    MM_SaveGameAs->setEnabled(running);
}

// Call this once the map, the battle state and the faction names are set: the save commands and
// the captions are worked out from them here and do not follow later changes by themselves.
void TMainForm::EnableBattleMenus() {
    TrnPnl->show();
    UpdateSaveCommands();
    BtlRpt->setEnabled(true);
    TurnReport->setEnabled(true);
    StandOrd->setEnabled(true);
    // Faction 1 is the western side and 2 the eastern, here and in the reinforcement items below.
    WestOB->setText(FactionText(OrderOfBattleCaption(factionNames[1])));
    EastOB->setText(FactionText(OrderOfBattleCaption(factionNames[2])));
    WestOB->setEnabled(true);
    EastOB->setEnabled(true);
    WestRForce->setText(FactionText(ReinforcementCaption(factionNames[1])));
    EastRForce->setText(FactionText(ReinforcementCaption(factionNames[2])));
    // The schedule is offered only to a side that still has units to come.
    WestRForce->setEnabled(HasPendingUnits(1));
    EastRForce->setEnabled(HasPendingUnits(2));
    MapOverlay->setEnabled(true);
    MM_UnitDisplayStyle->setEnabled(true);
    MM_ActionLog->setEnabled(true);
    SB_Overlay->setEnabled(true);
    SB_Report->setEnabled(true);
    SB_NxtUnt->setEnabled(true);
    ShowControlPanel(1);
}

// Takes the controls out of play. With keepReports 0 everything about the battle goes, captions
// included; with another value the reports, orders of battle, map grid and replay stay usable, so
// a finished battle can still be looked at.
void TMainForm::ResetBattleControls(int keepReports) {
    // Done first, so that what is written to the terrain line from here on reaches the label and
    // is not stored behind the answer.
    releaseEndTurnAnswer();  // no segment of this machine's to wait for
    if (keepReports == 0) {
        m_endTurnPressedWhileBusy = false;
        ClearInfoBar();
        TrnPnl->hide();
    }
    MM_SaveGame->setEnabled(false);
    MM_SaveGameAs->setEnabled(false);
    // The list names its type because it mixes tool buttons and push buttons, from which the
    // compiler could not work out a common one.
    for (QWidget* button : std::initializer_list<QWidget*>{
             SB_Charge, SB_Missle, SB_Rally, SB_Formation, SB_Facing, SB_Supply, SB_NxtUnt,
             SB_WngAdv, SB_WngRet, SB_WngRally, SB_WngFir, SB_WngChrg, SB_WngAtk, SB_WngHold,
             SB_WngFrm, SB_ReGroup, SB_NxtWng, SB_EndTrn}) {
        button->setEnabled(false);
    }
    MM_EndTrn->setEnabled(false);
    StandOrd->setEnabled(false);
    // The ways to start or load a battle are opened again in both cases; for Recent Battles it is
    // the submenu's entry that is enabled.
    for (QAction* item : {MM_NewBattle, MM_ContactGameHost, MM_LoadGame, MM_LoadPBEM,
                          MM_RecentGames->menuAction()}) {
        item->setEnabled(true);
    }
    SetScreenCursor(ScreenCursor::Default);
    if (keepReports == 0) {
        // General captions replace those made from the faction names, which would otherwise still
        // name the last battle's sides.
        WestOB->setText("Western Order of Battle");
        EastOB->setText("Eastern Order of Battle");
        WestRForce->setText("Western ReinForcement");
        EastRForce->setText("Eastern ReinForcement");
        for (QAction* item :
             {WestOB, EastOB, WestRForce, EastRForce, BtlRpt, TurnReport, MapOverlay, ZoomInc,
              ZoomDec, MM_SaveGame, MM_Replay, MM_ActionLog, MM_UnitDisplayStyle}) {
            item->setEnabled(false);
        }
        SB_Overlay->setEnabled(false);
        SB_Replay->setEnabled(false);
        // The log window may not have been created yet, so the pointer is tested before it is
        // hidden.
        if (TActionLog* log = Forms().ActionLog) {
            log->hide();
        }
    } else {
        // The items are enabled outright, whatever their state before the call, but the zoom items
        // are left as they were.
        for (QAction* item : {BtlRpt, TurnReport, WestOB, EastOB, MapOverlay, MM_Replay}) {
            item->setEnabled(true);
        }
        SB_Replay->setEnabled(true);
        // The schedules are checked anew, since a side's last units may have arrived since the
        // menus were enabled.
        WestRForce->setEnabled(HasPendingUnits(1));
        EastRForce->setEnabled(HasPendingUnits(2));
    }
}

}  // namespace yrk
