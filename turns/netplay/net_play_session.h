#pragma once

#include "battle/state/event_log.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_send_queue.h"

#include <array>
#include <functional>
#include <mutex>
#include <string>

namespace yrk {

class NetPlayWindow;
class WindowServices;

// Guards netPlay.netMessageQueue, netPlay.peerIP, peerWire and hostAddress between the server's
// connection threads and the main thread.
extern std::mutex netQueueLock;

// Where this machine's part of setting a game up stands (main thread): the joiner's hello or
// the host's game setup on its way, and how often a received battle that could not be restored
// has been asked for again.
struct NetHandshake {
    bool helloOnItsWay = false;
    bool setupOnItsWay = false;
    int fileRequests = 0;
    // A host that closed the hello without a word may speak the plain wire: its setup is awaited
    // until then (steady-clock milliseconds), and the hello counts as not answered after it.
    long long setupDueMs = 0;
    // When the set-up under way is given up unless it is through (steady-clock milliseconds; 0
    // none): on the host from the setup delivered to the start message, on the joiner from the
    // hello delivered to the setup.
    long long setUpByMs = 0;
};
extern NetHandshake netHandshake;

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
// The opponent as messages go to it: its address, port and wire.
NetPeer OpponentPeer();
// Sets the opponent's address and wire under netQueueLock.
void SetOpponent(const std::string& address, NetWire wire);
// The opponent's wire, read under netQueueLock.
NetWire NetOpponentWire();
// Sets the game's token under netQueueLock (empty: none agreed).
void SetGameToken(const std::string& token);
// The one address messages are taken from: the opponent's once known, before that on the
// joining machine the address its hello reached; empty while any may come. Any thread.
std::string ExpectedSender();

// Whether the opponent's game file is awaited now (net game running, the opponent on the move),
// kept for the connection threads; run on the main thread whenever that may change.
void RefreshAwaitedFile();
// The net game ends on this machine and its battle stays: net play is off, the battle's reports
// and Save Battle As stay open, and the battle can be saved and played on at one machine.
void EndNetGameKeepingBattle();
// Whom a game file is awaited from, an empty address when none is; any thread.
NetFileSender AwaitedFileSender();
// Whether the host awaits the joiner's start message: from taking its hello until the start
// comes or the set-up is given up. Set on the main thread; read under netQueueLock.
void SetStartAwaited(bool awaited);
bool StartAwaited();

// Empties the message queue and expects the opponent's events from sequence 0 again.
void ClearNetQueue();
// The same at a hand-over or the battle's end, but the text messages not yet taken (the
// opponent's chat, a leave) stay in the queue, in order, to be taken after it.
void ClearNetQueueButText();

// Sends the game file at path to the opponent: 1 when on its way, else 0.
int SendGameFile(const std::string& path, NetSendDone done = {});
// Hands this machine's segment over: the battle is tested for its end (FindBattleOver, whose
// rule effects and draws are thus made once, here) and saved to the net game file and sent; what
// the test found is returned, for the caller to end the battle by. An answering opponent takes
// the segment it begins as begun here: unless the battle ends, that side's segment-start reset
// runs here and the battle is tested again as the opponent will test it, before it is written,
// so that both machines hold one battle from the hand-over on. The outcome comes later
// (NetTimerTick). Delivered to a plain opponent, which begins its segment by the reset itself,
// this machine runs the same reset. Not delivered, the player is asked to try again; when the
// player gives up, the segment stays open on this machine and End Turn hands it over again.
BattleOverFinding HandOverSegment(WindowServices& form);
// End Turn while the hand-over has not reached the opponent: it is tried again.
void RetryHandOver(WindowServices& form);
// The last hand-over sent again when the opponent, waiting, asks for it.
void ResendHandOver();
// A hand-over file is on its way and its outcome not yet told: the opponent's messages wait,
// since the segment they belong to begins here only with that outcome.
bool HandOverOnItsWay();
// Says at each quarter of a game file (a hand-over) on its way how much of it the opponent has
// taken.
void ShowHandOverProgress(NetPlayWindow& window);

// While alive, the segment that begins next was begun on the opponent's machine before it
// handed the battle over (when begun is true): its segment-start reset is not run again here.
class SegmentBegunThereScope {
public:
    explicit SegmentBegunThereScope(bool begun);
    ~SegmentBegunThereScope();
    SegmentBegunThereScope(const SegmentBegunThereScope&) = delete;
    SegmentBegunThereScope& operator=(const SegmentBegunThereScope&) = delete;
};
// Whether the segment beginning now was begun so; once.
bool TakeSegmentBegunByOpponent();
// Mirrors one event: [sequence, type, p1..p6, sound, delay, line] and its text, then the
// event pause.
void SendReplayEvent(const replay_info_struct& event, int sequence);
// Sends [101, unit].
void SendUnitSelection(int unit);
// Asks the opponent for the event of the sequence again: [200, sequence].
void RequestEventResend(int sequence);
// Sends the event of the sequence again when eventList still holds it.
void ResendReplayEvent(int sequence);

// Lines of the set-up under way (that the joiner called again, that a call was not taken) that
// stay when the set-up empties the message list, until the game has begun; forgotten with the
// opponent.
void AddSetUpNote(NetPlayWindow& window, const std::string& line);
// The message list emptied but for the set-up's notes.
void ClearMessagesButSetUpNotes(NetPlayWindow& window);
// The NetPlay window shows a started game, after the set-up's notes, with one of the taunts.
void ShowNetGameStarted(NetPlayWindow& window);
// Net play ends: the opponent is forgotten, the battle is cleared, the splash shown, the controls
// reset.
void EndNetPlay();
// The opponent's name, address, wire and token, the hello's address, a hand-over not delivered,
// the set-up's state and notes (unless kept, for a set-up that begins anew with its own joiner),
// the sequence numbers, the miss count and the queue are cleared.
void ForgetOpponent(bool keepSetUpNotes = false);
// The net battle has ended on this machine: net play is off, the finished battle stays shown, and
// the opponent's chat still waiting in the queue is shown yet.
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
