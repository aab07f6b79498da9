/*
 * Works out what a unit may do next: whom it can fire at, melee, attack after a move or charge,
 * whether it goes berserk and whether it may change formation. The lists are stored in the unit
 * itself, and the attack and charge searches share the reach marks that ComputeMovementRange
 * leaves on the map, so those marks must belong to the unit in hand. ActionListBatch refreshes
 * many units in a row and skips floods that could find no enemy, then runs the last one owed when
 * it finishes. Refusals are negative codes, and the first test that fails decides the code.
 */
#include "battle/unit_action_lists.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/close_combat.h"
#include "battle/combat_data.h"
#include "battle/combat_effects.h"
#include "battle/display_texts.h"
#include "battle/formation_orders.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/map_display.h"
#include "battle/missile_fire.h"
#include "battle/movement.h"
#include "battle/movement_range.h"
#include "battle/sight.h"
#include "battle/target_choice.h"
#include "battle/terrain.h"
#include "battle/unit_queries.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace yrk {
namespace {

int ColumnOf(int unit) {
    int row = 0;
    int column = 0;
    HexToRowCol(UnitAt(unit).hexIndex, row, column);
    return column;
}

constexpr int kPikeRow = 8;

int ObstacleHeight(int hex) {
    std::string text;
    int blocking = 0;
    return GetHexObstacleHeight(hex, text, blocking);
}

bool HoldsCaltropsOrStakes(const hextype_struct& h) {
    return h.caltropsSymbol > 0 || h.stakesSymbol > 0;
}

// The unit-level refusals of a charge, in the order they are tested; 1 when none applies.
int ChargeEligibility(int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status != statusReady)
        return -2;
    if (CanUnitAttack(unit) < 0)
        return -99;
    if (u.formation == formationNone || u.formation == formationShieldwall ||
        u.formation == formationSquare || u.formation == formationSkirmish)
        return -3;
    // The last argument turns the ammunition test on, so what bars the charge is being able to
    // fire now, not merely carrying a missile weapon.
    if (IsHeavyGunUnit(unit) || ComputeFireColumn(unit, 0, true) > 0)
        return -10;
    if (IsInEnemyZoc(u.hexIndex, u.side))
        return -20;
    const int category = GetUnitCategory(unit);
    if (category == categoryInfantry && u.armour > 2)
        return -4;
    if (category == categoryInfantry && u.shield > 2)
        return -5;
    if (category != categoryInfantry && category != categoryCavalry)
        return -6;
    if (u.fatigue >= 2)
        return -7;
    if (gameSettings.weather == weatherHeavyRain)
        return -8;
    if (gameSettings.weather == weatherHeavySnow)
        return -9;
    return 1;
}

// FindChargePath; rangeReady says the charger's movement range is already marked, and is set
// once this call has marked it.
int ChargePath(int unit, int target, bool& behind, std::vector<move_path_struct>& path,
               bool& rangeReady) {
    // Both outputs are reset before the first refusal, so a caller never sees the result of an
    // earlier target. A refusal further along the line can still leave a partial path, which is
    // valid only with the result 1.
    path.clear();
    behind = false;
    const unit_struct& u = UnitAt(unit);
    const unit_struct& t = UnitAt(target);
    if (t.spotted == 0)
        return 0;
    const int d = GetUnitPathDistance(unit, target);
    if (d < 2)
        return -20;
    if (u.combatWeapon == kPikeRow)
        return -33;
    if (u.troopClass < 2)
        return -34;
    if (u.unitType == 1 && d > 4)
        return -21;
    if (u.unitType == 2 && d > 5)
        return -22;
    const int column = ColumnOf(unit);
    const int targetColumn = ColumnOf(target);
    // Facing is judged by columns alone, so a target in the same column has no front or rear and
    // is refused.
    if (targetColumn == column)
        return -1;
    const int facing = UnitFacingCode(unit);
    // Being behind does not refuse the charge, it is only reported. With facing code 1, a unit in
    // column 10 has a target in column 7 behind it; with code 2 the target in column 13 would be.
    behind = (facing == 1 && targetColumn < column) || (facing == 2 && targetColumn > column);
    const int targetHex = t.hexIndex;
    const hextype_struct& th = HexAt(targetHex);
    // A charge may go level or downhill. The target's hex must have no obstacle at all, while the
    // hexes on the way may have one of height 1.
    if (GetHexElevation(u.hexIndex) < GetHexElevation(targetHex) || ObstacleHeight(targetHex) >= 1)
        return -9;
    if (th.structureIndex >= 0)
        return -10;
    if (th.stakesSymbol > 0)
        return -11;
    std::vector<int> line;
    if (!GetHexLine(u.hexIndex, targetHex, line) || line.empty() || line.back() != targetHex)
        return -12;
    std::string name;
    if (HexTerrainName(u.hexIndex, name) < 0)
        return -13;
    // The charger stops beside the target, so the target's hex is dropped; left in, it would fail
    // the occupied test below.
    line.pop_back();
    // The flood depends on the charger and not on the target, so one serves a whole list of
    // targets. It comes after the cheaper tests, so a unit whose targets all fail those causes no
    // flood.
    if (!rangeReady) {
        ComputeMovementRange(unit);
        rangeReady = true;
    }
    for (int m : line) {
        const hextype_struct& mh = HexAt(m);
        if (mh.reached < 0)
            return -1;
        if (HexCombatTerrainModifier(m) != 0 || GetHexMoveCost(m) > 2)
            return -8;
        if (HoldsCaltropsOrStakes(mh))
            return -2;
        if (mh.unitIndex >= 0)
            return -3;
        if (ObstacleHeight(m) > 1)
            return -6;
        // The cost is read from the marks of the flood, another reason why they must be this
        // unit's.
        path.push_back({m, mh.pathCost});
        // Tested before the zone of control, because a hex beside the target may well lie in its
        // zone. An enemy zone on an earlier hex stops the charge.
        if (AreHexesAdjacent(m, targetHex))
            return 1;
        if (IsInEnemyZoc(m, u.side))
            return -5;
    }
    return -99;
}

