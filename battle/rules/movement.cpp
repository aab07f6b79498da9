/*
 * Prices single steps between hexes, tests straight lines for obstacles and turns the marks of a
 * finished search into a path. GetMoveCost answers with either a cost or a negative refusal code,
 * so callers must check the sign before adding it up. BuildMovePath depends on the reached,
 * predecessor and pathCost marks stored on the hexes, so a search must have run first and
 * ClearPathMarks must not come in between. The line checks do not use those marks;
 * FindGroupBlockingHex runs CheckLineTerrain for each unit of a group.
 */
#include "battle/rules/movement.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_trial.h"
#include "battle/state/int_lists.h"
#include "battle/state/map_display.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"

namespace yrk {
namespace {

// The start hex counts as an entry, so the longest path accepted has 199 steps.
constexpr int kMaxPathEntries = 200;

bool HoldsStakesOf(const hextype_struct& h, int side) {
    return h.stakesSymbol > 0 && h.stakesSymbol == MarkerSymbolTable[side == 1 ? 10 : 11];
}

bool IsCloseOrderBlocker(int formation) {
    return formation == formationCloseOrder || formation == formationShieldwall ||
           formation == formationSquare;
}

int FormationSurcharge(int formation) {
    switch (formation) {
        case formationCloseOrder:
            return 1;
        case formationShieldwall:
        case formationSquare:
            return 2;
        case formationLimbered:
            return 3;
        case formationUnLimbered:
            // Such a large surcharge makes the final comparison with ap refuse the step for any
            // ordinary number of action points.
            return 99;
        default:
            return 0;
    }
}

int WeatherSurcharge(int weather) {
    switch (weather) {
        case weatherRain:
        case weatherSnow:
            return 1;
        case weatherHeavyRain:
            return 2;
        case weatherHeavySnow:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// Stakes guard one flank of their hex: those of side 1 the eastern hexsides, those of side 2 the
// western ones. Both hexes are examined, so a hexside gives the same answer whichever way it is
// crossed.
bool CrossesHexsideObstacle(int from, int to) {
    const hextype_struct& a = HexAt(from);
    const hextype_struct& b = HexAt(to);
    if (a.stakesSymbol < 0 && b.stakesSymbol < 0) {
        return false;
    }
    const int d = NeighbourDirection(from, to);
    if (d == dirNE || d == dirSE) {
        return HoldsStakesOf(a, 1) || HoldsStakesOf(b, 2);
    }
    if (d == dirSW || d == dirNW) {
        return HoldsStakesOf(a, 2) || HoldsStakesOf(b, 1);
    }
    return false;
}

// The first refusal that applies is returned, so the order of the tests decides which code the
// caller sees. Surcharges gathered before a refusal are dropped.
int GetMoveCost(int unit, int ap, int from, int to) {
    const unit_struct& u = UnitAt(unit);
    if (to < 0 || to >= mapDisplay.hexCount || !IsValidHex(to)) {
        return moveBlocked;
    }
    if (IsHeavyGunUnit(unit)) {
        return moveBlocked;
    }
    int c = GetHexMoveCost(to);
    // Terrain that alone costs more than ap is reported as moveBlocked; moveTooFewPoints is left
    // for steps that only the surcharges make too dear.
    if (c == 0 || c > ap) {
        return moveBlocked;
    }
    const hextype_struct& target = HexAt(to);
    const bool leader = u.isGroupLeader == 1;
    const int occupant = target.unitIndex;
    // The occupant's side is not asked here, so an enemy in one of these formations gives this
    // code and not moveIntoEnemy. A group leader skips the test.
    if (!leader && occupant >= 0 && IsCloseOrderBlocker(UnitAt(occupant).formation)) {
        return moveCloseOrderBlocker;
    }
    if (target.wreckSymbol != 0) {
        c += 1;
    }
    if (CrossesHexsideObstacle(from, to)) {
        // Crossing stakes costs 2, or 5 for unit type 2.
        c += 2 + (u.unitType == 2 ? 3 : 0);
    }
    if (target.structureIndex >= 0 && StructureAt(target.structureIndex).side != u.side &&
        occupant >= 0) {
        return moveBlocked;
    }
    if (occupant >= 0) {
        if (UnitAt(occupant).side != u.side) {
            return moveIntoEnemy;
        }
        c += 1;
    }
    const bool toInZoc = IsInEnemyZoc(to, u.side);
    if (IsInEnemyZoc(from, u.side) && toInZoc) {
        return moveZocToZoc;
    }
    if (u.startedInEnemyZoc == 1 && toInZoc) {
        return moveStartedInZoc;
    }
    if (u.meleesThisSegment != 0 && toInZoc) {
        return moveAfterMeleeOrSameHex;
    }
    if (u.formation == formationSkirmish && toInZoc) {
        return moveSkirmishIntoZoc;
    }
    if (from == to) {
        return moveAfterMeleeOrSameHex;
    }
    const int rise = GetHexElevation(to) - GetHexElevation(from);
    // One level up costs a point, one level down is free, and a greater difference is refused.
    if (rise > 1 || rise < -1) {
        return moveElevationJump;
    }
    if (rise > 0) {
        c += 1;
    }
    if (toInZoc && (u.unitType == 3 || u.status == statusRouted || u.status == statusBroken)) {
        return moveUnsteadyIntoZoc;
    }
    c += FormationSurcharge(u.formation);
    if (u.fatigue == 4) {
        return moveExhausted;
    }
    c += u.fatigue == 2 ? 1 : u.fatigue == 3 ? 2 : 0;
    if (!leader) {
        c += u.status == statusDisrupted ? 1 : u.status == statusDisordered ? 2 : 0;
    }
    if (u.unitType == 1) {
        c += u.armour == 4 ? 1 : u.armour == 5 ? 2 : 0;
    }
    if (u.missileProtection == 2) {
        c += 2;
    }
    c += WeatherSurcharge(gameSettings.weather);
    // For example, terrain 2, a climb of 1, close order 1 and rain 1 add up to 5, which is refused
    // with 4 points left.
    if (c > ap) {
        return moveTooFewPoints;
    }
    return c;
}

int CheckPathClear(int unit, int from, int to) {
    const unit_struct& u = UnitAt(unit);
    std::vector<int> walk;
    if (!GetHexLine(from, to, walk)) {
        return 0;
    }
    const int enemy = OtherSide(u.side);
    // The nearest obstacle along the line decides the code, and within one hex the tests run in
    // the order written. A friend in a looser formation does not block.
    for (int h : walk) {
        const int occupant = HexAt(h).unitIndex;
        if (occupant >= 0) {
            const unit_struct& o = UnitAt(occupant);
            if (o.side == enemy) {
                return -1;
            }
            if (o.side == u.side && IsCloseOrderBlocker(o.formation)) {
                return -9;
            }
        }
        if (IsInEnemyZoc(h, u.side)) {
            return -2;
        }
        if (GetHexMoveCost(h) < 1) {
            return -3;
        }
        int modifier = 0;
        if (!GetHexTerrainMod(h, modifier)) {
            return -4;
        }
    }
    return 1;
}

int CheckLineTerrain(int from, int to, int& last) {
    // A hex is left in last only with -2 or -3; success and a failed walk both give -1.
    last = -1;
    std::vector<int> walk;
    if (!GetHexLine(from, to, walk)) {
        return -1;
    }
    for (int h : walk) {
        last = h;
        if (GetHexMoveCost(h) < 1) {
            return -2;
        }
        int modifier = 0;
        if (!GetHexTerrainMod(h, modifier)) {
            return -3;
        }
    }
    last = -1;
    return 1;
}

int FindGroupBlockingHex(int group, int target, int& hex) {
    hex = -1;
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return -9;
    }
    bool failed = false;
    int nearest = 9999;
    for (int unit : units) {
        const int own = UnitAt(unit).hexIndex;
        int last = -1;
        if (CheckLineTerrain(own, target, last) == 1) {
            continue;
        }
        failed = true;
        // Distances are measured from each unit's own hex: if one is stopped after 4 hexes and
        // another after 2, the second hex is kept, and ties keep the earlier one. A walk that
        // fails names no hex, so the result can be -1 with hex still -1.
        if (last >= 0 && GetHexRange(own, last) < nearest) {
            nearest = GetHexRange(own, last);
            hex = last;
        }
    }
    return failed ? -1 : 1;
}

bool BuildMovePath(int start, int destination, std::vector<move_path_struct>& path) {
    path.clear();
    const hextype_struct& dest = HexAt(destination);
    if (dest.reached < 0) {
        return false;
    }
    // Every entry carries the total cost to the destination, not the cost up to that hex.
    const int cost = dest.pathCost;
    path.push_back({destination, cost});
    int h = destination;
    while (h != start) {
        h = HexAt(h).predecessor;
        if (!IsValidHex(h)) {
            path.clear();
            return false;
        }
        path.push_back({h, cost});
        // The limit also ends the loop if the predecessors run in a circle that misses the start.
        if (path.size() > kMaxPathEntries) {
            path.clear();
            return false;
        }
    }
    ReverseMovePath(path);
    // After the reversal the first entry is the start, which is removed so that the path begins
    // with the first step.
    path.erase(path.begin());
    return true;
}

void ClearPathMarks() {
    // An open trial has to be told of each hex before its marks are overwritten.
    if (HexTrial::open()) {
        for (std::size_t i = 0; i < hexList.size(); ++i) {
            NoteHexWrite(static_cast<int>(i));
        }
    }
    for (hextype_struct& h : hexList) {
        h.reached = -1;
        h.predecessor = -1;
        h.pathCost = -1;
    }
}

}  // namespace yrk
