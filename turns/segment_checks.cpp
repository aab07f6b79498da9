#include "turns/segment_checks.h"

#include "battle/state/scoped_flag.h"
#include "battle/orders/ai_moves.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/rules/combat_effects.h"
#include "battle/rules/display_texts.h"
#include "battle/state/event_log.h"
#include "battle/rules/formation_orders.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_rout.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/retreat.h"
#include "battle/rules/sight.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/target_choice.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"
#include "platform/core/random.h"

#include <string>
#include <vector>

namespace yrk {
namespace {

constexpr int kAutoRallyWord = 9;
constexpr int kDesertionLoss = 3;

// An announcing line of the checks: a message on the middle line with a short pause.
void Announce(const std::string& text) {
    LogGameEvent(EventType::Message, 0, 0, 0, 0, 0, 0, text, -1, 500, 2);
}

// Every unit of a broken group that is still on the map and not yet Broken breaks.
void BreakUnitsOfBrokenGroups() {
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (battleGroupList[static_cast<std::size_t>(g)].GroupState != groupBroken) {
            continue;
        }
        ListGroupUnits(g, -1, units, 1);
        for (int unit : units) {
            unit_struct& u = UnitAt(unit);
            if (u.status >= statusReady && u.status <= statusRouted) {
                u.status = statusBroken;
            }
        }
    }
}

// A group whose live units have no leader gets a new one or breaks where it stands; every group
// starts the segment with no fire, attack or charge plans.
void CheckLeaderlessGroups(WindowServices& form, int side) {
    std::vector<int> units;
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        if (GroupAt(g).side != side) {
            continue;
        }
        // A broken group gets no leader, and no plans either: none of its units is in order.
        const int leader = ListGroupUnits(g, -1, units, 2);
        if (GroupAt(g).GroupState < groupBroken && !units.empty() && leader < 0) {
            const int appointed = AppointNewGroupLeader(g);
            if (appointed < 0) {
                BreakBattleGroup(form, g, false);
                form.RedrawMap();
            } else {
                CentreOnUnit(form, appointed, 1);
                LogGameEvent(EventType::Message, appointed, 0, 0, 0, 0, 0,
                             BattleGroupTitle(g) + " replaces leader", 6, 1, 1);
            }
        }
        btlgroups_struct& group = GroupAt(g);
        group.canFirePct = 0;
        group.canAttackPct = 0;
        group.canChargePct = 0;
        group.targets.clear();
        group.reservedList.clear();
    }
}

bool RalliesOnItsOwn(int side) {
    return StandingOrders.at(static_cast<std::size_t>(side))[kAutoRallyWord] != 0 ||
           ComputerPlaysSide(ActiveSide);
}

// A routed or broken unit out of command: it takes a morale check and flees; a routed one that
// fails may break, a broken one that fails deserts, and one with nowhere to flee deserts
// whatever it is. Returns the strength points lost by desertion.
int ResolveUncontrolledRout(WindowServices& form, int unit, int retreatHex) {
    const bool passed = MoraleCheck(unit);
    bool deserting = retreatHex < 0;
    if (retreatHex >= 0) {
        RetreatUnit(form, unit, false, false, true);
    }
    unit_struct& u = UnitAt(unit);
    if (u.status == statusRouted && !passed && u.isGroupLeader == 0) {
        LoseMorale(unit, 1 + platform::RandomBelow(platform::RandomStream::Crt, 3));
        if (IsValidGroup(u.battleGroup) && u.morale <= GroupAt(u.battleGroup).breakPoint) {
            BreakUnit(unit);
            LogGameEvent(EventType::RoutedUnitBreaks, unit, u.hexIndex, 0, 0, 0, 0,
                         "Routing " + UnitTitle(unit) + " Breaks!", 5, 1, 1);
            deserting = false;
        }
    } else if (u.status == statusBroken && !passed) {
        deserting = true;
    }
    if (u.status == statusRouted && u.isGroupLeader != 0) {
        deserting = false;
    }
    if (!deserting) {
        return 0;
    }
    const int points = retreatHex < 0 ? GetUnitStrength(unit) : kDesertionLoss;
    ApplyLosses(unit, points, lossDesertion, -1, true);
    return points;
}

// A steady unit out of its leader's range moves back towards its leader and attacks.
void ActOnOwn(WindowServices& form, int unit) {
    if (UnitAt(unit).commandingLeader != -1) {
        return;
    }
    ComputeMovementRange(unit);
    if (MoveTowardGroupLeader(unit, aiMoveToLeader) >= 0) {
        UnitAt(unit).actionPointsLeft = 0;
        if (CanUnitAttackAfterMove(unit)) {
            AttackBestTarget(form, unit, 0);
        }
    }
}

// The units out of command, group by group; each group's deserters are announced after its
// last listed unit.
void ActUncontrolledUnits(WindowServices& form, std::vector<int>& units) {
    std::vector<int> deserted(battleGroupList.size(), 0);
    SortUnitList(units, sortByBattleGroup);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int unit = units[i];
        const int retreatHex = ChooseRetreatHex(unit, false);
        const int status = UnitAt(unit).status;
        if (status != statusRouted && status != statusBroken) {
            ActOnOwn(form, unit);
            continue;
        }
        const int lost = ResolveUncontrolledRout(form, unit, retreatHex);
        const int g = UnitAt(unit).battleGroup;
        if (!IsValidGroup(g)) {
            continue;
        }
        deserted[static_cast<std::size_t>(g)] += lost;
        const bool lastOfGroup = i + 1 == units.size() || UnitAt(units[i + 1]).battleGroup != g;
        if (lastOfGroup && deserted[static_cast<std::size_t>(g)] > 0) {
            form.RedrawMap();
            LogGameEvent(EventType::Desertion, g, 0, 0, 0, 0, 0,
                         "Warriors desert " + BattleGroupTitle(g), 13, 1, 1);
        }
    }
}

