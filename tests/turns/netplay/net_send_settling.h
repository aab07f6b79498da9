#pragma once

#include "turns/netplay/net_send_queue.h"

#include <chrono>
#include <thread>

namespace fixtures {

// Tells the outcomes of the sends made so far, as the NetPlay window's timer does, until none is
// left on its way; false when that takes longer than the limit.
inline bool SendsSettled(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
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

}  // namespace fixtures
