/*
 * Tests the net game's queue, its hand-over of battles and its set-up between host and joiner. A
 * loopback server plays the opponent and records what this machine sends, while the opponent's
 * messages are mostly put into the queue by hand and handled by ProcessNetQueue or NetTimerTick.
 * Tests that need the real receiving side start the game server and connect to it. The state lives
 * in globals such as netPlay, ActiveSide and gameSettings, so a test first sets the phase it
 * starts from. Outcomes of sends take effect when SendsSettled or the timer handles them, and the
 * order of these calls is part of what is checked.
 */
#include "turns/netplay/net_play_queue.h"

#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/map_display.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "platform/core/clock.h"
#include "platform/core/tcp.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/netplay/net_send_settling.h"
#include "tests/turns/netplay/recording_net_play_window.h"
#include "tests/turns/netplay/still_receiving_peer.h"
#include "tests/turns/turn_fixture.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_session.h"
#include "turns/segment_replay.h"
#include "turns/turn_cycle.h"
#include "turns/turn_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace yrk {
namespace {

// The window call before the end of a segment gives the orders back, which comes last.
std::string LastCallBeforeOrdersReturn(const std::vector<std::string>& calls) {
    // When the list is too short or ends differently, a sentence is returned in place of a call
    // name. It matches no expected call, so the failing comparison prints the reason, and the
    // index below stays in range.
    if (calls.size() < 2 || calls.back() != "SetControlPanelEnabled(1)") {
        return "orders not given back last";
    }
    return calls[calls.size() - 2];
}

using namespace std::chrono_literals;
using support::ScriptedRandom;
constexpr platform::RandomStream kCrt = platform::RandomStream::Crt;
constexpr const char* kLoopback = "127.0.0.1";

// A loopback port that listens but never accepts: once its backlog is full, connects hang.
class NeverAcceptingPort {
public:
    // Asks for any free port and gets the chosen number back through m_port. Nothing here accepts,
    // so a message sent to the port gets no answer.
    NeverAcceptingPort() {
        m_fd = support::ListenOnLoopback(0, m_port);
        EXPECT_GE(m_fd, 0);
    }
    ~NeverAcceptingPort() { ::close(m_fd); }
    // A copy would close the same descriptor a second time, so copying is ruled out.
    NeverAcceptingPort(const NeverAcceptingPort&) = delete;
    NeverAcceptingPort& operator=(const NeverAcceptingPort&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A net game between this machine and an opponent on the loopback whose messages are captured;
// this machine's queue is filled by hand.
class NetPlayQueueTest : public fixtures::TurnTest {
protected:
    // The handler stores the element before it returns true, and returning true is what lets the
    // sender be answered. A test that has seen a send settle can therefore rely on the element
    // being in sent.
    NetPlayQueueTest() {
        EXPECT_TRUE(opponent.start(kLoopback, 0, [this](platform::TcpConnection& c) {
            ReadNetMessage(
                c,
                [] {
                    return NetFileSender{kLoopback, NetWire::Answered, ""};
                },
                [this](const NetReadResult& read) {
                    const std::lock_guard lock(mutex);
                    sent.push_back(read.element);
                    changed.notify_all();
                    return true;
                });
        }));
        netPlay.port = opponent.port();
        netPlay.peerPort = opponent.port();
        // Leaves out the pause after each mirrored event; the test about that pause sets its own
        // value.
        netPlay.eventPauseMs = 0;
    }
    // The net game goes as the NetPlay window's closing lets it go: a set-up under way is
    // forgotten with the opponent.
    ~NetPlayQueueTest() override {
        // Connections stop first, so no outcome or received message changes the state while the
        // opponent is being forgotten. The server stops last but before the members that its
        // handler uses are destroyed.
        StopNetConnections();
        ForgetOpponent();
        opponent.stop();
    }

    // A hello of name from another address to this machine's game port, and the answer to it
    // until the caller is let go; {} when the machine lacks the address.
    static std::vector<std::uint8_t> callFrom(const std::string& address, const std::string& name) {
        // Calls from a chosen local address, so the host sees a caller that is not its opponent.
        // The result holds the answer's bytes: a refusal and perhaps a second byte that tells
        // more.
        support::ConnectionFromAddress caller(address, gameServer().port());
        if (!caller.connected()) {
            return {};
        }
        EXPECT_TRUE(caller.write(EncodeTextMessage(HelloText(name, 4000, "beef"))));
        return caller.readUntilClosed(60s);
    }
    // A running game: this machine plays West against the opponent at the loopback.
    void runningGame() {
        // NetState 3 is a game under way. The opponent's side 2 is on the move, which is the state
        // for receiving its events; a test about this machine's own segment sets ActiveSide to 1
        // afterwards.
        netPlay.NetState = 3;
        netPlay.ownSide = 1;
        netPlay.peerIP = kLoopback;
        netPlay.peerWire = NetWire::Answered;
        ActiveSide = 2;
    }
    // A table's next case begins as a test does: the turn globals back at their start, a running
    // game against the opponent at the loopback, and nothing recorded yet.
    void nextCase() {
        // The reset comes first because it clears what the lines below set up again. The recording
        // windows belong to the fixture and not to the turn globals, so their lists are emptied by
        // hand.
        fixtures::ResetTurnGlobals();
        runningGame();
        netPlay.port = opponent.port();
        netPlay.peerPort = opponent.port();
        netPlay.eventPauseMs = 0;
        window.calls.clear();
        window.messageBoxes.clear();
        window.netMessageLines.clear();
        netWindow.lines.clear();
        netWindow.closed = 0;
    }
    // A host of the battle "field.yrk", playing West, about to take a call.
    static void hostingField() {
        // NetState 1 is the set-up phase before an opponent is known. The scenario name is a
        // global that the tests clear again when they end.
        netPlay.NetState = 1;
        netPlay.isHost = 1;
        netPlay.ownSide = 1;
        scenarioFileName = "field.yrk";
    }
    // A joiner whose hello reached the host at the loopback.
    static void helloDelivered() {
        // The host's address is kept in hostAddress while peerIP stays empty: the host becomes the
        // opponent only when its setup is taken.
        netPlay.NetState = 1;
        netPlay.isHost = 0;
        netPlay.peerIP.clear();
        netPlay.hostAddress = kLoopback;
        netPlay.peerWire = NetWire::Answered;
    }
    // The joiner "Bors", listening on a free port, calls the host at the loopback port.
    void callTheHostAsBors(int hostPort) {
        // The fields passed to the window are the own address, the opponent's address with its
        // port, the own port and the chat line. A port field of 0 lets this machine listen
        // wherever the system finds room.
        netPlay.NetState = 1;
        netPlay.isHost = 0;
        netPlay.displayName = "Bors";
        NetSendClick(netWindow, {"10.0.0.1",
                                 std::string(kLoopback) + ":" + std::to_string(hostPort), "0", ""});
    }
    // Whether the opponent took nothing once every send has had its outcome (the opponent keeps
    // a message before it answers).
    bool nothingSent() {
        // Waits for the outcomes first, as an empty list could otherwise mean that a message is
        // still on its way. Messages already taken by received are gone from the list, so the
        // check is about what is left beyond them.
        EXPECT_TRUE(fixtures::SendsSettled());
        const std::lock_guard lock(mutex);
        return sent.empty();
    }
    // Puts an element straight into the queue, as if it had been read and found whole. The
    // sender's token stays empty; a test in a game with a token sets it on the last element
    // afterwards.
    static void queue(int type, const std::string& text, std::vector<int> ints = {},
                      const std::string& sender = kLoopback) {
        net_play_data_struct e;
        e.msgType = type;
        e.msgText = text;
        e.msgInts = std::move(ints);
        e.senderIP = sender;
        e.msgState = NetMsgReady;
        netPlay.netMessageQueue.push_back(e);
    }
    // The eleven integers are the sequence number, the event type, six parameters, then -1, a
    // delay of 0 and 2. The sequence number comes first because the queue orders events by it.
    static void queueEvent(int sequence, const std::string& text) {
        queue(NetMsgEvent, text, {sequence, 0, 0, 0, 0, 0, 0, 0, -1, 0, 2});
    }
    // The next message the opponent received, waited for longer than a sender waits for its
    // answer, as a loaded machine may take that long.
    net_play_data_struct received() {
        // Takes messages in the order they arrived, each once. A time-out fails the test and
        // returns an empty element, so the lines after it still have something to look at.
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 60s, [&] { return !sent.empty(); }));
        if (sent.empty()) {
            return {};
        }
        net_play_data_struct e = sent.front();
        sent.erase(sent.begin());
        return e;
    }
    int state(std::size_t index) const { return netPlay.netMessageQueue.at(index).msgState; }
    // Where the window's first call of the name stands among its calls; past the end when none.
    std::size_t callIndex(const std::string& name) const {
        // A call is recorded as its name alone or with arguments in brackets. Matching the name
        // with an opening bracket keeps a longer name that begins the same from being taken for
        // it.
        const auto call = std::find_if(
            window.calls.begin(), window.calls.end(),
            [&](const std::string& c) { return c == name || c.starts_with(name + "("); });
        return static_cast<std::size_t>(call - window.calls.begin());
    }

    fixtures::RecordingNetPlayWindow netWindow;
    // Built from netWindow and declared after it, so the scope ends before the window it refers to
    // is gone.
    NetPlayWindowScope netScope{netWindow};
    platform::TcpServer opponent;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<net_play_data_struct> sent;
};

TEST_F(NetPlayQueueTest, MirroredEventsArePlayedStrictlyInSequence) {
    runningGame();
    // The first pass plays e0, leaves e2 because 1 is expected, plays e1 and drops the second 0 as
    // already played. By then e2 has been passed over, so it needs the next pass, after which 3 is
    // expected.
    queueEvent(0, "e0");
    queueEvent(2, "e2");
    queueEvent(1, "e1");
    queueEvent(0, "e0 again");
    EXPECT_EQ(ProcessNetQueue(), 1);
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(ProcessNetQueue(), 1);
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0", "e1", "e2"}));
    EXPECT_EQ(netPlay.expectedSequence, 3);
    EXPECT_TRUE(netPlay.netMessageQueue.empty()) << "handled messages leave the queue";
    EXPECT_EQ(netPlay.draining, 0);
}

TEST_F(NetPlayQueueTest, AMissingEventIsAskedForAgainAfterMoreThanAHundredPasses) {
    runningGame();
    queueEvent(1, "e1");
    // A hundred passes over the waiting event stay silent and the next one asks. The request is
    // 200 with the missing number, here 0, and the count starts again so that the next request
    // waits as long.
    for (int pass = 0; pass < 100; ++pass) {
        ProcessNetQueue();
    }
    EXPECT_TRUE(netWindow.lines.empty());
    ProcessNetQueue();
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"!> Missing Msg 0 This Msg 1"}));
    EXPECT_EQ(received().msgInts, (std::vector<int>{200, 0}));
    EXPECT_EQ(netPlay.missCount, 0);
}

TEST_F(NetPlayQueueTest, AnEventAlreadyPlayedRaisesNoMissingLineAndNoResend) {
    runningGame();
    queueEvent(0, "e0");
    queueEvent(1, "e1");
    ProcessNetQueue();
    queueEvent(0, "e0 resent");
    queueEvent(1, "e1 resent");
    // A hundred and fifty passes are more than the limit after which a missing event is asked for,
    // so a repeated event counted as a gap would show here as a line or a request.
    for (int pass = 0; pass < 150; ++pass) {
        ProcessNetQueue();
    }
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    EXPECT_TRUE(netWindow.lines.empty());
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0", "e1"}));
    EXPECT_TRUE(nothingSent()) << "no resend request";
}

TEST_F(NetPlayQueueTest, AMirroredDelayIsKeptWholeUpToTheLongestMessagesPause) {
    runningGame();
    window.messageDelaySeconds = 2;
    // With the window's delay at 2 seconds, a delay of 1 becomes 2000 ms. Other values pass
    // unchanged up to 5000: 700 and 4500 stay, while 5001 and 2000000000 are cut to 5000, so a
    // message cannot freeze the game for long.
    const int delays[] = {2000000000, 700, 1, 4500, 5001};
    for (int i = 0; i < 5; ++i) {
        queue(NetMsgEvent, "e", {i, 0, 0, 0, 0, 0, 0, 0, -1, delays[i], 2});
    }
    ProcessNetQueue();
    EXPECT_EQ(window.delays, (std::vector<int>{5000, 700, 2000, 4500, 5000}));
}

TEST_F(NetPlayQueueTest, MirroredAndReplayedEventsChargeNothingAndAreNotSentBack) {
    runningGame();
    // The link is installed so that anything logged while the mirrored event is shown would be
    // sent. One action point is left, which makes a charge for the turn visible.
    NetPlayLinkScope link(NetPlayEventLink());
    unit_struct& pavise = UnitAt(kEastUnit);
    pavise.missileProtection = 2;
    pavise.actionPointsLeft = 1;
    const int facing = pavise.facing;
    queue(NetMsgEvent, "",
          {0, static_cast<int>(EventType::FacingChange), kEastUnit, 0, 0, 0, 0, 0, -1, 0, 1});
    ProcessNetQueue();
    EXPECT_EQ(pavise.facing, 1 - facing) << "the opponent's turn is shown";
    EXPECT_EQ(pavise.actionPointsLeft, 1);
    EXPECT_TRUE(eventList.empty()) << "nothing is logged for a mirrored event";

    // The second half runs in this machine's own segment, where new events do go to the opponent.
    // A replay repeats old events, so nothing may be sent even though the side is right. The
    // snapshot is taken first, for the replay to begin from.
    ActiveSide = 1;
    ASSERT_TRUE(IsOwnNetSegment());
    TakeSegmentSnapshot(window);
    eventList.push_back(replay_info_struct{});
    eventList.back().eventType = static_cast<int>(EventType::RallyAttempt);
    eventList.back().params = {kWestUnit, 0, 0, 0, 0, 0};
    eventList.back().text = "rally";
    ReplayTurnSegment(window);
    EXPECT_TRUE(nothingSent()) << "a replayed selection stays on this machine";
}

TEST_F(NetPlayQueueTest, OnlyTheKnownOpponentOfARunningGameCanLeaveIt) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    // While no opponent is known, a leave notice from a stranger has no game to end. The second
    // half comes from the known opponent but in NetState 2, where the start message is still
    // awaited, and is without effect as well.
    queue(NetMsgText, "YRK007Mordred the knave, has left the game.", {}, "10.9.9.9");
    NetTimerTick();
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_EQ(netPlay.NetState, 1);
    EXPECT_EQ(netWindow.closed, 0);

    netPlay.NetState = 2;
    netPlay.peerIP = kLoopback;
    queue(NetMsgText, "YRK007Bors the knave, has left the game.");
    NetTimerTick();
    EXPECT_TRUE(window.messageBoxes.empty()) << "the game has not started";
    EXPECT_EQ(netPlay.NetState, 2);
}

