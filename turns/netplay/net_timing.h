#pragma once

namespace yrk {

// A net-play time limit in milliseconds as it applies now: the limit itself, or a share of it
// while a test shortens every limit by one divisor (a slow link is then simulated as
// proportionally faster, with the same ratio of transfer time to limit).
int ScaledNetMs(int ms);
// Milliseconds on the steady clock since an arbitrary start.
long long NetNowMs();

// Test seam: while alive, every net-play time limit is divided by the divisor (at least 1).
class NetTimeScaleScope {
public:
    explicit NetTimeScaleScope(int divisor);
    ~NetTimeScaleScope();
    NetTimeScaleScope(const NetTimeScaleScope&) = delete;
    NetTimeScaleScope& operator=(const NetTimeScaleScope&) = delete;

private:
    int m_previous;
};

}  // namespace yrk
