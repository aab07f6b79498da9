/*
 * Plays the net game's two roles, host and joiner, against a peer that knows only the plain wire,
 * over real loopback sockets. The fixture starts the game's server on a port the system picks, and
 * PlainWirePeer listens on the same port at the second address. What the game sends lands in the
 * peer's list and is taken out by next(); what the peer sends lands in the game's queue and is
 * handled when tickUntilTaken() runs the timer. State that hangs on the outcome of the game's own
 * sends is checked after SendsSettled().
 */
#include "turns/netplay/net_play_queue.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "platform/core/tcp.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/scripted_random.h"
#include "tests/turns/netplay/net_send_settling.h"
#include "tests/turns/netplay/recording_net_play_window.h"
#include "tests/turns/turn_fixture.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_session.h"
#include "turns/turn_cycle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yrk {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// This machine listens on the first loopback address, the plain peer on the second one, both on
// the same port, as two machines of the plain wire would.
constexpr const char* kHere = "127.0.0.1";
constexpr const char* kPlainPeer = "127.0.0.2";

// One message as a plain peer read it.
struct PlainMessage {
    int type = 0;
    std::vector<std::string> texts;
    std::vector<int> ints;
    std::string file;
};

// A peer that speaks the plain wire only: it reads each message to its end and
// closes without a word, reads a game file up to the close, and sends each of its messages on a
// connection of its own that it closes after writing.
class PlainWirePeer {
public:
    // The handler runs while the test waits in next(), so a message is built in a local and only
    // added under the lock. One that read() rejects is dropped, and next() then runs into its time
    // limit.
    explicit PlainWirePeer(int port) : m_port(port) {
        m_listening = m_server.start(kPlainPeer, port, [this](platform::TcpConnection& c) {
            PlainMessage message;
            if (read(c, message)) {
                const std::lock_guard<std::mutex> lock(m_lock);
                m_received.push_back(message);
                m_changed.notify_all();
            }
        });
    }
    bool listening() const { return m_listening; }

    // Hands out messages oldest first. After 60 seconds without one the expectation fails but the
    // test goes on, so an empty message of type 0 is returned instead of reading the front of an
    // empty list.
    PlainMessage next() {
        std::unique_lock<std::mutex> lock(m_lock);
        EXPECT_TRUE(m_changed.wait_for(lock, 60s, [&] { return !m_received.empty(); }));
        if (m_received.empty()) {
            return {};
        }
        PlainMessage message = m_received.front();
        m_received.erase(m_received.begin());
        return message;
    }