TEST_F(NetPlayQueueTest, AFailingMessageIsDroppedAndTheNextPasssRuns) {
    runningGame();
    // Makes the window throw when the selection message is handled. The chat line behind it shows
    // whether the rest of the queue survives.
    window.throwOnCall = "MarkBattleGroupHexes(" + std::to_string(kEastUnit) + ")";
    queue(NetMsgInts, "", {101, kEastUnit});
    queue(NetMsgText, "YRKTXTstill here");
    EXPECT_THROW(NetTimerTick(), std::runtime_error);
    // If the flag stayed set after the exception, later passes would take the queue for one being
    // worked on and do nothing.
    EXPECT_EQ(netPlay.draining, 0);
    ASSERT_EQ(netPlay.netMessageQueue.size(), 1u) << "the failed message has left the queue";
    EXPECT_EQ(netPlay.netMessageQueue[0].msgText, "YRKTXTstill here");
    window.throwOnCall.clear();
    NetTimerTick();
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"still here"}));
    EXPECT_EQ(window.count("MarkBattleGroupHexes"), 1) << "the failed message is not run again";
}

TEST_F(NetPlayQueueTest, EndingNetPlayForgetsTheOpponent) {
    runningGame();
    // Leftovers from the old game must go: an expected number of 5 would make the next game wait
    // for events that do not exist, and an old chat line would show up in it.
    netPlay.expectedSequence = 5;
    netPlay.missCount = 7;
    netPlay.waitingForOpponent = 1;
    queue(NetMsgText, "YRKTXTold");
    NetPlayClosed();
    EXPECT_EQ(netPlay.peerIP, "");
    EXPECT_EQ(netPlay.peerName, "");
    EXPECT_EQ(netPlay.expectedSequence, 0);
    EXPECT_EQ(netPlay.missCount, 0);
    EXPECT_EQ(netPlay.waitingForOpponent, 0);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
}

TEST_F(NetPlayQueueTest, BothMachinesEndTheBattleWithoutBeginningAnotherSegment) {
    runningGame();
    ActiveSide = 1;
    // Segment 2 of the last turn is the battle's last, so ending it ends the battle. The file is
    // sent all the same, because the opponent learns of the end from it.
    TurnSegment = 2;
    LastTurn = 1;
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    EndTurnSegment(window);
    EXPECT_EQ(received().msgType, NetMsgFile);
    EXPECT_EQ(window.count("ShowVictoryScreen"), 1);
    EXPECT_EQ(window.count("EnterOpponentSegment"), 0);
    EXPECT_EQ(netPlay.NetState, 0) << "a local battle can follow";
    const int senderResult = battleResult;

    // From here the same globals play the other machine. Turn 2 with a last turn of 1 is saved
    // into the file, so restoring it finds the battle already over; the result must match the one
    // the sender worked out.
    fixtures::ResetTurnGlobals();
    runningGame();
    gameSettings.BattleState = 1;  // the receiver's battle runs until the file ends it
    CurrentTurn = 2;
    LastTurn = 1;
    TurnSegment = 1;
    ASSERT_TRUE(SaveGameFile(folder.file("saved games/yrkRestore.ynet")));
    netPlay.waitingForOpponent = 1;
    queue(NetMsgFile, folder.file("saved games/yrkRestore.ynet"));
    window.calls.clear();
    ProcessNetQueue();
    EXPECT_EQ(window.count("ShowTurnMessage"), 0);
    EXPECT_EQ(window.count("StartTurnUI"), 0);
    EXPECT_EQ(window.count("ShowVictoryScreen"), 1);
    EXPECT_EQ(battleResult, senderResult);
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_EQ(netPlay.waitingForOpponent, 0);

    // NetState is 0 by now, so closing the window finds no net game to end and leaves the units
    // for the player to look at.
    NetPlayClosed();
    EXPECT_FALSE(unitList.empty()) << "closing the window keeps the finished battle";
    EXPECT_EQ(window.count("ShowSplash"), 0);
}

TEST_F(NetPlayQueueTest, AMalformedEventIsMarkedAndTheExpectedOneRequested) {
    runningGame();
    netPlay.expectedSequence = 4;
    // Three integers are too few for an event. The message cannot be played, but the pass asks at
    // once for the expected number 4 instead of waiting for it to be missed for a hundred passes.
    queue(NetMsgEvent, "short", {4, 0, 0});
    ProcessNetQueue();
    EXPECT_TRUE(netPlay.netMessageQueue.empty()) << "marked malformed and dropped";
    EXPECT_EQ(received().msgInts, (std::vector<int>{200, 4}));
    EXPECT_TRUE(window.netMessageLines.empty());
}

TEST_F(NetPlayQueueTest, MessagesFromAnotherMachineHaveNoEffect) {
    runningGame();
    queue(NetMsgText, "YRKTXTintruder", {}, "10.9.9.9");
    queueEvent(0, "e0");
    // The event carries the expected number 0, so only its sender's address can be the reason to
    // drop it. Had it been played, expectedSequence would be 1.
    netPlay.netMessageQueue.back().senderIP = "10.9.9.9";
    queue(NetMsgText, "YRKTXThello");
    ProcessNetQueue();
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(window.netMessageLines.empty());
    EXPECT_EQ(netPlay.expectedSequence, 0);
}

TEST_F(NetPlayQueueTest, BeforeTheOpponentIsKnownOnlyTextReachesTheHost) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    // A host without an opponent has to accept texts, since the hello that names the joiner is
    // one. A selection or a setup from a stranger would act on the host's battle, so they are
    // dropped unread by the game.
    queue(NetMsgInts, "", {101, kWestUnit}, "10.9.9.9");
    queue(NetMsgGameSetup, "field.yrk", {1, 0, 0, 0, 30, 30, 0}, "10.9.9.9");
    ProcessNetQueue();
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    EXPECT_EQ(window.count("MarkBattleGroupHexes"), 0);
    EXPECT_EQ(window.count("LoadNewBattle"), 0);
}

TEST_F(NetPlayQueueTest, ChatLinesAppearBetweenMirroredEventsInArrivalOrder) {
    runningGame();
    queueEvent(0, "e0");
    queue(NetMsgText, "YRKTXTwell struck");
    queueEvent(1, "e1");
    // Chat has no sequence number, so it neither waits for an event nor holds one up; a single
    // pass takes all three messages.
    ProcessNetQueue();
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"well struck"}));
}

TEST_F(NetPlayQueueTest, TheLeaveMessageEndsThePassAndClosesTheWindow) {
    runningGame();
    queue(NetMsgText, "YRK007Bors the knave, has left the game.");
    queue(NetMsgText, "YRKTXTlater");
    // The notice is shown without its code, and NetState becomes -7, the state of a game the
    // opponent has left. The pass stops there, so the later line stays in the queue untouched.
    NetTimerTick();
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, "Bors the knave, has left the game.");
    EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
    EXPECT_EQ(netPlay.NetState, -7);
    EXPECT_EQ(netPlay.draining, 0);
    EXPECT_EQ(netWindow.closed, 1);
    ASSERT_EQ(netPlay.netMessageQueue.size(), 1u);
    EXPECT_EQ(state(0), NetMsgReady) << "the pass ended at the leave message";
}

TEST_F(NetPlayQueueTest, TheHostAnswersTheJoinersHelloWithTheGameSetup) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    netPlay.ownSide = 2;
    netPlay.displayName = "Anna";
    scenarioFileName = "field.yrk";
    // This hello holds a name and a port but no token, so the game that follows runs without one
    // and the start message further down needs none.
    queue(NetMsgText, "YRK001Bors\t" + std::to_string(opponent.port()));
    ProcessNetQueue();
    const net_play_data_struct setup = received();
    EXPECT_EQ(setup.msgType, NetMsgGameSetup);
    EXPECT_EQ(setup.msgText, "field.yrk");
    EXPECT_EQ(setup.msgName, "Anna");
    EXPECT_EQ(setup.msgInts.at(0), 2);
    // The opponent already holds the setup, yet its outcome has not been handled on this thread.
    // Taking the joiner any earlier would tie the host to a caller that its setup may not reach.
    EXPECT_TRUE(netPlay.peerIP.empty()) << "the opponent is taken once the setup is delivered";
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.peerName, "Bors");
    EXPECT_EQ(netPlay.peerIP, kLoopback);
    EXPECT_EQ(netPlay.peerWire, NetWire::Answered);
    EXPECT_EQ(netWindow.opponentName, "Bors");
    EXPECT_EQ(netWindow.opponentAddress, kLoopback);
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"Connected with Bors, please wait..."}));
    EXPECT_EQ(netPlay.NetState, 2);

    // Fixes the draw of the taunt: of six, the one at index 4. Starting the game replaces the
    // window's earlier line, so the taunt stands alone.
    ScriptedRandom taunt(kCrt, {{6, 4}});
    queue(NetMsgText, "YRK003");
    ProcessNetQueue();
    EXPECT_EQ(netPlay.NetState, 3);
    EXPECT_TRUE(netWindow.started);
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{netTaunts[4]}));
    EXPECT_EQ(window.count("StartFirstTurn"), 1);
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, TheHostTakesAsOpponentOnlyAJoinerItsSetupReached) {
    hostingField();
    // The first caller names a port where nobody listens, so the setup to it fails. The second
    // hello must stay queued meanwhile, or the host would be setting up two games at once.
    queue(NetMsgText, "YRK001Mallory\t" + std::to_string(support::FreeLoopbackPort()));
    queue(NetMsgText, "YRK001Bors\t" + std::to_string(opponent.port()));
    ProcessNetQueue();
    EXPECT_EQ(netPlay.netMessageQueue.size(), 1u) << "the next hello waits for the setup's outcome";
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netWindow.lines.back(), ">Could not make a connection.");
    EXPECT_TRUE(netPlay.peerIP.empty());
    EXPECT_EQ(netPlay.NetState, 1);

    // With the first caller given up, the host is back in NetState 1 and the waiting hello is
    // handled like a fresh one.
    ProcessNetQueue();
    EXPECT_EQ(received().msgType, NetMsgGameSetup);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.peerName, "Bors");
    EXPECT_EQ(netPlay.peerIP, kLoopback);
    EXPECT_EQ(netPlay.NetState, 2);
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, TheJoinerTakesASetupOnlyFromTheAddressItsHelloReached) {
    ScriptedRandom taunt(kCrt, {{6, 0}});
    helloDelivered();
    // The setup comes from an address other than the one the joiner called, so it is dropped and
    // no battle is loaded.
    netPlay.hostAddress = "10.0.0.5";
    const std::vector<int> setup = {1, 0, 0, 0, 30, 30, 0};
    queue(NetMsgGameSetup, "field.yrk", setup);
    ProcessNetQueue();
    EXPECT_EQ(window.count("LoadNewBattle"), 0);
    EXPECT_EQ(netPlay.NetState, 1);

    netPlay.hostAddress.clear();
    // The setup can overtake the outcome of the hello, as both travel on connections of their own.
    // While the hello is on its way the setup is kept, and once the host's address is known the
    // same element is taken.
    netHandshake.helloOnItsWay = true;
    queue(NetMsgGameSetup, "field.yrk", setup);
    ProcessNetQueue();
    EXPECT_EQ(netPlay.netMessageQueue.size(), 1u) << "it waits for the hello's answer";
    EXPECT_EQ(window.count("LoadNewBattle"), 0);
    netHandshake.helloOnItsWay = false;
    netPlay.hostAddress = kLoopback;
    ProcessNetQueue();
    EXPECT_EQ(window.count("LoadNewBattle"), 1);
    EXPECT_EQ(netPlay.NetState, 3);
    EXPECT_EQ(received().msgText, "YRK003");
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, TheJoinerTakesTheOtherSideLoadsTheBattleAndStarts) {
    // The joiner gets the side the host does not play, so host side 1 gives 2 and 2 gives 1. The
    // values differ from one another, so swapped fields would show. Both rounds share one fixture,
    // and the start of each game leaves the taunt as the only line.
    for (int hostSide : {1, 2}) {
        SCOPED_TRACE(hostSide);
        helloDelivered();
        ScriptedRandom taunt(kCrt, {{6, 0}});
        queue(NetMsgGameSetup, "field.yrk", {hostSide, 1, 2, 1, 35, 40, 3});
        netPlay.netMessageQueue.back().msgName = "Anna";
        ProcessNetQueue();
        EXPECT_EQ(netPlay.ownSide, hostSide == 1 ? 2 : 1);
        EXPECT_EQ(scenarioFileName, "field.yrk");
        EXPECT_EQ(netPlay.peerName, "Anna");
        EXPECT_EQ(netPlay.peerIP, kLoopback);
        EXPECT_EQ(gameSettings.fogOfWar, 1);
        EXPECT_EQ(gameSettings.AIStyle, 2);
        EXPECT_EQ(gameSettings.breakPoint[1], 35);
        EXPECT_EQ(gameSettings.breakPoint[2], 40);
        EXPECT_EQ(gameSettings.weather, 3);
        EXPECT_EQ(netPlay.NetState, 3);
        EXPECT_EQ(received().msgText, "YRK003");
        EXPECT_EQ(netWindow.lines, (std::vector<std::string>{netTaunts[0]}));
        // The first turn must begin after the battle is loaded and the sides are set, so its call
        // comes last.
        EXPECT_EQ(window.calls.back(), "StartFirstTurn");
        netPlay.netMessageQueue.clear();
    }
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, TheHostsFileIsAwaitedAsSoonAsThePassThatStartedTheGameEnds) {
    helloDelivered();
    ActiveSide = 1;  // the host moves first
    ScriptedRandom taunt(kCrt, {{6, 0}});
    queue(NetMsgGameSetup, "field.yrk", {1, 0, 0, 0, 30, 30, 0});
    ProcessNetQueue();
    ASSERT_EQ(netPlay.NetState, 3);
    // The joiner plays side 2 and side 1 is on the move, so the host's file is next. It is read on
    // the server's thread, which may happen before the timer runs again, and it would be refused
    // if nobody were awaited yet.
    EXPECT_EQ(AwaitedFileSender().address, kLoopback)
        << "the hand-over may come before the next pass";
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, ASetupThatCannotBeLoadedLeavesTheJoinerAsItWas) {
    for (const char* name : {"../field.yrk", "maps/field.yrk", "field.yrk"}) {
        SCOPED_TRACE(name);
        helloDelivered();
        // The names with folders would load if they were tried, so their refusal comes from the
        // name itself. The plain name is let through and fails in loading, which makes one load in
        // three rounds.
        window.loadNewBattleResult = std::string(name) == "field.yrk" ? 0 : 1;
        net_play_data_struct e;
        e.msgType = NetMsgGameSetup;
        e.msgText = name;
        e.msgInts = {1, 0, 0, 0, 30, 30, 0};
        e.senderIP = kLoopback;
        e.msgState = NetMsgReady;
        // The handler is called directly to see its -1. A refused setup must leave the joiner in
        // NetState 1 without an opponent, ready for another try.
        EXPECT_EQ(HandleGameSetup(e), -1);
        EXPECT_EQ(netPlay.NetState, 1);
        EXPECT_TRUE(netPlay.peerIP.empty());
        EXPECT_EQ(window.count("StartFirstTurn"), 0);
    }
    EXPECT_EQ(window.count("LoadNewBattle"), 1) << "folder names are refused before loading";
    scenarioFileName.clear();
}

