/*
 * Starts the game inside a program folder made for each test and looks at what the start leaves
 * behind: the folders, the splash screen, the sounds asked for and the global start values. Two
 * tests go through StartGame and run until the main window closes; the other two only build the
 * forms with CreateGameForms and read the globals afterwards. Those globals are shared by the
 * tests of one process, so the tests that overwrite them put them back once the window is gone.
 */
#include "game_window/startup.h"

#include "game_window/main_form.h"

#include "battle/files/preferences.h"
#include "battle/files/scenario_loading.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "game_window/battle_commands.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/new_game.h"
#include "game_window/splash.h"
#include "platform/core/raster.h"
#include "tests/support/core/start_values.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_game_window.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    support::ExpectStartedAndQuitsOnClose(yrk::StartGame(*qApp), "Yarrowick", "Yarrowick");
    EXPECT_TRUE(folder.folder().exists("saved games"));
    EXPECT_TRUE(folder.folder().exists("sys defs"));
}

// The splash screen, seen every 100 ms from the start: it shows its picture from its first
// moment until its time is up, then closes and the start sound follows its own.
TEST(GameStartUp, TheSplashShowsItsPictureForItsWholeTimeThenTheStartSoundPlays) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    folder.addSound(205);
    folder.addSound(200);
    // Started before StartGame, so the time spent building the window only adds to a look's ms and
    // cannot make the splash seem to close too early.
    QElapsedTimer clock;
    clock.start();
    QPointer<yrk::TMainForm> form = yrk::StartGame(*qApp);
    // A QPointer turns null when its object is deleted, so the lambdas below can still ask about a
    // splash that is already gone.
    QPointer<yrk::TSplash> splash = yrk::Forms().Splash;
    ASSERT_NE(splash, nullptr);
    // It shows once the program's loop runs, which may take a while to begin on a busy machine.
    const qint64 loopBegan = clock.elapsed();
    struct Look {
        qint64 ms;
        bool shown;
        double pictureShare;  // of the picture's pixels showing the splash picture
    };
    std::vector<Look> looks;
    // What the splash's own timer did each time it ran out: whether the splash was gone after it.
    std::vector<bool> closedByTimer;
    // Qt calls slots in the order they were connected, so a handler that the forms connected while
    // they were built has already run when this one looks.
    QObject::connect(splash->Timer1, &QTimer::timeout,
                     [&] { closedByTimer.push_back(splash == nullptr || !splash->isVisible()); });
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        Look look{clock.elapsed(), splash != nullptr && splash->isVisible(), 0.0};
        if (look.shown) {
            // grab() renders the widget itself, so a window lying over the splash does not change
            // the count.
            const QImage picture = splash->Image1->grab().toImage();
            const QRgb colour = platform::ToQtArgb(support::kSplashColour);
            int n = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    n += picture.pixel(x, y) == colour ? 1 : 0;
                }
            }
            // The cast keeps the division from being done in whole numbers: 114000 matching pixels
            // of a 400 by 300 picture give 0.95 instead of 0.
            look.pictureShare = double(n) / (picture.width() * picture.height());
        }
        looks.push_back(look);
        // Two more looks are taken after the first hidden one: if look 36 is the first without the
        // splash, the watch stops when 39 looks are stored, as looks[36] is then examined. The 60
        // s cap, counted from when StartGame returned, ends the run when the splash never closes.
        const bool closedAWhileAgo = looks.size() > 3 && !looks[looks.size() - 3].shown;
        if (closedAWhileAgo || look.ms > loopBegan + 60000) {
            watch.stop();
            form->close();
        }
    });
    watch.start();
    EXPECT_EQ(qApp->exec(), 0);
    ASSERT_GE(looks.size(), 3u);
    EXPECT_TRUE(looks.front().shown) << "the splash is up at once";
    // Stays -1 when no look found the splash hidden, which fails the 3500 check below. The loop
    // stops at the first hidden look, whose share was left at 0.
    qint64 closedAt = -1;
    for (const Look& look : looks) {
        if (!look.shown) {
            closedAt = look.ms;
            break;
        }
        EXPECT_GT(look.pictureShare, 0.9) << "the picture shows at " << look.ms << " ms";
    }
    EXPECT_GE(closedAt, 3500) << "the splash stays for its whole time";
    EXPECT_EQ(closedByTimer, std::vector<bool>{true}) << "and closes when its time is first up";
    if (splash != nullptr) {
        EXPECT_EQ(splash->Timer1->interval(), 3500);
    }
    std::vector<std::string> played;
    for (const auto& wave : sounds.waves) {
        played.push_back(support::FileNameOf(wave.path));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"yrk205.wav", "yrk200.wav"}));
}

