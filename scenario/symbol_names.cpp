/*
 * Tests and orders symbols by the fixed character positions in their names: characters 1 and 2 the
 * category, the first four the group, 5 and 6 the variant. Sorting and category lookup give
 * indexes into the symbol list and leave the list itself alone.
 */
#include "scenario/symbol_names.h"

#include "scenario/name_compare.h"

#include <utility>

namespace scenario {

bool SameSymbolGroup(std::string_view a, std::string_view b) {
    return a.substr(0, 4) == b.substr(0, 4);
}

// The length test comes first because substr(4, 2) throws for fewer than four characters. "031201"
// passes, "0312" does not.
bool IsFirstVariantName(std::string_view name) {
    return name.size() >= 6 && name.substr(4, 2) == "01";
}

std::string SymbolDisplayName(std::string_view name) {
    return name.size() <= 2 ? std::string() : std::string(name.substr(2));
}

void SortIndexesByName(std::vector<int>& order, const std::vector<symDataType_struct>& symbols) {
    std::size_t n = symbols.size();
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = static_cast<int>(i);
    }
    auto nameAt = [&](std::size_t position) -> const std::string& {
        return symbols[static_cast<std::size_t>(order[position])].name;
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t candidate = i;
        // Equal names keep the earlier position as candidate, but the swap can still reverse them:
        // B, B, A gives the order 2, 1, 0.
        for (std::size_t j = i + 1; j < n; ++j) {
            if (CompareNames(nameAt(candidate), nameAt(j)) > 0) {
                candidate = j;
            }
        }
        std::swap(order[i], order[candidate]);
    }
}

std::vector<int> SymbolsOfCategory(const std::vector<symDataType_struct>& symbols,
                                   std::string_view category) {
    std::vector<int> found;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (NameHasCategory(symbols[i].name, category)) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

}  // namespace scenario