// A setup whose battle cannot be loaded here ends the set-up at once: the host is told why (the
// battle is not in the scenarios folder, or it could not be loaded) in the game's token, and the
// player reads why by the battle's file name.
TEST_F(NetPlayQueueTest, ASetupWhoseBattleCannotBeLoadedTellsTheHostAndThePlayerWhy) {
    // loaded is what the window's loading returns, missing tells the line shown to the player
    // which reason to give, and word is the code sent to the host, ending in 0 for a missing file
    // and 1 for one that could not be loaded.
    struct Case {
        int loaded;
        bool missing;
        const char* word;
    };
    for (const Case& c : {Case{kBattleFileMissing, true, "YRK0090"}, Case{0, false, "YRK0091"}}) {
        SCOPED_TRACE(c.word);
        helloDelivered();
        SetGameToken("5eed");
        netWindow.lines.clear();
        window.loadNewBattleResult = c.loaded;
        queue(NetMsgGameSetup, "field.yrk", {1, 0, 0, 0, 30, 30, 0});
        // The game has a token now, so the setup must carry the same one or it would be dropped
        // before the battle's name is looked at.
        netPlay.netMessageQueue.back().senderToken = "5eed";
        ProcessNetQueue();
        EXPECT_EQ(netWindow.lines,
                  (std::vector<std::string>{NoBattleOnJoinerLine("field.yrk", c.missing)}));
        const net_play_data_struct told = received();
        EXPECT_EQ(told.msgText, c.word);
        EXPECT_EQ(told.senderToken, "5eed");
        EXPECT_EQ(netPlay.NetState, 1);
        EXPECT_TRUE(netPlay.hostAddress.empty()) << "the set-up is over";
        // The outcome of this round's message must be handled here, or it could fall into the next
        // round and change its set-up.
        ASSERT_TRUE(fixtures::SendsSettled());
    }
    scenarioFileName.clear();
}

// The host told that the joiner cannot load its battle ends the set-up at once, says why and
// takes a new call.
TEST_F(NetPlayQueueTest, TheHostToldThatTheJoinerLacksItsBattleEndsTheSetUpAtOnce) {
    hostingField();
    queue(NetMsgText, HelloText("Bors", opponent.port(), "5eed"));
    ProcessNetQueue();
    EXPECT_EQ(received().msgType, NetMsgGameSetup);
    ASSERT_TRUE(fixtures::SendsSettled());
    ASSERT_EQ(netPlay.NetState, 2);
    // The joiner accepted the setup and then reports that it lacks the battle. The word must carry
    // the token from the hello, since the host is already in a game with a token.
    queue(NetMsgText, "YRK0090");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    EXPECT_EQ(netPlay.NetState, 1);
    EXPECT_TRUE(netPlay.peerIP.empty());
    EXPECT_EQ(netWindow.opponentName, "?");
    ASSERT_GE(netWindow.lines.size(), 2u);
    // The reason comes just before the waiting line, so the last two lines are compared. Lines
    // from the start of the set-up may stand above them.
    EXPECT_EQ(netWindow.lines[netWindow.lines.size() - 2], NoBattleOnHostLine("field.yrk", true));
    EXPECT_EQ(netWindow.lines.back(), "Waiting for the knave, I mean opponent...");
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, ASetupWithAValueOutOfRangeIsRefusedAndChangesNothing) {
    // Each row changes one value of an acceptable setup, {1, 1, 2, 1, 35, 40, 3}. The wrong values
    // lie just outside their range in most rows, such as 3 for a side, 2 for a yes-or-no setting
    // and 6 for the weather.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"host side", {3, 1, 2, 1, 35, 40, 3}},
        {"fog of war", {1, 2, 2, 1, 35, 40, 3}},
        {"computer style", {1, 1, 5, 1, 35, 40, 3}},
        {"visibility", {1, 1, 2, -1, 35, 40, 3}},
        {"west break point", {1, 1, 2, 1, 71, 40, 3}},
        {"east break point", {1, 1, 2, 1, 35, -2, 3}},
        {"weather", {1, 1, 2, 1, 35, 40, 6}}};
    for (const auto& [what, ints] : cases) {
        SCOPED_TRACE(what);
        helloDelivered();
        // These start values differ from those in the setup, so a setting written before the later
        // values were checked would be noticed.
        gameSettings.fogOfWar = 0;
        gameSettings.weather = 0;
        gameSettings.breakPoint[1] = 30;
        net_play_data_struct e;
        e.msgType = NetMsgGameSetup;
        e.msgText = "field.yrk";
        e.msgInts = ints;
        e.senderIP = kLoopback;
        e.msgState = NetMsgReady;
        EXPECT_EQ(HandleGameSetup(e), -1);
        EXPECT_EQ(netPlay.NetState, 1);
        EXPECT_EQ(gameSettings.fogOfWar, 0);
        EXPECT_EQ(gameSettings.weather, 0);
        EXPECT_EQ(gameSettings.breakPoint[1], 30);
        EXPECT_TRUE(scenarioFileName.empty());
    }
    EXPECT_EQ(window.count("LoadNewBattle"), 0);
}

TEST_F(NetPlayQueueTest, SelectionsShowTheOpponentsGroupAndResendRequestsAreAnswered) {
    runningGame();
    // The log holds events 0 and 1. The two selections name a unit that exists and one that does
    // not, and the two requests ask for event 5, which is beyond the log, and event 1.
    eventList.resize(2);
    eventList[1].eventType = 1;
    eventList[1].params = {kEastUnit, hex(5, 11), 0, 0, 0, 0};
    eventList[1].text = "moves";
    queue(NetMsgInts, "", {101, kEastUnit});
    queue(NetMsgInts, "", {101, 99});
    queue(NetMsgInts, "", {200, 5});
    queue(NetMsgInts, "", {200, 1});
    ProcessNetQueue();
    EXPECT_EQ(window.count("MarkBattleGroupHexes"), 1);
    EXPECT_EQ(window.count("MarkBattleGroupHexes(" + std::to_string(kEastUnit) + ")"), 1);
    const net_play_data_struct resent = received();
    // The resent event is built from the log and has the same shape as when first mirrored: the
    // sequence number 1, the type, the six parameters and the last three values.
    EXPECT_EQ(resent.msgInts, (std::vector<int>{1, 1, kEastUnit, hex(5, 11), 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(resent.msgText, "moves");
    EXPECT_TRUE(nothingSent()) << "no event 5 to send";
}

TEST_F(NetPlayQueueTest, TheGameFileEndsTheOpponentsSegmentAndThisMachineTakesOver) {
    runningGame();
    // Saved before the morale is changed, so the file holds 60 while the unit in memory has 12.
    // Reading 60 afterwards proves that the battle came from the file.
    ASSERT_TRUE(SaveGameFile(folder.file("saved games/yrkRestore.ynet")));
    UnitAt(kEastUnit).morale = 12;  // the opponent's file holds the battle as it left it
    queueEvent(0, "e0");
    queue(NetMsgFile, folder.file("saved games/yrkRestore.ynet"));
    queue(NetMsgText, "YRKTXTafter the file");
    // This event carries the number the opponent's old segment would have used next. The file ends
    // that segment, so it must not be played, and the expected number goes from 1 back to 0.
    queueEvent(1, "an event the battle replaces");
    netPlay.expectedSequence = 0;
    ProcessNetQueue();
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"after the file"}))
        << "what came after the file is taken after it, in the same pass";
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    EXPECT_EQ(netPlay.expectedSequence, 0);
    EXPECT_EQ(UnitAt(kEastUnit).morale, 60);
    EXPECT_EQ(window.count("StartTurnUI"), 1);
    EXPECT_EQ(gameSettings.BattleState, 1);
}

// The opponent's game file held (a save dialog open) with its chat lines and its leave behind
// it: the pass after the hold ends takes the battle, then the lines in order, and the leave ends
// the game with its box; the events that came after it, which the battle replaces, go.
TEST_F(NetPlayQueueTest, WhatTheOpponentSendsBehindAHeldGameFileIsTakenAfterIt) {
    runningGame();
    ASSERT_TRUE(SaveGameFile(folder.file("saved games/yrkRestore.ynet")));
    netPlay.peerName = "Gawain";
    {
        // The hold lasts until the end of the block. Within it events are still played, but the
        // file and what is queued behind it stay where they are, over as many ticks as the dialog
        // takes.
        const OpponentSegmentEndHold dialog;
        queueEvent(0, "e0");
        queue(NetMsgFile, folder.file("saved games/yrkRestore.ynet"));
        NetTimerTick();
        queue(NetMsgText, "YRKTXTfirst");
        queueEvent(1, "an event the battle replaces");
        queue(NetMsgText, "YRKTXTsecond");
        queue(NetMsgText, LeaveNotice("Gawain"));
        NetTimerTick();
        EXPECT_EQ(window.count("StartTurnUI"), 0) << "held";
        EXPECT_TRUE(netWindow.lines.empty());
    }
    NetTimerTick();
    EXPECT_EQ(window.count("StartTurnUI"), 1) << "the battle handed over";
    // The leave's box must not come up before the battle is on the screen; the positions of the
    // two window calls tell the order.
    EXPECT_LT(callIndex("StartTurnUI"), callIndex("SetupMessage")) << "the battle first";
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
    EXPECT_EQ(window.messageBoxes[0].text, "Gawain the knave, has left the game.");
    EXPECT_EQ(netPlay.NetState, -7);
    EXPECT_EQ(netWindow.closed, 1);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
}

// A game forgotten while a dialog held the opponent's game file (its link lost, the window
// closed) leaves no hold behind: the next game's first file is taken as in a game played first,
// what came behind it in the same pass taken right after it.
TEST_F(NetPlayQueueTest, AGameForgottenWhileItsFileWasHeldLeavesTheNextGameAsIfPlayedFirst) {
    const std::string file = folder.file("saved games/yrkRestore.ynet");
    runningGame();
    ASSERT_TRUE(SaveGameFile(file));
    {
        // The file is met by a pass while held, so the game remembers that a file waits.
        // Forgetting the opponent within the hold must clear that memory as well as the queue.
        const OpponentSegmentEndHold dialog;
        queue(NetMsgFile, file);
        NetTimerTick();
        ASSERT_EQ(window.count("StartTurnUI"), 0) << "held";
        ForgetOpponent();
        FinishNetBattle();
    }
    runningGame();
    queue(NetMsgFile, file);
    queue(NetMsgText, "YRKTXTafter the file");
    ProcessNetQueue();
    EXPECT_EQ(window.count("StartTurnUI"), 1);
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"after the file"}));
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    // A further tick must not take the file again, which would happen if the earlier game's held
    // file were still remembered.
    NetTimerTick();
    EXPECT_EQ(window.count("StartTurnUI"), 1);
}

// The opponent's chat and leave that arrive behind its game file, in the pass that meets the
// file, are taken in that pass right after the battle, before the player can act on it: the lines
// in order, and the leave ends the game with its box. A file that ends the battle shows the
// victory screen first, and its leave changes nothing more, the game having ended.
TEST_F(NetPlayQueueTest, TheChatAndLeaveBehindTheGameFileAreTakenInThePassThatTakesTheFile) {
    // segments counts the segments begun here, boxes the leave notices shown, and netState is the
    // state at the end: -7 after a leave, 0 when the battle itself ended the game first.
    struct Case {
        bool endsBattle;
        int segments;
        int boxes;
        int netState;
    };
    for (const Case c : {Case{false, 1, 1, -7}, Case{true, 0, 0, 0}}) {
        SCOPED_TRACE(c.endsBattle);
        nextCase();
        netPlay.peerName = "Gawain";
        // Saved into the file, turn 2 with a last turn of 1 makes the restored battle one that is
        // over.
        if (c.endsBattle) {
            CurrentTurn = 2;
            LastTurn = 1;
        }
        ASSERT_TRUE(SaveGameFile(folder.file("saved games/yrkRestore.ynet")));
        queueEvent(0, "e0");
        queue(NetMsgFile, folder.file("saved games/yrkRestore.ynet"));
        queue(NetMsgText, "YRKTXTfirst");
        queueEvent(1, "an event the battle replaces");
        queue(NetMsgText, "YRKTXTsecond");
        queue(NetMsgText, LeaveNotice("Gawain"));
        NetTimerTick();
        EXPECT_EQ(window.count("StartTurnUI"), c.segments);
        EXPECT_EQ(window.count("ShowVictoryScreen"), c.endsBattle ? 1 : 0);
        EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0"}));
        // Both cases show both chat lines, even where the battle has ended, while the event
        // between them is dropped with the segment it belonged to.
        EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"first", "second"}));
        ASSERT_EQ(window.messageBoxes.size(), static_cast<std::size_t>(c.boxes));
        if (c.boxes > 0) {
            EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
            EXPECT_EQ(window.messageBoxes[0].text, "Gawain the knave, has left the game.");
            EXPECT_LT(callIndex("StartTurnUI"), callIndex("SetupMessage")) << "the battle first";
        }
        EXPECT_EQ(netPlay.NetState, c.netState);
        EXPECT_EQ(netWindow.closed, c.boxes);
        EXPECT_EQ(netPlay.draining, 0);
        EXPECT_TRUE(netPlay.netMessageQueue.empty());
    }
}

// What fails while the battle behind the opponent's game file is taken (the segment's start) or
// while a text behind it is (the leave's box) leaves the pass at once, as a failing message does;
// the lines still behind come through in the next pass, the file is not taken again.
TEST_F(NetPlayQueueTest, AFailureAfterTheGameFileLeavesTheLinesBehindItForTheNextPass) {
    // failingCall is the window call that throws; linesAtTheFailure is what had been shown by
    // then. A failure at the segment's start comes before any text, one at the leave's box after
    // the first line.
    struct Case {
        const char* failingCall;
        std::vector<std::string> linesAtTheFailure;
    };
    for (const Case& c : {Case{"StartTurnUI", {}}, Case{"SetupMessage", {"first"}}}) {
        SCOPED_TRACE(c.failingCall);
        nextCase();
        ASSERT_TRUE(SaveGameFile(folder.file("saved games/yrkRestore.ynet")));
        queue(NetMsgFile, folder.file("saved games/yrkRestore.ynet"));
        queue(NetMsgText, "YRKTXTfirst");
        // Puts the leave between the two chat lines, so that one line is shown before the failure
        // and the other is still queued.
        if (c.failingCall == std::string("SetupMessage")) {
            queue(NetMsgText, LeaveNotice("Gawain"));
        }
        queue(NetMsgText, "YRKTXTsecond");
        window.throwOnCall = c.failingCall;
        EXPECT_THROW(NetTimerTick(), std::runtime_error);
        window.throwOnCall.clear();
        EXPECT_EQ(netPlay.draining, 0);
        EXPECT_EQ(netWindow.lines, c.linesAtTheFailure);
        NetTimerTick();
        EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(window.count("StartTurnUI"), 1) << "the file is not taken again";
        EXPECT_TRUE(netPlay.netMessageQueue.empty());
        // The game stays at 3 in both cases: the failed leave has left the queue, and it is not
        // tried again.
        EXPECT_EQ(netPlay.NetState, 3);
    }
}

