#pragma once

#include <cstdint>

namespace platform {

// Milliseconds on a steady clock since an arbitrary start, like the system tick counter.
std::uint32_t TickCountMs();

// Waits on the steady clock without running any message loop.
void BusyWaitMs(int ms);

}  // namespace platform
