/*
 * Runs a net game's session on this machine: it holds who the opponent is, passes the battle over
 * at the end of a segment and mirrors events while this side moves. HandOverSegment marks the
 * hand-over pending, tests the battle for its end, then writes and sends the file; the send's
 * callback later clears the mark or asks the player to retry. Fields shared with the connection
 * threads are read and set under netQueueLock, while the hand-over flags and set-up notes are used
 * without it. ForgetOpponent, FinishNetBattle and EndNetPlay take the session down to different
 * depths.
 */
#include "turns/netplay/net_play_session.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/rules/sight.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"
#include "platform/core/host_lookup.h"
#include "platform/core/paths.h"
#include "platform/core/safe_file_set.h"
#include "platform/core/random.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_play_send.h"
#include "turns/segment_checks.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace yrk {
namespace {

NetPlayWindow* g_netPlayWindow = nullptr;
std::function<void()> g_netBattleWatch;
bool g_fileAwaited = false;        // under netQueueLock
bool g_startAwaited = false;       // under netQueueLock
bool g_handOverWritten = false;    // the pending hand-over's file is written
bool g_handOverOnItsWay = false;   // a hand-over file is sent and its outcome not yet told
int g_handOverGeneration = 0;      // of the send queue when it was sent
long long g_shownFileJob = 0;      // the send of a game file whose progress is being shown
std::size_t g_shownQuarters = 0;   // how many of its quarters were said
bool g_segmentBegunHere = false;   // the handed-over battle holds the opponent's segment start
bool g_segmentBegunThere = false;  // the received battle holds this machine's segment start
// Filled by AddSetUpNote and shown again after each emptying of the list, until the game starts or
// the opponent is forgotten without keeping them.
std::vector<std::string> g_setUpNotes;

void AskAgainOrKeepSegmentOpen();

// The hand-over file goes to the opponent; its outcome decides what follows.
void SendHandOverFile() {
    // Set before the send is queued; the callback clears it, or the branch below when nothing
    // could be queued.
    g_handOverOnItsWay = true;
    g_handOverGeneration = netSendQueue().generation();
    const int queued = SendGameFile(netPlay.lastFilePath, [](const NetSendResult& result) {
        g_handOverOnItsWay = false;
        // Still pending means this is the first delivery of this hand-over. A file sent again by
        // ResendHandOver finds the mark at 0, so its delivery must not reset the side or start the
        // watch a second time.
        const bool first = netPlay.handOverPending != 0;
        if (result.delivered) {
            netPlay.handOverPending = 0;
            // A battle that has ended changes no more.
            if (first && netPlay.NetState == 3 && gameSettings.BattleState == 1) {
                if (!g_segmentBegunHere) {
                    // A plain opponent begins its segment by the same reset, with draws of its
                    // own.
                    ResetSideForSegment(GameWindow(), ActiveSide);
                }
                if (netPlay.expectedSequence == 0) {
                    KeepBattleAsHandedOver();  // nothing of the opponent's segment mirrored yet
                }
                WatchNetBattle();
            }
            return;
        }
        // With nothing pending and no running net game, a failed send is dropped without a
        // question.
        if (first || netPlay.NetState == 3) {
            AskAgainOrKeepSegmentOpen();
        }
    });
    // Nothing was queued, so the callback above will not run. The question goes through the
    // queue's finished list and is asked from runFinished, not in the middle of the caller's work.
    if (queued == 0) {
        g_handOverOnItsWay = false;
        netSendQueue().tellLater([](const NetSendResult&) { AskAgainOrKeepSegmentOpen(); });
    }
}

// The battle written to the net game file and sent.
void WriteAndSendHandOver(WindowServices& form) {
    // Remembered so that RetryHandOver can send the same file again and writes the battle anew
    // only when this save failed.
    g_handOverWritten = form.SaveGame(2) != 0;
    if (g_handOverWritten) {
        SendHandOverFile();
    } else {
        // Asked once the segment's end is through, like a send that fails.
        netSendQueue().tellLater([](const NetSendResult&) { AskAgainOrKeepSegmentOpen(); });
    }
}

// This machine's segment has ended but the opponent does not have it: End Turn hands it over.
void KeepSegmentOpen(WindowServices& form) {
    // Undoes the waiting state that RetryHandOver sets. handOverPending stays as it is, which is
    // how a later try still counts as the first delivery.
    ForgetBattleAsHandedOver();
    form.SetControlPanelVisible(true);
    netPlay.waitingForOpponent = 0;
    SelectUnit(form, -1, 0);
    form.DisableBattleGroupButtons(1);
    form.SetButtonEnabled(BattleButton::SB_NxtUnt, false);
    form.EnableTurnButtons(1);
    form.SetBusyCursor(false);
    NetPlayForm().AddMessageLine(">The battle was not handed over; End Turn sends it again.");
}

void AskAgainOrKeepSegmentOpen() {
    WindowServices& form = GameWindow();
    if (form.SetupMessage("The battle could not be handed over to the opponent.", "NetPlay",
                          "Retry", "Cancel", "") == 1) {
        // A pending hand-over goes through RetryHandOver, which also puts the controls back to
        // waiting and rewrites a file that was not saved. A resend of a delivered one needs only
        // the file.
        if (netPlay.handOverPending != 0) {
            RetryHandOver(form);
        } else {
            SendHandOverFile();
        }
        return;
    }
    // A battle that has ended has no segment to keep open.
    if (netPlay.handOverPending != 0 && netPlay.NetState == 3 && gameSettings.BattleState == 1) {
        KeepSegmentOpen(form);
    }
}

constexpr int kSelectionControl = 101;
constexpr int kResendControl = 200;

class EventMirror : public NetPlayLink {
public:
    // In this class the calls carry yrk:: where a member has the same name; without it the member
    // would call itself without end.
    bool NetGameOn() override { return netPlay.NetState != 0; }
    // Replayed and mirrored events stay on this machine.
    bool IsOwnNetSegment() override { return !replayRunning && yrk::IsOwnNetSegment(); }
    void SendReplayEvent(const replay_info_struct& event, int sequence) override {
        yrk::SendReplayEvent(event, sequence);
    }
    void SendUnitSelection(int unit) override { yrk::SendUnitSelection(unit); }
};

}  // namespace

