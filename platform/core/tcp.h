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
    // How a wait for one byte of answer ended; the connection is closed when it Closed or Failed.
    enum class Answer { Byte, Closed, Failed, Silent };
    // Waits up to timeoutMs for one byte: Byte with it in byte, Closed when the peer closed the
    // connection first, Failed on an error, Silent when nothing came in time (still connected).
    Answer readAnswer(std::uint8_t& byte, int timeoutMs);
    // Of the bytes written, how many the peer has not acknowledged yet; 0 when not connected.
    std::size_t unacknowledgedBytes() const;
    // The dotted IPv4 address connected to; empty when not connected.
    std::string remoteAddress() const;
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
    // Reads exactly size bytes; false when the connection ends, fails, stays silent for the
    // server's read time-out or passes its deadline first.
    virtual bool readExact(void* data, std::size_t size) = 0;
    // How a read that the peer may answer by closing ended.
    enum class Read { Whole, Ended, Failed };
    // Reads exactly size bytes: Whole; Ended when the peer closed before the first of them;
    // Failed as readExact fails otherwise.
    virtual Read readExactOrEnd(void* data, std::size_t size) = 0;
    // Puts the connection's deadline (the server's message deadline after it was accepted) ms
    // from now.
    virtual void setDeadlineFromNowMs(long long ms) = 0;
    // Writes every byte back to the peer; false when it fails or stalls.
    virtual bool writeAll(const void* data, std::size_t size) = 0;
    // Reads until the peer closes, handing each piece to sink; false when the connection fails or
    // passes its deadline, when more than maxBytes arrive, or when sink returns false.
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
    // Whether a connection from the dotted address may be handled; asked on the accepting thread.
    using Admission = std::function<bool(const std::string& address)>;

    TcpServer();
    ~TcpServer();  // stops
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Starts listening on address:port (port 0 picks a free one); false when it cannot bind.
    // A running server is stopped first.
    bool start(const std::string& address, int port, Handler handler);
    // After a start that failed: whether the port was taken (by another program).
    bool portWasTaken() const;
    // Stops accepting, ends the reads of open connections and joins every thread.
    void stop();
    bool running() const;
    // The port actually listened on, 0 when not running.
    int port() const;

    // The longest silence of a peer before its connection's read fails; applies to connections
    // accepted afterwards.
    void setReadTimeoutMs(int ms);
    // How long after it was accepted a connection's reads fail unless the handler extends it;
    // applies to connections accepted afterwards.
    void setMessageDeadlineMs(int ms);
    // Connections from addresses it refuses are closed as they are accepted, before any read;
    // none: every address may connect.
    void setAdmission(Admission admission);
    // Of the connections from addresses the admission refuses, up to this many at once are
    // handled all the same (within the caps meant for strangers), so that the handler may tell
    // them why; further ones are closed unread. 0, as it starts: all are.
    void setRefusedAtOnce(int connections);
    // Addresses it names are admitted without the caps meant for strangers (each address's
    // share, the slots kept for new addresses); they still wait for a free slot.
    void setTrusted(Admission trusted);

    // Connections handled at once; further ones wait unaccepted until one ends.
    static constexpr int kMaxConnections = 32;
    // Connections of one remote address handled at once; further ones are closed unread.
    static constexpr int kMaxConnectionsPerAddress = 4;
    // Slots that only an address holding no connection yet may take: a second connection of a
    // stranger is closed unread while no more than these are free.
    static constexpr int kSlotsForNewAddresses = 8;
    static constexpr int kReadTimeoutMs = 5000;
    static constexpr int kMessageDeadlineMs = 5000;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Test seam: while alive, a connect to or a listen on one of the ports fails at once and
// reached(port) is told, on the thread that tried.
class TcpPortFenceScope {
public:
    TcpPortFenceScope(std::vector<int> ports, std::function<void(int port)> reached);
    ~TcpPortFenceScope();
    TcpPortFenceScope(const TcpPortFenceScope&) = delete;
    TcpPortFenceScope& operator=(const TcpPortFenceScope&) = delete;

private:
    std::vector<int> m_previousPorts;
    std::function<void(int port)> m_previousReached;
};

}  // namespace platform
