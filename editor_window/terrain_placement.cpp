/*
 * Changes the terrain words of the map's hexes: single placements, layer removal and reordering,
 * area fill, and whole-map border, grass and variant passes. A placement takes
 * CurrentTerrainSymbol and terrainPlaceMode from the shared state, finds a layer for the symbol's
 * group and writes it through SetTerrainLayer. A hex has one base terrain and six overlay layers,
 * where a negative value means an empty layer. The fill first works out its region from group
 * keys, then writes random variants and asks whether to keep them.
 */
#include "editor_window/terrain_placement.h"

#include "editor_window/editor_state.h"
#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/editor_hex_geometry.h"
#include "scenario/editor_services.h"
#include "scenario/editor_utilities.h"
#include "scenario/symbol_names.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"
#include "scenario/terrain_hex_effects.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace cwr {

int terrainPlaceMode;  // put by StartEditorState

namespace {

// PlaceRandomGrass leaves hexes with these base terrains bare.
constexpr std::array<int, 5> noGrassBaseTerrains{6, 89, 94, 61, 110};
constexpr std::array<int, 5> grassSymbols{143, 152, 153, 154, 155};

// Tests the list's size as well as hexCount, because a hex number must be valid for both before
// the list is indexed.
bool OnMap(int hex) {
    return hex >= 0 && hex < hexCount && hex < static_cast<int>(hexList.size());
}

// Word 0 is the base terrain, words 1..6 the overlay layers.
int& Word(hextype_struct& hex, int word) {
    return word == 0 ? hex.baseTerrain : hex.overlay.at(static_cast<std::size_t>(word - 1));
}

hextype_struct& HexAt(int hex) {
    return hexList.at(static_cast<std::size_t>(hex));
}

// Gives the highest filled layer, counted from 1, or 0 when all are empty. Empty layers may lie
// below it.
int TopOverlayLayer(const hextype_struct& hex) {
    for (int layer = 6; layer >= 1; --layer) {
        if (hex.overlay[static_cast<std::size_t>(layer - 1)] >= 0) {
            return layer;
        }
    }
    return 0;
}

std::vector<int> GroupOf(int symbol) {
    std::vector<int> group;
    if (InTerrainSet(symbol)) {
        FindTerrainVariants(symbol, group);
    }
    return group;
}

// Group keys of every terrain symbol: the first member of its group in display order.
class GroupKeys {
public:
    GroupKeys() {
        std::map<std::string, int> firstOfGroup;
        for (int symbol : terrainDisplayOrder) {
            if (InTerrainSet(symbol)) {
                // try_emplace keeps the first entry, so the earliest symbol in display order
                // becomes the key of all names sharing its first four characters.
                firstOfGroup.try_emplace(GroupName(symbol), symbol);
            }
        }
        m_keys.resize(terrainSymbolSet.symbols.size());
        for (std::size_t s = 0; s < m_keys.size(); ++s) {
            auto found = firstOfGroup.find(GroupName(static_cast<int>(s)));
            // A group with no member in the display order has no common key; its symbols stand for
            // themselves.
            m_keys[s] = found == firstOfGroup.end() ? static_cast<int>(s) : found->second;
        }
    }

    // A word's key; an empty word, or one outside the set, counts as 0.
    long long of(int symbol) const {
        return InTerrainSet(symbol) ? std::max(m_keys[static_cast<std::size_t>(symbol)], 0) : 0;
    }

private:
    static std::string GroupName(int symbol) {
        return terrainSymbolSet.symbols[static_cast<std::size_t>(symbol)].name.substr(0, 4);
    }

    std::vector<int> m_keys;
};

// Corners and side columns are settled first. For the columns between, a row that is not the top
// is taken to be the bottom, so only edge hexes may be passed. Row 0 gives 162 in column 0 and 114
// in column 1.
int BorderSymbol(int row, int column) {
    bool odd = column % 2 == 1;
    bool top = row == 0;
    bool bottom = row == mapRows - 1;
    if (column == 0) {
        return top ? 162 : bottom ? 161 : 21;
    }
    if (column == mapColumns - 1) {
        if (top) {
            return odd ? 209 : 210;
        }
        return bottom ? (odd ? 208 : 211) : 206;
    }
    if (top) {
        return odd ? 114 : 205;
    }
    return odd ? 207 : 204;
}

}  // namespace

