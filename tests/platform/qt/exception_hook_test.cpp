#include "platform/qt/app_style.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's own frames are unwound without their clean-up, so the event an exception passes through
// is not freed; that leak is Qt's, not the hook's.
struct QtUnwindLeakPause {
#if defined(__SANITIZE_ADDRESS__)
    QtUnwindLeakPause() {
        __lsan_disable();
    }
    ~QtUnwindLeakPause() {
        __lsan_enable();
    }
#endif
};

// Messages the application's hook reported while the scope lives.
struct ReportedErrors {
    QStringList messages;
    platform::ErrorReporterScope scope{[this](const QString& m) { messages.append(m); }};
};

TEST(ExceptionHook, TestsRunUnderTheProgramsApplicationObject) {
    EXPECT_NE(dynamic_cast<platform::Application*>(QCoreApplication::instance()), nullptr);
}

TEST(ExceptionHook, ExceptionFromAClickHandlerIsShownAndTheNextClickStillRuns) {
    ReportedErrors reported;
    QPushButton button("Go");
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&runs] {
        if (++runs == 1) {
            throw std::runtime_error("Unit list index out of range");
        }
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    {
        [[maybe_unused]] QtUnwindLeakPause pause;
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    EXPECT_EQ(reported.messages, QStringList({"Unit list index out of range"}));
    EXPECT_FALSE(button.isDown());

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(reported.messages.size(), 1);
}

TEST(ExceptionHook, ExceptionFromATimerOrAQueuedCallIsShownAndTheLoopGoesOn) {
    ReportedErrors reported;
    QObject context;
    bool later = false;
    QTimer::singleShot(0, &context, [] { throw std::logic_error("from a timer"); });
    QMetaObject::invokeMethod(
        &context, [] { throw 42; }, Qt::QueuedConnection);
    QTimer::singleShot(20, &context, [&later] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 2000));
    EXPECT_EQ(reported.messages, QStringList({"from a timer", "An unexpected error occurred."}));
}

}  // namespace
