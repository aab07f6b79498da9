#include "turns/netplay/net_timing.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace yrk {
namespace {

std::atomic<int> g_divisor{1};

}  // namespace

int ScaledNetMs(int ms) {
    return std::max(1, ms / g_divisor.load());
}

long long NetNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

NetTimeScaleScope::NetTimeScaleScope(int divisor) : m_previous(g_divisor.load()) {
    g_divisor.store(std::max(1, divisor));
}

NetTimeScaleScope::~NetTimeScaleScope() {
    g_divisor.store(m_previous);
}

}  // namespace yrk
