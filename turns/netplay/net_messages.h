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
static_assert(kMaxDisplayNameLength == kMaxNetTextLength - 36, "a leave notice fits a message");
// The integer count of an event message.
constexpr int kNetEventIntCount = 11;

std::vector<std::uint8_t> EncodeTextMessage(const std::string& text);
std::vector<std::uint8_t> EncodeIntMessage(const std::vector<int>& ints);
std::vector<std::uint8_t> EncodeEventMessage(const std::vector<int>& ints, const std::string& text);
// The type, the bare name of the file at path and the file's length; its bytes follow.
std::vector<std::uint8_t> EncodeFileMessageHead(const std::string& path, std::size_t size);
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

// The byte a receiver answers a whole message with; a send is done only when it comes back.
constexpr std::uint8_t kNetAcknowledge = 6;
// How long a sender waits for the answer.
constexpr int kNetAcknowledgeTimeoutMs = 10000;

// Reads one message and answers a whole one with kNetAcknowledge, after running whole on it (so
// that a sender holding the answer finds its message taken in). A file message is written to
// the net game file only when a file is awaited from the connection's address (expectedPeer(),
// empty when none is awaited) and all the bytes its length names arrive; otherwise the previous
// file stays.
NetReadResult ReadNetMessage(platform::TcpConnection& connection,
                             const std::function<std::string()>& expectedPeer,
                             const std::function<void(const NetReadResult&)>& whole = {});

// The same read over bytes in memory.
NetReadResult DecodeNetMessage(const std::vector<std::uint8_t>& bytes, const std::string& senderIP,
                               int senderPort, const std::function<std::string()>& expectedPeer);

// The net game file that received file messages are written to.
std::string NetGameFilePath();

}  // namespace yrk
