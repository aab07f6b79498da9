#pragma once

#include "platform/core/tcp.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A loopback port that the system picks, this process's own until it ends: nothing listens
// there and no other program takes it, but a listener that reuses addresses may listen on it.
int FreeLoopbackPort();
// A socket listening on a loopback port that the system picks (port), with the backlog and,
// when above 0, the receive buffer its accepted connections inherit; -1 when it cannot listen.
int ListenOnLoopback(int backlog, int& port, int receiveBufferBytes = 0);

// How long the relays and proxies wait on a socket before they look at their state again.
inline constexpr int kRelaySliceMs = 20;
// Passes what one socket has received on to the other; false once the first has closed or failed.
bool PassOn(int from, int to);

// While alive, every connect to and listen on the game's default port (12001, where a game of a
// person on this machine may be listening) fails and fails the running test: a test takes its
// own ports.
class GamePortFence {
public:
    GamePortFence();

private:
    platform::TcpPortFenceScope m_fence;
};

// A connection to 127.0.0.1:port made from another local loopback address ("127.0.0.2"), so that
// the other end sees that address; not connected when the address cannot be used. Closed when
// it goes.
class ConnectionFromAddress {
public:
    ConnectionFromAddress(const std::string& source, int port);
    ~ConnectionFromAddress();
    ConnectionFromAddress(const ConnectionFromAddress&) = delete;
    ConnectionFromAddress& operator=(const ConnectionFromAddress&) = delete;

    bool connected() const { return m_fd >= 0; }
    // Writes every byte; false when they cannot all be written.
    bool write(const void* data, std::size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    bool write(const std::vector<std::uint8_t>& bytes) { return write(bytes.data(), bytes.size()); }
    // What the other end sends until it closes the connection, or until the cap passes.
    std::vector<std::uint8_t> readUntilClosed(std::chrono::milliseconds cap);

private:
    int m_fd = -1;
};

}  // namespace support
