#pragma once

#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"

#include <cstdint>

namespace yrk {

// Net play is on and the side on the move is the opponent's.
bool IsOpponentNetSegment();

}  // namespace yrk
