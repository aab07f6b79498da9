/*
 * Compares live net and turn state, caching nothing.
 */
#include "turns/turn_flags.h"

#include "battle/state/game_state.h"

namespace yrk {

bool IsOpponentNetSegment() {
    // NetState 0 yields false whatever ownSide holds.
    return netPlay.NetState != 0 && netPlay.ownSide != ActiveSide;
}

}  // namespace yrk
