#pragma once

#include "battle/rules/movement_range.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "platform/core/random.h"

#include <array>
#include <vector>

namespace yrk {

// A look at the battle: what a player only looks at (a selection's previews and availability
// searches, a hover preview, a report) runs while one is alive. Its draws come from copies of the
// battle's generators, and when it ends the battle is put back as it was: the units with their
// target lists and marks, the hexes with their search marks, the groups with their figures, the
// objectives, the victory points, the last combat record and the advance plan.
class BattleLook {
public:
    BattleLook();
    ~BattleLook();
    BattleLook(const BattleLook&) = delete;
    BattleLook& operator=(const BattleLook&) = delete;

    // True while a look is alive: what runs then is no play.
    static bool InProgress();

private:
    // The groups without their icons, which no look changes and which are most of a copy.
    static std::vector<btlgroups_struct> GroupsLessIcons();

    platform::RandomTrialScope m_crt{platform::RandomStream::Crt};
    platform::RandomTrialScope m_library{platform::RandomStream::Library};
    std::vector<unit_struct> m_units = unitList;
    std::vector<hextype_struct> m_hexes = hexList;
    SearchMarksState m_searches = TakeSearchMarksState();
    std::vector<btlgroups_struct> m_groups = GroupsLessIcons();
    std::vector<VPts_struct> m_objectives = objectiveList;
    std::vector<advMve_struct> m_advance = advanceMoveList;
    std::vector<int> m_losHexes = mapDisplay.losHexes;
    combatData_struct m_combat = combatData;
    std::array<int, 3> m_points = victoryPoints;
    std::array<int, 6> m_neighbours = neighbourHexes;
    int m_selected = SelectedUnit;
    int m_marked = markedHex;
    int m_hoverTarget = hoverTargetHex;
    int m_advanceTarget = advanceTargetHex;
    int m_hexRow = currentHexRow;
    int m_hexColumn = currentHexColumn;
};

}  // namespace yrk
