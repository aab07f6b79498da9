/*
 * Turns the state of a battle group's units into figures stored on the group, and answers
 * questions about the group from them. ListGroupUnits picks the members by mode, puts the live
 * leader last and returns it. UpdateBattleGroupStats lists first all members, then the live ones,
 * and writes percentages, spans and counts. IsGroupNearWavering, IsGroupMostlyRouted and
 * IsGroupAtBreakPoint read the stored figures as the last refresh left them, while
 * CheckGroupStabilizes and GetGroupStatusText refresh them first.
 */
#include "battle/rules/battle_groups.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_look.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/state/event_log.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/int_lists.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"

#include "platform/core/random.h"

#include <algorithm>
#include <array>
#include <climits>

namespace yrk {
namespace {

// Modes without a case of their own, such as the 1 used for the whole membership, accept every
// unit, dead ones included.
bool SelectedByMode(const unit_struct& u, int mode) {
    switch (mode) {
        case 2:
            return u.status > 0;
        case 3:
            return IsInGoodOrder(u) && u.commandingLeader != -1;
        case 4:
            return u.status >= 1 && u.status <= 4;
        default:
            return true;
    }
}

// The arm of a category for the per-arm statistics: 0 infantry, 1 cavalry, 2 missile,
// 3 artillery, -1 none.
int ArmOfCategory(int category) {
    switch (category) {
        case categoryInfantry:
            return 0;
        case categoryCavalry:
            return 1;
        case categoryMissile:
        case categoryMountedMissile:
            return 2;
        case categoryArtillery:
            return 3;
        default:
            return -1;
    }
}

// Per-unit counts of the live members (steps 4 and 5 of the statistics).
struct LiveCounts {
    int broken = 0;
    int routed = 0;
    int steady = 0;
    int fatigued = 0;
    int disrupted = 0;
    int outOfFormation = 0;
    int adjacent = 0;
    // The extremes start reversed so that the first unit sets both ends; they mean something only
    // once a unit has been counted.
    int minRow = INT_MAX;
    int maxRow = INT_MIN;
    int minColumn = INT_MAX;
    int maxColumn = INT_MIN;
    std::array<int, 4> armUnits{};
    std::array<int, 4> armOutOfOrder{};
};

// The list must hold units on the map, since each one's hex is read. Broken and routed go by exact
// status and all other units count as steady; disrupted is a separate test, so one unit can be in
// both counts.
LiveCounts CountLiveMembers(const std::vector<int>& live, const btlgroups_struct& g) {
    LiveCounts c;
    std::vector<int> adjacentMark(live.size(), 0);
    std::vector<int> neighbours;
    // Each live member's place in the list, by unit (-1 for the rest), in place of a search of
    // the list for every neighbour.
    static std::vector<int> place;
    if (place.size() < unitList.size()) {
        place.resize(unitList.size(), -1);
    }
    // Runs backwards so that a unit listed twice keeps its first place, as a search from the front
    // would find it.
    for (std::size_t i = live.size(); i-- > 0;) {
        if (IsValidUnit(live[i])) {
            place[static_cast<std::size_t>(live[i])] = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        const int unit = live[i];
        const unit_struct& u = UnitAt(unit);
        if (u.status == statusBroken) {
            ++c.broken;
        } else if (u.status == statusRouted) {
            ++c.routed;
        } else {
            ++c.steady;
        }
        c.fatigued += u.fatigue > 1 ? 1 : 0;
        c.disrupted += u.status > 1 ? 1 : 0;
        c.outOfFormation += PreferredFormation(unit) != 0 ? 1 : 0;

        int row = 0, column = 0;
        HexToRowCol(u.hexIndex, row, column);
        c.minRow = std::min(c.minRow, row);
        c.maxRow = std::max(c.maxRow, row);
        c.minColumn = std::min(c.minColumn, column);
        c.maxColumn = std::max(c.maxColumn, column);

        ListNeighbourHexes(u.hexIndex, neighbours);
        for (int n : neighbours) {
            const int other = HexAt(n).unitIndex;
            const int j = IsValidUnit(other) ? place[static_cast<std::size_t>(other)] : -1;
            if (j >= 0 && static_cast<std::size_t>(j) != i) {
                // Marks rather than a counter: both units of a pair are marked, and one with
                // several comrades beside it still counts once.
                adjacentMark[i] = 1;
                adjacentMark[static_cast<std::size_t>(j)] = 1;
            }
        }

        const int arm = ArmOfCategory(GetUnitCategory(unit));
        if (arm >= 0) {
            const auto a = static_cast<std::size_t>(arm);
            ++c.armUnits[a];
            // Compared with the formation the group's orders give this unit, whereas
            // outOfFormation above goes by the unit's own preferred one.
            if (u.formation != GroupOrderForUnit(unit, g)) {
                ++c.armOutOfOrder[a];
            }
        }
    }
    // The table outlives the call, so its entries must go back to -1. A place left behind would
    // make a later call take a unit outside its list for a member and index adjacentMark by a
    // stale number.
    for (int unit : live) {
        if (IsValidUnit(unit)) {
            place[static_cast<std::size_t>(unit)] = -1;
        }
    }
    c.adjacent = static_cast<int>(std::count(adjacentMark.begin(), adjacentMark.end(), 1));
    return c;
}

// The target statistics read from the live members' action lists.
void CountGroupTargets(int group, const std::vector<int>& live) {
    int fire = 0, adjacentEnemies = 0, attack = 0, charge = 0, contact = 0, footAndHorse = 0;
    ActionListBatch lists;
    for (int unit : live) {
        // The unit's lists are brought up to date before they are read below; the counts would
        // otherwise rest on an earlier position.
        lists.update(unit);
        const unit_struct& u = UnitAt(unit);
        fire += u.fireTargets.empty() ? 0 : 1;
        adjacentEnemies += u.adjacentEnemies.empty() ? 0 : 1;
        attack += u.attackCandidates.empty() ? 0 : 1;
        charge += u.chargeTargets.empty() ? 0 : 1;
        contact += IsUnitAdjacentToEnemy(unit) ? 1 : 0;
        const int category = GetUnitCategory(unit);
        footAndHorse += category == categoryInfantry || category == categoryCavalry ? 1 : 0;
        AddGroupTargets(group, u.chargeTargets);
    }
    btlgroups_struct& g = GroupAt(group);
    const int n = static_cast<int>(live.size());
    g.canFirePct = fire * 100 / n;
    g.adjacentPct = contact * 100 / n;
    if (footAndHorse > 0) {
        // A unit with both adjacent enemies and attack candidates counts twice, so this can pass
        // 100: with 4 foot and horse units, 3 having the one and 3 the other, it is 600 / 4 = 150.
        g.canAttackPct = (adjacentEnemies + attack) * 100 / footAndHorse;
        g.canChargePct = charge * 100 / footAndHorse;
        g.contactPct = adjacentEnemies * 100 / footAndHorse;
    } else {
        g.canAttackPct = 0;
        g.canChargePct = 0;
        g.contactPct = 0;
    }
}

// The figures read from the live members, as a group without any has them.
void ForgetLiveFigures(btlgroups_struct& g) {
    g.leaderUnit = -1;
    g.disruptedPct = 0;
    g.fatiguedPct = 0;
    g.outOfFormationPct = 0;
    g.armOutOfFormationPct = {};
    g.cohesionPct = 0;
    g.columnSpan = 0;
    g.rowSpan = 0;
    g.brokenUnits = 0;
    g.routedUnits = 0;
    g.steadyUnits = 0;
    g.canFirePct = 0;
    g.adjacentPct = 0;
    g.canAttackPct = 0;
    g.canChargePct = 0;
    g.contactPct = 0;
    g.targets.clear();
}

}  // namespace

// Fills out with the members the mode selects, in member order but with the leader last, and
// returns the leader or -1. An invalid group is replaced by the group of the unit, if that is
// valid. A leader can be returned while out is empty, so callers test the two separately.
int ListGroupUnits(int group, int unit, std::vector<int>& out, int mode) {
    out.clear();
    if (!IsValidGroup(group) && IsValidUnit(unit)) {
        group = unitList[static_cast<std::size_t>(unit)].battleGroup;
    }
    if (!IsValidGroup(group)) {
        return -1;
    }
    const btlgroups_struct& g = battleGroupList[static_cast<std::size_t>(group)];
    int leader = -1;
    // The first flagged member still alive is the leader; a dead one keeps its flag but is passed
    // over.
    for (int m : g.members) {
        const unit_struct& u = UnitAt(m);
        if (u.isGroupLeader != 0 && u.status > 0) {
            leader = m;
            break;
        }
    }
    // Mode 3 means units under command, so without a live leader the list stays empty.
    if (mode == 3 && leader < 0) {
        return -1;
    }
    bool any = false;
    for (int m : g.members) {
        if (!SelectedByMode(UnitAt(m), mode)) {
            continue;
        }
        any = true;
        if (m != leader) {
            out.push_back(m);
        }
    }
    // The leader is added whenever anyone was selected, even if it fails the mode's test itself,
    // for example when it is not in good order in mode 3.
    if (any && leader >= 0) {
        out.push_back(leader);
    }
    return leader;
}

int GetLeaderInCommandRange(int unit) {
    if (!IsOnMap(UnitAt(unit))) {
        return -1;  // measured from a hex it does not stand on
    }
    std::vector<int> units;
    const int leader = ListGroupUnits(UnitAt(unit).battleGroup, unit, units, 3);
    // A distance equal to the command range is still in range: range 6 reaches a unit 6 hexes
    // away.
    if (leader < 0 || UnitAt(leader).commandRange < GetUnitRange(unit, leader)) {
        return -1;
    }
    return leader;
}

// Does not look for a leader already in place; it is meant for a group without a live one. Returns
// the new leader, or -1 when the side's setting forbids replacement or no unit qualifies.
int AppointNewGroupLeader(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (gameSettings.leaderReplacement.at(static_cast<std::size_t>(g.side)) == 0) {
        return -1;
    }
    std::vector<int> live;
    ListGroupUnits(group, -1, live, 2);
    int chosen = -1;
    int best = 0;
    for (int unit : live) {
        const unit_struct& u = UnitAt(unit);
        if (u.troopClass <= 1 || !IsInGoodOrder(u)) {
            continue;
        }
        // Five points per class weigh against strength: 40 with class 3 scores 55 and beats 44
        // with class 2 at 54. On a tie the unit found first stays.
        const int score = GetUnitStrength(unit) + 5 * u.troopClass;
        if (chosen < 0 || score > best) {
            chosen = unit;
            best = score;
        }
    }
    if (chosen < 0) {
        return -1;
    }
    unit_struct& leader = UnitAt(chosen);
    leader.isGroupLeader = 1;
    leader.status = statusReady;
    // Drawn only once a unit is chosen, so a failed appointment takes nothing from the generator.
    // 8 or more gives rating 1, 6 or 7 gives 0, and a lower draw keeps the unit's own rating.
    const int r = platform::RandomBelow(platform::RandomStream::Crt, 10);
    if (r >= 8) {
        leader.commandRating = 1;
    } else if (r >= 6) {
        leader.commandRating = 0;
    }
    leader.commandRange = 6;
    // Every live member is put under the new leader, the leader itself included, whatever its
    // order or distance.
    for (int unit : live) {
        UnitAt(unit).commandingLeader = chosen;
    }
    return chosen;
}

// Returns the number of live units, 0 if there are none. A group without members only has
// hasMembers cleared; its other figures stay as they were.
int UpdateBattleGroupStats(int group, bool initial, bool withTargets) {
    std::vector<int> all;
    const int leader = ListGroupUnits(group, -1, all, 1);
    btlgroups_struct& g = GroupAt(group);
    if (all.empty()) {
        g.hasMembers = 0;
        return 0;
    }
    g.hasMembers = 1;

    const int members = static_cast<int>(all.size());
    int total = 0, lost = 0, moraleSum = 0;
    std::array<int, 7> byCategory{};
    for (int unit : all) {
        const unit_struct& u = UnitAt(unit);
        total += u.strength;
        lost += u.strengthLost;
        moraleSum += u.morale;
        const int category = GetUnitCategory(unit);
        if (category >= 1 && category <= 6) {
            ++byCategory[static_cast<std::size_t>(category)];
        }
    }
    g.dominantType = 0;
    for (int category = 1; category <= 6; ++category) {
        // The share is truncated and taken over all members, dead ones too: 7 of 10 gives 70 and
        // counts, 9 of 13 gives 69 and does not. No two categories can both reach 70.
        if (byCategory[static_cast<std::size_t>(category)] * 100 / members >= 70) {
            g.dominantType = category;
            break;
        }
    }
    // Integer arithmetic, so that 29 of 100 left is 29 %, not the 28 a real-number division
    // can truncate to.
    const int strengthPct = total > 0 ? (total - lost) * 100 / total : 0;
    const int meanMorale = moraleSum / members;

    std::vector<int> live;
    ListGroupUnits(group, -1, live, 2);
    const int n = static_cast<int>(live.size());
    // Of all members, on the map or not: a group with no unit left on the map has them as its
    // members stand, whenever it was last refreshed before.
    g.meanMorale = meanMorale;
    g.strengthPct = strengthPct;
    g.eliminatedUnits = members - n;
    if (live.empty()) {
        // No unit on the map: nothing of the group fires, fights, stands in order or holds a
        // place, whenever it was last refreshed.
        ForgetLiveFigures(g);
        return 0;
    }
    g.leaderUnit = leader;

    const LiveCounts c = CountLiveMembers(live, g);
    g.disruptedPct = c.disrupted * 100 / n;
    g.fatiguedPct = c.fatigued * 100 / n;
    g.outOfFormationPct = c.outOfFormation * 100 / n;
    for (std::size_t arm = 0; arm < 4; ++arm) {
        g.armOutOfFormationPct[arm] =
            c.armUnits[arm] > 0 ? PercentRoundedUp(c.armOutOfOrder[arm], c.armUnits[arm]) : 0;
    }
    const int cohesionPct = c.adjacent * 100 / n;
    // Both end columns count, so units from column 4 to column 9 span 6 and a lone unit spans 1.
    const int columnSpan = c.maxColumn - c.minColumn + 1;
    const int rowSpan = c.maxRow - c.minRow + 1;

    // Sets the values later states are measured against and makes the group steady again, so
    // passing initial during play would wipe out its morale state. A group with no live unit has
    // returned before this and gets no start values.
    if (initial) {
        g.GroupState = groupSteady;
        g.rallyAttempts = 0;
        g.lastRallyTurn = 0;
        g.startMeanMorale = meanMorale;
        g.startStrength = total;
        g.startCohesionPct = cohesionPct;
        g.startColumnSpan = columnSpan;
        g.startRowSpan = rowSpan;
        ApplyGroupFormationOrders(group);
    }

    g.cohesionPct = cohesionPct;
    g.columnSpan = columnSpan;
    g.rowSpan = rowSpan;
    g.brokenUnits = c.broken;
    g.routedUnits = c.routed;
    g.steadyUnits = c.steady;
    // Emptied on every refresh, even without withTargets. The target percentages then keep what
    // the last refresh that counted them wrote.
    g.targets.clear();

    if (withTargets) {
        CountGroupTargets(group, live);
    }
    return n;
}

void BringGroupFiguresUpToDate() {
    // The statistics search and preview as a leader's selection does; as a look they leave the
    // rest of the battle and its draws as they were, and only the figures are kept.
    std::vector<btlgroups_struct> figures;
    {
        const BattleLook look;
        for (int group = 0; group < static_cast<int>(battleGroupList.size()); ++group) {
            UpdateBattleGroupStats(group, false, true);
        }
        // Copied while the look is still open: its destructor puts the old groups back at the
        // closing brace, so the new figures can only be laid over them after it.
        figures = battleGroupList;
    }
    battleGroupList = figures;
}

void AddGroupTargets(int group, const std::vector<int>& units) {
    btlgroups_struct& g = GroupAt(group);
    for (int unit : units) {
        // Several units can have the same enemy as a target; it is kept once, in the order found.
        if (IndexOfInt(unit, g.targets) < 0) {
            g.targets.push_back(unit);
        }
    }
}

bool IsGroupNearWavering(int group) {
    const btlgroups_struct& g = GroupAt(group);
    // With a break point of 50 this holds for a mean morale of 62 or less, including values
    // already below 50.
    return g.GroupState == groupSteady && g.breakPoint + 12 >= g.meanMorale;
}

int CheckGroupStabilizes(int group) {
    if (GroupAt(group).GroupState != groupWavering) {
        return 0;
    }
    UpdateBattleGroupStats(group, false, false);
    btlgroups_struct& g = GroupAt(group);
    // Recovery takes more than 15 above the break point: at 50, a mean of 65 still wavers and 66
    // stabilizes. That lies beyond the margin of 12 in IsGroupNearWavering, so a group just
    // recovered is not at once near wavering again.
    if (g.meanMorale <= g.breakPoint + 15) {
        return 0;
    }
    g.GroupState = groupSteady;
    LogGameEvent(EventType::GroupMorale, group, 0, 0, 0, 0, 0,
                 BattleGroupTitle(group) + " Stabilizes...", 18, 1, 1);
    return 1;
}

bool IsGroupMostlyRouted(int group) {
    const btlgroups_struct& g = GroupAt(group);
    // Broken units count on neither side, and equal numbers give false: 1 steady, 2 routed and 5
    // broken is true, 3 against 3 is not.
    return g.steadyUnits < g.routedUnits;
}

bool IsGroupAtBreakPoint(int group) {
    const btlgroups_struct& g = GroupAt(group);
    return g.meanMorale <= g.breakPoint;
}

std::string GetGroupStatusText(int group, bool hidden) {
    UpdateBattleGroupStats(group, false, false);
    const btlgroups_struct& g = GroupAt(group);
    std::string text;
    switch (g.GroupState) {
        case groupSteady:
            // More than 30 above the break point is needed: with 40, a mean of 71 reads Solid and
            // 70 reads Stable.
            text = !hidden && g.breakPoint + 30 < g.meanMorale ? "Solid" : "Stable";
            break;
        case groupWavering:
            // With hidden set, wavering reads the same as steady, and Solid is not used, so the
            // word does not give the morale away. Routed, broken and the strength are shown either
            // way.
            text = hidden ? "Stable" : "Wavering";
            break;
        case groupRouted:
            text = "Routed";
            break;
        case groupBroken:
            text = "Broken";
            break;
        default:
            break;
    }
    if (hidden) {
        text += " Mrl: ?/?";
    } else {
        text += " Mrl: " + std::to_string(g.meanMorale) + "/" + std::to_string(g.breakPoint);
    }
    text += " Str:" + std::to_string(g.strengthPct) + "%";
    return text;
}

void ZeroGroupMovePoints(int group) {
    std::vector<int> units;
    // Mode 3 limits this to units under command: without a live leader nothing changes, and
    // members in disorder or without a commanding leader keep their points.
    ListGroupUnits(group, -1, units, 3);
    for (int unit : units) {
        UnitAt(unit).actionPointsLeft = 0;
    }
}

}  // namespace yrk
