/*
 * Pins the wire format of net-play messages and the way they travel: byte layouts are built by
 * hand, compared with the encoders and fed to the decoder, whole and damaged. A fixture with a
 * temporary program folder then shows when a received game file replaces the stored one, and a
 * loopback server reads real sends. The loopback tests share the globals netPlay, scenarioFileName
 * and gameSettings, which must be put back after use, and the server's thread hands elements over
 * under a mutex. What a send does to the window or the state is checked after SendsSettled, since
 * outcomes are told later than the send call returns.
 */
#include "turns/netplay/net_messages.h"

#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "platform/core/tcp.h"
#include "tests/support/core/loopback_ports.h"
#include "tests/support/core/temp_folder.h"
#include "tests/turns/netplay/net_send_settling.h"
#include "tests/turns/netplay/recording_net_play_window.h"
#include "turns/netplay/net_play_commands.h"
#include "turns/netplay/net_play_send.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace yrk {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The address Decode gives as the sender unless a test names another, and the one PeerIs awaits a
// file from. The two must agree, or the file tests that use the default sender would be refused.
constexpr const char* kPeer = "10.0.0.2";

// Builds an integer's wire form, most significant byte first, without help from the encoder under
// test. The cast to unsigned makes the shifts plain bit moves for negative values: 101 gives 0, 0,
// 0, 101.
Bytes Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

// Appends the parts in order and adds no lengths or separators, so a test writes those itself. An
// earlier result can go back in as the first part to grow a message, as the event case does.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes Chars(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Plays the callback that tells the decoder whose file is awaited. Its empty token matches the
// file messages built with an empty token, so tests about paths and lengths need no token of their
// own.
NetFileSender PeerIs() {
    return {kPeer, NetWire::Answered, ""};
}

// The port given here comes back as senderPort, and EncodingCases expects the same 4321, so the
// two places change together.
NetReadResult Decode(const Bytes& bytes, const std::string& sender = kPeer) {
    return DecodeNetMessage(bytes, sender, 4321, PeerIs);
}

// Holds the encoder's output, the same message written by hand, and the element the decoder must
// give. Fixed values at both ends catch an encoder and a decoder that go wrong in the same way,
// which a plain round trip would miss.
struct EncodingCase {
    const char* name;
    Bytes encoded;
    Bytes expected;
    net_play_data_struct decoded;
};

// Gives text, integer, event and game setup messages, which open with the types 1, 2, 3 and 100.
// File messages are tested with NetGameFileTest instead, because decoding one writes into the
// program folder.
std::vector<EncodingCase> EncodingCases() {
    const std::vector<int> event = {4, 1, 10, 20, 30, 40, 50, 60, 101, 1, 2};
    std::vector<EncodingCase> cases;
    cases.push_back({"chat",
                     EncodeTextMessage("YRKTXThi"),
                     Join({Int32(1), Int32(8), Chars("YRKTXThi")}),
                     {NetMsgText, "YRKTXThi", "", {}, kPeer, 4321, NetMsgReady, ""}});
    // An empty text is still a whole message: the type and a length of 0, eight bytes in all.
    cases.push_back({"empty text",
                     EncodeTextMessage(""),
                     Join({Int32(1), Int32(0)}),
                     {NetMsgText, "", "", {}, kPeer, 4321, NetMsgReady, ""}});
    // The byte 0xE9 lies outside ASCII and goes out as one question mark, so the length stays 3.
    // The letter z ends the hex escape in the literal, as it is no hex digit.
    cases.push_back({"non-ASCII as ?",
                     EncodeTextMessage("a\xE9z"),
                     Join({Int32(1), Int32(3), Chars("a?z")}),
                     {NetMsgText, "a?z", "", {}, kPeer, 4321, NetMsgReady, ""}});
    cases.push_back({"control",
                     EncodeIntMessage({101, 7}),
                     Join({Int32(2), Int32(2), Int32(101), Int32(7)}),
                     {NetMsgInts, "", "", {101, 7}, kPeer, 4321, NetMsgReady, ""}});
    // The sign must survive the way through unsigned bytes: -1 travels as four bytes of 0xFF and
    // comes back as -1.
    cases.push_back({"negative ints",
                     EncodeIntMessage({-1, 200}),
                     Join({Int32(2), Int32(2), Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Int32(200)}),
                     {NetMsgInts, "", "", {-1, 200}, kPeer, 4321, NetMsgReady, ""}});
    // An event is its type, a count, that many integers, then a text with its own length. Both the
    // count and the length are 11 here, since "Unit moved." has eleven characters.
    Bytes eventBytes = Join({Int32(3), Int32(11)});
    for (int v : event) {
        eventBytes = Join({eventBytes, Int32(v)});
    }
    eventBytes = Join({eventBytes, Int32(11), Chars("Unit moved.")});
    cases.push_back({"event",
                     EncodeEventMessage(event, "Unit moved."),
                     eventBytes,
                     {NetMsgEvent, "Unit moved.", "", event, kPeer, 4321, NetMsgReady, ""}});
    // The two names carry lengths but the seven integers carry no count, so a reader must know
    // there are seven. They are the host's side, fog of war, computer style, visibility, the two
    // break points and the weather.
    cases.push_back({"game setup",
                     EncodeGameSetup("Hill.yrk", "Anna", {1, 1, 2, 0, 40, 35, 3}),
                     Join({Int32(100), Int32(8), Chars("Hill.yrk"), Int32(4), Chars("Anna"),
                           Int32(1), Int32(1), Int32(2), Int32(0), Int32(40), Int32(35), Int32(3)}),
                     {NetMsgGameSetup,
                      "Hill.yrk",
                      "Anna",
                      {1, 1, 2, 0, 40, 35, 3},
                      kPeer,
                      4321,
                      NetMsgReady,
                      ""}});
    return cases;
}

