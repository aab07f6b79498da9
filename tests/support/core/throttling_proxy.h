#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

// A proxy on the loopback that passes each connection on to 127.0.0.1:targetPort, the bytes
// towards the target no faster than bytesPerSecond and the bytes back at once. Paced, it takes
// in from the sender little more than it passes on, as a slow link does; buffering, it takes in
// all the sender writes at once and passes it on at the rate, as a link that ends TCP does (a
// port forward, a relay): what the sender wrote before its end goes on after it, unless the
// sender's end was reset, which ends the connection to the target at once. Paced with a stall
// limit, it stops passing bytes towards the target once that many have gone through a
// connection; when the target then closes, the sender's end is reset, as a receiver that cut the
// connection would reset it. The rate is kept on the program's clock: while a test drives it,
// the link passes bytes only as it is advanced, and each pass counts as a wait on it that has
// nothing to do once it has passed what it may.
class ThrottlingProxy {
public:
    enum class Intake { Paced, Buffering };
    ThrottlingProxy(int targetPort, long bytesPerSecond, long stallAfterBytes = -1);
    ThrottlingProxy(int targetPort, long bytesPerSecond, Intake intake);
    ~ThrottlingProxy();
    ThrottlingProxy(const ThrottlingProxy&) = delete;
    ThrottlingProxy& operator=(const ThrottlingProxy&) = delete;

    // The port it listens on; 0 when it could not listen.
    int port() const { return m_port; }
    // Bytes passed towards the target so far, over every connection.
    long forwarded() const { return m_forwarded.load(); }
    // Bytes passed back towards the sender so far, over every connection.
    long returned() const { return m_returned.load(); }
    // From now on the link passes this many bytes a second towards the target.
    void setRate(long bytesPerSecond) { m_bytesPerSecond.store(bytesPerSecond); }

private:
    ThrottlingProxy(int targetPort, long bytesPerSecond, long stallAfterBytes, Intake intake);

    struct Link;
    void acceptLoop();
    void pass(const std::shared_ptr<Link>& link, bool towardsTarget);
    void passBuffered(const std::shared_ptr<Link>& link);
    // Bytes the rate allows to have passed towards the target by now: allowed grows by the rate
    // since last.
    long allowedByRate(long long& last, double& allowed) const;

    int m_targetPort;
    std::atomic<long> m_bytesPerSecond;
    long m_stallAfterBytes;
    Intake m_intake;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<long> m_forwarded{0};
    std::atomic<long> m_returned{0};
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_passes;
};

}  // namespace support
