/*
 * Carries out the orders of a whole battle group: advance, attack, fall back, fire, close combat,
 * regroup and rally. They list the group's units and do nothing to them when there is no leader.
 * Advance and attack first plan on the real map and put it back before the moves are made, and the
 * two Can functions run the orders without execute to learn whether they are possible. The group's
 * advanceOrdered, holding and GroupLastAction carry state between orders: an advance or attack
 * bars a later fall back, and a fall back bars a later advance. While groupActionInProgress is up,
 * single shots do not reselect their firer.
 */
#include "battle/orders/group_orders.h"

#include "battle/orders/ai_moves.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/close_combat.h"
#include "battle/state/event_log.h"
#include "battle/orders/fire_orders.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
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
#include "battle/state/window_services.h"
#include "platform/core/random.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/rules/group_rout.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace yrk {

namespace {

constexpr int kAvoidCombatOrder = 10;  // standing order "Leaders: Avoid Combat"

}  // namespace

// The preferred direction comes first, since AdvanceGroup keeps the earlier plan on a tie. From
// row 5, column 4 the way to row 3, column 7 is NE then SE, and to row 8, column 7 it is SE then
// NE. In an equal row, NE leads going east and SW going west.
std::vector<int> GroupStepDirections(int from, int target) {
    int lr = 0, lc = 0, tr = 0, tc = 0;
    HexToRowCol(from, lr, lc);
    HexToRowCol(target, tr, tc);
    if (lc < tc) {
        return lr < tr ? std::vector<int>{dirSE, dirNE} : std::vector<int>{dirNE, dirSE};
    }
    if (tc < lc) {
        return tr < lr ? std::vector<int>{dirNW, dirSW} : std::vector<int>{dirSW, dirNW};
    }
    // In the same column one direction is enough; a target equal to the start also gives dirS.
    return {tr < lr ? dirN : dirS};
}

namespace {

// The trial of one direction. It keeps its own copy of the moves because the next call of
// PlanGroupStep fills advanceMoveList anew.
struct StepPlan {
    int direction = 0;
    int moved = 0;
    int share = 0;
    int friendPct = 0;
    int enemyPct = 0;
    int solidPct = 0;
    std::vector<advMve_struct> moves;  // advanceMoveList as the trial left it
};

// Carries out the planned one-hex steps of advanceMoveList.
void ExecuteGroupStep(WindowServices& form, int group) {
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Advance...", 130,
                 0, 1);
    GroupAt(group).GroupLastAction = 1;
    markedHex = -1;
    std::vector<int> stepped;
    std::vector<int> moved;  // the hexes the steps left and entered
    for (const advMve_struct& m : advanceMoveList) {
        const int occupant = HexAt(m.hexIndex).unitIndex;
        if (occupant >= 0 && occupant != m.unit) {
            continue;  // the planned hex was taken after all
        }
        FaceTowardsHex(m.unit, m.hexIndex);
        // The hex being left has to be noted before StepOntoHex changes it.
        moved.push_back(UnitAt(m.unit).hexIndex);
        moved.push_back(m.hexIndex);
        StepOntoHex(m.unit, m.hexIndex);
        unit_struct& u = UnitAt(m.unit);
        // A negative cost counts as 0 and the points stop at 0: 3 points and a cost of 5 leave 0.
        u.actionPointsLeft = std::max(0, u.actionPointsLeft - std::max(0, m.cost));
        LogGameEvent(EventType::UnitMoved, m.unit, m.hexIndex, 0, 0, 0, 0, "", -1, 0, 1);
        stepped.push_back(m.unit);
    }
    form.RedrawMap();
    // Entry effects wait until all units have stepped, so they meet the group in its new position.
    // The flag keeps a shot fired meanwhile from selecting its firer.
    const ScopedFlag moving(movementInProgress);
    for (int unit : stepped) {
        if (!IsInGoodOrder(UnitAt(unit))) {
            continue;  // fell to the effects of an earlier unit's step
        }
        int change = 0, halt = 0;
        ApplyHexEntryEffects(form, unit, 0, change, halt);
    }
    RefreshZonesAround(moved);
}

}  // namespace

