/*
 * Gives orders to units through the main window and checks what happens to the battle, the sounds,
 * the action log and the unit line. A click is a pointer move followed by a button press at a
 * pixel found for the hex, so a hex must be in view before it can be clicked; the fixture centres
 * the view on unit 0 for that reason. Selecting a unit leaves its move range in the hexes' reached
 * fields, and the movement tests pick their targets from there. Units, hexes and the selection are
 * globals, which the fixture clears and one test restores between its tries.
 */
#include "game_window/main_form.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_movement.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/sight.h"
#include "battle/state/hex_geometry.h"
#include "tests/support/core/scripted_random.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/game_globals.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "tests/support/game_window/stock_program_folder.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/game_window/modal_script.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/game_window/stock_battle.h"
#include "platform/qt/app_style.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace yrk;

// The real main window over a 40 x 24 battle built in code (three groups of six a side, each
// leader first; West unit 3 is routed), West on the move, at zoom 1.
class MapOrders : public ::testing::Test {
protected:
    // The view is prepared in steps that build on each other: the battle is loaded, the zoom
    // chosen, the view centred at that zoom, and then the scroll bars and the picture follow the
    // new origin.
    MapOrders() : programFolder(YRK_PROGRAM_DIR), main(CreateGameForms()), stock(40, 24, 18) {
        for (tecdefs_struct& t : terrainDefList) {
            t.moveCost = 1;  // the drawing fixture's chart has no costs
        }
        main->show();
        main->LoadCounterImages(1, 2);
        ActiveSide = 1;
        main->SetBattleLoaded(1);
        main->EnableBattleMenus();
        main->SetZoomLevel(1);
        main->CenterViewOnHex(UnitAt(0).hexIndex);
        main->UpdateScrollBars();
        main->RedrawMap();
    }
    // The body runs while the window and the battle still exist, as members are destroyed after
    // it. The selection and the hover and popup hexes are globals and would otherwise carry over
    // into the next test.
    ~MapOrders() override {
        main->SetBattleLoaded(0);
        SelectedUnit = -1;
        hoverTargetHex = -1;
        popupHex = -1;
    }

    // A pixel of the map window inside the hex.
    QPoint pixelOf(int hex) {
        int x = 0, y = 0;
        HexToPixel(hex, x, y);
        // The cell's corner from HexToPixel may belong to a neighbouring hex, so the 40 x 40
        // pixels right and down of it are tried, row by row, until one maps back to the hex.
        for (int dy = 0; dy < 40; ++dy) {
            for (int dx = 0; dx < 40; ++dx) {
                if (PixelToHex(x + dx, y + dy) == hex) {
                    return {x + dx, y + dy};
                }
            }
        }
        // The failure is recorded without ending the test; the caller goes on with pixel (0, 0),
        // so errors that follow this message may stem from it.
        ADD_FAILURE() << "hex " << hex << " is not in view";
        return {};
    }
    void hover(int hex) {
        const QPoint p = pixelOf(hex);
        main->MapWinMouseMove(p.x(), p.y());
    }
    // The pointer move comes first, as with a real mouse, so the hover state already belongs to
    // this hex when the button goes down.
    void click(int hex, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint p = pixelOf(hex);
        main->MapWinMouseMove(p.x(), p.y());
        main->MapWinMouseDown(button, p.x(), p.y());
    }
    std::vector<std::string> soundFiles() const {
        std::vector<std::string> out;
        for (const auto& w : sounds.waves) {
            out.push_back(support::FileNameOf(w.path));
        }
        return out;
    }

    support::StockProgramFolder programFolder;
    support::RecordingSounds sounds;
    // The window first, as the program builds it, then the battle it shows.
    std::unique_ptr<TMainForm> main;
    support::StockBattle stock;
    DelayScope noWaits{[](int) {}};  // the orders' status-message pauses pass at once
};

TEST_F(MapOrders, ClickingAnOwnUnitSelectsItAndClickingItAgainTogglesTheCommandRadius) {
    const int radius = mapDisplay.showCommandRadius;
    click(UnitAt(1).hexIndex);
    EXPECT_EQ(SelectedUnit, 1);
    EXPECT_EQ(soundFiles().back(), "yrk011.wav");
    click(UnitAt(1).hexIndex);
    EXPECT_NE(mapDisplay.showCommandRadius, radius);
    click(UnitAt(1).hexIndex);
    EXPECT_EQ(mapDisplay.showCommandRadius, radius);
    // Units 0 to 17 are West's and the rest East's, so unit 20 is an enemy while West is on the
    // move.
    click(UnitAt(20).hexIndex);
    EXPECT_EQ(SelectedUnit, 1) << "an enemy unit is not selected";
}

