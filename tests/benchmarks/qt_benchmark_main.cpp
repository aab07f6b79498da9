// The main of the benchmarks that need a Qt application: offscreen unless a platform is named
// (the screen benchmarks run on a display), run from the program folder.
#include "platform/core/paths.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    platform::SetProgramFolder(std::string(YRK_PROGRAM_DIR) + "/");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
