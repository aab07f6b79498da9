/*
 * Chooses and carries out computer moves for single units and whole battle groups. Destinations
 * are picked from the range marks that ComputeMovementRange leaves on the map, so the range of the
 * unit being moved must be the last search run before a choice. Group orders move the leader first
 * and then bring the members up, nearest to the leader first. PlanGroupStep instead tries a step
 * on the live map, measures the result and puts the map and units back, leaving the plan in
 * advanceMoveList.
 */
#include "battle/orders/ai_moves.h"

#include "battle/rules/battle_groups.h"
#include "battle/rules/unit_action_lists.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_trial.h"
#include "battle/state/int_lists.h"
#include "battle/state/map_display.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/movement.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/state/scoped_flag.h"
#include "battle/rules/sight.h"
#include "battle/rules/target_choice.h"
#include "battle/state/terrain.h"
#include "battle/orders/unit_movement.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"

#include <cstddef>
#include <vector>

namespace yrk {
namespace {

int ColumnOf(int hex) {
    return RowColOf(hex).column;
}

int RowOf(int hex) {
    return RowColOf(hex).row;
}

bool HasTerrainMod(int hex) {
    int modifier = 0;
    return GetHexTerrainMod(hex, modifier);
}

int TerrainModOf(int hex) {
    int modifier = 0;
    GetHexTerrainMod(hex, modifier);
    return modifier;
}

// The value of the friends supporting the unit on the hex (a unit of another group counts
// nothing in a fall back).
int SupportValue(int unit, int hex, int mode) {
    // A supporting friend of the same kind is worth 6, another supporter 4 and a merely adjacent
    // friend 2. Membership of the same group adds 5, so the best value is 11, while an adjacent
    // friend from another group gives 2, or 0 in a fall back.
    const unit_struct& u = UnitAt(unit);
    bool sameKind = false;
    int friendUnit = FindSupportingFriend(unit, hex, sameKind);
    int value = 0;
    if (friendUnit >= 0) {
        value = sameKind ? 6 : 4;
    } else {
        friendUnit = FindAdjacentFriendlyUnit(hex, u.side, unit);  // not the mover itself
        if (friendUnit < 0) {
            return 0;
        }
        value = 2;
    }
    if (UnitAt(friendUnit).battleGroup == u.battleGroup) {
        return value + 5;
    }
    return mode == aiMoveFallBack ? 0 : value;
}

bool AnySpotted(const std::vector<int>& units) {
    for (int unit : units) {
        if (UnitAt(unit).spotted != 0) {
            return true;
        }
    }
    return false;
}

// The flank pair a step in the direction examines: eastward steps the NE/SE flanks, westward
// steps the SW/NW flanks, north and south steps the flank facing the group's enemy.
int FlankSelectorOfStep(int group, int direction) {
    switch (direction) {
        case dirNE:
        case dirSE:
            return 1;
        case dirSW:
        case dirNW:
            return 0;
        default:
            return GroupAt(group).side == 1 ? 1 : 0;
    }
}

}  // namespace

int ScoreHexForObjective(int unit, int hex, int target) {
    const unit_struct& u = UnitAt(unit);
    // A unit without a commanding leader scores 0 everywhere.
    if (u.commandingLeader < 0) {
        return 0;
    }
    // Closer is better by 50 a hex: a target 3 hexes away gives 2000 - 150 = 1850.
    int score = target >= 0 ? 2000 - 50 * GetHexRange(hex, target) : 0;
    std::vector<int> enemies;
    if (ListEnemiesAroundHex(hex, u.side, -1, enemies) > 0) {
        score += ScoreAttackHex(unit, hex);
    }
    if (!objectiveList.empty() && hex == target) {
        score += 100;
    }
    return score;
}

int ChooseAIMoveHex(int unit, int from, int target, int mode) {
    if (target < 0 || GetHexRange(from, target) == 0) {
        return -1;
    }
    int last = -1;
    // When the line to the target is blocked for a unit heading to its leader, the path search
    // takes over. If it finds nothing, it has still restored the unit's own range marks, so the
    // scoring below reads valid ones.
    if (CheckLineTerrain(from, target, last) < 0 && mode == aiMoveToLeader) {
        const int hex = FirstReachableHexOnPath(unit, target);
        if (hex >= 0) {
            return hex;
        }
    }
    const unit_struct& u = UnitAt(unit);
    const int fire = ComputeFireColumn(unit, 0, true);
    UpdateObjectiveStatus();
    // Staying put sets the score to beat. It starts from 2000 while the candidates start from
    // 10000, so a reachable hex usually wins unless heavy penalties apply.
    int top = ScoreHexForObjective(unit, from, target);
    struct Candidate {
        int hex;
        int score;
    };
    std::vector<Candidate> candidates;
    std::vector<int> enemies;
    std::vector<int> reached;
    ListReachedHexes(reached);
    for (int h : reached) {
        if (!IsReachedAndFree(h)) {
            continue;
        }
        // A hex at range 4 starts with 10000 - 200 = 9800. The adjustments below can be read as
        // distance: 50 points weigh as much as one hex.
        int s = 10000 - 50 * GetHexRange(h, target);
        if (HexAt(h).caltropsSymbol > 0) {
            s -= 10;
        }
        if (ListEnemiesAroundHex(h, u.side, -1, enemies) > 0 && AnySpotted(enemies)) {
            // A spotted enemy next to the hex costs a falling back unit as much as two hexes of
            // distance. Otherwise it is a small gain, but only for a unit with no fire column and
            // no melee so far.
            if (mode == aiMoveFallBack) {
                s -= 100;
            } else if (fire == 0 && u.meleeCount == 0) {
                s += 10;
            }
        }
        s += SupportValue(unit, h, mode);
        if (!HasTerrainMod(h)) {
            s -= 5000;
        }
        // A leader setting the pace for its group is held to about 2 hexes, as the penalty equals
        // 20 hexes of distance. The members then have a chance to keep up.
        if (mode == aiMoveFollow && u.commandingLeader == unit && GetHexRange(h, from) > 2) {
            s -= 1000;
        }
        // Each entry must beat the one before it, so the scores rise strictly along the list.
        if (s > top) {
            candidates.push_back({h, s});
            top = s;
        }
    }
    int best = 0;
    int taken = -1;
    std::vector<move_path_struct> path;
    // A later candidate replaces an earlier one only if a path to it can be built, so the earlier
    // entries serve as fallbacks when the best hex has no path.
    for (const Candidate& c : candidates) {
        if ((c.score > best || (c.score == best && CrtDraw(100) > 50)) &&
            BuildMovePath(u.hexIndex, c.hex, path)) {
            taken = c.hex;
            best = c.score;
        }
    }
    return taken;
}

void SortSideGroupsByEnemyDistance(int side, std::vector<int>& groups) {
    groups.clear();
    std::vector<int> keys;
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (battleGroupList[static_cast<std::size_t>(g)].side != side) {
            continue;
        }
        ListGroupUnits(g, -1, units, 2);
        if (units.empty()) {
            continue;
        }
        // Only a smaller range replaces this value, so a group that sees no enemy keeps it and
        // sorts behind the groups with a nearer one.
        int key = kNoSpottedEnemyDistance;
        for (int unit : units) {
            const unit_struct& u = UnitAt(unit);
            const int enemyHex = FindNearestSpottedEnemyHex(u.side, u.hexIndex);
            if (enemyHex >= 0 && GetHexRange(u.hexIndex, enemyHex) < key) {
                key = GetHexRange(u.hexIndex, enemyHex);
            }
        }
        groups.push_back(g);
        keys.push_back(key);
    }
    // Keys and groups are sorted together in descending order, then both are reversed so that the
    // group nearest to an enemy comes first.
    SortPairsDescending(keys, groups);
    ReverseIntList(keys);
    ReverseIntList(groups);
}

