#include "scenario/terrain_categories.h"

#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/name_compare.h"
#include "scenario/symbol_sets.h"

#include <algorithm>
#include <utility>

namespace scenario {

bool NameHasCategory(std::string_view name, std::string_view category) {
    return name.starts_with(category);
}

bool SameSymbolGroup(std::string_view a, std::string_view b) {
    return a.substr(0, 4) == b.substr(0, 4);
}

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

namespace cwr {

std::vector<int> terrainDisplayOrder;
std::vector<int> caltropsSymbolList;

namespace {

const std::string& TerrainName(int symbol) {
    return terrainSymbolSet.symbols.at(static_cast<std::size_t>(symbol)).name;
}

bool TerrainHasCategory(int symbol, std::string_view category) {
    return scenario::NameHasCategory(TerrainName(symbol), category);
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
    return !terrainSymbolSet.symbols.empty() &&
           TerrainHasCategory(symbol, scenario::transitionCategory);
}

bool IsSpecializedTerrainSymbol(int symbol) {
    return !terrainSymbolSet.symbols.empty() &&
           TerrainHasCategory(symbol, scenario::specializedTerrainCategory);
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
    std::size_t n = std::min(terrainDefList.size(), terrainSymbolSet.symbols.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (IsCaltropsSymbol(static_cast<int>(i))) {
            caltropsSymbolList.push_back(static_cast<int>(i));
        }
    }
}

}  // namespace cwr
