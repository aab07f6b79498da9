#include "turns/netplay/net_send_queue.h"

#include "platform/core/tcp.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_send.h"

namespace yrk {
namespace {

// Writes one message on a connection of its own and waits for the receiver's answer.
bool Deliver(const std::string& host, int port, const std::vector<std::uint8_t>& head,
             const std::vector<std::uint8_t>& tail, const std::atomic<bool>& stop) {
    platform::TcpClient client;
    client.setStopFlag(&stop);
    std::uint8_t answer = 0;
    return client.connect(host, port, kNetConnectTimeoutMs) && client.writeAll(head) &&
           client.writeAll(tail) && client.readExact(&answer, 1, kNetAcknowledgeTimeoutMs) &&
           answer == kNetAcknowledge;
}

}  // namespace

NetSendQueue::~NetSendQueue() {
    stop();
}

std::future<bool> NetSendQueue::queue(Job job) {
    std::future<bool> delivered = job.delivered.get_future();
    const std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.push_back(std::move(job));
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    return delivered;
}

void NetSendQueue::post(const std::string& host, int port, std::vector<std::uint8_t> head,
                        std::vector<std::uint8_t> tail) {
    queue({host, port, std::move(head), std::move(tail), true, {}});
}

bool NetSendQueue::send(const std::string& host, int port, std::vector<std::uint8_t> head,
                        std::vector<std::uint8_t> tail) {
    return queue({host, port, std::move(head), std::move(tail), false, {}}).get();
}

bool NetSendQueue::takeUnreachableNotice() {
    const std::lock_guard<std::mutex> lock(m_lock);
    const bool notice = m_notice;
    m_notice = false;
    return notice;
}

void NetSendQueue::stop() {
    std::deque<Job> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping.store(true);
        dropped.swap(m_jobs);
        m_wake.notify_one();
    }
    for (Job& job : dropped) {
        job.delivered.set_value(false);
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    const std::lock_guard<std::mutex> lock(m_lock);
    m_stopping.store(false);
    m_notice = false;
    m_told = false;
}

bool NetSendQueue::failQueuedFor(const std::string& host, int port) {
    std::deque<Job> kept;
    std::deque<Job> failed;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (Job& job : m_jobs) {
            (job.host == host && job.port == port ? failed : kept).push_back(std::move(job));
        }
        m_jobs.swap(kept);
    }
    bool reported = false;
    for (Job& job : failed) {
        reported = reported || job.reported;
        job.delivered.set_value(false);
    }
    return reported;
}

void NetSendQueue::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping.load() || !m_jobs.empty(); });
            if (m_stopping.load()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        const bool delivered = Deliver(job.host, job.port, job.head, job.tail, m_stopping);
        const bool reported = !delivered && (failQueuedFor(job.host, job.port) || job.reported);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (delivered) {
                m_told = false;
            } else if (reported && !m_told && !m_stopping.load()) {
                m_notice = true;
                m_told = true;
            }
        }
        job.delivered.set_value(delivered);
    }
}

NetSendQueue& netSendQueue() {
    static NetSendQueue queue;
    return queue;
}

}  // namespace yrk
