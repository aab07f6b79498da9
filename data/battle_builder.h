#pragma once

#include <array>
#include <string>
#include <vector>

namespace stock {

// A sample battle described as data: places are fractions of the map's width and height, so
// that one description reads the same on any map size.
struct Place {
    double column = 0.5;
    double row = 0.5;
};

struct Feature {
    Place at;
    int radius = 1;
};

struct Village {
    Place at;
    std::string name;
    // A structure standing in the village ("Church", "Manor", ...), or "" for none.
    std::string structure;
};

struct TerrainPlan {
    std::vector<Feature> hills;
    std::vector<Feature> lakes;
    std::vector<Feature> marshes;
    std::vector<Feature> woods;
    std::vector<Feature> rocks;
    std::vector<Village> villages;
    // Each river or stream runs through its places in turn, from map edge to map edge.
    std::vector<std::vector<Place>> rivers;
    std::vector<std::vector<Place>> streams;
    std::vector<std::vector<Place>> roads;
    // Lines of caltrops: from, to.
    std::vector<std::array<Place, 2>> caltrops;
    std::string riverName;
    // Small copses and fields strewn at random over the map.
    int copses = 0;
    int farms = 0;
};

struct Troop {
    std::string symbol;
    int count = 1;
};

struct GroupPlan {
    std::string name;
    // 1 Attack, 2 Defend, 3 Reserve.
    int disposition = 1;
    int breakPoint = 30;
    std::string icon = "default.bmp";
    std::string leaderName;
    std::string leaderSymbol = "Leader Captain";
    // A personality symbol by name ("!..."), or "".
    std::string personality;
    // Where the group stands: its row, and how many columns behind its side's front line.
    double row = 0.5;
    int depth = 0;
    // Turn of arrival; a group arriving after turn 1 enters at its side's map edge.
    int arrivalTurn = 1;
    std::vector<Troop> troops;
};

struct ArmyPlan {
    std::string faction;
    int colourStyle = 0;
    // The column of the army's front line.
    double front = 0.3;
    std::vector<GroupPlan> groups;
};

struct BattlePlan {
    std::string fileName;
    std::string battleName;
    std::string icon;
    int columns = 32;
    int rows = 18;
    int maxTurns = 30;
    int initiativeSide = 1;
    int weather = 0;
    unsigned seed = 1;
    TerrainPlan terrain;
    // The terrain objective stands in this village (by name).
    std::string objectiveVillage;
    std::string objectiveName;
    int objectivePoints = 50;
    std::array<ArmyPlan, 2> armies;
    std::vector<std::string> history;
};

// Builds the battle in the editor's battle (a new map of the stock sets, which must be loaded,
// with the chart in place) and saves it as "scenarios/" + the file name; false when the save
// fails.
bool BuildAndSaveBattle(const BattlePlan& plan);

}  // namespace stock
