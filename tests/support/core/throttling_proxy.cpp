#include "tests/support/core/throttling_proxy.h"

#include "tests/support/core/loopback_ports.h"

#include "platform/core/clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace support {
namespace {

constexpr int kReceiveBufferBytes = 8 * 1024;

// Waits up to ms for fd to be readable (or at its end); true when it is.
bool Readable(int fd, int ms = kRelaySliceMs) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) > 0;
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

// Whether bytes written to the socket are on their way and not yet taken by the peer's end.
bool BytesInFlight(int fd) {
    int queued = 0;
    int unsent = 0;
    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && ::ioctl(fd, SIOCOUTQNSD, &unsent) == 0 &&
           queued > unsent;
}

// A pass's part in a driven clock's settling: it waits on the clock for as long as its link lasts,
// and says when it has nothing to do (and nothing it wrote is still on its way).
class PassWait {
public:
    PassWait(int from, int to) : m_wait(LLONG_MAX), m_from(from), m_to(to) {}
    // Looks at the clock before deciding what to do.
    void look() { m_wait.leftMs(); }
    void idle() {
        if (m_wait.known() && !BytesInFlight(m_from) && !BytesInFlight(m_to)) {
            m_wait.idle();
        }
    }

private:
    platform::ClockWait m_wait;
    int m_from;
    int m_to;
};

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
    : ThrottlingProxy(targetPort, bytesPerSecond, stallAfterBytes, Intake::Paced) {}

ThrottlingProxy::ThrottlingProxy(int targetPort, long bytesPerSecond, Intake intake)
    : ThrottlingProxy(targetPort, bytesPerSecond, -1, intake) {}

ThrottlingProxy::ThrottlingProxy(int targetPort, long bytesPerSecond, long stallAfterBytes,
                                 Intake intake)
    : m_targetPort(targetPort),
      m_bytesPerSecond(bytesPerSecond),
      m_stallAfterBytes(stallAfterBytes),
      m_intake(intake) {
    // A paced link takes the sender's bytes in (acknowledges them) about as fast as they go on,
    // not ahead into a large buffer here; accepted connections inherit the size.
    m_listener = ListenOnLoopback(16, m_port, m_intake == Intake::Paced ? kReceiveBufferBytes : 0);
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
        if (m_intake == Intake::Buffering) {
            m_passes.emplace_back([this, link] { passBuffered(link); });
        } else {
            m_passes.emplace_back([this, link] { pass(link, true); });
        }
        m_passes.emplace_back([this, link] { pass(link, false); });
    }
}

// Passes bytes from one socket to the other until either end closes; towards the target at the
// proxy's rate.
void ThrottlingProxy::pass(const std::shared_ptr<Link>& link, bool towardsTarget) {
    const int from = towardsTarget ? link->client : link->target;
    const int to = towardsTarget ? link->target : link->client;
    long long last = platform::SteadyNowMs();
    double allowed = 0.0;  // bytes the rate has allowed so far, at whatever rate held then
    long passed = 0;
    char buffer[1024];
    PassWait wait(from, to);
    while (!m_stopping.load() && !(towardsTarget && link->ended.load())) {
        wait.look();
        if (towardsTarget && m_stallAfterBytes >= 0 && passed >= m_stallAfterBytes) {
            link->stalled.store(true);
            wait.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // No more than the rate allows since the connection began.
        if (towardsTarget && passed >= allowedByRate(last, allowed)) {
            wait.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (!Readable(from, 2)) {
            // Towards the target with the rate allowing more, the sender's bytes are on their
            // way (a sender that sent all it had hears the receiver's answer through the other
            // way): only the way back has nothing to do.
            if (!towardsTarget) {
                wait.idle();
            }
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
        } else {
            m_returned += got;
        }
    }
    if (towardsTarget) {
        // What comes back (the answer) still passes once the sender is through.
        while (!m_stopping.load() && !link->ended.load()) {
            wait.look();
            wait.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    link->leave();
}

long ThrottlingProxy::allowedByRate(long long& last, double& allowed) const {
    const long long now = platform::SteadyNowMs();
    allowed +=
        static_cast<double>(now - last) / 1000.0 * static_cast<double>(m_bytesPerSecond.load());
    last = now;
    return static_cast<long>(allowed);
}

// Takes in all the sender writes as it comes and passes it towards the target at the proxy's
// rate, to the end of what the sender wrote before it closed; a reset of the sender's end drops
// what is left and ends the connection to the target.
void ThrottlingProxy::passBuffered(const std::shared_ptr<Link>& link) {
    long long last = platform::SteadyNowMs();
    double allowed = 0.0;
    long passed = 0;
    PassWait wait(link->client, link->target);
    std::vector<char> pending;
    std::size_t next = 0;  // the first pending byte not passed on yet
    bool senderEnded = false;
    bool reset = false;
    char buffer[16 * 1024];
    while (!m_stopping.load() && !reset) {
        wait.look();
        while (!senderEnded && Readable(link->client, 0)) {
            const ssize_t got = ::recv(link->client, buffer, sizeof(buffer), 0);
            senderEnded = got <= 0;
            reset = got < 0;
            if (got > 0) {
                pending.insert(pending.end(), buffer, buffer + got);
            }
        }
        if (reset || (senderEnded && next == pending.size())) {
            break;
        }
        const long mayPass = allowedByRate(last, allowed) - passed;
        const auto piece = static_cast<std::size_t>(std::clamp<long>(
            mayPass, 0, static_cast<long>(std::min<std::size_t>(1024, pending.size() - next))));
        if (piece == 0) {
            if (mayPass <= 0) {
                wait.idle();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (!SendAll(link->target, pending.data() + next, piece)) {
            break;
        }
        next += piece;
        passed += static_cast<long>(piece);
        m_forwarded += static_cast<long>(piece);
    }
    ::shutdown(link->target, SHUT_WR);
    link->leave();
}

}  // namespace support
