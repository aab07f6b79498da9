/*
 * Checks loading, scrolling and zooming on the real main window, with a battle built in code
 * behind it. LoadedWindow creates the window, sets the global zoom and view origin, and then
 * reports the battle as loaded; the tests work the window's handlers and widgets and read the
 * outcome from the globals in yrk. The view origin is one hex index, row * columns + column, so a
 * step sideways changes it by 1 and a step up or down by the map's width. These globals outlive a
 * window, which is why zoom and origin are set anew for each one.
 */
#include "game_window/main_form.h"

#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/files/preferences.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/map_fixture.h"
#include "tests/support/game_window/recording_sounds.h"
#include "turns/turn_flags.h"

#include <QAction>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using support::MapFixture;

// The main window with a battle of columns x rows loaded, the control panel shown.
class LoadedWindow {
public:
    // Zoom and origin are set before SetBattleLoaded, so that loading lays out the view and the
    // scroll bars for them; the tests read both straight after construction.
    LoadedWindow(int columns, int rows, int zoom = 0, int origin = 0)
        : main(std::make_unique<yrk::TMainForm>()), map(columns, rows) {
        main->show();
        yrk::ZoomLevel = zoom;
        yrk::ViewOrigin = origin;
        yrk::gameSettings.battleName = "Ashford";
        main->SetBattleLoaded(1);
    }
    ~LoadedWindow() { yrk::gameSettings = yrk::game_settings_struct(); }

    int hex(int row, int column) const { return map.hex(row, column); }

    // Members are built in this order and destroyed in reverse, so the program folder and the
    // sound recorder exist before the window and outlast it.
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    std::unique_ptr<yrk::TMainForm> main;
    MapFixture map;
};

TEST(MapNavigation, LoadingABattleEntersBattleMode) {
    LoadedWindow w(40, 24);
    EXPECT_EQ(w.main->windowTitle().toStdString(), "Yarrowick: Ashford");
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 1);
    EXPECT_EQ(yrk::gameSettings.BattleState, 1);
    EXPECT_FALSE(w.main->CntrlPnl->isHidden());
    EXPECT_EQ(yrk::viewWidth, w.main->MapWin->width());
    EXPECT_EQ(yrk::mapDisplay.zoomBitmapsValid, 1);
}

TEST(MapNavigation, AFailedLoadReturnsToTheIdleModeCompletely) {
    LoadedWindow w(40, 24);
    w.main->SetBattleLoaded(0);
    EXPECT_EQ(yrk::mapDisplay.mapLoaded, 0) << "the old battle neither redraws nor answers";
    EXPECT_EQ(w.main->windowTitle().toStdString(), "Yarrowick");
    EXPECT_TRUE(w.main->CntrlPnl->isHidden());
    const platform::Raster& picture = w.main->MapWin->picture();
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF,
              support::kSplashColour);
    w.main->resize(w.main->width() + 40, w.main->height());
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF,
              support::kSplashColour)
        << "a resize shows the splash again, not the battle";
    EXPECT_EQ(yrk::PixelToHex(30, 30) >= 0, true) << "geometry alone still answers";
    const int origin = yrk::ViewOrigin;
    w.main->ScrollMapView(2);
    EXPECT_EQ(yrk::ViewOrigin, origin) << "no scrolling without a battle";
}

