#include "editor_window/editor_state.h"
#include "editor_window/main_form.h"
#include "editor_window/startup.h"
#include "platform/core/paths.h"

#include <QApplication>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
