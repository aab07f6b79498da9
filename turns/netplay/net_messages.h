#pragma once

#include "battle/net_play_records.h"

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
// The longest display name: the leave notice "YRK007" + name + " the knave, has left the game."
// still fits one message.
constexpr int kMaxDisplayNameLength = kMaxNetTextLength - 36;
// The integer count of an event message.
constexpr int kNetEventIntCount = 11;

std::vector<std::uint8_t> EncodeTextMessage(const std::string& text);
std::vector<std::uint8_t> EncodeIntMessage(const std::vector<int>& ints);
std::vector<std::uint8_t> EncodeEventMessage(const std::vector<int>& ints, const std::string& text);
// The type and the sender's path; the file's bytes follow on the wire.
std::vector<std::uint8_t> EncodeFileMessageHead(const std::string& path);
std::vector<std::uint8_t> EncodeGameSetup(const std::string& scenarioFile,
                                          const std::string& hostName,
                                          const std::array<int, 7>& ints);

// The seven integers of a game setup from this machine's side and the battle's settings.
std::array<int, 7> GameSetupInts(int hostSide);

// One message as read from a connection.
struct NetReadResult {
    bool complete = false;  // false: nothing is queued
    net_play_data_struct element;
    std::vector<std::string> windowLines;  // lines for the NetPlay window's message list
};

// Reads one message. A file message is written to the net game file only when the connection
// comes from expectedPeer() and arrives whole; otherwise the previous file stays.
NetReadResult ReadNetMessage(platform::TcpConnection& connection,
                             const std::function<std::string()>& expectedPeer);

// The same read over bytes in memory.
NetReadResult DecodeNetMessage(const std::vector<std::uint8_t>& bytes, const std::string& senderIP,
                               int senderPort, const std::function<std::string()>& expectedPeer);

// The net game file that received file messages are written to.
std::string NetGameFilePath();

}  // namespace yrk
