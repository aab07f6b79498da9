#include "game_window/startup.h"

#include "game_window/main_form.h"

#include "battle/preferences.h"
#include "game_window/game_forms.h"
#include "tests/support/game_window/game_program_folder.h"
#include "tests/support/game_window/recording_sounds.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    support::ExpectStartedAndQuitsOnClose(yrk::StartGame(*qApp), "Yarrowick", "Yarrowick");
    EXPECT_TRUE(folder.folder().exists("saved games"));
    EXPECT_TRUE(folder.folder().exists("sys defs"));
}

TEST(GameStartUp, TheStoredMessageDelayIsUsed) {
    support::GameProgramFolder folder;
    support::RecordingSounds sounds;
    folder.folder().write("sys defs/.keep", std::string());
    yrk::messageDelay = 4;
    ASSERT_TRUE(yrk::SavePreferences());
    yrk::messageDelay = 2;
    std::unique_ptr<yrk::TMainForm> main(yrk::CreateGameForms());
    EXPECT_EQ(yrk::messageDelay, 4);
    main.reset();
    yrk::messageDelay = 2;
}

}  // namespace
