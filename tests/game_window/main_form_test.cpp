/*
 * Creates the game's forms as the program does, then drives the main window through its menus and
 * methods and checks the captions, enabled flags, visibility and sizes that result. The window and
 * the rules share state through yrk globals, which outlive the forms, so a test sets the ones it
 * depends on and some are put back afterwards. Controls are found by object name, which lets a
 * table of names and flags describe a whole window state. Sounds, opened files, modal windows and
 * error reports are caught by scoped helpers, which must be in place before the action that
 * triggers them.
 */
#include "game_window/main_form.h"

#include "battle/files/battle_run_log.h"

#include "game_window/splash.h"
#include "battle/state/game_state.h"
#include "battle/files/data_folders.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "game_window/about_box.h"
#include "game_window/action_log.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_view.h"
#include "platform/qt/app_style.h"
#include "platform/qt/shell_open.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/battle/battle_fixture.h"
#include "tests/support/battle/recording_window.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "turns/turn_flags.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using yrk::TMainForm;

// The game's forms created as the program creates them, in a synthetic program folder, with
// sounds recorded.
class GameForms : public ::testing::Test {
protected:
    // The folder and the sound recorder are members and so already exist here; creating the forms
    // therefore runs against the synthetic folder.
    void SetUp() override {
        main.reset(yrk::CreateGameForms());
        main->show();
    }
    // The forms go first, still under the net state the test left. netPlay is a global, so without
    // the second step a NetState set by one test would reach the next.
    void TearDown() override {
        main.reset();
        yrk::netPlay = yrk::net_play_struct();
    }

    // Every menu item by its name.
    std::map<std::string, QAction*> items() const {
        // Actions without an object name are left out, as no table could refer to them.
        std::map<std::string, QAction*> found;
        for (QAction* action : main->findChildren<QAction*>()) {
            if (!action->objectName().isEmpty()) {
                found[action->objectName().toStdString()] = action;
            }
        }
        // A menu's text and enabled state as an entry of its parent sit in its menuAction, so that
        // action is filed under the menu's own name. An action already found under the same name
        // is replaced.
        for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
            found[menu->objectName().toStdString()] = menu->menuAction();
        }
        return found;
    }

    // Checks pairs of object name and expected enabled flag. Menu items are searched first and
    // child widgets second, so one table can mix MM_EndTrn with SB_EndTrn. An unknown name is a
    // fatal failure, but it ends this helper alone; the calling test runs on.
    void expectEnabled(const std::vector<std::pair<std::string, bool>>& table) const {
        const auto all = items();
        for (const auto& [name, enabled] : table) {
            if (auto item = all.find(name); item != all.end()) {
                EXPECT_EQ(item->second->isEnabled(), enabled) << name;
                continue;
            }
            // Qt disables a widget's children along with it, so a button also reads as disabled
            // when the panel that holds it is.
            const QWidget* widget = main->findChild<QWidget*>(QString::fromStdString(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_EQ(widget->isEnabled(), enabled) << name;
        }
    }

    // Declaration order matters: the folder and the recorder are built before the window pointer
    // and destroyed after it, so they outlast the forms on every path.
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<TMainForm> main;
};

// The sizes are compared with an ASSERT before the loop, because the loop uses one index for both
// lists.
TEST_F(GameForms, AreCreatedInTheirFixedOrderAndEachShowsOffscreen) {
    const std::vector<std::string> order{
        "MainForm",  "Splash",    "YrkMsgBox",      "VictoryScrn", "BattleReport", "YrkMsgDelay",
        "NewGame",   "RForce",    "StandingOrders", "TrnMes",      "TrnRpt",       "UnitFrm",
        "FactionOB", "AboutMBld", "TCPNetPlay",     "DevInfo",     "ActionLog"};
    const std::vector<QWidget*> forms = yrk::Forms().all();
    ASSERT_EQ(forms.size(), order.size());
    // The turn message and the victory screen log their lines through the rules' window.
    yrk::netPlay.port = 0;  // the NetPlay window listens on a port the system picks
    support::RecordingWindow rulesWindow;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        ASSERT_NE(forms[i], nullptr) << order[i];
        EXPECT_EQ(forms[i]->objectName().toStdString(), order[i]);
        forms[i]->show();
        EXPECT_TRUE(forms[i]->isVisible()) << order[i];
        // Index 0 is the main window, which stays shown as SetUp left it; the other forms are
        // hidden again before the next one opens.
        if (i > 0) {
            forms[i]->hide();
        }
    }
}