// The opponent's chat or leave that came in since the last pass when this machine ends its
// segment is taken once the battle is handed over, as is a chat line when that End Turn ends the
// battle; a stale event of the opponent's goes with the queue.
TEST_F(NetPlayQueueTest, TheOpponentsTextNotYetTakenAtThisMachinesEndTurnIsTakenAfterTheHandOver) {
    // lines, boxes and netState describe the state after the tick that follows the hand-over. Chat
    // leaves the game running at 3, a leave gives a box and -7, and the end of the battle gives 0.
    struct Case {
        const char* text;
        bool endsBattle;
        std::vector<std::string> lines;
        int boxes;
        int netState;
    };
    const Case cases[] = {
        {"YRKTXTyour move", false, {"your move"}, 0, 3},
        {"YRK007Gawain the knave, has left the game.", false, {}, 1, -7},
        {"YRKTXTwell fought", true, {"well fought"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nextCase();
        ActiveSide = 1;
        if (c.endsBattle) {
            // Segment 2 of the last turn: End Turn then ends the whole battle and not just the
            // segment.
            TurnSegment = 2;
            LastTurn = 1;
        }
        folder.write("saved games/yrkRestore.ynet", std::string("battle"));
        netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
        queueEvent(0, "a stale event");
        queue(NetMsgText, c.text);
        EndTurnSegment(window);
        EXPECT_EQ(received().msgType, NetMsgFile);
        // Messages wait while the hand-over is under way, so its outcome has to be handled before
        // the tick can take the text.
        ASSERT_TRUE(fixtures::SendsSettled());
        NetTimerTick();
        EXPECT_EQ(netWindow.lines, c.lines);
        EXPECT_EQ(window.messageBoxes.size(), static_cast<std::size_t>(c.boxes));
        EXPECT_EQ(netPlay.NetState, c.netState);
        EXPECT_EQ(window.count("ShowVictoryScreen"), c.endsBattle ? 1 : 0);
        EXPECT_TRUE(window.netMessageLines.empty()) << "the stale event is not played";
        EXPECT_TRUE(netPlay.netMessageQueue.empty());
        // Ends this case's connections before the next one resets the globals they work with.
        StopNetConnections();
    }
}

// Random roads of the opponent's chat lines, events, game files and leave, with save dialogs
// opening and closing, timer passes between and this machine's End Turn in the segments the
// files begin, the invariant checked after every step: the chat lines shown are those sent, in
// order, and every one not shown yet still waits; no game file is taken while a dialog is open,
// and each is taken with every event before it played and, in the same pass, every text the
// opponent sent behind it, whether a dialog held it or not; a leave sent ends the game with its
// box once no dialog is open. Only the events the battle replaces go with a hand-over.
TEST_F(NetPlayQueueTest, RandomRoadsOfChatFilesLeavesAndDialogsLoseNothingTheBattleDoesNotReplace) {
    // One file is what the opponent sends, the other what this machine hands over. They are
    // separate so that sending one does not disturb the other, though both hold the same battle.
    const std::string file = folder.file("saved games/yrkRestore.ynet");
    const std::string handedOver = folder.file("saved games/handed over.ynet");
    // What the roads came through: files taken with chat behind them, held and never held; End
    // Turns with chat waiting and right after a hand-over; games ended by a leave.
    int heldWithChat = 0;
    int takenAtOnceWithChat = 0;
    int endTurnsWithChatWaiting = 0;
    int endTurnsRightAfterHandOver = 0;
    int leavesTold = 0;
    // The seed alone decides a road, and mt19937 gives the same numbers everywhere, so a failing
    // seed named in the trace can be run again.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nextCase();
        netPlay.peerName = "Gawain";
        // The opponent's files begin this machine's segment; this machine hands the same battle
        // back, which the opponent here writes over the file as it is.
        ActiveSide = netPlay.ownSide;
        ASSERT_TRUE(SaveGameFile(file));
        ASSERT_TRUE(SaveGameFile(handedOver));
        ActiveSide = 2;
        netPlay.lastFilePath = handedOver;
        std::mt19937 random(seed);
        std::vector<std::unique_ptr<OpponentSegmentEndHold>> dialogs;
        std::vector<std::string> sentChats;      // that must be shown, in order
        std::vector<std::string> segmentEvents;  // of the opponent's segment under way
        std::vector<std::string> playedEvents;   // every event sent before a file taken
        std::vector<std::string> behindFile;     // chat sent since the file now queued
        bool fileQueued = false;
        bool fileSeen = false;   // a pass has run over the queued file
        bool justTaken = false;  // the last step was the pass that took a file
        bool leaveSent = false;
        int filesTaken = 0;
        int endTurns = 0;
        int chats = 0;
        // Tells whether a chat line or leave is still waiting to be handled. It takes the queue's
        // lock itself, so it must not be called where the lock is already held, as within check.
        const auto textWaits = [] {
            const std::lock_guard lock(netQueueLock);
            return std::any_of(netPlay.netMessageQueue.begin(), netPlay.netMessageQueue.end(),
                               [](const net_play_data_struct& e) {
                                   return e.msgState == NetMsgReady && e.msgType == NetMsgText;
                               });
        };
        // Runs one timer pass and finds out from the count of StartTurnUI whether a file was
        // taken. The bookkeeping then moves the segment's events to those that must have been
        // played and forgets the queued file.
        const auto pass = [&] {
            const int before = window.count("StartTurnUI");
            NetTimerTick();
            if (window.count("StartTurnUI") > before) {
                // A failed ASSERT leaves just this lambda, not the test; the step loop ends
                // because it looks at HasFailure.
                ASSERT_TRUE(fileQueued);
                ASSERT_TRUE(dialogs.empty()) << "a file taken under a dialog";
                ++filesTaken;
                justTaken = true;
                playedEvents.insert(playedEvents.end(), segmentEvents.begin(), segmentEvents.end());
                segmentEvents.clear();
                // fileSeen tells the two ways apart: it is set when an earlier pass met the file
                // and left it, so the file was held, and is unset when the first pass over it took
                // it.
                heldWithChat += fileSeen && !behindFile.empty() ? 1 : 0;
                takenAtOnceWithChat += !fileSeen && !behindFile.empty() ? 1 : 0;
                // In a game that a leave has ended, texts behind the leave may remain, so an empty
                // queue of texts is asked for only while the game runs.
                EXPECT_TRUE(netPlay.NetState != 3 || !textWaits())
                    << "what came behind the file is taken in the pass that takes it";
                behindFile.clear();
                fileQueued = false;
            } else if (fileQueued && netPlay.NetState == 3) {
                fileSeen = true;
            }
        };
        // Compares the window and the queue with what the road has sent so far. It runs after each
        // step, so a failure points at the step that caused it.
        const auto check = [&] {
            const std::lock_guard lock(netQueueLock);
            std::vector<std::string> waiting;
            bool leaveWaits = false;
            for (const net_play_data_struct& e : netPlay.netMessageQueue) {
                if (e.msgState == NetMsgReady && e.msgType == NetMsgText) {
                    if (TextCodeOf(e.msgText) == NetTextCode::Chat) {
                        // Cuts off the six characters of YRKTXT, which leaves the line as the
                        // window shows it.
                        waiting.push_back(e.msgText.substr(6));
                    } else if (TextCodeOf(e.msgText) == NetTextCode::Left) {
                        leaveWaits = true;
                    }
                }
            }
            std::vector<std::string> accounted = netWindow.lines;
            accounted.insert(accounted.end(), waiting.begin(), waiting.end());
            // While the game runs, the lines shown followed by those waiting must be the sent
            // ones, so a line lost, doubled or out of order is caught. Once a leave has ended the
            // game nothing may be waiting: the lines sent before it must all have been shown.
            if (netPlay.NetState == 3 || !leaveSent) {
                EXPECT_EQ(accounted, sentChats) << "shown, then waiting, as sent";
            } else {
                EXPECT_EQ(netWindow.lines, sentChats) << "all shown before the leave";
            }
            EXPECT_EQ(window.count("StartTurnUI"), filesTaken);
            // Played: every event before a file taken, then those of the segment under way so far.
            std::vector<std::string> events = playedEvents;
            // The played events must be a start of this list that is at least as long as
            // playedEvents. Events of the current segment may still be waiting, so the exact
            // number is open between the two sizes.
            events.insert(events.end(), segmentEvents.begin(), segmentEvents.end());
            const std::vector<std::string>& played = window.netMessageLines;
            EXPECT_TRUE(played.size() >= playedEvents.size() && played.size() <= events.size() &&
                        std::equal(played.begin(), played.end(), events.begin()))
                << ::testing::PrintToString(played);
            const bool ended = netPlay.NetState == -7;
            // The box, the closing of the window and the state -7 belong together: one without the
            // others is a failure.
            EXPECT_EQ(ended, window.messageBoxes.size() == 1);
            EXPECT_EQ(netWindow.closed, ended ? 1 : 0);
            if (leaveSent) {
                EXPECT_TRUE(ended || leaveWaits) << "the leave waits or has ended the game";
            }
            if (ended) {
                EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
            }
        };
        const auto chat = [&] {
            const std::string line = "chat " + std::to_string(++chats);
            queue(NetMsgText, "YRKTXT" + line);
            sentChats.push_back(line);
            // A line sent while a file waits belongs behind it and must be shown in the pass that
            // takes the file.
            if (fileQueued) {
                behindFile.push_back(line);
            }
        };
        // End Turn, pressed in this machine's segment with no dialog open.
        const auto endTurn = [&](bool afterHandOver) {
            // The button cannot be used in the opponent's segment, under a dialog or after the
            // game, so the step does nothing then and counts nothing.
            if (netPlay.NetState != 3 || !IsOwnNetSegment() || !dialogs.empty()) {
                return;
            }
            endTurnsWithChatWaiting += textWaits() ? 1 : 0;
            endTurnsRightAfterHandOver += afterHandOver ? 1 : 0;
            EndTurnSegment(window);
            // The hand-over's outcome has to be handled, as the opponent's messages wait until
            // then and later passes would show nothing.
            ASSERT_TRUE(fixtures::SendsSettled());
            ++endTurns;
            EXPECT_EQ(window.count("EnterOpponentSegment"), endTurns);
            EXPECT_FALSE(IsOwnNetSegment());
        };
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            const bool opponentOn = !leaveSent;
            const bool opponentMoves = opponentOn && !IsOwnNetSegment();
            // In half of the steps right after a file was taken, End Turn is pressed at once. Left
            // to the even draw below, this close sequence would be rare. The flag is cleared in
            // either case, so it holds for one step.
            if (std::exchange(justTaken, false) && random() % 2 == 0) {
                // As soon as the panel takes input, a line of the opponent's perhaps come in.
                if (opponentOn && random() % 2 == 0) {
                    chat();
                }
                endTurn(true);
                check();
                continue;
            }
            // Eight equal choices. Steps that make no sense at the moment, such as an event in
            // this machine's own segment, do nothing but are still followed by the check.
            switch (random() % 8) {
                case 0:
                    if (opponentOn) {
                        chat();
                    }
                    break;
                case 1:
                    if (opponentMoves && !fileQueued) {
                        // The text is numbered through the whole road so that no two events look
                        // alike, while the sequence number starts at 0 in each segment, as the
                        // queue expects after a hand-over.
                        const std::string text =
                            "event " + std::to_string(playedEvents.size() + segmentEvents.size());
                        queueEvent(static_cast<int>(segmentEvents.size()), text);
                        segmentEvents.push_back(text);
                    }
                    break;
                case 2:
                    // A file comes once in three such draws, so a segment has a chance to gather
                    // some events first. No event is sent while a file is queued, as the sender's
                    // segment is over.
                    if (opponentMoves && !fileQueued && random() % 3 == 0) {
                        queue(NetMsgFile, file);
                        fileQueued = true;
                        fileSeen = false;
                    }
                    break;
                case 3:
                    // The leave is made rare, one in eight of these draws, because it ends the
                    // road: the opponent sends nothing after it.
                    if (opponentOn && random() % 8 == 0) {
                        queue(NetMsgText, LeaveNotice("Gawain"));
                        leaveSent = true;
                    }
                    break;
                case 4:
                    // Up to two dialogs may be open together, which checks that closing one does
                    // not release a file that the other still holds.
                    if (dialogs.size() < 2) {
                        dialogs.push_back(std::make_unique<OpponentSegmentEndHold>());
                    }
                    break;
                case 5:
                    if (!dialogs.empty()) {
                        dialogs.pop_back();
                    }
                    break;
                case 6:
                    endTurn(false);
                    break;
                default:
                    pass();
                    break;
            }
            check();
        }
        // The dialogs close and the timer runs on: everything not replaced comes through.
        dialogs.clear();
        // Runs several ticks because a single one may take just the file or stop at a leave; after
        // them nothing that was sent may still be waiting.
        for (int tick = 0; tick < 4; ++tick) {
            pass();
            check();
        }
        EXPECT_EQ(netWindow.lines, sentChats);
        if (leaveSent) {
            EXPECT_EQ(netPlay.NetState, -7) << "the leave ended the game";
        }
        leavesTold += netPlay.NetState == -7 ? 1 : 0;
        StopNetConnections();
    }
    // Guards the test itself: if the random choices stopped producing these situations, the checks
    // above would pass without having tested them.
    EXPECT_GT(heldWithChat, 5);
    EXPECT_GT(takenAtOnceWithChat, 5);
    EXPECT_GT(endTurnsWithChatWaiting, 5);
    EXPECT_GT(endTurnsRightAfterHandOver, 5);
    EXPECT_GT(leavesTold, 5);
}

TEST_F(NetPlayQueueTest, EndingOwnSegmentSendsTheWrittenGameFileAndWaits) {
    runningGame();
    ActiveSide = 1;
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    // Names the file that the hand-over sends. The recording window does not write one, so the
    // test puts its own content there beforehand.
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    UnitAt(kEastUnit).actionPointsLeft = 0;
    EndTurnSegment(window);
    const net_play_data_struct file = received();
    EXPECT_EQ(file.msgType, NetMsgFile);
    EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "EnterOpponentSegment");
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(UnitAt(kEastUnit).actionPointsLeft, UnitAt(kEastUnit).actionPoints)
        << "the opponent's segment begins here by the reset it begins with there";
    EXPECT_EQ(netPlay.handOverPending, 0);
}

