// GoogleTest main for tests that drive real widgets: one application object for the whole run,
// the programs' own, so that its exception hook is what the tests see; each process runs on a
// program folder of its own and keeps off the game's default port.
#include "platform/qt/app_style.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    support::UseOwnProgramFolder();
    const support::GamePortFence gamePort;
    // An exception escaping a handler fails the test instead of opening a message box.
    platform::ErrorReporterScope failOnEscapedError([](const QString& message) {
        ADD_FAILURE() << "exception escaped an event handler: " << message.toStdString();
    });
    return RUN_ALL_TESTS();
}
