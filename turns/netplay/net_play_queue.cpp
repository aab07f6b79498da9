#include "turns/netplay/net_play_queue.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/files/preferences.h"
#include "battle/files/saved_game.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"
#include "platform/core/paths.h"
#include "platform/core/tcp.h"
#include "turns/battle_over.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_play_session.h"
#include "turns/netplay/net_send_queue.h"
#include "turns/netplay/net_timing.h"
#include "turns/segment_replay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace yrk {
namespace {

constexpr int kLeftGame = -7;
constexpr int kMissesBeforeResend = 100;
constexpr int kNotHandled = 2;
constexpr long kMaxStrangerMessages = 64;
constexpr int kMaxBattleRequests = 2;
// [300, 0]: send the last hand-over again (this program's control; a plain peer ignores it).
constexpr int kNetCtlResendFile = 300;

int HandleQueuedElement(net_play_data_struct& element);
void TakeOpponentSegmentEnd();

// The opponent's game file at the index is taken: it leaves the queue with what came before it.
void DropUpToTheFile(std::size_t index) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    std::vector<net_play_data_struct>& queue = netPlay.netMessageQueue;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(index + 1));
}

// Lines of the connection threads for the message list, and notes of the set-up, taken by the
// main thread.
std::vector<std::string> g_pendingLines;
std::vector<std::string> g_pendingNotes;
// Under netQueueLock: the joiner heard its own hello; the addresses of the calls the host did not
// take during the set-up or the game under way that its player has been told of; when the host
// gives that set-up up (0 while its setup is on its way).
bool g_ownCallHeard = false;
std::set<std::string> g_refusedCallersTold;
long long g_setUpGivenUpAtMs = 0;
// Main thread: how many holds keep the opponent's segment end waiting.
int g_segmentEndHolds = 0;

std::string PayloadOf(const std::string& text) {
    return text.size() > 6 ? text.substr(6) : std::string();
}

bool IsTextOf(const net_play_data_struct& element, NetTextCode code) {
    return element.msgType == NetMsgText && TextCodeOf(element.msgText) == code;
}

// Under netQueueLock: whether the element comes from the opponent's own game as far as the
// token tells. Once a token is agreed, an answering sender's message must carry it; a message
// without one passes only while the opponent may speak the plain wire, which carries none.
bool CarriesGameToken(const net_play_data_struct& e) {
    if (netPlay.gameToken.empty()) {
        return true;
    }
    if (!e.senderToken.empty() || netPlay.peerWire == NetWire::Answered) {
        return e.senderToken == netPlay.gameToken;
    }
    return true;
}

// Under netQueueLock: a hello from the joiner whose set-up the host awaits, with that set-up's
// token: its program calls again.
bool CallsAgainDuringItsSetUp(const net_play_data_struct& e) {
    return netPlay.isHost != 0 && StartAwaited() && !netPlay.peerIP.empty() &&
           e.senderIP == netPlay.peerIP && !netPlay.gameToken.empty() &&
           ParseHello(PayloadOf(e.msgText)).token == netPlay.gameToken;
}

// Under netQueueLock: whether the element may come from its sender. Once one address is
// expected (the opponent's, or the host's that the hello reached) only that one, and from the
// game of the token; before that text and, on the joining machine, the game setup.
bool FromAwaitedSender(const net_play_data_struct& e) {
    if (IsTextOf(e, NetTextCode::Hello) && CallsAgainDuringItsSetUp(e)) {
        return true;
    }
    const std::string& expected = !netPlay.peerIP.empty() ? netPlay.peerIP
                                  : netPlay.isHost == 0   ? netPlay.hostAddress
                                                          : netPlay.peerIP;
    if (!CarriesGameToken(e)) {
        return false;
    }
    if (!expected.empty()) {
        return e.senderIP == expected;
    }
    return e.msgType == NetMsgText || (e.msgType == NetMsgGameSetup && netPlay.isHost == 0);
}

// Elements from another machine than the one awaited are handled without effect.
void DiscardForeignElements() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    for (net_play_data_struct& e : netPlay.netMessageQueue) {
        if (e.msgState == NetMsgReady && !FromAwaitedSender(e)) {
            e.msgState = NetMsgHandled;
        }
    }
}