// Not recursive: a function that locks it must not be called with it held. Hence the inner blocks
// that release it before the next call.
std::mutex netQueueLock;
NetHandshake netHandshake;

// ShowNetGameStarted draws its index below a literal 6, so a change in the number of lines has to
// be made there too.
const std::array<const char*, 6> netTaunts = {
    "To whom God will, there be the victory.",
    "I will kill thee a hundred and fifty ways.",
    "We are ready to try our fortunes To the last man.",
    "I'll fight, till from my bones my flesh be hacked.",
    "Once more unto the breach, dear friend, once more!",
    "It is easy to be brave behind a fire, I mean a castle wall.",
};

NetPlayWindow& NetPlayForm() {
    if (g_netPlayWindow == nullptr) {
        throw std::logic_error("No NetPlay window is installed.");
    }
    return *g_netPlayWindow;
}

// The window is not owned and has to outlive the scope. Scopes may nest, provided they end in the
// reverse order of their making.
NetPlayWindowScope::NetPlayWindowScope(NetPlayWindow& window) : m_previous(g_netPlayWindow) {
    g_netPlayWindow = &window;
}

NetPlayWindowScope::~NetPlayWindowScope() {
    g_netPlayWindow = m_previous;
}

void SetGameToken(const std::string& token) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    netPlay.gameToken = token;
}

SegmentBegunThereScope::SegmentBegunThereScope(bool begun) {
    g_segmentBegunThere = begun;
}

// Clears the flag and does not bring back an earlier value, so these scopes are not meant to nest.
SegmentBegunThereScope::~SegmentBegunThereScope() {
    g_segmentBegunThere = false;
}

bool TakeSegmentBegunByOpponent() {
    // Reading clears the flag, so a second segment start within the same scope gets false and runs
    // its own reset.
    return std::exchange(g_segmentBegunThere, false);
}

void ShowHandOverProgress(NetPlayWindow& window) {
    const NetSendProgress progress = netSendQueue().progress();
    // The total is tested before it is used as a divisor below.
    if (!progress.file || progress.total == 0) {
        return;
    }
    // Jobs are numbered from 1, so the initial 0 matches none and the first file starts its count
    // afresh.
    if (progress.job != g_shownFileJob) {
        g_shownFileJob = progress.job;
        g_shownQuarters = 0;
    }
    // Whole quarters by integer division: 250 of 1000 bytes gives 1, 600 gives 2. A jump from 100
    // to 600 therefore says one line, not two, and the complete file says none, since the test
    // below wants taken under total.
    const std::size_t quarter = progress.taken * 4 / progress.total;
    if (progress.taken < progress.total && quarter > g_shownQuarters) {
        g_shownQuarters = quarter;
        window.AddMessageLine(BattleProgressLine("Sent", progress.taken, progress.total));
    }
}

void ResetNetPlayState() {
    netPlay.NetState = 0;
    netPlay.ownIP.clear();
    netPlay.hostName.clear();
    netPlay.displayName.clear();
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.peerIP.clear();
        netPlay.netMessageQueue.clear();
    }
    netPlay.lastFilePath.clear();
    netPlay.port = 12001;
    netPlay.peerPort = 12001;
    netPlay.draining = 0;
    netPlay.clientConnected = 0;
    netPlay.eventPauseMs = 5;
    // A net game file cut short by a program that ended leaves its temporary behind.
    platform::RecoverInterruptedSaves(platform::ProgramPath("saved games"));
    ReadLocalHostAddress();
}

