/*
 * Orders two names for sorting: lower-cased bytes decide first, then length, and exact bytes only
 * settle names that differ in case alone.
 */
#include "scenario/name_compare.h"

#include <algorithm>
#include <cctype>

namespace scenario {

int CompareNames(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower needs a non-negative value, hence the cast.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace scenario
