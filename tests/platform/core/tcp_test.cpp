/*
 * Runs TcpServer and TcpClient against each other over the loopback interface, with small handlers
 * that note what they saw. A handler runs on a server thread while the test thread plays the peer,
 * so results come back through Received or atomics, and the waits for them are bounded by
 * kPatience. Tests of time-outs and deadlines take control of the clock with DrivenClockScope and
 * move it to just before the limit, then onto it. The program also defines accept and accept4
 * itself, so that a test can act at the moment a connection is accepted.
 */
#include "platform/core/tcp.h"

#include "platform/core/clock.h"
#include "tests/support/core/loopback_ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Run on the accepting thread the moment an accept of this program returns, while a test sets it.
std::atomic<void (*)(int)> g_acceptedWatch{nullptr};

// The pointer is loaded once and called through that copy, so a test that clears it at the same
// time cannot turn this into a call through null. A failed accept, with fd below 0, does not run
// the watch, and fd is returned unchanged either way.
int WatchAccepted(int fd) {
    if (fd >= 0) {
        if (void (*watch)(int) = g_acceptedWatch.load()) {
            watch(fd);
        }
    }
    return fd;
}

}  // namespace

// Every accept of this program passes here on its way to the system's, so that a test can start
// a program at the very moment a connection is accepted.
extern "C" int accept(int fd, sockaddr* address, socklen_t* length) {
    using Accept = int (*)(int, sockaddr*, socklen_t*);
    // RTLD_NEXT looks past this program's own accept to the next one, the system's; a plain call
    // by name would come back here without end. The static is set up once, even when several
    // threads arrive together.
    static const auto next = reinterpret_cast<Accept>(::dlsym(RTLD_NEXT, "accept"));
    return WatchAccepted(next(fd, address, length));
}

// Covers a server that passes flags such as SOCK_CLOEXEC while accepting; the flags go through
// untouched, so the socket is just as the system made it.
extern "C" int accept4(int fd, sockaddr* address, socklen_t* length, int flags) {
    using Accept4 = int (*)(int, sockaddr*, socklen_t*, int);
    static const auto next = reinterpret_cast<Accept4>(::dlsym(RTLD_NEXT, "accept4"));
    return WatchAccepted(next(fd, address, length, flags));
}

namespace {

using namespace std::chrono_literals;

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kConnectMs = 2000;
// How long a wait for something that must happen may take: only a hang reaches it.
constexpr auto kPatience = 60s;
constexpr int kPatienceMs = 60000;
// Read time-outs and deadlines that nothing in a test reaches, so that only what it tests ends a
// connection.
constexpr int kNeverMs = 600000;

// What the handlers saw, collected across connection threads.
struct Received {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> messages;
    std::vector<std::string> addresses;

    // Both lists grow under one lock, so entry i of messages and entry i of addresses come from
    // the same connection.
    void add(std::string message, std::string address) {
        std::lock_guard lock(mutex);
        messages.push_back(std::move(message));
        addresses.push_back(std::move(address));
        changed.notify_all();
    }
    // Returns as soon as at least count messages are there, even if they came before the call, and
    // false when kPatience runs out first.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return messages.size() >= count; });
    }
    // Copies taken under the lock: the server's threads may still be adding.
    std::vector<std::string> messagesNow() {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::vector<std::string> addressesNow() {
        std::lock_guard lock(mutex);
        return addresses;
    }
};

// A four-byte length, then that many bytes; "?" when it does not arrive whole.
void ReadLengthAndText(platform::TcpConnection& connection, Received& received) {
    // The length is read as a single byte, so a text has at most 255: "\x05hello" gives "hello", a
    // lone zero byte gives an empty text, and "\x09short", five bytes where nine are promised,
    // gives "?".
    std::uint8_t length = 0;
    std::string text;
    if (connection.readExact(&length, 1)) {
        text.resize(length);
        if (!connection.readExact(text.data(), length)) {
            text = "?";
        }
    } else {
        text = "?";
    }
    received.add(text, connection.remoteAddress());
}

// True tells only that writeAll() succeeded, not that the handler has read the bytes; tests wait
// on the handler's side for that.
bool SendBytes(int port, const std::string& bytes) {
    platform::TcpClient client;
    if (!client.connect(kLoopback, port, kConnectMs)) {
        return false;
    }
    const bool written = client.writeAll(bytes.data(), bytes.size());
    client.close();
    return written;
}

// Measures real time with steady_clock, so the limit still holds while a test keeps a driven clock
// standing still. done is called again about every 5 ms on the calling thread and may do work of
// its own; it is tried once before the limit is looked at.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(TcpTest, ServerReadsExactCountsFromEachConnectionOnItsOwnThread) {
    // Declared before the server and so destroyed after it, because the handlers keep a reference
    // to it. The other tests order the locals their handlers use in the same way.
    Received received;
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0,
                             [&](platform::TcpConnection& c) { ReadLengthAndText(c, received); }));
    ASSERT_GT(server.port(), 0);
    EXPECT_TRUE(SendBytes(server.port(), std::string("\x05hello", 6)));
    // The length is passed because the text is a zero byte: without it the string would be empty
    // and nothing would be sent.
    EXPECT_TRUE(SendBytes(server.port(), std::string("\x00", 1)));
    EXPECT_TRUE(SendBytes(server.port(), std::string("\x09short", 6)));
    ASSERT_TRUE(received.waitFor(3));
    server.stop();
    std::vector<std::string> sorted = received.messagesNow();
    // Each connection has its own thread, so the order of arrival is open; sorting gives "", "?",
    // "hello".
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "?", "hello"}));
    for (const std::string& address : received.addressesNow()) {
        EXPECT_EQ(address, kLoopback);
    }
}

