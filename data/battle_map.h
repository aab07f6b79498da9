#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace stock {

// Building the map of a sample battle in the editor's battle (cwr globals): hex arithmetic on
// the map of mapColumns x mapRows (odd columns half a hex lower) and terrain placement.

using MapRandom = std::mt19937;

// -1 outside the map.
int HexAt(int column, int row);
int ColumnOf(int hex);
int RowOf(int hex);
// The neighbour across a side (0 N .. 5 NW); -1 off the map.
int Neighbour(int hex, int side);
// The side of a towards its neighbour b; -1 when they are not neighbours.
int SideTowards(int a, int b);
int HexDistance(int a, int b);
bool IsEdge(int hex);

// Puts the symbol into the hex's first empty overlay layer; false when it is already there or
// all six are full.
bool AddOverlay(int hex, int symbol);
bool HasOverlay(int hex, int symbol);
bool HasAnyOverlay(int hex);

// Every hex within radius of centre (the centre itself at distance 0).
void ForEachWithin(int centre, int radius, const std::function<void(int hex, int distance)>& f);

// A walk of neighbouring hexes from one hex to another that wanders by the given share of its
// steps; both ends included.
std::vector<int> WanderingPath(int from, int to, double wander, MapRandom& random);

// Linear pieces of a group ("Road", "River", ...) along a path: each hex gets the pieces towards
// the hexes before and after it; the first and last hexes run out to the map edge when they
// stand on it.
void LayLinear(std::string_view group, const std::vector<int>& path);

// The map's border symbols on every edge hex (overlays cleared).
void PlaceMapBorder();
// Grass on about half of the interior hexes without overlays whose base takes grass.
void PlaceGrass(MapRandom& random);
// Shore pieces on land hexes along the sides that face deep water.
void PlaceShores();

}  // namespace stock
