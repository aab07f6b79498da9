#pragma once

#include "tests/support/battle/battle_fixture.h"

#include <memory>

namespace support {

// The largest battle: a 160 x 90 map with scattered woods and 200 units a side in 20 groups of
// ten (every third a missile unit), the armies 30 columns apart; West's groups alternate between
// attacking and defending. Turn 1 of 30, West first and on the move, default standing orders,
// army break points 30 and army morale 60 at the start; who plays which side is left to the caller.
std::unique_ptr<BattleFixture> LargestBattle();

}  // namespace support