int FindGroupShiftHex(int unit) {
    const int enemy = FindNearestEnemy(unit, true);
    if (enemy < 0) {
        return -1;
    }
    std::vector<int> reached;
    ComputeMovementRange(unit, reached);
    const unit_struct& u = UnitAt(unit);
    const int column = ColumnOf(u.hexIndex);
    int best = u.hexIndex;
    // The present distance is the score to beat, so the unit shifts only to a hex at least as far
    // from the enemy. A hex that ties with the best so far replaces it on a random draw.
    int top = 10 * GetHexRange(u.hexIndex, UnitAt(enemy).hexIndex);
    for (int h : reached) {
        if (!IsReachedAndFree(h)) {
            continue;
        }
        const int c = ColumnOf(h);
        // Side 1 may keep its column or go to a lower one, the other side to a higher one.
        const bool homeward = u.side == 1 ? c <= column : c >= column;
        if (!homeward || IsInEnemyZoc(h, u.side) || !HasTerrainMod(h)) {
            continue;
        }
        // The nearest enemy is looked up again for each hex, because moving away from one enemy
        // can bring the unit closer to another.
        const int nearest = FindNearestEnemyToHex(u.side, h, true);
        if (nearest < 0) {
            continue;
        }
        const int s = 10 * GetHexRange(UnitAt(nearest).hexIndex, h);
        if (s > top || (s == top && CrtDraw(100) > 50)) {
            best = h;
            top = s;
        }
    }
    return best == u.hexIndex ? -1 : best;
}