TEST(TcpTest, ReadToEndDeliversEverythingUntilThePeerCloses) {
    Received received;
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& c) {
        std::string all;
        const bool ok = c.readToEnd(1 << 20, [&](const std::uint8_t* data, std::size_t size) {
            all.append(reinterpret_cast<const char*>(data), size);
            return true;
        });
        received.add(ok ? all : "failed", c.remoteAddress());
    }));
    const std::string big(300000, 'x');
    EXPECT_TRUE(SendBytes(server.port(), big));
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.messagesNow()[0], big);
}

TEST(TcpTest, ReadToEndRefusesMoreThanItsLimit) {
    Received received;
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& c) {
        const bool ok = c.readToEnd(1000, [](const std::uint8_t*, std::size_t) { return true; });
        received.add(ok ? "ok" : "refused", c.remoteAddress());
    }));
    // The limit itself is still allowed: 1000 bytes give "ok", 1001 give "refused". The results of
    // the sends are not checked, since the verdict is the handler's.
    SendBytes(server.port(), std::string(1000, 'a'));
    SendBytes(server.port(), std::string(1001, 'a'));
    ASSERT_TRUE(received.waitFor(2));
    std::vector<std::string> sorted = received.messagesNow();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"ok", "refused"}));
}

TEST(TcpTest, StopEndsBlockedReadsAndJoinsEveryThread) {
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    auto server = std::make_unique<platform::TcpServer>();
    server->setReadTimeoutMs(kNeverMs);
    server->setMessageDeadlineMs(kNeverMs);
    ASSERT_TRUE(server->start(kLoopback, 0, [&](platform::TcpConnection& c) {
        ++started;
        std::uint8_t byte = 0;
        EXPECT_FALSE(c.readExact(&byte, 1));
        ++ended;
    }));
    std::vector<std::unique_ptr<platform::TcpClient>> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(std::make_unique<platform::TcpClient>());
        ASSERT_TRUE(silent.back()->connect(kLoopback, server->port(), kConnectMs));
    }
    // stop() is called only once all three handlers have begun, so that it has reads to end and
    // threads to join.
    ASSERT_TRUE(WaitUntil([&] { return started.load() == 3; }, kPatience));
    const auto before = std::chrono::steady_clock::now();
    server->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, kPatience) << "long before any time-out";
    // Checked straight after stop() with no further wait: each handler counts itself after its
    // read, so 3 here means that stop() returned only when they were through.
    EXPECT_EQ(ended.load(), 3);
    EXPECT_FALSE(server->running());
    EXPECT_EQ(server->port(), 0);
    server.reset();
}

TEST(TcpTest, AnIdleConnectionEndsAfterTheReadTimeOut) {
    platform::DrivenClockScope clock;
    const long long began = clock.nowMs();
    std::atomic<int> ended{0};
    platform::TcpServer server;
    server.setReadTimeoutMs(200);
    server.setMessageDeadlineMs(kNeverMs);
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& c) {
        std::uint8_t byte = 0;
        EXPECT_FALSE(c.readExact(&byte, 1));
        ++ended;
    }));
    platform::TcpClient silent;
    ASSERT_TRUE(silent.connect(kLoopback, server.port(), kConnectMs));
    // If the clock moved before the read had begun to wait, the 200 ms would be counted from a
    // later moment, so the wait is awaited first.
    ASSERT_TRUE(clock.awaitWaitUntil(began + 200)) << "the read waits until its time-out";
    // At 199 ms the read must still be waiting and at 200 it must end; together they pin the
    // time-out to the millisecond.
    clock.advanceTo(began + 199);
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(ended.load(), 0) << "ended before its time-out";
    clock.advanceTo(began + 200);
    EXPECT_TRUE(WaitUntil([&] { return ended.load() == 1; }, kPatience));
}