// ListChargeTargets; rangeReady says the unit's movement range is already marked, and is set
// once a charge path has marked it.
int ListChargeTargetsFrom(int unit, bool& rangeReady, std::vector<int>* endHexes) {
    unit_struct& u = UnitAt(unit);
    // Cleared before the eligibility test, so a refused unit ends with an empty list. The result
    // is then the refusal code, otherwise the number of targets.
    u.chargeTargets.clear();
    if (endHexes != nullptr) {
        endHexes->clear();
    }
    const int eligible = ChargeEligibility(unit);
    if (eligible < 0) {
        return eligible;
    }
    bool behind = false;
    std::vector<move_path_struct> path;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const int target = static_cast<int>(i);
        if (unitList[i].side == u.side || unitList[i].status <= 0) {
            continue;
        }
        if (ChargePath(unit, target, behind, path, rangeReady) == 1) {
            u.chargeTargets.push_back(target);
            if (endHexes != nullptr) {
                // The path has a last hex here, since ChargePath returns 1 only just after adding
                // one. The entry has the same index as its target in chargeTargets.
                endHexes->push_back(path.back().hexIndex);
            }
        }
    }
    return static_cast<int>(u.chargeTargets.size());
}

}  // namespace

int ListChargeTargets(int unit) {
    bool rangeReady = false;
    return ListChargeTargetsFrom(unit, rangeReady, nullptr);
}

int ListChargeTargets(int unit, std::vector<int>& endHexes) {
    bool rangeReady = false;
    return ListChargeTargetsFrom(unit, rangeReady, &endHexes);
}

int FindChargePath(int unit, int target, bool& behind, std::vector<move_path_struct>& path) {
    bool rangeReady = false;
    return ChargePath(unit, target, behind, path, rangeReady);
}

void ClearUnitActionLists(int unit) {
    unit_struct& u = UnitAt(unit);
    u.adjacentEnemies.clear();
    u.fireTargets.clear();
    u.attackCandidates.clear();
    u.attackHexes.clear();
    u.chargeTargets.clear();
}

bool UpdateUnitActionLists(int unit) {
    ClearUnitActionLists(unit);
    unit_struct& u = UnitAt(unit);
    ListFireTargets(unit, true);
    ListAdjacentEnemies(unit);
    // The attack-hex search marks the movement range unless it is refused first; the charge
    // paths then read those marks instead of flooding the map again.
    bool rangeMarked = CanUnitAttack(unit) >= 0 && u.actionPointsLeft != 0;
    // In an enemy zone this search returns without marking the range although rangeMarked is set.
    // That does no harm, as ChargeEligibility refuses such a unit before a path could read the
    // marks.
    ChooseAttackHexIfActive(unit, -1);
    ListChargeTargetsFrom(unit, rangeMarked, nullptr);
    // Fire targets do not count: the result tells whether there is an enemy to melee, attack after
    // a move or charge.
    return !u.adjacentEnemies.empty() || !u.attackCandidates.empty() || !u.chargeTargets.empty();
}

ActionListBatch::ActionListBatch() {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        // Takes down the side and place of each unit that its hex also names as occupant. The copy
        // is not renewed, so units must keep their places and sides while the batch is in use.
        const int hex = unitList[i].hexIndex;
        if (IsValidHex(hex) && HexAt(hex).unitIndex == static_cast<int>(i)) {
            int row = 0, column = 0;
            HexToRowCol(hex, row, column);
            m_occupants.push_back({unitList[i].side, row, column});
        }
    }
}

ActionListBatch::~ActionListBatch() {
    finish();
}

