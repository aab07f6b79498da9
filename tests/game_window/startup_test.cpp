#include "game_window/startup.h"

#include "game_window/main_form.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    support::ExpectStartedAndQuitsOnClose(yrk::StartGame(*qApp), "Yarrowick", "Yarrowick");
    EXPECT_TRUE(folder.folder().exists("saved games"));
    EXPECT_TRUE(folder.folder().exists("sys defs"));
}

}  // namespace
