// GoogleTest main of the tests without windows: each process runs on a program folder of its own
// and keeps off the game's default port.
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    support::UseOwnProgramFolder();
    const support::GamePortFence gamePort;
    return RUN_ALL_TESTS();
}
