#pragma once

#include <atomic>
#include <thread>

namespace support {

// A hop on the loopback that passes the first connection made to it on to
// 127.0.0.1:targetPort, both ways, and closes every later one unread: a link that is lost after
// its first message.
class FirstCallRelay {
public:
    explicit FirstCallRelay(int targetPort);
    ~FirstCallRelay();
    FirstCallRelay(const FirstCallRelay&) = delete;
    FirstCallRelay& operator=(const FirstCallRelay&) = delete;

    // The port it listens on; 0 when it could not listen.
    int port() const { return m_port; }

private:
    void run();

    int m_targetPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};

}  // namespace support