// Compares field by field so that a failure names the field. The sender's token is left out on
// purpose: the same expected element serves messages decoded with a token and without one, and the
// token is checked by the caller.
void ExpectSameElement(const net_play_data_struct& got, const net_play_data_struct& want) {
    EXPECT_EQ(got.msgType, want.msgType);
    EXPECT_EQ(got.msgText, want.msgText);
    EXPECT_EQ(got.msgName, want.msgName);
    EXPECT_EQ(got.msgInts, want.msgInts);
    EXPECT_EQ(got.senderIP, want.senderIP);
    EXPECT_EQ(got.senderPort, want.senderPort);
    EXPECT_EQ(got.msgState, want.msgState);
}

TEST(NetMessagesTest, EveryMessageEncodesToItsWireBytesAndDecodesBack) {
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.encoded, c.expected);
        const NetReadResult read = Decode(c.encoded);
        ASSERT_TRUE(read.complete);
        ExpectSameElement(read.element, c.decoded);
    }
}

// The size adds up as 4 for the type, 4 for the count, 44 for eleven integers, 4 for the text's
// length and 11 characters, which makes 67.
TEST(NetMessagesTest, AnEventWithElevenCharactersIsSixtySevenBytes) {
    EXPECT_EQ(EncodeEventMessage(std::vector<int>(11, 0), "abcdefghijk").size(), 67u);
}

TEST(NetMessagesTest, MalformedMessagesGiveNoElement) {
    const Bytes chat = EncodeTextMessage("YRKTXThello");
    const Bytes setup = EncodeGameSetup("Hill.yrk", "Anna", {1, 0, 0, 0, 40, 35, 0});
    // Most cases break one rule of an otherwise sound message. Where a length or count is one
    // beyond its limit, the bytes it promises are really there, so it is the limit that refuses
    // the message and not missing data. The cut chat lacks its last byte, and the cut setup its
    // last integer.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"type cut short", {0, 0}},
        {"unknown type", Join({Int32(4), Int32(0)})},
        {"text cut short", Bytes(chat.begin(), chat.end() - 1)},
        {"negative text length", Join({Int32(1), Int32(-1)})},
        {"text beyond the limit",
         Join({Int32(1), Int32(kMaxNetTextLength + 1), Bytes(kMaxNetTextLength + 1, 'a')})},
        {"negative count", Join({Int32(2), Int32(-2)})},
        {"count beyond the limit",
         Join({Int32(2), Int32(kMaxNetIntCount + 1), Bytes(4 * (kMaxNetIntCount + 1), 0)})},
        {"ints cut short", Join({Int32(2), Int32(2), Int32(101)})},
        {"event without its text", Join({Int32(3), Int32(1), Int32(0)})},
        {"setup cut short", Bytes(setup.begin(), setup.end() - 4)},
        {"setup scenario with folders",
         EncodeGameSetup("../x/Hill.yrk", "Anna", {1, 0, 0, 0, 40, 35, 0})},
        {"setup empty scenario", EncodeGameSetup("", "Anna", {1, 0, 0, 0, 40, 35, 0})},
        {"setup weather out of range",
         EncodeGameSetup("Hill.yrk", "Anna", {1, 0, 0, 0, 40, 35, 6})},
        {"setup negative break point",
         EncodeGameSetup("Hill.yrk", "Anna", {1, 0, 0, 0, -1, 35, 0})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const NetReadResult read = Decode(bytes);
        EXPECT_FALSE(read.complete);
        // A refused message must also leave the element at its defaults, so a caller that looks at
        // it finds no half-read type or integers.
        EXPECT_EQ(read.element.msgType, 0);
        EXPECT_TRUE(read.element.msgInts.empty());
    }
}