// Every step of a flood costs at least a point and moves at most a row and a column, unless it
// crosses the map's left or right edge, so a flood that keeps off the edge columns ends every
// path within actionPointsLeft rows and columns of the unit, and every enemy it can end next to
// stands within one more.
bool ActionListBatch::noEnemyWithinReach(int unit) const {
    const unit_struct& u = UnitAt(unit);
    const int ap = u.actionPointsLeft;
    // False means only that an enemy cannot be ruled out, and the caller then makes the full
    // search.
    if (ap < 0 || !IsValidHex(u.hexIndex)) {
        return false;
    }
    int row = 0, column = 0;
    HexToRowCol(u.hexIndex, row, column);
    // Keeps the reach off columns 0 and columns - 1. On a map 30 columns wide, a unit with 4
    // points passes from column 5 to column 24.
    if (column - ap < 1 || column + ap > mapDisplay.columns - 2) {
        return false;
    }
    for (const Occupant& o : m_occupants) {
        // With 4 points, an enemy 5 rows and 5 columns away counts as near, one 6 rows away does
        // not.
        if (o.side != u.side && std::abs(o.row - row) <= ap + 1 &&
            std::abs(o.column - column) <= ap + 1) {
            return false;
        }
    }
    return true;
}

// Fills the same lists as UpdateUnitActionLists, but puts off the flood where the occupants show
// that it would find nobody.
bool ActionListBatch::update(int unit) {
    ClearUnitActionLists(unit);
    unit_struct& u = UnitAt(unit);
    ListFireTargets(unit, true);
    ListAdjacentEnemies(unit);
    bool rangeMarked = CanUnitAttack(unit) >= 0 && u.actionPointsLeft != 0;
    const bool leftOut = rangeMarked && noEnemyWithinReach(unit);
    if (leftOut) {
        // The attack-hex search would find no enemy; what it leaves besides the range is the
        // start of a flood, which the next lists read (the zones of control).
        if (!m_zonesFresh) {
            // Units left out one after another share this start; it is repeated only after
            // something else may have changed the zones.
            StartMovementSearch();
        }
        // The range was not marked, so a charge path that needs it must make its own flood.
        rangeMarked = false;
        ++m_leftOut;
    } else {
        ChooseAttackHexIfActive(unit, -1);
    }
    // Saved before the charge list, which can set rangeMarked by its own flood.
    const bool flooded = rangeMarked;
    ListChargeTargetsFrom(unit, rangeMarked, nullptr);
    if (flooded || (leftOut && rangeMarked)) {
        m_owed = -1;
    } else if (leftOut) {
        // Replaces a unit owed earlier, because a later flood would have overwritten the marks of
        // the one before it.
        m_owed = unit;
    }
    // Nothing but a flood of a unit left out leaves the zones as the last start marked them.
    m_zonesFresh = leftOut && !rangeMarked;
    return !u.adjacentEnemies.empty() || !u.attackCandidates.empty() || !u.chargeTargets.empty();
}

void ActionListBatch::finish() {
    // Clearing m_owed makes a second call harmless, so the destructor may follow an explicit
    // finish.
    if (m_owed >= 0) {
        ComputeMovementRange(m_owed);
        m_owed = -1;
    }
}

int ChooseAttackHexIfActive(int unit, int group) {
    // Both refusals precede the search, so no flood is made and the attack lists stay as they
    // were.
    if (CanUnitAttack(unit) < 0) {
        return -99;
    }
    if (UnitAt(unit).actionPointsLeft == 0) {
        return -5;
    }
    return ChooseAttackHex(unit, group);
}

// Returns the enemy to be attacked, or -1 when the unit keeps its head or has no one to attack.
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
    // A unit already berserk makes no check. For the others passing it means staying calm, and a
    // failure sends them berserk.
    if (u.berserkTurns == 0 && MoraleCheck(unit)) {
        return -1;
    }
    GoBerserk(unit);
    // The draw runs from 0 to size - 1 and the list is not empty here, so the index is in range.
    return enemies.at(static_cast<std::size_t>(CrtDraw(static_cast<int>(enemies.size()))));
}

void GoBerserk(int unit) {
    unit_struct& u = UnitAt(unit);
    // A unit already berserk gains nothing more, and its count of turns is not renewed.
    if (u.berserkTurns != 0) {
        return;
    }
    // Read before the formation is cleared, to know afterwards whether the zones need recomputing.
    const bool shieldwall = u.formation == formationShieldwall;
    u.formation = formationNone;
    u.fatigue = 0;
    // The gain is 10 to 19 morale, and the state is set for 1 to 3 turns.
    GainMorale(unit, 10 + CrtDraw(10));
    u.berserkTurns = CrtDraw(3) + 1;
    if (shieldwall) {
        ComputeZonesOfControl();  // out of the shieldwall the zone is the front's only
    }
}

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
    // Only ground with a modifier from 0 to 2 allows the change; 3 gives -5 and -1 gives -6.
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
        // A group for which no leader is returned is left out, so the list may be shorter than the
        // number of groups.
        if (leader >= 0) {
            out.push_back(leader);
        }
    }
    // Side 1 has its front at the higher columns, the other side at the lower ones.
    const auto better = [side](int a, int b) {
        return side == 1 ? ColumnOf(a) > ColumnOf(b) : ColumnOf(a) < ColumnOf(b);
    };
    // Selection sort: for side 1, leaders in columns 4, 9, 6 become 9, 4, 6 and then 9, 6, 4.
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