namespace {

// GroupAdvance; possible tells a trial's answer apart from its result, in which 0 stands both
// for "no advance" and for hex 0 as the leader's next hex.
int AdvanceGroup(WindowServices& form, int group, int hex, int execute, bool& possible) {
    // Set first, so that every early return below means the advance is not possible.
    possible = false;
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    // A last action of 3 is the mark GroupFallBack leaves: such a group does not advance.
    if (leader < 0 || units.empty() || GroupAt(group).GroupLastAction == 3) {
        return 0;
    }
    // Without a given hex the group heads for the opposing group's centre, or failing that for the
    // nearest enemy leader. The tests are for -1 because hex 0 is a valid target.
    if (hex == -1) {
        int enemyGroup = -1;
        hex = FindOpposingGroupCentre(group, enemyGroup);
        if (hex == -1) {
            hex = FindNearestEnemyLeaderHex(leader);
        }
        if (hex == -1) {
            return 0;
        }
    }
    const int leaderHex = UnitAt(leader).hexIndex;
    int blocker = -1;
    // This chooses between two ways to advance. With no blocking hex, and a reported blocker that
    // is absent or under 5 hexes from the leader, the group follows its leader along a path; a
    // range of 4 goes this way, a range of 5 does not. In the other cases the whole group steps
    // one hex in a common direction.
    if (FindGroupBlockingHex(group, hex, blocker) == -1 &&
        (blocker < 0 ? 0 : GetHexRange(leaderHex, blocker)) < 5) {
        const int around = FirstReachableHexOnPath(leader, hex);
        if (around == -1) {
            return 0;
        }
        const int next = MoveBattleGroupAlongPath(group, around, 0);
        // GroupPathStepHex answers -1 when the leader cannot move, so its 0 can only be the hex,
        // which settles a doubtful 0 from the trial.
        possible = next > 0 || (next == 0 && GroupPathStepHex(group, around) == 0);
        if (execute == 0) {
            return next;
        }
        if (!possible) {
            return 0;  // the leader has no free first step: nobody moves, nothing is marked
        }
        GroupAt(group).advanceOrdered = 1;
        MoveBattleGroupAlongPath(group, around, 1);
        return 1;
    }
    advanceTargetHex = hex;
    std::vector<StepPlan> plans;
    for (int direction : GroupStepDirections(leaderHex, hex)) {
        StepPlan p;
        p.direction = direction;
        int rough = 0;
        p.moved = PlanGroupStep(group, direction, p.friendPct, p.enemyPct, p.solidPct, rough);
        p.moves = advanceMoveList;
        // A whole percentage, rounded down: 3 of 14 units give 21 and pass the limit below, 1 of 5
        // gives 20 and fails. The list is known not to be empty, so the division holds.
        p.share = p.moved * 100 / static_cast<int>(units.size());
        plans.push_back(p);
    }
    const StepPlan* best = nullptr;
    for (const StepPlan& p : plans) {
        // The strict comparison leaves the preferred direction in place when both shares are
        // equal.
        if (p.share > 20 && (best == nullptr || p.share > best->share)) {
            best = &p;
        }
    }
    if (best == nullptr) {
        return 0;
    }
    // The computer does not crowd a group into friendly groups that already cover it.
    if (aiTurnState.aiRunning != 0 && best->friendPct > 25 && best->solidPct > 50 &&
        best->enemyPct < 20) {
        // Only the plan with the best share is judged; when it is refused, the other direction is
        // not tried instead.
        return 0;
    }
    possible = best->moved > 0;
    if (execute == 0) {
        return best->moved;
    }
    GroupAt(group).advanceOrdered = 1;
    // The trial of the chosen step left the map as it found it: its moves are those to make.
    advanceMoveList = best->moves;
    ExecuteGroupStep(form, group);
    // Spotting depends on where the units stand, so it is brought up to date after the steps and
    // before the leader is selected.
    UpdateSpottingFlags();
    if (aiTurnState.aiRunning == 0) {
        SelectUnit(form, leader, 1);
    }
    return best->moved;
}

}  // namespace

int GroupAdvance(WindowServices& form, int group, int hex, int execute) {
    bool possible = false;
    return AdvanceGroup(form, group, hex, execute, possible);
}