TEST(TcpTest, IdleConnectionsHoldingEverySlotDoNotShutOthersOut) {
    platform::DrivenClockScope clock;
    Received received;
    platform::TcpServer server;
    server.setReadTimeoutMs(300);
    ASSERT_TRUE(server.start(kLoopback, 0,
                             [&](platform::TcpConnection& c) { ReadLengthAndText(c, received); }));
    constexpr int kPerAddress = platform::TcpServer::kMaxConnectionsPerAddress;
    std::vector<std::unique_ptr<support::ConnectionFromAddress>> idle;
    for (int i = 0; i < platform::TcpServer::kMaxConnections; ++i) {
        const std::string source = "127.0.0." + std::to_string(10 + i / kPerAddress);
        idle.push_back(std::make_unique<support::ConnectionFromAddress>(source, server.port()));
        if (!idle.back()->connected()) {
            GTEST_SKIP() << "no loopback address " << source;
        }
    }
    // Accepted after every idle connection: the listen queue keeps the order of the connects.
    ASSERT_TRUE(SendBytes(server.port(), std::string("\x02hi", 3)));
    // The clock moves on by the read time-out each time the connections held have settled.
    const auto heard = [&] {
        const std::vector<std::string> now = received.messagesNow();
        return std::find(now.begin(), now.end(), "hi") != now.end();
    };
    EXPECT_TRUE(WaitUntil(
        [&] {
            // This condition also drives the clock: while "hi" has not been heard, it lets the
            // held connections settle and, when they have, moves on by 300 ms. It is repeated
            // because one step need not be enough.
            if (!heard() && clock.settle(1, 50ms, heard)) {
                clock.advanceBy(300);
            }
            return heard();
        },
        kPatience));
}

TEST(TcpTest, AMessageMustArriveWholeBeforeItsDeadline) {
    struct Case {
        const char* name;
        long long deadlineMs;  // from when it is accepted; 0: the server's (300 ms)
        long long lastByteAtMs;
        bool whole;
    };
    // The handler wants 12 bytes and 11 come at once, so the last one decides. At 299 ms it makes
    // the message whole; at 300 the server's deadline is reached first; with the handler's own
    // deadline of 600000 ms, 300 is early enough again.
    for (const Case c : {Case{"whole just before the deadline", 0, 299, true},
                         Case{"not whole at the deadline", 0, 300, false},
                         Case{"within a deadline moved later", kNeverMs, 300, true}}) {
        SCOPED_TRACE(c.name);
        platform::DrivenClockScope clock;
        const long long began = clock.nowMs();
        std::atomic<int> result{-1};
        platform::TcpServer server;
        server.setMessageDeadlineMs(300);
        ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            if (c.deadlineMs > 0) {
                connection.setDeadlineFromNowMs(c.deadlineMs);
            }
            char bytes[12];
            result = connection.readExact(bytes, sizeof(bytes)) ? 1 : 0;
        }));
        platform::TcpClient client;
        ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
        // All but the last byte at once; the read waits for it, never silent for long.
        ASSERT_TRUE(client.writeAll("xxxxxxxxxxx", 11));
        ASSERT_TRUE(clock.settle(1));
        clock.advanceTo(began + c.lastByteAtMs);
        clock.settle(1, kPatience, [&] { return result.load() >= 0; });
        // A result that is already in means that the deadline ended the read, so the last byte is
        // sent only while the handler still waits for it.
        if (result.load() < 0) {
            client.writeAll("x", 1);
        }
        ASSERT_TRUE(WaitUntil([&] { return result.load() >= 0; }, kPatience));
        EXPECT_EQ(result.load(), c.whole ? 1 : 0);
    }
}