// Handled and malformed elements leave the queue.
void DropHandledElements() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    std::erase_if(netPlay.netMessageQueue,
                  [](const net_play_data_struct& e) { return e.msgState != NetMsgReady; });
}

// A copy of the next ready element from the index on, with its index; none at the end.
std::optional<std::pair<std::size_t, net_play_data_struct>> NextReady(std::size_t from) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    for (std::size_t i = from; i < netPlay.netMessageQueue.size(); ++i) {
        if (netPlay.netMessageQueue[i].msgState == NetMsgReady) {
            return std::make_pair(i, netPlay.netMessageQueue[i]);
        }
    }
    return std::nullopt;
}

void WriteBackState(std::size_t index, const net_play_data_struct& element) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    if (index < netPlay.netMessageQueue.size()) {
        netPlay.netMessageQueue[index].msgState = element.msgState;
    }
}

// While alive, events are shown as in a replay: nothing is charged, logged or sent.
class MirroredPlay {
public:
    MirroredPlay() : m_previous(replayRunning) { replayRunning = true; }
    ~MirroredPlay() { replayRunning = m_previous; }
    MirroredPlay(const MirroredPlay&) = delete;
    MirroredPlay& operator=(const MirroredPlay&) = delete;

private:
    bool m_previous;
};

// A pause the opponent asks for, kept unless the local player's message delay is 0 (and no
// longer than any message's, kLongestPauseMs, when shown).
int CappedPause(int delay) {
    return delay >= 500 ? PauseAtMessageDelay(delay, messageDelay) : delay;
}

bool FromKnownOpponent(const net_play_data_struct& element) {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    return !netPlay.peerIP.empty() && element.senderIP == netPlay.peerIP &&
           CarriesGameToken(element);
}

// Under netQueueLock: how a hello is answered. A host takes one only while it has no opponent,
// or from the joiner whose set-up it awaits. Another call during a set-up is refused with the
// seconds until that set-up is given up, one during a game without more, and the host's player
// hears of each caller once in each. A joiner's own hello (a call to itself) is noted; a joiner
// says that it hosts no game.
NetKeep HelloAnswer(const net_play_data_struct& e) {
    if (netPlay.isHost == 0) {
        if (!netPlay.gameToken.empty() &&
            ParseHello(PayloadOf(e.msgText)).token == netPlay.gameToken) {
            g_ownCallHeard = true;
        }
        return NetKeep::HelloRefused(0);
    }
    if (CallsAgainDuringItsSetUp(e)) {
        return true;
    }
    if (StartAwaited()) {
        const long long left = g_setUpGivenUpAtMs != 0
                                   ? g_setUpGivenUpAtMs - NetNowMs()
                                   : kNetSetUpTimeoutMs + kNetAcknowledgeTimeoutMs;
        const int seconds = static_cast<int>(std::clamp<long long>((left + 999) / 1000, 1, 255));
        if (g_refusedCallersTold.insert(e.senderIP).second) {
            g_pendingNotes.push_back(CallDuringSetUpOnHostLine(
                ParseHello(PayloadOf(e.msgText)).name, e.senderIP, seconds));
        }
        return NetKeep::HelloRefused(seconds);
    }
    if (netPlay.peerIP.empty()) {
        return true;
    }
    if (netPlay.NetState == 3) {
        if (g_refusedCallersTold.insert(e.senderIP).second) {
            g_pendingLines.push_back(
                CallDuringGameOnHostLine(ParseHello(PayloadOf(e.msgText)).name, e.senderIP));
        }
        return false;
    }
    // A game that has ended (finished, or left by the opponent) hosts none until a new one.
    return NetKeep::HelloRefused(0);
}

// Under netQueueLock: only what may come from its sender is kept, and no more than
// kMaxStrangerMessages while no sender is awaited.
NetKeep KeptOnArrival(const net_play_data_struct& element) {
    if (IsTextOf(element, NetTextCode::Hello)) {
        const NetKeep answer = HelloAnswer(element);
        if (!answer.taken || CallsAgainDuringItsSetUp(element)) {
            return answer;
        }
    }
    if (!FromAwaitedSender(element)) {
        return false;
    }
    // A start message is taken only while the host awaits one, so that a joiner whose set-up
    // was given up hears that the game was not set up.
    if (netPlay.isHost != 0 &&
        (IsTextOf(element, NetTextCode::Start) || IsTextOf(element, NetTextCode::NoBattle)) &&
        !StartAwaited()) {
        return false;
    }
    if (!netPlay.peerIP.empty() || (netPlay.isHost == 0 && !netPlay.hostAddress.empty())) {
        return true;
    }
    const auto waiting =
        std::count_if(netPlay.netMessageQueue.begin(), netPlay.netMessageQueue.end(),
                      [](const net_play_data_struct& e) { return e.msgState == NetMsgReady; });
    return waiting < kMaxStrangerMessages;
}

