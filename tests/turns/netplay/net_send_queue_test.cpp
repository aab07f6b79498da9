#include "turns/netplay/net_send_queue.h"

#include "platform/core/tcp.h"
#include "tests/turns/netplay/net_send_settling.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_timing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace yrk {
namespace {

// An answering peer on the loopback that closes its first connections unread and takes the
// others, keeping the selection controls it took in order.
class FlakyPeer {
public:
    explicit FlakyPeer(int failFirst) : m_failFirst(failFirst) {
        EXPECT_TRUE(m_server.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            if (m_connections++ < m_failFirst) {
                return;
            }
            ReadNetMessage(
                c, [] { return NetFileSender{}; },
                [this](const NetReadResult& read) {
                    const std::lock_guard<std::mutex> lock(m_lock);
                    m_taken.push_back(read.element.msgInts.at(1));
                    return true;
                });
        }));
    }
    NetPeer peer() const { return {"127.0.0.1", m_server.port(), NetWire::Answered}; }
    int connections() const { return m_connections.load(); }
    std::vector<int> taken() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_taken;
    }

private:
    int m_failFirst;
    std::atomic<int> m_connections{0};
    std::mutex m_lock;
    std::vector<int> m_taken;
    platform::TcpServer m_server;
};

class NetSendQueueTest : public ::testing::Test {
protected:
    ~NetSendQueueTest() override { netSendQueue().stop(); }
    static void postSelections(const NetPeer& to, int count) {
        for (int unit = 0; unit < count; ++unit) {
            netSendQueue().post(to, EncodeIntMessage({101, unit}));
        }
    }
};

TEST_F(NetSendQueueTest, AFailedMessageAloneIsTriedAgainOrDroppedAndTheOnesBehindItStillGo) {
    struct Case {
        const char* name;
        int failFirst;
        std::vector<int> taken;
    };
    for (const Case& c : {Case{"fails once: tried again", 1, {0, 1, 2, 3}},
                          Case{"fails twice: dropped", 2, {1, 2, 3}}}) {
        SCOPED_TRACE(c.name);
        FlakyPeer peer(c.failFirst);
        postSelections(peer.peer(), 4);
        ASSERT_TRUE(fixtures::SendsSettled());
        EXPECT_EQ(peer.taken(), c.taken) << "later messages keep their order";
    }
}

TEST_F(NetSendQueueTest, APeerThatTakesNothingHasItsMessagesDroppedUntriedAfterAFewWithoutWaiting) {
    FlakyPeer peer(1000);
    postSelections(peer.peer(), 20);
    NetSendResult told;
    netSendQueue().post(peer.peer(), EncodeIntMessage({101, 99}), {},
                        [&](const NetSendResult& r) { told = r; });
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(peer.taken().empty());
    EXPECT_EQ(peer.connections(), 2 * NetSendQueue::kDropsBeforeSkipping + 1)
        << "each of the first messages tried twice, the rest dropped, the awaited one tried";
    EXPECT_FALSE(told.delivered);
    EXPECT_TRUE(netSendQueue().takeUnreachableNotice());
}

TEST_F(NetSendQueueTest,
       AfterARunOfDropsMessagesAreStillTriedNowAndThenAndGetThroughOnceThePeerAnswers) {
    const NetTimeScaleScope fast(10);
    FlakyPeer peer(2 * NetSendQueue::kDropsBeforeSkipping);
    postSelections(peer.peer(), NetSendQueue::kDropsBeforeSkipping);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(peer.taken().empty()) << "the peer took nothing so far";
    std::this_thread::sleep_for(
        std::chrono::milliseconds(2 * ScaledNetMs(NetSendQueue::kTryAgainEveryMs)));
    for (int unit = 10; unit < 15; ++unit) {
        netSendQueue().post(peer.peer(), EncodeIntMessage({101, unit}));
    }
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(peer.taken(), (std::vector<int>{10, 11, 12, 13, 14}));
}

}  // namespace
}  // namespace yrk
