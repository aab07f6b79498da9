/*
 * Finds the machine's host name and an IPv4 address by which others can reach it. The system's
 * host name goes through the resolver, the addresses of the network interfaces are put behind the
 * resolver's own, and the first one off the loopback is chosen from that joined list. The results
 * reach the caller only after each step has succeeded.
 */
#include "platform/core/host_lookup.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace platform {
namespace {

bool IsLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0;
}

// The dotted form of an IPv4 socket address, "" when it is none.
std::string Dotted(const sockaddr* address) {
    if (address == nullptr || address->sa_family != AF_INET) {
        return {};
    }
    std::array<char, INET_ADDRSTRLEN> dotted{};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return inet_ntop(AF_INET, &ipv4->sin_addr, dotted.data(), dotted.size()) != nullptr
               ? std::string(dotted.data())
               : std::string();
}

// The IPv4 addresses of the machine's interfaces that are up.
void AddInterfaceAddresses(std::vector<std::string>& addresses) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const std::string dotted = Dotted(entry->ifa_addr);
        if (!dotted.empty()) {
            addresses.push_back(dotted);
        }
    }
    freeifaddrs(list);
}

}  // namespace

std::string ChooseReachableAddress(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        if (!IsLoopback(address)) {
            return address;
        }
    }
    return addresses.empty() ? std::string() : addresses.front();
}

int LookUpLocalHost(std::string& hostName, std::string& address) {
    std::array<char, 257> name{};
    // The last byte is held back from the call and stays zero, so the name is terminated even if
    // it was cut.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return errno != 0 ? errno : 1;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(name.data(), nullptr, &hints, &found);
    if (error != 0 || found == nullptr) {
        // Resolver codes may be negative, as in glibc, so the sign is turned: -2 is returned as 2.
        return error != 0 ? (error < 0 ? -error : error) : 1;
    }
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        const std::string dotted = Dotted(entry->ai_addr);
        if (!dotted.empty()) {
            addresses.push_back(dotted);
        }
    }
    // The canonical name belongs to the list, so it is copied before the list is freed.
    const std::string resolved = found->ai_canonname != nullptr ? found->ai_canonname : name.data();
    freeaddrinfo(found);
    AddInterfaceAddresses(addresses);
    const std::string chosen = ChooseReachableAddress(addresses);
    if (chosen.empty()) {
        return 1;
    }
    hostName = resolved;
    address = chosen;
    return 0;
}

}  // namespace platform
