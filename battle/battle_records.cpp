/*
 * Holds the records of the battle in play and copies hexes and units aside for a later restore.
 * The two snapshots are separate, so code that changes both must save and restore both. There is
 * one backup of each: a second save overwrites the first, and a restore leaves the backup in
 * place.
 */
#include "battle/battle_records.h"

#include "battle/game_state.h"
#include "battle/hex_occupancy.h"
#include "battle/los_marks.h"
#include "battle/movement_range.h"
#include "battle/map_display.h"
#include "battle/saved_game.h"

namespace yrk {

std::vector<unit_struct> unitList;
std::vector<hextype_struct> hexList;
std::vector<btlgroups_struct> battleGroupList;
std::vector<base_struct> structureList;
std::vector<VPts_struct> objectiveList;
std::vector<tecdefs_struct> terrainDefList;
std::vector<mapText_struct> mapTextList;
std::vector<replay_info_struct> eventList;
std::vector<advMve_struct> advanceMoveList;
std::vector<unit_struct> unitListBackup;
std::vector<hextype_struct> hexListBackup;

void SaveHexSnapshot() {
    hexListBackup = hexList;
    SaveOccupancySnapshot();
}

void RestoreHexSnapshot() {
    hexList = hexListBackup;
    RestoreOccupancySnapshot();
    // Comes after hexList is replaced, so that the line-of-sight and search marks do not go on
    // describing the old list.
    RescanLosMarks();
    ForgetMarkedSearchHexes();
}

void SaveUnitSnapshot() {
    unitListBackup = unitList;
}

void RestoreUnitSnapshot() {
    unitList = unitListBackup;
}

void ClearBattleData() {
    ForgetBattleAsHandedOver();
    SelectedUnit = -1;
    markedHex = -1;
    mapDisplay.mapLoaded = 0;
    hexList.clear();
    unitList.clear();
    eventList.clear();
    battleGroupList.clear();
    RescanLosMarks();
    ForgetMarkedSearchHexes();
}

}  // namespace yrk
