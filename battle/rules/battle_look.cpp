#include "battle/rules/battle_look.h"

#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"

namespace yrk {
namespace {

int g_looks = 0;

}  // namespace

BattleLook::BattleLook()
    : m_losHexes(mapDisplay.losHexes),
      m_points(victoryPoints),
      m_neighbours(neighbourHexes),
      m_selected(SelectedUnit),
      m_marked(markedHex),
      m_hoverTarget(hoverTargetHex),
      m_advanceTarget(advanceTargetHex),
      m_hexRow(currentHexRow),
      m_hexColumn(currentHexColumn) {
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