TEST(NetMessagesTest, ShortIntListsAndAnyHostSideStillArrive) {
    // The decoder checks the shape of a message, not its sense. An event with three integers
    // passes here and is thrown out later by the queue, and a host side of 7 is refused by
    // HandleGameSetup; weather 5 is the highest value that passes.
    EXPECT_TRUE(Decode(EncodeEventMessage({1, 2, 3}, "x")).complete);
    EXPECT_TRUE(Decode(EncodeIntMessage({101, 7, 0})).complete);
    EXPECT_TRUE(Decode(EncodeGameSetup("Hill.yrk", "", {7, 0, 0, 0, 0, 0, 5})).complete);
}

// Gives each test a program folder that already holds a net game file with the content "previous".
// A refused message must leave that content alone, which a test could not see if the file were
// missing at the start.
class NetGameFileTest : public ::testing::Test {
protected:
    NetGameFileTest() { folder.write("saved games/yrkRestore.ynet", std::string("previous")); }
    // The folder is declared before the scope because the scope is built from its path, and
    // members go in reverse order, so the scope ends while the folder still exists.
    support::TempFolder folder;
    support::ProgramFolderScope scope{folder.path()};
    // An answering sender's file message: its head, the token, the bytes.
    static Bytes fileMessage(const std::string& content, std::size_t extraLength = 0,
                             const std::string& token = "") {
        // The length in the head is the content's size plus extraLength, so a positive extra
        // promises bytes that do not follow, as when a connection breaks off.
        return Join({EncodeFileMessageHead("C:/elsewhere/any name.ynet",
                                           content.size() + extraLength, NetWire::Answered),
                     EncodeGameToken(token), Chars(content)});
    }
    std::string stored() {
        const Bytes b = folder.read("saved games/yrkRestore.ynet");
        return std::string(b.begin(), b.end());
    }
};

TEST_F(NetGameFileTest, FileFromTheOpponentReplacesTheNetGameFileWhateverItsPath) {
    const NetReadResult read = Decode(fileMessage("battle bytes"));
    // The path in the message points to a folder that has nothing to do with this machine. The
    // element must name the local net game file instead, so a sender cannot choose where its bytes
    // are written.
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.element.msgType, NetMsgFile);
    EXPECT_EQ(read.element.msgText, NetGameFilePath());
    EXPECT_EQ(stored(), "battle bytes");
    EXPECT_EQ(read.windowLines, (std::vector<std::string>{"> File to create yrkRestore.ynet",
                                                          "> Done yrkRestore.ynet"}))
        << "the file named alone";
}

TEST_F(NetGameFileTest, FileFromAnotherMachineOrCutShortLeavesThePreviousFile) {
    // The four refusals are a sender other than the awaited one, a name of 20 characters with 5
    // present, content ten bytes short of its length, and a length of -1. The stored file is
    // looked at once after all of them, so one wrong write would show.
    EXPECT_FALSE(Decode(fileMessage("intruder"), "10.0.0.99").complete);
    EXPECT_FALSE(Decode(Join({Int32(5), Int32(20), Chars("short")})).complete);
    EXPECT_FALSE(Decode(fileMessage("cut short", 10)).complete);
    EXPECT_FALSE(Decode(Join({Int32(5), Int32(1), Chars("a"), Int32(-1)})).complete);
    EXPECT_EQ(stored(), "previous");
}

TEST_F(NetGameFileTest, FileIsRefusedWhenNoneIsAwaited) {
    const NetReadResult read =
        DecodeNetMessage(fileMessage("unasked"), "127.0.0.1", 4321, [] { return NetFileSender{}; });
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(stored(), "previous");
}