// The percentages count units, not flank hexes, so a unit with friends on both flanks counts once.
// With 4 units, 2 of them beside another group and 1 of those beside its infantry or cavalry,
// friendPct is 50 and solidPct is 1 * 100 / 2 = 50, a share of the covered units only. The result
// is 1 when either friendPct or enemyPct is above 0.
int GroupFlankCoverStats(int group, int selector, int& friendPct, int& enemyPct, int& solidPct) {
    friendPct = enemyPct = solidPct = 0;
    std::vector<int> units;
    if (ListGroupUnits(group, -1, units, 3) < 0 || units.empty()) {
        return 0;
    }
    const int flanks[2] = {selector == 1 ? dirNE : dirSW, selector == 1 ? dirSE : dirNW};
    int friends = 0, enemies = 0, solids = 0;
    for (int unit : units) {
        const unit_struct& u = UnitAt(unit);
        bool friendFlank = false, enemyFlank = false, solidFlank = false;
        for (int direction : flanks) {
            const int hex = GetNeighbourHex(direction, u.hexIndex);
            const int other = hex >= 0 ? HexAt(hex).unitIndex : -1;
            if (other < 0 || !IsOnMap(UnitAt(other))) {
                continue;
            }
            const unit_struct& w = UnitAt(other);
            if (w.side != u.side) {
                // Units of the same group are passed over, since they give no cover from outside.
                enemyFlank = true;
            } else if (w.battleGroup != u.battleGroup) {
                friendFlank = true;
                const int category = GetUnitCategory(other);
                solidFlank =
                    solidFlank || category == categoryInfantry || category == categoryCavalry;
            }
        }
        friends += friendFlank ? 1 : 0;
        solids += solidFlank ? 1 : 0;
        enemies += enemyFlank ? 1 : 0;
    }
    const int count = static_cast<int>(units.size());
    solidPct = friends > 0 ? solids * 100 / friends : 0;
    friendPct = friends * 100 / count;
    enemyPct = enemies * 100 / count;
    return friendPct != 0 || enemyPct != 0 ? 1 : 0;
}

int PlanGroupStep(int group, int direction, int& friendPct, int& enemyPct, int& solidPct,
                  int& roughPct) {
    friendPct = enemyPct = solidPct = roughPct = 0;
    advanceMoveList.clear();
    std::vector<int> units;
    if (ListGroupUnits(group, -1, units, 3) < 0 || units.empty()) {
        return 0;
    }
    // The trial puts back the hexes it wrote and the searches' knowledge of their marks, which
    // are then nobody's reach.
    SearchMarksState searches = TakeSearchMarksState();
    searches.reachUnit = -1;
    HexTrial trial;
    // The snapshot precedes the sort keys and trial moves below, so RestoreUnitSnapshot can undo
    // the changes to the units.
    SaveUnitSnapshot();
    for (int unit : units) {
        unit_struct& u = UnitAt(unit);
        u.sortKey =
            direction == dirN || direction == dirS ? RowOf(u.hexIndex) : ColumnOf(u.hexIndex);
    }
    // SortUnitList puts the largest key first, and the reversal suits directions in which the row
    // or column falls. The foremost units thus move first and free their hexes: going north, the
    // unit in row 3 leaves before the one in row 4 steps into its place.
    SortUnitList(units, sortBySortKey);
    if (direction == dirN || direction == dirSW || direction == dirNW) {
        ReverseIntList(units);
    }
    // Only the neighbour's marks are read before the next flood, and the trial is put back;
    // between floods only the steps change the map.
    bool flooded = false;
    std::vector<int> moved;  // the hexes left and entered since the last flood
    for (int unit : units) {
        const int next = GetNeighbourHex(direction, UnitAt(unit).hexIndex);
        if (next < 0) {
            continue;
        }
        // The first unit needs a full search. Later ones pass the hexes changed since the previous
        // search, so moved is emptied only after it has been handed over.
        const bool reached =
            flooded ? MarkReachToAfterMoves(unit, next, moved) : MarkReachTo(unit, next);
        flooded = true;
        moved.clear();
        if (reached && IsReachedAndFree(next)) {
            // The cost and the old hex are read before the move, which changes the unit's
            // position.
            const int cost = HexAt(next).pathCost;
            const int from = UnitAt(unit).hexIndex;
            MoveUnitAlongPath(unit, next);
            moved.push_back(from);
            moved.push_back(UnitAt(unit).hexIndex);
            advanceMoveList.push_back({unit, next, cost});
        }
    }
    // The cover and terrain figures must be taken while the units stand in their trial positions,
    // before anything is put back.
    GroupFlankCoverStats(group, FlankSelectorOfStep(group, direction), friendPct, enemyPct,
                         solidPct);
    roughPct = GroupVeryRoughTerrainPercent(group);
    trial.putBack();
    PutBackSearchMarksState(searches);
    RestoreUnitSnapshot();
    return static_cast<int>(advanceMoveList.size());
}

