#pragma once

#include <cstdint>

namespace yrk {

// The flags of the turn sequence that the game window reads to decide what it draws and what a
// click does.
extern std::uint8_t segmentEnding;  // 1 while a segment ends
extern std::uint8_t inputOn;        // 1 while the player may give orders on the map

// The computer opponent's state.
struct aiTurnState_struct {
    std::uint8_t aiRunning = 0;  // 1 while the computer plays its segment
};
extern aiTurnState_struct aiTurnState;

// The net-play record, as far as the window reads it.
struct net_play_struct {
    int NetState = 0;  // 0 off, 1 set-up, 2 set-up sent, 3 playing, -7 opponent left
    std::uint8_t isHost = 0;
    std::uint8_t waitingForOpponent = 0;  // 1 while the opponent's segment is awaited
    int ownSide = 1;
};
extern net_play_struct netPlay;

// Net play is on and the side on the move is the opponent's.
bool IsOpponentNetSegment();

}  // namespace yrk