    // Appends the four bytes highest first, whatever the byte order of the machine: 11 becomes 0,
    // 0, 0, 11. Going through unsigned bits, -1 becomes four bytes of 255.
    static void putInt(Bytes& out, int value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    static void putText(Bytes& out, const std::string& text) {
        putInt(out, static_cast<int>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }
    // Writes the bytes to this machine's port from the peer's address and closes.
    bool send(const Bytes& bytes) const {
        support::ConnectionFromAddress connection(kPlainPeer, m_port);
        return connection.write(bytes.data(), bytes.size());
    }
    bool sendText(const std::string& text) const {
        Bytes out;
        putInt(out, NetMsgText);
        putText(out, text);
        return send(out);
    }

private:
    static bool getInt(platform::TcpConnection& c, int& value) {
        std::uint8_t b[4];
        if (!c.readExact(b, 4)) {
            return false;
        }
        value = static_cast<int>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                 (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
        return true;
    }
    // The length is checked before the string is made, so a misread number cannot ask for a huge
    // buffer; 4096 itself still passes. The text is added first and filled in place; on failure it
    // goes with the message the caller drops.
    static bool getText(platform::TcpConnection& c, PlainMessage& m) {
        int length = 0;
        if (!getInt(c, length) || length < 0 || length > 4096) {
            return false;
        }
        std::string text(static_cast<std::size_t>(length), '\0');
        m.texts.push_back(text);
        return c.readExact(m.texts.back().data(), text.size());
    }
    static bool getInts(platform::TcpConnection& c, PlainMessage& m, int count) {
        for (int i = 0; i < count; ++i) {
            int value = 0;
            if (!getInt(c, value)) {
                return false;
            }
            m.ints.push_back(value);
        }
        return true;
    }
    // The type alone decides how the rest is laid out. Only a file has no stated end and is read
    // until the sender closes; an unknown type fails, since there is no telling where it stops.
    static bool read(platform::TcpConnection& c, PlainMessage& m) {
        int count = 0;
        if (!getInt(c, m.type)) {
            return false;
        }
        switch (m.type) {
            case NetMsgText:
                return getText(c, m);
            case NetMsgInts:
                return getInt(c, count) && getInts(c, m, count);
            case NetMsgEvent:
                return getInt(c, count) && getInts(c, m, count) && getText(c, m);
            case NetMsgFile:
                return getText(c, m) &&
                       c.readToEnd(1 << 24, [&](const std::uint8_t* data, std::size_t size) {
                           m.file.append(reinterpret_cast<const char*>(data), size);
                           return true;
                       });
            case NetMsgGameSetup:
                return getText(c, m) && getText(c, m) && getInts(c, m, 7);
            default:
                return false;
        }
    }

    int m_port;
    bool m_listening = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<PlainMessage> m_received;
    // Declared last so that it is destroyed first: its handler uses the lock, the condition
    // variable and the list above.
    platform::TcpServer m_server;
};

class PlainWireTest : public fixtures::TurnTest {
protected:
    // Port 0 lets the system choose a free port, so the peer can only be made once the server
    // runs. Both port settings take that number because the two ends differ by address alone. When
    // the server does not start, peer stays null and SetUp skips the test.
    PlainWireTest() {
        if (gameServer().start(kHere, 0, QueueReceivedMessage)) {
            netPlay.port = gameServer().port();
            netPlay.peerPort = netPlay.port;
            peer = std::make_unique<PlainWirePeer>(netPlay.port);
        }
        netPlay.eventPauseMs = 0;
    }
    // Runs before the members go, so the connections are stopped while the peer and the recording
    // window still exist.
    ~PlainWireTest() override { StopNetConnections(); }

    void SetUp() override {
        if (!peer || !peer->listening()) {
            GTEST_SKIP() << "the second loopback address cannot listen on the port";
        }
    }
    // Runs the message timer until the queue holds a message and that pass is through.
    void tickUntilTaken() {
        // The server's callback fills the queue in its own time, and a single tick follows the
        // wait. On a timeout that tick still runs, and it is left to the test's next checks to
        // fail.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (NetQueueEmpty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        NetTimerTick();
    }
    static bool NetQueueEmpty() {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        return netPlay.netMessageQueue.empty();
    }

    fixtures::RecordingNetPlayWindow netWindow;
    NetPlayWindowScope netScope{netWindow};
    std::unique_ptr<PlainWirePeer> peer;
};

// Walks NetState from 1 to 3: the hello brings the game setup, the state is 2 once that send has
// settled, and YRK003 then starts the first turn.
TEST_F(PlainWireTest, AHostPlaysAJoinerThatSpeaksThePlainWire) {
    netPlay.NetState = 1;
    netPlay.isHost = 1;
    netPlay.ownSide = 1;
    netPlay.displayName = "Anna";
    scenarioFileName = "field.yrk";
    ASSERT_TRUE(peer->sendText("YRK001Bors"));
    tickUntilTaken();
    const PlainMessage setup = peer->next();
    EXPECT_EQ(setup.type, NetMsgGameSetup) << "sent to the port this machine listens on";
    EXPECT_EQ(setup.texts, (std::vector<std::string>{"field.yrk", "Anna"}));
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.NetState, 2) << "done once written and closed";
    EXPECT_EQ(netPlay.peerIP, kPlainPeer);
    EXPECT_EQ(netPlay.peerName, "Bors");
    EXPECT_EQ(netPlay.peerWire, NetWire::Plain);

    support::ScriptedRandom taunt(platform::RandomStream::Crt, {{6, 1}});
    ASSERT_TRUE(peer->sendText("YRK003"));
    tickUntilTaken();
    EXPECT_EQ(netPlay.NetState, 3);
    EXPECT_EQ(window.count("StartFirstTurn"), 1);

    // Makes the segment this machine's own, as ownSide is 1, so that ending it hands the battle
    // over.
    ActiveSide = 1;
    // A recognisable text serves as the saved game, since the peer only compares bytes.
    // lastFilePath points the hand-over at it, and of that path only the file name travels.
    folder.write("saved games/yrkRestore.ynet", std::string("the battle as it left"));
    netPlay.lastFilePath = folder.file("saved games/yrkRestore.ynet");
    EndTurnSegment(window);
    const PlainMessage handOver = peer->next();
    EXPECT_EQ(handOver.type, NetMsgFile);
    EXPECT_EQ(handOver.texts, (std::vector<std::string>{"yrkRestore.ynet"}));
    EXPECT_EQ(handOver.file, "the battle as it left") << "the bytes run to the close";
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.handOverPending, 0);
    EXPECT_TRUE(window.messageBoxes.empty());

    // The peer's segment: one mirrored event, then its battle as a path and bytes to the close.
    UnitAt(kEastUnit).morale = 12;
    ASSERT_TRUE(SaveGameFile(folder.file("peer battle.ynet")));
    // Set away from the saved 12, so that finding 12 at the end proves the file was loaded.
    UnitAt(kEastUnit).morale = 60;
    Bytes event;
    PlainWirePeer::putInt(event, NetMsgEvent);
    // The count has to match the eleven numbers below, as the text is read straight after them.
    PlainWirePeer::putInt(event, 11);
    for (int value : {0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 2}) {
        PlainWirePeer::putInt(event, value);
    }
    PlainWirePeer::putText(event, "Bors moves.");
    ASSERT_TRUE(peer->send(event));
    tickUntilTaken();
    EXPECT_EQ(window.netMessageLines, (std::vector<std::string>{"Bors moves."}));
    Bytes file;
    PlainWirePeer::putInt(file, NetMsgFile);
    PlainWirePeer::putText(file, "C:\\Yarrowick\\saved games\\yrkRestore.ynet");
    const Bytes battle = folder.read("peer battle.ynet");
    file.insert(file.end(), battle.begin(), battle.end());
    ASSERT_TRUE(peer->send(file));
    tickUntilTaken();
    EXPECT_EQ(UnitAt(kEastUnit).morale, 12) << "the peer's battle is restored";
    EXPECT_EQ(window.count("StartTurnUI"), 1);
    scenarioFileName.clear();
}

TEST_F(PlainWireTest, AJoinerPlaysAHostThatSpeaksThePlainWire) {
    netPlay.NetState = 1;
    netPlay.isHost = 0;
    netPlay.displayName = "Bors";
    const std::string port = std::to_string(netPlay.port);
    NetSendClick(netWindow, {"10.0.0.1", kPlainPeer, port, ""});
    const PlainMessage hello = peer->next();
    EXPECT_EQ(hello.texts,
              (std::vector<std::string>{HelloText("Bors", netPlay.port, netPlay.gameToken)}));
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(netWindow.lines.empty() ||
                netWindow.lines.back() != ">Could not make a connection.")
        << "a quiet close after the whole hello is how a plain host takes it";
    EXPECT_EQ(netPlay.peerWire, NetWire::Plain);
    EXPECT_EQ(netPlay.hostAddress, kPlainPeer);

    support::ScriptedRandom taunt(platform::RandomStream::Crt, {{6, 1}});
    Bytes setup;
    PlainWirePeer::putInt(setup, NetMsgGameSetup);
    PlainWirePeer::putText(setup, "field.yrk");
    PlainWirePeer::putText(setup, "Anna");
    // Seven numbers with no count in front, the same layout read() expects of a setup.
    for (int value : {1, 0, 0, 0, 30, 30, 0}) {
        PlainWirePeer::putInt(setup, value);
    }
    ASSERT_TRUE(peer->send(setup));
    tickUntilTaken();
    EXPECT_EQ(netPlay.NetState, 3);
    EXPECT_EQ(netPlay.ownSide, 2);
    EXPECT_EQ(netPlay.peerIP, kPlainPeer);
    // The joiner's answer is the same text that starts the first turn in the host test above.
    EXPECT_EQ(peer->next().texts, (std::vector<std::string>{"YRK003"}));
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(netWindow.sendEnabled);
    scenarioFileName.clear();
}

}  // namespace
}  // namespace yrk