// Checks the window as start-up leaves it, with no battle and no map loaded: the control panel is
// hidden and the map takes its room.
TEST_F(GameForms, StartUpEndsInTheIdleMode) {
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick");
    EXPECT_TRUE(main->CntrlPnl->isHidden());
    EXPECT_EQ(main->MapPanel->width(), main->client()->width() - 4) << "the map spans the window";
    EXPECT_EQ(main->InfoBar->width(), main->MapPanel->width());
    EXPECT_TRUE(main->DGLbl->isHidden());
    EXPECT_FALSE(main->MM_DevWindow->isVisible());
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0);
    EXPECT_EQ(main->SetSound->text().toStdString(), "Sound is: On");
    // Items that start or load a battle or change a setting are on, and those that act on a
    // running battle are off. MM_RecentGames is off here, yet ResetBattleControls turns it on, so
    // the idle state after a battle is not identical to this one.
    expectEnabled({{"MM_NewBattle", true},
                   {"MM_ContactGameHost", true},
                   {"MM_SaveGame", false},
                   {"MM_SaveGameAs", false},
                   {"MM_LoadGame", true},
                   {"MM_LoadPBEM", true},
                   {"MM_RecentGames", false},
                   {"MM_Exit", true},
                   {"BtlRpt", false},
                   {"TurnReport", false},
                   {"MM_Replay", false},
                   {"MM_EndTrn", false},
                   {"StandOrd", false},
                   {"WestOB", false},
                   {"WestRForce", false},
                   {"EastOB", false},
                   {"EastRForce", false},
                   {"MM_ActionLog", false},
                   {"MM_UnitDisplayStyle", false},
                   {"MapOverlay", false},
                   {"ZoomInc", false},
                   {"ZoomDec", false},
                   {"MM_SetPreferences", true},
                   {"SetSound", true},
                   {"HelpIndex", true},
                   {"AboutFQXIIMapBuilder1", true}});
    const auto all = items();
    EXPECT_EQ(all.at("MapOverlay")->text().toStdString(), "Map Grid Overlay is: On");
    EXPECT_EQ(all.at("WestRForce")->text().toStdString(), "Western Forces Reinforcement Schedule");
    EXPECT_EQ(all.at("Pop_Terrain")->text().toStdString(), "Battle Group Move");
}

TEST_F(GameForms, StartValuesReplaceWhatThePreferencesHeld) {
    // Neither value is saved, so creating the forms again has to replace both: 3 becomes 2 and 0
    // becomes 2.
    yrk::messageDelay = 3;
    yrk::humanZoom = 0;
    // The argument is evaluated before reset runs, so the second set of forms is created while the
    // first still exists, and the first is deleted afterwards.
    main.reset(yrk::CreateGameForms());
    EXPECT_EQ(yrk::messageDelay, 2) << "the preferences' delay (here their default), kept";
    EXPECT_EQ(yrk::humanZoom, 2);
    // breakPoint is indexed by side number, 1 for West and 2 for East.
    EXPECT_EQ(yrk::gameSettings.breakPoint[1], 30);
    EXPECT_EQ(yrk::gameSettings.breakPoint[2], 30);
    EXPECT_EQ(yrk::markedHex, -1);
    EXPECT_EQ(yrk::mapDisplay.showCommandRadius, 1);
    EXPECT_EQ(yrk::inputEnabled, 1);
    EXPECT_EQ(yrk::visibilityRange, (std::array<int, 6>{60, 30, 15, 5, 25, 10}));
    EXPECT_EQ(yrk::selectionMarkerSymbol(), 17);
    EXPECT_EQ(yrk::gridSymbol(), 7);
    EXPECT_EQ(yrk::moveRangeSymbol(), 19);
}