TEST_F(MapOrders, HoveringAnOwnUnitShowsItAndIsNoTarget) {
    click(UnitAt(1).hexIndex);
    // A made-up earlier target; it has to become -1, which shows that the hover cleared it and did
    // not merely leave it unset.
    hoverTargetHex = 5;
    hover(UnitAt(2).hexIndex);
    EXPECT_EQ(hoverTargetHex, -1);
}

TEST_F(MapOrders, AClickOnAReachableHexMovesButNotOntoAReinforcementMarker) {
    click(UnitAt(1).hexIndex);
    const int start = UnitAt(1).hexIndex;
    ASSERT_EQ(SelectedUnit, 1);
    int target = -1;
    // Takes the lowest-numbered hex that is in the move range, free and on screen. A negative
    // reached means out of range, a negative unitIndex that nobody stands there.
    for (int hex = 0; hex < mapDisplay.hexCount && target < 0; ++hex) {
        if (HexAt(hex).reached >= 0 && HexAt(hex).unitIndex < 0 && IsHexInView(hex) != 0 &&
            hex != start) {
            target = hex;
        }
    }
    ASSERT_GE(target, 0) << "the selected unit has a move range";
    // Any value from 0 up would be a marker's index and -1 means none. It is set after the target
    // was found, so the same reachable hex is refused first and accepted once the marker is gone.
    HexAt(target).reinforcementMarker = 0;
    sounds.waves.clear();
    click(target);
    EXPECT_EQ(UnitAt(1).hexIndex, start);
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"yrk013.wav"});
    HexAt(target).reinforcementMarker = -1;
    click(target);
    EXPECT_EQ(UnitAt(1).hexIndex, target);
    EXPECT_EQ(HexAt(target).unitIndex, 1);
    // A finished move must release the map again, just as a failed one must.
    EXPECT_EQ(orderInProgress, 0);
}

// A hex the selected unit's move range reaches, free and in view, other than its own.
int FreeReachedHex(int unit) {
    for (int hex = 0; hex < mapDisplay.hexCount; ++hex) {
        if (HexAt(hex).reached >= 0 && HexAt(hex).unitIndex < 0 && IsHexInView(hex) != 0 &&
            hex != UnitAt(unit).hexIndex) {
            return hex;
        }
    }
    return -1;
}

TEST_F(MapOrders, AnOrderThatFailsHalfWayGivesTheMapBackForTheNextClick) {
    std::vector<std::string> shown;
    // Collects the messages that would be shown to the player, so the test can check their wording
    // and number.
    const platform::ErrorReporterScope reporter(
        [&shown](const QString& message) { shown.push_back(message.toStdString()); });
    // Sends a real Qt mouse event to the map widget, where click() calls the window's handlers
    // directly. The exception thrown below therefore passes through the event delivery, as it
    // would in the running program.
    const auto press = [this](int hex) {
        const QPoint p = pixelOf(hex);
        QTest::mouseClick(main->MapWin, Qt::LeftButton, Qt::KeyboardModifiers(), p);
    };
    press(UnitAt(1).hexIndex);
    ASSERT_EQ(SelectedUnit, 1);
    const int failedAt = FreeReachedHex(1);
    ASSERT_GE(failedAt, 0);
    // The move's own sound fails inside the order, as a record reference out of range would.
    sounds.onWave = [](const std::string&) {
        throw std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size()");
    };
    press(failedAt);
    // Removed before the next order, whose own sound would otherwise throw as well.
    sounds.onWave = nullptr;
    EXPECT_EQ(shown, std::vector<std::string>{
                         "A record reference was out of range; the action was not completed."});
    EXPECT_EQ(orderInProgress, 0);

    press(UnitAt(2).hexIndex);
    ASSERT_EQ(SelectedUnit, 2) << "the next click selects";
    const int target = FreeReachedHex(2);
    ASSERT_GE(target, 0);
    press(target);
    EXPECT_EQ(UnitAt(2).hexIndex, target) << "and the next order moves";
    // Still the one message from the failed order; the second move reported nothing.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MapOrders, ARightClickOpensThePopupWhoseItemNeedsASelectedLeader) {
    const int hex = UnitAt(7).hexIndex;
    click(hex, Qt::RightButton);
    EXPECT_EQ(popupHex, hex);
    EXPECT_TRUE(main->PopMap->isVisible());
    main->PopMap->hide();
    // Groups have six units with the leader first, so unit 6 leads the group of unit 7, whose hex
    // the popup was opened on. It is the unit that the item could have moved.
    const int before = UnitAt(6).hexIndex;
    main->Pop_TerrainClick();
    EXPECT_EQ(UnitAt(6).hexIndex, before) << "nothing is selected";
}