TEST(TcpTest, OneAddressHoldsNoMoreThanItsShareOfConnections) {
    std::atomic<int> handled{0};
    Received received;
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& c) {
        ++handled;
        ReadLengthAndText(c, received);
    }));
    std::vector<std::unique_ptr<platform::TcpClient>> idle;
    for (int i = 0; i < platform::TcpServer::kMaxConnectionsPerAddress; ++i) {
        idle.push_back(std::make_unique<platform::TcpClient>());
        ASSERT_TRUE(idle.back()->connect(kLoopback, server.port(), kConnectMs));
    }
    // A successful connect does not show that the server has taken the connection; the count of
    // handlers does. Only now is the share known to be used up.
    ASSERT_TRUE(
        WaitUntil([&] { return handled.load() == platform::TcpServer::kMaxConnectionsPerAddress; },
                  kPatience));
    platform::TcpClient oneTooMany;
    // The connect still succeeds, as the system completes it for the listening socket before the
    // server sees it; the refusal shows as a close when the client reads.
    ASSERT_TRUE(oneTooMany.connect(kLoopback, server.port(), kConnectMs));
    std::uint8_t byte = 0;
    EXPECT_EQ(oneTooMany.readAnswer(byte, kPatienceMs), platform::TcpClient::Answer::Closed)
        << "closed unread";
    // A second address has a share of its own, so its message gets through while the first address
    // holds all of its connections.
    support::ConnectionFromAddress elsewhere("127.0.0.2", server.port());
    if (!elsewhere.connected()) {
        GTEST_SKIP() << "no second loopback address";
    }
    ASSERT_TRUE(elsewhere.write(std::string("\x02hi", 3)));
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.messagesNow()[0], "hi");
    EXPECT_EQ(received.addressesNow()[0], "127.0.0.2");
}

TEST(TcpTest, ARefusedAddressIsClosedBeforeAnyRead) {
    std::atomic<int> handled{0};
    platform::TcpServer server;
    server.setAdmission([](const std::string& address) { return address != kLoopback; });
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection&) { ++handled; }));
    platform::TcpClient client;
    ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
    std::uint8_t byte = 0;
    EXPECT_EQ(client.readAnswer(byte, kPatienceMs), platform::TcpClient::Answer::Closed);
    // Looked at after the client has seen the close, when the server has made its decision; 0
    // shows that the handler was not called.
    EXPECT_EQ(handled.load(), 0);
}

// A server that says so handles a few connections of refused addresses at once, for its handler
// to tell them why; more of them at once are closed unread, and admitted addresses go on.
TEST(TcpTest, AFewConnectionsOfRefusedAddressesAreHandledAtOnceWhenTheServerSaysSo) {
    platform::TcpServer server;
    server.setAdmission([](const std::string& address) { return address != kLoopback; });
    // One refused connection at a time may reach the handler; the steps below use that place up,
    // exceed it and free it again.
    server.setRefusedAtOnce(1);
    server.setReadTimeoutMs(kNeverMs);
    server.setMessageDeadlineMs(kNeverMs);
    // Each byte read is sent back; after "h" the connection is held until one more byte comes.
    ASSERT_TRUE(server.start(kLoopback, 0, [](platform::TcpConnection& connection) {
        std::uint8_t byte = 0;
        if (connection.readExact(&byte, 1) && connection.writeAll(&byte, 1) && byte == 'h') {
            connection.readExact(&byte, 1);
        }
    }));
    const auto answerTo = [&](platform::TcpClient& client, char byte) {
        EXPECT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
        EXPECT_TRUE(client.writeAll(&byte, 1));
        std::uint8_t answer = 0;
        const platform::TcpClient::Answer got = client.readAnswer(answer, kPatienceMs);
        return got == platform::TcpClient::Answer::Byte ? static_cast<char>(answer) : '-';
    };
    platform::TcpClient held;
    // Getting 'h' back also proves that the handler has this connection and goes on to its second
    // read, so the one place is taken before the next client connects.
    ASSERT_EQ(answerTo(held, 'h'), 'h') << "a refused address handled";
    platform::TcpClient more;
    EXPECT_EQ(answerTo(more, 'm'), '-') << "a second one at once is closed unread";
    support::ConnectionFromAddress admitted("127.0.0.2", server.port());
    if (!admitted.connected()) {
        GTEST_SKIP() << "no second loopback address";
    }
    ASSERT_TRUE(admitted.write(std::string("a")));
    EXPECT_EQ(admitted.readUntilClosed(kPatience), std::vector<std::uint8_t>{'a'});
    ASSERT_TRUE(held.writeAll("x", 1));
    std::uint8_t end = 0;
    // The byte sent above ends the handler's second read. Waiting for the close before connecting
    // again gives the place time to come free.
    EXPECT_EQ(held.readAnswer(end, kPatienceMs), platform::TcpClient::Answer::Closed);
    platform::TcpClient later;
    EXPECT_EQ(answerTo(later, 'l'), 'l') << "handled again once the first has ended";
}

