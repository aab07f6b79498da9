#pragma once

#include <gtest/gtest.h>

namespace support {

// Succeeds when every unit on the map and its hex name each other and no hex holds two units;
// use as EXPECT_TRUE(UnitsAndHexesAgree()) after every order or segment.
::testing::AssertionResult UnitsAndHexesAgree();

// Succeeds when every hex's zones of control are those a fresh computation gives (which it then
// leaves on the map); else names the first hexes that differ.
::testing::AssertionResult ZonesOfControlAreFresh();

}  // namespace support