bool BattleGroupAttack(WindowServices& form, int group, int charge, int /*fromComputer*/,
                       int targetGroup) {
    form.PlaySoundEffect(6, 2);
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return false;
    }
    // Under this standing order the leader gets neither a charge target nor a move in the planning
    // below.
    const bool avoid =
        StandingOrders[static_cast<std::size_t>(UnitAt(leader).side)][kAvoidCombatOrder] != 0;
    if (targetGroup == -1) {
        targetGroup = ChooseEnemyGroupTarget(group);
        if (targetGroup == -1) {
            return false;
        }
    }
    form.AddDevLine("Attack: Target Grp " + std::to_string(targetGroup) + "  " +
                    GroupAt(targetGroup).name);
    if (charge == 1) {
        LogGameEvent(EventType::Message, leader, 0, 0, 0, 0, 0, "Setting for Charge...", 4, 4500,
                     1);
    }
    btlgroups_struct& g = GroupAt(group);
    g.advanceOrdered += 1;
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Attack...", 130,
                 0, 2);
    // Planning places units on their destinations so that later choices find those hexes taken.
    // The snapshots bring everyone back before the real movement.
    SaveHexSnapshot();
    SaveUnitSnapshot();
    g.GroupLastAction = 1;
    const ScopedFlag acting(groupActionInProgress);
    // This list and the plans are indexed by unit number, not by place in the group, because the
    // movement passes look up whichever unit occupies a hex.
    std::vector<int> charging(unitList.size(), 0);
    std::vector<std::vector<move_path_struct>> planned(unitList.size());
    // Clears old keys, so a unit that gets no plan sorts with 0.
    for (unit_struct& u : unitList) {
        u.sortKey = 0;
    }
    // Records a path and moves the unit to its end at once. The path must not be empty, as its
    // last step is read; the callers test this.
    auto plan = [&](int unit, std::vector<move_path_struct>& path, int key) {
        planned[static_cast<std::size_t>(unit)] = path;
        UnitAt(unit).sortKey = key;
        PlaceUnit(form, unit, path.back().hexIndex, 0);
    };
    std::vector<move_path_struct> path;
    if (charge == 1) {
        for (int f : units) {
            unit_struct& u = UnitAt(f);
            // The extra points are added before ComputeMovementRange so that they count towards
            // the reach of the charge.
            u.actionPoints += 2;
            u.actionPointsLeft += 2;
            ComputeMovementRange(f);
            const int target = f == leader && avoid ? -1 : ChooseChargeTarget(f, path);
            if (target >= 0) {
                charging[static_cast<std::size_t>(f)] = 1;
                // A charge target with an empty path needs no steps: the unit keeps its charge
                // mark and stays where it is.
                if (!path.empty()) {
                    plan(f, path, 30);
                }
            }
        }
    }
    for (int f : units) {
        // A value of 1 or more keeps the unit in place. Heavy guns and a leader avoiding combat
        // get it outright; the others earn it by having a fire column of at least 1.
        const int able =
            IsHeavyGunUnit(f) || (f == leader && avoid) ? 1 : ComputeFireColumn(f, 0, true);
        int behind = 0;
        // Units that will charge, can fire or already have a close combat target need no move.
        if (charging[static_cast<std::size_t>(f)] != 0 || able >= 1 ||
            ChooseMeleeTarget(f, behind) >= 0) {
            continue;
        }
        int hex = ChooseAttackHex(f, targetGroup);
        // Only 1 allows the move. The refusals 0, -1 and -2 all turn the hex into -1, which lets
        // the approach hex below be tried.
        if (ObjectiveMoveCheck(f, hex) < 1) {
            hex = -1;
        }
        if (hex >= 0) {
            if (BuildMovePath(UnitAt(f).hexIndex, hex, path) && !path.empty()) {
                plan(f, path, 20);
            }
            // Once an attack hex is accepted, no approach hex is looked for, even if no path to it
            // was found.
            continue;
        }
        hex = ChooseApproachHex(f, targetGroup, 1);
        if (ObjectiveMoveCheck(f, hex) < 1) {
            hex = -1;
        }
        if (hex >= 0 && BuildMovePath(UnitAt(f).hexIndex, hex, path) && !path.empty()) {
            plan(f, path, 10);
        }
    }
    // The keys are 30 for a charge, 20 for an attack hex, 10 for an approach and 0 for staying.
    // The sort comes before the restore because the keys are kept in the units.
    SortUnitList(units, sortBySortKey);
    RestoreHexSnapshot();
    RestoreUnitSnapshot();
    form.RedrawMap();

    // Simultaneous movement passes. A unit enters the next hex of its path when it is free; it
    // waits for a comrade still on its way there and stops short of a unit that stays. Passes go
    // on while some unit enters a hex and some unit has steps to go.
    std::vector<int> moved;
    std::vector<int> paidSoFar(unitList.size(), 0);
    std::vector<int> crossed;  // the hexes the passes left and entered
    for (int m : units) {
        // The starting hexes count too, since the zones around them change when the units leave.
        crossed.push_back(UnitAt(m).hexIndex);
    }
    bool entered = false;
    bool waiting = false;
    // Requiring an entered hex keeps the loop finite: two units waiting for each other's hexes
    // would wait forever, but a pass in which nobody enters is the last. Every further pass has
    // used up at least one step.
    do {
        moved.clear();
        entered = false;
        waiting = false;
        for (int m : units) {
            std::vector<move_path_struct>& steps = planned[static_cast<std::size_t>(m)];
            if (!IsInGoodOrder(UnitAt(m))) {
                steps.clear();  // fell on the way
            }
            if (steps.empty()) {
                continue;
            }
            const move_path_struct step = steps.front();
            const int occupant = HexAt(step.hexIndex).unitIndex;
            if (occupant >= 0 && occupant != m) {
                // An empty plan means the occupant stays. Units outside the group, enemies among
                // them, have no plan, so they stop the mover as well; a comrade with steps left
                // only delays it to a later pass.
                if (planned[static_cast<std::size_t>(occupant)].empty()) {
                    steps.clear();  // stops one hex short of a unit that has finished moving
                } else {
                    waiting = true;
                }
                continue;
            }
            PlaceUnit(form, m, step.hexIndex, 0);
            crossed.push_back(step.hexIndex);
            entered = true;
            // A step carries the cost of the path up to it (a move path gives every step the
            // whole cost, a charge path running totals): what is still owed is paid now.
            int& paid = paidSoFar[static_cast<std::size_t>(m)];
            // With a move path of three steps at cost 5 each, the first step pays 5 and the others
            // nothing. With a charge path at 2, 5 and 7, the steps pay 2, 3 and 2.
            if (step.cost > paid) {
                unit_struct& u = UnitAt(m);
                u.actionPointsLeft = std::max(0, u.actionPointsLeft - (step.cost - paid));
                paid = step.cost;
            }
            LogGameEvent(EventType::UnitMoved, m, step.hexIndex, 0, 0, 0, 0, "", -1, 0, 1);
            steps.erase(steps.begin());
            // Only units with steps left are listed, so the entry effects below apply to hexes on
            // the way and not to the last hex of a path.
            if (!steps.empty()) {
                moved.push_back(m);
            }
        }
        form.RedrawMap();
        const ScopedFlag moving(movementInProgress);
        for (int m : moved) {
            // The effects of an earlier unit in this pass may have broken this one, and then its
            // remaining steps are dropped.
            if (!IsInGoodOrder(UnitAt(m))) {
                planned[static_cast<std::size_t>(m)].clear();
                continue;
            }
            const int enteredHex = UnitAt(m).hexIndex;
            int change = 0, halt = 0;
            ApplyHexEntryEffects(form, m, charging[static_cast<std::size_t>(m)], change, halt);
            // A retreat or an evasion that carried the unit off its path ends its move too.
            if (change != 0 || UnitAt(m).hexIndex != enteredHex) {
                // The remaining steps lead on from a hex the unit no longer holds or may not
                // leave, so they are discarded.
                planned[static_cast<std::size_t>(m)].clear();
                AnnounceMoveStopped(m,
                                    charging[static_cast<std::size_t>(m)] != 0 ? "charge" : "move");
            }
        }
    } while (entered && (waiting || !moved.empty()));
    RefreshZonesAround(crossed);

    for (int unit : units) {
        // Facing is corrected once all movement is over and before any fight, as the moves can
        // leave the nearest enemy at a unit's back.
        if (IsInGoodOrder(UnitAt(unit)) && IsNearestEnemyBehind(unit)) {
            ChangeFacing(unit, true);
        }
    }
    for (int unit : units) {
        if (!CanUnitAttackAfterMove(unit, charging[static_cast<std::size_t>(unit)] != 0)) {
            continue;  // fell, or fought, on the way or in an earlier unit's fight
        }
        SelectUnit(form, unit, 0);
        AttackBestTarget(form, unit, charge);
    }
    acting.restore();
    SelectUnit(form, leader, 1);
    return true;
}

