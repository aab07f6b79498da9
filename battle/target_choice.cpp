/*
 * Picks targets for fire and melee and the hex to attack from, by scoring each candidate with a
 * preview of the combat and keeping the highest score. The previews leave their result in the
 * shared combatData, which is read straight after each call. ScoreAttackHex averages the melee
 * scores around a hex, and ChooseAttackHex compares those averages over the hexes the movement
 * search has marked as reached.
 */
#include "battle/target_choice.h"

#include "battle/battle_groups.h"
#include "battle/battle_records.h"
#include "battle/close_combat.h"
#include "battle/combat_data.h"
#include "battle/equipment_tables.h"
#include "battle/hex_geometry.h"
#include "battle/int_lists.h"
#include "battle/missile_fire.h"
#include "battle/movement_range.h"
#include "battle/sight.h"
#include "battle/terrain.h"
#include "battle/unit_queries.h"

#include <cstddef>

namespace yrk {
namespace {

// A C roll from 0 to 99 above 50 breaks a tie in favour of the newcomer.
bool TieRollTakesNewcomer() {
    // The draws 51 to 99 win, 49 of 100, so the earlier candidate has a slight edge. Callers roll
    // only on an equal score, so the number of draws used depends on the ties met.
    return CrtDraw(100) > 50;
}

}  // namespace

int ListGroupUnitsAbleToFire(int group, std::vector<int>& out) {
    out.clear();
    std::vector<int> members;
    ListGroupUnits(group, -1, members, 3);
    for (int unit : members) {
        if (ComputeFireColumn(unit, 0, false) > 0) {
            out.push_back(unit);
        }
    }
    return static_cast<int>(out.size());
}

int ListReadyArtilleryUnits(int side, std::vector<int>& out) {
    out.clear();
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        const int unit = static_cast<int>(i);
        if (u.side == side && u.status == statusReady && u.commandingLeader >= 0 &&
            IsHeavyGunUnit(unit)) {
            out.push_back(unit);
        }
    }
    return static_cast<int>(out.size());
}

int ChooseFireTarget(int unit) {
    unit_struct& u = UnitAt(unit);
    if (ComputeFireColumn(unit, 0, true) < 1 || u.actionPointsLeft == 0 ||
        u.formation == formationShieldwall || u.status == statusRouted ||
        u.status == statusBroken) {
        return -1;
    }
    const int range = MissileWeaponRow(u.missileWeapon).range;
    ListFireTargets(unit, true);
    int best = -1;
    int top = 0;
    // The loop runs over a copy, so a change to fireTargets during the previews cannot disturb it.
    const std::vector<int> targets = u.fireTargets;
    for (int t : targets) {
        const int d = GetUnitPathDistance(unit, t);
        if (d > range) {
            continue;
        }
        ResolveMissileFire(false, unit, t);
        // Nearness outweighs the column, and less than half range doubles the score. With range 6
        // and column 3, distance 2 gives 12 + 3 - 4 + 1 = 12, doubled to 24, while distance 3
        // gives 10 and is not doubled.
        int score = 2 * range + combatData.fireColumn - 2 * d + 1;
        if (d < range / 2) {
            score *= 2;
        }
        // Since top starts at 0, a negative score is never taken and a score of 0 needs the tie
        // roll even for the first target.
        if (score > top || (score == top && TieRollTakesNewcomer())) {
            best = t;
            top = score;
        }
    }
    ResetFireFlags();
    return best;
}

int ScoreMeleeTarget(int attacker, int defender, bool charge) {
    ResolveCloseCombat(false, attacker, defender, charge, -1);
    // Odds column 4 against a group leader that can fire, with a friend beside the attacker, gives
    // 40 - 20 + 2 + 5 + 8 = 35.
    int score = 10 * combatData.oddsColumn - 20;
    if (UnitAt(defender).isGroupLeader != 0) {
        score += 2;
    }
    if (ComputeFireColumn(defender, 0, true) > 0) {
        score += 5;
    }
    const unit_struct& a = UnitAt(attacker);
    // The friend is looked for around the attacker's present hex, so this part is the same for
    // each hex that ScoreAttackHex compares.
    if (FindAdjacentFriendlyUnit(a.hexIndex, a.side) >= 0) {
        score += 8;
    }
    return score;
}

int ChooseMeleeTarget(int unit, bool& behind) {
    behind = false;
    ListAdjacentEnemies(unit);
    const std::vector<int> enemies = UnitAt(unit).adjacentEnemies;
    if (enemies.empty()) {
        return -1;
    }
    int best = -1;
    // Melee scores can be negative, so the start value lies far below them and the first enemy is
    // taken.
    int top = -99999;
    for (int e : enemies) {
        const int s = ScoreMeleeTarget(unit, e, false);
        if (s > top || (s == top && TieRollTakesNewcomer())) {
            best = e;
            top = s;
        }
    }
    behind = IsUnitBehind(unit, best);
    return best;
}

int ScoreAttackHex(int unit, int hex) {
    if (HexAt(hex).unitIndex >= 0) {
        return -99;
    }
    const unit_struct& u = UnitAt(unit);
    std::vector<int> enemies;
    ListEnemiesAroundHex(hex, u.side, -1, enemies);
    if (enemies.empty()) {
        return -1;
    }
    int sum = 0;
    for (int e : enemies) {
        sum += ScoreMeleeTarget(unit, e, false);
    }
    // Integer mean: scores of 20 and 35 give 27, which the objective raises to 32 and a friend
    // beside the hex to 40.
    int score = sum / static_cast<int>(enemies.size());
    if (!objectiveList.empty() && hex == objectiveList.front().hexIndex) {
        score += 5;
    }
    if (FindAdjacentFriendlyUnit(hex, u.side) >= 0) {
        score += 8;
    }
    return score;
}

int ChooseAttackHex(int unit, int group) {
    unit_struct& u = UnitAt(unit);
    // This refusal comes before the lists are cleared, so a caller that wants them empty has to
    // clear them first, as ClearUnitActionLists does.
    if (IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    ComputeMovementRange(unit);
    u.attackCandidates.clear();
    u.attackHexes.clear();
    int best = -1;
    int top = 0;
    std::vector<int> enemies;
    for (std::size_t i = 0; i < hexList.size(); ++i) {
        const hextype_struct& h = hexList[i];
        if (h.reached < 0 || h.unitIndex >= 0) {
            continue;
        }
        const int hex = static_cast<int>(i);
        ListEnemiesAroundHex(hex, u.side, -1, enemies);
        int n = static_cast<int>(enemies.size());
        // The group only decides whether the hex qualifies; the score and the lists below still
        // take in the other enemies around it.
        if (group >= 0) {
            n = 0;
            for (int e : enemies) {
                n += UnitAt(e).battleGroup == group ? 1 : 0;
            }
        }
        if (n <= 0) {
            continue;
        }
        const int score = ScoreAttackHex(unit, hex);
        for (int e : enemies) {
            // The two lists run in parallel: each enemy appears once, paired with the first
            // qualifying hex in index order, which need not be the best one.
            if (IndexOfInt(e, u.attackCandidates) < 0) {
                u.attackCandidates.push_back(e);
                u.attackHexes.push_back(hex);
            }
        }
        // The test on best lets the first hex in even when its score is negative.
        if (best < 0 || score > top || (score == top && TieRollTakesNewcomer())) {
            best = hex;
            top = score;
        }
    }
    return best;
}

}  // namespace yrk
