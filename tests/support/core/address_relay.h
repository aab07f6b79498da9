#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

// A hop on the loopback that passes every connection made to it on to 127.0.0.1:targetPort
// from another loopback address (source), both ways, so that the target sees the call come
// from that address: another machine as far as the target can tell.
class AddressRelay {
public:
    AddressRelay(int targetPort, std::string source);
    ~AddressRelay();
    AddressRelay(const AddressRelay&) = delete;
    AddressRelay& operator=(const AddressRelay&) = delete;

    // The port it listens on; 0 when it could not listen.
    int port() const { return m_port; }
    // Whether connections can be made from the source address on this machine.
    bool sourceUsable() const;

private:
    void acceptLoop();
    // The pair of sockets passed on both ways until either side ends.
    void pass(int client, int target);
    // A socket connected to the target from the source address; -1 when it cannot be.
    int connectFromSource() const;

    int m_targetPort;
    std::string m_source;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_passes;
};

}  // namespace support