TEST_F(NetGameFileTest, AnAnsweringSendersFileIsWrittenOnlyWithTheAwaitedToken) {
    // Makes the callback for a sender at the known address with the given token. The lambda keeps
    // the bare pointer, which is fine for the string literals passed here because they outlive the
    // call.
    const auto awaitedFrom = [](const char* token) {
        return [token] { return NetFileSender{kPeer, NetWire::Answered, token}; };
    };
    EXPECT_FALSE(
        DecodeNetMessage(fileMessage("stranger", 0, "other"), kPeer, 4321, awaitedFrom("game"))
            .complete);
    EXPECT_FALSE(
        DecodeNetMessage(fileMessage("no token"), kPeer, 4321, awaitedFrom("game")).complete);
    // The address alone is not enough: both refused messages came from kPeer, one with another
    // token and one with an empty token, and neither touched the file.
    EXPECT_EQ(stored(), "previous");
    const NetReadResult read =
        DecodeNetMessage(fileMessage("opponent", 0, "game"), kPeer, 4321, awaitedFrom("game"));
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.element.senderToken, "game");
    EXPECT_EQ(stored(), "opponent");
}

// An answering sender ends each message's fields with the game's token; a plain sender closes
// there, and a hello carries its token in its text.
TEST(NetMessagesTest, TheTokenFollowsAMessagesFieldsFromAnAnsweringSenderAndNoneFromAPlainOne) {
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        // The token goes behind the message's own fields, so one encoded message can be read both
        // ways: with the token appended it comes back in senderToken, and without it the fields
        // are the same and the token is empty.
        const NetReadResult answered = Decode(Join({c.encoded, EncodeGameToken("4f2a")}));
        ASSERT_TRUE(answered.complete);
        ExpectSameElement(answered.element, c.decoded);
        EXPECT_EQ(answered.element.senderToken, "4f2a");
        const NetReadResult plain = Decode(c.encoded);
        ASSERT_TRUE(plain.complete);
        EXPECT_EQ(plain.element.senderToken, "");
        // Once the fields are over, the rest must be a proper token or nothing. A wrong tag, a
        // length beyond the limit or missing characters spoil the whole message, even though its
        // fields were read.
        EXPECT_FALSE(Decode(Join({c.encoded, Int32(kNetTokenTag + 1), Int32(0)})).complete)
            << "not a token";
        EXPECT_FALSE(Decode(Join({c.encoded, Int32(kNetTokenTag), Int32(kMaxNetTokenLength + 1),
                                  Bytes(kMaxNetTokenLength + 1, 'a')}))
                         .complete)
            << "a token beyond its limit";
        EXPECT_FALSE(Decode(Join({c.encoded, Int32(kNetTokenTag), Int32(4), Chars("4f")})).complete)
            << "a token cut short";
    }
    // On the wire a token is its tag, its length and its characters, with integers in the same
    // byte order as elsewhere.
    EXPECT_EQ(EncodeGameToken("4f2a"), Join({Int32(kNetTokenTag), Int32(4), Chars("4f2a")}));
    // The hello's text holds the name, the port and the token between tabs. The token inside the
    // text is not copied to senderToken, which is filled from a trailing token alone.
    const NetReadResult hello = Decode(EncodeTextMessage("YRK001Anna\t4000\t4f2a"));
    ASSERT_TRUE(hello.complete) << "a hello is whole without a token after it";
    EXPECT_EQ(hello.element.senderToken, "");
    EXPECT_EQ(Decode(Join({EncodeTextMessage("YRK007YRK001 the knave, has left the game."),
                           EncodeGameToken("4f2a")}))
                  .element.senderToken,
              "4f2a")
        << "a leave notice that names the hello's code carries its token";
}

// The code that stands first in a text tells what it is; a code that follows it (in a name, a
// chat line) changes nothing.
TEST(NetMessagesTest, TheCodeThatStandsFirstTellsWhatATextIs) {
    struct Case {
        const char* text;
        NetTextCode code;
    };
    // The code need not stand at the very start: in "--YRKTXTline" two dashes come before it and
    // the text is still chat. Where two codes occur the earlier wins, and a text without a code
    // gives None.
    for (const Case& c :
         {Case{"YRK001Anna", NetTextCode::Hello}, Case{"YRKTXT YRK001", NetTextCode::Chat},
          Case{"--YRKTXTline", NetTextCode::Chat},
          Case{"YRK007YRK001 the knave, has left the game.", NetTextCode::Left},
          Case{"YRK007YRK003 the knave, has left the game.", NetTextCode::Left},
          Case{"YRK003", NetTextCode::Start}, Case{"YRK0090", NetTextCode::NoBattle},
          Case{"hail", NetTextCode::None}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextCodeOf(c.text), c.code);
    }
}

