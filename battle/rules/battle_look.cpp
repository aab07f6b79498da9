#include "battle/rules/battle_look.h"

#include "battle/state/los_marks.h"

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
    battleGroupList = m_groups;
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

bool BattleLook::InProgress() {
    return g_looks > 0;
}

}  // namespace yrk
