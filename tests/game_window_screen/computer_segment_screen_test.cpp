#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/files/preferences.h"
#include "game_window/action_log.h"
#include "game_window/delay.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/new_game.h"
#include "tests/game_window_screen/screen_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCursor>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A widget painted alone shows no parent behind its rounded corners.
constexpr int kCornerInset = 3;

// One look at the display while the computer moves: what each watched widget shows there and
// what it paints of itself at that moment.
struct Look {
    struct Widget {
        std::string name;
        QImage shown;
        QImage painted;
        QImage enabledLook;  // as shown before the computer's segment; null when not watched
    };
    std::vector<Widget> widgets;
    QString status;
    std::optional<Qt::CursorShape> cursor;
};

// Ashford Crossing with the computer playing East, the player West to move; the action log open.
class ComputerSegmentOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        kept = {yrk::messageDelay, yrk::soundOn, yrk::showActionLog};
        yrk::soundOn = 0;
        yrk::showActionLog = 1;
        ASSERT_EQ(
            window.begin(0, [](QWidget* d) { qobject_cast<yrk::TNewGame*>(d)->CmpSideB->click(); }),
            1);
        ASSERT_EQ(yrk::gameSettings.ComputerSides, 2);
        ASSERT_EQ(yrk::ActiveSide, 1);
        log = yrk::Forms().ActionLog;
        ASSERT_TRUE(log->isVisible());
        for (QWidget* w : watched()) {
            if (w->isEnabled()) {
                EXPECT_TRUE(screen::ScreenWindow::settleOn(w, kCornerInset))
                    << w->objectName().toStdString();
                enabledLooks.push_back({w, screen::OnScreen(w)});
            }
        }
        ASSERT_GE(enabledLooks.size(), 2u) << "End Turn and at least one group button";
    }
    void TearDown() override {
        yrk::messageDelay = kept[0];
        yrk::soundOn = kept[1];
        yrk::showActionLog = kept[2];
    }

    std::vector<QWidget*> watched() const {
        yrk::TMainForm& m = *window.main;
        return {m.SB_EndTrn,  m.SB_Replay,  m.SB_WngAdv, m.SB_WngRet,
                m.SB_WngFir,  m.SB_WngChrg, m.SB_WngAtk, m.SB_WngHold,
                m.SB_ReGroup, m.SB_WngFrm,  m.SB_NxtWng, static_cast<QWidget*>(m.SB_NxtUnt)};
    }

    // What the display shows now of the watched widgets, the status line and the action log.
    Look look() const {
        Look seen;
        for (const auto& [w, enabled] : enabledLooks) {
            seen.widgets.push_back(
                {w->objectName().toStdString(), screen::OnScreen(w), screen::Painted(w), enabled});
        }
        yrk::TMainForm& m = *window.main;
        seen.widgets.push_back(
            {"status line", screen::OnScreen(m.XTerPnl), screen::Painted(m.XTerPnl), {}});
        seen.widgets.push_back({"action log", screen::OnScreen(log), screen::Painted(log), {}});
        seen.status = m.XTerPnl->text();
        if (const QCursor* cursor = QApplication::overrideCursor()) {
            seen.cursor = cursor->shape();
        }
        return seen;
    }

    static void expectShowsTheComputerAtWork(const Look& seen) {
        for (const Look::Widget& w : seen.widgets) {
            EXPECT_LT(screen::DifferingShare(w.shown, w.painted, kCornerInset), 0.03)
                << w.name << " is on the display as it paints itself";

            if (!w.enabledLook.isNull()) {
                EXPECT_GT(screen::DifferingShare(w.shown, w.enabledLook, kCornerInset), 0.01)
                    << w.name << " no longer looks as it did while it took orders";
            }
        }
        EXPECT_TRUE(seen.status.contains(QRegularExpression("is moving: group \\d+ of \\d+")))
            << seen.status.toStdString();
        EXPECT_EQ(seen.cursor, Qt::WaitCursor) << "the busy cursor over the map";
    }

    screen::ScreenWindow window;
    screen::ReportAnswerer answerer;
    yrk::TActionLog* log = nullptr;
    std::vector<std::pair<QWidget*, QImage>> enabledLooks;
    std::vector<int> kept;
};

// At a message delay the computer's events pause; each pause shows what happened.
TEST_F(ComputerSegmentOnScreen, EveryPauseOfTheComputersSegmentShowsItBusy) {
    yrk::messageDelay = 1;
    std::vector<Look> looks;
    std::vector<std::string> statuses;
    {
        yrk::DelayScope pauses([&](int) {
            if (yrk::aiTurnState.aiRunning != 0 && looks.empty() &&
                window.main->XTerPnl->text().contains("is moving")) {
                looks.push_back(look());
            }
        });
        window.main->SB_EndTrn->click();
    }
    ASSERT_FALSE(looks.empty()) << "the computer's segment paused";
    expectShowsTheComputerAtWork(looks.front());
    EXPECT_EQ(yrk::ActiveSide, 1) << "the player's next segment";
}