TEST(TcpTest, TheClientTellsAnAnswerFromAClosedConnectionAndFromSilence) {
    struct Case {
        const char* name;
        int serverDoes;  // 0 answers 9, 1 closes, 2 stays silent
        platform::TcpClient::Answer answer;
    };
    for (const Case c : {Case{"answer", 0, platform::TcpClient::Answer::Byte},
                         Case{"closed", 1, platform::TcpClient::Answer::Closed},
                         Case{"silent", 2, platform::TcpClient::Answer::Silent}}) {
        SCOPED_TRACE(c.name);
        platform::DrivenClockScope clock;
        const long long began = clock.nowMs();
        platform::TcpServer server;
        server.setReadTimeoutMs(kNeverMs);
        server.setMessageDeadlineMs(kNeverMs);
        ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            std::uint8_t byte = 0;
            // Reads the client's "a" first, so that each case begins from a request that has
            // arrived. The later read keeps the connection open in the cases that must not look
            // like a close.
            connection.readExact(&byte, 1);
            if (c.serverDoes == 0) {
                const std::uint8_t answer = 9;
                connection.writeAll(&answer, 1);
            }
            if (c.serverDoes != 1) {
                connection.readExact(&byte, 1);
            }
        }));
        platform::TcpClient client;
        ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
        EXPECT_EQ(client.remoteAddress(), kLoopback);
        ASSERT_TRUE(client.writeAll("a", 1));
        // Silence is told once the wait is up, and not before; an answer or a close as soon as
        // it comes, the clock standing still.
        const bool silent = c.answer == platform::TcpClient::Answer::Silent;
        std::atomic<bool> told{false};
        // readAnswer() blocks the test thread, so another one has to move the clock. In the silent
        // case it waits until the client's wait is set for 300 ms, checks at 299 that nothing was
        // told and then lets the time run out; in the others it does nothing.
        std::thread driver([&] {
            if (silent) {
                EXPECT_TRUE(clock.awaitWaitUntil(began + 300));
                clock.advanceTo(began + 299);
                clock.settle(1, kPatience, [&] { return told.load(); });
                EXPECT_FALSE(told.load()) << "silence told before the wait was up";
                clock.advanceTo(began + 300);
            }
        });
        std::uint8_t byte = 0;
        EXPECT_EQ(client.readAnswer(byte, silent ? 300 : kPatienceMs), c.answer);
        told.store(true);
        driver.join();
        if (c.answer == platform::TcpClient::Answer::Byte) {
            EXPECT_EQ(byte, 9);
        }
        EXPECT_EQ(client.connected(), c.answer != platform::TcpClient::Answer::Closed)
            << "silence leaves the connection open for a longer wait";
        client.close();
    }
}

TEST(TcpTest, AReadThatThePeerMayAnswerByClosingTellsAClosePromptFromOneHalfway) {
    struct Case {
        const char* name;
        std::string sent;
        platform::TcpConnection::Read read;
    };
    for (const Case& c : {Case{"whole", "abcd", platform::TcpConnection::Read::Whole},
                          Case{"closed before", "", platform::TcpConnection::Read::Ended},
                          Case{"closed halfway", "ab", platform::TcpConnection::Read::Failed}}) {
        SCOPED_TRACE(c.name);
        std::atomic<int> got{-1};
        platform::TcpServer server;
        ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            char bytes[4];
            got = static_cast<int>(connection.readExactOrEnd(bytes, 4));
        }));
        {
            // The client is destroyed at the end of this block, which closes the connection. With
            // four bytes wanted, the handler gets Whole after "abcd", Ended after nothing at all
            // and Failed after "ab".
            platform::TcpClient client;
            ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
            if (!c.sent.empty()) {
                ASSERT_TRUE(client.writeAll(c.sent.data(), c.sent.size()));
            }
        }
        ASSERT_TRUE(WaitUntil([&] { return got.load() >= 0; }, kPatience));
        EXPECT_EQ(got.load(), static_cast<int>(c.read));
    }
}

TEST(TcpTest, TheClientTellsHowMuchOfWhatItWroteThePeerHasNotTakenYet) {
    std::atomic<bool> read{false};
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
        // The handler reads nothing until the flag is set, so a count of zero can come only from
        // the peer's system having acknowledged the 100 bytes, not from the handler having read
        // them.
        WaitUntil([&] { return read.load(); }, kPatience);
        connection.readToEnd(1 << 26, [](const std::uint8_t*, std::size_t) { return true; });
    }));
    platform::TcpClient client;
    EXPECT_EQ(client.unacknowledgedBytes(), 0u) << "not connected";
    ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
    ASSERT_TRUE(client.writeAll(std::vector<std::uint8_t>(100, 1)));
    EXPECT_TRUE(WaitUntil([&] { return client.unacknowledgedBytes() == 0; }, kPatience))
        << "taken in by the peer's machine";
    read = true;
}

