/*
 * One worker thread serves the listener and the single passed connection from the same poll, so
 * the client, target and passed state are locals that need no lock. The constructor starts the
 * worker only if the listener opened. The destructor sets m_stopping and joins the worker before
 * it closes the listener that the worker polls.
 */
#include "tests/support/core/first_call_relay.h"

#include "tests/support/core/loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace support {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

}  // namespace

FirstCallRelay::FirstCallRelay(int targetPort) : m_targetPort(targetPort) {
    m_listener = ListenOnLoopback(16, m_port);
    if (m_listener < 0) {
        return;
    }
    m_worker = std::thread([this] { run(); });
}

FirstCallRelay::~FirstCallRelay() {
    m_stopping.store(true);
    if (m_worker.joinable()) {
        m_worker.join();
    }
    ::close(m_listener);
}

void FirstCallRelay::run() {
    int client = -1;
    int target = -1;
    bool passed = false;
    while (!m_stopping.load()) {
        // While client and target are -1, poll skips their entries and sets their revents to 0, so
        // the loop then waits on the listener alone.
        pollfd entries[3] = {{m_listener, POLLIN, 0}, {client, POLLIN, 0}, {target, POLLIN, 0}};
        if (::poll(entries, 3, kRelaySliceMs) <= 0) {
            continue;
        }
        if ((entries[0].revents & POLLIN) != 0) {
            const int accepted = ::accept(m_listener, nullptr, nullptr);
            if (passed || accepted < 0) {
                ::close(accepted);
            } else {
                // Set before the connect, so a target that cannot be reached still uses up the one
                // connection that is passed on.
                passed = true;
                client = accepted;
                target = ::socket(AF_INET, SOCK_STREAM, 0);
                const sockaddr_in to = Loopback(m_targetPort);
                if (::connect(target, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0) {
                    ::close(client);
                    ::close(target);
                    client = target = -1;
                }
            }
        }
        // These revents date from before the accept above: in the round that accepts, both entries
        // held -1 and read 0, so the new sockets are first read in the next round.
        const bool ended =
            ((entries[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !PassOn(client, target)) ||
            ((entries[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !PassOn(target, client));
        if (ended) {
            ::close(client);
            ::close(target);
            client = target = -1;
        }
    }
    if (client >= 0) {
        ::close(client);
        ::close(target);
    }
}

}  // namespace support
