#pragma once

#include "scenario/symbol_set.h"

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// Category codes: the first two characters of a terrain symbol's name.
inline constexpr std::string_view primaryTerrainCategory = "01";
inline constexpr std::string_view secondaryTerrainCategory = "02";
inline constexpr std::string_view linearTerrainCategory = "03";
inline constexpr std::string_view transitionCategory = "07";
inline constexpr std::string_view specializedTerrainCategory = "08";
inline constexpr std::string_view objectiveMarkerCategory = "10";
inline constexpr std::string_view structureCategory = "11";
inline constexpr std::string_view wreckCategory = "12";
inline constexpr std::string_view caltropsCategory = "13";
inline constexpr std::string_view unusedSlotCategory = "99";

// The name begins with the category code (false for a shorter name). Compared a character at a
// time: the terrain rules ask this for every overlay of many hexes, and the checking build
// answers a call to memcmp with a check of both buffers.
inline bool NameHasCategory(std::string_view name, std::string_view category) {
    if (name.size() < category.size()) {
        return false;
    }
    for (std::size_t i = 0; i < category.size(); ++i) {
        if (name[i] != category[i]) {
            return false;
        }
    }
    return true;
}

// Two names of one SymbolGroup: their first four characters agree.
bool SameSymbolGroup(std::string_view a, std::string_view b);

// Characters five and six are "01" (false for a shorter name).
bool IsFirstVariantName(std::string_view name);

// The name without its two category characters; "" for two characters or fewer.
std::string SymbolDisplayName(std::string_view name);

// order := 0..N-1 and then the selection sort by the names of the symbols it refers to: each
// position receives the first strictly smallest name of the rest (scenario::CompareNames).
void SortIndexesByName(std::vector<int>& order, const std::vector<symDataType_struct>& symbols);

// Indexes of the set's symbols of a category, in index order.
std::vector<int> SymbolsOfCategory(const std::vector<symDataType_struct>& symbols,
                                   std::string_view category);

}  // namespace scenario
