#pragma once

#include "tests/support/core/scripted_random.h"

namespace support {

// The draw (1..100 against the unit's morale) of a morale check that any morale passes, and one
// that a morale below 100 fails.
inline constexpr ScriptedRandom::Draw kMoralePass{100, 0};
inline constexpr ScriptedRandom::Draw kMoraleFail{100, 99};

}  // namespace support
