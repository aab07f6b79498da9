#pragma once

#include "scenario/symbol_names.h"

#include <vector>

namespace cwr {

// The terrain palette's order: every terrain symbol once, sorted by name.
extern std::vector<int> terrainDisplayOrder;
// The caltrops ("13") symbols the caltrops command places at random.
extern std::vector<int> caltropsSymbolList;

// Category tests on a terrain symbol index: false while the terrain set has no symbols, else an
// index outside the set throws std::out_of_range.
bool IsPrimaryTerrainSymbol(int symbol);
bool IsSecondaryTerrainSymbol(int symbol);
bool IsLinearTerrainSymbol(int symbol);
bool IsTransitionSymbol(int symbol);
bool IsSpecializedTerrainSymbol(int symbol);
bool IsCaltropsSymbol(int symbol);
bool IsUnusedSymbolSlot(int symbol);
bool IsFirstVariantSymbol(int symbol);

// The terrain set's symbolCount := its list length; terrainDisplayOrder rebuilt and sorted.
void SortTerrainDisplayOrder();

// The symbols of the symbol's group in terrainDisplayOrder order (the symbol among them);
// empty for a negative symbol.
void FindTerrainVariants(int symbol, std::vector<int>& list);

// The first symbol of the group in terrainDisplayOrder; -1 for a negative symbol, the symbol
// itself when the display order does not hold its group.
int FirstTerrainVariant(int symbol);

// A variant of the group drawn with the C generator: 0 for no variant, the only one of one, and
// of n >= 2 the one at rand() % (n - 1), so the last in display order is never drawn.
int RandomTerrainVariant(int symbol);

// caltropsSymbolList := the "13" symbols among the chart's indexes that the set also holds.
void BuildCaltropsSymbolList();

}  // namespace cwr
