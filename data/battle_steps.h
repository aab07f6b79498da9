#pragma once

#include "data/battle_builder.h"
#include "data/battle_map.h"

#include <map>
#include <string>

namespace stock {

// The steps of building a sample battle, on the editor's battle.

// The hex at a place, kept off the map's edge.
int HexOfPlace(Place p);

// Ground, water, hills, woods, rivers, roads, villages with their structures and names, then the
// border, shores and grass. Returns the centre hex of each village by name.
std::map<std::string, int> PaintTerrain(const TerrainPlan& plan, MapRandom& random);

// Adds a structure of the stock set's symbol on the hex; its index.
int AddStructure(int hex, const std::string& symbolText, const std::string& name, int side,
                 int supplyLevel, int moveCost, int defence, int elevation);

// Both armies: battle groups, units on free passable hexes, stakes, reinforcement markers,
// a supply depot behind each army.
void DeployArmies(const BattlePlan& plan);

}  // namespace stock