TEST(TcpTest, AFencedPortIsNeitherListenedOnNorConnectedTo) {
    platform::TcpServer open;
    ASSERT_TRUE(open.start(kLoopback, 0, [](platform::TcpConnection&) {}));
    std::vector<int> reached;
    std::mutex lock;
    {
        // The callback is told the port of each refused attempt: one from connect() and one from
        // start(), which is why the port is expected twice. Its lock keeps calls from different
        // threads from changing the list at once.
        const platform::TcpPortFenceScope fence({open.port()}, [&](int port) {
            const std::lock_guard guard(lock);
            reached.push_back(port);
        });
        platform::TcpClient client;
        EXPECT_FALSE(client.connect(kLoopback, open.port(), kConnectMs));
        platform::TcpServer again;
        EXPECT_FALSE(again.start(kLoopback, open.port(), [](platform::TcpConnection&) {}));
    }
    EXPECT_EQ(reached, (std::vector<int>{open.port(), open.port()}));
    platform::TcpClient client;
    EXPECT_TRUE(client.connect(kLoopback, open.port(), kConnectMs)) << "open once it goes";
}

TEST(TcpTest, AServerThatCannotListenSaysWhetherThePortWasTaken) {
    platform::TcpServer first;
    ASSERT_TRUE(first.start(kLoopback, 0, [](platform::TcpConnection&) {}));
    platform::TcpServer second;
    EXPECT_FALSE(second.start(kLoopback, first.port(), [](platform::TcpConnection&) {}));
    EXPECT_TRUE(second.portWasTaken());
    // This start fails for another reason, an address that is not IPv4, and has to clear the
    // answer left by the failed start before it.
    EXPECT_FALSE(second.start("::1", 0, [](platform::TcpConnection&) {}));
    EXPECT_FALSE(second.portWasTaken());
}

TEST(TcpTest, TheClientReadsTheServersAnswerWithinItsTimeOut) {
    platform::DrivenClockScope clock;
    platform::TcpServer server;
    server.setReadTimeoutMs(kNeverMs);
    server.setMessageDeadlineMs(kNeverMs);
    ASSERT_TRUE(server.start(kLoopback, 0, [](platform::TcpConnection& c) {
        std::uint8_t byte = 0;
        if (c.readExact(&byte, 1) && byte == 7) {
            const std::uint8_t answer = 9;
            c.writeAll(&answer, 1);
            // A second read that nothing answers keeps the connection open, so the client's next
            // read ends by time and not by a close.
            c.readExact(&byte, 1);
        }
    }));
    platform::TcpClient client;
    ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
    const std::uint8_t ask = 7;
    ASSERT_TRUE(client.writeAll(&ask, 1));
    std::uint8_t answer = 0;
    EXPECT_TRUE(client.readExact(&answer, 1, kPatienceMs));
    EXPECT_EQ(answer, 9);
    // Ended by its own time-out, and not before: the server holds the connection open.
    const long long asked = clock.nowMs();
    std::atomic<bool> ended{false};
    // As the read below blocks this thread, the driver moves the clock: the read must still be
    // waiting at 199 ms and end at 200.
    std::thread driver([&] {
        EXPECT_TRUE(clock.awaitWaitUntil(asked + 200));
        clock.advanceTo(asked + 199);
        clock.settle(1, kPatience, [&] { return ended.load(); });
        EXPECT_FALSE(ended.load()) << "ended before its time-out";
        clock.advanceTo(asked + 200);
    });
    EXPECT_FALSE(client.readExact(&answer, 1, 200)) << "no second answer comes";
    ended.store(true);
    driver.join();
}

TEST(TcpTest, TheStopFlagEndsAClientsWaitFromAnotherThread) {
    platform::TcpServer server;
    server.setReadTimeoutMs(kNeverMs);
    server.setMessageDeadlineMs(kNeverMs);
    ASSERT_TRUE(server.start(kLoopback, 0, [](platform::TcpConnection& c) {
        std::uint8_t byte = 0;
        c.readExact(&byte, 1);  // never answers
    }));
    platform::DrivenClockScope clock;
    // The client is given a pointer to this flag, so the flag is declared first and outlives the
    // client.
    std::atomic<bool> stop{false};
    platform::TcpClient client;
    client.setStopFlag(&stop);
    ASSERT_TRUE(client.connect(kLoopback, server.port(), kConnectMs));
    // Set once the read waits, which nothing but the flag can end: the clock stands still.
    std::thread stopper([&] {
        EXPECT_TRUE(clock.awaitWaitUntil(clock.nowMs() + kNeverMs));
        stop.store(true);
    });
    const auto before = std::chrono::steady_clock::now();
    std::uint8_t answer = 0;
    EXPECT_FALSE(client.readExact(&answer, 1, kNeverMs));
    EXPECT_LT(std::chrono::steady_clock::now() - before, kPatience) << "ended by the flag";
    stopper.join();
    EXPECT_FALSE(client.connect(kLoopback, server.port(), kConnectMs)) << "while the flag is set";
}

