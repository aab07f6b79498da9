#include "editor_window/startup.h"

#include "editor_window/main_form.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EditorStartUp, ShowsTheIdleMainWindowAndQuitsWithZeroWhenItCloses) {
    QPointer<cwr::TMainForm> form = cwr::StartEditor(*qApp);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Campwright Yarrowick");
    EXPECT_EQ(form->objectName(), "MainForm");
    EXPECT_EQ(QApplication::applicationName(), "Campwright: Yarrowick");
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_NE(QFontInfo(QFont("Kelt")).family(), QFontInfo(QFont("Tahoma")).family())
        << "the form fonts are substituted";

    QTimer::singleShot(50, form, [form] { form->close(); });
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_EQ(form, nullptr) << "the main window is gone when the program ends";
}

}  // namespace
