/*
 * Checks the window, title and style of a started program, then runs the event loop until closing
 * the window ends it.
 */
#include "tests/support/qt/program_start.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace support {

void ExpectStartedAndQuitsOnClose(QWidget* mainWindow, const QString& caption,
                                  const QString& title) {
    // QPointer turns null once the widget is destroyed, which the last check relies on; a raw
    // pointer would dangle there.
    QPointer<QWidget> form = mainWindow;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), caption.toStdString());
    EXPECT_EQ(form->objectName().toStdString(), "MainForm");
    EXPECT_EQ(QApplication::applicationName().toStdString(), title.toStdString());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100) << "the dark style";
    EXPECT_NE(QFontInfo(QFont("Kelt")).family().toStdString(),
              QFontInfo(QFont("Tahoma")).family().toStdString())
        << "the form fonts are substituted";

    // Queued before exec because exec blocks; the timer fires only once the loop is running.
    QTimer::singleShot(50, form, [form] { form->close(); });
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_EQ(form, nullptr) << "the main window is gone when the program ends";
}

}  // namespace support
