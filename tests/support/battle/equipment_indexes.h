#pragma once

#include "platform/core/random.h"

namespace support {

// The stream the combat rules draw from.
inline constexpr auto kCrt = platform::RandomStream::Crt;

// Missile weapons, by their index in the missile table.
inline constexpr int kLongBow = 8;
inline constexpr int kEarlyHvyGun = 12;

// Melee weapons, by their index in the melee table.
inline constexpr int kPike = 8;
inline constexpr int kLightLance = 12;

}  // namespace support
