#pragma once

#include <functional>
#include <vector>

namespace cwr {

// Whether the symbol is one of the terrain set's.
bool InTerrainSet(int symbol);

// The terrain palette's place mode: 1 Cycle, 2 Random, 3 Selected, 4 Fill (0 or below counts
// as Selected).
extern int terrainPlaceMode;

// An overlay layer (1..6) and the position in the group of the member found there, or -1.
struct TerrainLayerSlot {
    int slot;
    int position;
};

// Base placement: a random variant of the current symbol's group on word 0. False for a hex
// outside the map or a current symbol outside the terrain set.
bool PlacePrimaryTerrain(int hex);
// Overlay placement by the place mode; refuseDuplicates while the palette shows and does not
// allow duplicates. False when nothing was stored.
bool PlaceSecondaryTerrain(int hex, bool refuseDuplicates);
TerrainLayerSlot FindTerrainLayerSlot(int hex, const std::vector<int>& group, bool selectedMode);
// Stores a symbol in an overlay layer; false for a refused duplicate.
bool SetTerrainLayer(int hex, int slot, int symbol, bool refuseDuplicates);
// Clears the highest non-empty overlay layer; false for a hex outside the map.
bool RemoveTopTerrainLayer(int hex);
// Moves the top overlay layer to layer 1 and the layers below it up one; false without
// overlays.
bool PushTerrainLayers(int hex);
// The hexes of the fill region from a hex, in index order: connected through the next column
// or row over hexes of the same key (the base's group; for layer 1 also every overlay's group).
std::vector<int> TerrainFillRegion(int hex, int layer);
// Fills the region with random variants of the current symbol, redraws, and asks whether to
// keep the fill; No restores the filled word of every hex.
void FloodFillTerrain(int hex, int layer, const std::function<void()>& redraw);
// The fixed border symbols on the edge hexes' base terrain, their overlays cleared.
void AddMapBorder();
// Random grass in layer 1 of about half the inner hexes without overlays.
void PlaceRandomGrass();
// Every inner hex's base terrain becomes a random variant of its group.
void RandomizePrimaryTerrain();

}  // namespace cwr