// The joiner's address field keeps the host's address as the player typed it.
void ShowConnected(NetPlayWindow& window) {
    const std::string typed = netPlay.isHost != 0 ? std::string() : CalledAddress();
    window.ShowOpponent(netPlay.peerName, typed.empty() ? NetPeerAddress() : typed);
    ClearMessagesButSetUpNotes(window);
    window.AddMessageLine("Connected with " + netPlay.peerName + ", please wait...");
}

// The host gives the set-up under way up, says why, and takes a new call. When its joiner calls
// again (note), the set-up begins anew at once: why is one more of its notes, and those it had
// stay.
void TakeANewCall(NetPlayWindow& window, const std::string& why, bool note = false) {
    ForgetOpponent(note);
    netPlay.NetState = 1;
    window.ShowOpponent("?", "?");
    if (note) {
        AddSetUpNote(window, why);
    } else {
        window.AddMessageLine(why);
    }
    window.AddMessageLine("Waiting for the knave, I mean opponent...");
}

// The host hears a hello and sends the game setup back; the sender becomes the opponent once
// the setup reaches it. A hello that names no port comes from a plain peer, which listens on the
// port this machine listens on. Further hellos wait while a setup is on its way.
int HandleHello(const net_play_data_struct& element) {
    if (netPlay.isHost == 0) {
        return 1;
    }
    if (netHandshake.setupOnItsWay) {
        return kNotHandled;
    }
    const NetHello hello = ParseHello(PayloadOf(element.msgText));
    bool again = false;
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        again = netPlay.NetState == 2 && CallsAgainDuringItsSetUp(element);
    }
    if (again) {
        // The joiner's program calls again: the set-up it did not finish is begun anew.
        TakeANewCall(NetPlayForm(), CalledAgainLine(hello.name), true);
    }
    if (netPlay.NetState != 1) {
        return 1;
    }
    const NetPeer joiner{element.senderIP, hello.port.value_or(netPlay.port),
                         hello.port ? NetWire::Answered : NetWire::Plain};
    const std::string name = hello.name;
    netHandshake.setupOnItsWay = true;
    SetGameToken(hello.token);  // the setup and all that follows carry it
    SetStartAwaited(true);
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        if (!again) {
            g_refusedCallersTold.clear();  // a new set-up's callers are told anew
        }
        g_setUpGivenUpAtMs = 0;
    }
    SendGameSetup(joiner, [joiner, name](const NetSendResult& result) {
        netHandshake.setupOnItsWay = false;
        NetPlayWindow& window = NetPlayForm();
        if (!result.delivered || netPlay.NetState != 2) {
            SetGameToken("");
            SetStartAwaited(false);
            window.AddMessageLine(">Could not make a connection.");
            return;
        }
        netPlay.peerName = name;
        netPlay.peerPort = joiner.port;
        SetOpponent(joiner.host, joiner.wire);
        ShowConnected(window);
        netHandshake.setUpByMs = NetNowMs() + kNetSetUpTimeoutMs;
        const std::lock_guard<std::mutex> lock(netQueueLock);
        g_setUpGivenUpAtMs = netHandshake.setUpByMs;
    });
    return 1;
}

// The host hears that the joiner has loaded the battle and begins.
void HandleStart() {
    if (netPlay.isHost == 0 || netPlay.NetState != 2) {
        return;
    }
    netPlay.NetState = 3;
    netHandshake.setUpByMs = 0;
    SetStartAwaited(false);
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        g_refusedCallersTold.clear();  // the game's own calls are told anew
    }
    ShowNetGameStarted(NetPlayForm());
    GameWindow().StartFirstTurn();
}

