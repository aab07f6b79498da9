/*
 * Sorts terrain symbols into categories by testing their names, and finds the variants that share
 * a symbol's group. The category tests read the loaded terrain set on each call and keep no state.
 * The variant searches walk terrainDisplayOrder instead, so SortTerrainDisplayOrder has to run
 * after the set's symbols change and before a search. The caltrops list is likewise a snapshot,
 * current only until the set or the chart changes.
 */
#include "scenario/terrain_categories.h"

#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/symbol_sets.h"

#include <algorithm>

namespace cwr {

std::vector<int> terrainDisplayOrder;
std::vector<int> caltropsSymbolList;

namespace {

const std::string& TerrainName(int symbol) {
    return terrainSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
}

// False while the set has no symbols; an index outside a loaded set throws.
bool TerrainHasCategory(int symbol, std::string_view category) {
    // The emptiness test comes first because TerrainName throws on an empty set. A negative index
    // becomes a huge size_t in the cast, so it throws as well.
    return !terrainSymbolSet.symbols.empty() &&
           scenario::NameHasCategory(TerrainName(symbol), category);
}

}  // namespace

bool IsPrimaryTerrainSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::primaryTerrainCategory);
}

bool IsSecondaryTerrainSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::secondaryTerrainCategory);
}

bool IsLinearTerrainSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::linearTerrainCategory);
}

bool IsTransitionSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::transitionCategory);
}

bool IsSpecializedTerrainSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::specializedTerrainCategory);
}

bool IsCaltropsSymbol(int symbol) {
    return TerrainHasCategory(symbol, scenario::caltropsCategory);
}

bool IsUnusedSymbolSlot(int symbol) {
    return TerrainHasCategory(symbol, scenario::unusedSlotCategory);
}

bool IsFirstVariantSymbol(int symbol) {
    return scenario::IsFirstVariantName(TerrainName(symbol));
}

void SortTerrainDisplayOrder() {
    terrainSymbolSet.symbolCount = static_cast<int>(terrainSymbolSet.symbols.size());
    scenario::SortIndexesByName(terrainDisplayOrder, terrainSymbolSet.symbols);
}

// The list is cleared before anything else, so it must not be terrainDisplayOrder itself.
void FindTerrainVariants(int symbol, std::vector<int>& list) {
    list.clear();
    if (symbol < 0) {
        return;
    }
    const std::string& name = TerrainName(symbol);
    for (int candidate : terrainDisplayOrder) {
        if (scenario::SameSymbolGroup(TerrainName(candidate), name)) {
            list.push_back(candidate);
        }
    }
}

// Gives what would be the first element of FindTerrainVariants, without building the list: with
// display order 5, 2, 7 and symbols 2 and 7 in one group, symbol 7 gives 2.
int FirstTerrainVariant(int symbol) {
    if (symbol < 0) {
        return -1;
    }
    const std::string& name = TerrainName(symbol);
    for (int candidate : terrainDisplayOrder) {
        if (scenario::SameSymbolGroup(TerrainName(candidate), name)) {
            return candidate;
        }
    }
    return symbol;
}

int RandomTerrainVariant(int symbol) {
    std::vector<int> variants;
    FindTerrainVariants(symbol, variants);
    if (variants.empty()) {
        return 0;
    }
    if (variants.size() == 1) {
        return variants[0];
    }
    int n = static_cast<int>(variants.size());
    return variants[static_cast<std::size_t>(
        platform::RandomBelow(platform::RandomStream::Crt, n - 1))];
}

void BuildCaltropsSymbolList() {
    caltropsSymbolList.clear();
    // Only indexes held by both lists are tested: with 40 chart entries and 50 symbols, 0 to 39.
    // This also keeps IsCaltropsSymbol from throwing.
    std::size_t n = std::min(terrainDefList.size(), terrainSymbolSet.symbols.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (IsCaltropsSymbol(static_cast<int>(i))) {
            caltropsSymbolList.push_back(static_cast<int>(i));
        }
    }
}

}  // namespace cwr
