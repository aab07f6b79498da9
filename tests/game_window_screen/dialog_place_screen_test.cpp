/*
 * Opens two dialogs three times each in one window and checks that each comes up at one place near
 * the middle of the primary screen. Answers queued beforehand measure a dialog while it is modal,
 * then cancel it so that the call that opened it returns. A battle is begun between the two
 * rounds, and the collected rectangles are compared only at the end.
 */
#include "battle/state/game_state.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/new_game.h"
#include "tests/game_window_screen/screen_fixture.h"
#include "tests/support/game_window/modal_script.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where a dialog's client area stands on the screen once the window manager has shown it.
QRect ClientOnScreen(QWidget* dialog) {
    // A function that returns a value cannot use the ASSERT macros, so after a failed wait the
    // rectangle is still measured and returned.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, 60000));
    EXPECT_TRUE(screen::ScreenWindow::settleOn(dialog)) << "placed and drawn";
    return QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           " x " + std::to_string(r.height());
}

// Each dialog of the game stands in one place, centred on the screen, however often it opens.
TEST(DialogsOnScreen, OpenWhereTheyOpenedBeforeCentredOnTheScreen) {
    screen::ScreenWindow window;
    std::vector<QRect> beginBattle;
    {
        support::ModalScript script;
        for (int time = 0; time < 3; ++time) {
            script.then([&](QWidget* modal) {
                // Measured before the click, which ends the dialog.
                beginBattle.push_back(ClientOnScreen(modal));
                modal->findChild<QAbstractButton*>("CancelGme")->click();
            });
        }
        for (int time = 0; time < 3; ++time) {
            window.main->BeginNewBattle();
        }
    }
    {
        screen::ReportAnswerer answerer;
        ASSERT_EQ(window.begin(0, [](QWidget*) {}), 1);
    }
    std::vector<QRect> saveQuestion;
    {
        support::ModalScript script;
        for (int time = 0; time < 3; ++time) {
            script.then([&](QWidget* modal) {
                saveQuestion.push_back(ClientOnScreen(modal));
                modal->findChild<QAbstractButton*>("btnCan")->click();
            });
        }
        for (int time = 0; time < 3; ++time) {
            EXPECT_EQ(window.main->ConfirmSaveBattle(), 0);
        }
    }
    // Centred with the frame: the client area stands below the middle by half a title bar.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& [name, clients] :
         {std::pair{"Begin Battle", beginBattle}, std::pair{"Save Battle?", saveQuestion}}) {
        SCOPED_TRACE(name);
        // Without this count a dialog that never opened would pass, as the loop below would have
        // nothing to check.
        ASSERT_EQ(clients.size(), 3u);
        for (const QRect& client : clients) {
            EXPECT_EQ(client.topLeft(), clients.front().topLeft())
                << Text(client) << " after " << Text(clients.front());
            EXPECT_LE(std::abs(client.center().x() - screen.center().x()), 3) << Text(client);
            const int below = client.center().y() - screen.center().y();
            EXPECT_GE(below, 0) << Text(client);
            // With a 30 pixel title bar and no other border, centring the whole frame puts the
            // client's middle 15 pixels low, within the 16 allowed.
            EXPECT_LE(below, 16) << Text(client);
        }
    }
}

}  // namespace