// The receiver of a battle it cannot restore asks an answering opponent for it again, a few
// times; otherwise the net game ends on this machine with the battle as it stands, and the
// opponent is told that this player has left.
void AskForTheBattleAgainOrEnd() {
    NetPlayWindow& window = NetPlayForm();
    if (netPlay.peerWire == NetWire::Answered && netHandshake.fileRequests < kMaxBattleRequests) {
        ++netHandshake.fileRequests;
        window.AddMessageLine(">Asked the opponent for the battle again.");
        SendIntMessage(OpponentPeer(), {kNetCtlResendFile, 0});
        return;
    }
    SendTextMessage(window, OpponentPeer(), LeaveNotice(netPlay.displayName));
    window.AddMessageLine(">The net game has ended; the battle stays as it was.");
    EndNetGameKeepingBattle();
}

// A set-up not through in its time is given up: the host forgets the joiner and takes a new
// call, the joiner may call again.
void GiveUpLateSetUp(NetPlayWindow& window) {
    if (netHandshake.setUpByMs == 0 || NetNowMs() <= netHandshake.setUpByMs) {
        return;
    }
    netHandshake.setUpByMs = 0;
    if (netPlay.isHost != 0 && netPlay.NetState == 2) {
        TakeANewCall(window, kJoinerLateLine);
    } else if (netPlay.isHost == 0 && netPlay.NetState == 1) {
        ForgetOpponent();
        window.AddMessageLine(kHostLateLine);
        window.ShowArrowCursor();
    }
}

// The joiner cannot load the battle of the setup: the set-up ends at once and the host takes a
// new call. The word waits while the setup's outcome is not yet told.
int HandleNoBattle(const net_play_data_struct& element) {
    if (netPlay.isHost == 0) {
        return 1;
    }
    if (netHandshake.setupOnItsWay) {
        return kNotHandled;
    }
    if (netPlay.NetState != 2 || !FromKnownOpponent(element)) {
        return 1;
    }
    const bool missing = PayloadOf(element.msgText) == kNoBattleMissing;
    TakeANewCall(NetPlayForm(), NoBattleOnHostLine(scenarioFileName, missing));
    return 1;
}

// The joiner cannot load the battle of the host's setup: the host is told why, the set-up ends
// here and the player may call again.
void RefuseSetUp(const std::string& file, bool missing) {
    NetPlayWindow& window = NetPlayForm();
    NetPeer host{{}, netPlay.peerPort, NetWire::Unknown};
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        host.host = netPlay.hostAddress;
        host.wire = netPlay.peerWire;
    }
    SendTextMessage(
        window, host,
        std::string(kNoBattleCode) + (missing ? kNoBattleMissing : kNoBattleUnreadable));
    ForgetOpponent();
    window.AddMessageLine(NoBattleOnJoinerLine(file, missing));
    window.ShowArrowCursor();
}

// The host never heard that the joiner has the battle: the game was not set up, and the joiner
// is back where it began.
void StartNotHeard() {
    GameWindow().SetupMessage(kStartNotHeardText, "NetPlay", "Ok", "", "");
    EndNetPlay();
    NetPlayForm().CloseNetPlayWindow();
}

// The box that tells of the opponent's leave names the opponent, also when the notice names
// nobody.
std::string LeaveText(const std::string& payload) {
    const std::string unnamed = PayloadOf(LeaveNotice(""));
    if (payload.rfind(unnamed, 0) == 0 && !netPlay.peerName.empty()) {
        return netPlay.peerName + unnamed;
    }
    return payload;
}

}  // namespace

platform::TcpServer& gameServer() {
    static platform::TcpServer server;
    return server;
}

bool StartListening(const std::string& portText) {
    if (portText.empty() || !IsAllDigits(portText) || portText.size() > 5 ||
        std::stoi(portText) > 65535) {
        return false;
    }
    gameServer().stop();
    // Once one machine is awaited, the others' connections are read only a few at once, to be
    // told why they are not taken, and that machine's are not held to the shares meant for
    // strangers.
    gameServer().setAdmission([](const std::string& address) {
        const std::string expected = ExpectedSender();
        return expected.empty() || address == expected;
    });
    gameServer().setRefusedAtOnce(kRefusedCallsAtOnce);
    gameServer().setTrusted([](const std::string& address) {
        const std::string expected = ExpectedSender();
        return !expected.empty() && address == expected;
    });
    gameServer().setReadTimeoutMs(platform::TcpServer::kReadTimeoutMs);
    gameServer().setMessageDeadlineMs(platform::TcpServer::kMessageDeadlineMs);
    return gameServer().start("0.0.0.0", std::stoi(portText), QueueReceivedMessage);
}

