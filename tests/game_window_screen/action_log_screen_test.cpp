#include "battle/files/preferences.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/new_game.h"
#include "tests/game_window_screen/screen_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The action log, shown again as each segment's turn message closes, is on the display as it
// paints itself at every pause of the checks that open the segment (the rules hold the main
// thread there): in a first battle, in a second begun from the menu over it, and in the player's
// segment after the computer's.
TEST(ActionLogOnScreen, IsDrawnAtEveryPauseOfTheChecksThatOpenASegment) {
    const int kept[] = {yrk::messageDelay, yrk::soundOn, yrk::showActionLog};
    yrk::messageDelay = 1;
    yrk::soundOn = 0;
    yrk::showActionLog = 1;
    {
        screen::ScreenWindow window;
        yrk::TActionLog* log = yrk::Forms().ActionLog;
        int looks = 0;
        std::vector<std::string> faults;
        yrk::DelayScope pauses([&](int) {
            if (!log->isVisible()) {
                return;
            }
            ++looks;
            // After a first fault a look does not wait: the rest are reported as they are.
            const double differs = faults.empty() ? screen::AwaitDisplayed(log, 3, 0.03)
                                                  : screen::DifferingShare(screen::OnScreen(log),
                                                                           screen::Painted(log), 3);
            if (differs > 0.03) {
                faults.push_back(window.main->XTerPnl->text().toStdString() + ": " +
                                 std::to_string(differs));
            }
        });
        for (int battle = 0; battle < 2; ++battle) {
            support::ModalWatch reader([](QWidget* modal) {
                if (support::ModalText(modal) == "Save battle in progress?") {
                    modal->findChild<QPushButton*>("btnNo")->click();
                } else {
                    support::AnswerReadingOn(modal);
                }
            });
            ASSERT_EQ(
                window.begin(
                    battle, [](QWidget* d) { qobject_cast<yrk::TNewGame*>(d)->CmpSideB->click(); }),
                1);
        }
        EXPECT_GT(looks, 8);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    yrk::messageDelay = kept[0];
    yrk::soundOn = kept[1];
    yrk::showActionLog = kept[2];
}

}  // namespace