TEST_F(GameForms, SoundOffInThePreferencesReadsOffFromTheStart) {
    yrk::soundOn = 0;
    // Both steps are asserted, since without a written preferences file the caption checked below
    // would prove nothing about reading it.
    ASSERT_TRUE(yrk::EnsureWritableFolders());
    ASSERT_TRUE(yrk::SavePreferences());
    // Memory is set back to on after the save, so the caption can read Off only if creating the
    // forms loads the saved value.
    yrk::soundOn = 1;
    main.reset(yrk::CreateGameForms());
    EXPECT_EQ(main->SetSound->text().toStdString(), "Sound is: Off");
    // soundOn is a global that TearDown does not touch, so it is put back by hand for the tests
    // that follow.
    yrk::soundOn = 1;
}

// Both calls must be idempotent. With a panel P pixels wide, two shows leave the map at wide - P
// and not wide - 2P, and two hides bring it back to wide and not wide + P.
TEST_F(GameForms, ShowingTheControlPanelTwiceNarrowsTheMapOnce) {
    support::BattleFixture battle(16, 9);
    // The widths are taken while the panel is still hidden, as they are the base for the checks
    // below.
    const int wide = main->MapPanel->width();
    const int mapWide = main->MapWin->width();
    main->ShowControlPanel(1);
    main->ShowControlPanel(1);
    EXPECT_EQ(main->MapPanel->width(), wide - main->CntrlPnl->width());
    EXPECT_EQ(main->MapWin->width(), mapWide - main->CntrlPnl->width());
    EXPECT_EQ(main->InfoBar->width(), main->MapPanel->width());
    EXPECT_FALSE(main->CntrlPnl->isHidden());
    main->ShowControlPanel(0);
    main->ShowControlPanel(0);
    EXPECT_EQ(main->MapPanel->width(), wide);
    EXPECT_TRUE(main->CntrlPnl->isHidden());
}

// In a net game waitingForOpponent runs opposite to the panel: showing it clears the flag and
// hiding it sets the flag. The NetState set here is undone by TearDown.
TEST_F(GameForms, ShowingTheControlPanelInANetGameEndsTheWaitAndHidingItStartsIt) {
    support::BattleFixture battle(16, 9);
    yrk::netPlay.NetState = 3;
    main->ShowControlPanel(1);
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 0);
    main->ShowControlPanel(0);
    EXPECT_EQ(yrk::netPlay.waitingForOpponent, 1);
}

// The controls every reset disables and enables, whatever it keeps.
const std::vector<std::pair<std::string, bool>> kAlwaysReset{
    {"MM_SaveGameAs", false}, {"SB_Charge", false},         {"SB_Missle", false},
    {"SB_Rally", false},      {"SB_Formation", false},      {"SB_Facing", false},
    {"SB_Supply", false},     {"SB_NxtUnt", false},         {"SB_WngAdv", false},
    {"SB_WngRet", false},     {"SB_WngRally", false},       {"SB_WngFir", false},
    {"SB_WngChrg", false},    {"SB_WngAtk", false},         {"SB_WngHold", false},
    {"SB_WngFrm", false},     {"SB_ReGroup", false},        {"SB_NxtWng", false},
    {"SB_EndTrn", false},     {"MM_EndTrn", false},         {"StandOrd", false},
    {"MM_NewBattle", true},   {"MM_ContactGameHost", true}, {"MM_LoadGame", true},
    {"MM_LoadPBEM", true},    {"MM_RecentGames", true}};