void StopNetConnections() {
    gameServer().stop();
    netSendQueue().stop();
    netPlay.clientConnected = 0;
}

void QueueReceivedMessage(platform::TcpConnection& connection) {
    // A whole message is queued before it is answered, so messages queue in the order sent.
    ReadNetMessage(
        connection, AwaitedFileSender,
        [](const NetReadResult& whole) {
            const std::lock_guard<std::mutex> lock(netQueueLock);
            const NetKeep kept = KeptOnArrival(whole.element);
            if (kept.taken) {
                netPlay.netMessageQueue.push_back(whole.element);
            }
            return kept;
        },
        [](const std::string& line) {
            const std::lock_guard<std::mutex> lock(netQueueLock);
            g_pendingLines.push_back(line);
        });
}

OpponentSegmentEndHold::OpponentSegmentEndHold() {
    ++g_segmentEndHolds;
}

OpponentSegmentEndHold::~OpponentSegmentEndHold() {
    --g_segmentEndHolds;
}

bool TakeOwnCallHeard() {
    const std::lock_guard<std::mutex> lock(netQueueLock);
    const bool heard = g_ownCallHeard;
    g_ownCallHeard = false;
    return heard;
}

namespace {

// What one scan of the queue takes: every ready element up to the opponent's game file that ends
// its segment, or only the text messages (what the opponent sent behind the file just taken;
// the rest waits for the next pass).
enum class Scan { UpToTheFile, TextOnly };

struct ScanEnd {
    int result = 1;             // or the negative result of the text message that ended the scan
    bool segmentEnded = false;  // the opponent's game file has been taken out of the queue
};

// One scan over the ready elements in queue order.
ScanEnd ScanQueue(Scan scan) {
    RefreshAwaitedFile();
    netPlay.draining = 1;
    DiscardForeignElements();
    ScanEnd end;
    std::size_t next = 0;
    while (auto ready = NextReady(next)) {
        auto& [index, element] = *ready;
        next = index + 1;
        if (scan == Scan::TextOnly && element.msgType != NetMsgText) {
            continue;
        }
        if (element.msgType == NetMsgFile) {
            // A battle that has ended takes no further battle; a held one stays ready.
            if (netPlay.NetState == 3 && !IsOwnNetSegment() && gameSettings.BattleState == 1) {
                end.segmentEnded = g_segmentEndHolds == 0;
                if (end.segmentEnded) {
                    DropUpToTheFile(index);
                }
                break;
            }
            element.msgState = NetMsgHandled;
            WriteBackState(index, element);
            continue;
        }
        int result = 1;
        try {
            result = HandleQueuedElement(element);
        } catch (...) {
            // A message that fails is not run again, and the next pass runs.
            element.msgState = NetMsgHandled;
            WriteBackState(index, element);
            DropHandledElements();
            netPlay.draining = 0;
            throw;
        }
        if (result == kNotHandled) {
            continue;
        }
        // A message may start the game or a segment: the opponent's file can come at once.
        RefreshAwaitedFile();
        WriteBackState(index, element);
        if (result < 0) {
            end.result = result;
            break;
        }
    }
    DropHandledElements();
    netPlay.draining = 0;
    return end;
}

int HandleQueuedElement(net_play_data_struct& element) {
    int result = 1;
    switch (element.msgType) {
        case NetMsgText:
            result = HandleNetTextMessage(element);
            break;
        case NetMsgInts:
            HandleNetControlMessage(element);
            break;
        case NetMsgEvent:
            HandleNetReplayEvent(element);
            break;
        case NetMsgGameSetup:
            if (HandleGameSetup(element) == kNotHandled) {
                return kNotHandled;
            }
            break;
        default:
            return kNotHandled;
    }
    return result;
}

}  // namespace

int ProcessNetQueue() {
    const ScanEnd end = ScanQueue(Scan::UpToTheFile);
    return end.segmentEnded ? HandleOpponentSegmentEnd() : end.result;
}

