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

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Plays the person at the window: begins the listed battle with the computer on the side given
// and answers every turn message, turn report and message box at once.
class Person {
public:
    Person(int battleRow, bool computerBoth)
        : m_watch([this, battleRow, computerBoth](QWidget* modal) {
              if (auto* dialog = qobject_cast<yrk::TNewGame*>(modal)) {
                  dialog->btlLst->setCurrentRow(battleRow);
                  (computerBoth ? dialog->CmpBoth : dialog->CmpSideB)->click();
                  dialog->BeginGme->click();
              } else if (support::AnswerReadingOn(modal) == support::BattleWindow::VictoryScreen) {
                  ++victoryScreens;
              }
          }) {}

    int victoryScreens = 0;

private:
    support::ModalWatch m_watch;
};

constexpr int kLargestBattleRow = 2;
const char* const kLargestBattle = "Vale of Carrow 1461.yrk";

// The game's window at 1600 x 1000 on the largest sample battle, East played by the computer,
// the message delay at 0, sound off (argument 0) or on (1): the wall time from the player's End
// Turn until the player may give orders again, which is the computer's whole segment.
void ComputerSegmentThroughTheWindowAtDelayZero(benchmark::State& state) {
    yrk::gameSettings = yrk::game_settings_struct();
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    platform::SeedRandom(19u);  // after the window seeds from the clock
    main->resize(1600, 1000);
    main->show();
    yrk::messageDelay = 0;
    yrk::soundOn = static_cast<int>(state.range(0));
    Person person(kLargestBattleRow, false);
    if (main->BeginNewBattle() != 1 || yrk::scenarioFileName != kLargestBattle) {
        state.SkipWithError("the largest sample battle did not begin");
        return;
    }
    yrk::LastTurn = 99;
    if (yrk::gameSettings.ComputerSides != 2 || yrk::ActiveSide != 1) {
        state.SkipWithError("the battle did not begin with West's player to move");
        return;
    }
    for (auto _ : state) {
        main->SB_EndTrn->click();
        benchmark::DoNotOptimize(yrk::unitList.data());
    }
    state.counters["turn"] = yrk::CurrentTurn;
}
BENCHMARK(ComputerSegmentThroughTheWindowAtDelayZero)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The largest sample battle played by the computer on both sides from Begin to its victory
// screen in the offscreen window, the message delay at 0 and no sound.
void WholeComputerBattleOfTheLargestSample(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        yrk::gameSettings = yrk::game_settings_struct();
        std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
        platform::SeedRandom(23u);  // after the window seeds from the clock
        main->resize(1600, 1000);
        main->show();
        yrk::messageDelay = 0;
        yrk::soundOn = 0;
        Person person(kLargestBattleRow, true);
        state.ResumeTiming();
        const int begun = main->BeginNewBattle();
        state.PauseTiming();
        if (begun != 1 || yrk::scenarioFileName != kLargestBattle || person.victoryScreens != 1) {
            state.SkipWithError("the largest sample battle was not played to its end");
            return;
        }
        state.counters["turns"] = yrk::CurrentTurn;
        state.counters["west_points"] = yrk::victoryPoints[1];
        state.counters["east_points"] = yrk::victoryPoints[2];
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WholeComputerBattleOfTheLargestSample)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
