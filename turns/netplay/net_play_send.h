#pragma once

#include "turns/netplay/net_send_queue.h"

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
// How long a program that ends waits for its last messages to go.
constexpr int kNetLastSendsMs = 10000;

// Each queues one message for netSendQueue() and returns at once: 0 when there is nothing to
// send (no host, no file), else 1. done, when given, is told the outcome on the main thread
// (NetTimerTick); a message without done that cannot be delivered is told by the queue's notice.
// SendTextMessage disables the window's Send button until the outcome, then enables it and
// shows the arrow cursor, and empties the chat entry when delivered or adds ">Could not make a
// connection." when not, unless a peer not known yet closed without a word or a hello was refused
// (left to done, which says why).
int SendTextMessage(NetPlayWindow& window, const NetPeer& to, const std::string& text,
                    NetSendDone done = {});
int SendIntMessage(const NetPeer& to, const std::vector<int>& ints, NetSendDone done = {});
int SendEventMessage(const NetPeer& to, const std::vector<int>& ints, const std::string& text,
                     NetSendDone done = {});
int SendFileMessage(const NetPeer& to, const std::string& path, NetSendDone done = {});
// The game setup from scenarioFileName, displayName, ownSide and the battle's settings; NetState
// becomes 2 once it is delivered.
int SendGameSetup(const NetPeer& to, NetSendDone done = {});

}  // namespace yrk