int GroupFallBack(WindowServices& form, int group, int execute) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    // A group that has been ordered to advance or attack cannot fall back while advanceOrdered
    // stands.
    if (leader < 0 || units.empty() || GroupAt(group).advanceOrdered != 0) {
        return 0;
    }
    // A trial (run by every selection of the leader, also in the middle of another order) also
    // puts back the action points and formation that an order in progress keeps in the units.
    std::vector<std::pair<int, int>> scratch;
    // The saved fields take over the present values, and their own former content goes to scratch,
    // in the order of units, so that both can be put back.
    for (int m : units) {
        unit_struct& u = UnitAt(m);
        scratch.emplace_back(u.savedActionPoints, u.savedFormation);
        u.savedActionPoints = u.actionPointsLeft;
        u.savedFormation = u.formation;
        // The leader adds 6 to what it has left, the others get twice their full allowance. With 8
        // points, of which 3 are left, a leader has 9 and another unit 16.
        if (u.isGroupLeader != 0) {
            u.actionPointsLeft += 6;
        } else {
            u.actionPointsLeft = 2 * u.actionPoints;
        }
        if (!IsHeavyGunUnit(m)) {
            u.formation = formationNone;
        }
    }
    if (execute == 0) {
        const int possible = ShiftBattleGroup(group, -1, 1, 0);
        // The order matters: points and formation are read from the saved fields before those
        // fields get their earlier content back.
        for (std::size_t i = 0; i < units.size(); ++i) {
            unit_struct& u = UnitAt(units[i]);
            u.actionPointsLeft = u.savedActionPoints;
            u.formation = u.savedFormation;
            u.savedActionPoints = scratch[i].first;
            u.savedFormation = scratch[i].second;
        }
        return possible;
    }
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Fall Back...",
                 130, 0, 1);
    ShiftBattleGroup(group, -1, 1, 1);
    btlgroups_struct& g = GroupAt(group);
    g.holding += 1;
    // The points lent above must not outlast the fall back, so the group's movement ends here.
    ZeroGroupMovePoints(group);
    g.GroupLastAction = 3;
    g.lastFallBackTurn = CurrentTurn;
    UpdateSpottingFlags();
    if (aiTurnState.aiRunning == 0) {
        SelectUnit(form, leader, 1);
    }
    form.RedrawMap();
    return 1;
}

