/*
 * Works out what a hex costs, gives in defence and morale, and how high it stands, from its
 * terrain layers, the terrain effects chart and any structure on it. Layer numbers are first
 * resolved to chart entries, where a symbol lacking in the set or the chart counts as no entry.
 * Move cost and defence then combine the top ordinary terrain with the specialized overlay, unless
 * a structure overrides them. Nothing is cached, so results follow the current hex, symbol, chart
 * and structure lists.
 */
#include "scenario/terrain_hex_effects.h"

#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"
#include "scenario/terrain_categories.h"

#include <algorithm>

namespace cwr {
namespace {

constexpr int highestHeight = 4;

const hextype_struct& HexAt(int hex) {
    return hexList.at(static_cast<std::size_t>(hex));
}

// Word 0 is the base terrain, words 1..6 the overlays.
int Layer(const hextype_struct& h, int word) {
    return word == 0 ? h.baseTerrain : h.overlay[static_cast<std::size_t>(word - 1)];
}

bool InTerrainSet(int symbol) {
    return symbol >= 0 && static_cast<std::size_t>(symbol) < terrainSymbolSet.symbols.size();
}

// Both bounds matter, since chart and set can differ in length. The pointer holds only until
// terrainDefList is resized or replaced.
const scenario::tecdefs_struct* ChartEntry(int symbol) {
    if (!InTerrainSet(symbol) || static_cast<std::size_t>(symbol) >= terrainDefList.size()) {
        return nullptr;
    }
    return &terrainDefList[static_cast<std::size_t>(symbol)];
}

const base_struct* StructureOf(const hextype_struct& h) {
    if (h.structureIndex < 0 ||
        static_cast<std::size_t>(h.structureIndex) >= structureList.size()) {
        return nullptr;
    }
    return &structureList[static_cast<std::size_t>(h.structureIndex)];
}

// The chart entries of the top terrain and of the specialized overlay, either may be null.
struct TerrainEntries {
    const scenario::tecdefs_struct* top;
    const scenario::tecdefs_struct* specialized;
};

TerrainEntries EntriesOf(int hex) {
    int slot = -1;
    return {ChartEntry(FindTopTerrain(hex)), ChartEntry(FindSpecializedLayer(hex, slot))};
}

}  // namespace

int FindTopTerrain(int hex) {
    const hextype_struct& h = HexAt(hex);
    // The highest word wins, with the base terrain as last resort. ChartEntry is tested first
    // because the category tests throw for an index outside the set.
    for (int word = 6; word >= 0; --word) {
        int s = Layer(h, word);
        if (ChartEntry(s) != nullptr && !IsTransitionSymbol(s) && !IsSpecializedTerrainSymbol(s)) {
            return s;
        }
    }
    return -1;
}

// Searches upwards, so the lowest specialized overlay wins. The slot is the word number 1 to 6,
// making its overlay index slot - 1; it is -1 when nothing is found. The symbol needs no chart
// entry.
int FindSpecializedLayer(int hex, int& slot) {
    slot = -1;
    if (hex < 0) {
        return -1;
    }
    const hextype_struct& h = HexAt(hex);
    for (int word = 1; word <= 6; ++word) {
        int s = Layer(h, word);
        if (InTerrainSet(s) && IsSpecializedTerrainSymbol(s)) {
            slot = word;
            return s;
        }
    }
    return -1;
}

int HexMoveCost(int hex) {
    // A structure's cost replaces the terrain's entirely, even when it is 0, and is not held to
    // highestMoveCost.
    if (const base_struct* structure = StructureOf(HexAt(hex))) {
        return structure->moveCost;
    }
    TerrainEntries e = EntriesOf(hex);
    if (e.top == nullptr) {
        return 0;
    }
    int cost = e.top->moveCost + (e.specialized != nullptr ? e.specialized->moveCost : 0);
    // The limit applies to the sum: 5 + 3 stays 8, while 5 + 4 gives 0.
    return cost > highestMoveCost ? 0 : cost;
}

int HexDefenceModifier(int hex) {
    const base_struct* structure = StructureOf(HexAt(hex));
    // Unlike the move cost, a structure's 0 does not override: the terrain values then count.
    if (structure != nullptr && structure->defenceModifier != 0) {
        return structure->defenceModifier;
    }
    TerrainEntries e = EntriesOf(hex);
    return (e.top != nullptr ? e.top->defenceModifier : 0) +
           (e.specialized != nullptr ? e.specialized->defenceModifier : 0);
}

int HexMoraleModifier(int hex) {
    int slot = -1;
    const scenario::tecdefs_struct* specialized = ChartEntry(FindSpecializedLayer(hex, slot));
    return specialized != nullptr ? specialized->moraleModifier : 0;
}

// An index outside the map gives 0 here instead of throwing. The map edge is tested before the
// terrain, so an edge hex gives 1 whatever its base.
int HexElevation(int hex) {
    if (hex < 0 || static_cast<std::size_t>(hex) >= hexList.size()) {
        return 0;
    }
    if (IsMapEdgeHex(hex)) {
        return 1;
    }
    int base = hexList[static_cast<std::size_t>(hex)].baseTerrain;
    if (base < 0 || static_cast<std::size_t>(base) >= terrainDefList.size()) {
        return 0;
    }
    return terrainDefList[static_cast<std::size_t>(base)].elevation;
}

// Reads only the overlays and the structure, not the base terrain; specialized overlays count too.
// A positive height outranks a negative one: overlays of -1 and 2 give "~2 m" and return 2.
int HexHeightText(int hex, std::string& text) {
    const hextype_struct& h = HexAt(hex);
    int high = 0;
    int low = 0;
    for (int word = 1; word <= 6; ++word) {
        int s = Layer(h, word);
        const scenario::tecdefs_struct* entry = ChartEntry(s);
        if (entry == nullptr || IsTransitionSymbol(s)) {
            continue;
        }
        high = std::max(high, entry->elevation);
        if (entry->elevation < 0) {
            low = entry->elevation;
        }
    }
    if (const base_struct* structure = StructureOf(h)) {
        high = std::max(high, structure->elevation);
    }
    if (high > 0) {
        static const char* const heights[] = {"~1 m", "~2 m", "~3 m", ">3 m"};
        // Keeps the index inside the four texts when a structure is higher: 6 becomes 4, shown as
        // ">3 m".
        high = std::min(high, highestHeight);
        text = heights[high - 1];
        return high;
    }
    if (low < 0) {
        text = "< Lvl";
        return -1;
    }
    text = "-";
    return 0;
}

}  // namespace cwr
