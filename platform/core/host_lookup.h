#pragma once

#include <string>
#include <vector>

namespace platform {

// The machine's host name, resolved, and the dotted form of the first of its IPv4 addresses that
// another machine can reach (the loopback only when it has no other): 0 when found; otherwise an
// error code above 0 and both values left as they were.
int LookUpLocalHost(std::string& hostName, std::string& address);

// The first dotted IPv4 address off the loopback (127.x.x.x), else the first one, else "".
std::string ChooseReachableAddress(const std::vector<std::string>& addresses);

}  // namespace platform
