#pragma once

#include "battle/event_log.h"

#include <array>
#include <functional>
#include <mutex>
#include <string>

namespace yrk {

class NetPlayWindow;

// Guards netPlay.netMessageQueue and netPlay.peerIP between the server's connection threads and
// the main thread.
extern std::mutex netQueueLock;

// The lines shown when a net game starts, one chosen at random.
extern const std::array<const char*, 6> netTaunts;

// The installed NetPlay window; throws std::logic_error when none is installed.
NetPlayWindow& NetPlayForm();

// While alive, NetPlayForm() is the given window.
class NetPlayWindowScope {
public:
    explicit NetPlayWindowScope(NetPlayWindow& window);
    ~NetPlayWindowScope();
    NetPlayWindowScope(const NetPlayWindowScope&) = delete;
    NetPlayWindowScope& operator=(const NetPlayWindowScope&) = delete;

private:
    NetPlayWindow* m_previous;
};

// netPlay back at its defaults (off, port 12001, empty queue), then the local address.
void ResetNetPlayState();
// Fills hostName and ownIP from the machine's name: 0, or the look-up's error code with the
// values kept.
int ReadLocalHostAddress();

// Net play is on and this machine's side is on the move.
bool IsOwnNetSegment();

// peerIP read under netQueueLock.
std::string NetPeerAddress();

// Whether the opponent's game file is awaited now (net game running, the opponent on the move),
// kept for the connection threads; run on the main thread whenever that may change.
void RefreshAwaitedFile();
// The address a game file is awaited from, empty when none is; any thread.
std::string AwaitedFileSender();

// Empties the message queue and expects the opponent's events from sequence 0 again.
void ClearNetQueue();

// Sends the game file at path to the opponent: 1 when written, else 0.
int SendGameFile(const std::string& path);
// Mirrors one event: [sequence, type, p1..p6, sound, delay, line] and its text, then the
// event pause.
void SendReplayEvent(const replay_info_struct& event, int sequence);
// Sends [101, unit].
void SendUnitSelection(int unit);
// Asks the opponent for the event of the sequence again: [200, sequence].
void RequestEventResend(int sequence);
// Sends the event of the sequence again when eventList still holds it.
void ResendReplayEvent(int sequence);

// The NetPlay window shows a started game with one of the taunts.
void ShowNetGameStarted(NetPlayWindow& window);
// Net play ends: the opponent is forgotten, the battle is cleared, the splash shown, the controls
// reset.
void EndNetPlay();
// The opponent's name and address, the sequence numbers, the miss count and the queue are
// cleared.
void ForgetOpponent();
// The net battle has ended on this machine: net play is off, the finished battle stays shown.
void FinishNetBattle();

// What each machine derives from the battle (zones of control, every battle group's figures and
// leader) computed anew, so that both machines of a net game hold the same around a hand-over.
void RefreshDerivedBattleState();

// While alive, the function runs each time this machine holds the net battle as the opponent's
// machine holds it: when it has handed its segment over and waits, and when its own segment has
// begun from the opponent's hand-over (before the segment's checks).
class NetBattleWatchScope {
public:
    explicit NetBattleWatchScope(std::function<void()> watch);
    ~NetBattleWatchScope();
    NetBattleWatchScope(const NetBattleWatchScope&) = delete;
    NetBattleWatchScope& operator=(const NetBattleWatchScope&) = delete;

private:
    std::function<void()> m_previous;
};
// Runs the installed watch, if any.
void WatchNetBattle();

// The event log's link to net play: in one's own net segment (net play on and this machine's
// side on the move) events and unit selections ([101, unit]) are mirrored.
NetPlayLink& NetPlayEventLink();

}  // namespace yrk
