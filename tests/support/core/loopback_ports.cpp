#include "tests/support/core/loopback_ports.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

namespace {

// A stream socket that reuses addresses, and the address of host and port to bind it to.
int ReusingSocket(std::uint32_t host, int port, sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return fd;
}

// Whether a listener on every address that reuses addresses, as the game's is, can listen on the
// port now; the trial listener closes at once, leaving nothing behind.
bool AListenerCanTake(int port) {
    sockaddr_in address{};
    const int fd = ReusingSocket(INADDR_ANY, port, address);
    const bool taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::listen(fd, 1) == 0;
    ::close(fd);
    return taken;
}

// A loopback port the system picks, held by a bound socket that never listens; 0 when none.
int BindLoopbackPort() {
    sockaddr_in address{};
    const int fd = ReusingSocket(INADDR_LOOPBACK, 0, address);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        return ntohs(address.sin_port);
    }
    ::close(fd);
    return 0;
}

}  // namespace

int FreeLoopbackPort() {
    // The socket stays bound, never listening, until the process ends: no other program's
    // listen or call can take the port meanwhile, and a listener that reuses addresses (the
    // game's does, here or in a program this one starts) still listens on it. A port that such a
    // listener could not take now is passed over, kept bound so that it is not handed out again.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int port = BindLoopbackPort();
        if (port == 0 || AListenerCanTake(port)) {
            return port;
        }
    }
    return 0;
}

int ListenOnLoopback(int backlog, int& port, int receiveBufferBytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBufferBytes > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool PassOn(int from, int to) {
    char buffer[16 * 1024];
    const ssize_t got = ::recv(from, buffer, sizeof(buffer), 0);
    if (got <= 0) {
        return false;
    }
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n =
            ::send(to, buffer + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += n;
    }
    return true;
}

GamePortFence::GamePortFence()
    : m_fence({12001}, [](int port) {
          ADD_FAILURE() << "the test reached port " << port
                        << ", the game's default port; a test takes ports of its own";
      }) {}

ConnectionFromAddress::ConnectionFromAddress(const std::string& source, int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::inet_pton(AF_INET, source.c_str(), &local.sin_addr) != 1 ||
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(m_fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ConnectionFromAddress::~ConnectionFromAddress() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool ConnectionFromAddress::write(const void* data, std::size_t size) {
    return m_fd >= 0 && ::send(m_fd, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

std::vector<std::uint8_t> ConnectionFromAddress::readUntilClosed(std::chrono::milliseconds cap) {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (m_fd >= 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0) {
            continue;
        }
        std::uint8_t buffer[256];
        const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

}  // namespace support
