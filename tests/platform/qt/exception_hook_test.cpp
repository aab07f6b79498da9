#include "platform/qt/app_style.h"
#include "tests/support/qt/event_loop.h"

#include <QPushButton>
#include <QWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, 60000));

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
    EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 60000));
    EXPECT_EQ(reported.messages, QStringList({"from a timer", "An unexpected error occurred."}));
}

TEST(ExceptionHook, LibraryErrorsReadAsTheProgramsOwnMessages) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* shown;
    };
    const Case cases[] = {
        {"index checked by at()", [] { (void)std::vector<int>(2).at(7); },
         "A record reference was out of range; the action was not completed."},
        {"allocation failed", [] { throw std::bad_alloc(); },
         "There was not enough memory to complete the action."},
        {"list too long", [] { std::vector<int>().reserve(std::size_t(-1) / 2); },
         "There was not enough memory to complete the action."},
        {"our own message", [] { throw std::out_of_range("Unit 12 names hex 99999."); },
         "Unit 12 names hex 99999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportedErrors reported;
        QObject context;
        bool later = false;
        QTimer::singleShot(0, &context, c.fault);
        QTimer::singleShot(20, &context, [&later] { later = true; });
        EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 60000));
        EXPECT_EQ(reported.messages, QStringList({c.shown}));
    }
}

// A widget whose drawing fails every time.
class FailingPaint : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        (void)std::vector<int>(1).at(5);
    }
};

TEST(ExceptionHook, AnErrorInARedrawIsShownOnceAndTheWindowStaysUsable) {
    ReportedErrors reported;
    FailingPaint widget;
    widget.resize(40, 30);
    {
        [[maybe_unused]] QtUnwindLeakPause pause;
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 60000));
        for (int i = 0; i < 4; ++i) {
            const int before = widget.paints;
            widget.update();
            support::RunEventsUntil([&] { return widget.paints > before; },
                                    std::chrono::seconds(60));
        }
    }
    EXPECT_GE(widget.paints, 4);
    EXPECT_EQ(reported.messages,
              QStringList({"A record reference was out of range; the action was not completed."}));
    EXPECT_TRUE(widget.isVisible());
}

}  // namespace
