/*
 * Each accepted client gets its own thread, which copies bytes between it and a second socket that
 * was bound to the source address before connecting to the target. The constructor starts the
 * accept loop only when the listener opened, and the loop starts one pass thread per client it
 * could connect onwards. Each pass owns its two sockets and closes them itself. The destructor
 * stops the threads through m_stopping, which they look at between short polls.
 */
#include "tests/support/core/address_relay.h"

#include "tests/support/core/loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace support {

AddressRelay::AddressRelay(int targetPort, std::string source)
    : m_targetPort(targetPort), m_source(std::move(source)) {
    m_listener = ListenOnLoopback(16, m_port);
    if (m_listener < 0) {
        m_port = 0;
        return;
    }
    m_acceptor = std::thread([this] { acceptLoop(); });
}

AddressRelay::~AddressRelay() {
    m_stopping.store(true);
    // The acceptor is joined first because it is the one thread that adds to m_passes; after that
    // the vector can be walked without the lock. The listener closes last, when no thread polls
    // it.
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    for (std::thread& pass : m_passes) {
        pass.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

bool AddressRelay::sourceUsable() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    const bool bound = ::inet_pton(AF_INET, m_source.c_str(), &local.sin_addr) == 1 &&
                       ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0;
    ::close(fd);
    return bound;
}

int AddressRelay::connectFromSource() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(m_targetPort));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The local port stays 0, so bind fixes the address alone and the system picks a port for each
    // connection.
    if (::inet_pton(AF_INET, m_source.c_str(), &local.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void AddressRelay::acceptLoop() {
    while (!m_stopping.load()) {
        pollfd entry{m_listener, POLLIN, 0};
        if (::poll(&entry, 1, kRelaySliceMs) <= 0) {
            continue;
        }
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const int target = connectFromSource();
        if (target < 0) {
            ::close(client);
            continue;
        }
        const std::lock_guard<std::mutex> lock(m_lock);
        m_passes.emplace_back([this, client, target] { pass(client, target); });
    }
}

void AddressRelay::pass(int client, int target) {
    while (!m_stopping.load()) {
        pollfd entries[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
        if (::poll(entries, 2, kRelaySliceMs) <= 0) {
            continue;
        }
        // A hang-up or error is handled like readable data so that recv in PassOn meets the end
        // and returns false; otherwise poll would keep returning at once without the loop ending.
        const bool ended =
            ((entries[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !PassOn(client, target)) ||
            ((entries[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !PassOn(target, client));
        if (ended) {
            break;
        }
    }
    ::close(client);
    ::close(target);
}

}  // namespace support
