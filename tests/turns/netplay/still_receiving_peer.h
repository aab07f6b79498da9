#pragma once

#include "platform/core/clock.h"
#include "platform/core/tcp.h"
#include "turns/netplay/net_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstddef>
#include <thread>
#include <vector>

namespace fixtures {

// A peer on the loopback that takes in the first bytes of each message (all of them, up to
// readBytes) and then answers nothing but the word that a file is still arriving, again and
// again, until the sender goes: every few milliseconds, or, while the program's clock is driven,
// once each time it has moved.
class StillReceivingPeer {
public:
    explicit StillReceivingPeer(std::size_t readBytes = 4) : m_readBytes(readBytes) {
        EXPECT_TRUE(m_server.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            std::vector<std::uint8_t> bytes(m_readBytes);
            if (!c.readExact(bytes.data(), bytes.size())) {
                return;
            }
            platform::ClockWait wait(LLONG_MAX);
            long long saidAt = 0;
            bool said = false;
            while (!m_stopping.load()) {
                wait.leftMs();
                const long long now = platform::SteadyNowMs();
                if (!said || now != saidAt) {
                    if (!c.writeAll(&yrk::kNetStillReceiving, 1)) {
                        return;
                    }
                    said = true;
                    saidAt = now;
                    ++m_words;
                } else {
                    wait.idle();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }));
    }
    ~StillReceivingPeer() {
        m_stopping.store(true);
        m_server.stop();
    }
    StillReceivingPeer(const StillReceivingPeer&) = delete;
    StillReceivingPeer& operator=(const StillReceivingPeer&) = delete;

    int port() const { return m_server.port(); }
    // The words said so far, over every connection.
    long words() const { return m_words.load(); }

private:
    std::size_t m_readBytes;
    std::atomic<bool> m_stopping{false};
    std::atomic<long> m_words{0};
    platform::TcpServer m_server;
};

}  // namespace fixtures
