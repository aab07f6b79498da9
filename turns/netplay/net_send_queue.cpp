#include "turns/netplay/net_send_queue.h"

#include "platform/core/clock.h"
#include "platform/core/tcp.h"
#include "turns/netplay/net_messages.h"
#include "turns/netplay/net_play_send.h"
#include "turns/netplay/net_timing.h"

#include <algorithm>

namespace yrk {
namespace {

std::string PeerKey(const NetPeer& peer) {
    return peer.host + ":" + std::to_string(peer.port);
}

// The pieces a message's tail (a game file) is written in, so that its progress is seen.
constexpr std::size_t kSendPieceBytes = 16 * 1024;
// How often the wait for an answer looks at what the peer has taken.
constexpr int kAnswerSliceMs = 100;

// Writes one message on a connection of its own and, unless the peer is plain, waits for its
// answer; a peer not known yet that closes without a word is named plain, not delivered. The
// bytes the peer has taken so far go to progress. The wait for the answer,
// kNetAcknowledgeTimeoutMs, runs anew whenever the peer has taken more of the message and, for a
// game file, whenever the receiver says that the file is still arriving (a link that ends TCP takes
// all at once and passes it on slowly), though never past the time a receiver may take for the
// file. To anything else that word is a wrong answer.
NetSendResult Deliver(const NetPeer& to, const std::vector<std::uint8_t>& head,
                      const std::vector<std::uint8_t>& tail, const std::atomic<bool>& stop,
                      const std::function<void(std::size_t)>& progress) {
    NetSendResult result;
    platform::TcpClient client;
    client.setStopFlag(&stop);
    if (!client.connect(to.host, to.port, kNetConnectTimeoutMs)) {
        return result;
    }
    result.address = client.remoteAddress();
    const long long connectedAt = NetNowMs();
    std::size_t written = 0;
    const auto taken = [&] { return written - std::min(written, client.unacknowledgedBytes()); };
    if (!client.writeAll(head)) {
        return result;
    }
    written = head.size();
    for (std::size_t at = 0; at < tail.size(); at += kSendPieceBytes) {
        const std::size_t piece = std::min(kSendPieceBytes, tail.size() - at);
        if (!client.writeAll(tail.data() + at, piece)) {
            return result;
        }
        written += piece;
        progress(taken());
    }
    if (to.wire == NetWire::Plain) {
        client.close();
        progress(written);
        result.delivered = true;
        result.wire = NetWire::Plain;
        return result;
    }
    const bool file = !tail.empty();
    std::size_t lastTaken = taken();
    progress(lastTaken);
    long long deadline = NetNowMs() + kNetAcknowledgeTimeoutMs;
    const long long latest = connectedAt + NetFileAnswerLimitMs(tail.size());
    for (;;) {
        std::uint8_t answer = 0;
        const auto slice =
            static_cast<int>(std::clamp<long long>(deadline - NetNowMs(), 0, kAnswerSliceMs));
        const platform::TcpClient::Answer got = client.readAnswer(answer, slice);
        const bool stillReceiving =
            file && got == platform::TcpClient::Answer::Byte && answer == kNetStillReceiving;
        const bool tookMore = client.connected() && taken() > lastTaken;
        if (tookMore) {
            lastTaken = taken();
            progress(lastTaken);
        }
        if (tookMore || stillReceiving) {
            deadline = std::min(NetNowMs() + kNetAcknowledgeTimeoutMs, latest);
        }
        if (got == platform::TcpClient::Answer::Byte && !stillReceiving) {
            if (answer == kNetAcknowledge || answer == kNetRefusal) {
                result.wire = NetWire::Answered;
                result.delivered = answer == kNetAcknowledge;
                progress(written);
                std::uint8_t why = 0;
                if (!result.delivered &&
                    client.readAnswer(why, kAnswerSliceMs) == platform::TcpClient::Answer::Byte) {
                    result.helloRefusal = why;
                }
            }
            return result;
        }
        if (got == platform::TcpClient::Answer::Closed) {
            // A peer not known yet that closes without a word may speak the plain wire, or may
            // have closed the message unread: not known to be delivered.
            result.wire = to.wire == NetWire::Unknown ? NetWire::Plain : NetWire::Unknown;
            return result;
        }
        if (got == platform::TcpClient::Answer::Failed || NetNowMs() >= deadline) {
            return result;
        }
    }
}

}  // namespace

NetSendQueue::~NetSendQueue() {
    stop();
}

void NetSendQueue::post(const NetPeer& to, std::vector<std::uint8_t> head,
                        std::vector<std::uint8_t> tail, NetSendDone done) {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.push_back(
        {to, std::move(head), std::move(tail), std::move(done), m_generation, ++m_posted});
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void NetSendQueue::tellLater(NetSendDone done) {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_finished.push_back({std::move(done), NetSendResult{}});
}

void NetSendQueue::runFinished() {
    std::deque<Outcome> finished;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        finished.swap(m_finished);
    }
    for (Outcome& outcome : finished) {
        outcome.done(outcome.result);
    }
}

bool NetSendQueue::idle() {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_jobs.empty() && !m_busy && m_finished.empty();
}

bool NetSendQueue::sending() {
    const std::lock_guard<std::mutex> lock(m_lock);
    return !m_jobs.empty() || m_busy;
}

NetSendProgress NetSendQueue::progress() {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_busy ? m_progress : NetSendProgress{};
}

bool NetSendQueue::takeUnreachableNotice() {
    const std::lock_guard<std::mutex> lock(m_lock);
    const bool notice = m_notice;
    m_notice = false;
    return notice;
}

void NetSendQueue::forgetOutcomes() {
    const std::lock_guard<std::mutex> lock(m_lock);
    ++m_generation;
    m_finished.clear();
    m_notice = false;
    m_told = false;
}

int NetSendQueue::generation() {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_generation;
}

void NetSendQueue::stop() {
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping.store(true);
        m_jobs.clear();
        m_wake.notify_one();
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    const std::lock_guard<std::mutex> lock(m_lock);
    m_stopping.store(false);
    m_finished.clear();
    m_drops.clear();
    m_lastTry.clear();
    m_busy = false;
    ++m_generation;
    m_notice = false;
    m_told = false;
}

bool NetSendQueue::finishSending(int ms) {
    std::unique_lock<std::mutex> lock(m_lock);
    return platform::WaitUntilMs(m_sent, lock, NetNowMs() + ms,
                                 [this] { return m_jobs.empty() && !m_busy; });
}

NetSendResult NetSendQueue::deliver(const Job& job) {
    const auto progress = [&](std::size_t taken) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_progress.taken = taken;
    };
    NetSendResult result = Deliver(job.to, job.head, job.tail, m_stopping, progress);
    if (!result.delivered && !job.done && !m_stopping.load()) {
        result = Deliver(job.to, job.head, job.tail, m_stopping, progress);
    }
    return result;
}

