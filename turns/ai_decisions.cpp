/*
 * Picks and carries out the action of one computer battle group by rolling against thresholds that
 * posture, objectives, contact, fatigue and the clock shift up or down. HandleGroupSpecialCases
 * covers reserves, routed groups and the follow-up to the last action, and returns 1 when that
 * uses up the group's turn; DecideDefendOrAttack and AdvanceBattleGroup do the fighting. The link
 * between calls is GroupLastAction: those two write it, and the special cases and the retreat test
 * read it later. An action is taken when the threshold is below the roll, so raising a threshold
 * makes the action rarer.
 */
#include "turns/ai_decisions.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/rules/display_texts.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/event_log.h"
#include "battle/orders/fire_orders.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_eligibility.h"
#include "battle/orders/group_orders.h"
#include "battle/rules/group_rout.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/state/terrain.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"
#include "platform/core/random.h"
#include "turns/ai_turn.h"

#include <string>
#include <vector>

namespace yrk {
namespace {

enum Disposition : int { dispositionAttack = 1, dispositionDefend = 2, dispositionReserve = 3 };

// Values of GroupLastAction. Only actionAttack and actionDefend are written here; the others are
// just read, to choose the branch in HandleGroupSpecialCases.
enum LastAction : int {
    actionAttack = 1,
    actionDefend = 2,
    actionRetreat = 3,
    actionRally = 4,
    actionHold = 5,
    actionReForm = 6,
    actionReGroup = 7,
};

int Roll() {
    return platform::RandomBelow(platform::RandomStream::Library, 100);
}

int Posture() {
    return aiTurnState.aiPosture;
}

// Threshold by posture: balanced, aggressive, cautious.
int ByPosture(int balanced, int aggressive, int cautious) {
    switch (Posture()) {
        case postureAggressive:
            return aggressive;
        case postureCautious:
            return cautious;
        default:
            return balanced;
    }
}

const char* YesNo(bool yes) {
    return yes ? " Yes" : "No";
}

// Whether the group's side (faction) and the group itself hold the terrain objective.
struct GoalFlags {
    bool faction = false;
    bool group = false;
};

GoalFlags ComputeGoalFlags(int group) {
    GoalFlags goals;
    // Refreshes the holders before they are read. A negative result or an empty list leaves both
    // flags false, and of several objectives only the first counts.
    if (UpdateObjectiveStatus() < 0 || objectiveList.empty()) {
        return goals;
    }
    const VPts_struct& objective = objectiveList.front();
    goals.faction = objective.holderSide == GroupAt(group).side;
    goals.group = objective.holderGroup == group;
    return goals;
}

// The amounts for the faction goal and the group goal that hold.
int GoalBonus(int group, int faction, int own) {
    const GoalFlags goals = ComputeGoalFlags(group);
    return (goals.faction ? faction : 0) + (goals.group ? own : 0);
}

std::vector<int> CommandedUnits(int group) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);
    return units;
}

// "Grp  Retreat Prb: 50 Roll 7" and the like; true when the threshold is below the roll.
bool ThresholdTest(WindowServices& form, const std::string& label, int threshold) {
    const int roll = Roll();
    form.AddDevLine(label + std::to_string(threshold) + " Roll " + std::to_string(roll));
    // The test is strict: threshold 50 acts on rolls 51 to 99, 49 values in 100. A threshold of 99
    // or more never acts, and a negative one always does.
    return threshold < roll;
}

bool ArmyMoraleHasFallen(int side, int releaseMorale) {
    const int m = GetAverageMorale(side);
    const int s = gameSettings.armyMoraleAtStart.at(static_cast<std::size_t>(side));
    // Morale must really have dropped, so a releaseMorale of 0 does not release at unchanged
    // morale. From a start of 80 with releaseMorale 10, 70 releases and 71 does not.
    return m < s && s - m >= releaseMorale;
}

bool EnemyWithinReleaseRange(const std::vector<int>& units, int proximity) {
    for (int u : units) {
        const int enemy = FindNearestEnemy(u, false);
        // A negative index means no enemy was found for this unit. Only the nearest enemy is
        // measured, and a path distance equal to the proximity already counts.
        if (enemy >= 0 && GetUnitPathDistance(u, enemy) <= proximity) {
            return true;
        }
    }
    return false;
}

}  // namespace

