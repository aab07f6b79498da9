#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yrk {

// Sends net messages one at a time, in the order posted, from a worker thread of its own, so
// that the poster never waits on a connect or a slow peer. Each message goes on a connection of
// its own and is delivered only when the receiver answers it.
class NetSendQueue {
public:
    NetSendQueue() = default;
    ~NetSendQueue();  // stops
    NetSendQueue(const NetSendQueue&) = delete;
    NetSendQueue& operator=(const NetSendQueue&) = delete;

    // Queues the message for host:port without waiting. When a message to a peer fails, those
    // already queued behind it for that peer fail untried.
    void post(const std::string& host, int port, std::vector<std::uint8_t> head,
              std::vector<std::uint8_t> tail = {});
    // Queues the message and waits until it has been delivered (true) or has failed; the caller
    // reports its own failure.
    bool send(const std::string& host, int port, std::vector<std::uint8_t> head,
              std::vector<std::uint8_t> tail = {});
    // Whether a posted message failed since the last call and that has not been told yet; once
    // told, failures are not told again until a message is delivered.
    bool takeUnreachableNotice();
    // Fails what waits, ends the send under way and joins the worker; a later post starts anew.
    void stop();

private:
    struct Job {
        std::string host;
        int port = 0;
        std::vector<std::uint8_t> head;
        std::vector<std::uint8_t> tail;
        bool reported = false;  // a failure raises the notice
        std::promise<bool> delivered;
    };

    std::future<bool> queue(Job job);
    void run();
    // Fails the queued messages for the peer; whether one of them was posted.
    bool failQueuedFor(const std::string& host, int port);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    bool m_notice = false;
    bool m_told = false;
};

// The queue every net message of the game is sent through.
NetSendQueue& netSendQueue();

}  // namespace yrk
