#pragma once

#include "platform/core/clock.h"
#include "turns/netplay/net_play_queue.h"
#include "turns/netplay/net_send_queue.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

namespace fixtures {

// Tells the outcomes of the sends made so far, as the NetPlay window's timer does, until none is
// left on its way; false when that takes longer than the limit, which only a hang reaches.
inline bool SendsSettled(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        yrk::netSendQueue().runFinished();
        if (yrk::netSendQueue().idle()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs the NetPlay window's timer, as the window does, until done() holds; false when that takes
// longer than the limit, which only a hang reaches.
inline bool TicksUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        yrk::NetTimerTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Tells the outcomes of the sends made so far, as the NetPlay window's timer does, and moves the
// driven clock on by stepMs each time at least waits waits on it (the program's and the test's
// links') have settled, until done() holds; false when that takes longer than the limit, which
// only a hang reaches.
inline bool DriveClockUntil(platform::DrivenClockScope& clock, long long stepMs, std::size_t waits,
                            const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto told = [&] {
        yrk::netSendQueue().runFinished();
        return done();
    };
    while (!told()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (clock.settle(waits, left, told)) {
            clock.advanceBy(stepMs);
        }
    }
    return true;
}

}  // namespace fixtures
