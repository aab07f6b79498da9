#include "editor_window/startup.h"

#include "editor_window/main_form.h"
#include "tests/support/qt/program_start.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(EditorStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    support::ExpectStartedAndQuitsOnClose(cwr::StartEditor(*qApp), "Campwright Yarrowick",
                                          "Campwright: Yarrowick");
}

}  // namespace