TEST_F(MapOrders, NextUnitAfterTheLastOfAGroupGoesToTheFirstLeaderOfTheSide) {
    // Unit 5 is the last of the group 0 to 5. The step from there leads back to unit 0 and not on
    // to unit 6, which is reached by the group button.
    click(UnitAt(5).hexIndex);
    ASSERT_EQ(SelectedUnit, 5);
    main->SB_NxtUntClick();
    EXPECT_EQ(SelectedUnit, 0);
    main->SB_NxtWngClick();
    EXPECT_EQ(SelectedUnit, 6) << "the next leader";
}

TEST_F(MapOrders, NoNextUnitOrGroupKeepsTheSelectionWithTheRefusal) {
    click(UnitAt(17).hexIndex);
    // Strikes out units 0, 6 and 12, the three West leaders, so that neither button finds a leader
    // to go to from unit 17, the last of its side.
    for (int u = 0; u < 18; u += 6) {
        UnitAt(u).status = statusEliminated;
    }
    sounds.waves.clear();
    main->SB_NxtUntClick();
    EXPECT_EQ(SelectedUnit, 17);
    // The button's own click comes first and the refusal after it.
    EXPECT_EQ(soundFiles(), (std::vector<std::string>{"yrk006.wav", "yrk013.wav"}));
    main->SB_NxtWngClick();
    EXPECT_EQ(SelectedUnit, 17);
}

TEST_F(MapOrders, GroupButtonsOfANonLeaderDoNothing) {
    click(UnitAt(2).hexIndex);
    sounds.waves.clear();
    main->SB_WngAtkClick();
    main->SB_WngChrgClick();
    // Checked before the hold button is pressed; for that one the test looks at the group's state
    // and not at sounds.
    EXPECT_TRUE(sounds.waves.empty());
    EXPECT_EQ(GroupAt(0).advanceOrdered, 0);
    main->SB_WngHoldClick();
    EXPECT_EQ(GroupAt(0).holding, 0);
    EXPECT_EQ(SelectedUnit, 2);
}

TEST_F(MapOrders, HoldByTheLeaderHoldsTheGroup) {
    click(UnitAt(0).hexIndex);
    main->SB_WngHoldClick();
    EXPECT_EQ(GroupAt(0).holding, 1);
    EXPECT_EQ(SelectedUnit, 0);
}

TEST_F(MapOrders, TheFacingButtonFlipsTheUnitAndWritesALogLine) {
    click(UnitAt(1).hexIndex);
    ASSERT_EQ(SelectedUnit, 1);
    Forms().ActionLog->Clear();
    const int facing = UnitAt(1).facing;
    main->SB_Facing->click();
    // Facing takes the values 0 and 1, so 1 - facing is the other one.
    EXPECT_EQ(UnitAt(1).facing, 1 - facing);
    const std::string log = Forms().ActionLog->Memo->toPlainText().toStdString();
    EXPECT_NE(log.find(UnitAt(1).name), std::string::npos) << log;
    EXPECT_NE(log.find("Facing"), std::string::npos) << log;
}

