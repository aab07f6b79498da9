#pragma once

#include <string>
#include <vector>

namespace yrk {

// The first integer of every net-play message.
enum NetMessageType : int {
    NetMsgText = 1,
    NetMsgInts = 2,
    NetMsgEvent = 3,
    NetMsgFile = 5,
    NetMsgGameSetup = 100,
};

// The state of a received message.
enum NetMsgState : int {
    NetMsgReceiving = -1,
    NetMsgReady = 0,
    NetMsgHandled = 1,
    NetMsgMalformed = 9,
};

// How the opponent's machine takes messages: not known yet; plain, each message read and its
// connection closed, the game file running to the close; answered, each whole message answered
// with one byte, the game file carrying its length and the hello the port its sender listens on.
enum class NetWire { Unknown, Plain, Answered };

// One received net-play message.
struct net_play_data_struct {
    int msgType = 0;
    std::string msgText;
    std::string msgName;
    std::vector<int> msgInts;
    std::string senderIP;
    int senderPort = 0;
    int msgState = NetMsgReceiving;
    std::string senderToken;  // the game token an answering sender named; empty from a plain one
};

// The longest display name a player can give: the leave notice "YRK007" + name + " the knave,
// has left the game." still fits one net message of 4096 characters.
constexpr int kMaxDisplayNameLength = 4096 - 36;

// The net-play game of this machine.
struct net_play_struct {
    int NetState = 0;
    unsigned char isHost = 0;
    unsigned char waitingForOpponent = 0;
    int ownSide = 0;
    std::string ownIP;
    std::string hostName;
    std::string displayName;
    std::string lastFilePath;
    int eventPauseMs = 5;
    std::string peerName;
    std::string peerIP;
    int port = 12001;                     // this machine listens on it
    int peerPort = 12001;                 // the opponent listens on it
    NetWire peerWire = NetWire::Unknown;  // with peerIP under the queue's lock
    std::string hostAddress;  // the joiner: the address its hello reached, under the queue's lock
    // The token this game's messages carry between answering machines: drawn by the joiner and
    // named in its hello; empty while none is agreed (or the opponent speaks the plain wire).
    // Under the queue's lock.
    std::string gameToken;
    unsigned char handOverPending = 0;  // this machine's hand-over has not reached the opponent
    unsigned char draining = 0;
    int expectedSequence = 0;
    int missCount = 0;
    unsigned char clientConnected = 0;
    std::vector<net_play_data_struct> netMessageQueue;
};

extern net_play_struct netPlay;

}  // namespace yrk
