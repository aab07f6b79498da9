/*
 * Writes the default symbol numbers into the two marker tables of the caller, after checking that
 * both are long enough.
 */
#include "display/marker_symbols.h"

#include <array>
#include <stdexcept>

namespace display {
namespace {

constexpr std::array<int, defaultMarkerEntries> tableDefaults{0,  17, 18, 19, 20,  29,
                                                              28, 9,  7,  30, 122, 123};
constexpr std::array<int, lastMapMarkerWord> mapMarkerDefaults{17, 7,  18,  19,  20,  30,
                                                               29, 28, 122, 123, 129, 130};

}  // namespace

void markerSymbolDefaults(std::span<int> markerSymbolTable, std::span<int> mapMarkerWords) {
    // Both lengths are checked before the first write, so a throw leaves both tables untouched.
    // The words are numbered from 1, so that table needs 13 entries to hold word 12.
    if (markerSymbolTable.size() < tableDefaults.size() ||
        mapMarkerWords.size() <= static_cast<std::size_t>(lastMapMarkerWord)) {
        throw std::length_error("marker table too short");
    }
    for (std::size_t i = 0; i < tableDefaults.size(); ++i) {
        markerSymbolTable[i] = tableDefaults[i];
    }
    for (std::size_t i = 0; i < mapMarkerDefaults.size(); ++i) {
        mapMarkerWords[i + 1] = mapMarkerDefaults[i];
    }
}

}  // namespace display
