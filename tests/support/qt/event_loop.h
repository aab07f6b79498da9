#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace support {

// Runs the message loop (and each pass's step, when given) until done() holds or the time is
// up; whether done() held.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                    const std::function<void()>& step = {});

// Runs the message loop (and each pass's step, when given) until done() holds, however long
// that takes while things move: false only when what state() reads has not changed for the
// limit, which only a hang reaches.
bool RunEventsWhileMoving(const std::function<bool()>& done,
                          const std::function<std::vector<long long>()>& state,
                          std::chrono::milliseconds stallLimit = std::chrono::seconds(60),
                          const std::function<void()>& step = {});

}  // namespace support