TEST(NetMessagesTest, EachGameDrawsATokenOfItsOwn) {
    const std::string first = NewGameToken();
    EXPECT_EQ(first.size(), 16u);
    // Two draws in a row must differ, since the token is what tells one game's messages from
    // another's. The size check below keeps a new token within what the decoder accepts.
    EXPECT_NE(first, NewGameToken());
    EXPECT_LE(first.size(), static_cast<std::size_t>(kMaxNetTokenLength));
}

TEST(NetMessagesTest, TheFileMessageNamesTheBareFileAndToAnAnsweringPeerItsLength) {
    // The folders are dropped from the name, which leaves the 15 characters of yrkRestore.ynet. An
    // answering peer is told the size, 300 here, so it can see when the content is complete.
    EXPECT_EQ(
        EncodeFileMessageHead("/home/anna/saved games/yrkRestore.ynet", 300, NetWire::Answered),
        Join({Int32(5), Int32(15), Chars("yrkRestore.ynet"), Int32(300)}));
    EXPECT_EQ(EncodeFileMessageHead("/home/anna/saved games/yrkRestore.ynet", 300, NetWire::Plain),
              Join({Int32(5), Int32(15), Chars("yrkRestore.ynet")}))
        << "to a plain peer the bytes run to the close";
}

TEST_F(NetGameFileTest, APlainPeersFileRunsToTheCloseWhateverPathItNames) {
    const std::string path = "C:\\Games\\saved games\\yrkRestore.ynet";
    // A plain peer writes its whole path and no size, so the bytes after the name are content up
    // to the end. The path with backslashes must not matter: the file still lands in the local net
    // game file.
    const Bytes bytes = Join({Int32(5), Int32(static_cast<std::int32_t>(path.size())), Chars(path),
                              Chars("plain battle")});
    const NetReadResult read = DecodeNetMessage(bytes, kPeer, 4321, [] {
        return NetFileSender{kPeer, NetWire::Plain, ""};
    });
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(read.element.msgText, NetGameFilePath());
    EXPECT_EQ(stored(), "plain battle");
}

// A loopback server whose handler reads each message the way the game's server does, in a game
// of the token kGame.
constexpr const char* kGame = "9a8b7c6d5e4f3a2b";

class LoopbackTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which the tests read back through answering. The
    // handler runs on the server's thread, so it shares received with the test under the mutex,
    // and it takes the lock after the read so that a slow message does not block next.
    LoopbackTest() {
        folder.write("saved games/.keep", std::string());
        netPlay = net_play_struct();
        netPlay.gameToken = kGame;
        EXPECT_TRUE(server.start("127.0.0.1", 0, [this](platform::TcpConnection& c) {
            NetReadResult read = ReadNetMessage(c, [] {
                return NetFileSender{"127.0.0.1", NetWire::Answered, kGame};
            });
            std::lock_guard lock(mutex);
            if (read.complete) {
                received.push_back(read.element);
            }
            changed.notify_all();
        }));
    }
    ~LoopbackTest() override {
        // The send queue stops before the server so that no send is under way while its target
        // goes, and both stop before the global is reset and the window they report to is
        // destroyed.
        netSendQueue().stop();
        server.stop();
        netPlay = net_play_struct();
    }
    // Takes the oldest element the server has read, waiting up to 60 s. On a time-out it returns
    // an empty element, so the test fails by its expectations instead of reading the front of an
    // empty list.
    net_play_data_struct next() {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 60s, [&] { return !received.empty(); }));
        if (received.empty()) {
            return {};
        }
        net_play_data_struct element = received.front();
        received.erase(received.begin());
        return element;
    }
    NetPeer answering() const { return {"127.0.0.1", server.port(), NetWire::Answered}; }
    support::TempFolder folder;
    support::ProgramFolderScope scope{folder.path()};
    fixtures::RecordingNetPlayWindow window;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<net_play_data_struct> received;
    // Declared last, so it is destroyed first, before the mutex, the condition and the list that
    // its handler uses.
    platform::TcpServer server;
};

