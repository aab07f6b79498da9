/*
 * Picks targets and destinations for one unit or battle group: whom to shoot, fight or charge,
 * which hex to attack from or approach, and which enemy group to press. Most choosers follow one
 * path: a list is refreshed, each candidate gets a score, and the best is kept, with a random draw
 * settling equal scores. Melee, charge and attack-hex choices share one close-combat score, and
 * the group choice is built on the melee choice. Scores are read from the shared combatData
 * straight after a fight or shot is resolved with a false first argument, so the resolve and the
 * read must stay together.
 */
#include "battle/rules/target_choice.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/map_display.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"

#include "platform/core/random.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace yrk {
namespace {

// Stands in for a range when no enemy qualifies, so callers can compare it like a real distance.
constexpr int kNoEnemy = 99999;

// Keeps the first best score; an equal score replaces it when a C roll is above the limit.
class BestChoice {
public:
    // The starting top is a floor: a candidate below it is never taken, and one equal to it needs
    // a lucky draw. Callers that must accept negative scores pass -99999.
    explicit BestChoice(int top, int tieLimit = 50) : m_top(top), m_tieLimit(tieLimit) {}

    // The draw sits behind the equality test, so random numbers are consumed only on ties. Each
    // later tie draws again, so the first of three equal candidates must survive two draws to be
    // kept.
    void offer(int candidate, int score) {
        if (score > m_top || (score == m_top && CrtDraw(100) > m_tieLimit)) {
            m_best = candidate;
            m_top = score;
        }
    }
    int best() const { return m_best; }

private:
    int m_best = -1;
    int m_top;
    int m_tieLimit;
};

// The test gets both the index and the record, because some rules need the unit number. Results
// come out in ascending unit order.
template <typename Test>
int ListSideUnits(int side, std::vector<int>& out, Test test) {
    out.clear();
    for (int i = 0; i < static_cast<int>(unitList.size()); ++i) {
        const unit_struct& u = unitList[static_cast<std::size_t>(i)];
        if (u.side == side && test(i, u)) {
            out.push_back(i);
        }
    }
    return static_cast<int>(out.size());
}

// The nearest unit of another side on the map that passes the test (earliest on ties).
template <typename Test>
int NearestEnemyHex(int side, int hex, Test test) {
    int bestHex = -1;
    int bestRange = INT_MAX;
    for (const unit_struct& u : unitList) {
        if (u.side == side || !IsOnMap(u) || !test(u)) {
            continue;
        }
        const int range = GetHexRange(hex, u.hexIndex);
        if (range < bestRange) {
            bestRange = range;
            bestHex = u.hexIndex;
        }
    }
    return bestHex;
}

}  // namespace

// Sorting puts the units in index order, whatever order the group listing gives them.
int ListGroupUnitsAbleToFire(int group, std::vector<int>& out) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);
    out.clear();
    std::sort(units.begin(), units.end());
    for (int unit : units) {
        if (ComputeFireColumn(unit, 0, false) > 0) {
            out.push_back(unit);
        }
    }
    return static_cast<int>(out.size());
}

int ListSideMissileUnits(int side, std::vector<int>& out) {
    return ListSideUnits(side, out, [](int, const unit_struct& u) {
        // The weapon number is tested before its table row is looked up, so units without a
        // missile weapon never reach the lookup.
        return IsOnMap(u) && u.missileWeapon > 0 &&
               MissileWeaponRow(u.missileWeapon).missileWeaponKind != missileKindHeavyGun &&
               (u.status == statusReady || u.status == statusDisrupted) && u.opportunityFired == 0;
    });
}

int ListReadyArtilleryUnits(int side, std::vector<int>& out) {
    return ListSideUnits(side, out, [](int i, const unit_struct& u) {
        return u.status == statusReady && u.commandingLeader >= 0 && IsHeavyGunUnit(i);
    });
}

int ListUnitsOutOfCommand(int side, std::vector<int>& out) {
    return ListSideUnits(
        side, out, [](int i, const unit_struct& u) { return IsOnMap(u) && !IsUnitInCommand(i); });
}

int GetRangeToNearestEnemy(int side, int hex, int group) {
    // A negative group accepts enemies of every group.
    const int nearest = NearestEnemyHex(
        side, hex, [group](const unit_struct& u) { return group < 0 || u.battleGroup == group; });
    return nearest < 0 ? kNoEnemy : GetHexRange(hex, nearest);
}

int FindNearestEnemyLeaderHex(int unit) {
    const unit_struct& me = UnitAt(unit);
    return NearestEnemyHex(me.side, me.hexIndex,
                           [](const unit_struct& u) { return u.isGroupLeader != 0; });
}