namespace {

// A unit of the group's fire that may shoot at all.
bool IsGroupFirer(int unit) {
    return IsInGoodOrder(UnitAt(unit)) && ComputeFireColumn(unit, 0, true) > 0;
}

}  // namespace

bool GroupHasFireTargetToChoose(int group) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);
    return std::any_of(units.begin(), units.end(),
                       [](int b) { return IsGroupFirer(b) && HasFireTargetToChoose(b); });
}

int BattleGroupFire(WindowServices& form) {
    std::vector<int> units;
    // The group is found through the selected unit, so one of its units must be selected
    // beforehand. The list is made once, because the loop changes the selection.
    const int leader = ListGroupUnits(-1, SelectedUnit, units, 3);
    if (leader < 0 || units.empty()) {
        return 0;
    }
    ScopedFlag acting(groupActionInProgress);
    int shots = 0;
    for (int b : units) {
        if (!IsGroupFirer(b)) {
            continue;
        }
        const int target = ChooseFireTarget(b);
        if (target == -1) {
            continue;
        }
        SelectUnit(form, b, 1);
        FireMissile(form, b, target);
        ++shots;
    }
    // The flag is put back before the leader is selected, so that this selection no longer counts
    // as part of the group action.
    acting.restore();
    SelectUnit(form, leader, 1);
    return shots;
}

