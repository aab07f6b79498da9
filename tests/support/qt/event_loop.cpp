#include "tests/support/qt/event_loop.h"

#include <QCoreApplication>
#include <QTimer>

namespace support {

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Each pass sleeps until an event comes; the timer wakes it for what no event tells of (a
    // file written by another program, a thread's state).
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (step) {
            step();
        }
    }
    return true;
}

bool RunEventsWhileMoving(const std::function<bool()>& done,
                          const std::function<std::vector<long long>()>& state,
                          std::chrono::milliseconds stallLimit, const std::function<void()>& step) {
    for (;;) {
        const std::vector<long long> before = state();
        const bool doneOrMoved =
            RunEventsUntil([&] { return done() || state() != before; }, stallLimit, step);
        if (done()) {
            return true;
        }
        if (!doneOrMoved) {
            return false;
        }
    }
}

}  // namespace support