TEST(MapNavigation, ScrollBarMaximaAreTheLastReachableOrigins) {
    struct Case {
        int columns;
        int rows;
        int zoom;
    };
    for (const Case& c : {Case{16, 9, 0}, Case{40, 24, 0}, Case{40, 24, 1}, Case{80, 45, 2}}) {
        LoadedWindow w(c.columns, c.rows, c.zoom);
        const int width = w.main->MapWin->width();
        const int height = w.main->MapWin->height();
        // Integer division counts whole columns; one cut off at the window's edge does not count
        // as fitting.
        const int fitColumns = width / yrk::mapDisplay.colPitch[c.zoom];
        const int fitRows = height / yrk::mapDisplay.rowPitch[c.zoom];
        EXPECT_EQ(yrk::visibleColumns, fitColumns);
        EXPECT_EQ(w.main->ScrollHorz->isEnabled(), fitColumns < c.columns) << c.columns;
        EXPECT_EQ(w.main->ScrollVert->isEnabled(), fitRows < c.rows) << c.rows;
        if (fitColumns < c.columns) {
            // An even number of fitting columns puts the last origin one column further: of 40
            // columns, 30 fitting give a maximum of 11, and 31 fitting give 9. Rows have no such
            // extra step.
            EXPECT_EQ(w.main->ScrollHorz->maximum(),
                      c.columns - fitColumns + (fitColumns % 2 == 0 ? 1 : 0));
        } else {
            EXPECT_EQ(w.main->ScrollHorz->value(), 0);
            const int origin = yrk::ViewOrigin;
            w.main->ScrollMapView(2);
            EXPECT_EQ(yrk::ViewOrigin, origin) << "no step right on a narrow map";
        }
        if (fitRows < c.rows) {
            EXPECT_EQ(w.main->ScrollVert->maximum(), c.rows - fitRows);
        }
        EXPECT_EQ(w.main->ZoomDec->isEnabled(), c.zoom != 0);
        EXPECT_EQ(w.main->ZoomInc->isEnabled(), c.zoom != 2);
        EXPECT_EQ(w.main->SB_ZoomOut->isEnabled(), c.zoom != 0);
    }
}

TEST(MapNavigation, EdgeScrollingTakesOneDirectionPerTickLeftAndUpFirst) {
    // Origin 1640 is row 20, column 40 of the 80 x 45 map, far from its borders, so a step of 0
    // means that no scrolling was asked for and not that the map ended.
    LoadedWindow w(80, 45, 1, 20 * 80 + 40);
    const int vw = yrk::viewWidth;
    const int vh = yrk::viewHeight;
    struct Case {
        int x;
        int y;
        int step;  // change of the origin, 0 none
    };
    // The corners settle the order of precedence: top left gives -1, left before up; top right
    // gives -80, up before right; bottom left gives -1, left before down; bottom right gives 1,
    // right before down.
    const Case cases[] = {{5, 5, -1},        {100, 5, -80},   {vw - 5, 5, -80},    {vw - 5, 100, 1},
                          {100, vh - 5, 80}, {5, vh - 5, -1}, {vw - 5, vh - 5, 1}, {100, 100, 0}};
    for (const Case& c : cases) {
        yrk::mousePosX = c.x;
        yrk::mousePosY = c.y;
        // Started by hand for each case, so that an inactive timer afterwards shows that the tick
        // itself stopped it. The tick is called directly, without waiting for the event loop.
        w.main->ScrollTimer->start();
        const int before = yrk::ViewOrigin;
        w.main->ScrollTimerTimer();
        EXPECT_EQ(yrk::ViewOrigin - before, c.step) << c.x << "," << c.y;
        EXPECT_EQ(w.main->ScrollTimer->isActive(), c.step != 0) << c.x << "," << c.y;
        EXPECT_EQ(w.main->ScrollHorz->value(), yrk::viewColumn);
        EXPECT_EQ(w.main->ScrollVert->value(), yrk::viewRow);
    }
}

TEST(MapNavigation, ThePointerAtTheEdgeStartsTheTimerAndLeavingStopsItAtTheNextTick) {
    LoadedWindow w(80, 45, 1, 20 * 80 + 40);
    w.main->MapWinMouseMove(100, 100);
    EXPECT_FALSE(w.main->ScrollTimer->isActive());
    w.main->MapWinMouseMove(3, 100);
    EXPECT_TRUE(w.main->ScrollTimer->isActive());
    w.main->MapWinMouseLeave();
    const int before = yrk::ViewOrigin;
    // The tick after the pointer has left stops the timer without taking another step.
    w.main->ScrollTimerTimer();
    EXPECT_FALSE(w.main->ScrollTimer->isActive());
    EXPECT_EQ(yrk::ViewOrigin, before);
}