TEST_F(NetPlayQueueTest, AGameFileThatCouldNotBeWrittenIsNotSent) {
    runningGame();
    ActiveSide = 1;
    // A file from the segment before is still in place. When the new battle cannot be saved,
    // sending this old one would put the opponent back, so nothing may go out.
    folder.write("saved games/yrkRestore.ynet", std::string("last segment's battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    window.saveGameResult = 0;
    window.messageBoxResult = 2;  // no second try
    EndTurnSegment(window);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_TRUE(nothingSent());
}

TEST_F(NetPlayQueueTest, AHandOverThatFailsIsReportedAndCanBeTriedAgain) {
    struct Case {
        int saved;
        bool opponentListens;
    };
    // The first case fails in saving and the second in sending, as nobody listens at the peer's
    // port. Both end in the same question.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.saved);
        fixtures::ResetTurnGlobals();
        runningGame();
        ActiveSide = 1;
        folder.write("saved games/yrkRestore.ynet", std::string("battle"));
        netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
        if (!c.opponentListens) {
            netPlay.peerPort = 1;  // nothing listens there
        }
        window.saveGameResult = c.saved;
        window.messageBoxResult = 2;  // Cancel
        window.messageBoxes.clear();
        window.calls.clear();
        EndTurnSegment(window);
        // The turn goes over to the opponent's segment before the outcome is known, which is why a
        // failure has to be asked about afterwards.
        EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "EnterOpponentSegment");
        EXPECT_TRUE(window.messageBoxes.empty()) << "the question follows the send's outcome";
        ASSERT_TRUE(fixtures::SendsSettled());
        ASSERT_EQ(window.messageBoxes.size(), 1u);
        EXPECT_EQ(window.messageBoxes[0].text,
                  "The battle could not be handed over to the opponent.");
        EXPECT_EQ(window.messageBoxes[0].yes, "Retry");
        StopNetConnections();
    }
}

TEST_F(NetPlayQueueTest, AHandOverGivenUpKeepsTheSegmentOpenAndEndTurnHandsItOverAgain) {
    runningGame();
    ActiveSide = 1;
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    netPlay.peerPort = support::FreeLoopbackPort();  // nothing listens there
    window.messageBoxResult = 2;                     // Cancel
    // The send fails and Cancel declines another try. The battle is then still owed to the
    // opponent, which handOverPending records, and the panel and buttons come back so that End
    // Turn can be pressed.
    EndTurnSegment(window);
    ASSERT_TRUE(fixtures::SendsSettled());
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(netPlay.handOverPending, 1);
    EXPECT_EQ(netPlay.waitingForOpponent, 0) << "this machine does not wait for a segment";
    EXPECT_EQ(window.calls.back(), "SetBusyCursor(0)");
    EXPECT_EQ(window.count("SetControlPanelVisible(1)"), 1);
    EXPECT_EQ(window.count("EnableTurnButtons(1)"), 1);
    EXPECT_EQ(netWindow.lines.back(), ">The battle was not handed over; End Turn sends it again.");
    // Kept to show that the second End Turn sends the pending battle without moving the turn, the
    // segment or the side on again.
    const std::vector<int> clock = {CurrentTurn, TurnSegment, ActiveSide};

    netPlay.peerPort = opponent.port();
    EndTurnSegment(window);
    EXPECT_EQ(received().msgType, NetMsgFile);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ((std::vector<int>{CurrentTurn, TurnSegment, ActiveSide}), clock)
        << "the segment ended once";
    EXPECT_EQ(netPlay.handOverPending, 0);
    EXPECT_EQ(netPlay.waitingForOpponent, 1);
    EXPECT_EQ(window.messageBoxes.size(), 1u);
}

TEST_F(NetPlayQueueTest, TheOpponentsMessagesWaitWhileTheHandOverIsOnItsWay) {
    runningGame();
    ActiveSide = 1;
    // The hand-over to this port stays without an outcome for as long as the test needs it.
    NeverAcceptingPort slow;
    netPlay.peerPort = slow.port();
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    EndTurnSegment(window);
    queueEvent(0, "e0");  // the opponent's segment cannot begin here before the outcome
    NetTimerTick();
    EXPECT_TRUE(window.netMessageLines.empty());
    // Drops the open hand-over, and with nothing under way any more the next tick plays the event
    // that was waiting.
    netSendQueue().forgetOutcomes();
    NetTimerTick();
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"e0"}));
}

TEST_F(NetPlayQueueTest, SendsToAnOpponentThatTakesNothingDoNotHoldTheWindow) {
    runningGame();
    ActiveSide = 1;
    NeverAcceptingPort gone;
    netPlay.peerPort = gone.port();
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    // A chat line is sent first and the hand-over is queued behind it, so EndTurnSegment would be
    // stuck for the length of the first send if it waited for outcomes.
    NetSendClick(netWindow, {"10.0.0.1", kLoopback, std::to_string(gone.port()), "hail"});
    EXPECT_FALSE(netWindow.sendEnabled) << "until the chat line's outcome";
    EndTurnSegment(window);
    // The opponent takes nothing, so an outcome waits for the sender's time-out (10 s).
    EXPECT_TRUE(netSendQueue().sending()) << "back before the first send has an outcome";
    EXPECT_TRUE(window.messageBoxes.empty()) << "the question waits for the outcome";
    EXPECT_EQ(LastCallBeforeOrdersReturn(window.calls), "EnterOpponentSegment");
}

TEST_F(NetPlayQueueTest, AReceivedBattleThatCannotBeRestoredIsAskedForAgainThenTheGameEnds) {
    runningGame();
    netPlay.displayName = "Anna";
    // The file cannot be opened, so the battle is asked for again with the message 300 and 0. Two
    // requests are allowed, each with a box for the player, and the game goes on meanwhile.
    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        queue(NetMsgFile, "gone.ynet");
        ProcessNetQueue();
        ASSERT_EQ(window.messageBoxes.size(), static_cast<std::size_t>(request + 1));
        EXPECT_EQ(window.messageBoxes.back().text,
                  "The battle received from the opponent could not be restored.");
        EXPECT_EQ(received().msgInts, (std::vector<int>{300, 0}));
        EXPECT_EQ(netWindow.lines.back(), ">Asked the opponent for the battle again.");
        EXPECT_EQ(netPlay.NetState, 3) << "still waiting for the battle";
    }
    const std::size_t units = unitList.size();
    // The third failure in a row ends the net game. The opponent gets the ordinary leave notice,
    // and the units stay, since the battle in memory was not touched by the failed files.
    queue(NetMsgFile, "gone.ynet");
    ProcessNetQueue();
    EXPECT_EQ(received().msgText, "YRK007Anna the knave, has left the game.");
    EXPECT_EQ(netWindow.lines.back(), ">The net game has ended; the battle stays as it was.");
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_EQ(unitList.size(), units);
    EXPECT_EQ(window.count("ShowSplash"), 0);
    EXPECT_EQ(window.count("ResetBattleControls(1)"), 1);
}

TEST_F(NetPlayQueueTest, TheMoverSendsItsHandOverAgainWhenTheWaitingOpponentAsks) {
    runningGame();
    folder.write("saved games/yrkRestore.ynet", std::string("battle"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    // The opponent's side is on the move here, so its request means that the battle did not arrive
    // properly, and the last file goes out again. With side 1 on the move the same request is out
    // of date and is ignored.
    queue(NetMsgInts, "", {300, 0});
    ProcessNetQueue();
    EXPECT_EQ(received().msgType, NetMsgFile);
    ActiveSide = 1;
    queue(NetMsgInts, "", {300, 0});
    ProcessNetQueue();
    EXPECT_TRUE(nothingSent()) << "not while this machine is on the move";
}

TEST_F(NetPlayQueueTest, AGameFileThatCannotBeRestoredBeginsNoSegment) {
    runningGame();
    queue(NetMsgFile, "gone.ynet");
    ProcessNetQueue();
    // The failed file must still leave the queue, or each pass would meet it again.
    EXPECT_EQ(window.count("StartTurnUI"), 0);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
}

TEST_F(NetPlayQueueTest, OwnEventsAreMirroredWithTheirSequenceAndPause) {
    runningGame();
    ActiveSide = 1;
    netPlay.eventPauseMs = 5;
    // The link connects the event log with the net game; through it a logged event reaches the
    // opponent without the log knowing about the network.
    NetPlayLinkScope link(NetPlayEventLink());
    ASSERT_TRUE(IsOwnNetSegment());
    ASSERT_TRUE(IsOwnNetSegmentViaLink());
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "first", -1, 500, 2);
    LogGameEvent(EventType::UnitMoved, kWestUnit, hex(5, 3), 0, 0, 0, 0, "moves", 7, 0, 1);
    // Each message travels on its own connection, so they may arrive in either order.
    std::vector<net_play_data_struct> mirrored = {received(), received()};
    std::sort(mirrored.begin(), mirrored.end(),
              [](const net_play_data_struct& a, const net_play_data_struct& b) {
                  return a.msgInts.at(0) < b.msgInts.at(0);
              });
    // The integers are the sequence number, the type, six parameters, then the last three values
    // as they were logged. Numbers start at 0 and follow the order of logging.
    EXPECT_EQ(mirrored[0].msgInts, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, -1, 500, 2}));
    const net_play_data_struct& moved = mirrored[1];
    EXPECT_EQ(moved.msgInts, (std::vector<int>{1, 1, kWestUnit, hex(5, 3), 0, 0, 0, 0, 7, 0, 1}));
    EXPECT_EQ(moved.msgText, "moves");
    // The pause follows each event sent, so two events give two pauses of the 5 ms set above.
    EXPECT_EQ(window.count("DelayMs(5)"), 2);
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"first", "moves"}));
}

TEST_F(NetPlayQueueTest, TheOpponentsEventsAreNotSentBack) {
    runningGame();
    NetPlayLinkScope link(NetPlayEventLink());
    // The same call as in the test above, but with the opponent's side on the move. Sending it
    // would echo the opponent's own event back.
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, "theirs", -1, 500, 2);
    EXPECT_TRUE(IsOpponentNetSegment());
    EXPECT_TRUE(nothingSent());
}

TEST_F(NetPlayQueueTest, TheJoinerChecksTheHostAddressBeforeItSaysHello) {
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    netPlay.displayName = "Bors";
    const std::string port = std::to_string(opponent.port());
    // Calling the own address or none is refused with a line and no call is made. A port that is
    // not a number is refused by an exception, which is the reason for the separate check.
    NetSendClick(netWindow, {"10.0.0.1", "10.0.0.1", port, ""});
    NetSendClick(netWindow, {"10.0.0.1", "", port, ""});
    EXPECT_EQ(netWindow.lines,
              (std::vector<std::string>{">Opponent IP same as Host IP, try again...",
                                        ">You must enter an Opponent IP, try again..."}));
    EXPECT_THROW(NetSendClick(netWindow, {"10.0.0.1", kLoopback, "12x", ""}),
                 std::invalid_argument);
    EXPECT_EQ(netWindow.lines.size(), 2u) << "nothing sent";
    // A port written behind the address is the host's, while the port field is the one to listen
    // on. A 0 there lets the system choose, and the hello then names the port that was really
    // opened.
    NetSendClick(netWindow, {"10.0.0.1", std::string(kLoopback) + ":" + port, "0", ""});
    EXPECT_EQ(netWindow.lines.back(), "Trying to connect, Please wait...");
    const net_play_data_struct hello = received();
    EXPECT_EQ(hello.msgText, HelloText("Bors", gameServer().port(), netPlay.gameToken));
    EXPECT_EQ(netPlay.gameToken.size(), 16u) << "the hello names the game's token";
    ASSERT_TRUE(fixtures::SendsSettled());
    // Known after the hello's outcome: the joiner now accepts a setup from this address and knows
    // that the peer answers its messages.
    EXPECT_EQ(netPlay.hostAddress, kLoopback);
    EXPECT_EQ(netPlay.peerWire, NetWire::Answered);
}

TEST_F(NetPlayQueueTest, AJoinerListensOnItsPortFieldBeforeItSaysHelloOrSaysItCannot) {
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    netPlay.displayName = "Bors";
    const std::string hostPort = std::to_string(opponent.port());
    // The window opened on the host's port, which the host listens on: no listening here.
    const std::vector<std::string> taken = {
        "Could not listen on port " + hostPort + ": another program on this machine is using it.",
        "Type another port under Comm Port and press [Connect]."};
    // The opponent's server holds this port, so listening must fail. The same two lines are
    // expected again when Connect is pressed, and no hello goes out, because the host could not
    // call back.
    EXPECT_FALSE(ListenOnPortField(netWindow, hostPort));
    EXPECT_EQ(netWindow.lines, taken);
    const std::string hostField = std::string(kLoopback) + ":" + hostPort;
    netWindow.lines.clear();
    NetSendClick(netWindow, {"10.0.0.1", hostField, hostPort, ""});
    EXPECT_EQ(netWindow.lines, taken) << "no hello";
    EXPECT_TRUE(nothingSent());

    const std::string ownPort = std::to_string(support::FreeLoopbackPort());
    NetSendClick(netWindow, {"10.0.0.1", hostField, ownPort, ""});
    std::string told;
    for (const std::string& line : netWindow.lines) {
        told += line + "\n";
    }
    // The collected lines are shown if the port does not match, so a failure to listen tells its
    // reason.
    ASSERT_EQ(gameServer().port(), std::stoi(ownPort)) << told;
    EXPECT_EQ(received().msgText, HelloText("Bors", std::stoi(ownPort), netPlay.gameToken));
    EXPECT_EQ(netPlay.port, std::stoi(ownPort));
}

TEST_F(NetPlayQueueTest, ListeningOnAPortInUseIsReportedAndTheHostStaysAtListen) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    const std::string taken = std::to_string(opponent.port());
    const std::string another = "Type another port under Comm Port and press [Listen].";
    struct Case {
        std::string port;
        std::string told;
    };
    // One port is in use and one is not a number. The lines differ in the reason alone, and in
    // both cases the button stays usable so that the host can try again.
    for (const Case& c :
         {Case{taken, "Could not listen on port " + taken +
                          ": another program on this machine is using it."},
          Case{"12x", "Could not listen on port 12x: a port is a number from 1 to 65535."}}) {
        SCOPED_TRACE(c.port);
        netWindow.lines.clear();
        NetSendClick(netWindow, {"10.0.0.1", "", c.port, ""});
        EXPECT_EQ(netWindow.lines, (std::vector<std::string>{c.told, another}));
        EXPECT_FALSE(netWindow.listening);
        EXPECT_TRUE(netWindow.sendEnabled);
    }

    // After the failures a good port works at once. The system's choice is written back to
    // netPlay.port, or the host would go on naming 0.
    NetSendClick(netWindow, {"10.0.0.1", "", "0", ""});
    EXPECT_TRUE(netWindow.listening);
    EXPECT_EQ(netWindow.lines.back(), "Waiting for the knave, I mean opponent...");
    EXPECT_EQ(netPlay.port, gameServer().port()) << "the port listened on is the game's port";
    StopNetConnections();
}

TEST_F(NetPlayQueueTest, AJoinerOnTheHostsMachineNamesTheHostsPortAndItsOwn) {
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    netPlay.displayName = "Bors";
    const std::string hostPort = std::to_string(opponent.port());
    // Address and port both equal this machine's own, so the call would reach the caller itself.
    // With another own port the same address is allowed, as two programs on one machine can play
    // each other.
    NetSendClick(netWindow, {kLoopback, std::string(kLoopback) + ":" + hostPort, hostPort, ""});
    EXPECT_EQ(netWindow.lines.back(), ">Opponent IP same as Host IP, try again...")
        << "one game cannot play itself";
    ASSERT_TRUE(StartListening("0"));
    const int ownPort = gameServer().port();
    NetSendClick(netWindow, {kLoopback, std::string(kLoopback) + ":" + hostPort, "0", ""});
    ASSERT_NE(ownPort, 0);
    EXPECT_EQ(received().msgText, HelloText("Bors", ownPort, netPlay.gameToken));
    EXPECT_EQ(netPlay.peerPort, opponent.port());
    fixtures::SendsSettled();
    StopNetConnections();
}

