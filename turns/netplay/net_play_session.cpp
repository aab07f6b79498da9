#include "turns/netplay/net_play_session.h"

#include "battle/net_play_records.h"
#include "turns/netplay/net_play_send.h"

#include <stdexcept>

namespace yrk {
namespace {

NetPlayWindow* g_netPlayWindow = nullptr;

}  // namespace

std::mutex netQueueLock;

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

void ClearNetQueue() {
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        netPlay.netMessageQueue.clear();
    }
    netPlay.expectedSequence = 0;
}

int SendGameFile(const std::string& path) {
    std::string peer;
    {
        const std::lock_guard<std::mutex> lock(netQueueLock);
        peer = netPlay.peerIP;
    }
    return SendFileMessage(NetPlayForm(), peer, netPlay.port, path);
}

}  // namespace yrk