int TryReleaseReserve(int group) {
    btlgroups_struct& g = GroupAt(group);
    if (g.disposition != dispositionReserve) {
        return 0;
    }
    const std::vector<int> units = CommandedUnits(group);
    if (units.empty()) {
        return 0;
    }
    // Each test below stands to the left of release in its line, so it runs even when an earlier
    // one has decided. Turning the operands round would skip the strength draw at times and shift
    // the later draws of the C stream.
    bool release = ArmyMoraleHasFallen(g.side, g.releaseMorale);
    release = g.meleesFought != 0 || release;
    if (g.strengthPct < 75) {
        // Below 75 percent strength the draw releases on 76 to 99, 24 values in 100, or on 51 to
        // 99 with an aggressive posture.
        release = CrtDraw(100) > (Posture() == postureAggressive ? 50 : 75) || release;
    }
    release = EnemyWithinReleaseRange(units, g.releaseProximity) || release;
    const int elapsed = BattleElapsedPercent();
    release = (elapsed > 60 && Posture() == postureAggressive) || elapsed > 75 || release;
    if (!release) {
        return 0;
    }
    LogGameEvent(EventType::Message, -1, 0, 0, 0, 0, 0,
                 "Reserve " + BattleGroupTitle(group) + " released!", 17, 1, 1);
    g.disposition = dispositionAttack;
    return 1;
}

int HandleGroupSpecialCases(WindowServices& form, int group) {
    form.AddDevLine("");
    if (TryReleaseReserve(group) == 1) {
        return 1;
    }
    // All four questions are asked before any order is given, though a single branch uses two
    // answers at most.
    const int rallyCode = CanGroupRally(group);
    const bool canHold = CanGroupHold(group);
    const int regroupCode = CanGroupRegroup(group);
    const int formCode = CanGroupChangeFormation(group);
    const btlgroups_struct& g = GroupAt(group);
    if (g.GroupState == groupRouted) {
        if (rallyCode > 0) {
            form.AddDevLine("Special Case: Rally Attempt");
            RallyBattleGroup(form, group);
        }
        // A routed group is finished for the segment whether or not it could try to rally.
        return 1;
    }
    switch (g.GroupLastAction) {
        case actionAttack:
        case actionDefend:
            if (g.GroupState == groupWavering) {
                // A wavering group gets the retreat test alone; when that fails, neither the hold
                // nor the formation change is tried.
                return TryGroupRetreat(form, group);
            }
            if (TryFatigueHold(form, group) == 1) {
                return 1;
            }
            return TryGroupFormationChange(form, group) == 1 ? 1 : 0;
        case actionRetreat:
        case actionRally:
            if (regroupCode == 1) {
                form.AddDevLine("Special Case: ReGrouping");
                RegroupBattleGroup(form, group);
                return 1;
            }
            if (regroupCode == -6) {
                if (!canHold) {
                    return 0;
                }
                GroupHold(group);
                return 1;
            }
            if (regroupCode == -5) {
                // Two hurdles: the draw must pass before the retreat test makes its own roll. With
                // balanced posture and no group goal each passes 49 times in 100, so a group able
                // to fall back does so about 24 times in 100.
                return CrtDraw(100) > 50 && TryGroupRetreat(form, group) == 1 ? 1 : 0;
            }
            return 0;
        case actionHold:
            return TryFatigueHold(form, group);
        case actionReForm:
            return 0;
        case actionReGroup:
            if (formCode > 0) {
                return TryGroupFormationChange(form, group);
            }
            // Reached only when no formation change is possible; a change that was possible but
            // lost its roll has returned 0 above, without a hold.
            if ((formCode == -5 || formCode == -6) && canHold) {
                GroupHold(group);
                return 1;
            }
            return 0;
        default:
            form.AddDevLine("Special Case: None");
            return 0;
    }
}

int DecideDefendOrAttack(WindowServices& form, int group) {
    const bool attack = CanGroupAttack(group);
    const bool charge = CanGroupCharge(group);
    const bool fire = CanGroupFire(group);
    btlgroups_struct& g = GroupAt(group);
    const bool contact = g.contactPct != 0;
    // Written before the switch roll, so a group that switches still counts as having defended
    // until AdvanceBattleGroup records an attack. TryGroupRetreat adds 30 for it.
    g.GroupLastAction = actionDefend;
    const GoalFlags goals = ComputeGoalFlags(group);

    form.AddDevLine("* * * * * ");
    form.AddDevLine("Defending " + g.name + " Type: " + std::to_string(g.dominantType));
    form.AddDevLine(std::string("Faction Has Ter Goal: ") + YesNo(goals.faction));
    form.AddDevLine(std::string("Group Has Ter Goal: ") + YesNo(goals.group));
    form.AddDevLine(std::string("Can Fire: ") + YesNo(fire));
    form.AddDevLine(std::string("Can Charge: ") + YesNo(charge));
    form.AddDevLine(std::string("Can Attack: ") + YesNo(attack));

    // Threshold for leaving the defence. Balanced posture with the faction goal held, a possible
    // charge and possible fire gives 75 + 10 - 10 + 10 = 85, so rolls 86 to 99 switch. With a
    // negative margin and over 75 percent elapsed it drops to 35.
    int d = ByPosture(75, 65, 85);
    d += goals.faction ? 10 : 0;
    d -= charge ? 10 : (attack ? 5 : 0);
    d += contact ? 5 : 0;
    d += fire ? 10 : 0;
    if (aiTurnState.vpMargin < 0) {
        if (aiTurnState.elapsedPct > 75) {
            d -= 50;
        } else if (aiTurnState.elapsedPct > 50) {
            d -= 10;
        }
    }
    // Overrides the sum: rolls end at 99, so 100 never switches. The roll is still made and
    // logged.
    if (g.dominantType == 3 || g.dominantType == 5 || goals.group) {
        d = 100;
    }
    if (ThresholdTest(form, "Switch to Attack Prb ", d)) {
        form.AddDevLine("Switching to Attack!");
        g.disposition = dispositionAttack;
        return 1;
    }

    if (fire) {
        GroupFireAll(form, group);
    }
    if (contact) {
        // A higher value keeps the group from close combat more often, above all when it holds the
        // objective: balanced with both goals gives 50 + 10 + 20 = 80, leaving rolls 81 to 99.
        const int h = ByPosture(50, 40, 60) + (goals.faction ? 10 : 0) + (goals.group ? 20 : 0);
        if (ThresholdTest(form, "Defense Attack Prb ", h)) {
            form.AddDevLine("Defense Attack in Place");
            BattleGroupCloseCombat(form, group);
        }
    }
    if (RollAggressionTest(group)) {
        GroupFireAll(form, group);
    }
    return 0;
}