TEST(TcpTest, StoppedServerCanListenAgain) {
    Received received;
    platform::TcpServer server;
    auto handler = [&](platform::TcpConnection& c) { ReadLengthAndText(c, received); };
    // The port stays this test's while the server is away.
    const int port = support::FreeLoopbackPort();
    ASSERT_TRUE(server.start(kLoopback, port, handler));
    server.stop();
    EXPECT_FALSE(SendBytes(port, std::string("\x01a", 2)));
    ASSERT_TRUE(server.start(kLoopback, port, handler));
    // The text is in two parts because a hex escape takes in every hex digit after it: "\x01b"
    // would be the single character 0x1B.
    EXPECT_TRUE(SendBytes(port, std::string("\x01"
                                            "b",
                                            2)));
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.messagesNow()[0], "b");
}

TEST(TcpTest, ClientRefusesBadTargetsWithoutHanging) {
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0, [](platform::TcpConnection&) {}));
    const int closedPort = server.port();
    server.stop();
    platform::TcpClient client;
    // An empty host, ports below and above the range 1 to 65535, and a port without a listener.
    // One client is used for all of them, so a failed connect also has to leave it unconnected
    // before the next try.
    for (const auto& [host, port] : std::vector<std::pair<std::string, int>>{
             {"", 12001},
             {kLoopback, 0},
             {kLoopback, 70000},
             {kLoopback, closedPort},
         }) {
        EXPECT_FALSE(client.connect(host, port, kConnectMs)) << host << ":" << port;
        EXPECT_FALSE(client.connected());
        EXPECT_FALSE(client.writeAll("x", 1));
    }
}

TEST(TcpTest, ServerRefusesAnAddressThatIsNotIpv4) {
    platform::TcpServer server;
    EXPECT_FALSE(server.start("::1", 0, [](platform::TcpConnection&) {}));
    EXPECT_FALSE(server.start(kLoopback, 65536, [](platform::TcpConnection&) {}));
    EXPECT_FALSE(server.running());
}

TEST(TcpTest, ATrustedAddressIsHeldToNoShareOfConnections) {
    struct Case {
        const char* name;
        bool trusted;
        int handled;
    };
    for (const Case& c :
         {Case{"trusted", true, 2 * platform::TcpServer::kMaxConnectionsPerAddress},
          Case{"stranger", false, platform::TcpServer::kMaxConnectionsPerAddress}}) {
        SCOPED_TRACE(c.name);
        std::atomic<int> handled{0};
        Received received;
        platform::TcpServer server;
        // The predicate says who is exempt from the share per address. The stranger case answers
        // false for the very same address, so the two cases differ in nothing else.
        server.setTrusted(
            [&](const std::string& address) { return c.trusted && address == kLoopback; });
        ASSERT_TRUE(server.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            ++handled;
            ReadLengthAndText(connection, received);
        }));
        std::vector<std::unique_ptr<platform::TcpClient>> idle;
        for (int i = 0; i < 2 * platform::TcpServer::kMaxConnectionsPerAddress; ++i) {
            idle.push_back(std::make_unique<platform::TcpClient>());
            ASSERT_TRUE(idle.back()->connect(kLoopback, server.port(), kConnectMs));
        }
        // Accepted in the order they connected: the first ones are handled, the rest closed
        // unread; once those are seen closed, every connection has been decided on.
        ASSERT_TRUE(WaitUntil([&] { return handled.load() >= c.handled; }, kPatience));
        // With a share of n, the stranger case goes through connections n to 2n - 1, which have to
        // be closed. In the other case c.handled is 2n and the loop has nothing to do.
        for (auto i = static_cast<std::size_t>(c.handled); i < idle.size(); ++i) {
            std::uint8_t byte = 0;
            EXPECT_EQ(idle[i]->readAnswer(byte, kPatienceMs), platform::TcpClient::Answer::Closed)
                << i;
        }
        EXPECT_EQ(handled.load(), c.handled);
    }
}

