#pragma once

#include "battle/game_state.h"
#include "battle/net_play_records.h"

#include <cstdint>

namespace yrk {

// The flags of the turn sequence that the game window reads to decide what it draws and what a
// click does.
extern std::uint8_t segmentEnding;  // 1 while a segment ends
extern std::uint8_t inputOn;        // 1 while the player may give orders on the map

// Net play is on and the side on the move is the opponent's.
bool IsOpponentNetSegment();

}  // namespace yrk
