#pragma once

#include <chrono>
#include <functional>

namespace support {

// Runs the message loop (and each pass's step, when given) until done() holds or the time is
// up; whether done() held.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    const std::function<void()>& step = {});

}  // namespace support
