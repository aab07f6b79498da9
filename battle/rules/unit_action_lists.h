#pragma once

#include "battle/state/battle_records.h"

#include <vector>

namespace yrk {

// Refills the unit's chargeTargets with every enemy it may charge and returns their count, or
// the first reason (-2..-10, -20, -99) why it may not charge at all.
int ListChargeTargets(int unit);
// The same, with the hex each charge ends on next to its target at the same position.
int ListChargeTargets(int unit, std::vector<int>& endHexes);
// 1 with the straight charge path (the hexes up to the one next to the target, each with its
// pathCost) when the unit can charge the target; 0 for an unseen target, else a negative reason.
// behind is set when the target lies behind the unit's front.
int FindChargePath(int unit, int target, bool& behind, std::vector<move_path_struct>& path);
// Empties the unit's fire targets, adjacent enemies, attack candidates (with their hexes) and
// charge targets.
void ClearUnitActionLists(int unit);
// Refills the unit's fire targets, adjacent enemies, attack candidates and charge targets; true
// when it can attack or charge someone (fire targets alone do not count).
bool UpdateUnitActionLists(int unit);
// Refills the action lists of units one after another while none of them moves (a group's
// statistics). A unit with no enemy within its reach gets its lists without a flood of its
// movement range; when the batch finishes, the range of the last unit that would have been
// flooded is marked, so lists, draws and map end as UpdateUnitActionLists on each unit leaves
// them.
class ActionListBatch {
public:
    ActionListBatch();
    ~ActionListBatch();
    ActionListBatch(const ActionListBatch&) = delete;
    ActionListBatch& operator=(const ActionListBatch&) = delete;

    // UpdateUnitActionLists for the unit.
    bool update(int unit);
    // Marks the range still owed; the destructor calls it too.
    void finish();
    // How many floods were left out.
    int floodsLeftOut() const { return m_leftOut; }

private:
    bool noEnemyWithinReach(int unit) const;

    struct Occupant {
        int side;
        int row;
        int column;
    };
    std::vector<Occupant> m_occupants;
    int m_owed = -1;
    bool m_zonesFresh = false;
    int m_leftOut = 0;
};
// -99 when the unit may not attack, -5 without action points, else ChooseAttackHex's answer.
int ChooseAttackHexIfActive(int unit, int group);

// The adjacent enemy a unit that loses its head attacks, -1 when it keeps it.
int TryGoBerserk(int unit);
// A unit not yet berserk drops its formation and fatigue, gains 10..19 morale and rages 1..3
// turns.
void GoBerserk(int unit);
// 1 when a formation order is allowed, else the first failing reason (-1..-7, -9).
int CanChangeFormation(int unit);
// The live leaders of the side's groups, front first (side 1: highest column first); the count.
int ListGroupLeadersFrontToBack(int side, std::vector<int>& out);
// The leader of the unit's battle group, -1 when it has none.
int GetGroupLeaderOfUnit(int unit);
inline int FindUnitLeader(int unit) {
    return GetGroupLeaderOfUnit(unit);
}

}  // namespace yrk