void AdvanceBattleGroup(WindowServices& form, int group) {
    // States beyond wavering give no orders and leave GroupLastAction as it was.
    if (GroupAt(group).GroupState > groupWavering) {
        return;
    }
    // These answers are taken once, before any fire or move, and stand for the whole call. A
    // charge or an attack therefore happens in the first pass or not at all, and a charge goes
    // before an attack.
    const bool attack = CanGroupAttack(group);
    const bool charge = CanGroupCharge(group);
    const bool fire = CanGroupFire(group);
    GroupAt(group).GroupLastAction = actionAttack;
    if (fire) {
        GroupFireAll(form, group);
    }
    // Below 33 gives 2 passes, 33 to 66 gives 3 and above 66 gives 4. A draw of 60 means 3 passes
    // when balanced, but 75 and so 4 passes when aggressive.
    const int r = CrtDraw(100) + ByPosture(0, 15, -15);
    const int steps = r < 33 ? 2 : (r > 66 ? 4 : 3);
    for (int pass = 0; pass < steps; ++pass) {
        // Both tests are asked at every pass, also when a charge or an attack goes first: the
        // advance test is a trial run of the order, and what it marks is shown.
        const bool advance = CanGroupAdvance(group);
        const bool go = GroupShouldAdvance(group);
        if (charge) {
            BattleGroupAttack(form, group, 1, 1, -1);
            break;
        }
        if (attack) {
            BattleGroupAttack(form, group, 0, 1, -1);
            break;
        }
        if (!go || !advance) {
            break;
        }
        GroupAdvance(form, group, -1, 1);
        form.AddDevLine("Advancing");
        // GroupShouldAdvance reads figures stored in the group, so they are brought up to date
        // after the move, before the next pass asks again.
        UpdateBattleGroupStats(group, false, true);
    }
    if (RollAggressionTest(group)) {
        GroupFireAll(form, group);
    }
}

bool GroupShouldAdvance(int group) {
    const btlgroups_struct& g = GroupAt(group);
    const int p = g.canFirePct;
    const bool aggressive = Posture() == postureAggressive;
    switch (g.dominantType) {
        case 0:
            return aggressive || p < 33;
        case 1:
        case 2:
            return true;
        case 4:
            // The fire count loops over all enemies for each unit, so it comes last and runs only
            // when the stored percentage has not settled the answer. At 40 percent an aggressive
            // group advances at once; other postures need fewer than 33 percent of units with a
            // target.
            return (aggressive && p < 50) || p < 25 || GroupFireOpportunityPercent(group) < 33;
        case 6:
            return (aggressive && p < 60) || p < 40;
        default:
            // Types 3 and 5 end here and do not advance, in line with DecideDefendOrAttack, which
            // never switches them to the attack.
            return false;
    }
}