void NetTimerTick() {
    std::vector<std::string> lines;
    std::vector<std::string> notes;
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        lines.swap(g_pendingLines);
        notes.swap(g_pendingNotes);
    }
    NetPlayWindow& window = NetPlayForm();
    for (const std::string& line : lines) {
        window.AddMessageLine(line);
    }
    for (const std::string& note : notes) {
        AddSetUpNote(window, note);
    }
    netSendQueue().runFinished();
    if (netSendQueue().takeUnreachableNotice()) {
        window.AddMessageLine(">The opponent cannot be reached.");
    }
    if (netHandshake.setupDueMs != 0 && NetNowMs() > netHandshake.setupDueMs) {
        netHandshake.setupDueMs = 0;
        if (netPlay.isHost == 0 && netPlay.NetState == 1) {
            {
                const std::lock_guard<std::mutex> lock(netQueueLock);
                netPlay.hostAddress.clear();
                netPlay.peerWire = NetWire::Unknown;
            }
            window.AddMessageLine(kHostSilentLine);
            window.ShowArrowCursor();
        }
    }
    ShowHandOverProgress(window);
    if (netPlay.draining != 0) {
        return;
    }
    if (!HandOverOnItsWay() && ProcessNetQueue() == kLeftGame) {
        window.CloseNetPlayWindow();
        return;
    }
    GiveUpLateSetUp(window);
}

int HandleNetTextMessage(net_play_data_struct& element) {
    element.msgState = NetMsgHandled;
    const std::string& text = element.msgText;
    switch (TextCodeOf(text)) {
        case NetTextCode::Chat:
            NetPlayForm().AddMessageLine(PayloadOf(text));
            return 1;
        case NetTextCode::Hello:
            return HandleHello(element);
        case NetTextCode::Start:
            HandleStart();
            return 1;
        case NetTextCode::NoBattle:
            return HandleNoBattle(element);
        case NetTextCode::Left:
            if (netPlay.NetState == 3 && FromKnownOpponent(element)) {
                GameWindow().SetupMessage(LeaveText(PayloadOf(text)), "Forfeited Game", "Ok", "",
                                          "");
                netPlay.NetState = kLeftGame;
                return kLeftGame;
            }
            return 0;
        case NetTextCode::None:
            break;
    }
    return 0;
}

int HandleNetControlMessage(net_play_data_struct& element) {
    element.msgState = NetMsgHandled;
    const std::vector<int>& ints = element.msgInts;
    if (ints.empty()) {
        return -1;
    }
    if (ints.size() == 2 && ints[0] == 101) {
        ShowOpponentSelection(ints[1]);
    } else if (ints.size() == 2 && ints[0] == 200) {
        HandleResendRequest(ints[1]);
    } else if (ints.size() == 2 && ints[0] == kNetCtlResendFile) {
        ResendHandOver();
    }
    return 1;
}

void HandleNetReplayEvent(net_play_data_struct& element) {
    const std::vector<int>& ints = element.msgInts;
    if (ints.size() < 11) {
        element.msgState = NetMsgMalformed;
        RequestEventResend(netPlay.expectedSequence);
        return;
    }
    if (element.msgState != NetMsgReady) {
        return;
    }
    // A battle that has ended plays nothing more.
    if (ints[0] < netPlay.expectedSequence || gameSettings.BattleState != 1) {
        element.msgState = NetMsgHandled;
        return;
    }
    if (ints[0] == netPlay.expectedSequence) {
        netPlay.missCount = 0;
        element.msgState = NetMsgHandled;
        ++netPlay.expectedSequence;
        const MirroredPlay mirrored;
        PlayReplayEvent(GameWindow(), ints[1],
                        {ints[2], ints[3], ints[4], ints[5], ints[6], ints[7]}, element.msgText,
                        ints[8], CappedPause(ints[9]), ints[10]);
        return;
    }
    if (++netPlay.missCount > kMissesBeforeResend) {
        NetPlayForm().AddMessageLine("!> Missing Msg " + std::to_string(netPlay.expectedSequence) +
                                     " This Msg " + std::to_string(ints[0]));
        RequestEventResend(netPlay.expectedSequence);
        netPlay.missCount = 0;
    }
}

