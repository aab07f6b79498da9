#pragma once

#include "battle/state/net_play_records.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yrk {

// Where a message goes and how that machine takes it.
struct NetPeer {
    std::string host;
    int port = 0;
    NetWire wire = NetWire::Unknown;
};

// How one send ended.
struct NetSendResult {
    bool delivered = false;
    // How the receiver took it: Answered when it answered, Plain when it closed the connection
    // after the whole message without a word.
    NetWire wire = NetWire::Unknown;
    std::string address;  // the dotted address connected to
    // Why a hello was refused, when the receiver said (NetKeep): the seconds until the host's
    // set-up under way is given up, or 0 when the program called hosts no game; -1 unsaid.
    int helloRefusal = -1;
};
using NetSendDone = std::function<void(const NetSendResult&)>;

// How far the send under way has come: the bytes of the message the peer has taken.
struct NetSendProgress {
    long long job = 0;  // the number post() gave it; 0 when nothing is under way
    std::size_t taken = 0;
    std::size_t total = 0;
    bool file = false;  // the message carries a game file
};

// Sends net messages one at a time, in the order posted, from a worker thread of its own, so
// that the poster never waits on a connect or a slow peer. Each message goes on a connection of
// its own: to a plain peer it is done when written and closed, to an answering peer when it
// answers that it took it, to a peer not known yet either way.
class NetSendQueue {
public:
    NetSendQueue() = default;
    ~NetSendQueue();  // stops
    NetSendQueue(const NetSendQueue&) = delete;
    NetSendQueue& operator=(const NetSendQueue&) = delete;

    // Queues the message without waiting. With done, the outcome is told to done by
    // runFinished(). Without, a message that fails is tried once more and then dropped; once
    // kDropsBeforeSkipping such messages to one peer were dropped in a row, the next ones for it
    // are dropped untried, except one now and then (every kTryAgainEveryMs), until a message
    // reaches it.
    void post(const NetPeer& to, std::vector<std::uint8_t> head,
              std::vector<std::uint8_t> tail = {}, NetSendDone done = {});
    // done is told a failed outcome at the next runFinished(), as after a send that failed.
    void tellLater(NetSendDone done);
    // Tells the outcomes of the sends that have ended since the last call; main thread.
    void runFinished();
    // Nothing queued, under way or waiting to be told.
    bool idle();
    // Something queued or under way.
    bool sending();
    // The send under way.
    NetSendProgress progress();
    // Whether a message without done failed since the last call and that has not been told
    // yet; once told, failures are not told again until a message is delivered.
    bool takeUnreachableNotice();
    // Sends on, but no outcome of what is queued or under way now will be told.
    void forgetOutcomes();
    // Changes whenever outcomes are forgotten or the queue stops: an outcome awaited since
    // another generation will not come.
    int generation();
    // Drops what waits untold, ends the send under way and joins the worker; a later post starts
    // anew.
    void stop();
    // Waits up to ms for what is queued and under way to be sent (as a program that ends lets
    // its last hand-over go); true when nothing is left.
    bool finishSending(int ms);

    static constexpr int kDropsBeforeSkipping = 3;
    static constexpr int kTryAgainEveryMs = 1000;

private:
    struct Job {
        NetPeer to;
        std::vector<std::uint8_t> head;
        std::vector<std::uint8_t> tail;
        NetSendDone done;
        int generation = 0;
        long long number = 0;
    };
    struct Outcome {
        NetSendDone done;
        NetSendResult result;
    };

    void run();
    // The job's send, tried again once when nobody waits for its outcome.
    NetSendResult deliver(const Job& job);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_sent;  // the worker has nothing under way
    std::deque<Job> m_jobs;
    std::deque<Outcome> m_finished;
    std::map<std::string, int> m_drops;          // by "host:port": messages dropped in a row
    std::map<std::string, long long> m_lastTry;  // by "host:port": when a send was last tried
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    bool m_busy = false;
    NetSendProgress m_progress;
    long long m_posted = 0;  // messages posted so far: the last one's number
    int m_generation = 0;
    bool m_notice = false;
    bool m_told = false;
};

// The queue every net message of the game is sent through.
NetSendQueue& netSendQueue();

}  // namespace yrk