// At no message delay nothing pauses; the window still shows each group as the computer moves
// it, and the log's lines as they come.
TEST_F(ComputerSegmentOnScreen, AtNoMessageDelayTheWindowFollowsTheComputersGroups) {
    yrk::messageDelay = 0;
    std::vector<Look> looks;
    QStringList groups;
    int logLines = -1;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (yrk::aiTurnState.aiRunning == 0) {
            return;
        }
        const QString status = window.main->XTerPnl->text();
        if (!groups.isEmpty() && groups.back() == status) {
            return;
        }
        groups.push_back(status);
        // From the second group on, by when the log shown again after the turn message is drawn.
        if (groups.size() >= 2) {
            looks.assign(1, look());
            logLines = log->Memo->document()->blockCount();
        }
    });
    probe.start();
    window.main->SB_EndTrn->click();
    probe.stop();
    ASSERT_FALSE(looks.empty()) << "the window never got to show the computer's moves";
    expectShowsTheComputerAtWork(looks.back());
    EXPECT_GE(groups.size(), 2) << "each group in turn: " << groups.join(", ").toStdString();
    EXPECT_GT(logLines, 0);
}

// From the press of End Turn until the player's next segment begins, every order button and End
// Turn look out of use under the wait cursor, and the menu bar answers a click: its File menu
// opens with Exit offered and what would change the battle disabled.
TEST_F(ComputerSegmentOnScreen, FromEndTurnUntilThePlayersSegmentOrdersWaitAndTheMenusOpen) {
    yrk::messageDelay = 0;
    yrk::TMainForm& m = *window.main;
    bool pressed = false;
    bool computerStarted = false;
    int samples = 0;
    std::vector<std::string> faults;
    QElapsedTimer sinceClick;
    bool fileOpened = false;
    std::vector<std::pair<std::string, bool>> fileItems;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!pressed || QApplication::activeModalWidget() != nullptr) {
            return;
        }
        const bool computer = yrk::aiTurnState.aiRunning != 0;
        computerStarted = computerStarted || computer;
        if (computerStarted && !computer && yrk::inputEnabled != 0) {
            return;  // the player's segment has begun
        }
        ++samples;
        const std::string when = computer          ? "while the computer moves"
                                 : computerStarted ? "after it moved"
                                                   : "before it moves";
        for (const auto& [w, enabled] : enabledLooks) {
            if (screen::DifferingShare(screen::OnScreen(w), enabled, kCornerInset) <= 0.01) {
                faults.push_back(w->objectName().toStdString() + " looks open to orders " + when);
            }
        }
        const QCursor* cursor = QApplication::overrideCursor();
        if (cursor == nullptr || cursor->shape() != Qt::WaitCursor) {
            faults.push_back("no wait cursor " + when);
        }
        if (!computer || fileOpened) {
            return;
        }
        if (m.MM_File->isVisible()) {
            fileOpened = true;
            for (QAction* item : m.MM_File->actions()) {
                if (!item->isSeparator()) {
                    fileItems.emplace_back(item->text().toStdString(), item->isEnabled());
                }
            }
            m.MM_File->hide();
        } else if (!sinceClick.isValid() || sinceClick.elapsed() > 300) {
            const QRect title = m.menuBar()->actionGeometry(m.MM_File->menuAction());
            ASSERT_TRUE(screen::ClickOnDisplay(m.menuBar()->mapToGlobal(title.center())));
            sinceClick.start();
        }
    });
    probe.start();
    pressed = true;
    m.SB_EndTrn->click();
    pressed = false;
    probe.stop();

    EXPECT_GT(samples, 5);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    ASSERT_TRUE(fileOpened) << "a click on File opened nothing while the computer moved";
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Begin New Battle", false}, {"Contact NetPlay Game Host", false},
        {"Save Battle", false},      {"Save Battle As...", false},
        {"Load Battle", false},      {"Load PBEM Battle", false},
        {"Recent Battles", false},   {"Exit", true}};
    EXPECT_EQ(fileItems, expected);

    EXPECT_EQ(yrk::ActiveSide, 1) << "the player's next segment";
    EXPECT_TRUE(m.MM_NewBattle->isEnabled() && m.MM_SaveGameAs->isEnabled());
    ASSERT_EQ(enabledLooks.front().first, m.SB_EndTrn);
    EXPECT_TRUE(screen::ScreenWindow::settleOn(m.SB_EndTrn, kCornerInset));
    EXPECT_LT(screen::DifferingShare(screen::OnScreen(m.SB_EndTrn), enabledLooks.front().second,
                                     kCornerInset),
              0.03)
        << "End Turn takes orders again";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
