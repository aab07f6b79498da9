#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/startup.h"
#include "scenario/editor_data.h"
#include "platform/core/paths.h"

#include <QApplication>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

// The editor's window with a 1000 x 640 map view on the largest sample battle ("Vale of Carrow
// 1461", 160 x 90), opened as the Open command does: one redraw of the view.
void RedrawTheEditorsMapOfTheLargestSample(benchmark::State& state) {
    cwr::TMainForm* form = cwr::StartEditor(*qApp);
    form->resize(1000, 640 + form->menuBar()->height());
    QApplication::processEvents();
    form->OpenBattle(platform::ProgramPath("scenarios/Vale of Carrow 1461.yrk"));
    if (cwr::battleActive == 0) {
        state.SkipWithError("the largest sample battle did not open");
        return;
    }
    for (auto _ : state) {
        form->RedrawMap();
        benchmark::DoNotOptimize(cwr::offscreenMapBitmap.data());
    }
    cwr::scenarioModified = 0;
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->close();
    delete form;
}
BENCHMARK(RedrawTheEditorsMapOfTheLargestSample)->Unit(benchmark::kMillisecond);

// Whether the largest sample battle is modified, as the editor asks after each command: the bytes
// Save would write set against those of its file (its units out of Save's order, the slow case).
void TellWhetherTheLargestSampleIsModified(benchmark::State& state) {
    cwr::TMainForm* form = cwr::StartEditor(*qApp);
    form->OpenBattle(platform::ProgramPath("scenarios/Vale of Carrow 1461.yrk"));
    if (cwr::battleActive == 0 || cwr::currentBattle.unitList.size() < 2) {
        state.SkipWithError("the largest sample battle did not open");
        return;
    }
    std::swap(cwr::currentBattle.unitList.front(), cwr::currentBattle.unitList.back());
    for (auto _ : state) {
        benchmark::DoNotOptimize(form->BattleModified());
    }
    cwr::scenarioModified = 0;
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->close();
    delete form;
}
BENCHMARK(TellWhetherTheLargestSampleIsModified)->Unit(benchmark::kMillisecond);

}  // namespace
