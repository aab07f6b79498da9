/*
 * Holds the battle's record lists as globals and keeps backup copies of units and hexes for trying
 * something out and going back.
 */
#include "battle/state/battle_records.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_occupancy.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"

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

namespace {
// The computer's last advance plan and the snapshot of the last trial.
const ForgottenWithBattle forgetPlanAndSnapshot{[] {
    advanceMoveList.clear();
    unitListBackup.clear();
    hexListBackup.clear();
}};
}  // namespace

// Hexes and occupancy are saved together, so both copies show the same moment.
void SaveHexSnapshot() {
    hexListBackup = hexList;
    SaveOccupancySnapshot();
}

void SaveUnitSnapshot() {
    unitListBackup = unitList;
}

// Copies rather than moves, so one snapshot can be restored repeatedly. Without an earlier
// SaveUnitSnapshot it empties unitList.
void RestoreUnitSnapshot() {
    unitList = unitListBackup;
}

}  // namespace yrk