// With argument 0 the reset also takes away the reports, the orders of battle and the map items,
// on top of the controls in kAlwaysReset.
TEST_F(GameForms, ResetBattleControlsWithoutReportsDisablesTheBattleItems) {
    support::BattleFixture battle(16, 9);
    battle.addUnit(1, battle.hex(2, 2));
    // The battle items are switched on first, so that the flags checked later are the work of the
    // reset and not left over from start-up.
    main->EnableBattleMenus();
    for (QAction* item : {main->ZoomInc, main->ZoomDec, main->MM_NewBattle}) {
        // Each item gets the opposite of what the reset must leave: the zoom items on,
        // MM_NewBattle off.
        item->setEnabled(item != main->MM_NewBattle);
    }
    main->UntPnl->setText("a message");
    yrk::Forms().ActionLog->show();
    main->ResetBattleControls(0);
    expectEnabled(kAlwaysReset);
    expectEnabled({{"WestOB", false},
                   {"EastOB", false},
                   {"WestRForce", false},
                   {"EastRForce", false},
                   {"BtlRpt", false},
                   {"TurnReport", false},
                   {"MapOverlay", false},
                   {"ZoomInc", false},
                   {"ZoomDec", false}});
    // The side names return in place of the faction names. The reinforcement captions are worded
    // differently from start-up, where the Western one reads Western Forces Reinforcement
    // Schedule.
    EXPECT_EQ(main->WestOB->text().toStdString(), "Western Order of Battle");
    EXPECT_EQ(main->EastOB->text().toStdString(), "Eastern Order of Battle");
    EXPECT_EQ(main->WestRForce->text().toStdString(), "Western ReinForcement");
    EXPECT_EQ(main->EastRForce->text().toStdString(), "Eastern ReinForcement");
    EXPECT_TRUE(main->UntPnl->text().isEmpty());
    EXPECT_TRUE(main->TrnPnl->isHidden());
    EXPECT_FALSE(yrk::Forms().ActionLog->isVisible());
}

// With argument 1 the controls in kAlwaysReset change as before, but the reports and orders of
// battle stay open to the player and the turn panel stays shown.
TEST_F(GameForms, ResetBattleControlsKeepingReportsLeavesTheReportsOpen) {
    support::BattleFixture battle(16, 9);
    const int waiting = battle.addUnit(2, battle.hex(2, 2));
    // This unit of side 2 has not arrived, which is why EastRForce is expected on below; side 1
    // has no such unit, so WestRForce is off.
    yrk::unitList[waiting].status = yrk::statusNotArrived;
    // Both replay controls are switched off beforehand, so the reset has to enable them itself and
    // not merely leave them alone.
    main->MM_Replay->setEnabled(false);
    main->SB_Replay->setEnabled(false);
    main->TrnPnl->show();
    main->ResetBattleControls(1);
    expectEnabled(kAlwaysReset);
    expectEnabled({{"BtlRpt", true},
                   {"TurnReport", true},
                   {"WestOB", true},
                   {"EastOB", true},
                   {"MapOverlay", true},
                   {"SB_Replay", true},
                   {"MM_Replay", true},
                   {"WestRForce", false},
                   {"EastRForce", true}});
    EXPECT_FALSE(main->TrnPnl->isHidden());
}

