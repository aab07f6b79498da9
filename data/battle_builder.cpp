/*
 * Builds a sample battle from its plan in the shared cwr state and saves it as a scenario.
 * BuildAndSaveBattle fixes the order: the header sets the map size, the new map and its terrain
 * follow, and the painted villages give the objective its hex before the armies deploy.
 */
#include "data/battle_builder.h"

#include "data/battle_steps.h"
#include "data/terrain_set.h"
#include "data/unit_set.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/new_map.h"
#include "scenario/scenario_file.h"

#include <stdexcept>

namespace stock {

namespace {

constexpr int objectiveMarker = 9;

void SetHeader(const BattlePlan& plan) {
    cwr::terrainSetName = stockTerrainSetName;
    cwr::unitSetName = stockUnitSetName;
    cwr::battleName = plan.battleName;
    cwr::battleIcon = plan.icon;
    cwr::maxTurns = plan.maxTurns;
    cwr::initiativeSide = plan.initiativeSide;
    cwr::weatherCode = plan.weather;
    cwr::leaderReplacement = {1, 1};
    cwr::mapColumns = plan.columns;
    cwr::mapRows = plan.rows;
    for (int side = 0; side < 2; ++side) {
        cwr::factionName[static_cast<std::size_t>(side)] =
            plan.armies[static_cast<std::size_t>(side)].faction;
        cwr::factionColourIndex[static_cast<std::size_t>(side)] =
            plan.armies[static_cast<std::size_t>(side)].colourStyle;
    }
    // Writes every history line, blank where the plan has no text, so nothing from an earlier
    // battle remains. Plan lines beyond historyLineCount are dropped.
    for (int line = 0; line < cwr::historyLineCount; ++line) {
        cwr::SetHistoryLine(line, static_cast<std::size_t>(line) < plan.history.size()
                                      ? plan.history[static_cast<std::size_t>(line)]
                                      : std::string());
    }
}

void PlaceObjective(const BattlePlan& plan, const std::map<std::string, int>& villages) {
    auto found = villages.find(plan.objectiveVillage);
    if (found == villages.end()) {
        throw std::invalid_argument("objective village missing: " + plan.objectiveVillage);
    }
    cwr::VPts_struct objective;
    objective.hexIndex = found->second;
    objective.name = plan.objectiveName;
    objective.markerSymbol = objectiveMarker;
    objective.points = plan.objectivePoints;
    cwr::objectiveList.push_back(objective);
    // Index 0 is right only while objectiveList was empty before the push above.
    cwr::hexList.at(static_cast<std::size_t>(found->second)).objectiveIndex = 0;
}

}  // namespace

// False comes only from the save. A missing objective village or a lack of room for a unit leaves
// by exception, with the shared state already changed.
bool BuildAndSaveBattle(const BattlePlan& plan) {
    SetHeader(plan);
    platform::SeedRandom(plan.seed);
    cwr::InitNewMap();
    // The platform generator and this one both start from the plan's seed, so their draws repeat
    // when the same plan is built again.
    MapRandom random(plan.seed);
    std::map<std::string, int> villages = PaintTerrain(plan.terrain, random);
    PlaceObjective(plan, villages);
    DeployArmies(plan);
    cwr::ZoomLevel = 1;
    cwr::ViewOrigin = 0;
    cwr::scenarioPath = platform::ProgramPath("scenarios/" + plan.fileName);
    return cwr::SaveScenarioFile() == 1;
}

}  // namespace stock
