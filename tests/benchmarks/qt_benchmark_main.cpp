// The main of the benchmarks that need a Qt application: offscreen unless a platform is named
// (the screen benchmarks run on a display), run on a program folder of their own with the data of
// the built one.
#include "platform/core/paths.h"
#include "tests/support/core/temp_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const support::LinkedProgramFolder folder(YRK_PROGRAM_DIR);
    platform::SetProgramFolder(folder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