int ReadLocalHostAddress() {
    return platform::LookUpLocalHost(netPlay.hostName, netPlay.ownIP);
}

bool IsOwnNetSegment() {
    return netPlay.NetState != 0 && netPlay.ownSide == ActiveSide;
}

std::string NetPeerAddress() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    return netPlay.peerIP;
}

// Address and wire are copied under one lock, so a message cannot go to a new address with the old
// opponent's wire.
NetPeer OpponentPeer() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    return {netPlay.peerIP, netPlay.peerPort, netPlay.peerWire};
}

void SetOpponent(const std::string& address, NetWire wire) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    netPlay.peerIP = address;
    netPlay.peerWire = wire;
}

std::string ExpectedSender() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    if (!netPlay.peerIP.empty()) {
        return netPlay.peerIP;
    }
    return netPlay.isHost == 0 ? netPlay.hostAddress : std::string();
}

void RefreshAwaitedFile() {
    // Worked out before the lock is taken, from main-thread state; the connection threads see only
    // the resulting flag.
    const bool awaited = netPlay.NetState == 3 && !IsOwnNetSegment();
    const std::lock_guard<std::mutex> lock(netQueueLock);
    g_fileAwaited = awaited;
}

NetFileSender AwaitedFileSender() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    // Flag, address, wire and token are read under one lock, so a connection thread judges a file
    // by values that belong together.
    return g_fileAwaited ? NetFileSender{netPlay.peerIP, netPlay.peerWire, netPlay.gameToken}
                         : NetFileSender{};
}

void SetStartAwaited(bool awaited) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    g_startAwaited = awaited;
}

bool StartAwaited() {
    // Takes no lock itself, unlike its neighbours: holding netQueueLock is up to the caller.
    return g_startAwaited;
}

NetWire NetOpponentWire() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    return netPlay.peerWire;
}

void ClearNetQueue() {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.netMessageQueue.clear();
    }
    netPlay.expectedSequence = 0;
}

void ClearNetQueueButText() {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        // Only text that is still ready survives, in its old order. A queue of an event, a ready
        // text and a text in another state keeps just the ready one.
        std::erase_if(netPlay.netMessageQueue, [](const net_play_data_struct& e) {
            return e.msgState != NetMsgReady || e.msgType != NetMsgText;
        });
    }
    netPlay.expectedSequence = 0;
}

int SendGameFile(const std::string& path, NetSendDone done) {
    return SendFileMessage(OpponentPeer(), path, std::move(done));
}

BattleOverFinding HandOverSegment(WindowServices& form) {
    // Set before the file is sent, because the send's callback reads it to tell a first delivery
    // from a resend.
    netPlay.handOverPending = 1;
    RefreshDerivedBattleState();
    BattleOverFinding over = FindBattleOver(form);
    // Only an opponent known to answer gets its segment begun here. For a plain or unknown wire
    // the reset waits for the delivery, in SendHandOverFile's callback.
    g_segmentBegunHere = over.code == 0 && NetOpponentWire() == NetWire::Answered;
    if (g_segmentBegunHere) {
        ResetSideForSegment(form, ActiveSide);
        RefreshDerivedBattleState();
        // The opponent tests the battle it begins its segment with for its end, as it is here.
        over = FindBattleOver(form);
        // An end found only after the reset withdraws the mark; the finding returned is then this
        // second one.
        g_segmentBegunHere = over.code == 0;
    }
    WriteAndSendHandOver(form);
    // Returned before the file's outcome is known; delivery or failure is told later through the
    // queue.
    return over;
}

void RetryHandOver(WindowServices& form) {
    // After the battle's end the net state is no longer 3, and a retry then sends the file without
    // touching the controls.
    if (netPlay.NetState == 3) {
        form.SetControlPanelVisible(false);
        netPlay.waitingForOpponent = 1;
        form.EnableTurnButtons(0);  // on again when the send fails or the opponent's segment ends
    }
    // The end test and the segment reset are not repeated: HandOverSegment has already made their
    // draws, and running them again would change the battle.
    if (g_handOverWritten) {
        SendHandOverFile();
    } else {
        WriteAndSendHandOver(form);
    }
}

bool HandOverOnItsWay() {
    // When the queue forgets its outcomes or stops, the callback never runs and the flag stays
    // set. The raised generation then makes this false, so the opponent's messages do not wait for
    // ever.
    return g_handOverOnItsWay && g_handOverGeneration == netSendQueue().generation();
}

void ResendHandOver() {
    // A hand-over still pending is left out, since its own callback and the player's retry deal
    // with it.
    if (netPlay.NetState == 3 && !IsOwnNetSegment() && netPlay.handOverPending == 0 &&
        !netPlay.lastFilePath.empty()) {
        SendHandOverFile();
    }
}

