#include "battle/rules/battle_look.h"

#include "battle/state/los_marks.h"

#include <utility>

namespace yrk {
namespace {

int g_looks = 0;

}  // namespace

BattleLook::BattleLook() {
    ++g_looks;
}

BattleLook::~BattleLook() {
    // Assigned element by element into lists of the same length, so that whoever holds a unit or
    // a hex across the look (the computer in the middle of its move) finds it where it was.
    unitList = m_units;
    hexList = m_hexes;
    // A look adds or removes no group; each keeps the icon it has.
    battleGroupList.resize(m_groups.size());
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        platform::Raster icon;
        std::swap(icon, battleGroupList[group].icon);
        battleGroupList[group] = m_groups[group];
        std::swap(icon, battleGroupList[group].icon);
    }
    objectiveList = m_objectives;
    advanceMoveList = m_advance;
    mapDisplay.losHexes = m_losHexes;
    combatData = m_combat;
    victoryPoints = m_points;
    neighbourHexes = m_neighbours;
    SelectedUnit = m_selected;
    markedHex = m_marked;
    hoverTargetHex = m_hoverTarget;
    advanceTargetHex = m_advanceTarget;
    currentHexRow = m_hexRow;
    currentHexColumn = m_hexColumn;
    RescanLosMarks();
    PutBackSearchMarksState(m_searches);
    --g_looks;
}

std::vector<btlgroups_struct> BattleLook::GroupsLessIcons() {
    std::vector<btlgroups_struct> groups;
    groups.reserve(battleGroupList.size());
    for (btlgroups_struct& group : battleGroupList) {
        platform::Raster icon;
        std::swap(icon, group.icon);
        groups.push_back(group);
        std::swap(icon, group.icon);
    }
    return groups;
}

bool BattleLook::InProgress() {
    return g_looks > 0;
}

}  // namespace yrk
