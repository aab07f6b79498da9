/*
 * Gives TCP over IPv4 blocking calls that still obey time limits and a stop flag. Sockets are
 * non-blocking underneath: a call first tries its read or write, and when that would block it
 * waits in WaitUntil, which polls in short slices between looks at the flag and the deadline. The
 * client runs on its caller's thread and closes itself when its stream can no longer be relied on.
 * The server has one accept thread, which decides on each peer, starts a worker thread for it and
 * joins the finished ones; stopping ends the accept thread first and then the workers. Asio serves
 * for socket handling only, as its io_context is never run.
 */
#include "platform/core/tcp.h"

#include "platform/core/clock.h"

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

using asio::ip::tcp;

// How often blocked waits look at the server's stop flag.
constexpr int kPollSliceMs = 100;

// The ports a test keeps every connect and listen away from.
std::mutex g_fenceLock;
std::vector<int> g_fencedPorts;
std::function<void(int)> g_fenceReached;

// Whether the port is fenced off; the fence is told when it is.
bool Fenced(int port) {
    // Copied under the lock and called after it is released, so the callback may itself connect,
    // listen or change the fence without deadlocking on the mutex.
    std::function<void(int)> reached;
    {
        const std::lock_guard<std::mutex> lock(g_fenceLock);
        if (std::find(g_fencedPorts.begin(), g_fencedPorts.end(), port) == g_fencedPorts.end()) {
            return false;
        }
        reached = g_fenceReached;
    }
    if (reached) {
        reached(port);
    }
    return true;
}

// TimedOut means only that the deadline passed; Failed covers both a set stop flag and a poll
// error. readAnswer relies on the difference: it keeps the connection after the first and closes
// it after the second.
enum class Ready { Yes, TimedOut, Failed };

// No deadline: a wait that only the stop flag ends.
constexpr long long kNoDeadline = -1;

// Whether bytes written to the socket are on their way and not yet taken by the peer's end
// (written bytes the peer's window holds back are not).
bool BytesInFlight(int fd) {
    // SIOCOUTQ counts all bytes not yet acknowledged, SIOCOUTQNSD those of them not yet sent. With
    // 300 queued and 100 unsent, 200 are under way; with 100 and 100, all are held back and the
    // answer is false. A failing ioctl also gives false.
    int queued = 0;
    int unsent = 0;
    return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && ::ioctl(fd, SIOCOUTQNSD, &unsent) == 0 &&
           queued > unsent;
}

bool ReadyNow(int fd, short events) {
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, 0) > 0;
}

// Waits until fd is ready for events or the program's clock reaches deadlineMs; what is ready by
// then counts as in time.
Ready WaitUntil(int fd, short events, long long deadlineMs, const std::atomic<bool>* stop) {
    // Exists only when there is a deadline, and lasts for the whole wait. Without it the loop ends
    // only by readiness, the stop flag or an error.
    std::optional<ClockWait> wait;
    if (deadlineMs != kNoDeadline) {
        wait.emplace(deadlineMs);
    }
    for (;;) {
        // Looked at before each poll, so a set flag wins even over a socket that is ready.
        if (stop != nullptr && stop->load()) {
            return Ready::Failed;
        }
        int slice = kPollSliceMs;
        if (wait) {
            const long long left = wait->leftMs();
            if (left <= 0) {
                // One last look without waiting, so that data which came during the final slice is
                // not reported as a time-out.
                return ReadyNow(fd, events) ? Ready::Yes : Ready::TimedOut;
            }
            // Never longer than 100 ms, however far off the deadline is, because a sleeping poll
            // does not notice the stop flag.
            slice = std::min(ClockWait::sliceMs(left), kPollSliceMs);
        }
        pollfd entry{fd, events, 0};
        const int result = ::poll(&entry, 1, slice);
        // Poll also reports errors and hang-ups this way. Yes therefore means only that the next
        // call will not block; the caller learns the outcome from its read, its write or SO_ERROR.
        if (result > 0) {
            return Ready::Yes;
        }
        // Nothing to do for a driven clock's settling only once nothing it wrote is on its way.
        if (result == 0 && wait && wait->known() && !BytesInFlight(fd)) {
            wait->idle();
        }
        // A wait broken off by a signal (EINTR) goes round again with the time left worked out
        // afresh.
        if (result < 0 && errno != EINTR) {
            return Ready::Failed;
        }
    }
}

