#include "turns/turn_flags.h"

#include "battle/game_state.h"

namespace yrk {

std::uint8_t segmentEnding = 0;
std::uint8_t inputOn = 1;

bool IsOpponentNetSegment() {
    return netPlay.NetState != 0 && netPlay.ownSide != ActiveSide;
}

}  // namespace yrk