TEST_F(NetPlayQueueTest, TheHostAnswersOnThePortTheJoinerNamed) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    // Port 1 stands in both fields to show that neither is used: the setup reaches the opponent
    // because the port from the hello replaces the peer's port.
    netPlay.port = 1;
    netPlay.peerPort = 1;
    scenarioFileName = "field.yrk";
    queue(NetMsgText, "YRK001Bors\t" + std::to_string(opponent.port()));
    ProcessNetQueue();
    EXPECT_EQ(received().msgType, NetMsgGameSetup);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.peerName, "Bors");
    EXPECT_EQ(netPlay.peerPort, opponent.port());
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, SendSendsTheChatLineOnceTheGameIsSetUp) {
    runningGame();
    NetSendClick(netWindow, {"10.0.0.1", kLoopback, std::to_string(opponent.port()), "hail"});
    // The same button that connects during the set-up sends chat in a running game; the text goes
    // out with its code in front, and the input is cleared once it has arrived.
    EXPECT_EQ(received().msgText, "YRKTXThail");
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netWindow.chatCleared, 1);
}

TEST_F(NetPlayQueueTest, LeavingARunningGameAsksAndTellsTheOpponent) {
    const NetPlayFields fields{"10.0.0.1", kLoopback, std::to_string(opponent.port()), ""};
    netPlay.NetState = 2;
    const int loaded = mapDisplay.mapLoaded;
    // Without a loaded map there is nothing to lose, so closing needs no question. The old value
    // is put back because the second half relies on the battle being there.
    mapDisplay.mapLoaded = 0;
    EXPECT_TRUE(NetPlayMayClose()) << "no battle to lose";
    EXPECT_TRUE(window.messageBoxes.empty());
    mapDisplay.mapLoaded = loaded;

    runningGame();
    netPlay.displayName = "Anna";
    // The box returns 2 for staying and 1 for leaving. The leave notice is sent by NetPlayLeave,
    // not by the question, so declining tells the opponent nothing.
    window.messageBoxResult = 2;
    EXPECT_FALSE(NetPlayMayClose());
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, "Disconnect from NetPlay Game?");
    EXPECT_EQ(window.messageBoxes[0].caption, "Leave Game?");
    window.messageBoxResult = 1;
    EXPECT_TRUE(NetPlayMayClose());
    NetPlayLeave(fields);
    EXPECT_EQ(received().msgText, "YRK007Anna the knave, has left the game.");
}

TEST_F(NetPlayQueueTest, ClosingTheWindowEndsNetPlayAndClearsTheBattle) {
    runningGame();
    // The return value tells that a net battle was ended. Its units are removed and the start
    // screen comes back, unlike the case below where no net game had begun.
    EXPECT_TRUE(NetPlayClosed());
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_TRUE(unitList.empty());
    EXPECT_EQ(window.count("ShowSplash"), 1);
    EXPECT_EQ(window.calls.back(), "ResetBattleControls(0)");
}

TEST_F(NetPlayQueueTest, AJoinersWindowOverABattleOfItsOwnNeverTouchesIt) {
    ASSERT_NE(mapDisplay.mapLoaded, 0) << "a battle against the computer or by e-mail";
    // A joiner in NetState 1 has no net battle yet, so the loaded units belong to another game and
    // must survive the window's closing.
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    const std::size_t units = unitList.size();
    EXPECT_TRUE(NetPlayMayClose());
    EXPECT_TRUE(window.messageBoxes.empty()) << "no net game, nothing to ask";
    EXPECT_FALSE(NetPlayClosed());
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_EQ(unitList.size(), units);
    EXPECT_EQ(window.count("ShowSplash"), 0);
    EXPECT_EQ(window.count("ResetBattleControls"), 0);
}

TEST_F(NetPlayQueueTest, TheResetPutsNetPlayBackAtItsDefaults) {
    // Sets values unlike the defaults, so the reset has something to undo; draining in particular
    // would block later passes if it stayed at 1.
    runningGame();
    netPlay.port = 4000;
    netPlay.displayName = "Anna";
    netPlay.lastFilePath = "x";
    netPlay.eventPauseMs = 0;
    netPlay.draining = 1;
    queue(NetMsgText, "YRKTXTx");
    ResetNetPlayState();
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_EQ(netPlay.port, 12001);
    EXPECT_EQ(netPlay.displayName, "");
    EXPECT_EQ(netPlay.peerIP, "");
    EXPECT_EQ(netPlay.lastFilePath, "");
    EXPECT_EQ(netPlay.eventPauseMs, 5);
    EXPECT_EQ(netPlay.draining, 0);
    EXPECT_TRUE(netPlay.netMessageQueue.empty());
    // Unlike the other texts, the own address is not emptied: the reset looks it up again.
    EXPECT_FALSE(netPlay.ownIP.empty()) << "the local address is read";
}

TEST_F(NetPlayQueueTest, ReceivedMessagesQueueAndTheirLinesWaitForTheTimer) {
    runningGame();
    // A file is accepted only while it is awaited, and a pass is what records that for the
    // server's thread; without it the message below would be refused.
    ProcessNetQueue();  // the opponent's file is awaited
    ASSERT_TRUE(StartListening("0"));
    const int port = gameServer().port();
    folder.write("saved games/outgoing.ynet", std::string("file"));
    ASSERT_EQ(SendFileMessage({kLoopback, port, NetWire::Answered},
                              folder.file("saved games/outgoing.ynet")),
              1);
    // Reads the size under the lock, because the server's thread adds to the queue while this
    // thread waits.
    const auto queued = [] {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        return netPlay.netMessageQueue.size();
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Polls until the file has been queued or a minute is over. No tick runs meanwhile, so the
    // lines about the file must still be missing afterwards.
    while (queued() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    StopNetConnections();
    ASSERT_EQ(netPlay.netMessageQueue.size(), 1u);
    EXPECT_EQ(netPlay.netMessageQueue[0].msgType, NetMsgFile);
    EXPECT_TRUE(netWindow.lines.empty());
    // Removes the file message so that the tick shows the waiting lines without also trying to
    // restore a battle from the four letters in the file.
    netPlay.netMessageQueue.clear();
    NetTimerTick();
    ASSERT_EQ(netWindow.lines.size(), 2u);
    EXPECT_EQ(netWindow.lines[0], "> File to create yrkRestore.ynet");
    EXPECT_EQ(netWindow.lines[1], "> Done yrkRestore.ynet");
}

// Once the opponent is known, strangers are read only a few at once (to be told why they are not
// taken): while they hold those, another is closed before anything is read.
TEST_F(NetPlayQueueTest,
       OnceTheOpponentIsKnownStrangersAreReadOnlyAFewAtOnceAndOnlyWhatIsKeptIsAnswered) {
    ASSERT_TRUE(StartListening("0"));
    const int port = gameServer().port();
    {
        // The accept thread reads both as connections arrive.
        const std::lock_guard<std::mutex> lock(netQueueLock);
        // Changes the state after listening has begun, so the lock is needed. The opponent's
        // address is not the loopback, which makes each caller below a stranger.
        netPlay.NetState = 3;
        netPlay.peerIP = "10.1.2.3";
    }
    {
        std::vector<std::unique_ptr<platform::TcpClient>> silent;
        // Connects as many callers as may be read at once and lets them say nothing, which keeps
        // their places taken while one more tries.
        for (int i = 0; i < kRefusedCallsAtOnce; ++i) {
            silent.push_back(std::make_unique<platform::TcpClient>());
            ASSERT_TRUE(silent.back()->connect(kLoopback, port, 2000));
        }
        platform::TcpClient stranger;
        ASSERT_TRUE(stranger.connect(kLoopback, port, 2000));
        std::uint8_t answer = 0;
        EXPECT_EQ(stranger.readAnswer(answer, 60000), platform::TcpClient::Answer::Closed)
            << "closed before anything is read";
        for (const auto& held : silent) {
            EXPECT_EQ(held->readAnswer(answer, 1), platform::TcpClient::Answer::Silent)
                << "still being read";
        }
    }

    {
        // Back to the set-up phase without an opponent, where texts are accepted; the silent
        // callers have gone with the block above.
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.NetState = 1;
        netPlay.peerIP.clear();
    }
    int delivered = 0;
    const NetPeer host{kLoopback, port, NetWire::Answered};
    for (int i = 0; i < 80; ++i) {
        SendTextMessage(netWindow, host, "YRKTXT" + std::to_string(i),
                        [&](const NetSendResult& r) { delivered += r.delivered ? 1 : 0; });
    }
    SendIntMessage(host, {101, 0}, [&](const NetSendResult& r) { delivered += r.delivered; });
    ASSERT_TRUE(fixtures::SendsSettled());
    StopNetConnections();
    // The queue takes at most 64 messages, so of the 80 texts 16 are refused and give a line each.
    // The integer message is refused as well, since no opponent is known, but it reports no line.
    EXPECT_EQ(netPlay.netMessageQueue.size(), 64u);
    EXPECT_TRUE(std::all_of(netPlay.netMessageQueue.begin(), netPlay.netMessageQueue.end(),
                            [](const net_play_data_struct& e) { return e.msgType == NetMsgText; }));
    EXPECT_EQ(delivered, 64) << "what is dropped is refused, not answered as taken";
    EXPECT_EQ(
        std::count(netWindow.lines.begin(), netWindow.lines.end(), ">Could not make a connection."),
        16);
}

TEST_F(NetPlayQueueTest, TheOpponentsFileIsTakenOnlyWhileItIsAwaited) {
    runningGame();
    // With its own side on the move, this machine awaits no file, so the message is refused
    // although it comes from the opponent's address and is whole.
    ActiveSide = 1;
    ProcessNetQueue();
    ASSERT_TRUE(StartListening("0"));
    folder.write("saved games/outgoing.ynet", std::string("file"));
    SendFileMessage({kLoopback, gameServer().port(), NetWire::Answered},
                    folder.file("saved games/outgoing.ynet"));
    ASSERT_TRUE(fixtures::SendsSettled());
    StopNetConnections();
    EXPECT_TRUE(netPlay.netMessageQueue.empty()) << "this machine is on the move";
}

TEST_F(NetPlayQueueTest, MirroringToAnOpponentThatTakesNothingDoesNotHoldTheGame) {
    runningGame();
    ActiveSide = 1;
    NeverAcceptingPort gone;
    netPlay.peerPort = gone.port();
    replay_info_struct event;
    event.text = "Moved";
    // Queues twenty messages and a request to a port that does not answer. If one of these calls
    // waited for its outcome, the queue would be idle by the time the loop ends.
    for (int sequence = 0; sequence < 10; ++sequence) {
        SendReplayEvent(event, sequence);
        SendUnitSelection(0);
    }
    RequestEventResend(3);
    // The opponent takes nothing, so an outcome waits for the sender's time-out (10 s).
    EXPECT_TRUE(netSendQueue().sending()) << "back before the first send has an outcome";
}

TEST_F(NetPlayQueueTest, ThePlayerIsToldOnceWhenTheOpponentCannotBeReached) {
    runningGame();
    ActiveSide = 1;
    platform::TcpServer vanished;
    // Started and stopped again to get a port that was free a moment ago and has no listener now,
    // so connections to it fail.
    ASSERT_TRUE(vanished.start(kLoopback, 0, [](platform::TcpConnection&) {}));
    netPlay.peerPort = vanished.port();
    vanished.stop();
    replay_info_struct event;
    for (int sequence = 0; sequence < 10; ++sequence) {
        SendReplayEvent(event, sequence);
    }
    const std::vector<std::string> told = {">The opponent cannot be reached."};
    EXPECT_TRUE(fixtures::TicksUntil([&] { return netWindow.lines == told; }));
    EXPECT_EQ(netWindow.lines, told);
    // A later failure adds no second line. Without this, each event of a long segment would repeat
    // the message while the opponent is away.
    SendUnitSelection(0);
    ASSERT_TRUE(fixtures::SendsSettled());
    NetTimerTick();
    EXPECT_EQ(netWindow.lines, told) << "told once, not per message";
}

TEST_F(NetPlayQueueTest, MirroredMessagesArriveInTheOrderTheyWereSent) {
    runningGame();
    ActiveSide = 1;
    replay_info_struct event;
    // Mixes two kinds of message with the same numbers, so an exchange within a pair or between
    // pairs would be noticed.
    for (int sequence = 0; sequence < 20; ++sequence) {
        SendReplayEvent(event, sequence);
        SendUnitSelection(sequence);
    }
    for (int sequence = 0; sequence < 20; ++sequence) {
        SCOPED_TRACE(sequence);
        const net_play_data_struct mirrored = received();
        EXPECT_EQ(mirrored.msgType, NetMsgEvent);
        EXPECT_EQ(mirrored.msgInts.at(0), sequence);
        EXPECT_EQ(received().msgInts, (std::vector<int>{101, sequence}));
    }
}

TEST_F(NetPlayQueueTest, OnlyAPortNumberIsListenedOn) {
    // Covers no text, a letter behind digits, a negative number, a number above 65535 and one with
    // too many digits. Each is refused without an exception.
    for (const char* text : {"", "12a", "-5", "70000", "123456"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(StartListening(text));
    }
}

// A host already in a game takes no hello: neither a call from another machine nor the call of
// its own opponent's program started again. Nothing of it is counted as delivered.
TEST_F(NetPlayQueueTest, AHostInAGameTakesNoHelloAndNoneCountsAsDelivered) {
    // opponent is the address of the running game's peer. The calls come from the loopback, so the
    // first case matches the opponent and the second does not.
    struct Case {
        const char* name;
        const char* opponent;
    };
    for (const Case& c : {Case{"the opponent's program started again", kLoopback},
                          Case{"another game's caller", "127.0.0.2"}}) {
        SCOPED_TRACE(c.name);
        netPlay.isHost = 1;
        netPlay.NetState = 3;
        SetOpponent(c.opponent, NetWire::Answered);
        ASSERT_TRUE(StartListening("0"));
        const NetPeer host{kLoopback, gameServer().port(), NetWire::Unknown};
        int delivered = 0;
        // Twenty calls go out with the peer not known yet, where an answer alone counts as
        // delivered. None may be kept in the queue either.
        for (int i = 0; i < 20; ++i) {
            SendTextMessage(netWindow, host, HelloText("Bors", opponent.port(), "5eed"),
                            [&](const NetSendResult& r) { delivered += r.delivered ? 1 : 0; });
        }
        ASSERT_TRUE(fixtures::SendsSettled());
        StopNetConnections();
        EXPECT_EQ(delivered, 0);
        const std::lock_guard lock(netQueueLock);
        EXPECT_TRUE(netPlay.netMessageQueue.empty());
    }
}

// The joiner's hello that the host refuses, or closes without a word and never answers with a
// game setup, is reported, and Connect can be pressed again.
TEST_F(NetPlayQueueTest, AJoinerWhoseHelloIsNotAnsweredIsToldSo) {
    struct Case {
        const char* name;
        bool reads;                     // reads the hello and refuses it, else closes it unread
        // The refused call has one possible line. For an unread close it depends on timing whether
        // the sender sees a failed connection or a silent host, so either line will do.
        std::vector<std::string> told;  // any of these lines
    };
    for (const Case& c :
         {Case{"refused", true, {kHostRefusedLine}},
          Case{"closed unread", false, {kHostSilentLine, ">Could not make a connection."}}}) {
        SCOPED_TRACE(c.name);
        platform::TcpServer busy;
        ASSERT_TRUE(busy.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            if (c.reads) {
                ReadNetMessage(
                    connection, [] { return NetFileSender{}; },
                    [](const NetReadResult&) { return false; });
            }
        }));
        netWindow.lines.clear();
        // Time stands still unless the test moves it, so the limit is reached exactly when the
        // test says and not because the machine is slow.
        platform::DrivenClockScope clock;
        const long long began = clock.nowMs();
        callTheHostAsBors(busy.port());
        const auto toldOne = [&] {
            return std::any_of(c.told.begin(), c.told.end(), [&](const std::string& line) {
                return std::find(netWindow.lines.begin(), netWindow.lines.end(), line) !=
                       netWindow.lines.end();
            });
        };
        ASSERT_TRUE(fixtures::SendsSettled());
        NetTimerTick();
        if (!toldOne()) {
            // A host that took the call without a word is given up once no setup came in time.
            clock.advanceTo(began + kNetAcknowledgeTimeoutMs);
            NetTimerTick();
            EXPECT_FALSE(toldOne()) << "told before its time";
            clock.advanceTo(began + kNetAcknowledgeTimeoutMs + 1);
        }
        EXPECT_TRUE(fixtures::TicksUntil(toldOne)) << netWindow.lines.back();
        EXPECT_TRUE(netWindow.sendEnabled) << "Connect can be pressed again";
        EXPECT_FALSE(netWindow.busy);
        const std::lock_guard lock(netQueueLock);
        EXPECT_EQ(netPlay.hostAddress, "") << "no setup is awaited from it";
        StopNetConnections();
    }
}

// A call the host answers with a refusal was made: the joiner is told why, and only that, once.
TEST_F(NetPlayQueueTest, ARefusedCallIsToldOnlyByItsReason) {
    struct Case {
        const char* name;
        // The callback's answer as the host gives it: a refused hello with the seconds left, a
        // refused hello with 0 for a program that hosts nothing, or a plain refusal without a
        // reason.
        NetKeep answer;
        std::string told;
    };
    for (const Case& c :
         {Case{"the host sets a game up with another call", NetKeep::HelloRefused(12),
               SetUpUnderWayLine(12)},
          Case{"the program called hosts no game", NetKeep::HelloRefused(0), kNotHostingLine},
          Case{"the host plays a game", NetKeep(false), kHostRefusedLine}}) {
        SCOPED_TRACE(c.name);
        platform::TcpServer host;
        ASSERT_TRUE(host.start(kLoopback, 0, [&](platform::TcpConnection& connection) {
            ReadNetMessage(
                connection, [] { return NetFileSender{}; },
                [&](const NetReadResult&) { return c.answer; });
        }));
        netWindow.lines.clear();
        callTheHostAsBors(host.port());
        fixtures::TicksUntil([&] { return netWindow.sendEnabled; });
        // The whole list is compared, so a general connection failure shown beside the reason
        // would fail the test. Connecting writes the first two lines itself.
        EXPECT_EQ(netWindow.lines,
                  (std::vector<std::string>{" ", "Trying to connect, Please wait...", c.told}));
        StopNetConnections();
    }
}

// The test program is started again to run the test named as another program on this machine,
// told the host's port; its exit code (-1 when it could not run).
constexpr const char* kHostPortVariable = "YRK_TEST_HOST_PORT";

int RunThisProgramAgain(const std::string& test, int hostPort) {
    // The arguments are kept as strings of their own because spawning takes pointers to writable
    // characters. The list must end with a null pointer, and the second option is needed since the
    // test named is a disabled one.
    std::string filter = "--gtest_filter=" + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string program = "/proc/self/exe";
    char* arguments[] = {program.data(), filter.data(), disabled.data(), nullptr};
    ::setenv(kHostPortVariable, std::to_string(hostPort).c_str(), 1);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    ::unsetenv(kHostPortVariable);
    int status = 0;
    // A failed start, a failed wait or an end by a signal all give -1, which cannot be mistaken
    // for an exit code.
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Only the opponent's own game speaks for the opponent: another program on its machine (the
// same address) is not heard, whether it speaks the described wire or answers as this program
// does with a token of its own; the opponent's game, with the game's token, is.
TEST_F(NetPlayQueueTest, AThirdProgramOnTheOpponentsAddressNeitherLeavesNorChatsForIt) {
    runningGame();
    SetGameToken("0123456789abcdef");
    ASSERT_TRUE(StartListening("0"));
    // An exit code of 0 means that the other program's own checks held: its messages were sent and
    // the answering ones refused.
    ASSERT_EQ(RunThisProgramAgain("NetPlayThirdProgram.DISABLED_SendsALeaveNoticeAndAChatLine",
                                  gameServer().port()),
              0);
    // Gives messages that were wrongly accepted time to be handled; a single tick could pass
    // before one had reached the queue.
    for (int tick = 0; tick < 10; ++tick) {
        NetTimerTick();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(window.messageBoxes.empty()) << window.messageBoxes.front().text;
    EXPECT_EQ(netPlay.NetState, 3);
    EXPECT_TRUE(netWindow.lines.empty()) << netWindow.lines.front();

    // Sent from this process, the same kinds of message carry the game's token, so they are taken.
    // This shows that the silence above came from the token and not from a server that hears
    // nothing.
    const NetPeer here{kLoopback, gameServer().port(), NetWire::Answered};
    SendTextMessage(netWindow, here, "YRKTXTwell met");
    SendTextMessage(netWindow, here, "YRK007Bors the knave, has left the game.");
    fixtures::TicksUntil([&] { return !window.messageBoxes.empty(); });
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"well met"}));
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
}

