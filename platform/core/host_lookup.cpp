#include "platform/core/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {

int LookUpLocalHost(std::string& hostName, std::string& address) {
    std::array<char, 257> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return errno != 0 ? errno : 1;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(name.data(), nullptr, &hints, &found);
    if (error != 0 || found == nullptr) {
        return error != 0 ? (error < 0 ? -error : error) : 1;
    }
    std::array<char, INET_ADDRSTRLEN> dotted{};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool converted =
        inet_ntop(AF_INET, &ipv4->sin_addr, dotted.data(), dotted.size()) != nullptr;
    const std::string resolved = found->ai_canonname != nullptr ? found->ai_canonname : name.data();
    freeaddrinfo(found);
    if (!converted) {
        return 1;
    }
    hostName = resolved;
    address = dotted.data();
    return 0;
}

}  // namespace platform
