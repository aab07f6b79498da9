#include "platform/core/clock.h"

#include <chrono>

namespace platform {

std::uint32_t TickCountMs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void BusyWaitMs(int ms) {
    if (ms <= 0) {
        return;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
    }
}

}  // namespace platform