TEST(TcpTest, StrangersOnManyAddressesLeaveSlotsForANewCaller) {
    Received received;
    platform::TcpServer server;
    // The strangers hold their slots until the test ends.
    server.setReadTimeoutMs(kNeverMs);
    server.setMessageDeadlineMs(kNeverMs);
    ASSERT_TRUE(server.start(kLoopback, 0,
                             [&](platform::TcpConnection& c) { ReadLengthAndText(c, received); }));
    constexpr int kPerAddress = platform::TcpServer::kMaxConnectionsPerAddress;
    std::vector<std::unique_ptr<support::ConnectionFromAddress>> idle;
    for (int i = 0; i < platform::TcpServer::kMaxConnections; ++i) {
        const std::string source = "127.0.0." + std::to_string(50 + i / kPerAddress);
        idle.push_back(std::make_unique<support::ConnectionFromAddress>(source, server.port()));
        if (!idle.back()->connected()) {
            GTEST_SKIP() << "no loopback address " << source;
        }
    }
    // Accepted after every stranger: the listen queue keeps the order of the connects.
    ASSERT_TRUE(SendBytes(server.port(), std::string("\x02hi", 3)));
    // No time-out can free a slot here, unlike in the test with a read time-out of 300 ms, so "hi"
    // is served only if the server itself leaves room for a newcomer.
    ASSERT_TRUE(received.waitFor(1)) << "served while the strangers hold their slots";
    // The list is read directly, so the lock is taken here; messagesNow() locks the same mutex and
    // must not be called while it is held. A handler whose stranger was cut off would have added
    // "?", so a lone "hi" shows that none had by now.
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.messages, (std::vector<std::string>{"hi"}));
}

TEST(TcpTest, AProgramStartedMeanwhileDoesNotKeepThePortTaken) {
    // The port stays this test's while the server is away, so only a socket leaked to the
    // program started meanwhile can keep it taken.
    const int port = support::FreeLoopbackPort();
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, port, [](platform::TcpConnection&) {}));
    platform::TcpClient client;
    ASSERT_TRUE(client.connect(kLoopback, port, kConnectMs));
    pid_t child = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "3";
    char* arguments[] = {sleepPath, seconds, nullptr};
    // The child inherits each descriptor not marked close-on-exec and sleeps for 3 seconds, so a
    // listening or connected socket leaked to it would still be open when the server starts again.
    ASSERT_EQ(::posix_spawn(&child, sleepPath, nullptr, nullptr, arguments, environ), 0);
    client.close();
    server.stop();
    // The result is kept rather than checked at once, so that the child is ended and reaped first,
    // whatever it was.
    const bool again = server.start(kLoopback, port, [](platform::TcpConnection&) {});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(again) << "the port is free once this program stops listening";
}

// Connections accepted, and those of them that a program started at that moment held.
std::atomic<int> g_accepted{0};
std::atomic<int> g_heldByAProgram{0};

// Starts a shell that tells by its exit status whether it holds the descriptor.
void StartAProgramAsItIsAccepted(int fd) {
    ++g_accepted;
    // $$ is the shell's own process id and test -S is true for a socket: for descriptor 9 the
    // shell runs "test -S /proc/$$/fd/9" and exits with 0 only if it holds a socket under that
    // number.
    const std::string check = "test -S /proc/$$/fd/" + std::to_string(fd);
    char shell[] = "/bin/sh";
    char dashC[] = "-c";
    std::vector<char> command(check.begin(), check.end());
    command.push_back('\0');
    char* arguments[] = {shell, dashC, command.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    // Waiting for the shell keeps accept from returning until the check is over. The server has
    // had no chance to change the descriptor by then, so a socket marked close-on-exec only after
    // accept returned would be counted here.
    if (::posix_spawn(&child, shell, nullptr, nullptr, arguments, environ) == 0 &&
        ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ++g_heldByAProgram;
    }
}

TEST(TcpTest, AProgramStartedTheMomentAConnectionIsAcceptedDoesNotHoldIt) {
    g_accepted = 0;
    g_heldByAProgram = 0;
    Received received;
    platform::TcpServer server;
    ASSERT_TRUE(server.start(kLoopback, 0,
                             [&](platform::TcpConnection& c) { ReadLengthAndText(c, received); }));
    // Set only around the one connection, so that accepts in other tests start no shell.
    g_acceptedWatch = StartAProgramAsItIsAccepted;
    const bool sent = SendBytes(server.port(), std::string("\x02hi", 3));
    const bool served = sent && received.waitFor(1);
    g_acceptedWatch = nullptr;
    ASSERT_TRUE(served);
    // Without this check, a watch that had not run would leave the other counter at 0 and look
    // like success.
    ASSERT_EQ(g_accepted.load(), 1);
    EXPECT_EQ(g_heldByAProgram.load(), 0) << "the connection is closed on exec as it is accepted";
}

}  // namespace
