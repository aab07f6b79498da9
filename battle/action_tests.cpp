/*
 * Decides whether a unit goes berserk or may change formation, and finds battle group leaders. The
 * berserk test looks for live enemies beside the unit, then for a failed morale check, and only
 * then changes the unit and draws its victim. The formation test changes nothing and answers with
 * a code. Leaders come from ListGroupUnits, whose mode decides which units count.
 */
#include "battle/action_tests.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/combat_data.h"
#include "battle/combat_effects.h"
#include "battle/hex_geometry.h"
#include "battle/sight.h"
#include "battle/terrain.h"
#include "battle/unit_queries.h"

#include <utility>

namespace yrk {
namespace {

int ColumnOf(int unit) {
    int row = 0;
    int column = 0;
    HexToRowCol(UnitAt(unit).hexIndex, row, column);
    return column;
}

}  // namespace

int TryGoBerserk(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.meleesThisSegment > 0 || u.status <= 0 || !IsUnitAdjacentToEnemy(unit) ||
        HexAt(u.hexIndex).structureIndex >= 0) {
        return -1;
    }
    std::vector<int> enemies;
    for (int i = dirN; i <= dirNW; ++i) {
        const int h = GetNeighbourHex(i, u.hexIndex);
        if (!IsValidHex(h)) {
            continue;
        }
        const int e = HexAt(h).unitIndex;
        if (IsValidUnit(e) && UnitAt(e).side != u.side && UnitAt(e).status > 0) {
            enemies.push_back(e);
        }
    }
    if (enemies.empty()) {
        return -1;
    }
    // A unit already berserk skips the morale check and attacks again; any other keeps its head
    // when the check succeeds.
    if (u.berserkTurns == 0 && MoraleCheck(unit)) {
        return -1;
    }
    GoBerserk(unit);
    return enemies.at(static_cast<std::size_t>(CrtDraw(static_cast<int>(enemies.size()))));
}

void GoBerserk(int unit) {
    unit_struct& u = UnitAt(unit);
    // Keeps a running rage from being extended or from paying out morale twice.
    if (u.berserkTurns != 0) {
        return;
    }
    u.formation = formationNone;
    u.fatigue = 0;
    GainMorale(unit, 10 + CrtDraw(10));
    u.berserkTurns = CrtDraw(3) + 1;
}

// The order of the tests decides which reason is reported when several apply: a ready unit out of
// command and without action points answers -2, not -4.
int CanChangeFormation(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status != statusReady)
        return -1;
    if (!IsUnitInCommand(unit))
        return -2;
    if (u.formationChanged != 0)
        return -3;
    if (u.actionPointsLeft == 0)
        return -4;
    if (IsHeavyGunUnit(unit))
        return -9;
    // Only a modifier of 0, 1 or 2 passes both terrain tests.
    const int ground = HexCombatTerrainModifier(u.hexIndex);
    if (ground > 2)
        return -5;
    if (ground < 0)
        return -6;
    if (IsInEnemyZoc(u.hexIndex, u.side))
        return -7;
    return 1;
}

int ListGroupLeadersFrontToBack(int side, std::vector<int>& out) {
    out.clear();
    std::vector<int> members;
    for (std::size_t g = 0; g < battleGroupList.size(); ++g) {
        if (battleGroupList[g].side != side) {
            continue;
        }
        const int leader = ListGroupUnits(static_cast<int>(g), -1, members, 4);
        if (leader >= 0) {
            out.push_back(leader);
        }
    }
    const auto better = [side](int a, int b) {
        return side == 1 ? ColumnOf(a) > ColumnOf(b) : ColumnOf(a) < ColumnOf(b);
    };
    // Selection sort by column: for side 1, columns 4, 9, 7 become 9, 4, 7 and then 9, 7, 4.
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            if (better(out[j], out[best])) {
                best = j;
            }
        }
        std::swap(out[i], out[best]);
    }
    return static_cast<int>(out.size());
}

int GetGroupLeaderOfUnit(int unit) {
    std::vector<int> members;
    return ListGroupUnits(UnitAt(unit).battleGroup, -1, members, 3);
}

}  // namespace yrk
