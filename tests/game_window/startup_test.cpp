#include "game_window/startup.h"

#include "game_window/main_form.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::ExpectStartedAndQuitsOnClose(yrk::StartGame(*qApp), "Yarrowick", "Yarrowick");
}

}  // namespace
