#pragma once

#include <string>
#include <vector>

namespace yrk {

// 1 while the running battle has not been saved to a file of its own.
extern int battleUntitled;

// The recent list with the path first and every other entry after it in its former order; an
// entry that differs from the path only in letter case is dropped.
std::vector<std::string> RecentListWith(const std::vector<std::string>& list,
                                        const std::string& path);

}  // namespace yrk
