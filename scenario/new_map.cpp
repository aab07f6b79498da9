#include "scenario/new_map.h"

#include "platform/core/random.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/record_operations.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_effects_chart.h"

#include <array>

namespace cwr {

namespace {

// The base terrains a new map is strewn with, drawn one per hex.
constexpr std::array<int, 5> newMapBaseTerrains{0, 51, 67, 4, 78};

// A symbol the loaded terrain set lacks is drawn as symbol 0.
int HeldTerrainSymbol(int symbol) {
    return symbol < static_cast<int>(terrainSymbolSet.symbols.size()) ? symbol : 0;
}

}  // namespace

void InitNewMap() {
    hexCount = mapColumns * mapRows;
    UpdateCellMetrics();
    AllocateHexes(hexCount);
    for (hextype_struct& hex : hexList) {
        const int draw = platform::RandomBelow(platform::RandomStream::Crt,
                                               static_cast<int>(newMapBaseTerrains.size()));
        hex = EmptyHex(HeldTerrainSymbol(newMapBaseTerrains[static_cast<std::size_t>(draw)]));
    }
    mapTextList.clear();
    ViewOrigin = 0;
    ZoomLevel = 0;
    battleGroupList.clear();
    objectiveList.clear();
    for (const char* name : {"Main", "Left", "Center", "Right"}) {
        AddBattleGroup(name, 1);
        AddBattleGroup(name, 2);
    }
    unitList.clear();
    structureList.clear();
    MarkerSymbolTable.fill(-1);
    // Entries left from the battle before are no chart of this set.
    currentBattle.entriesOfAnotherSet = !LoadTecFile();
    Services().markerSymbolDefaults();
    saveCount = 0;
}

}  // namespace cwr
