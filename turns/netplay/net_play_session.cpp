#include "turns/netplay/net_play_session.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/net_play_records.h"
#include "battle/sight.h"
#include "battle/window_services.h"
#include "platform/core/host_lookup.h"
#include "platform/core/random.h"
#include "turns/netplay/net_play_send.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace yrk {
namespace {

NetPlayWindow* g_netPlayWindow = nullptr;
std::function<void()> g_netBattleWatch;
bool g_fileAwaited = false;  // under netQueueLock

constexpr int kSelectionControl = 101;
constexpr int kResendControl = 200;

class EventMirror : public NetPlayLink {
public:
    bool NetGameOn() override { return netPlay.NetState != 0; }
    // Replayed and mirrored events stay on this machine.
    bool IsOwnNetSegment() override { return !replayRunning && yrk::IsOwnNetSegment(); }
    void SendReplayEvent(const replay_info_struct& event, int sequence) override {
        yrk::SendReplayEvent(event, sequence);
    }
    void SendUnitSelection(int unit) override { yrk::SendUnitSelection(unit); }
};

}  // namespace

std::mutex netQueueLock;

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

NetPlayWindowScope::NetPlayWindowScope(NetPlayWindow& window) : m_previous(g_netPlayWindow) {
    g_netPlayWindow = &window;
}

NetPlayWindowScope::~NetPlayWindowScope() {
    g_netPlayWindow = m_previous;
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

void RefreshAwaitedFile() {
    const bool awaited = netPlay.NetState == 3 && !IsOwnNetSegment();
    const std::lock_guard<std::mutex> lock(netQueueLock);
    g_fileAwaited = awaited;
}

std::string AwaitedFileSender() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    return g_fileAwaited ? netPlay.peerIP : std::string();
}

void ClearNetQueue() {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.netMessageQueue.clear();
    }
    netPlay.expectedSequence = 0;
}

int SendGameFile(const std::string& path) {
    return SendFileMessage(NetPlayForm(), NetPeerAddress(), netPlay.peerPort, path);
}

void SendReplayEvent(const replay_info_struct& event, int sequence) {
    std::vector<int> ints = {sequence, event.eventType};
    ints.insert(ints.end(), event.params.begin(), event.params.end());
    ints.insert(ints.end(), {event.soundId, event.delay, event.infoLine});
    PostEventMessage(NetPeerAddress(), netPlay.peerPort, ints, event.text);
    if (netPlay.eventPauseMs != 0) {
        GameWindow().DelayMs(netPlay.eventPauseMs);
    }
}

void SendUnitSelection(int unit) {
    PostIntMessage(NetPeerAddress(), netPlay.peerPort, {kSelectionControl, unit});
}

void RequestEventResend(int sequence) {
    PostIntMessage(NetPeerAddress(), netPlay.peerPort, {kResendControl, sequence});
}

void ResendReplayEvent(int sequence) {
    if (sequence >= 0 && static_cast<std::size_t>(sequence) < eventList.size()) {
        SendReplayEvent(eventList[static_cast<std::size_t>(sequence)], sequence);
    }
}

void ShowNetGameStarted(NetPlayWindow& window) {
    window.ShowGameStartedControls();
    window.ClearMessages();
    const int taunt = platform::RandomBelow(platform::RandomStream::Crt, 6);
    window.AddMessageLine(netTaunts.at(static_cast<std::size_t>(taunt)));
}

void ForgetOpponent() {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.peerIP.clear();
    }
    netPlay.peerName.clear();
    netPlay.peerPort = netPlay.port;
    ClearNetQueue();
    netPlay.missCount = 0;
}

void FinishNetBattle() {
    netPlay.NetState = 0;
    netPlay.waitingForOpponent = 0;
    ClearNetQueue();
    netPlay.missCount = 0;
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
    if (g_netBattleWatch) {
        g_netBattleWatch();
    }
}

NetPlayLink& NetPlayEventLink() {
    static EventMirror mirror;
    return mirror;
}

}  // namespace yrk
