#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Milliseconds on the program's steady clock since an arbitrary start; while a DrivenClockScope
// lives, the time that scope holds.
long long SteadyNowMs();

// The same clock as the system tick counter gives it (from the first call; it wraps).
std::uint32_t TickCountMs();

// Waits on the real steady clock without running any message loop.
void BusyWaitMs(int ms);

// One thread's wait for the program's clock to reach a deadline. While the clock is driven the
// wait is known to it, so that a test can see it and let it look at each time it sets.
class ClockWait {
public:
    explicit ClockWait(long long deadlineMs);
    ~ClockWait();
    ClockWait(const ClockWait&) = delete;
    ClockWait& operator=(const ClockWait&) = delete;

    // Milliseconds until the deadline, 0 or less once it is reached.
    long long leftMs();
    // Says that the waiter, having looked at the clock, has found nothing to do for now.
    void idle();
    // Whether a driven clock knows the wait.
    bool known() const { return m_id != 0; }
    // How long to sleep at most before looking at the clock again, of left: all of it on the
    // real clock, a short real span while the clock is driven (it moves only when advanced).
    static int sliceMs(long long left);

private:
    long long m_deadline;
    std::uint64_t m_id = 0;  // 0: not known to a driven clock
};

// Waits on cv (lock held) until done() holds or the program's clock reaches deadlineMs; done()'s
// last value.
template <class Done>
bool WaitUntilMs(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 long long deadlineMs, Done done) {
    ClockWait wait(deadlineMs);
    while (!done()) {
        const long long left = wait.leftMs();
        if (left <= 0) {
            return done();
        }
        cv.wait_for(lock, std::chrono::milliseconds(ClockWait::sliceMs(left)));
        if (!done()) {
            wait.idle();
        }
    }
    return true;
}

// Waits on the calling thread until the program's clock reaches deadlineMs; a driven clock knows
// the wait as it knows every ClockWait.
void SleepUntilMs(long long deadlineMs);

// Test seam: while alive, the program's steady clock stands still except when the test advances
// it, and every wait for a deadline on it (ClockWait) looks at the time again within a few real
// milliseconds of an advance. It starts at the time the clock held.
class DrivenClockScope {
public:
    DrivenClockScope();
    ~DrivenClockScope();
    DrivenClockScope(const DrivenClockScope&) = delete;
    DrivenClockScope& operator=(const DrivenClockScope&) = delete;

    long long nowMs() const;
    // Sets the clock to ms; a time before the present leaves it as it is.
    void advanceTo(long long ms);
    void advanceBy(long long ms) { advanceTo(nowMs() + ms); }
    // The deadlines of the waits under way, in the order they began.
    std::vector<long long> waits() const;
    // Waits (in real time, up to limit) until a wait for the deadline is under way; whether one
    // is.
    bool awaitWaitUntil(long long deadlineMs,
                        std::chrono::milliseconds limit = std::chrono::seconds(60)) const;
    // Waits (in real time, up to limit) until at least minWaits waits are under way and every
    // one of them, having looked at the clock since it was last advanced, has found nothing to
    // do, also after a look at the same time once more: none has yet to find its deadline passed
    // or to take what another passed on. True once so; false when unless() holds first or the
    // limit passes.
    bool settle(std::size_t minWaits = 0,
                std::chrono::milliseconds limit = std::chrono::seconds(60),
                const std::function<bool()>& unless = {}) const;
};

}  // namespace platform
