#include "platform/core/clock.h"

#include <algorithm>
#include <atomic>
#include <climits>

using namespace std::chrono_literals;

namespace platform {
namespace {

// How often a wait on a driven clock looks at it, in real milliseconds.
constexpr int kDrivenSliceMs = 2;

long long RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The driven clock and the waits on it. The clock never goes back: once a scope ends, the real
// clock is read with the lead the driven one had gained.
struct Driven {
    struct Wait {
        std::uint64_t id;
        long long deadline;
        std::uint64_t seen;  // the advance it last looked at the clock after
        std::uint64_t idle;  // the advance after which it last found nothing to do
    };
    std::mutex lock;
    std::condition_variable changed;  // a wait began, looked or ended, or the clock moved
    std::atomic<bool> on{false};
    std::atomic<long long> now{0};
    std::atomic<long long> lead{0};
    std::uint64_t advances = 0;  // moves of the clock, and calls to look again at the same time
    std::uint64_t activity = 0;  // waits begun or ended, and looks that found something to do
    std::uint64_t nextId = 1;
    std::vector<Wait> waits;
};

Driven& TheDriven() {
    static Driven driven;
    return driven;
}

// The wait of the id among those under way (lock held); end() when it has ended.
std::vector<Driven::Wait>::iterator FindWait(Driven& d, std::uint64_t id) {
    return std::find_if(d.waits.begin(), d.waits.end(),
                        [id](const Driven::Wait& w) { return w.id == id; });
}

}  // namespace

long long SteadyNowMs() {
    const Driven& d = TheDriven();
    return d.on.load() ? d.now.load() : RealNowMs() + d.lead.load();
}

std::uint32_t TickCountMs() {
    static const long long start = SteadyNowMs();
    return static_cast<std::uint32_t>(SteadyNowMs() - start);
}

void BusyWaitMs(int ms) {
    if (ms <= 0) {
        return;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
    }
}

ClockWait::ClockWait(long long deadlineMs) : m_deadline(deadlineMs) {
    Driven& d = TheDriven();
    if (!d.on.load()) {
        return;
    }
    const std::lock_guard<std::mutex> lock(d.lock);
    m_id = d.nextId++;
    d.waits.push_back({m_id, m_deadline, d.advances, d.advances - 1});
    ++d.activity;
    d.changed.notify_all();
}

ClockWait::~ClockWait() {
    if (m_id == 0) {
        return;
    }
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    const auto it = FindWait(d, m_id);
    if (it != d.waits.end()) {
        d.waits.erase(it);
        ++d.activity;
        d.changed.notify_all();
    }
}

long long ClockWait::leftMs() {
    Driven& d = TheDriven();
    if (m_id == 0) {
        return m_deadline - SteadyNowMs();
    }
    const std::lock_guard<std::mutex> lock(d.lock);
    const auto it = FindWait(d, m_id);
    if (it != d.waits.end()) {
        if (it->seen != d.advances) {
            it->seen = d.advances;
            d.changed.notify_all();
        } else if (it->idle != d.advances) {
            // Looked again without having found nothing to do: it did something.
            ++d.activity;
        }
    }
    return m_deadline - SteadyNowMs();
}

void ClockWait::idle() {
    if (m_id == 0) {
        return;
    }
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    const auto it = FindWait(d, m_id);
    if (it != d.waits.end() && it->seen == d.advances && it->idle != d.advances) {
        it->idle = d.advances;
        d.changed.notify_all();
    }
}

int ClockWait::sliceMs(long long left) {
    const long long slice = TheDriven().on.load() ? std::min<long long>(left, kDrivenSliceMs)
                                                  : std::min<long long>(left, INT_MAX);
    return static_cast<int>(std::max<long long>(slice, 0));
}

void SleepUntilMs(long long deadlineMs) {
    std::mutex lock;
    std::condition_variable never;
    std::unique_lock<std::mutex> held(lock);
    WaitUntilMs(never, held, deadlineMs, [] { return false; });
}

DrivenClockScope::DrivenClockScope() {
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    d.now.store(RealNowMs() + d.lead.load());
    d.on.store(true);
}

DrivenClockScope::~DrivenClockScope() {
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    d.lead.store(std::max(d.lead.load(), d.now.load() - RealNowMs()));
    d.on.store(false);
    d.waits.clear();
    ++d.advances;
    d.changed.notify_all();
}

long long DrivenClockScope::nowMs() const {
    return TheDriven().now.load();
}

void DrivenClockScope::advanceTo(long long ms) {
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    if (ms <= d.now.load()) {
        return;
    }
    d.now.store(ms);
    ++d.advances;
    d.changed.notify_all();
}

std::vector<long long> DrivenClockScope::waits() const {
    Driven& d = TheDriven();
    const std::lock_guard<std::mutex> lock(d.lock);
    std::vector<long long> deadlines;
    for (const Driven::Wait& w : d.waits) {
        deadlines.push_back(w.deadline);
    }
    return deadlines;
}

bool DrivenClockScope::awaitWaitUntil(long long deadlineMs, std::chrono::milliseconds limit) const {
    Driven& d = TheDriven();
    std::unique_lock<std::mutex> lock(d.lock);
    return d.changed.wait_for(lock, limit, [&] {
        return std::any_of(d.waits.begin(), d.waits.end(),
                           [&](const Driven::Wait& w) { return w.deadline == deadlineMs; });
    });
}

namespace {

bool SettledNow(const Driven& d, std::size_t minWaits) {
    return d.waits.size() >= minWaits &&
           std::all_of(d.waits.begin(), d.waits.end(),
                       [&](const Driven::Wait& w) { return w.idle == d.advances; });
}

}  // namespace

bool DrivenClockScope::settle(std::size_t minWaits, std::chrono::milliseconds limit,
                              const std::function<bool()>& unless) const {
    Driven& d = TheDriven();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock<std::mutex> lock(d.lock);
    // Until every wait has found nothing to do; false when unless() holds first (asked without
    // the clock's lock) or the limit passes.
    const auto allIdle = [&] {
        for (;;) {
            const auto piece = std::min(deadline, std::chrono::steady_clock::now() + 5ms);
            if (d.changed.wait_until(lock, piece, [&] { return SettledNow(d, minWaits); })) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            if (unless) {
                lock.unlock();
                const bool give = unless();
                lock.lock();
                if (give) {
                    return false;
                }
            }
        }
    };
    for (;;) {
        if (!allIdle()) {
            return false;
        }
        // Every wait looks again at the same time: settled only when none finds anything to do,
        // so that what one of them passed on to another has been taken too.
        const std::uint64_t before = d.activity;
        ++d.advances;
        d.changed.notify_all();
        if (!allIdle()) {
            return false;
        }
        if (d.activity == before) {
            return true;
        }
    }
}

}  // namespace platform
