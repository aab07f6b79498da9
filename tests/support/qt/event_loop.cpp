#include "tests/support/qt/event_loop.h"

#include <QCoreApplication>

namespace support {

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (step) {
            step();
        }
    }
    return true;
}

}  // namespace support