TEST_F(LoopbackTest, EveryMessageKindTravelsOverTheLoopback) {
    const NetPeer to = answering();
    // The return value 1 says that the message was queued, not that it arrived. Arrival shows in
    // next, and the outcome reaches the window when SendsSettled has run.
    EXPECT_EQ(SendTextMessage(window, to, "YRKTXThello"), 1);
    EXPECT_FALSE(window.sendEnabled) << "until the outcome is told";
    net_play_data_struct got = next();
    EXPECT_EQ(got.msgType, NetMsgText);
    EXPECT_EQ(got.msgText, "YRKTXThello");
    EXPECT_EQ(got.senderIP, "127.0.0.1");
    EXPECT_EQ(got.msgState, NetMsgReady);
    EXPECT_EQ(got.senderToken, kGame) << "every message to an answering peer carries the token";
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(window.sendEnabled);
    EXPECT_EQ(window.chatCleared, 1);

    EXPECT_EQ(SendIntMessage(to, {200, 3}), 1);
    got = next();
    EXPECT_EQ(got.msgInts, (std::vector<int>{200, 3}));
    EXPECT_EQ(got.senderToken, kGame);

    const std::vector<int> event = {0, 1, 5, 6, 0, 0, 0, 0, -1, 0, 1};
    EXPECT_EQ(SendEventMessage(to, event, "Moved"), 1);
    got = next();
    EXPECT_EQ(got.msgInts, event);
    EXPECT_EQ(got.msgText, "Moved");

    folder.write("saved games/outgoing.ynet", std::string(100000, 'g'));
    NetSendResult fileSent;
    // The callback writes into a local, so the test must settle the sends before that local goes
    // out of scope. Sender and receiver share one program folder here, and the received copy lands
    // in yrkRestore.ynet beside the file that was sent.
    EXPECT_EQ(SendFileMessage(to, folder.file("saved games/outgoing.ynet"),
                              [&](const NetSendResult& r) { fileSent = r; }),
              1);
    got = next();
    EXPECT_EQ(got.msgType, NetMsgFile);
    EXPECT_EQ(got.senderToken, kGame);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_TRUE(fileSent.delivered);
    EXPECT_EQ(fileSent.wire, NetWire::Answered);
    EXPECT_EQ(fileSent.address, "127.0.0.1");
    EXPECT_EQ(folder.read("saved games/yrkRestore.ynet").size(), 100000u);

    // SendGameSetup takes its values from globals. The own side comes first, then break points 1
    // and 2, here 40 and 35; entry 0 of the break points is not sent. A delivered setup moves
    // NetState from 0 to 2.
    scenarioFileName = "Hill.yrk";
    netPlay.displayName = "Anna";
    netPlay.ownSide = 2;
    gameSettings.breakPoint = {0, 40, 35};
    gameSettings.weather = 4;
    EXPECT_EQ(SendGameSetup(to), 1);
    got = next();
    EXPECT_EQ(got.msgText, "Hill.yrk");
    EXPECT_EQ(got.msgName, "Anna");
    EXPECT_EQ(got.msgInts, (std::vector<int>{2, gameSettings.fogOfWar, gameSettings.AIStyle,
                                             gameSettings.visibilityAlways, 40, 35, 4}));
    EXPECT_EQ(netPlay.NetState, 0) << "until the outcome is told";
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.NetState, 2);
    EXPECT_TRUE(window.lines.empty());
    // These globals outlive the fixture, so they are put back for the tests that run later in the
    // same process.
    scenarioFileName.clear();
    gameSettings = game_settings_struct();
}

TEST_F(LoopbackTest, ASendThatIsNotAnsweredIsNotDoneToAnAnsweringPeer) {
    platform::TcpServer silent;
    ASSERT_TRUE(silent.start("127.0.0.1", 0, [](platform::TcpConnection& c) {
        c.readToEnd(1 << 20, [](const std::uint8_t*, std::size_t) { return false; });
    }));
    NetSendResult outcome;
    // The outcome starts as delivered, so a false at the end can come only from the callback. The
    // server writes no answer, which an answering peer would have done.
    outcome.delivered = true;
    SendIntMessage({"127.0.0.1", silent.port(), NetWire::Answered}, {101, 1},
                   [&](const NetSendResult& r) { outcome = r; });
    SendTextMessage(window, {"127.0.0.1", silent.port(), NetWire::Answered}, "YRKTXTx");
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_FALSE(outcome.delivered);
    // Two sends fail but one line appears: the text reports to the window, the integer message
    // tells only its callback.
    EXPECT_EQ(window.lines, (std::vector<std::string>{">Could not make a connection."}));
}