int HandleGameSetup(net_play_data_struct& element) {
    if (netPlay.isHost == 0 && netPlay.NetState == 1 && netHandshake.helloOnItsWay) {
        return kNotHandled;  // taken once the hello's answer says where it went
    }
    element.msgState = NetMsgHandled;
    if (netPlay.isHost != 0 || netPlay.NetState != 1 || element.msgInts.size() != 7) {
        return -1;
    }
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        if (netPlay.hostAddress.empty() || element.senderIP != netPlay.hostAddress) {
            return -1;
        }
    }
    const std::optional<std::string> bare = platform::BareFileName(element.msgText);
    if (!bare || *bare != element.msgText) {
        RefuseSetUp(element.msgText, false);
        return -1;
    }
    const std::vector<int>& v = element.msgInts;
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(v[0], 1, 2) || !within(v[1], 0, 1) || !within(v[2], 0, 4) || !within(v[3], 0, 1) ||
        !within(v[4], 0, 70) || !within(v[5], 0, 70) || !within(v[6], 0, 5)) {
        return -1;
    }
    const std::string previousScenario = scenarioFileName;
    const std::string previousPeer = netPlay.peerName;
    const int previousSide = netPlay.ownSide;
    const auto previousSettings = gameSettings;
    scenarioFileName = element.msgText;
    netPlay.peerName = element.msgName;
    netPlay.ownSide = v[0] == 1 ? 2 : 1;
    gameSettings.fogOfWar = v[1];
    gameSettings.AIStyle = v[2];
    gameSettings.visibilityAlways = v[3];
    gameSettings.breakPoint[1] = v[4];
    gameSettings.breakPoint[2] = v[5];
    gameSettings.weather = v[6];
    WindowServices& form = GameWindow();
    const int loaded = form.LoadNewBattle();
    if (loaded <= 0) {
        scenarioFileName = previousScenario;
        netPlay.peerName = previousPeer;
        netPlay.ownSide = previousSide;
        gameSettings = previousSettings;
        RefuseSetUp(element.msgText, loaded == kBattleFileMissing);
        return -1;
    }
    NetPlayWindow& window = NetPlayForm();
    netHandshake.setupDueMs = 0;
    SetOpponent(element.senderIP, netPlay.peerWire);
    ShowConnected(window);
    netPlay.NetState = 3;
    netPlay.expectedSequence = 0;
    SendTextMessage(window, OpponentPeer(), "YRK003", [](const NetSendResult& result) {
        if (result.delivered || netPlay.NetState != 3) {
            netHandshake.setUpByMs = 0;
            if (result.delivered) {
                CallSetUp();
            }
            return;
        }
        StartNotHeard();
    });
    ShowNetGameStarted(window);
    form.StartFirstTurn();
    return 1;
}

int HandleOpponentSegmentEnd() {
    ClearNetQueueButText();
    TakeOpponentSegmentEnd();
    // What the opponent sent behind its file is taken before the player can act.
    return ScanQueue(Scan::TextOnly).result;
}

namespace {

void TakeOpponentSegmentEnd() {
    netPlay.handOverPending = 0;
    WindowServices& form = GameWindow();
    if (!RestoreGameFile(savedGameNet)) {
        form.SetupMessage("The battle received from the opponent could not be restored.", "NetPlay",
                          "Ok", "", "");
        AskForTheBattleAgainOrEnd();
        return;
    }
    netHandshake.fileRequests = 0;
    ForgetBattleAsHandedOver();  // the opponent's segment as it really went
    RefreshDerivedBattleState();
    if (CheckBattleOver(form) != 0) {
        form.EnableTurnButtons(0);
        FinishNetBattle();
        return;
    }
    // An answering opponent began this machine's segment before it handed the battle over.
    const SegmentBegunThereScope begun(NetOpponentWire() == NetWire::Answered);
    form.StartTurnUI();
}

}  // namespace

void ShowOpponentSelection(int unit) {
    if (IsValidUnit(unit)) {
        WindowServices& form = GameWindow();
        form.MarkBattleGroupHexes(unit);
        CentreOnUnit(form, unit, 1);
    }
}

void HandleResendRequest(int sequence) {
    ResendReplayEvent(sequence);
}

}  // namespace yrk
