#pragma once

#include <string>
#include <vector>

namespace yrk {

// What the senders and the net-play game need of the NetPlay window.
class NetPlayWindow {
public:
    virtual ~NetPlayWindow() = default;
    virtual void AddMessageLine(const std::string& line) = 0;
    virtual void SetSendEnabled(bool enabled) = 0;
    virtual void ClearChatEntry() = 0;
    virtual void ShowArrowCursor() = 0;
    virtual void ShowBusyCursor() = 0;
    virtual void ClearMessages() = 0;
    // The opponent's name and address fields.
    virtual void ShowOpponent(const std::string& name, const std::string& address) = 0;
    // The host listens: Send and the name, address and port fields disabled.
    virtual void ShowListeningControls() = 0;
    // The game runs: Cancel hidden, Send captioned "Send" and enabled, the name, address,
    // opponent and port fields disabled.
    virtual void ShowGameStartedControls() = 0;
    virtual void CloseNetPlayWindow() = 0;
};

// How long a connect may take.
constexpr int kNetConnectTimeoutMs = 5000;

// Each sends one message through netSendQueue() and waits for it: 1 when delivered, else 0.
int SendTextMessage(NetPlayWindow& window, const std::string& host, int port,
                    const std::string& text);
int SendIntMessage(NetPlayWindow& window, const std::string& host, int port,
                   const std::vector<int>& ints);
int SendEventMessage(NetPlayWindow& window, const std::string& host, int port,
                     const std::vector<int>& ints, const std::string& text);
int SendFileMessage(NetPlayWindow& window, const std::string& host, int port,
                    const std::string& path);
// The game setup from scenarioFileName, displayName, ownSide and the battle's settings; sets
// NetState 2 once sent.
int SendGameSetup(NetPlayWindow& window, const std::string& host, int port);
// Each queues one message for netSendQueue() to send and returns at once; a failure is told by
// the queue's notice.
void PostIntMessage(const std::string& host, int port, const std::vector<int>& ints);
void PostEventMessage(const std::string& host, int port, const std::vector<int>& ints,
                      const std::string& text);

}  // namespace yrk