// The game's start values that stay as they start while its window is built (the view's
// measures, which the window lays out, aside).
support::StartValues GameStartValues() {
    support::StartValues values;
    // Each global is added under a label, and the one StartValues object is later dirtied and read
    // more than once, before and after the forms are built. A global that building the forms
    // changes would differ from the start functions' value and fail the test.
    values.add("CurrentTurn", yrk::CurrentTurn)
        .add("TurnSegment", yrk::TurnSegment)
        .add("LastTurn", yrk::LastTurn)
        .add("FirstSide", yrk::FirstSide)
        .add("ActiveSide", yrk::ActiveSide)
        .add("battleResult", yrk::battleResult)
        .add("SelectedUnit", yrk::SelectedUnit)
        .add("markedHex", yrk::markedHex)
        .add("replayRunning", yrk::replayRunning)
        .add("groupActionInProgress", yrk::groupActionInProgress)
        .add("movementInProgress", yrk::movementInProgress)
        .add("segmentEnding", yrk::segmentEnding)
        .add("inputEnabled", yrk::inputEnabled)
        .add("selectionInProgress", yrk::selectionInProgress)
        .add("weather", yrk::gameSettings.weather)
        .add("breakPoint 1", yrk::gameSettings.breakPoint[1])
        .add("breakPoint 2", yrk::gameSettings.breakPoint[2])
        .add("ZoomLevel", yrk::ZoomLevel)
        .add("ViewOrigin", yrk::ViewOrigin)
        .add("humanZoom", yrk::humanZoom)
        .add("viewedSide", yrk::viewedSide)
        .add("hoverTargetHex", yrk::hoverTargetHex)
        .add("advanceTargetHex", yrk::advanceTargetHex)
        .add("mapLoaded", yrk::mapDisplay.mapLoaded)
        .add("showCommandRadius", yrk::mapDisplay.showCommandRadius)
        .add("viewColumn", yrk::viewColumn)
        .add("viewRow", yrk::viewRow)
        .add("mousePosX", yrk::mousePosX)
        .add("mousePosY", yrk::mousePosY)
        .add("scrollSyncBusy", yrk::scrollSyncBusy)
        .add("showObjectiveMarkers", yrk::mapGeometry.showObjectiveMarkers)
        .add("showReinforcementMarkers", yrk::mapGeometry.showReinforcementMarkers)
        .add("windowClosing", yrk::windowClosing)
        .add("developerMode", yrk::developerMode)
        .add("orderInProgress", yrk::orderInProgress)
        .add("popupHex", yrk::popupHex)
        .add("selectedBattleIndex", yrk::selectedBattleIndex)
        .add("battleUntitled", yrk::battleUntitled)
        .add("messageDelay", yrk::messageDelay)
        .add("soundOn", yrk::soundOn)
        .add("showMapText", yrk::showMapText)
        .add("showMapGrid", yrk::showMapGrid)
        .add("showElevation", yrk::showElevation)
        .add("showActionLog", yrk::showActionLog)
        .add("aiDisplayZoom", yrk::aiDisplayZoom)
        .add("unitDisplayStyle", yrk::unitDisplayStyle)
        .add("port", yrk::netPlay.port)
        .add("factionColourIndex 1", yrk::factionColourIndex[1])
        .add("factionColourIndex 2", yrk::factionColourIndex[2]);
    return values;
}

// Whatever the process held before, the game starts as the fixtures' start functions start it:
// once its forms are built, every start value is the one those functions give (the preferences'
// as they give them too, with no preferences file yet).
TEST(GameStartUp, StartsEveryValueAsTheStartFunctionsGiveIt) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    const support::StartValues values = GameStartValues();
    // Spoiled first, so that what is read into started was written by StartGameProgramState and
    // not left by an earlier test.
    values.dirty();
    support::StartGameProgramState();
    const support::StartValues::Read started = values.read();
    // Spoiled again: without this, a value that CreateGameForms does not set would still hold what
    // the start function gave and pass unnoticed.
    values.dirty();
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    EXPECT_EQ(support::StartValues::Differing(values.read(), started), std::vector<std::string>{});
    // The window is destroyed before the state is started afresh, so nothing it does on its way
    // out reaches the next test.
    main.reset();
    support::StartGameProgramState();
}

TEST(GameStartUp, TheStoredMessageDelayIsUsed) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    folder.folder().write("sys defs/.keep", std::string());
    yrk::messageDelay = 4;
    ASSERT_TRUE(yrk::SavePreferences());
    // Changed after saving, so a 4 seen once the forms are built can only have come from the
    // stored preferences.
    yrk::messageDelay = 2;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    EXPECT_EQ(yrk::messageDelay, 4);
    main.reset();
    yrk::messageDelay = 2;
}

}  // namespace
