#pragma once

#include "battle/state/battle_records.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace scenario {
class BinaryReader;
}

namespace yrk {

// The oldest scenario version the game reads; older files are the editor's to convert.
inline constexpr int oldestGameScenarioVersion = 302;

// A scenario file as the game reads it, held apart from the battle until it is committed.
struct ScenarioContents {
    int stamp = 0;                // the file's ScenarioStamp, set by the loader
    int contentStamp = 0;         // its ScenarioContentStamp, set by the loader
    std::size_t viewWordsAt = 0;  // where ViewOrigin stands in the file
    int version = 0;
    std::string battleName;
    std::string battleIcon;
    int maxTurns = 0;
    int initiativeSide = 0;
    int weatherCode = 0;
    std::array<std::string, 2> factionName;
    std::array<std::string, 100> historyText;
    std::vector<unit_struct> unitList;
    std::vector<base_struct> structureList;
    std::vector<VPts_struct> objectiveList;
    std::string terrainSetName;
    std::string unitSetName;
    int mapColumns = 0;
    int mapRows = 0;
    std::vector<hextype_struct> hexList;
    std::vector<mapText_struct> mapTextList;
    int ViewOrigin = 0;
    int ZoomLevel = 0;
    std::vector<tecdefs_struct> terrainDefList;
    std::array<int, 2> factionColourIndex{};  // West, East
    std::vector<btlgroups_struct> battleGroupList;
};

enum class ScenarioRead { Ok, TooOld, Refused };

// Reads a whole scenario file of version 302 or later into contents: every field in file
// order as stored, a caltropsSymbol of 0 as -1, a unit's strength and ammunition corrected as
// the editor corrects them, a view origin off the map as 0, and every unit named by its hex.
// Refused when the file ends early or holds a count or map size out of range, or when the
// shared scenario checks find a fault (whose sentence goes to fault when given), so that the
// game opens the files the editor opens; TooOld below 302.
ScenarioRead ReadGameScenario(scenario::BinaryReader& in, ScenarioContents& contents,
                              std::string* fault = nullptr);

}  // namespace yrk