void NetSendQueue::run() {
    for (;;) {
        Job job;
        bool skipped = false;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_busy = false;
            m_sent.notify_all();
            m_wake.wait(lock, [this] { return m_stopping.load() || !m_jobs.empty(); });
            if (m_stopping.load()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            m_progress = {job.number, 0, job.head.size() + job.tail.size(), !job.tail.empty()};
            const std::string key = PeerKey(job.to);
            const long long now = NetNowMs();
            skipped = !job.done && m_drops[key] >= kDropsBeforeSkipping &&
                      now - m_lastTry[key] < kTryAgainEveryMs;
            if (!skipped) {
                m_lastTry[key] = now;
            }
        }
        const NetSendResult result = skipped ? NetSendResult{} : deliver(job);
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_stopping.load()) {
            continue;
        }
        int& drops = m_drops[PeerKey(job.to)];
        if (result.delivered) {
            drops = 0;
            m_told = false;
        } else if (!job.done) {
            ++drops;
            if (!m_told && job.generation == m_generation) {
                m_notice = true;
                m_told = true;
            }
        }
        if (job.done && job.generation == m_generation) {
            m_finished.push_back({std::move(job.done), result});
        }
    }
}

NetSendQueue& netSendQueue() {
    static NetSendQueue queue;
    return queue;
}

}  // namespace yrk