TEST_F(GameForms, EnableBattleMenusNamesTheFactionsAndOffersOnlyWaitingReinforcements) {
    support::BattleFixture battle(16, 9);
    // The names are indexed by side number: entry 1 goes into the Western captions and entry 2
    // into the Eastern ones, so Carrow gives Carrow Order of Battle.
    yrk::factionNames = {"", "", "Carrow"};
    // Here the waiting unit belongs to side 1, so the two reinforcement items come out the other
    // way round from the reset that keeps reports.
    const int waiting = battle.addUnit(1, battle.hex(2, 2));
    yrk::unitList[waiting].status = yrk::statusNotArrived;
    main->EnableBattleMenus();
    EXPECT_EQ(main->WestOB->text().toStdString(), " Order of Battle");
    EXPECT_EQ(main->EastOB->text().toStdString(), "Carrow Order of Battle");
    EXPECT_EQ(main->WestRForce->text().toStdString(), " ReinForcement");
    EXPECT_EQ(main->EastRForce->text().toStdString(), "Carrow ReinForcement");
    expectEnabled({{"WestRForce", true},
                   {"EastRForce", false},
                   {"MM_SaveGameAs", true},
                   {"BtlRpt", true},
                   {"TurnReport", true},
                   {"StandOrd", true},
                   {"WestOB", true},
                   {"EastOB", true},
                   {"MapOverlay", true},
                   {"MM_UnitDisplayStyle", true},
                   {"MM_ActionLog", true},
                   {"SB_Overlay", true},
                   {"SB_Report", true},
                   {"SB_NxtUnt", true}});
    EXPECT_FALSE(main->TrnPnl->isHidden());
    EXPECT_FALSE(main->CntrlPnl->isHidden());
}

// An argument of -1 toggles and 0 or 1 is stored as given. The toggle tests for zero: 0 becomes 1,
// while any other value, such as the 5 in the table, becomes 0. The caption follows the stored
// value even when nothing changed.
TEST_F(GameForms, UnitDisplayStyleTogglesOrStoresAndNamesItself) {
    struct Case {
        int before;
        int argument;
        int after;
        const char* caption;
    };
    for (const Case& c :
         {Case{1, -1, 0, "Unit Display: Miniatures"}, Case{0, -1, 1, "Unit Display: Board Game"},
          Case{5, -1, 0, "Unit Display: Miniatures"}, Case{1, 0, 0, "Unit Display: Miniatures"},
          Case{0, 1, 1, "Unit Display: Board Game"}, Case{1, 1, 1, "Unit Display: Board Game"}}) {
        yrk::unitDisplayStyle = c.before;
        main->SetUnitDisplayStyle(c.argument);
        EXPECT_EQ(yrk::unitDisplayStyle, c.after) << c.before << " " << c.argument;
        EXPECT_EQ(main->MM_UnitDisplayStyle->text().toStdString(), c.caption);
    }
    yrk::unitDisplayStyle = 1;
    // The item is disabled at start-up and a disabled QAction does not trigger, so it is enabled
    // first.
    main->MM_UnitDisplayStyle->setEnabled(true);
    main->MM_UnitDisplayStyle->trigger();
    EXPECT_EQ(yrk::unitDisplayStyle, 0);
}

// Music starts when the switch goes from 0 to 1 and stops when it goes from 1 to 0 with music
// playing. The first switch to off therefore records no stop, and the last one records the single
// stop counted at the end.
TEST_F(GameForms, SoundSwitchTogglesTheCaptionAndTheMusic) {
    yrk::soundOn = 1;
    main->SetSound->trigger();
    EXPECT_EQ(yrk::soundOn, 0);
    EXPECT_EQ(main->SetSound->text().toStdString(), "Sound is: Off");
    main->SetSoundOn(0);
    EXPECT_EQ(sounds.musicStops, 0) << "no music was playing";
    main->SetSound->trigger();
    EXPECT_EQ(yrk::soundOn, 1);
    EXPECT_EQ(main->SetSound->text().toStdString(), "Sound is: On");
    ASSERT_EQ(sounds.musicStarts.size(), 1u);
    EXPECT_EQ(support::FileNameOf(sounds.musicStarts[0]), "yrk202.wav");
    main->SetSoundOn(1);
    EXPECT_EQ(sounds.musicStarts.size(), 1u) << "an equal value changes nothing";
    main->SetSoundOn(0);
    EXPECT_EQ(sounds.musicStops, 1);
    yrk::soundOn = 1;
}

