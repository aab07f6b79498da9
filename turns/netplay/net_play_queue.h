#pragma once

#include "battle/state/net_play_records.h"

#include <string>

namespace platform {
class TcpConnection;
class TcpServer;
}  // namespace platform

namespace yrk {

// The server that receives every message.
platform::TcpServer& gameServer();
// Calls of other machines than the one awaited that the server reads at once, to tell them why
// they are not taken; further ones are closed unread.
constexpr int kRefusedCallsAtOnce = 2;
// When the port text is all digits and a port number, the server listens on it anew; false
// otherwise.
bool StartListening(const std::string& portText);
// Stops the server and disconnects the client.
void StopNetConnections();

// A connection thread reads one message and queues it under netQueueLock; lines for the message
// list wait for the main thread.
void QueueReceivedMessage(platform::TcpConnection& connection);

// Whether this joiner heard its own hello (a call to its own address and port) since the last
// call; once.
bool TakeOwnCallHeard();

// One pass over the queue on the main thread: 1, or the negative result of a text message that
// ends the pass (-7, the opponent has left). A file message ends the opponent's segment
// (HandleOpponentSegmentEnd).
int ProcessNetQueue();

// While alive, the opponent's game file that ends its segment waits in the queue for a pass
// after: a save asked for while this machine waits writes the battle it handed over. What the
// opponent sends behind a held file is taken after it as ever, but for its segment's events and
// controls, which the battle replaces.
class OpponentSegmentEndHold {
public:
    OpponentSegmentEndHold();
    ~OpponentSegmentEndHold();
    OpponentSegmentEndHold(const OpponentSegmentEndHold&) = delete;
    OpponentSegmentEndHold& operator=(const OpponentSegmentEndHold&) = delete;
};

// The timer's work: the waiting lines go to the message list and, unless a pass is running,
// one pass; when the opponent has left the NetPlay window is closed.
void NetTimerTick();

int HandleNetTextMessage(net_play_data_struct& element);
int HandleNetControlMessage(net_play_data_struct& element);
void HandleNetReplayEvent(net_play_data_struct& element);
int HandleGameSetup(net_play_data_struct& element);
// The opponent's game file has come: the battle is taken and this machine's segment begins, then
// in the same pass the text messages the opponent sent behind the file (chat, a leave); its
// segment's events and controls, which the battle replaces, go. 1, or -7 when it has left.
int HandleOpponentSegmentEnd();
void ShowOpponentSelection(int unit);
void HandleResendRequest(int sequence);

}  // namespace yrk
