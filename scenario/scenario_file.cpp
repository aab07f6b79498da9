#include "scenario/scenario_file.h"

#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/editor_services.h"
#include "scenario/record_operations.h"
#include "scenario/scenario_file_validation.h"
#include "scenario/terrain_effects_chart.h"

#include <array>
#include <utility>
#include <vector>

namespace cwr {

namespace {

// The battle as a version-305 file with the save count and the view written as 0.
std::vector<std::uint8_t> BytesLessCountAndView(EditorBattle battle) {
    battle.saveCount = 0;
    battle.ViewOrigin = 0;
    battle.ZoomLevel = 0;
    scenario::BinaryWriter out;
    WriteScenario(battle, out);
    return out.bytes();
}

}  // namespace

std::vector<std::uint8_t> ContentBytes(const EditorBattle& battle) {
    EditorBattle saved = battle;
    SortUnitsOf(saved);
    return BytesLessCountAndView(std::move(saved));
}

int SaveScenarioFile() {
    SortUnits();
    EditorServices& services = Services();
    std::string fault;
    if (!BattleReferencesValid(currentBattle, &fault) ||
        !(fault = LateArrivalFault(currentBattle)).empty()) {
        // A file the readers would refuse is not written; the previous one stays.
        services.showMessageBox("Warning", "Could not save the battle.\n" + fault, 1);
        return 0;
    }
    services.setBusyCursor(true);
    ++saveCount;
    scenario::BinaryWriter out;
    WriteScenario(currentBattle, out);
    if (!out.textFault().empty()) {
        services.setBusyCursor(false);
        --saveCount;
        services.showMessageBox("Warning", "Could not save the battle.\n" + out.textFault(), 1);
        return 0;
    }
    const bool saved = out.saveTo(scenarioPath);
    services.setBusyCursor(false);
    if (!saved) {
        --saveCount;
        services.showMessageBox(
            "Warning", platform::SaveFailureMessage("Could not open file for save.", scenarioPath),
            1);
        return 0;
    }
    for (scenario::tecdefs_struct& entry : terrainDefList) {
        if (entry.moveCost > 8) {
            entry.moveCost = 0;
        }
    }
    return 1;
}

int LoadScenarioFile(std::vector<std::uint8_t>* fileContent) {
    EditorServices& services = Services();
    selectedHex = -1;
    const std::vector<scenario::tecdefs_struct> chartBefore = terrainDefList;
    const bool keptBefore = currentBattle.entriesOfAnotherSet;
    services.showProgressBar(10);
    scenario::BinaryReader in;
    std::optional<EditorBattle> battle;
    std::string fault;
    if (in.open(scenarioPath, largestScenarioFileBytes)) {
        services.setBusyCursor(true);
        const scenario::BinaryReader file = in;
        const std::array<int, markerSymbolTableSize> markers = MarkerSymbolTable;
        battle = ReadScenario(in, terrainDefList, MarkerSymbolTable, &fault);
        if (battle && fileContent != nullptr) {
            // The file's own entries, with no chart beneath them, and its units in its order.
            scenario::BinaryReader own = file;
            const std::optional<EditorBattle> alone = ReadScenario(own, {}, markers);
            *fileContent = alone ? BytesLessCountAndView(*alone) : std::vector<std::uint8_t>();
        }
        if (battle) {
            // The battle's entries lie over the chart of its own terrain set, or over nothing
            // when that set has none: never over another battle's entries.
            const std::string openSet = terrainSetName;
            terrainSetName = battle->terrainSetName;
            services.setBusyCursor(false);
            const bool chart = LoadTecFile();
            services.setBusyCursor(true);
            terrainSetName = openSet;
            in = file;
            battle =
                ReadScenario(in, chart ? terrainDefList : std::vector<scenario::tecdefs_struct>(),
                             MarkerSymbolTable, &fault);
            if (battle) {
                // Without a chart of its set the battle's entries are no chart of that set.
                battle->entriesOfAnotherSet = !chart;
            }
        }
        services.setBusyCursor(false);
    }
    if (!battle) {
        terrainDefList = chartBefore;
        currentBattle.entriesOfAnotherSet = keptBefore;
        services.showMessageBox(
            "Warning", "Could not open scenario." + (fault.empty() ? "" : "\n" + fault), 1);
        return 0;
    }
    currentBattle = std::move(*battle);
    return 1;
}

}  // namespace cwr