TEST(MapNavigation, ScrollStepsStopAtTheMapsEdges) {
    LoadedWindow w(40, 24, 1, 0);
    // Directions 1 and 3 lead left and up, 2 and 4 right and down; at origin 0 the first two must
    // change nothing.
    w.main->ScrollMapView(1);
    w.main->ScrollMapView(3);
    EXPECT_EQ(yrk::ViewOrigin, 0);
    // Sixty steps are more than the map's 40 columns or 24 rows, so the surplus steps push against
    // the last origin.
    for (int i = 0; i < 60; ++i) {
        w.main->ScrollMapView(2);
        w.main->ScrollMapView(4);
    }
    EXPECT_EQ(yrk::viewColumn, w.main->ScrollHorz->maximum());
    EXPECT_EQ(yrk::viewRow, w.main->ScrollVert->maximum());
}

TEST(MapNavigation, MovingAScrollBarMovesTheViewByWholeColumns) {
    LoadedWindow w(80, 45, 1, 0);
    w.main->ScrollHorz->setValue(5);
    EXPECT_EQ(yrk::viewColumn, 5) << "one-column steps are allowed";
    w.main->ScrollVert->setValue(3);
    // Both bars write into the same origin, so moving one must keep the other's part: 3 * 80 + 5 =
    // 245, then 242 after the column goes back to 2.
    EXPECT_EQ(yrk::ViewOrigin, 3 * 80 + 5);
    w.main->ScrollHorz->setValue(2);
    EXPECT_EQ(yrk::ViewOrigin, 3 * 80 + 2);
}

TEST(MapNavigation, ZoomButtonsClickAndStepTheZoom) {
    LoadedWindow w(80, 45, 1, 0);
    w.folder.addSound(6);
    w.main->SB_ZoomIn->click();
    EXPECT_EQ(yrk::ZoomLevel, 2);
    EXPECT_FALSE(w.main->SB_ZoomIn->isEnabled());
    EXPECT_FALSE(w.main->ZoomInc->isEnabled());
    // From zoom 2 two steps lead to 0. Together with the click above they make the three recorded
    // sounds, so the menu actions sound like the buttons.
    w.main->ZoomDec->trigger();
    w.main->ZoomDec->trigger();
    EXPECT_EQ(yrk::ZoomLevel, 0);
    EXPECT_FALSE(w.main->ZoomDec->isEnabled());
    ASSERT_EQ(w.sounds.waves.size(), 3u);
    EXPECT_EQ(support::FileNameOf(w.sounds.waves[0].path), "yrk006.wav");
    EXPECT_EQ(yrk::visibleColumns, yrk::viewWidth / 19);
}

TEST(MapNavigation, TheComputersSegmentsShowItsZoomAndThePlayersComeBack) {
    struct Case {
        int computerSides;
        int activeSide;
        bool computerMoves;
    };
    // Read from the expected values, 1 and 2 name the one side the computer plays, 3 means neither
    // side and 4 both.
    const Case cases[] = {{1, 1, true},  {1, 2, false}, {2, 1, false}, {2, 2, true},
                          {3, 1, false}, {3, 2, false}, {4, 1, true},  {4, 2, true}};
    LoadedWindow w(80, 45, 0, 0);
    for (const Case& c : cases) {
        yrk::gameSettings.ComputerSides = c.computerSides;
        yrk::ActiveSide = c.activeSide;
        yrk::aiDisplayZoom = 1;
        yrk::humanZoom = 2;
        // Zoom 0 differs from both stored zooms, so the result tells which was applied. When the
        // computer moves, this 0 must turn up in humanZoom, kept for the player's return.
        w.main->SetZoomLevel(0);
        w.main->ApplySideZoom();
        EXPECT_EQ(yrk::ZoomLevel, c.computerMoves ? 1 : 2) << c.computerSides << c.activeSide;
        EXPECT_EQ(yrk::humanZoom, c.computerMoves ? 0 : 2) << c.computerSides << c.activeSide;
    }
    // The destructor of LoadedWindow resets gameSettings alone, so these globals are put back here
    // for later tests.
    yrk::aiDisplayZoom = 1;
    yrk::ActiveSide = 1;
}

}  // namespace