// The menu item works as a toggle: one trigger shows the log and the next hides it. With NetState
// at 1 the trigger is accepted but the log stays hidden.
TEST_F(GameForms, ActionLogIsPlacedByTheMainWindowAndRefusedInANetGame) {
    yrk::TActionLog* log = yrk::Forms().ActionLog;
    yrk::netPlay.NetState = 1;
    main->MM_ActionLog->setEnabled(true);
    main->MM_ActionLog->trigger();
    EXPECT_FALSE(log->isVisible());
    yrk::netPlay.NetState = 0;
    main->MM_ActionLog->trigger();
    ASSERT_TRUE(log->isVisible());
    const QRect frame = main->frameGeometry();
    // The log lies 20 pixels in from the frame's left edge and 260 above its bottom. A frame with
    // top 100 and height 600 puts it at y = 440.
    EXPECT_EQ(log->pos(), QPoint(frame.left() + 20, frame.top() + frame.height() - 260));
    main->MM_ActionLog->trigger();
    EXPECT_FALSE(log->isVisible());
}

TEST_F(GameForms, TheActionLogStaysWhereThePlayerPutItAndUnderTheProgramsDialogs) {
    yrk::TActionLog* log = yrk::Forms().ActionLog;
    // With this hint the log would float above other windows and could cover a dialog the player
    // has to answer.
    EXPECT_FALSE(log->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    main->ShowActionLog();
    ASSERT_TRUE(log->isVisible());
    // The offset makes the new place differ from the one the main window chose, so placing the log
    // afresh on the second showing would be noticed.
    const QPoint put = log->pos() + QPoint(-15, 40);
    log->move(put);
    log->hide();
    main->ShowActionLog();
    ASSERT_TRUE(log->isVisible());
    EXPECT_EQ(log->pos(), put);
    log->hide();
}

TEST_F(GameForms, HelpOpensTheManualOfTheProgramFolder) {
    folder.folder().write("Yarrowick.pdf", std::string("%PDF-1.4\n"));
    std::vector<std::string> opened;
    // The scope takes the open request in place of the desktop, and returning true reports it as
    // opened, so no failure message appears.
    platform::ShellOpenScope shell([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    main->HelpIndex->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + folder.folder().file("Yarrowick.pdf"));
}

// A desktop that cannot show the manual or the web address (no viewer, no browser).
TEST_F(GameForms, WhatTheDesktopCannotOpenIsReportedWithWhereItIs) {
    folder.folder().write("Yarrowick.pdf", std::string("%PDF-1.4\n"));
    platform::ShellOpenScope refuse([](const std::string&) { return false; });
    support::ModalScript script;
    std::string manual;
    std::string tip;
    // The answers are queued before the actions, because a modal window holds up the code that
    // opened it until it is answered. They are used in order: the manual's message first, then the
    // one for the web address.
    script
        .then([&](QWidget* modal) {
            manual = support::ModalText(modal);
            tip = modal->toolTip().toStdString();
            support::AnswerReadingOn(modal);
        })
        .click("Ok");
    main->HelpIndex->trigger();
    QTest::mouseClick(yrk::Forms().AboutMBld->Label12, Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0u) << "each failure says so";
    EXPECT_EQ(manual, "Could not open the manual Yarrowick.pdf.") << "the file, named";
    EXPECT_EQ(tip, folder.folder().file("Yarrowick.pdf")) << "where it lies";
    // Only the message answered by the click step has its text kept in script.texts; the first one
    // was read by the test's own function.
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_NE(script.texts[0].find("https://"), std::string::npos) << script.texts[0];
}

// This test runs on the stock program folder and not the synthetic one, so the guide it finds is
// the one laid there by the build or install.
TEST(GameGuide, HelpOpensTheGuideLaidIntoTheProgramFolderWhateverTheWorkingFolder) {
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    support::TempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process. Moving it away makes a path relative to it
    // miss the guide.
    std::filesystem::current_path(elsewhere.path());
    std::vector<std::string> opened;
    {
        platform::ShellOpenScope shell([&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        main->HelpIndex->trigger();
    }
    // It is put back before the assertions, as a failing ASSERT returns at once and would leave
    // later tests in a folder that is about to be deleted.
    std::filesystem::current_path(before);
    ASSERT_EQ(opened.size(), 1u) << "the guide is in the program folder";
    const QUrl url(QString::fromStdString(opened[0]));
    ASSERT_TRUE(url.isLocalFile()) << opened[0];
    const std::filesystem::path guide = url.toLocalFile().toStdString();
    // Both paths are resolved with canonical, so a symbolic link on the way to the folder does not
    // make the same file look different.
    EXPECT_EQ(std::filesystem::canonical(guide),
              std::filesystem::canonical(programFolder.folder().file("Yarrowick.pdf")));
    std::ifstream in(guide, std::ios::binary);
    // The string has its five characters before the read, which fills them in place; a shorter
    // file leaves zero bytes and the comparison fails.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

TEST_F(GameForms, AboutBoxOpensTheGamesWebAddress) {
    std::vector<std::string> opened;
    platform::ShellOpenScope shell([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    QTest::mouseClick(yrk::Forms().AboutMBld->Label12, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the address open.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(GameForms, TheSplashScreenPlaysItsSoundAndClosesOnAClickOrAfterItsTime) {
    folder.addSound(205);
    yrk::TSplash* splash = yrk::Forms().Splash;
    // exec blocks, so the click is queued beforehand with a zero timer and delivered once the
    // dialog's event loop runs.
    QTimer::singleShot(0, splash, [splash] { QTest::mouseClick(splash->Image1, Qt::LeftButton); });
    EXPECT_EQ(splash->exec(), QDialog::Accepted);
    ASSERT_EQ(sounds.waves.size(), 1u);
    EXPECT_EQ(support::FileNameOf(sounds.waves[0].path), "yrk205.wav");
    EXPECT_EQ(splash->Timer1->interval(), 3500);
    // The interval is shortened while the dialog is running: setInterval restarts an active QTimer
    // with the new value, so the timed close comes after about 1 ms and not 3500.
    QTimer::singleShot(0, splash, [splash] { splash->Timer1->setInterval(1); });
    EXPECT_EQ(splash->exec(), QDialog::Accepted);
    EXPECT_FALSE(splash->Timer1->isActive());
}

// The fixture is not used here because its SetUp creates the forms, and the image must be gone and
// the error reporter installed before that happens.
TEST(GameStartUpImages, AMissingSystemImageIsReportedAndTheWindowStillStartsIdle) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    folder.remove("sys images/grpindic.bmp");
    std::vector<std::string> errors;
    platform::ErrorReporterScope reporter(
        [&errors](const QString& message) { errors.push_back(message.toStdString()); });
    std::unique_ptr<TMainForm> main(yrk::CreateGameForms());
    // Exactly one report is expected, so the missing image must not be reported again or bring
    // other errors with it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("grpindic.bmp"), std::string::npos);
    EXPECT_EQ(main->windowTitle().toStdString(), "Yarrowick");
    EXPECT_TRUE(main->CntrlPnl->isHidden());
}

TEST_F(GameForms, TheInternalsWindowSwitchesTheRunTraceWhichTakesTheDevelopmentLines) {
    // Writing a placeholder file creates the sys defs folder, where the trace file is looked for
    // below.
    folder.folder().write("sys defs/.keep", std::string());
    main->MM_DevWindow->trigger();
    EXPECT_EQ(yrk::runLogOn, 1);
    main->AddDevLine(std::string("Attack: Target Grp 2"));
    main->MM_DevWindow->trigger();
    EXPECT_EQ(yrk::runLogOn, 0);
    main->AddDevLine(std::string("not traced"));
    const std::vector<std::uint8_t> bytes = folder.folder().read("sys defs/btl run.txt");
    // The whole file is compared, so the line added after the trace was switched off must be
    // missing and the traced one must end with a newline.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Attack: Target Grp 2\n");
}

}  // namespace