bool InTerrainSet(int symbol) {
    return symbol >= 0 && symbol < static_cast<int>(terrainSymbolSet.symbols.size());
}

bool PlacePrimaryTerrain(int hex) {
    if (!OnMap(hex) || !InTerrainSet(CurrentTerrainSymbol)) {
        return false;
    }
    // The drawn variant also becomes the current symbol, so repeated clicks move about within the
    // group. The scenario is marked as modified only if the hex really changes.
    CurrentTerrainSymbol = RandomTerrainVariant(CurrentTerrainSymbol);
    int& base = HexAt(hex).baseTerrain;
    if (base != CurrentTerrainSymbol) {
        base = CurrentTerrainSymbol;
        SetScenarioModified(1);
    }
    return true;
}

bool PlaceSecondaryTerrain(int hex, bool refuseDuplicates) {
    if (!OnMap(hex)) {
        return false;
    }
    if (terrainPlaceMode <= 0) {
        terrainPlaceMode = 3;
    }
    std::vector<int> group = GroupOf(CurrentTerrainSymbol);
    if (group.empty()) {
        return false;
    }
    int slot = -1;
    // A hex that already has a specialized layer gets the new specialized symbol in that same
    // layer, whatever the place mode.
    if (IsSpecializedTerrainSymbol(CurrentTerrainSymbol) && FindSpecializedLayer(hex, slot) >= 0) {
        return SetTerrainLayer(hex, slot, CurrentTerrainSymbol, refuseDuplicates);
    }
    int size = static_cast<int>(group.size());
    switch (terrainPlaceMode) {
        case 1: {
            TerrainLayerSlot found = FindTerrainLayerSlot(hex, group, false);
            // Moves on to the next variant and wraps at the end: in a group of three, position 2
            // leads back to 0. A hex without a member has position -1 and so starts at 0.
            int next = found.position + 1 >= size ? 0 : found.position + 1;
            return SetTerrainLayer(hex, found.slot, group[static_cast<std::size_t>(next)],
                                   refuseDuplicates);
        }
        case 2: {
            TerrainLayerSlot found = FindTerrainLayerSlot(hex, group, false);
            int drawn = platform::RandomBelow(platform::RandomStream::Crt, size);
            return SetTerrainLayer(hex, found.slot, group[static_cast<std::size_t>(drawn)],
                                   refuseDuplicates);
        }
        case 3:
            // Selected mode does not replace a variant of the same group; it takes the first empty
            // layer.
            return SetTerrainLayer(hex, FindTerrainLayerSlot(hex, group, true).slot,
                                   CurrentTerrainSymbol, refuseDuplicates);
        default:
            return false;
    }
}

// Looks for a layer holding a member of the group, unless in selected mode, and then for the
// lowest empty one. Position is the member's index in the group, or -1 if none was found.
TerrainLayerSlot FindTerrainLayerSlot(int hex, const std::vector<int>& group, bool selectedMode) {
    const hextype_struct& cell = HexAt(hex);
    if (!selectedMode) {
        for (int layer = 1; layer <= 6; ++layer) {
            int symbol = cell.overlay[static_cast<std::size_t>(layer - 1)];
            auto member = std::find(group.begin(), group.end(), symbol);
            if (member != group.end()) {
                return {layer, static_cast<int>(member - group.begin())};
            }
        }
    }
    for (int layer = 1; layer <= 6; ++layer) {
        if (cell.overlay[static_cast<std::size_t>(layer - 1)] < 0) {
            return {layer, -1};
        }
    }
    // With all six layers filled, the top one is given and will be overwritten.
    return {6, -1};
}

