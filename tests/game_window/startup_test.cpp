#include "game_window/startup.h"

#include "game_window/main_form.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(GameStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    QPointer<yrk::TMainForm> form = yrk::StartGame(*qApp);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Yarrowick");
    EXPECT_EQ(form->objectName(), "MainForm");
    EXPECT_EQ(QApplication::applicationName(), "Yarrowick");
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_NE(QFontInfo(QFont("Kelt")).family(), QFontInfo(QFont("Tahoma")).family())
        << "the form fonts are substituted";

    QTimer::singleShot(50, form, [form] { form->close(); });
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_EQ(form, nullptr) << "the main window is gone when the program ends";
}

}  // namespace