// To a peer not known yet (the host a hello calls) only an answer tells that a message was taken:
// a quiet close after the whole message may come from a plain peer, but also from a host that
// closed it unread.
TEST_F(LoopbackTest, ToAPeerNotKnownYetOnlyAnAnswerIsDoneAndAQuietCloseIsNot) {
    struct Case {
        const char* name;
        int serverDoes;  // 0 answers as this program, 1 closes as a plain peer, 2 refuses,
                         // 3 closes unread
        bool delivered;
        std::vector<NetWire> wires;  // how the outcome may name the peer
    };
    for (const Case& c :
         {Case{"answered", 0, true, {NetWire::Answered}}, Case{"plain", 1, false, {NetWire::Plain}},
          Case{"refused", 2, false, {NetWire::Answered}},
          Case{"closed unread", 3, false, {NetWire::Plain, NetWire::Unknown}}}) {
        SCOPED_TRACE(c.name);
        const std::string hello = HelloText("Bors", 4000, "5eed");
        platform::TcpServer peer;
        ASSERT_TRUE(peer.start("127.0.0.1", 0, [&](platform::TcpConnection& connection) {
            if (c.serverDoes == 3) {
                return;
            }
            if (c.serverDoes == 1) {
                // Reads just as many bytes as the message has, then closes. Leaving nothing unread
                // keeps the close an orderly one; a close with bytes still unread may reach the
                // sender as a reset, which is why the unread case below allows two ways of naming
                // the peer.
                Bytes message(EncodeTextMessage(hello).size());
                connection.readExact(message.data(), message.size());
                return;
            }
            // The callback decides between taking and refusing. A refusal is an answer too, so the
            // peer is named as answering although nothing was delivered.
            ReadNetMessage(
                connection, [] { return NetFileSender{}; },
                [&](const NetReadResult&) { return c.serverDoes == 0; });
        }));
        // What the sender sees of an unread close depends on timing, so that case is run ten times
        // and each run must end in one of the allowed outcomes.
        for (int attempt = 0; attempt < (c.serverDoes == 3 ? 10 : 1); ++attempt) {
            NetSendResult outcome;
            // Set to the opposite of what is expected, so a callback that is not run cannot pass
            // unnoticed.
            outcome.delivered = !c.delivered;
            SendTextMessage(window, {"127.0.0.1", peer.port(), NetWire::Unknown}, hello,
                            [&](const NetSendResult& r) { outcome = r; });
            ASSERT_TRUE(fixtures::SendsSettled());
            EXPECT_EQ(outcome.delivered, c.delivered);
            EXPECT_NE(std::find(c.wires.begin(), c.wires.end(), outcome.wire), c.wires.end());
        }
    }
}

TEST_F(LoopbackTest, FailedSendsReportOnlyForText) {
    // A port of this test's own where nothing listens: no other test's server can answer there.
    const int port = support::FreeLoopbackPort();
    // The sends to a port where nobody listens are queued and return 1; they fail later. A missing
    // file or an empty address is found out before queueing and returns 0, with no line added, so
    // the window ends with the one line from the first text.
    const NetPeer gone{"127.0.0.1", port, NetWire::Answered};
    EXPECT_EQ(SendTextMessage(window, gone, "YRKTXTx"), 1);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(window.lines, (std::vector<std::string>{">Could not make a connection."}));
    EXPECT_TRUE(window.sendEnabled);
    EXPECT_EQ(window.chatCleared, 0);
    EXPECT_EQ(SendIntMessage(gone, {101, 1}), 1);
    EXPECT_EQ(SendFileMessage(gone, folder.file("missing.ynet")), 0);
    EXPECT_EQ(SendGameSetup(gone), 1);
    ASSERT_TRUE(fixtures::SendsSettled());
    EXPECT_EQ(netPlay.NetState, 0);
    EXPECT_EQ(SendTextMessage(window, {"", port, NetWire::Answered}, "YRKTXTx"), 0);
    EXPECT_EQ(window.lines.size(), 1u);
}

}  // namespace
}  // namespace yrk
