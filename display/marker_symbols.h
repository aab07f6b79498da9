#pragma once

#include <span>

namespace display {

// Entries of the marker symbol table (25 long) that markerSymbolDefaults sets: 0..11.
inline constexpr int defaultMarkerEntries = 12;
// Map-marker words it sets: 1..12.
inline constexpr int lastMapMarkerWord = 12;

// The default marker symbols: markerSymbolTable[0..11] := 0, 17, 18, 19, 20, 29, 28, 9, 7, 30,
// 122, 123 and mapMarkerWords[1..12] := 17, 7, 18, 19, 20, 30, 29, 28, 122, 123, 129, 130; the
// other entries stay. Throws std::length_error when a table is too short.
void markerSymbolDefaults(std::span<int> markerSymbolTable, std::span<int> mapMarkerWords);

}  // namespace display
