#include "platform/core/clock.h"

#include "platform/core/tcp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How one wait on the clock ended.
struct Ended {
    long long deadline;
    long long at;     // the clock when it ended
    bool byDeadline;  // not by its condition
};

// A thread that waits on the clock again and again, each time until a deadline a random span
// ahead or until the test ends the wait early.
class Waiter {
public:
    explicit Waiter(unsigned seed) : m_random(seed) {
        m_thread = std::thread([this] { run(); });
    }
    ~Waiter() {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
            m_endEarly = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void endEarly() {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_endEarly = true;
        }
        m_wake.notify_all();
    }
    std::vector<Ended> ended() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_ended, {});
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_stopping) {
            const long long deadline =
                platform::SteadyNowMs() + std::uniform_int_distribution<int>(0, 40)(m_random);
            m_endEarly = false;
            const bool early =
                platform::WaitUntilMs(m_wake, lock, deadline, [this] { return m_endEarly; });
            m_ended.push_back({deadline, platform::SteadyNowMs(), !early});
        }
    }

    std::mt19937 m_random;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_endEarly = false;
    std::vector<Ended> m_ended;
    std::thread m_thread;
};

// Waits on the clock for a silent peer's answer again and again, each time for a random span.
class SilentPeerReader {
public:
    explicit SilentPeerReader(unsigned seed) : m_random(seed) {
        EXPECT_TRUE(m_server.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            std::uint8_t byte = 0;
            while (!m_stopping.load() && c.readExact(&byte, 1)) {
            }
        }));
        m_server.setReadTimeoutMs(1 << 30);
        m_server.setMessageDeadlineMs(1 << 30);
        EXPECT_TRUE(m_client.connect("127.0.0.1", m_server.port(), 1 << 30));
        m_client.setStopFlag(&m_stopping);
        m_thread = std::thread([this] { run(); });
    }
    ~SilentPeerReader() {
        m_stopping.store(true);
        m_thread.join();
        m_server.stop();
    }
    std::vector<Ended> ended() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_ended, {});
    }

private:
    void run() {
        while (!m_stopping.load()) {
            const int span = std::uniform_int_distribution<int>(0, 40)(m_random);
            const long long began = platform::SteadyNowMs();
            std::uint8_t byte = 0;
            const platform::TcpClient::Answer got = m_client.readAnswer(byte, span);
            if (got != platform::TcpClient::Answer::Silent) {
                return;
            }
            const std::lock_guard<std::mutex> lock(m_lock);
            m_ended.push_back({began + span, platform::SteadyNowMs(), true});
        }
    }

    std::mt19937 m_random;
    std::atomic<bool> m_stopping{false};
    platform::TcpServer m_server;
    platform::TcpClient m_client;
    std::mutex m_lock;
    std::vector<Ended> m_ended;
    std::thread m_thread;
};

// Random roads around a driven clock: waits begin and end at random moments on several threads,
// the clock moves on by random spans, and after every step no wait has ended by its deadline
// before it, and once the waits have settled none is left waiting past its deadline.
TEST(DrivenClockTest, NoWaitEndsBeforeItsDeadlineAndEveryWaitPastItEnds) {
    for (const unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        platform::DrivenClockScope clock;
        std::vector<std::unique_ptr<Waiter>> waiters;
        for (unsigned i = 0; i < 4; ++i) {
            waiters.push_back(std::make_unique<Waiter>(seed * 31 + i));
        }
        SilentPeerReader reader(seed * 31 + 99);
        ASSERT_TRUE(clock.settle(waiters.size() + 1, 60s)) << "every thread waits";
        std::size_t endedByDeadline = 0;
        const auto check = [&](const std::vector<Ended>& ended) {
            for (const Ended& e : ended) {
                if (e.byDeadline) {
                    ++endedByDeadline;
                    ASSERT_GE(e.at, e.deadline) << "ended before its deadline";
                }
            }
        };
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            switch (std::uniform_int_distribution<int>(0, 4)(random)) {
                case 0:
                    clock.advanceBy(std::uniform_int_distribution<int>(0, 300)(random));
                    break;
                case 1:
                    // A millisecond or two at a time, so that deadlines are passed by one.
                    clock.advanceBy(std::uniform_int_distribution<int>(0, 2)(random));
                    break;
                case 2:
                    waiters[std::uniform_int_distribution<std::size_t>(0,
                                                                       waiters.size() - 1)(random)]
                        ->endEarly();
                    break;
                default:
                    ASSERT_TRUE(clock.settle(0, 60s));
                    for (const long long deadline : clock.waits()) {
                        ASSERT_GT(deadline, clock.nowMs()) << "still waiting past its deadline";
                    }
                    break;
            }
            for (const auto& waiter : waiters) {
                check(waiter->ended());
            }
            check(reader.ended());
        }
        // Past every deadline: the waits under way end by theirs.
        clock.advanceBy(1000);
        ASSERT_TRUE(clock.settle(0, 60s));
        for (const auto& waiter : waiters) {
            check(waiter->ended());
        }
        check(reader.ended());
        EXPECT_GT(endedByDeadline, 0u) << "the roads reached deadlines";
    }
}

// The clock stands still while driven, moves only forward, and goes on from where it stood once
// the scope ends.
TEST(DrivenClockTest, StandsStillUntilAdvancedAndNeverGoesBack) {
    long long last = 0;
    {
        platform::DrivenClockScope clock;
        const long long began = clock.nowMs();
        EXPECT_EQ(platform::SteadyNowMs(), began);
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(platform::SteadyNowMs(), began) << "stands still";
        clock.advanceBy(60000);
        EXPECT_EQ(platform::SteadyNowMs(), began + 60000);
        clock.advanceTo(began);
        EXPECT_EQ(platform::SteadyNowMs(), began + 60000) << "never back";
        last = platform::SteadyNowMs();
    }
    EXPECT_GE(platform::SteadyNowMs(), last) << "the real clock goes on from there";
}

}  // namespace
