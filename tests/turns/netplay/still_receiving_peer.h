#pragma once

#include "platform/core/tcp.h"
#include "turns/netplay/net_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace fixtures {

// A peer on the loopback that takes in the first bytes of each message (all of them, up to
// readBytes) and then answers nothing but the word that a file is still arriving, again and
// again, until the sender goes.
class StillReceivingPeer {
public:
    explicit StillReceivingPeer(std::size_t readBytes = 4) : m_readBytes(readBytes) {
        EXPECT_TRUE(m_server.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            std::vector<std::uint8_t> bytes(m_readBytes);
            if (!c.readExact(bytes.data(), bytes.size())) {
                return;
            }
            while (!m_stopping.load() && c.writeAll(&yrk::kNetStillReceiving, 1)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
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

private:
    std::size_t m_readBytes;
    std::atomic<bool> m_stopping{false};
    platform::TcpServer m_server;
};

}  // namespace fixtures
