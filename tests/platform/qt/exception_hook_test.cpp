/*
 * Throws from click handlers, timers, queued calls and paint events and checks that the message
 * reaches the reporter while the event loop carries on. ReportedErrors collects the messages, and
 * ShowExposed and Redraw run the loop until a paint and its report are done. The redraw tests then
 * count messages: consecutive failed redraws of one window make one message, and a good redraw or
 * a new window starts the count afresh.
 */
#include "platform/qt/app_style.h"
#include "tests/support/qt/event_loop.h"

#include <QPushButton>
#include <QWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's own frames are unwound without their clean-up, so the event an exception passes through
// is not freed; that leak is Qt's, not the hook's.
struct QtUnwindLeakPause {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made between the two calls are not counted as leaks, so the pause must begin
    // before the event is created, not just around the throw. Without the sanitizer the struct is
    // empty, hence the maybe_unused at its uses.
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
    // The reporter writes to messages through this, so messages is declared first and outlives the
    // scope, and the object must stay where it was built.
    platform::ErrorReporterScope scope{[this](const QString& m) { messages.append(m); }};
};

TEST(ExceptionHook, TestsRunUnderTheProgramsApplicationObject) {
    // The cast gives null for a plain QApplication as well as for no application at all.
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
    // The exception cuts the mouse release short, yet the button must not be left pressed, or the
    // next click would not start from a clean state.
    EXPECT_FALSE(button.isDown());

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(reported.messages.size(), 1);
}

TEST(ExceptionHook, ExceptionFromATimerOrAQueuedCallIsShownAndTheLoopGoesOn) {
    ReportedErrors reported;
    QObject context;
    bool later = false;
    // The expected list fixes the order too: the timer's message comes before the queued call's.
    // The thrown 42 is no std::exception and has no text of its own, so the general message stands
    // in for it. The 20 ms timer fires only if the loop outlived both.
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
    // The first and last cases both throw std::out_of_range, so the type alone cannot choose the
    // text: the library's wording is replaced, the program's own is kept. The reserve asks for
    // more elements than max_size allows, so it throws std::length_error without trying to
    // allocate.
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

// A widget whose drawing fails while it is told to.
class FailingPaint : public QWidget {
public:
    int paints = 0;
    bool failing = true;

protected:
    void paintEvent(QPaintEvent*) override {
        // Counted before the throw, so that Redraw can see a failed paint as well as a good one.
        ++paints;
        if (failing) {
            (void)std::vector<int>(1).at(5);
        }
    }
};

const QString kRangeError = "A record reference was out of range; the action was not completed.";

// Redraws the widget and runs the loop until what its redraw reported after it has been taken.
void Redraw(FailingPaint& widget) {
    [[maybe_unused]] QtUnwindLeakPause pause;
    // update() only schedules a paint, so the count from before tells when a new one has run.
    const int before = widget.paints;
    widget.update();
    ASSERT_TRUE(
        support::RunEventsUntil([&] { return widget.paints > before; }, std::chrono::seconds(60)));
    // This call is queued after the paint, so it runs behind what the paint had already queued;
    // once it has run, the report can be counted. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    bool taken = false;
    QMetaObject::invokeMethod(
        &widget, [&taken] { taken = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(support::RunEventsUntil([&] { return taken; }, std::chrono::seconds(60)));
}

// Showing a window paints it too, so one that is set to fail may report its first error here,
// before any Redraw.
void ShowExposed(FailingPaint& widget) {
    [[maybe_unused]] QtUnwindLeakPause pause;
    widget.resize(40, 30);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 60000));
}

TEST(ExceptionHook, AnErrorInARedrawIsShownOnceAndTheWindowStaysUsable) {
    ReportedErrors reported;
    FailingPaint widget;
    ShowExposed(widget);
    for (int i = 0; i < 4; ++i) {
        Redraw(widget);
    }
    // At least four, since exposing the window may add paints of its own; however many there were,
    // they form one run and give one message.
    EXPECT_GE(widget.paints, 4);
    EXPECT_EQ(reported.messages, QStringList({kRangeError}));
    EXPECT_TRUE(widget.isVisible());
}

// The same failure in another window, or in the same window again after it has drawn, is a new
// one and is shown again.
TEST(ExceptionHook, ARedrawErrorIsShownAgainForANewWindowAndAfterARedrawThatWorked) {
    ReportedErrors reported;
    {
        // The first window is destroyed before the second is made, so the second may even sit at
        // the same address and must still count as new.
        FailingPaint first;
        ShowExposed(first);
        Redraw(first);
    }
    FailingPaint second;
    ShowExposed(second);
    Redraw(second);
    Redraw(second);
    // One message from each window; the second redraw of the second window continues its run and
    // adds none.
    EXPECT_EQ(reported.messages.size(), 2);
    second.failing = false;
    Redraw(second);
    EXPECT_EQ(reported.messages.size(), 2);
    second.failing = true;
    Redraw(second);
    Redraw(second);
    EXPECT_EQ(reported.messages, QStringList({kRangeError, kRangeError, kRangeError}));
}

// Random redraws of a few windows that fail or not, and windows replaced by new ones: after every
// step each window has had its failure shown once for each run of failed redraws it began.
TEST(ExceptionHook, RandomRedrawsShowEachRunOfFailuresOnce) {
    // Fixed seeds make a failing sequence repeatable, and the traces name the seed and step.
    for (const unsigned seed : {1u, 7u, 2024u, 40503u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        ReportedErrors reported;
        constexpr int kWindows = 3;
        std::unique_ptr<FailingPaint> windows[kWindows];
        // The model: a message is due only when a window goes from not failing to failing. Redraws
        // that fail, fail, work and fail again add 1, 0, 0 and 1, so two messages.
        bool failedLast[kWindows] = {};
        for (auto& window : windows) {
            window = std::make_unique<FailingPaint>();
            // Set before the window is shown, so that the paint on exposure adds no message the
            // model does not count.
            window->failing = false;
            ShowExposed(*window);
        }
        qsizetype expected = 0;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int k = static_cast<int>(random() % kWindows);
            if (random() % 5 == 0) {
                // The new window is built before the assignment destroys the old one. Its history
                // starts empty, so failedLast is cleared below.
                windows[k] = std::make_unique<FailingPaint>();
                windows[k]->failing = false;
                ShowExposed(*windows[k]);
                failedLast[k] = false;
            } else {
                windows[k]->failing = random() % 2 == 0;
                Redraw(*windows[k]);
                expected += windows[k]->failing && !failedLast[k] ? 1 : 0;
                failedLast[k] = windows[k]->failing;
            }
            ASSERT_EQ(reported.messages.size(), expected);
            for (const QString& m : reported.messages) {
                ASSERT_EQ(m, kRangeError);
            }
        }
    }
}

}  // namespace
