#pragma once

#include <string>

namespace platform {

// The machine's host name, resolved, and the dotted form of its first IPv4 address: 0 when
// found; otherwise an error code above 0 and both values left as they were.
int LookUpLocalHost(std::string& hostName, std::string& address);

}  // namespace platform
