/*
 * Passes net-play time queries straight to the platform clock, adding no offset.
 */
#include "turns/netplay/net_timing.h"

#include "platform/core/clock.h"

namespace yrk {

long long NetNowMs() {
    return platform::SteadyNowMs();
}

}  // namespace yrk