// A time-out below 0 waits until the stop flag is set.
long long DeadlineFromNow(int ms) {
    // At clock 12000 a time-out of 5000 gives deadline 17000, which a caller can pass to several
    // waits so that they share one limit.
    return ms < 0 ? kNoDeadline : SteadyNowMs() + ms;
}

// A program this one starts (a viewer opened through the desktop, another copy of the game)
// must not hold its sockets, or a port stays taken after this program stops listening on it.
void CloseOnExec(int fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

bool WouldBlock(const asio::error_code& ec) {
    return ec == asio::error::would_block || ec == asio::error::try_again;
}

// Connects a non-blocking socket within the time-out.
bool ConnectWithin(tcp::socket& socket, const tcp::endpoint& endpoint, int timeoutMs,
                   const std::atomic<bool>* stop) {
    // On failure the socket may be left open; the caller has to close it before trying another
    // address, since opening an open socket is an error.
    asio::error_code ec;
    socket.open(tcp::v4(), ec);
    if (ec) {
        return false;
    }
    CloseOnExec(socket.native_handle());
    socket.non_blocking(true, ec);
    if (ec) {
        return false;
    }
    const int fd = socket.native_handle();
    if (::connect(fd, static_cast<const sockaddr*>(endpoint.data()),
                  static_cast<socklen_t>(endpoint.size())) == 0) {
        return true;
    }
    // After either of these errors the connection attempt goes on in the background and is awaited
    // below; any other error is final.
    if (errno != EINPROGRESS && errno != EINTR) {
        return false;
    }
    if (WaitUntil(fd, POLLOUT, DeadlineFromNow(timeoutMs), stop) != Ready::Yes) {
        return false;
    }
    // The socket becomes writable when the attempt fails as well as when it succeeds, so only
    // SO_ERROR tells which it was.
    int error = 0;
    socklen_t length = sizeof(error);
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Writes every byte of a non-blocking socket; false when it fails or stalls.
bool WriteAllTo(tcp::socket& socket, const void* data, std::size_t size,
                const std::atomic<bool>* stop) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    // Each wait gets a fresh deadline, so the limit is on one stall and not on the whole write: a
    // peer that takes some bytes every 20 seconds is never cut off by the 30 second limit. A size
    // of 0 succeeds without touching the socket.
    while (done < size) {
        asio::error_code ec;
        done += socket.write_some(asio::buffer(bytes + done, size - done), ec);
        if (ec && (!WouldBlock(ec) ||
                   WaitUntil(socket.native_handle(), POLLOUT,
                             DeadlineFromNow(TcpClient::kWriteStallMs), stop) != Ready::Yes)) {
            return false;
        }
    }
    return true;
}

// Reads exactly size bytes of a non-blocking socket within timeoutMs in all.
bool ReadExactFrom(tcp::socket& socket, void* data, std::size_t size, int timeoutMs,
                   const std::atomic<bool>* stop) {
    auto* out = static_cast<std::uint8_t*>(data);
    // Taken once before the loop, so all the pieces share it: with 3000 ms, a piece arriving after
    // 2000 leaves 1000 for the waits that follow. On failure the buffer may already hold some of
    // the bytes.
    const long long deadline = DeadlineFromNow(timeoutMs);
    std::size_t done = 0;
    while (done < size) {
        asio::error_code ec;
        done += socket.read_some(asio::buffer(out + done, size - done), ec);
        if (!ec) {
            continue;
        }
        if (!WouldBlock(ec) ||
            WaitUntil(socket.native_handle(), POLLIN, deadline, stop) != Ready::Yes) {
            return false;
        }
    }
    return true;
}

// What a handler gets to talk to its peer. It borrows the socket and the server's stop flag, both
// of which must outlive it, and every read goes through readSome, where the silence limit and the
// connection's deadline are applied.
class AcceptedConnection : public TcpConnection {
public:
    AcceptedConnection(tcp::socket& socket, const std::atomic<bool>& stop, int readTimeoutMs,
                       long long deadlineMs)
        : m_socket(socket), m_stop(stop), m_readTimeoutMs(readTimeoutMs), m_deadline(deadlineMs) {
        // The peer's address is kept from the start, because the socket can no longer give it once
        // the peer is gone. If it cannot be had even now, the address stays empty and the port 0.
        asio::error_code ec;
        const tcp::endpoint remote = socket.remote_endpoint(ec);
        if (!ec) {
            m_address = remote.address().to_string();
            m_port = remote.port();
        }
    }

    bool readExact(void* data, std::size_t size) override {
        auto* out = static_cast<std::uint8_t*>(data);
        std::size_t done = 0;
        while (done < size) {
            const long got = readSome(out + done, size - done);
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    Read readExactOrEnd(void* data, std::size_t size) override {
        // Reading into an empty buffer gives 0 bytes without an error, which would be taken for
        // the peer's end below.
        if (size == 0) {
            return Read::Whole;
        }
        auto* out = static_cast<std::uint8_t*>(data);
        const long got = readSome(out, size);
        if (got <= 0) {
            return got == 0 ? Read::Ended : Read::Failed;
        }
        // From here on a close by the peer is a failure: if 4 bytes are wanted and it closes after
        // 1, the result is Failed, not Ended.
        const auto first = static_cast<std::size_t>(got);
        return readExact(out + first, size - first) ? Read::Whole : Read::Failed;
    }

    bool readToEnd(std::size_t maxBytes,
                   const std::function<bool(const std::uint8_t*, std::size_t)>& sink) override {
        std::vector<std::uint8_t> buffer(64 * 1024);
        std::size_t total = 0;
        for (;;) {
            const long got = readSome(buffer.data(), buffer.size());
            if (got == 0) {
                return true;
            }
            if (got < 0) {
                return false;
            }
            total += static_cast<std::size_t>(got);
            // The count is checked before the piece is handed on. With maxBytes 100000 and two
            // full pieces of 65536, sink gets the first, and the second brings the total to 131072
            // and fails the read. The buffer is reused, so sink must copy what it wants to keep.
            if (total > maxBytes || !sink(buffer.data(), static_cast<std::size_t>(got))) {
                return false;
            }
        }
    }

    bool writeAll(const void* data, std::size_t size) override {
        // Bound by the write stall limit and the stop flag, not by m_deadline.
        return WriteAllTo(m_socket, data, size, &m_stop);
    }

    // Replaces the deadline rather than adding to it, so it can shorten the time left as well as
    // extend it.
    void setDeadlineFromNowMs(long long ms) override { m_deadline = SteadyNowMs() + ms; }

    std::string remoteAddress() const override { return m_address; }
    int remotePort() const override { return m_port; }

private:
    // Bytes read, 0 at the peer's end, -1 on failure or when the server stops.
    long readSome(std::uint8_t* data, std::size_t size) {
        for (;;) {
            asio::error_code ec;
            const std::size_t got = m_socket.read_some(asio::buffer(data, size), ec);
            if (!ec) {
                return static_cast<long>(got);
            }
            if (ec == asio::error::eof) {
                return 0;
            }
            // The earlier limit counts. With the deadline at 17000 and a read time-out of 5000, a
            // wait begun at 14000 ends at 17000, not 19000; one begun at 11000 ends at 16000. The
            // silence limit starts anew with each wait, the deadline does not.
            const long long until = std::min(m_deadline, DeadlineFromNow(m_readTimeoutMs));
            if (!WouldBlock(ec) ||
                WaitUntil(m_socket.native_handle(), POLLIN, until, &m_stop) != Ready::Yes) {
                return -1;
            }
        }
    }

    tcp::socket& m_socket;
    const std::atomic<bool>& m_stop;
    int m_readTimeoutMs;
    long long m_deadline;  // on the program's clock
    std::string m_address;
    int m_port = 0;
};

}  // namespace

// The io_context stands before the socket because the socket is built on it and must be destroyed
// first.
struct TcpClient::Impl {
    asio::io_context io;
    tcp::socket socket{io};
    // Borrowed: the flag has to outlive its use here, or be replaced with nullptr.
    const std::atomic<bool>* stop = nullptr;
};

TcpClient::TcpClient() : m_impl(std::make_unique<Impl>()) {}

TcpClient::~TcpClient() {
    close();
}

bool TcpClient::connect(const std::string& host, int port, int timeoutMs) {
    close();
    // The fence is asked last because asking it may run its callback; bad arguments or a client
    // already stopped never reach it.
    if (host.empty() || port < 1 || port > 65535 ||
        (m_impl->stop != nullptr && m_impl->stop->load()) || Fenced(port)) {
        return false;
    }
    asio::error_code ec;
    tcp::resolver resolver(m_impl->io);
    const auto results = resolver.resolve(tcp::v4(), host, std::to_string(port), ec);
    if (ec) {
        return false;
    }
    for (const auto& entry : results) {
        if (ConnectWithin(m_impl->socket, entry.endpoint(), timeoutMs, m_impl->stop)) {
            return true;
        }
        // Clears the failed attempt's socket so that the next address can open it again, and
        // leaves nothing open after the last one.
        close();
    }
    return false;
}

bool TcpClient::writeAll(const void* data, std::size_t size) {
    if (!connected()) {
        return false;
    }
    if (!WriteAllTo(m_impl->socket, data, size, m_impl->stop)) {
        // An unknown part of the bytes may already have gone out, so the stream cannot be taken up
        // again at a known place.
        close();
        return false;
    }
    return true;
}

bool TcpClient::readExact(void* data, std::size_t size, int timeoutMs) {
    if (!connected()) {
        return false;
    }
    if (!ReadExactFrom(m_impl->socket, data, size, timeoutMs, m_impl->stop)) {
        // Bytes already taken from the stream cannot be put back, so a later read would start in
        // the middle of the data.
        close();
        return false;
    }
    return true;
}

// Tries the read before it waits, so with a timeoutMs of 0 it takes a byte that is already there
// and otherwise returns Silent at once.
TcpClient::Answer TcpClient::readAnswer(std::uint8_t& byte, int timeoutMs) {
    if (!connected()) {
        return Answer::Failed;
    }
    tcp::socket& socket = m_impl->socket;
    const long long deadline = DeadlineFromNow(timeoutMs);
    for (;;) {
        asio::error_code ec;
        const std::size_t got = socket.read_some(asio::buffer(&byte, 1), ec);
        if (!ec && got == 1) {
            return Answer::Byte;
        }
        if (ec == asio::error::eof) {
            close();
            return Answer::Closed;
        }
        if (ec && !WouldBlock(ec)) {
            close();
            return Answer::Failed;
        }
        const Ready ready = WaitUntil(socket.native_handle(), POLLIN, deadline, m_impl->stop);
        if (ready == Ready::TimedOut) {
            return Answer::Silent;
        }
        if (ready == Ready::Failed) {
            close();
            return Answer::Failed;
        }
    }
}

std::size_t TcpClient::unacknowledgedBytes() const {
    // The kernel's count includes bytes still waiting to be sent, not just those sent and
    // unacknowledged.
    int queued = 0;
    if (!connected() || ::ioctl(m_impl->socket.native_handle(), SIOCOUTQ, &queued) != 0 ||
        queued < 0) {
        return 0;
    }
    return static_cast<std::size_t>(queued);
}

std::string TcpClient::remoteAddress() const {
    asio::error_code ec;
    const tcp::endpoint remote = m_impl->socket.remote_endpoint(ec);
    return ec ? std::string() : remote.address().to_string();
}

void TcpClient::close() {
    asio::error_code ec;
    if (m_impl->socket.is_open()) {
        // Shutdown may fail when the peer is already gone; its error is ignored so that the
        // descriptor is closed in any case.
        m_impl->socket.shutdown(tcp::socket::shutdown_both, ec);
        m_impl->socket.close(ec);
    }
}

bool TcpClient::connected() const {
    // Tells only that this end is open. A close by the peer shows in the next read or write, not
    // here.
    return m_impl->socket.is_open();
}

void TcpClient::setStopFlag(const std::atomic<bool>* stop) {
    // The flag may be set from any thread, but this pointer is not atomic: change it only while no
    // other call on the client is running.
    m_impl->stop = stop;
}

struct TcpServer::Impl {
    struct Worker {
        std::thread thread;
        // Shared with the thread, which starts before its Worker is in the list and sets this as
        // its last step.
        std::shared_ptr<std::atomic<bool>> done;
        std::string address;
    };
    // How an accepted connection is taken.
    enum class Taken { No, Admitted, Refused };

    asio::io_context io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;
    std::list<Worker> workers;  // only the accept thread and stop() touch it, never at once
    Handler handler;
    int port = 0;
    std::atomic<int> readTimeoutMs{kReadTimeoutMs};
    std::atomic<int> messageDeadlineMs{kMessageDeadlineMs};
    // Guards admission and trusted, which may be replaced while the accept thread is running.
    std::mutex admissionLock;
    Admission admission;
    Admission trusted;
    std::atomic<int> refusedAtOnce{0};
    // Connections of refused addresses being handled; each leaves the count before it closes.
    std::atomic<int> refusedOpen{0};

    bool portTaken = false;

    // Decides in order: a trusted address skips every cap; a refused one needs room under
    // refusedAtOnce; then both refused and ordinary addresses must pass the two caps for
    // strangers. It runs on the accept thread, which is why it may read workers without a lock.
    Taken admits(const std::string& address) {
        Admission check;
        Admission trust;
        {
            const std::lock_guard<std::mutex> lock(admissionLock);
            // Copies are called outside the lock, so a slow check holds up no setter and a check
            // may call the setters itself.
            check = admission;
            trust = trusted;
        }
        if (trust && trust(address)) {
            return Taken::Admitted;
        }
        const bool refused = check && !check(address);
        // With refusedAtOnce at 0 this holds even when none is open, so every refused address is
        // turned away.
        if (refused && refusedOpen.load() >= refusedAtOnce.load()) {
            return Taken::No;
        }
        const auto open = std::count_if(workers.begin(), workers.end(),
                                        [&](const Worker& w) { return w.address == address; });
        if (open >= kMaxConnectionsPerAddress) {
            return Taken::No;
        }
        // With 24 of the 32 slots in use, 8 are free: an address that already holds a connection
        // is turned away, while a new one still gets in. With 23 in use, 9 are free and both get
        // in.
        const auto free = static_cast<long>(kMaxConnections) - static_cast<long>(workers.size());
        if (open != 0 && free <= kSlotsForNewAddresses) {
            return Taken::No;
        }
        return refused ? Taken::Refused : Taken::Admitted;
    }

    void joinFinished() {
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->done->load()) {
                // The thread set done as its last step, so this join hardly waits.
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void spawn(tcp::socket socket, std::string address, bool refused) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto owned = std::make_shared<tcp::socket>(std::move(socket));
        // Counted from the accept, on the accept thread, so the time the worker needs to start is
        // part of it.
        const long long deadline = DeadlineFromNow(messageDeadlineMs.load());
        if (refused) {
            // Raised before the thread starts, so the next call of admits already counts this
            // connection.
            ++refusedOpen;
        }
        std::thread thread([this, owned, done, refused, timeout = readTimeoutMs.load(), deadline] {
            asio::error_code ec;
            owned->non_blocking(true, ec);
            try {
                AcceptedConnection connection(*owned, stopping, timeout, deadline);
                handler(connection);
            } catch (...) {
                // A failing handler ends its own connection only.
            }
            if (refused) {
                // Lowered before the socket is closed, so that a peer which sees the close and
                // connects again at once finds the place free.
                --refusedOpen;
            }
            owned->shutdown(tcp::socket::shutdown_both, ec);
            owned->close(ec);
            done->store(true);
        });
        workers.push_back({std::move(thread), done, std::move(address)});
    }

    void acceptLoop() {
        while (!stopping.load()) {
            joinFinished();
            // Applies to trusted addresses as well, since their address is not known until the
            // connection is accepted.
            if (workers.size() >= static_cast<std::size_t>(kMaxConnections)) {
                // Further peers wait in the listen queue until a connection ends.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            // A look at the stop flag now and then, not a time limit: on the real clock.
            pollfd entry{acceptor->native_handle(), POLLIN, 0};
            if (::poll(&entry, 1, kPollSliceMs) <= 0) {
                joinFinished();
                continue;
            }
            asio::error_code ec;
            tcp::socket socket(io);
            // Closed on exec from the start: a program started meanwhile holds none of it.
            const int fd = ::accept4(acceptor->native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
            // Workers may have ended while the poll waited; they are removed before admits counts
            // the slots and the address's share.
            joinFinished();
            if (fd < 0) {
                continue;
            }
            socket.assign(tcp::v4(), fd, ec);
            // The socket did not take over the descriptor, so it has to be closed by hand.
            if (ec) {
                ::close(fd);
                continue;
            }
            const tcp::endpoint remote = socket.remote_endpoint(ec);
            std::string address = ec ? std::string() : remote.address().to_string();
            // Without a remote address the peer has already gone, and there is nothing to check
            // against the caps.
            const Taken taken = ec ? Taken::No : admits(address);
            if (taken == Taken::No) {
                socket.close(ec);
                continue;
            }
            spawn(std::move(socket), std::move(address), taken == Taken::Refused);
        }
    }
};

TcpServer::TcpServer() : m_impl(std::make_unique<Impl>()) {}

TcpServer::~TcpServer() {
    stop();
}

bool TcpServer::start(const std::string& address, int port, Handler handler) {
    stop();
    m_impl->portTaken = false;
    // Port 0 skips the fence, because which port it stands for is not known before the bind.
    if (port < 0 || port > 65535 || (port != 0 && Fenced(port))) {
        return false;
    }
    asio::error_code ec;
    asio::ip::address_v4 bindAddress = asio::ip::address_v4::any();
    if (!address.empty()) {
        bindAddress = asio::ip::make_address_v4(address, ec);
        if (ec) {
            return false;
        }
    }
    auto acceptor = std::make_unique<tcp::acceptor>(m_impl->io);
    const tcp::endpoint endpoint(bindAddress, static_cast<unsigned short>(port));
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) {
        CloseOnExec(acceptor->native_handle());
        // Lets the server listen again on a port where connections of an earlier run are still in
        // TIME_WAIT.
        acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    }
    if (!ec) {
        acceptor->bind(endpoint, ec);
        // Set from the result of the bind alone, before later steps overwrite ec.
        m_impl->portTaken = ec == asio::error::address_in_use;
    }
    if (!ec) {
        acceptor->listen(asio::socket_base::max_listen_connections, ec);
    }
    if (!ec) {
        // A peer can vanish between poll and accept4; a blocking accept would then hang and no
        // longer see the stop flag.
        acceptor->non_blocking(true, ec);
    }
    if (ec) {
        return false;
    }
    // Asked of the socket, because with port 0 the system has chosen the number.
    m_impl->port = acceptor->local_endpoint(ec).port();
    m_impl->acceptor = std::move(acceptor);
    m_impl->handler = std::move(handler);
    m_impl->stopping.store(false);
    // The thread holds a plain pointer to Impl, which is valid because stop joins the thread
    // before Impl is destroyed.
    m_impl->acceptThread = std::thread([impl = m_impl.get()] { impl->acceptLoop(); });
    return true;
}

// Returns once every handler has returned. A read or write that is waiting ends within about a
// poll slice, but a handler busy with other work is waited for. Must not be called from a handler
// or an admission check, as it would join its own thread.
void TcpServer::stop() {
    if (!m_impl->acceptor) {
        return;
    }
    m_impl->stopping.store(true);
    // Joined before the workers: after this nobody else adds to or removes from the list, so it
    // can be walked without a lock.
    m_impl->acceptThread.join();
    for (auto& worker : m_impl->workers) {
        worker.thread.join();
    }
    m_impl->workers.clear();
    asio::error_code ec;
    m_impl->acceptor->close(ec);
    m_impl->acceptor.reset();
    m_impl->handler = nullptr;
    m_impl->port = 0;
    m_impl->stopping.store(false);
}

void TcpServer::setReadTimeoutMs(int ms) {
    // Zero or less brings back the default.
    m_impl->readTimeoutMs.store(ms > 0 ? ms : kReadTimeoutMs);
}

void TcpServer::setMessageDeadlineMs(int ms) {
    m_impl->messageDeadlineMs.store(ms > 0 ? ms : kMessageDeadlineMs);
}

void TcpServer::setAdmission(Admission admission) {
    const std::lock_guard<std::mutex> lock(m_impl->admissionLock);
    m_impl->admission = std::move(admission);
}

void TcpServer::setRefusedAtOnce(int connections) {
    // A negative number counts as 0.
    m_impl->refusedAtOnce.store(std::max(0, connections));
}

void TcpServer::setTrusted(Admission trusted) {
    const std::lock_guard<std::mutex> lock(m_impl->admissionLock);
    m_impl->trusted = std::move(trusted);
}

bool TcpServer::portWasTaken() const {
    return m_impl->portTaken;
}

bool TcpServer::running() const {
    return m_impl->acceptor != nullptr;
}

int TcpServer::port() const {
    return m_impl->port;
}

// Keeps the fence it replaces and puts it back at the end, so scopes can be nested as long as they
// end in the reverse order of their start.
TcpPortFenceScope::TcpPortFenceScope(std::vector<int> ports, std::function<void(int)> reached) {
    const std::lock_guard<std::mutex> lock(g_fenceLock);
    m_previousPorts = std::exchange(g_fencedPorts, std::move(ports));
    m_previousReached = std::exchange(g_fenceReached, std::move(reached));
}

TcpPortFenceScope::~TcpPortFenceScope() {
    const std::lock_guard<std::mutex> lock(g_fenceLock);
    g_fencedPorts = std::move(m_previousPorts);
    g_fenceReached = std::move(m_previousReached);
}

}  // namespace platform
