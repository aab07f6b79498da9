#include "battle/game_state.h"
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

// Where the window manager shows a dialog: its frame, title bar included.
QRect FrameOnScreen(QWidget* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    screen::ScreenWindow::settle(100);
    return dialog->frameGeometry();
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
                beginBattle.push_back(FrameOnScreen(modal));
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
                saveQuestion.push_back(FrameOnScreen(modal));
                modal->findChild<QAbstractButton*>("btnCan")->click();
            });
        }
        for (int time = 0; time < 3; ++time) {
            EXPECT_EQ(window.main->ConfirmSaveBattle(), 0);
        }
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& [name, frames] :
         {std::pair{"Begin Battle", beginBattle}, std::pair{"Save Battle?", saveQuestion}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(frames.size(), 3u);
        for (const QRect& frame : frames) {
            EXPECT_EQ(frame.topLeft(), frames.front().topLeft())
                << Text(frame) << " after " << Text(frames.front());
            EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 3) << Text(frame);
            EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 3) << Text(frame);
        }
    }
}

}  // namespace
