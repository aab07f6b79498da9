#pragma once

#include <mutex>
#include <string>

namespace yrk {

class NetPlayWindow;

// Guards netPlay.netMessageQueue between the server's connection threads and the main thread.
extern std::mutex netQueueLock;

// The installed NetPlay window; throws std::logic_error when none is installed.
NetPlayWindow& NetPlayForm();

// While alive, NetPlayForm() is the given window.
class NetPlayWindowScope {
public:
    explicit NetPlayWindowScope(NetPlayWindow& window);
    ~NetPlayWindowScope();
    NetPlayWindowScope(const NetPlayWindowScope&) = delete;
    NetPlayWindowScope& operator=(const NetPlayWindowScope&) = delete;

private:
    NetPlayWindow* m_previous;
};

// Empties the message queue and expects the opponent's events from sequence 0 again.
void ClearNetQueue();

// Sends the game file at path to the opponent: 1 when written, else 0.
int SendGameFile(const std::string& path);

}  // namespace yrk