// Returns the middle of the box around the group's units, not their average position, so one
// distant unit can shift it a lot. Units without a commanding leader are left out.
int GetGroupCentreHex(int group) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);
    int minRow = INT_MAX, maxRow = INT_MIN, minCol = INT_MAX, maxCol = INT_MIN;
    for (int unit : units) {
        const unit_struct& u = UnitAt(unit);
        if (u.commandingLeader < 0) {
            continue;
        }
        int row = 0, column = 0;
        HexToRowCol(u.hexIndex, row, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
        minCol = std::min(minCol, column);
        maxCol = std::max(maxCol, column);
    }
    // Still at its starting value, so no unit was counted and the box limits below would be
    // meaningless.
    if (minRow == INT_MAX) {
        return -1;
    }
    // The row is halved before it is multiplied, which keeps the result on a whole row. Columns 3
    // to 8 and rows 2 to 5 on a map 40 columns wide give 5 + 3 * 40 = 125.
    return (minCol + maxCol) / 2 + (minRow + maxRow) / 2 * mapDisplay.columns;
}

// Scans the full width of the map, but only the rows the group itself spans, and picks the enemy
// group with the most units below statusBroken there. Enemies ahead of or behind that band of rows
// are not counted.
int FindOpposingGroupCentre(int group, int& enemyGroup) {
    enemyGroup = -1;
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    // The leader's record supplies the side further down, so a group without a leader has to stop
    // here.
    if (leader < 0 || units.empty()) {
        return -1;
    }
    int minRow = INT_MAX, maxRow = INT_MIN;
    for (int unit : units) {
        int row = 0, column = 0;
        HexToRowCol(UnitAt(unit).hexIndex, row, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    const int side = UnitAt(leader).side;
    std::vector<int> counts(battleGroupList.size(), 0);
    for (int row = minRow; row <= maxRow; ++row) {
        for (int column = 0; column < mapDisplay.columns; ++column) {
            const int other = HexAt(row * mapDisplay.columns + column).unitIndex;
            if (other < 0) {
                continue;
            }
            const unit_struct& o = UnitAt(other);
            if (o.side != side && o.status < statusBroken && IsValidGroup(o.battleGroup)) {
                ++counts[static_cast<std::size_t>(o.battleGroup)];
            }
        }
    }
    int most = 0;
    for (int g = 0; g < static_cast<int>(counts.size()); ++g) {
        // The strict comparison gives ties to the lowest group number and keeps groups with no
        // counted unit from winning.
        if (counts[static_cast<std::size_t>(g)] > most) {
            most = counts[static_cast<std::size_t>(g)];
            enemyGroup = g;
        }
    }
    // The result can be -1 even with enemyGroup set, when none of that group's units has a
    // commanding leader.
    return enemyGroup < 0 ? -1 : GetGroupCentreHex(enemyGroup);
}

namespace {

// The firer may choose a target at all.
bool MayChooseFireTarget(int unit) {
    const unit_struct& u = UnitAt(unit);
    return ComputeFireColumn(unit, 0, true) >= 1 && u.actionPointsLeft != 0 &&
           u.formation != formationShieldwall && u.status != statusRouted &&
           u.status != statusBroken;
}

// The fire target is one the choice weighs: its walk from the firer lies within the weapon's
// range (a target in range across the hexes may lie further by the walk).
bool IsWeighedFireTarget(int unit, int target) {
    return GetUnitPathDistance(unit, target) <= MissileWeaponRow(UnitAt(unit).missileWeapon).range;
}

}  // namespace

int ChooseFireTarget(int unit) {
    unit_struct& u = UnitAt(unit);
    if (!MayChooseFireTarget(unit)) {
        return -1;
    }
    const int range = MissileWeaponRow(u.missileWeapon).range;
    ListFireTargets(unit, true);
    // A weighed target is no farther than the range, so its score is at least fireColumn + 1; any
    // column of 0 or more therefore beats the starting 0.
    BestChoice choice(0);
    const std::vector<int> targets = u.fireTargets;
    for (int target : targets) {
        if (!IsWeighedFireTarget(unit, target)) {
            continue;
        }
        const int distance = GetUnitPathDistance(unit, target);
        ResolveMissileFire(false, unit, target);
        // Nearer targets score higher, and those under half the range count double. With range 6
        // and column 4, distance 2 gives 12 + 4 - 4 + 1 = 13, doubled to 26, while distance 3
        // gives 11 and is not doubled.
        int score = 2 * range + combatData.fireColumn - 2 * distance + 1;
        if (distance < range / 2) {
            score *= 2;
        }
        choice.offer(target, score);
    }
    ResetFireFlags();
    return choice.best();
}

// Reads fireTargets as last filled and does not rebuild it, so the list must be current before the
// call.
bool HasFireTargetToChoose(int unit) {
    const std::vector<int>& targets = UnitAt(unit).fireTargets;
    return MayChooseFireTarget(unit) &&
           std::any_of(targets.begin(), targets.end(),
                       [unit](int target) { return IsWeighedFireTarget(unit, target); });
}

int ScoreMeleeTarget(int attacker, int defender, int charge) {
    return ScoreMeleeTargetFrom(attacker, defender, charge, -1);
}

int ScoreMeleeTargetFrom(int attacker, int defender, int charge, int fromHex) {
    ResolveCloseCombat(false, attacker, defender, charge != 0, fromHex);
    // Odds dominate: one column is worth 10, more than the leader and return-fire bonuses together
    // (7) or a neighbouring friend alone (8). Column 4 with all three bonuses gives 20 + 2 + 5 + 8
    // = 35.
    int score = 10 * combatData.oddsColumn - 20;
    if (UnitAt(defender).isGroupLeader != 0) {
        score += 2;
    }
    if (ComputeFireColumn(defender, 0, true) > 0) {
        score += 5;
    }
    const unit_struct& a = UnitAt(attacker);
    if (FindAdjacentFriendlyUnit(a.hexIndex, a.side) >= 0) {
        score += 8;
    }
    return score;
}

// Refreshes the unit's adjacentEnemies as a side effect. The flag behind stays 0 unless a target
// is found and stands behind the unit.
int ChooseMeleeTarget(int unit, int& behind) {
    behind = 0;
    ListAdjacentEnemies(unit);
    const std::vector<int> enemies = UnitAt(unit).adjacentEnemies;
    if (enemies.empty()) {
        return -1;
    }
    BestChoice choice(-99999);
    for (int enemy : enemies) {
        choice.offer(enemy, ScoreMeleeTarget(unit, enemy, 0));
    }
    const int best = choice.best();
    if (best >= 0) {
        behind = IsUnitBehind(unit, best) ? 1 : 0;
    }
    return best;
}

// The -99 and -1 results are not distinct from real scores, since a poor fight can also score
// below zero. Callers should screen out occupied hexes and hexes without enemies first, as
// ChooseAttackHex does.
int ScoreAttackHex(int unit, int hex) {
    if (HexAt(hex).unitIndex >= 0) {
        return -99;
    }
    const unit_struct& u = UnitAt(unit);
    std::vector<int> enemies;
    if (ListEnemiesAroundHex(hex, u.side, -1, enemies) == 0) {
        return -1;
    }
    // Each fight is judged as the unit would fight it from the hex, which is next to every
    // enemy of the list; the unit itself is no friend beside the hex it moves to.
    int sum = 0;
    for (int enemy : enemies) {
        sum += ScoreMeleeTargetFrom(unit, enemy, 0, hex);
    }
    // The mean keeps a hex from winning merely by touching many enemies. Fights worth 30 and 15
    // give 45 / 2 = 22, and the objective and friend bonuses can raise that to 35.
    int score = sum / static_cast<int>(enemies.size());
    if (!objectiveList.empty() && objectiveList[0].hexIndex == hex) {
        score += 5;
    }
    if (FindAdjacentFriendlyUnit(hex, u.side, unit) >= 0) {
        score += 8;
    }
    return score;
}

int ChooseAttackHex(int unit, int group) {
    unit_struct& u = UnitAt(unit);
    // The flood marks the zones of the units as they stand before they are read.
    std::vector<int> reached;
    ComputeMovementRange(unit, reached);
    if (IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    // These two lists run in parallel: entry i of attackHexes is the first reached hex found next
    // to entry i of attackCandidates, not necessarily the best one. The early return above leaves
    // their previous contents in place.
    u.attackCandidates.clear();
    u.attackHexes.clear();
    int best = -1;
    int top = 0;
    std::vector<int> enemies;
    for (int hex : reached) {
        const hextype_struct& h = hexList[static_cast<std::size_t>(hex)];
        if (h.reached < 0 || h.unitIndex >= 0) {
            continue;
        }
        ListEnemiesAroundHex(hex, u.side, -1, enemies);
        // The group filter only decides whether the hex qualifies. The score and the candidate
        // lists still take in every enemy around it.
        const auto n = group < 0 ? enemies.size()
                                 : static_cast<std::size_t>(std::count_if(
                                       enemies.begin(), enemies.end(),
                                       [group](int e) { return UnitAt(e).battleGroup == group; }));
        if (n == 0) {
            continue;
        }
        const int score = ScoreAttackHex(unit, hex);
        for (int enemy : enemies) {
            if (std::find(u.attackCandidates.begin(), u.attackCandidates.end(), enemy) ==
                u.attackCandidates.end()) {
                u.attackCandidates.push_back(enemy);
                u.attackHexes.push_back(hex);
            }
        }
        // Testing best first lets the opening hex in whatever its score, so a negative score can
        // still be chosen.
        if (best < 0 || score > top || (score == top && CrtDraw(100) > 50)) {
            best = hex;
            top = score;
        }
    }
    return best;
}

int ChooseApproachHex(int unit, int group, int contact) {
    const unit_struct& u = UnitAt(unit);
    int top = GetRangeToNearestEnemy(u.side, u.hexIndex, group);
    std::vector<int> reached;
    ComputeMovementRange(unit, reached);
    int best = u.hexIndex;
    for (int h : reached) {
        if (!IsReachedAndFree(h)) {
            continue;
        }
        int range = GetRangeToNearestEnemy(u.side, h, group);
        // Without contact, a hex next to an enemy is given a range worse than the current best, so
        // it can neither win nor tie.
        if (contact == 0 && range < 2) {
            range = top + 1;
        }
        // An equal range replaces the choice only on a draw above 80, so staying put or keeping
        // the earlier hex is favoured. A tie with the starting range can still move the unit
        // without bringing it closer.
        if (range < top || (range == top && CrtDraw(100) > 80)) {
            best = h;
            top = range;
        }
    }
    return best == u.hexIndex ? -1 : best;
}

int ChooseChargeTarget(int unit, std::vector<move_path_struct>& path) {
    path.clear();
    std::vector<int> endHexes;
    ListChargeTargets(unit, endHexes);
    const std::vector<int> targets = UnitAt(unit).chargeTargets;
    if (targets.empty()) {
        return -1;
    }
    // Each charge is judged by the fight from the hex it ends on.
    BestChoice choice(-99999);
    // The end hexes match the targets by index, so neither list may be reordered or filtered
    // alone.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        choice.offer(targets[i], ScoreMeleeTargetFrom(unit, targets[i], 1, endHexes[i]));
    }
    bool behind = false;
    // Only the path is wanted here; the behind result is dropped. When there is no target, the
    // path stays empty from the clear at the top.
    FindChargePath(unit, choice.best(), behind, path);
    return choice.best();
}

namespace {

// The points each enemy battle group scores as the group's target, from its units' chosen
// close-combat targets and nearest enemies in good order; empty without commanded units.
std::vector<int> EnemyGroupScores(int group) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (units.empty()) {
        return {};
    }
    int opposing = -1;
    // Only the group number is used, not the centre. If none is found it stays -1, which matches
    // no group, so no bonus is given.
    FindOpposingGroupCentre(group, opposing);
    std::vector<int> counts(battleGroupList.size(), 0);
    auto count = [&counts, opposing](int enemy, int points, int opposingBonus) {
        if (enemy < 0 || !IsValidGroup(UnitAt(enemy).battleGroup)) {
            return;
        }
        const int g = UnitAt(enemy).battleGroup;
        counts[static_cast<std::size_t>(g)] += points + (g == opposing ? opposingBonus : 0);
    };
    for (int unit : units) {
        int behind = 0;
        count(ChooseMeleeTarget(unit, behind), 2, 1);
    }
    for (int unit : units) {
        // The leader's nearest enemy weighs 6 against 1 for other units, plus 1 if it belongs to
        // the opposing group. A leader's nearest enemy there adds 7, while a melee target there
        // adds 3.
        count(FindNearestEnemy(unit, true), 1 + (unit == leader ? 5 : 0), 1);
    }
    return counts;
}

}  // namespace

int ChooseEnemyGroupTarget(int group) {
    int best = -1;
    int top = 0;
    const std::vector<int> counts = EnemyGroupScores(group);
    for (int g = 0; g < static_cast<int>(counts.size()); ++g) {
        const int c = counts[static_cast<std::size_t>(g)];
        if (c < 1) {
            continue;
        }
        // On a tie the later group wins unless the roll is a multiple of 50, so the
        // highest-numbered of equal groups is strongly favoured, unlike the even tie limit in
        // BestChoice.
        if (c > top || (c == top && platform::CrtRand() % 50 != 0)) {
            best = g;
            top = c;
        }
    }
    return best;
}

bool HasEnemyGroupTarget(int group) {
    // The scores' fight previews may draw: none is taken from the battle.
    const platform::RandomTrialScope trial;
    const std::vector<int> counts = EnemyGroupScores(group);
    return std::any_of(counts.begin(), counts.end(), [](int c) { return c >= 1; });
}

}  // namespace yrk