// Gives 0 without a destination, -1 for a unit already on the objective, -2 when the holding group
// would give up its terrain, and 1 when the move is acceptable.
int ObjectiveMoveCheck(int unit, int destination) {
    if (destination < 0) {
        return 0;
    }
    const unit_struct& u = UnitAt(unit);
    const int here = TerrainModOf(u.hexIndex);
    const int there = TerrainModOf(destination);
    const int objectiveHex = UpdateObjectiveStatus();
    if (objectiveHex < 0) {
        return 1;
    }
    if (u.hexIndex == objectiveHex) {
        return -1;
    }
    // The limit lies between -2 and -3: leaving a modifier of -2 for -3 is refused, while going
    // from -3 to -4 is not.
    if (u.battleGroup >= 0 && objectiveList[0].holderGroup == u.battleGroup && here >= -2 &&
        there < -2) {
        return -2;
    }
    return 1;
}

namespace {

// The group's units ordered nearest to the leader first.
void OrderNearestToLeader(std::vector<int>& units, int leader) {
    for (int unit : units) {
        UnitAt(unit).sortKey = GetUnitPathDistance(leader, unit);
    }
    SortUnitList(units, sortBySortKey);
    // The sort puts the greatest distance first, hence the reversal.
    ReverseIntList(units);
}

// The first hex of the path that is reached and free; -1 when none.
int FirstReachedAndFree(const std::vector<int>& path) {
    for (int hex : path) {
        if (IsReachedAndFree(hex)) {
            return hex;
        }
    }
    return -1;
}

constexpr int kNoPath = -2;

// The first free hex this segment's reach allows on the leader's path towards hex: -1 when
// none, kNoPath when there is no path at all. Leaves the leader's range marked.
int LeaderPathStep(int leader, int hex) {
    std::vector<int> path;
    if (!FindHexPath(UnitAt(leader).hexIndex, hex, path)) {
        return kNoPath;
    }
    // FindHexPath lists the path backwards from the hex before the target to the start. For a path
    // A, B, C it gives B, A; reversing and adding the target makes A, B, C. The leader itself
    // occupies A, so the first free hex is normally B.
    ReverseIntList(path);
    path.push_back(hex);
    // The range must be computed after the path search, which overwrites the same marks.
    ComputeMovementRange(leader);
    return FirstReachedAndFree(path);
}

}  // namespace

int GroupPathStepHex(int group, int hex) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return -1;
    }
    const int next = LeaderPathStep(leader, hex);
    return next < 0 ? -1 : next;
}

int MoveTowardGroupLeader(int unit, int mode) {
    const int leader = FindUnitLeader(unit);
    if (leader < 0) {
        return -1;
    }
    // ChooseAIMoveHex reads the marks this call leaves for the unit.
    ComputeMovementRange(unit);
    const int hex = ChooseAIMoveHex(unit, UnitAt(unit).hexIndex, UnitAt(leader).hexIndex, mode);
    if (hex < 0) {
        return -1;
    }
    MoveUnit(GameWindow(), unit, hex, 1, 0, 0);
    return hex;
}