int GroupFireOpportunityPercent(int group) {
    const std::vector<int> units = CommandedUnits(group);
    if (units.empty()) {
        return 0;
    }
    int counted = 0;
    for (int u : units) {
        const unit_struct& unit = UnitAt(u);
        if (unit.missileWeapon <= 0) {
            continue;
        }
        // Integer division rounds down: a range of 5 gives a reach of 2.
        const int reach = MissileWeaponRow(unit.missileWeapon).range / 2;
        for (std::size_t e = 0; e < unitList.size(); ++e) {
            const unit_struct& enemy = unitList[e];
            if (enemy.status > 0 && enemy.side != unit.side &&
                GetUnitPathDistance(u, static_cast<int>(e)) <= reach) {
                ++counted;
                // One enemy in reach is enough; going on would count the same unit again.
                break;
            }
        }
    }
    // Units without a missile weapon stay in the divisor. One unit in three gives 33, which misses
    // the below-33 test in GroupShouldAdvance, while one in four gives 25 and meets it. The empty
    // list has returned above, so the divisor is not 0.
    return counted * 100 / static_cast<int>(units.size());
}

bool RollAggressionTest(int) {
    int threshold = ByPosture(50, 25, 60);
    const int elapsed = BattleElapsedPercent();
    // Balanced posture gives 60 in the first quarter of the battle, 25 from 25 to 74 percent and
    // 50 from 75 percent on, so extra fire is likeliest in the middle. The group itself plays no
    // part.
    if (elapsed < 25) {
        threshold += 10;
    } else if (elapsed < 75) {
        threshold -= 25;
    }
    return threshold < CrtDraw(100);
}

int TryGroupRetreat(WindowServices& form, int group) {
    if (!CanGroupFallBack(group)) {
        return 0;
    }
    // Aggressive posture and a defence just fought both make retreat rarer. Balanced after a
    // defence gives 80; aggressive after a defence gives 100, which no roll can beat.
    int threshold =
        50 + ByPosture(0, 20, -20) + (GroupAt(group).GroupLastAction == actionDefend ? 30 : 0);
    // Holding the objective replaces the sum instead of adding to it, leaving only rolls 91 to 99
    // for a retreat.
    if (ComputeGoalFlags(group).group) {
        threshold = 90;
    }
    if (!ThresholdTest(form, "Grp  Retreat Prb: ", threshold)) {
        return 0;
    }
    form.AddDevLine("Battle Grp Retreats");
    GroupFallBack(form, group, 1);
    return 1;
}

int TryFatigueHold(WindowServices& form, int group) {
    if (!CanGroupHold(group)) {
        return 0;
    }
    const btlgroups_struct& g = GroupAt(group);
    if (g.fatiguedPct <= 25 && g.disruptedPct <= 25) {
        return 0;
    }
    // The cuts add up, so 80 percent fatigue takes off 10 + 20. With 60 percent disruption as
    // well, a balanced group has 50 - 30 - 10 = 10. Goals lower it further, to -40 with both held,
    // and then the group always holds.
    int threshold = 50;
    threshold -= g.fatiguedPct > 50 ? 10 : 0;
    threshold -= g.fatiguedPct > 75 ? 20 : 0;
    threshold -= g.disruptedPct > 50 ? 10 : 0;
    threshold -= g.disruptedPct > 75 ? 20 : 0;
    threshold += ByPosture(0, 20, -20) - GoalBonus(group, 20, 30);
    if (!ThresholdTest(form, "Fatigue Hold Prb: ", threshold)) {
        return 0;
    }
    form.AddDevLine("Battle Grp Holds from fatigue and disorder");
    GroupHold(group);
    return 1;
}

int TryGroupFormationChange(WindowServices& form, int group) {
    const int out = GroupAt(group).outOfFormationPct;
    if (out < 25) {
        return 0;
    }
    // The more units are out of formation, the likelier the change: 60 percent gives 30, and a
    // balanced group whose side holds the objective gets 20, so rolls 21 to 99 act.
    int threshold = out > 75 ? 20 : (out > 50 ? 30 : 50);
    threshold += ByPosture(0, 10, -10) - GoalBonus(group, 10, 15);
    if (!ThresholdTest(form, "Formation Prb: ", threshold)) {
        return 0;
    }
    form.AddDevLine("Battle Grp Changes Formation");
    ApplyGroupFormations(form, group);
    return 1;
}

void ApplyGroupFormations(WindowServices& form, int group) {
    const btlgroups_struct& g = GroupAt(group);
    for (int u : CommandedUnits(group)) {
        if (CanChangeFormation(u) <= 0) {
            continue;
        }
        const unit_struct& unit = UnitAt(u);
        int order = -1;
        switch (GetUnitCategory(u)) {
            case 1:
                order = g.formationOrder[0];
                break;
            case 2:
                order = g.formationOrder[1];
                break;
            case 4:
            case 6:
                order = g.formationOrder[2];
                break;
            case 5:
                order = g.formationOrder[3];
                break;
            default:
                // Inside the switch this moves on to the next unit, so the -1 placeholder is never
                // compared with a formation.
                continue;
        }
        // The first unit that differs triggers one order for the whole group; returning at once
        // keeps later units from repeating it.
        if (unit.formation != order) {
            ChangeFormation(form, group, -1);
            return;
        }
    }
}

}  // namespace yrk
