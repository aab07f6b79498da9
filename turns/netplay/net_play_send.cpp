#include "turns/netplay/net_play_send.h"

#include "battle/game_state.h"
#include "battle/net_play_records.h"
#include "platform/core/safe_file.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_send_queue.h"

#include <cstdint>

namespace yrk {
namespace {

int SendWhole(const std::string& host, int port, std::vector<std::uint8_t> head,
              std::vector<std::uint8_t> tail = {}) {
    if (host.empty()) {
        return 0;
    }
    return netSendQueue().send(host, port, std::move(head), std::move(tail)) ? 1 : 0;
}

}  // namespace

int SendTextMessage(NetPlayWindow& window, const std::string& host, int port,
                    const std::string& text) {
    if (host.empty()) {
        return 0;
    }
    window.SetSendEnabled(false);
    const bool written = SendWhole(host, port, EncodeTextMessage(text)) != 0;
    window.ShowArrowCursor();
    window.SetSendEnabled(true);
    if (!written) {
        window.AddMessageLine(">Could not make a connection.");
        return 0;
    }
    window.ClearChatEntry();
    return 1;
}

int SendIntMessage(NetPlayWindow&, const std::string& host, int port,
                   const std::vector<int>& ints) {
    return SendWhole(host, port, EncodeIntMessage(ints));
}

int SendEventMessage(NetPlayWindow&, const std::string& host, int port,
                     const std::vector<int>& ints, const std::string& text) {
    return SendWhole(host, port, EncodeEventMessage(ints, text));
}

int SendFileMessage(NetPlayWindow&, const std::string& host, int port, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (host.empty() || !platform::ReadWholeFile(path, bytes, kMaxNetFileBytes)) {
        return 0;
    }
    std::vector<std::uint8_t> head = EncodeFileMessageHead(path, bytes.size());
    return SendWhole(host, port, std::move(head), std::move(bytes));
}

int SendGameSetup(NetPlayWindow&, const std::string& host, int port) {
    if (SendWhole(host, port,
                  EncodeGameSetup(scenarioFileName, netPlay.displayName,
                                  GameSetupInts(netPlay.ownSide))) == 0) {
        return 0;
    }
    netPlay.NetState = 2;
    return 1;
}

void PostIntMessage(const std::string& host, int port, const std::vector<int>& ints) {
    if (!host.empty()) {
        netSendQueue().post(host, port, EncodeIntMessage(ints));
    }
}

void PostEventMessage(const std::string& host, int port, const std::vector<int>& ints,
                      const std::string& text) {
    if (!host.empty()) {
        netSendQueue().post(host, port, EncodeEventMessage(ints, text));
    }
}

}  // namespace yrk