bool SetTerrainLayer(int hex, int slot, int symbol, bool refuseDuplicates) {
    hextype_struct& cell = HexAt(hex);
    if (refuseDuplicates) {
        // The check covers the base terrain and all six layers, including the one about to be
        // written.
        for (int word = 0; word <= 6; ++word) {
            if (Word(cell, word) == symbol) {
                return false;
            }
        }
    }
    if (Word(cell, slot) != symbol) {
        Word(cell, slot) = symbol;
        SetScenarioModified(1);
    }
    // Also true when the layer already held the symbol; false means only that a duplicate was
    // refused.
    return true;
}

bool RemoveTopTerrainLayer(int hex) {
    if (!OnMap(hex)) {
        return false;
    }
    hextype_struct& cell = HexAt(hex);
    if (int top = TopOverlayLayer(cell); top > 0) {
        Word(cell, top) = -1;
    }
    // A hex without overlays counts as done too; false is kept for a hex outside the map.
    return true;
}

bool PushTerrainLayers(int hex) {
    if (!OnMap(hex)) {
        return false;
    }
    hextype_struct& cell = HexAt(hex);
    int top = TopOverlayLayer(cell);
    if (top == 0) {
        return false;
    }
    // Moves the top layer to the bottom and the ones below it up by one. With top at 3, layers 10,
    // 20, 30 become 30, 10, 20.
    std::rotate(cell.overlay.begin(), cell.overlay.begin() + (top - 1), cell.overlay.begin() + top);
    return true;
}

// Spreads from the hex over connected hexes with an equal key, and returns them in ascending
// order, the start included.
std::vector<int> TerrainFillRegion(int hex, int layer) {
    if (!OnMap(hex) || mapColumns <= 0) {
        return {};
    }
    GroupKeys groups;
    std::vector<long long> keys(hexList.size());
    for (std::size_t i = 0; i < hexList.size(); ++i) {
        const hextype_struct& cell = hexList[i];
        long long key = groups.of(cell.baseTerrain);
        // For layer 1 the overlays count as well. Since the keys are added up, the order of the
        // layers does not matter: overlays keyed 7 and 9 match 9 and 7.
        if (layer == 1) {
            for (int symbol : cell.overlay) {
                key += groups.of(symbol);
            }
        }
        keys[i] = key;
    }
    const long long wanted = keys[static_cast<std::size_t>(hex)];
    const int count = std::min(hexCount, static_cast<int>(hexList.size()));
    std::vector<char> inRegion(static_cast<std::size_t>(count), 0);
    std::vector<int> pending{hex};
    inRegion[static_cast<std::size_t>(hex)] = 1;
    while (!pending.empty()) {
        int h = pending.back();
        pending.pop_back();
        int column = h % mapColumns;
        int row = h / mapColumns;
        const std::array<std::array<int, 2>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dc, dr] : steps) {
            int c = column + dc;
            int r = row + dr;
            // Column and row are tested separately, so the spread cannot wrap around the map's
            // side. With ten columns, the step right from hex 9 would otherwise reach hex 10, the
            // start of the next row.
            if (c < 0 || c >= mapColumns || r < 0 || r >= mapRows) {
                continue;
            }
            int next = r * mapColumns + c;
            if (next < count && inRegion[static_cast<std::size_t>(next)] == 0 &&
                keys[static_cast<std::size_t>(next)] == wanted) {
                // Marked when queued and not when visited, so that no hex is queued twice.
                inRegion[static_cast<std::size_t>(next)] = 1;
                pending.push_back(next);
            }
        }
    }
    std::vector<int> region;
    for (int h = 0; h < count; ++h) {
        if (inRegion[static_cast<std::size_t>(h)] != 0) {
            region.push_back(h);
        }
    }
    return region;
}