// Run only by the test above: from the host's opponent's address, a leave notice and a chat
// line, each as a plain peer writes it and as an answering program with another token.
TEST(NetPlayThirdProgram, DISABLED_SendsALeaveNoticeAndAChatLine) {
    // The variable is set only while the program is started again, so a direct run of this test
    // stops here.
    const char* hostPort = std::getenv(kHostPortVariable);
    ASSERT_NE(hostPort, nullptr) << "started by the test above";
    for (const char* text :
         {"YRK007Bors the knave, has left the game.", "YRKTXTyield, the game is mine"}) {
        SCOPED_TRACE(text);
        // A plain peer writes its message and closes, so there is no answer to look at; the test
        // in the first program sees that it had no effect.
        platform::TcpClient plain;
        ASSERT_TRUE(plain.connect(kLoopback, std::stoi(hostPort), 2000));
        ASSERT_TRUE(plain.writeAll(EncodeTextMessage(text)));
        plain.close();

        platform::TcpClient answering;
        ASSERT_TRUE(answering.connect(kLoopback, std::stoi(hostPort), 2000));
        // The same text with a well-formed token of another game. The message is read completely
        // and answered, but the answer must be a refusal.
        std::vector<std::uint8_t> bytes = EncodeTextMessage(text);
        const std::vector<std::uint8_t> token = EncodeGameToken("fedcba9876543210");
        bytes.insert(bytes.end(), token.begin(), token.end());
        ASSERT_TRUE(answering.writeAll(bytes));
        std::uint8_t answer = 0;
        ASSERT_EQ(answering.readAnswer(answer, 60000), platform::TcpClient::Answer::Byte);
        EXPECT_EQ(answer, kNetRefusal);
    }
}

// A chat line and a leave notice that name the hello's code (in a player's name, say) arrive as
// what their own codes make them.
TEST_F(NetPlayQueueTest, AChatLineAndALeaveNoticeNamingTheHelloCodeArriveAsWhatTheyAre) {
    runningGame();
    SetGameToken("0123456789abcdef");
    ASSERT_TRUE(StartListening("0"));
    const NetPeer here{kLoopback, gameServer().port(), NetWire::Answered};
    // Both texts hold the hello's code behind their own. Taken for a hello, they would be refused
    // in a running game and neither the line nor the box would appear.
    SendTextMessage(netWindow, here, "YRKTXTwell met, YRK001");
    SendTextMessage(netWindow, here, LeaveNotice("YRK001"));
    fixtures::TicksUntil([&] { return !window.messageBoxes.empty(); });
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{"well met, YRK001"}));
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].caption, "Forfeited Game");
    EXPECT_EQ(window.messageBoxes[0].text, "YRK001 the knave, has left the game.");
}

// A refused call says why: a host in a game says nothing more, a program that hosts no game
// (a joiner, a host whose game has ended) says so.
TEST_F(NetPlayQueueTest, ARefusedCallSaysWhetherTheProgramCalledHostsAGame) {
    struct Case {
        const char* what;
        // host and state describe the program called, and why tells whether a second byte must
        // follow the refusal. A host in NetState 3 gives none; the other three programs give one.
        unsigned char host;
        int state;
        bool why;
    };
    for (const Case& c : {Case{"a host in a game", 1, 3, false}, Case{"a joiner", 0, 1, true},
                          Case{"a host whose game ended", 1, 0, true},
                          Case{"a host whose opponent left", 1, -7, true}}) {
        SCOPED_TRACE(c.what);
        netPlay.isHost = c.host;
        netPlay.NetState = c.state;
        netPlay.peerIP = c.host != 0 ? kLoopback : "";
        ASSERT_TRUE(StartListening("0"));
        platform::TcpClient caller;
        ASSERT_TRUE(caller.connect(kLoopback, gameServer().port(), 2000));
        ASSERT_TRUE(caller.writeAll(EncodeTextMessage(HelloText("Bors", 4000, "5eed"))));
        std::uint8_t answer = 0;
        ASSERT_EQ(caller.readAnswer(answer, 60000), platform::TcpClient::Answer::Byte);
        EXPECT_EQ(answer, kNetRefusal);
        // Starts at 99 so that the 0 checked below must have been read. A 0 says that the program
        // hosts no game, while a set-up under way sends its seconds left.
        std::uint8_t why = 99;
        const platform::TcpClient::Answer more = caller.readAnswer(why, 60000);
        if (c.why) {
            ASSERT_EQ(more, platform::TcpClient::Answer::Byte);
            EXPECT_EQ(why, 0);
        } else {
            EXPECT_EQ(more, platform::TcpClient::Answer::Closed);
        }
        StopNetConnections();
    }
}

// A call from another address while the host sets a game up with its joiner, and then while it
// plays that game, is read and answered with why it is refused (the seconds the set-up has left;
// a game under way), each time; the host's player is told of it once in each.
TEST_F(NetPlayQueueTest, ACallFromAnotherAddressDuringASetUpOrAGameIsToldWhyAndTheHostOnce) {
    ScriptedRandom taunt(kCrt, {{6, 0}});
    hostingField();
    ASSERT_TRUE(StartListening("0"));
    queue(NetMsgText, HelloText("Gawain", opponent.port(), "5eed"));
    ProcessNetQueue();
    ASSERT_EQ(received().msgType, NetMsgGameSetup);
    ASSERT_TRUE(fixtures::SendsSettled());
    ASSERT_EQ(netPlay.NetState, 2);
    // Calls from a second loopback address, so the host sees someone other than its joiner
    // although both run on this machine.
    const auto callFromElsewhere = [] { return callFrom("127.0.0.2", "Bors"); };
    const auto toldTimes = [&](const std::string& line) {
        NetTimerTick();
        return std::count(netWindow.lines.begin(), netWindow.lines.end(), line);
    };
    const std::vector<std::uint8_t> duringSetUp = callFromElsewhere();
    // Some systems do not offer the second address. The test is then skipped, as an empty answer
    // there says nothing about the host.
    if (duringSetUp.empty()) {
        GTEST_SKIP() << "no second loopback address";
    }
    ASSERT_EQ(duringSetUp.size(), 2u) << "a refusal and the seconds left";
    EXPECT_EQ(duringSetUp[0], kNetRefusal);
    EXPECT_GE(duringSetUp[1], 1);
    EXPECT_EQ(callFromElsewhere(), duringSetUp);
    // Built from the seconds in the first answer, as the host's line names the same number. The
    // tick inside toldTimes is what brings the line into the window.
    const std::string setUpLine = CallDuringSetUpOnHostLine("Bors", "127.0.0.2", duringSetUp[1]);
    EXPECT_EQ(toldTimes(setUpLine), 1) << ::testing::PrintToString(netWindow.lines);

    // The start message turns the set-up into a game. Calls now get the refusal alone, and the
    // line for a call during a game is a new one, so the player is told once more.
    queue(NetMsgText, "YRK003");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    ASSERT_EQ(netPlay.NetState, 3);
    EXPECT_EQ(callFromElsewhere(), std::vector<std::uint8_t>{kNetRefusal}) << "a game under way";
    EXPECT_EQ(callFromElsewhere(), std::vector<std::uint8_t>{kNetRefusal});
    EXPECT_EQ(toldTimes(CallDuringGameOnHostLine("Bors", "127.0.0.2")), 1)
        << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(netPlay.NetState, 3) << "the host keeps its game";
    const std::lock_guard lock(netQueueLock);
    EXPECT_TRUE(netPlay.netMessageQueue.empty()) << "nothing of the calls is kept";
    scenarioFileName.clear();
}

