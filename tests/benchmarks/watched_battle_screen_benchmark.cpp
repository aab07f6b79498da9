// A battle the computer plays on both sides, watched in the game's window on a real display with
// nobody at the controls: the turn message and the turn report close by their own timers.
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/files/preferences.h"
#include "game_window/game_forms.h"
#include "game_window/main_form.h"
#include "game_window/message_box.h"
#include "game_window/new_game.h"
#include "game_window/turn_message.h"
#include "game_window/turn_report.h"
#include "game_window/victory_screen.h"
#include "platform/core/random.h"
#include "tests/support/game_window/modal_script.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The time the watched windows stand open, and how often they opened.
class OpenWindowsClock : public QObject {
public:
    explicit OpenWindowsClock(QWidget* window) : m_window(window) {
        window->installEventFilter(this);
    }
    ~OpenWindowsClock() override {
        if (m_window != nullptr) {
            m_window->removeEventFilter(this);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++opened;
            m_open.start();
        } else if (event->type() == QEvent::Hide && m_open.isValid()) {
            openMs += m_open.elapsed();
            m_open.invalidate();
        }
        return false;
    }

    int opened = 0;
    qint64 openMs = 0;

private:
    QPointer<QWidget> m_window;
    QElapsedTimer m_open;
};

// Begins the battle of the row with the computer on both sides and closes the victory screen;
// touches nothing in between.
class Starter {
public:
    explicit Starter(int row)
        : m_watch([this, row](QWidget* modal) {
              if (auto* dialog = qobject_cast<yrk::TNewGame*>(modal)) {
                  dialog->btlLst->setCurrentRow(row);
                  dialog->CmpBoth->click();
                  dialog->BeginGme->click();
              } else if (auto* victory = qobject_cast<yrk::TVictoryScrn*>(modal)) {
                  ++victoryScreens;
                  victory->done(1);
              } else if (auto* box = qobject_cast<yrk::TYrkMsgBox*>(modal)) {
                  box->btnYes->click();
              }
          }) {}
    int victoryScreens = 0;

private:
    support::ModalWatch m_watch;
};

constexpr int kSmallestBattleRow = 0;
const char* const kSmallestBattle = "Ashford Crossing 1327.yrk";

// The smallest sample battle from Begin to its victory screen at message delay 0, sound off
// (argument 0; with 1, sound on, it takes about 2 s more); the counters split the wall time into
// the turn messages' and turn reports' own timed windows (2 s and 8 s each) and everything else.
void WatchedComputerBattleOfTheSmallestSample(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        yrk::gameSettings = yrk::game_settings_struct();
        std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
        platform::SeedRandom(29u);  // after the window seeds from the clock
        main->resize(1000, 700);
        main->show();
        if (!QTest::qWaitForWindowExposed(main.get())) {
            state.SkipWithError("the window was not shown");
            return;
        }
        yrk::messageDelay = 0;
        yrk::soundOn = static_cast<int>(state.range(0));
        OpenWindowsClock messages(yrk::Forms().TrnMes);
        OpenWindowsClock reports(yrk::Forms().TrnRpt);
        Starter starter(kSmallestBattleRow);
        QElapsedTimer wall;
        wall.start();
        state.ResumeTiming();
        const int begun = main->BeginNewBattle();
        state.PauseTiming();
        const double seconds = wall.elapsed() / 1000.0;
        if (begun != 1 || yrk::scenarioFileName != kSmallestBattle || starter.victoryScreens != 1) {
            state.SkipWithError("the smallest sample battle was not played to its end");
            return;
        }
        const double timed = (messages.openMs + reports.openMs) / 1000.0;
        state.counters["turns"] = yrk::CurrentTurn;
        state.counters["turn_messages"] = messages.opened;
        state.counters["turn_reports"] = reports.opened;
        state.counters["timed_windows_s"] = timed;
        state.counters["everything_else_s"] = seconds - timed;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WatchedComputerBattleOfTheSmallestSample)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