void FloodFillTerrain(int hex, int layer, const std::function<void()>& redraw) {
    if (!OnMap(hex) || !InTerrainSet(CurrentTerrainSymbol)) {
        return;
    }
    EditorServices& services = Services();
    services.setBusyCursor(true);
    // The whole layer is saved before the fill, both for putting it back and for telling whether
    // anything changed.
    std::vector<int> saved(hexList.size());
    for (std::size_t i = 0; i < hexList.size(); ++i) {
        saved[i] = Word(hexList[i], layer);
    }
    // The region is worked out once, before the first write, so the new symbols cannot affect
    // which hexes belong to it.
    for (int h : TerrainFillRegion(hex, layer)) {
        CurrentTerrainSymbol = RandomTerrainVariant(CurrentTerrainSymbol);
        Word(HexAt(h), layer) = CurrentTerrainSymbol;
    }
    // Drawn before the question, so that the user judges the result on the map. The function must
    // not be empty, as calling an empty std::function throws.
    redraw();
    // An answer of 7 puts the saved layer back; any other answer keeps the fill.
    if (ShowMessageBox("Terrain Fill", "Keep Terrain Fill Changes?", 2) == 7) {
        for (std::size_t i = 0; i < hexList.size(); ++i) {
            Word(hexList[i], layer) = saved[i];
        }
        redraw();
    } else {
        for (std::size_t i = 0; i < hexList.size(); ++i) {
            // One real difference is enough to mark the scenario. A fill that drew the same
            // variants as before leaves it unmarked.
            if (Word(hexList[i], layer) != saved[i]) {
                SetScenarioModified(1);
                break;
            }
        }
    }
    services.setBusyCursor(false);
}

void AddMapBorder() {
    const int count = std::min(hexCount, static_cast<int>(hexList.size()));
    for (int hex = 0; hex < count; ++hex) {
        if (!IsMapEdgeHex(hex)) {
            continue;
        }
        // Leaves its result in currentHexRow and currentHexColumn, which the next line reads.
        HexToRowColumn(hex);
        const int border = BorderSymbol(currentHexRow, currentHexColumn);
        if (!InTerrainSet(border)) {
            continue;  // a set without this edge symbol keeps the hex as it is
        }
        hextype_struct& cell = HexAt(hex);
        cell.baseTerrain = border;
        cell.overlay.fill(-1);
    }
}

void PlaceRandomGrass() {
    // Only grass symbols the loaded set has are drawn from; without any, the map stays as it is.
    std::vector<int> grasses;
    for (int symbol : grassSymbols) {
        if (InTerrainSet(symbol)) {
            grasses.push_back(symbol);
        }
    }
    if (grasses.empty()) {
        return;
    }
    const int count = std::min(hexCount, static_cast<int>(hexList.size()));
    for (int hex = 0; hex < count; ++hex) {
        hextype_struct& cell = HexAt(hex);
        // Hexes at the edge or with any overlay are skipped, so the write to the first layer below
        // never replaces a symbol.
        if (IsMapEdgeHex(hex) || TopOverlayLayer(cell) != 0 ||
            std::find(noGrassBaseTerrains.begin(), noGrassBaseTerrains.end(), cell.baseTerrain) !=
                noGrassBaseTerrains.end()) {
            continue;
        }
        // Of the draws 0 to 99, those from 51 up pass, so about 49 in 100 of the suitable hexes
        // get grass.
        if (platform::RandomBelow(platform::RandomStream::Crt, 100) > 50) {
            cell.overlay[0] = grasses[static_cast<std::size_t>(platform::RandomBelow(
                platform::RandomStream::Crt, static_cast<int>(grasses.size())))];
        }
    }
}

void RandomizePrimaryTerrain() {
    const int count = std::min(hexCount, static_cast<int>(hexList.size()));
    bool changed = false;
    for (int hex = 0; hex < count; ++hex) {
        hextype_struct& cell = HexAt(hex);
        // A base terrain the loaded set lacks is kept: it has no group to draw from.
        if (!IsMapEdgeHex(hex) &&
            cell.baseTerrain < static_cast<int>(terrainSymbolSet.symbols.size())) {
            const int variant = RandomTerrainVariant(cell.baseTerrain);
            // Once true it stays true, and the scenario is marked a single time after the loop,
            // not at each hex.
            changed = changed || variant != cell.baseTerrain;
            cell.baseTerrain = variant;
        }
    }
    if (changed) {
        SetScenarioModified(1);
    }
}

}  // namespace cwr