// A move that reaction fire cuts short says so, naming the hex where the unit now stands, on
// the unit line and in the action log; a move that goes through says nothing of the kind. Each
// try walks West unit 1 three hexes towards an East archer with other draws until both are seen.
TEST_F(MapOrders, AMoveStoppedByReactionFireSaysSoAndWhereTheUnitStands) {
    const int mover = 1;
    const int start = UnitAt(mover).hexIndex;
    int archer = -1;
    for (int unit = 0; unit < static_cast<int>(unitList.size()) && archer < 0; ++unit) {
        if (UnitAt(unit).side == 2 && UnitAt(unit).status == statusReady) {
            archer = unit;
        }
    }
    ASSERT_GE(archer, 0);
    int row = 0, column = 0, eastRow = 0, eastColumn = 0;
    HexToRowCol(start, row, column);
    HexToRowCol(UnitAt(archer).hexIndex, eastRow, eastColumn);
    // The direction along the row from the mover towards East's units: 1 when they stand at higher
    // columns, otherwise -1.
    const int ahead = eastColumn > column ? 1 : -1;
    int post = -1;
    // Looks 6 to 9 columns ahead of the mover for a free hex. As the move covers three, the archer
    // stays at least three columns beyond its end and does not block the way.
    for (int k = 6; k < 10 && post < 0; ++k) {
        const int hex = stock.hex(row, column + k * ahead);
        post = HexAt(hex).unitIndex < 0 ? hex : -1;
    }
    ASSERT_GE(post, 0) << "a free hex ahead of the mover";
    PlaceUnit(*main, archer, post, 0);
    // Zones of control depend on where units stand, so they are computed again after the archer
    // has been moved.
    ComputeZonesOfControl();
    unit_struct& a = UnitAt(archer);
    a.missileWeapon = 8;  // Long Bow
    a.missileAmmo = 4;
    a.formation = formationNone;
    FaceTowardsHex(archer, start);
    UnitAt(mover).segmentStartHex = start;
    ActiveSide = 1;
    const int target = stock.hex(row, column + 3 * ahead);
    ASSERT_LT(HexAt(target).unitIndex, 0);

    // Copies of the prepared position. Each try starts from them, since a try may move, wound or
    // remove units.
    const std::vector<unit_struct> units = unitList;
    const std::vector<hextype_struct> hexes = hexList;
    bool stopped = false;
    bool through = false;
    for (int m = 0; m < 100 && !(stopped && through); ++m) {
        unitList = units;
        hexList = hexes;
        // With the mover still selected, the next click on it would toggle the command radius and
        // not select it.
        SelectedUnit = -1;
        // The three values repeat for as long as numbers are drawn and differ from try to try: m =
        // 37 gives 37, 3, 62.
        support::CyclingRandom draws(platform::RandomStream::Crt, {m, m / 10, 99 - m});
        click(start);
        ASSERT_EQ(SelectedUnit, mover);
        ASSERT_GE(HexAt(target).reached, 0) << "the target is in reach";
        Forms().ActionLog->Clear();
        std::vector<std::string> unitLines;
        // Takes over from the fixture's silent DelayScope during the move and notes the unit line
        // at each pause, since the message may be replaced before the order ends.
        DelayScope pauses([&](int) { unitLines.push_back(main->UntPnl->text().toStdString()); });
        click(target);
        const std::string log = Forms().ActionLog->Memo->toPlainText().toStdString();
        const bool fired = log.find(" fire: ") != std::string::npos;
        const unit_struct& u = UnitAt(mover);
        // A unit lost to the shot is off the map and has no hex to name, hence the question mark;
        // such a try is counted neither as stopped nor as through.
        const std::string line = UnitTitle(mover) + ": move stopped at Hex:" +
                                 (IsOnMap(u) ? HexRowColText(u.hexIndex) : std::string("?"));
        const bool said = log.find(line) != std::string::npos;
        // The log must also hold a shot: a move that ended early without one does not show what
        // this test is about.
        if (IsOnMap(u) && u.hexIndex != target && fired) {
            stopped = true;
            EXPECT_TRUE(said) << "draw " << m << ", the log reads:\n" << log;
            EXPECT_NE(std::find(unitLines.begin(), unitLines.end(), line), unitLines.end())
                << "on the unit line, draw " << m;
            EXPECT_LT(log.find(" fire: "), log.find(line)) << "after the shot's result";
        } else if (u.hexIndex == target) {
            // Reaching the target counts whether or not the archer fired, and the log must then be
            // free of the message.
            through = true;
            EXPECT_EQ(log.find("move stopped"), std::string::npos) << "draw " << m << ":\n" << log;
        }
    }
    // Guards against a loop in which one of the two outcomes did not come up and its checks did
    // not run.
    EXPECT_TRUE(stopped) << "no draw stopped the move";
    EXPECT_TRUE(through) << "no draw let the move through";
}

TEST(MapOrdersIdle, AClickOnTheIdleMapOpensTheNewBattleFlow) {
    support::StockProgramFolder programFolder(YRK_PROGRAM_DIR);
    support::RecordingSounds sounds;
    std::unique_ptr<TMainForm> main(CreateGameForms());
    main->show();
    support::ModalScript script;
    std::string opened;
    // Registered before the click, because a modal dialog keeps control until it is closed. The
    // script notes the dialog's name and rejects it, which lets the click return with no battle
    // loaded.
    script.then([&opened](QWidget* modal) {
        opened = modal->objectName().toStdString();
        static_cast<QDialog*>(modal)->reject();
    });
    main->MapWinMouseDown(Qt::LeftButton, 100, 100);
    EXPECT_EQ(opened, "NewGame");
    EXPECT_EQ(mapDisplay.mapLoaded, 0);
}

}  // namespace