// Callers from two other addresses during a set-up, then during its game: the host's player is
// told of each caller once in each, however often it calls, and the set-up's own joiner calling
// again keeps what the host's player was told of them, through to the game.
TEST_F(NetPlayQueueTest, EachCallerFromAnotherAddressIsToldToTheHostOnceInASetUpAndInAGame) {
    ScriptedRandom taunt(kCrt, {{6, 0}});
    hostingField();
    ASSERT_TRUE(StartListening("0"));
    // Runs a whole set-up with the joiner and is used twice. Its ASSERTs leave only the lambda, so
    // the callers wrap it to stop the test when it fails.
    const auto setUpBy = [&] {
        queue(NetMsgText, HelloText("Gawain", opponent.port(), "5eed"));
        ProcessNetQueue();
        ASSERT_EQ(received().msgType, NetMsgGameSetup);
        ASSERT_TRUE(fixtures::SendsSettled());
        ASSERT_EQ(netPlay.NetState, 2);
    };
    ASSERT_NO_FATAL_FAILURE(setUpBy());
    // Each caller's answer: a refusal, and in a set-up the seconds left.
    const auto call = callFrom;
    const auto toldTimes = [&](const std::string& line) {
        NetTimerTick();
        return std::count(netWindow.lines.begin(), netWindow.lines.end(), line);
    };
    const std::vector<std::uint8_t> bors = call("127.0.0.2", "Bors");
    const std::vector<std::uint8_t> kay = call("127.0.0.3", "Kay");
    // Both further addresses are needed to tell that callers are remembered one by one and not as
    // a single flag.
    if (bors.empty() || kay.empty()) {
        GTEST_SKIP() << "no second and third loopback address";
    }
    ASSERT_EQ(bors.size(), 2u);
    ASSERT_EQ(kay.size(), 2u);
    const std::string borsLine = CallDuringSetUpOnHostLine("Bors", "127.0.0.2", bors[1]);
    const std::string kayLine = CallDuringSetUpOnHostLine("Kay", "127.0.0.3", kay[1]);
    EXPECT_EQ(call("127.0.0.2", "Bors").size(), 2u);
    EXPECT_EQ(toldTimes(borsLine), 1) << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(toldTimes(kayLine), 1) << ::testing::PrintToString(netWindow.lines);

    // The set-up's joiner calls again: the set-up begins anew and what was told stays.
    ASSERT_NO_FATAL_FAILURE(setUpBy());
    EXPECT_EQ(toldTimes(borsLine), 1) << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(toldTimes(kayLine), 1) << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(toldTimes(CalledAgainLine("Gawain")), 1);
    EXPECT_EQ(call("127.0.0.3", "Kay").size(), 2u);
    NetTimerTick();
    // Compares the start of the line only, because the seconds left may differ between calls; the
    // whole line would miss a second notice with another number.
    EXPECT_EQ(std::count_if(netWindow.lines.begin(), netWindow.lines.end(),
                            [](const std::string& line) {
                                return line.rfind(">A call from Kay (127.0.0.3)", 0) == 0;
                            }),
              1)
        << "told once in the set-up: " << ::testing::PrintToString(netWindow.lines);

    queue(NetMsgText, "YRK003");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    ASSERT_EQ(netPlay.NetState, 3);
    EXPECT_EQ(toldTimes(borsLine), 1) << "the set-up's notes head the game's window";
    EXPECT_EQ(toldTimes(kayLine), 1);
    // Two rounds of calls within the game: the answers stay refusals, and each caller adds one
    // line for the game however often it calls.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(call("127.0.0.3", "Kay"), std::vector<std::uint8_t>{kNetRefusal});
        EXPECT_EQ(call("127.0.0.2", "Bors"), std::vector<std::uint8_t>{kNetRefusal});
    }
    EXPECT_EQ(toldTimes(CallDuringGameOnHostLine("Kay", "127.0.0.3")), 1)
        << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(toldTimes(CallDuringGameOnHostLine("Bors", "127.0.0.2")), 1)
        << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(netPlay.NetState, 3) << "the host keeps its game";
    scenarioFileName.clear();
}

// A caller told of in one set-up is told of again in the next: the set-up the joiner ended (it
// lacks the battle) takes with it whom the host's player has heard of.
TEST_F(NetPlayQueueTest, ACallerToldOfInOneSetUpIsToldOfAgainInTheNext) {
    hostingField();
    ASSERT_TRUE(StartListening("0"));
    // Takes a token so that the second set-up belongs to a different game of the joiner than the
    // first.
    const auto setUpBy = [&](const std::string& token) {
        queue(NetMsgText, HelloText("Gawain", opponent.port(), token));
        ProcessNetQueue();
        ASSERT_EQ(received().msgType, NetMsgGameSetup);
        ASSERT_TRUE(fixtures::SendsSettled());
        ASSERT_EQ(netPlay.NetState, 2);
    };
    // Bors' answer: a refusal and the seconds left.
    const auto borsCalls = [] { return callFrom("127.0.0.2", "Bors"); };
    const auto toldOfBors = [&] {
        NetTimerTick();
        return std::count_if(netWindow.lines.begin(), netWindow.lines.end(),
                             [](const std::string& line) {
                                 return line.rfind(">A call from Bors (127.0.0.2)", 0) == 0;
                             });
    };
    ASSERT_NO_FATAL_FAILURE(setUpBy("5eed"));
    if (borsCalls().empty()) {
        GTEST_SKIP() << "no second loopback address";
    }
    EXPECT_EQ(toldOfBors(), 1) << ::testing::PrintToString(netWindow.lines);

    // The joiner's report that it lacks the battle ends the first set-up and puts the host back to
    // waiting, so the next hello starts a new one.
    queue(NetMsgText, "YRK0090");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    ASSERT_EQ(netPlay.NetState, 1) << "the joiner ended the set-up";
    ASSERT_NO_FATAL_FAILURE(setUpBy("5eee"));
    // Counted before the new call, since lines of the first set-up may still stand in the window;
    // the call must add exactly one.
    const auto toldBefore = toldOfBors();
    EXPECT_EQ(borsCalls().size(), 2u);
    EXPECT_EQ(toldOfBors(), toldBefore + 1) << ::testing::PrintToString(netWindow.lines);
    scenarioFileName.clear();
}

// The joiner whose set-up the host awaits calls again: the host's player reads that the set-up
// begins anew as it is set up anew and once the game has begun.
TEST_F(NetPlayQueueTest, TheHostsLineThatTheJoinerCalledAgainStaysThroughTheSetUp) {
    ScriptedRandom taunt(kCrt, {{6, 2}});
    hostingField();
    // The second round is the same joiner calling with the same token while its set-up is still
    // awaited, which starts the set-up anew instead of being refused.
    for (int call = 0; call < 2; ++call) {
        queue(NetMsgText, HelloText("Gawain", opponent.port(), "5eed"));
        ProcessNetQueue();
        ASSERT_EQ(received().msgType, NetMsgGameSetup);
        ASSERT_TRUE(fixtures::SendsSettled());
        ASSERT_EQ(netPlay.NetState, 2);
    }
    const std::string again = CalledAgainLine("Gawain");
    EXPECT_EQ(netWindow.lines,
              (std::vector<std::string>{again, "Connected with Gawain, please wait..."}));
    queue(NetMsgText, "YRK003");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    ASSERT_EQ(netPlay.NetState, 3);
    // The start of the game replaces the line about connecting but keeps the note that the joiner
    // called again; the taunt at index 2 follows it.
    EXPECT_EQ(netWindow.lines, (std::vector<std::string>{again, netTaunts[2]}));
    scenarioFileName.clear();
}

// The joiner's hello names a token of the joiner's game; the host's setup and every later
// message of both carry it, and a message of the opponent's address without it is not taken.
TEST_F(NetPlayQueueTest, TheHelloNamesTheTokenThatEveryLaterMessageCarries) {
    ScriptedRandom taunt(kCrt, {{6, 0}});
    hostingField();
    queue(NetMsgText, HelloText("Bors", opponent.port(), "5eed"));
    ProcessNetQueue();
    EXPECT_EQ(received().senderToken, "5eed") << "the setup carries it";
    ASSERT_TRUE(fixtures::SendsSettled());
    ASSERT_EQ(netPlay.NetState, 2);
    // The first start message comes from the right address but has no token, so the state stays at
    // 2. The same message with the token from the hello starts the game.
    queue(NetMsgText, "YRK003");
    ProcessNetQueue();
    EXPECT_EQ(netPlay.NetState, 2) << "not from the joiner's game";
    queue(NetMsgText, "YRK003");
    netPlay.netMessageQueue.back().senderToken = "5eed";
    ProcessNetQueue();
    EXPECT_EQ(netPlay.NetState, 3);
    ActiveSide = 1;
    SendUnitSelection(kWestUnit);
    EXPECT_EQ(received().senderToken, "5eed");
    scenarioFileName.clear();
}

// A set-up that the other machine does not finish in its time is given up: the host forgets the
// joiner and takes a new call, also from the same joiner's program started again.
TEST_F(NetPlayQueueTest, AHostWhoseJoinerNeverFinishesTheSetUpGivesItUpAndTakesANewCall) {
    // The host's limit is measured with the driven clock, so the test need not wait for it.
    platform::DrivenClockScope clock;
    const long long began = clock.nowMs();
    hostingField();
    ASSERT_TRUE(StartListening("0"));
    const NetPeer host{kLoopback, gameServer().port(), NetWire::Unknown};
    // Sends a real hello to the listening host and ticks until the set-up is under way. A refused
    // call is not waited for, as its set-up would not come. The outcome is returned for the caller
    // to judge.
    const auto call = [&](const std::string& token) {
        NetSendResult told;
        SendTextMessage(netWindow, host, HelloText("Bors", opponent.port(), token),
                        [&](const NetSendResult& r) { told = r; });
        EXPECT_TRUE(fixtures::SendsSettled());
        if (told.delivered) {
            fixtures::TicksUntil([&] { return netPlay.NetState == 2; });
        }
        return told;
    };
    EXPECT_TRUE(call("1111").delivered);
    ASSERT_EQ(netPlay.NetState, 2) << ::testing::PrintToString(netWindow.lines);
    EXPECT_EQ(received().msgType, NetMsgGameSetup);

    // The joiner's program ends before it has loaded the battle: no start message comes.
    clock.advanceTo(began + kNetSetUpTimeoutMs);
    NetTimerTick();
    EXPECT_EQ(netPlay.NetState, 2) << "not given up before its time";
    clock.advanceTo(began + kNetSetUpTimeoutMs + 1);
    NetTimerTick();
    EXPECT_EQ(netPlay.NetState, 1);
    EXPECT_TRUE(NetPeerAddress().empty());
    EXPECT_EQ(netWindow.opponentName, "?");
    ASSERT_GE(netWindow.lines.size(), 2u);
    const std::vector<std::string> tail(netWindow.lines.end() - 2, netWindow.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{kJoinerLateLine,
                                              "Waiting for the knave, I mean opponent..."}));

    NetSendResult lateStart;
    // Set to delivered beforehand, so that the refusal of the late start has to come from the
    // outcome.
    lateStart.delivered = true;
    SendTextMessage(netWindow, {kLoopback, gameServer().port(), NetWire::Answered}, "YRK003",
                    [&](const NetSendResult& r) { lateStart = r; });
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_FALSE(lateStart.delivered) << "a start that comes too late is refused";
    // A new token stands for the joiner's program started again. The setup that answers must carry
    // the new one, not that of the set-up given up.
    EXPECT_TRUE(call("2222").delivered) << "the same joiner calls again";
    EXPECT_EQ(netPlay.NetState, 2);
    EXPECT_EQ(received().senderToken, "2222");
    StopNetConnections();
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, AJoinerWhoseHostNeverSendsTheSetupIsToldSoAndCanCallAgain) {
    platform::DrivenClockScope clock;
    const long long began = clock.nowMs();
    callTheHostAsBors(opponent.port());
    // Only the start of the text is compared, because the port and the token behind the name
    // differ from run to run.
    EXPECT_EQ(received().msgText.rfind("YRK001Bors", 0), 0u) << "the host took the hello";
    ASSERT_TRUE(fixtures::SendsSettled());
    // The host accepted the hello, so the longer set-up limit applies here rather than the one for
    // an unanswered call. It too is tested at the limit and one millisecond beyond.
    clock.advanceTo(began + kNetSetUpTimeoutMs);
    NetTimerTick();
    EXPECT_NE(netWindow.lines.back(), kHostLateLine) << "told before its time";
    clock.advanceTo(began + kNetSetUpTimeoutMs + 1);
    NetTimerTick();
    EXPECT_EQ(netWindow.lines.back(), kHostLateLine);
    EXPECT_TRUE(netWindow.sendEnabled) << "Connect can be pressed again";
    EXPECT_FALSE(netWindow.busy);
    EXPECT_EQ(netPlay.NetState, 1);
    const std::lock_guard lock(netQueueLock);
    EXPECT_EQ(netPlay.hostAddress, "");
    EXPECT_EQ(netPlay.gameToken, "");
}

// A joiner that has loaded the battle but whose start message the host does not take (the host
// gave the set-up up) is told that the game was not set up and is back where it began.
TEST_F(NetPlayQueueTest, AJoinerWhoseStartTheHostDoesNotTakeIsToldTheGameWasNotSetUp) {
    ScriptedRandom taunt(kCrt, {{6, 0}});
    platform::TcpServer gaveUp;
    // Plays a host that reads the start message and refuses it, which is how a set-up that was
    // given up looks to the joiner.
    ASSERT_TRUE(gaveUp.start(kLoopback, 0, [](platform::TcpConnection& c) {
        ReadNetMessage(
            c, [] { return NetFileSender{}; }, [](const NetReadResult&) { return false; });
    }));
    helloDelivered();
    netPlay.peerPort = gaveUp.port();
    queue(NetMsgGameSetup, "field.yrk", {1, 0, 0, 0, 30, 30, 0});
    ProcessNetQueue();
    // The joiner enters the game as soon as the battle is loaded, before the start message has an
    // outcome. The refusal then has to undo this: the state, the loaded units and the window.
    ASSERT_EQ(netPlay.NetState, 3) << "the battle is loaded";
    ASSERT_TRUE(fixtures::SendsSettled());
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, kStartNotHeardText);
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_TRUE(unitList.empty()) << "the host's battle goes";
    EXPECT_EQ(netWindow.closed, 1);
    scenarioFileName.clear();
}

TEST_F(NetPlayQueueTest, AJoinerCallingAnAddressThatOnlySaysItIsStillReceivingGetsConnectBack) {
    // Told with the clock standing still: no time limit ends the call.
    platform::DrivenClockScope clock;
    const fixtures::StillReceivingPeer host;
    callTheHostAsBors(host.port());
    EXPECT_FALSE(netWindow.sendEnabled);
    // Ticks until the button is back. Since the clock stands still, the call must be ended by what
    // the peer does and not by a time-out.
    fixtures::TicksUntil([&] { return netWindow.sendEnabled; });
    EXPECT_TRUE(netWindow.sendEnabled) << "Connect can be pressed again";
    EXPECT_FALSE(netWindow.busy);
    EXPECT_EQ(netWindow.lines.back(), ">Could not make a connection.");
    StopNetConnections();
}

TEST_F(NetPlayQueueTest, TheResetRemovesNetGameFilesLeftHalfWrittenByAProgramThatEnded) {
    // The number in the name is the id of the program that was saving. Linux gives process ids no
    // higher than 4194304, so this one belongs to no running program.
    const std::string ended = "saved games/.yrk-save-4194399-abcdef";
    // The parent process is alive while the test runs, so a file bearing its id counts as a save
    // under way and must stay.
    const std::string running = "saved games/.yrk-save-" + std::to_string(::getppid()) + "-abcdef";
    folder.write(ended, std::string(31000, 'x'));
    folder.write(running, std::string("a save under way"));
    folder.write("saved games/kept.ygme", std::string("a saved battle"));
    ResetNetPlayState();
    EXPECT_FALSE(folder.exists(ended));
    EXPECT_TRUE(folder.exists(running));
    // A finished save in the same folder does not match the pattern of the half-written files and
    // must not be removed with them.
    EXPECT_TRUE(folder.exists("saved games/kept.ygme"));
}

}  // namespace
}  // namespace yrk