// With fallBack set, the hex passed in is replaced by one found for the leader. With execute 0
// nothing moves and the result tells whether the leader has a destination.
int ShiftBattleGroup(int group, int hex, int fallBack, int execute) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return 0;
    }
    int mode = aiMoveFollow;
    if (fallBack != 0) {
        hex = FindGroupShiftHex(leader);  // computes the leader's movement range
        mode = aiMoveFallBack;
    } else {
        ComputeMovementRange(leader);  // the choice below reads the leader's range marks
    }
    if (hex < 0) {
        return 0;
    }
    const int destination = ChooseAIMoveHex(leader, UnitAt(leader).hexIndex, hex, mode);
    if (execute == 0) {
        return destination >= 0 ? 1 : 0;
    }
    // Even if the leader stays where it is, the members still close up on it below.
    if (destination >= 0) {
        MoveUnit(GameWindow(), leader, destination, 1, 0, 0);
    }
    OrderNearestToLeader(units, leader);
    for (int unit : units) {
        if (!IsInGoodOrder(UnitAt(unit))) {
            continue;  // fell to the fire or fights of the moves before it
        }
        if (fallBack != 0) {
            UnitAt(unit).formation = formationNone;
        }
        MoveTowardGroupLeader(unit, aiMoveFollow);
    }
    return 1;
}

int MoveBattleGroupAlongPath(int group, int hex, int execute) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return 0;
    }
    const int next = LeaderPathStep(leader, hex);
    // A missing path is reported as -1, and a path with no free hex in reach this segment as 0.
    if (next == kNoPath) {
        return -1;
    }
    if (next < 0) {
        return 0;
    }
    if (execute == 0) {
        return next;
    }
    WindowServices& form = GameWindow();
    ScopedFlag acting(groupActionInProgress);
    MoveUnit(form, leader, next, 1, 0, 0);
    form.RedrawMap();
    OrderNearestToLeader(units, leader);
    std::vector<int> path;
    for (int unit : units) {
        if (unit == leader || !IsInGoodOrder(UnitAt(unit))) {
            continue;
        }
        // This path is used unreversed, from the target's end, so the step found is the reachable
        // free hex closest to the target. If there is no path the list is empty and the unit
        // follows its leader instead.
        FindHexPath(UnitAt(unit).hexIndex, hex, path);
        ComputeMovementRange(unit);
        const int step = FirstReachedAndFree(path);
        if (step < 0) {
            MoveTowardGroupLeader(unit, aiMoveFollow);
        } else {
            MoveUnit(form, unit, step, 1, 0, 0);
        }
        form.RedrawMap();
    }
    acting.restore();  // the order is over: the selection below is a plain one
    SelectUnit(form, leader, 1);
    return 1;
}

int RegroupUnit(int unit, int lastTry) {
    unit_struct& u = UnitAt(unit);
    if (u.commandingLeader < 0) {
        return -1;
    }
    u.savedActionPoints = u.actionPointsLeft;
    u.savedFormation = u.formation;
    // Only a unit with points left gets the extra 4: 3 becomes 7, while 0 stays 0.
    if (u.actionPointsLeft > 0) {
        u.actionPointsLeft += 4;
    }
    if (!IsHeavyGunUnit(unit)) {
        u.formation = formationNone;
    }
    if (GetUnitPathDistance(unit, u.commandingLeader) > 0) {
        if (MoveTowardGroupLeader(unit, aiMoveFollow) < 0) {
            // Failure is punished only on the last try: the unit loses its points and some morale,
            // and its saved formation is put back.
            if (lastTry != 0) {
                unit_struct& failed = UnitAt(unit);
                failed.actionPointsLeft = 0;
                failed.formation = failed.savedFormation;
                LoseMorale(unit, CrtDraw(3) + 1);
            }
            return 0;
        }
    }
    // The move may have destroyed or routed the unit (terrain, caltrops, reaction fire).
    if (IsInGoodOrder(UnitAt(unit))) {
        GainMorale(unit, CrtDraw(3) + 1);
        UnitAt(unit).status = statusReady;
    }
    // Regrouping uses up the rest of the unit's segment, including points left from the extra 4.
    UnitAt(unit).actionPointsLeft = 0;
    return 1;
}

}  // namespace yrk
