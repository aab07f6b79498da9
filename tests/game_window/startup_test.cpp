#include "game_window/startup.h"

#include "game_window/main_form.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::TempFolder folder;
    support::ProgramFolderScope programFolder(folder.path());
    support::ExpectStartedAndQuitsOnClose(yrk::StartGame(*qApp), "Yarrowick", "Yarrowick");
    EXPECT_TRUE(folder.exists("saved games"));
    EXPECT_TRUE(folder.exists("sys defs"));
}

}  // namespace
