#include "turns/netplay/net_send_queue.h"

#include "platform/core/clock.h"
#include "platform/core/tcp.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/core/throttling_proxy.h"
#include "tests/turns/netplay/net_send_settling.h"
#include "tests/turns/netplay/still_receiving_peer.h"
#include "turns/netplay/net_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yrk {
namespace {

// An answering peer on the loopback that closes its first connections unread and takes the
// others, keeping the selection controls it took in order. The sender is its known opponent, as
// to a game: its messages, one connection each, are held to no share of the connections, which
// a connection answered but not yet closed would still count against.
class FlakyPeer {
public:
    explicit FlakyPeer(int failFirst) : m_failFirst(failFirst) {
        m_server.setTrusted([](const std::string& address) { return address == "127.0.0.1"; });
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

// A selection control as an answering game writes it: the control, then the (empty) token.
std::vector<std::uint8_t> Selection(int unit) {
    std::vector<std::uint8_t> bytes = EncodeIntMessage({101, unit});
    const std::vector<std::uint8_t> token = EncodeGameToken("");
    bytes.insert(bytes.end(), token.begin(), token.end());
    return bytes;
}

class NetSendQueueTest : public ::testing::Test {
protected:
    ~NetSendQueueTest() override { netSendQueue().stop(); }
    static void postSelections(const NetPeer& to, int count) {
        for (int unit = 0; unit < count; ++unit) {
            netSendQueue().post(to, Selection(unit));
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
    // Within the second after the last try, however long the sends take here.
    platform::DrivenClockScope clock;
    FlakyPeer peer(1000);
    postSelections(peer.peer(), 20);
    NetSendResult told;
    netSendQueue().post(peer.peer(), Selection(99), {}, [&](const NetSendResult& r) { told = r; });
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(peer.taken().empty());
    EXPECT_EQ(peer.connections(), 2 * NetSendQueue::kDropsBeforeSkipping + 1)
        << "each of the first messages tried twice, the rest dropped, the awaited one tried";
    EXPECT_FALSE(told.delivered);
    EXPECT_TRUE(netSendQueue().takeUnreachableNotice());
}

TEST_F(NetSendQueueTest,
       AfterARunOfDropsMessagesAreTriedOnceASecondAndGetThroughOnceThePeerAnswers) {
    platform::DrivenClockScope clock;
    FlakyPeer peer(2 * NetSendQueue::kDropsBeforeSkipping);
    postSelections(peer.peer(), NetSendQueue::kDropsBeforeSkipping);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(peer.taken().empty()) << "the peer took nothing so far";
    const int tried = peer.connections();
    const long long lastTry = clock.nowMs();
    clock.advanceTo(lastTry + NetSendQueue::kTryAgainEveryMs - 1);
    netSendQueue().post(peer.peer(), Selection(9));
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(peer.connections(), tried) << "dropped untried within the second";
    clock.advanceTo(lastTry + NetSendQueue::kTryAgainEveryMs);
    for (int unit = 10; unit < 15; ++unit) {
        netSendQueue().post(peer.peer(), Selection(unit));
    }
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(peer.taken(), (std::vector<int>{10, 11, 12, 13, 14}));
}

// The word that a file is still arriving holds a game file's outcome only while its bytes are on
// their way: to anything else it is no answer, and a game file's answer must come within the
// time a receiver may take for it, however often the word comes.
TEST_F(NetSendQueueTest, APeerThatOnlySaysItIsStillReceivingIsToldNotDeliveredAtTheLimit) {
    const std::vector<std::uint8_t> file(4 * 1024, 'f');
    struct Case {
        const char* name;
        std::vector<std::uint8_t> head;
        std::vector<std::uint8_t> tail;
        long long limitMs;  // from the connection on; 0: told at once
    };
    for (const Case& c :
         {Case{"a chat line", EncodeTextMessage("YRKTXThail"), {}, 0},
          Case{"a game file",
               EncodeFileMessageHead("yrkRestore.ynet", file.size(), NetWire::Answered), file,
               NetFileAnswerLimitMs(file.size())}}) {
        SCOPED_TRACE(c.name);
        platform::DrivenClockScope clock;
        const long long began = clock.nowMs();
        const fixtures::StillReceivingPeer peer(c.head.size() + c.tail.size());
        NetSendResult told;
        told.delivered = true;
        bool done = false;
        netSendQueue().post({"127.0.0.1", peer.port(), NetWire::Answered}, c.head, c.tail,
                            [&](const NetSendResult& r) {
                                told = r;
                                done = true;
                            });
        const auto toldNow = [&] {
            netSendQueue().runFinished();
            return done;
        };
        // A second at a time, the word said again each time, up to just before the limit; the
        // sender and the peer wait on the clock.
        for (bool last = c.limitMs == 0; !last;) {
            last = clock.nowMs() == began + c.limitMs - 1;
            ASSERT_TRUE(clock.settle(2, std::chrono::seconds(60), toldNow) || toldNow());
            ASSERT_FALSE(toldNow()) << "told " << clock.nowMs() - began << " ms after it began";
            clock.advanceTo(std::min(clock.nowMs() + 1000, began + c.limitMs - 1));
        }
        clock.advanceTo(began + c.limitMs);
        ASSERT_TRUE(fixtures::SendsSettled(std::chrono::seconds(20))) << "held past the limit";
        EXPECT_TRUE(done);
        EXPECT_FALSE(told.delivered);
    }
}

// A receiver on the loopback that takes a game file from the loopback into the program folder
// given, as a game does.
class FileReceiver {
public:
    explicit FileReceiver(const support::TempFolder& folder) : m_folder(folder.path()) {
        folder.write("saved games/.keep", std::string());
        EXPECT_TRUE(m_server.start("127.0.0.1", 0, [](platform::TcpConnection& c) {
            ReadNetMessage(
                c,
                [] {
                    return NetFileSender{"127.0.0.1", NetWire::Answered, ""};
                },
                [](const NetReadResult& read) { return read.element.msgType == NetMsgFile; });
        }));
    }
    int port() const { return m_server.port(); }

private:
    support::ProgramFolderScope m_folder;
    platform::TcpServer m_server;
};

// Through a link that takes all the sender writes at once and passes it on slowly (a port
// forward, a relay), the sender's own connection has taken the file long before the receiver
// has it: the receiver's word that it is still arriving keeps the sender waiting for its answer.
TEST_F(NetSendQueueTest, AGameFileThroughALinkThatTakesItAtOnceIsDeliveredWhileStillArriving) {
    platform::DrivenClockScope clock;
    const long long began = clock.nowMs();
    const support::TempFolder folder;
    const FileReceiver receiver(folder);
    // Four times as long on the line as the sender waits for one answer.
    const long bytesPerSecond = 16 * 1024;
    std::vector<std::uint8_t> file(
        static_cast<std::size_t>(4 * bytesPerSecond * kNetAcknowledgeTimeoutMs / 1000));
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<std::uint8_t>(i * 7);
    }
    std::vector<std::uint8_t> head =
        EncodeFileMessageHead("yrkRestore.ynet", file.size(), NetWire::Answered);
    const std::vector<std::uint8_t> token = EncodeGameToken("");
    head.insert(head.end(), token.begin(), token.end());
    const support::ThrottlingProxy link(receiver.port(), bytesPerSecond,
                                        support::ThrottlingProxy::Intake::Buffering);
    NetSendResult told;
    bool done = false;
    netSendQueue().post({"127.0.0.1", link.port(), NetWire::Answered}, head, file,
                        [&](const NetSendResult& r) {
                            told = r;
                            done = true;
                        });
    // The sender, the receiver and the link's two ways wait on the clock, which moves a second
    // at a time once they have all done what they could.
    ASSERT_TRUE(fixtures::DriveClockUntil(clock, 1000, 4, [&] { return done; }));
    EXPECT_TRUE(told.delivered) << "told while the file was still on its way";
    EXPECT_GE(clock.nowMs() - began, 4 * kNetAcknowledgeTimeoutMs) << "as long on the line";
    EXPECT_TRUE(folder.read("saved games/yrkRestore.ynet") == file)
        << "the receiver holds the file";
}

// The send under way says how much of its message the peer has taken.
TEST_F(NetSendQueueTest, TheSendUnderWaySaysHowMuchOfItThePeerHasTaken) {
    EXPECT_EQ(netSendQueue().progress().job, 0) << "nothing under way";
    const std::vector<std::uint8_t> file(256 * 1024, 'f');
    const std::vector<std::uint8_t> head =
        EncodeFileMessageHead("yrkRestore.ynet", file.size(), NetWire::Answered);
    const fixtures::StillReceivingPeer peer(head.size() + file.size());
    netSendQueue().post({"127.0.0.1", peer.port(), NetWire::Answered}, head, file,
                        [](const NetSendResult&) {});
    NetSendProgress seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((seen.total == 0 || seen.taken < seen.total) &&
           std::chrono::steady_clock::now() < deadline) {
        seen = netSendQueue().progress();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(seen.file);
    EXPECT_EQ(seen.total, head.size() + file.size());
    EXPECT_EQ(seen.taken, seen.total) << "the peer took it all";
    netSendQueue().stop();
}

}  // namespace
}  // namespace yrk
