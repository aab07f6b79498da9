#include "tests/support/core/throttling_proxy.h"

#include "tests/support/core/loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace support {
namespace {

constexpr int kSliceMs = 20;
constexpr int kReceiveBufferBytes = 8 * 1024;

// Waits up to kSliceMs for fd to be readable; true when it is.
bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kSliceMs) > 0;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

// One proxied connection; the pass that ends last closes both sockets.
struct ThrottlingProxy::Link {
    int client = -1;
    int target = -1;
    std::atomic<bool> ended{false};
    std::atomic<int> passesLeft{2};
    std::atomic<bool> stalled{false};

    void leave() {
        ended.store(true);
        if (--passesLeft == 0) {
            if (stalled.load()) {
                const linger reset{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
            }
            ::close(client);
            ::close(target);
        }
    }
};

ThrottlingProxy::ThrottlingProxy(int targetPort, long bytesPerSecond, long stallAfterBytes)
    : m_targetPort(targetPort),
      m_bytesPerSecond(bytesPerSecond),
      m_stallAfterBytes(stallAfterBytes) {
    // As on a slow link, the sender's bytes are taken in (acknowledged) about as fast as they go
    // on, not ahead into a large buffer here; accepted connections inherit the size.
    m_listener = ListenOnLoopback(16, m_port, kReceiveBufferBytes);
    if (m_listener < 0) {
        return;
    }
    m_acceptor = std::thread([this] { acceptLoop(); });
}

ThrottlingProxy::~ThrottlingProxy() {
    m_stopping.store(true);
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    for (std::thread& pass : m_passes) {
        pass.join();
    }
    ::close(m_listener);
}

void ThrottlingProxy::acceptLoop() {
    while (!m_stopping.load()) {
        if (!Readable(m_listener)) {
            continue;
        }
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const int target = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<std::uint16_t>(m_targetPort));
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(target, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
            ::close(target);
            ::close(client);
            continue;
        }
        auto link = std::make_shared<Link>();
        link->client = client;
        link->target = target;
        const std::lock_guard<std::mutex> lock(m_lock);
        m_passes.emplace_back([this, link] { pass(link, true); });
        m_passes.emplace_back([this, link] { pass(link, false); });
    }
}

// Passes bytes from one socket to the other until either end closes; towards the target at the
// proxy's rate.
void ThrottlingProxy::pass(const std::shared_ptr<Link>& link, bool towardsTarget) {
    const int from = towardsTarget ? link->client : link->target;
    const int to = towardsTarget ? link->target : link->client;
    auto last = std::chrono::steady_clock::now();
    double allowed = 0.0;  // bytes the rate has allowed so far, at whatever rate held then
    long passed = 0;
    char buffer[1024];
    while (!m_stopping.load() && !(towardsTarget && link->ended.load())) {
        if (towardsTarget && m_stallAfterBytes >= 0 && passed >= m_stallAfterBytes) {
            link->stalled.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            continue;
        }
        if (towardsTarget) {
            // No more than the rate allows since the connection began.
            const auto now = std::chrono::steady_clock::now();
            allowed += std::chrono::duration<double>(now - last).count() *
                       static_cast<double>(m_bytesPerSecond.load());
            last = now;
            if (passed >= static_cast<long>(allowed)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
        }
        if (!Readable(from)) {
            continue;
        }
        std::size_t want = sizeof(buffer);
        if (towardsTarget && m_stallAfterBytes >= 0) {
            want =
                std::min<std::size_t>(want, static_cast<std::size_t>(m_stallAfterBytes - passed));
        }
        const ssize_t got = ::recv(from, buffer, want, 0);
        if (got <= 0) {
            ::shutdown(to, SHUT_WR);
            break;
        }
        if (!SendAll(to, buffer, static_cast<std::size_t>(got))) {
            break;
        }
        passed += got;
        if (towardsTarget) {
            m_forwarded += got;
        }
    }
    if (towardsTarget) {
        // What comes back (the answer) still passes once the sender is through.
        while (!m_stopping.load() && !link->ended.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
        }
    }
    link->leave();
}

}  // namespace support
