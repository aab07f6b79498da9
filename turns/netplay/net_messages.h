#pragma once

#include "battle/state/net_play_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class TcpConnection;
}

namespace yrk {

// Largest accepted text, integer count and game file of a received message.
constexpr int kMaxNetTextLength = 4096;
constexpr int kMaxNetIntCount = 64;
constexpr std::size_t kMaxNetFileBytes = 64u * 1024u * 1024u;
static_assert(kMaxDisplayNameLength == kMaxNetTextLength - 36, "a leave notice fits a message");
// The integer count of an event message.
constexpr int kNetEventIntCount = 11;

std::vector<std::uint8_t> EncodeTextMessage(const std::string& text);
std::vector<std::uint8_t> EncodeIntMessage(const std::vector<int>& ints);
std::vector<std::uint8_t> EncodeEventMessage(const std::vector<int>& ints, const std::string& text);
// The type and the bare name of the file at path, then for an answering peer the file's length;
// its bytes follow (to a plain peer, up to the close).
std::vector<std::uint8_t> EncodeFileMessageHead(const std::string& path, std::size_t size,
                                                NetWire wire);
std::vector<std::uint8_t> EncodeGameSetup(const std::string& scenarioFile,
                                          const std::string& hostName,
                                          const std::array<int, 7>& ints);

// Between answering machines every message but the hello ends its described fields (for a game
// file: before the file's bytes) with the game's token: the Int32 kNetTokenTag, then Text. A
// plain peer reads one message and closes, so it never reads them; a plain sender closes where
// they would stand.
constexpr std::int32_t kNetTokenTag = 0x59524B47;
constexpr int kMaxNetTokenLength = 64;
std::vector<std::uint8_t> EncodeGameToken(const std::string& token);
// A new game token, drawn apart from the battle's random numbers.
std::string NewGameToken();

// The codes of text messages: the described ones, and this program's word that the battle of a
// game setup cannot be loaded (a plain peer finds none of its codes in it and ignores it).
enum class NetTextCode { None, Chat, Hello, Start, Left, NoBattle };
inline constexpr const char* kNoBattleCode = "YRK009";
// The code of a text message: the one that stands first in it, so that a name or a chat line
// after the code never makes it another message. A hello carries its token in its text.
NetTextCode TextCodeOf(const std::string& text);

// The seven integers of a game setup from this machine's side and the battle's settings.
std::array<int, 7> GameSetupInts(int hostSide);

// One message as read from a connection.
struct NetReadResult {
    bool complete = false;  // false: nothing is queued
    net_play_data_struct element;
    std::vector<std::string> windowLines;  // lines for the NetPlay window's message list
};

// The bytes a receiver answers a whole message with: taken in, or refused.
constexpr std::uint8_t kNetAcknowledge = 6;
constexpr std::uint8_t kNetRefusal = 21;
// The byte a receiver sends now and then while a game file is still arriving.
constexpr std::uint8_t kNetStillReceiving = 22;
// How long a sender waits for the answer, and after each word that the file is still arriving.
constexpr int kNetAcknowledgeTimeoutMs = 10000;
// A game file whose bytes stop coming for this long is cut.
constexpr int kNetFileStallMs = 5000;
// How often a receiver says that a game file is still arriving.
constexpr int kNetStillReceivingEveryMs = 1000;
// The pieces a receiver takes a game file in: each must arrive within kNetFileStallMs.
constexpr std::size_t kNetFilePieceBytes = 2048;
// The longest an answering receiver may take to read a message whose game file has fileBytes
// and to answer it (the time limits as they apply now).
long long NetFileAnswerLimitMs(std::size_t fileBytes);

// Whom the opponent's game file is awaited from; an empty address when none is awaited. An
// answering sender's file must carry the token.
struct NetFileSender {
    std::string address;
    NetWire wire = NetWire::Unknown;
    std::string token;
};

// "> Received 25% of the battle (x of y KB)" with the verb given.
std::string BattleProgressLine(const std::string& verb, std::size_t done, std::size_t size);

// How a receiver answers a whole message: taken in, or refused. A refused hello says why in a
// byte after the refusal (a sender that reads one byte of answer never reads it): the seconds
// until the host's set-up with another call is given up (1..255), or 0 when the program called
// hosts no game.
struct NetKeep {
    NetKeep(bool taken) : taken(taken) {}
    static NetKeep HelloRefused(int why) {
        NetKeep refused(false);
        refused.helloRefusal = why;
        return refused;
    }
    bool taken = false;
    int helloRefusal = -1;  // -1: nothing more is said
};

// Reads one message, with the token that follows it from an answering sender (senderToken; none
// when the sender closes where it would stand). A whole one goes to keep (when given), which
// says whether it was taken in; the sender is then answered kNetAcknowledge or kNetRefusal (and
// why a hello was refused), after keep, so that a sender holding the answer finds its message
// queued. A file message is written to the net game file only when a file is awaited from the
// connection's address (from an answering sender, with the awaited token) and all its bytes arrive
// (from a plain peer up to the close, else as many as its length names) with no pause longer than
// kNetFileStallMs; otherwise the previous file stays. An answering sender is told
// kNetStillReceiving now and then while its file arrives. Lines for the message list (the file and
// its progress) go to showLine as they happen when it is given, else to the result.
NetReadResult ReadNetMessage(platform::TcpConnection& connection,
                             const std::function<NetFileSender()>& awaitedFile,
                             const std::function<NetKeep(const NetReadResult&)>& keep = {},
                             const std::function<void(const std::string&)>& showLine = {});

// The same read over bytes in memory.
NetReadResult DecodeNetMessage(const std::vector<std::uint8_t>& bytes, const std::string& senderIP,
                               int senderPort, const std::function<NetFileSender()>& awaitedFile);

// The net game file that received file messages are written to.
std::string NetGameFilePath();

}  // namespace yrk