void SendReplayEvent(const replay_info_struct& event, int sequence) {
    // With six parameters the message holds 11 integers: two in front, the six, then three. The
    // receiver finds them by position, so the order is fixed.
    std::vector<int> ints = {sequence, event.eventType};
    ints.insert(ints.end(), event.params.begin(), event.params.end());
    ints.insert(ints.end(), {event.soundId, event.delay, event.infoLine});
    SendEventMessage(OpponentPeer(), ints, event.text);
    // A pause of 0 sends events back to back; ResetNetPlayState sets 5.
    if (netPlay.eventPauseMs != 0) {
        GameWindow().DelayMs(netPlay.eventPauseMs);
    }
}

void SendUnitSelection(int unit) {
    SendIntMessage(OpponentPeer(), {kSelectionControl, unit});
}

void RequestEventResend(int sequence) {
    SendIntMessage(OpponentPeer(), {kResendControl, sequence});
}

void ResendReplayEvent(int sequence) {
    // The sequence is the event's index in eventList. With 40 events, 0 to 39 are sent again,
    // while 40 or a negative number is passed over without a reply.
    if (sequence >= 0 && static_cast<std::size_t>(sequence) < eventList.size()) {
        SendReplayEvent(eventList[static_cast<std::size_t>(sequence)], sequence);
    }
}

void AddSetUpNote(NetPlayWindow& window, const std::string& line) {
    g_setUpNotes.push_back(line);
    window.AddMessageLine(line);
}

void ClearMessagesButSetUpNotes(NetPlayWindow& window) {
    window.ClearMessages();
    for (const std::string& line : g_setUpNotes) {
        window.AddMessageLine(line);
    }
}

void ShowNetGameStarted(NetPlayWindow& window) {
    window.ShowGameStartedControls();
    ClearMessagesButSetUpNotes(window);
    // Forgotten only after they were shown once more, so a later emptying of the list does not
    // bring them back.
    g_setUpNotes.clear();
    const int taunt = platform::RandomBelow(platform::RandomStream::Crt, 6);
    // at() throws if the index drawn lies outside the array.
    window.AddMessageLine(netTaunts.at(static_cast<std::size_t>(taunt)));
}

void ForgetOpponent(bool keepSetUpNotes) {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.peerIP.clear();
        netPlay.peerWire = NetWire::Unknown;
        netPlay.hostAddress.clear();
        netPlay.gameToken.clear();
        g_startAwaited = false;
    }
    // The lock is released by now; ClearNetQueue below takes it itself and would otherwise block
    // on this same thread.
    netPlay.peerName.clear();
    netPlay.peerPort = netPlay.port;
    netPlay.handOverPending = 0;
    netHandshake = NetHandshake();
    if (!keepSetUpNotes) {
        g_setUpNotes.clear();
    }
    ClearNetQueue();
    netPlay.missCount = 0;
}

// Leaves the opponent's address and handOverPending alone, so the last hand-over of a finished
// battle can still be delivered or tried again.
void FinishNetBattle() {
    netPlay.NetState = 0;
    netPlay.waitingForOpponent = 0;
    ClearNetQueueButText();
    netPlay.missCount = 0;
}

void EndNetGameKeepingBattle() {
    FinishNetBattle();
    WindowServices& form = GameWindow();
    form.ResetBattleControls(1);
    form.SetButtonEnabled(BattleButton::SaveBattleAs, true);
}

void EndNetPlay() {
    netPlay.NetState = 0;
    netPlay.waitingForOpponent = 0;
    ForgetOpponent();
    ClearBattleData();
    WindowServices& form = GameWindow();
    form.ShowSplash();
    form.ResetBattleControls(0);
}

// HandOverSegment runs this before the end test and again after the reset, so that the battle is
// written with figures taken after its last change.
void RefreshDerivedBattleState() {
    ComputeZonesOfControl();
    for (int group = 0; group < static_cast<int>(battleGroupList.size()); ++group) {
        UpdateBattleGroupStats(group, false, false);
    }
}

NetBattleWatchScope::NetBattleWatchScope(std::function<void()> watch)
    : m_previous(std::move(g_netBattleWatch)) {
    g_netBattleWatch = std::move(watch);
}

NetBattleWatchScope::~NetBattleWatchScope() {
    g_netBattleWatch = std::move(m_previous);
}

void WatchNetBattle() {
    // Calling an empty std::function would throw, and having no watch installed is a normal state.
    if (g_netBattleWatch) {
        g_netBattleWatch();
    }
}

NetPlayLink& NetPlayEventLink() {
    // Made at the first call and kept until the program ends, so the reference stays valid for
    // whoever holds it.
    static EventMirror mirror;
    return mirror;
}

}  // namespace yrk