// Wavering groups may steady again; routed groups at their breaking point break and retreat.
void CheckGroupStates(WindowServices& form, int side) {
    Announce("Checking Battle Groups...");
    for (int g = 0; g < static_cast<int>(battleGroupList.size()); ++g) {
        const btlgroups_struct& group = GroupAt(g);
        if (group.side != side) {
            continue;
        }
        if (group.GroupState == groupWavering) {
            CheckGroupStabilizes(g);
        } else if (group.GroupState == groupRouted) {
            UpdateBattleGroupStats(g, false, false);  // the morale its units have now
            if (IsGroupAtBreakPoint(g)) {
                BreakBattleGroup(form, g, true);
            }
        }
    }
}

// The segment-start part of the per-segment reset that only runs from turn 2 on.
void RestAndReload(int unit) {
    RestUnit(unit);
    unit_struct& u = UnitAt(unit);
    if (u.berserkTurns != 0) {
        --u.berserkTurns;
        if (u.berserkTurns == 0) {
            u.morale = u.baseMorale;
            if (u.status < statusDisordered) {
                u.status = statusDisordered;
            }
        }
    }
    u.morale = std::min(u.morale, GetMaxMorale(unit));
    if (u.shotsThisSegment > 20) {
        --u.shotsThisSegment;
        if (u.shotsThisSegment == 20) {
            u.shotsThisSegment = 0;
        }
    } else {
        u.shotsThisSegment = u.opportunityFired != 0 ? 1 : 0;
    }
}

// The unit's counters and marks at the start of its side's segment, where it begins and
// whether in an enemy zone of control (the zones as last computed).
void StartUnitsSegment(unit_struct& u) {
    u.actionPointsLeft = u.actionPoints;
    u.hasMoved = 0;
    u.meleesThisSegment = 0;
    u.segmentStartHex = u.hexIndex;
    u.reactionFireTaken = 0;
    u.opportunityFired = 0;
    u.rallyAttempts = 0;
    u.strengthLostThisSegment = 0;
    u.formationChanged = 0;
    u.startedInEnemyZoc =
        IsValidHex(u.hexIndex) && ZocUnitOfSide(u.hexIndex, OtherSide(u.side)) >= 0 ? 1 : -1;
}

}  // namespace

void RunSegmentChecks(WindowServices& form, int side) {
    BreakUnitsOfBrokenGroups();
    Announce("Checking for leaderless battle groups...");
    CheckLeaderlessGroups(form, side);
    if (RalliesOnItsOwn(side)) {
        Announce("Checking to Rally individual units...");
        RallyAllRouted(form);
    }
    Announce("Checking for uncontrolled units...");
    std::vector<int> uncontrolled;
    ListUnitsOutOfCommand(side, uncontrolled);
    if (uncontrolled.empty()) {
        return;
    }
    const ScopedFlag noRangeMarks(mapDisplay.hideRangeMarks);
    ActUncontrolledUnits(form, uncontrolled);
    CheckGroupStates(form, side);
}

void ResetSideForSegment(WindowServices&, int side) {
    ComputeZonesOfControl();
    groupActionInProgress = false;
    movementInProgress = false;
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        const unit_struct& u = unitList[static_cast<std::size_t>(unit)];
        if (u.side == side && IsOnMap(u) && IsValidHex(u.hexIndex)) {
            HexAt(u.hexIndex).unitIndex = unit;
        }
    }
    for (unit_struct& u : unitList) {
        u.defenderMark = 0;
        u.ragingBattle = 0;
    }
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        unit_struct& u = unitList[static_cast<std::size_t>(unit)];
        if (u.side != side || !IsOnMap(u)) {
            continue;
        }
        u.commandingLeader = GetLeaderInCommandRange(unit);
        if (CurrentTurn > 1) {
            RestAndReload(unit);
        }
        StartUnitsSegment(u);
    }
    for (btlgroups_struct& g : battleGroupList) {
        if (g.side == side) {
            g.holding = 0;
            g.advanceOrdered = 0;
        }
    }
}

bool IsReinforcementDue(int unit) {
    const unit_struct& u = UnitAt(unit);
    return u.side == ActiveSide && u.status < 0 && u.activationTurn <= CurrentTurn;
}

bool ArriveOnFreeHex(int unit) {
    unit_struct& u = UnitAt(unit);
    hextype_struct& arrival = HexAt(u.hexIndex);
    if (arrival.unitIndex != -1 && arrival.unitIndex != unit) {
        return false;
    }
    u.status = statusReady;
    ApplyGroupFormationOrder(unit);
    ApplyStartsDisrupted(unit);
    arrival.unitIndex = unit;
    StartUnitsSegment(u);
    u.commandingLeader = GetLeaderInCommandRange(unit);
    return true;
}

}  // namespace yrk
