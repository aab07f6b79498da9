#include "turns/netplay/net_play_send.h"

#include "battle/game_state.h"
#include "battle/net_play_records.h"
#include "platform/core/safe_file.h"
#include "platform/core/tcp.h"
#include "turns/netplay/net_messages.h"

#include <cstdint>

namespace yrk {
namespace {

void Disconnect() {
    gameClient().close();
    netPlay.clientConnected = 0;
}

// Writes the parts of one message, waits for the receiver's answer and disconnects; false when
// the message was not taken whole.
bool WriteAndDisconnect(const std::vector<std::uint8_t>& head,
                        const std::vector<std::uint8_t>& tail = {}) {
    std::uint8_t answer = 0;
    const bool delivered = gameClient().writeAll(head) && gameClient().writeAll(tail) &&
                           gameClient().readExact(&answer, 1, kNetAcknowledgeTimeoutMs) &&
                           answer == kNetAcknowledge;
    Disconnect();
    return delivered;
}

int SendConnected(NetPlayWindow& window, const std::string& host, int port,
                  const std::vector<std::uint8_t>& head,
                  const std::vector<std::uint8_t>& tail = {}) {
    if (host.empty() || !ConnectToPeer(window, host, port)) {
        return 0;
    }
    return WriteAndDisconnect(head, tail) ? 1 : 0;
}

}  // namespace

platform::TcpClient& gameClient() {
    static platform::TcpClient client;
    return client;
}

bool ConnectToPeer(NetPlayWindow&, const std::string& host, int port) {
    const bool connected = gameClient().connect(host, port, kNetConnectTimeoutMs);
    netPlay.clientConnected = connected ? 1 : 0;
    return connected;
}

int SendTextMessage(NetPlayWindow& window, const std::string& host, int port,
                    const std::string& text) {
    if (host.empty()) {
        return 0;
    }
    window.SetSendEnabled(false);
    if (!ConnectToPeer(window, host, port)) {
        window.AddMessageLine(">Could not make a connection.");
        window.SetSendEnabled(true);
        window.ShowArrowCursor();
        return 0;
    }
    const bool written = WriteAndDisconnect(EncodeTextMessage(text));
    window.ShowArrowCursor();
    window.SetSendEnabled(true);
    if (!written) {
        window.AddMessageLine(">Could not make a connection.");
        return 0;
    }
    window.ClearChatEntry();
    return 1;
}

int SendIntMessage(NetPlayWindow& window, const std::string& host, int port,
                   const std::vector<int>& ints) {
    return SendConnected(window, host, port, EncodeIntMessage(ints));
}

int SendEventMessage(NetPlayWindow& window, const std::string& host, int port,
                     const std::vector<int>& ints, const std::string& text) {
    return SendConnected(window, host, port, EncodeEventMessage(ints, text));
}

int SendFileMessage(NetPlayWindow& window, const std::string& host, int port,
                    const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (host.empty() || !platform::ReadWholeFile(path, bytes)) {
        return 0;
    }
    if (bytes.size() > kMaxNetFileBytes) {
        return 0;
    }
    return SendConnected(window, host, port, EncodeFileMessageHead(path, bytes.size()), bytes);
}

int SendGameSetup(NetPlayWindow& window, const std::string& host, int port) {
    if (host.empty()) {
        return 0;
    }
    if (!netPlay.clientConnected && !ConnectToPeer(window, host, port)) {
        return 0;
    }
    if (!WriteAndDisconnect(EncodeGameSetup(scenarioFileName, netPlay.displayName,
                                            GameSetupInts(netPlay.ownSide)))) {
        return 0;
    }
    netPlay.NetState = 2;
    return 1;
}

}  // namespace yrk
