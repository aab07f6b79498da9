#pragma once

#include <string_view>

namespace scenario {

// The one comparison for name sorts: case-insensitively first, then byte-wise, so that the
// order is total and the same on every machine. Negative, 0 or positive like strcmp.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace scenario
