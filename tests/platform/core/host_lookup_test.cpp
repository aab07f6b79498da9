/*
 * Checks the address picked for the local machine, first over fixed lists and then with the real
 * lookup. The second test reads the interfaces through getifaddrs, independently of the lookup,
 * and uses the result to decide which kind of answer to demand.
 */
#include "platform/core/host_lookup.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> addresses;
    std::string chosen;
};

TEST(HostLookup, TheFirstAddressOffTheLoopbackIsChosen) {
    const Case cases[] = {
        {{"127.0.0.1", "10.0.0.5"}, "10.0.0.5"},
        {{"127.0.1.1", "192.168.1.2", "10.0.0.9"}, "192.168.1.2"},
        {{"172.16.0.3"}, "172.16.0.3"},
        {{"127.0.0.1"}, "127.0.0.1"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ChooseReachableAddress(c.addresses), c.chosen);
    }
}

// The machine's IPv4 interface addresses off the loopback.
std::vector<std::string> InterfaceAddresses() {
    std::vector<std::string> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return found;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may carry no address at all, so the null test has to come before the family
        // is read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        char dotted[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        // Searching from position 0 makes rfind a prefix test.
        if (inet_ntop(AF_INET, &ipv4->sin_addr, dotted, sizeof dotted) != nullptr &&
            std::string(dotted).rfind("127.", 0) != 0) {
            found.emplace_back(dotted);
        }
    }
    freeifaddrs(list);
    return found;
}

TEST(HostLookup, AMachineWithANetworkAddressShowsIt) {
    const std::vector<std::string> own = InterfaceAddresses();
    std::string name;
    std::string address;
    ASSERT_EQ(platform::LookUpLocalHost(name, address), 0);
    EXPECT_FALSE(name.empty());
    if (own.empty()) {
        EXPECT_EQ(address.rfind("127.", 0), 0u) << "only the loopback to offer";
    } else {
        EXPECT_NE(address.rfind("127.", 0), 0u) << address;
    }
}

}  // namespace