bool BattleGroupCloseCombat(WindowServices& form, int group) {
    form.PlaySoundEffect(6, 2);
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    if (leader < 0 || units.empty()) {
        return false;
    }
    ScopedFlag acting(groupActionInProgress);
    for (int b : units) {
        if (!IsInGoodOrder(UnitAt(b))) {
            continue;  // fell to an earlier unit's fight
        }
        // The neighbours are listed afresh at each unit's turn, because an earlier fight may have
        // destroyed or driven off an enemy.
        ListAdjacentEnemies(b);
        if (UnitAt(b).adjacentEnemies.empty()) {
            continue;
        }
        SelectUnit(form, b, 0);
        AttackBestTarget(form, b, 0);
        // The fight ends the unit's move, whatever points it had left.
        UnitAt(b).actionPointsLeft = 0;
    }
    acting.restore();
    SelectUnit(form, leader, 1);
    return true;
}

void RegroupBattleGroup(WindowServices& form, int group) {
    // Player input stays off for the whole order and comes back when the function returns.
    const ScopedFlag noInput(inputEnabled, 0);
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " ReGroup...", 6,
                 1, 1);
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 3);
    // A leader alone has nobody to gather, so the group's state stays as it was.
    if (leader >= 0 && units.size() >= 2) {
        {
            const ScopedFlag acting(groupActionInProgress);
            // The second pass tries again only the units whose first move failed.
            std::vector<int> failed;
            for (int c : units) {
                // Only the answer 0, a failed move, earns a second try. By then units regrouped
                // after it may have cleared the way.
                if (c != leader && IsInGoodOrder(UnitAt(c)) && RegroupUnit(c, 0) == 0) {
                    failed.push_back(c);
                }
            }
            for (int c : failed) {
                if (IsInGoodOrder(UnitAt(c))) {
                    RegroupUnit(c, 1);
                }
            }
        }
        btlgroups_struct& g = GroupAt(group);
        g.holding += 1;
        g.GroupLastAction = 7;
        g.GroupState = groupSteady;
        if (aiTurnState.aiRunning != 0) {
            g.disposition = 1;
        } else {
            SelectUnit(form, leader, 1);
        }
    }
}

bool CanGroupAdvance(int group) {
    if (GroupAt(group).holding > 0 || IsGroupAllHeavyGuns(group)) {
        return false;
    }
    bool possible = false;
    // A trial with a target of its own choosing. Its result is ignored in favour of possible, as 0
    // could also mean hex 0.
    AdvanceGroup(GameWindow(), group, -1, 0, possible);
    return possible;
}

bool CanGroupFallBack(int group) {
    const btlgroups_struct& g = GroupAt(group);
    if (g.advanceOrdered > 0 || g.holding > 0 || IsGroupAllHeavyGuns(group)) {
        return false;
    }
    // The trial's draws are not taken from the battle: selecting the leader again gives the
    // same answer, and the order given next draws as the trial did.
    const platform::RandomTrialScope trial;
    return GroupFallBack(GameWindow(), group, 0) > 0;
}

void RallyBattleGroup(WindowServices& form, int group) {
    std::vector<int> units;
    const int leader = ListGroupUnits(group, -1, units, 2);
    if (leader < 0 || units.empty()) {
        return;
    }
    SelectUnit(form, leader, 1);
    MarkGroupRallyAttempt(LogGameEvent(EventType::Message, leader, 0, 0, 0, 0, 0,
                                       BattleGroupTitle(group) + " attempts to rally.", 3, 3000, 1),
                          group);
    btlgroups_struct& g = GroupAt(group);
    g.GroupLastAction = 4;
    // Raised before the draw, so the present attempt counts. With no earlier attempts, a group
    // that fails the morale majority breaks on a draw below 30, and on the next attempt below 40.
    ++g.rallyAttempts;
    if (GroupPassesMoraleMajority(group)) {
        RallyBattleGroupUnits(form, group);
    } else if (CrtDraw(100) < 20 + 10 * g.rallyAttempts) {
        BreakBattleGroup(form, group, true);
    } else {
        LogGameEvent(EventType::Message, leader, 0, 0, 0, 0, 0, "Rally attempt fails", 8, 1, 1);
    }
    SelectUnit(form, leader, 1);
    // The attempt costs the group its movement whether it rallies, breaks or merely fails.
    ZeroGroupMovePoints(group);
}

}  // namespace yrk
