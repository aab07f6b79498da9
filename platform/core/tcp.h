#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A blocking IPv4 TCP client for one connection at a time.
class TcpClient {
public:
    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Resolves host (a dotted address or a name) and connects within timeoutMs; false on any
    // failure, with no connection left open.
    bool connect(const std::string& host, int port, int timeoutMs);
    // Writes every byte; false (and the connection closed) when the peer fails or stalls for
    // longer than the write time-out.
    bool writeAll(const void* data, std::size_t size);
    bool writeAll(const std::vector<std::uint8_t>& bytes) {
        return writeAll(bytes.data(), bytes.size());
    }
    // Reads exactly size bytes within timeoutMs; false (and the connection closed) otherwise.
    bool readExact(void* data, std::size_t size, int timeoutMs);
    void close();
    bool connected() const;
    // While *stop is set (from any thread) a connect, read or write under way fails within a
    // tenth of a second; nullptr: none.
    void setStopFlag(const std::atomic<bool>* stop);

    // Longest wait for the peer to take more bytes.
    static constexpr int kWriteStallMs = 30000;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One accepted connection as its handler sees it: blocking reads that end early when the server
// stops.
class TcpConnection {
public:
    virtual ~TcpConnection() = default;
    // Reads exactly size bytes; false when the connection ends, fails or stays silent for the
    // server's read time-out first.
    virtual bool readExact(void* data, std::size_t size) = 0;
    // Writes every byte back to the peer; false when it fails or stalls.
    virtual bool writeAll(const void* data, std::size_t size) = 0;
    // Reads until the peer closes, handing each piece to sink; false when the connection fails,
    // when more than maxBytes arrive, or when sink returns false.
    virtual bool readToEnd(std::size_t maxBytes,
                           const std::function<bool(const std::uint8_t*, std::size_t)>& sink) = 0;
    // The peer's dotted IPv4 address and port.
    virtual std::string remoteAddress() const = 0;
    virtual int remotePort() const = 0;
};

// Listens on one IPv4 port and runs the handler for every accepted connection on a thread of
// its own; the connection is closed when the handler returns.
class TcpServer {
public:
    using Handler = std::function<void(TcpConnection&)>;

    TcpServer();
    ~TcpServer();  // stops
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Starts listening on address:port (port 0 picks a free one); false when it cannot bind.
    // A running server is stopped first.
    bool start(const std::string& address, int port, Handler handler);
    // Stops accepting, ends the reads of open connections and joins every thread.
    void stop();
    bool running() const;
    // The port actually listened on, 0 when not running.
    int port() const;

    // The longest silence of a peer before its connection's read fails; applies to connections
    // accepted afterwards.
    void setReadTimeoutMs(int ms);

    // Connections handled at once; further ones wait unaccepted until one ends.
    static constexpr int kMaxConnections = 32;
    static constexpr int kReadTimeoutMs = 5000;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
