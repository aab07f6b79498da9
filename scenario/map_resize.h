#pragma once

#include <vector>

namespace cwr {

struct hextype_struct;

// The new map of a resize, built here before it replaces hexList; empty between resizes.
extern std::vector<hextype_struct> resizeHexList;

// Base terrain of a blank hex and of the map's edge ring.
inline constexpr int BlankTerrain = 4;
inline constexpr int EdgeTerrain = 13;

// The edges of the map: 1 top row, 2 bottom row, 3 left column, 4 right column.
enum MapEdge { TopEdge = 1, BottomEdge = 2, LeftEdge = 3, RightEdge = 4 };

// Words 0..13 of a hex; the display highlight is not carried.
void CopyHexRecord(const std::vector<hextype_struct>& source, int sourceIndex,
                   std::vector<hextype_struct>& target, int targetIndex);
// Base terrain BlankTerrain and -1 in every other word.
void InitBlankHex(std::vector<hextype_struct>& list, int index);

// Deletes every unit, structure and objective standing on the hex.
void ClearHexItems(int hex);
void ClearEdgeItems(MapEdge edge);

// Each adds one row or two columns at an edge; everything placed on the map keeps its hex.
void AddTopRow();
void AddBottomRow();
void AddLeftColumns();
void AddRightColumns();
// Each trims one row or two columns; the items of the removed hexes are deleted (for the top,
// bottom and left edges also those of the hexes that become the new edge).
void TrimTopRow();
void TrimBottomRow();
void TrimLeftColumns();
void TrimRightColumns();

// The edge ring gets EdgeTerrain without overlays; inner hexes without a base terrain or with
// EdgeTerrain get BlankTerrain, and their overlays of symbol 0 become -1.
void NormalizeMapBorder();

// Objective 0 moves to the first hex that names an objective, when that differs.
void ResyncTerrainObjective();

}  // namespace cwr
