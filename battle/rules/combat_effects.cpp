/*
 * Carries out what fighting, caltrops and rest do to a unit's strength, morale, order and fatigue,
 * and moves whole groups towards wavering, rout and break. ApplyCombatEffects is the main path for
 * a combat result: it takes the losses, worsens the order, then tests whether the unit routs or
 * breaks. Losses, routs and breaks reach nearby units through SpreadMoraleEffects. Combat morale
 * changes are reported to TallyCombatMorale as the amount really gained or lost, after limits.
 * Many steps take random draws, so reordering them changes every outcome that follows.
 */
#include "battle/rules/combat_effects.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/rules/display_texts.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/rules/group_rout.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"
#include "battle/state/window_services.h"

#include <algorithm>

namespace yrk {
namespace {

// A cause owns two neighbouring rows: 2 * cause - 1 for strength points and 2 * cause for whole
// units. Cause 1 uses rows 1 and 2.
void AddToLossTables(int row, int side, int n) {
    for (lossTable* table : {&turnStats, &battleStats, &oppositionTurnStats}) {
        table->at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(side)) += n;
    }
}

// The unit's group, or nullptr for a unit without one.
const btlgroups_struct* GroupOf(const unit_struct& u) {
    return IsValidGroup(u.battleGroup) ? &GroupAt(u.battleGroup) : nullptr;
}

// A unit of any other side keeps its facing.
void FaceTowardsHome(unit_struct& u) {
    if (u.side == 1) {
        u.facing = 1;
    } else if (u.side == 2) {
        u.facing = 0;
    }
}

// The common steps of routing and breaking.
void LeaveTheLine(int unit, int status) {
    unit_struct& u = UnitAt(unit);
    u.actionPointsLeft = 0;
    // The status must be written before the zones are refreshed at the end, as the refresh depends
    // on the unit being out of the line.
    u.status = status;
    if (!IsHeavyGunUnit(unit)) {
        u.formation = formationNone;
    }
    LosePavise(unit);
    FaceTowardsHome(u);
    RefreshZonesAround({u.hexIndex});  // out of the line it holds no zone
}

}  // namespace

int GetMaxMorale(int unit) {
    const unit_struct& u = UnitAt(unit);
    // A quarter above the base, with 120 as the ceiling: base 80 allows 100, base 100 would allow
    // 125 and gets 120.
    return std::min(u.baseMorale + u.baseMorale / 4, 120);
}

void GainMorale(int unit, int n) {
    unit_struct& u = UnitAt(unit);
    if (!IsInGoodOrder(u)) {
        return;
    }
    const int before = u.morale;
    u.morale = std::min(u.morale + n, GetMaxMorale(unit));
    // The tally gets the real change: at 98 with a maximum of 100, a gain of 5 counts as 2.
    TallyCombatMorale(unit, u.morale - before);
}

void LoseMorale(int unit, int n) {
    unit_struct& u = UnitAt(unit);
    if (u.status <= 0) {
        return;
    }
    const int before = u.morale;
    u.morale -= n;
    // A group leader is lifted back above its group's break point before the result is counted.
    // With a break point of 40, a leader at 42 losing 5 falls to 37 and ends at 41, a loss of 1.
    ApplyLeaderMoraleFloor(unit);
    u.morale = std::max(u.morale, 0);
    TallyCombatMorale(unit, u.morale - before);
}

void ApplyLeaderMoraleFloor(int unit) {
    unit_struct& u = UnitAt(unit);
    const btlgroups_struct* g = GroupOf(u);
    if (u.isGroupLeader != 0 && g != nullptr && u.morale < g->breakPoint) {
        u.morale = g->breakPoint + 1;
    }
}

bool MoraleCheck(int unit) {
    const unit_struct& u = UnitAt(unit);
    // These units pass without a draw, so the random sequence does not advance for them.
    if (u.berserkTurns != 0 || u.troopClass == 5) {
        return true;
    }
    int m = u.morale;
    // A commanding leader helps only while in good order. Morale 60 with a rating of 2 gives 66,
    // which passes for 66 of the 100 possible draws.
    if (IsValidUnit(u.commandingLeader) && IsInGoodOrder(UnitAt(u.commandingLeader))) {
        m += 3 * UnitAt(u.commandingLeader).commandRating;
    }
    return m >= CrtDraw(100) + 1;
}

bool IsNearBreakMorale(int unit) {
    const unit_struct& u = UnitAt(unit);
    const btlgroups_struct* g = GroupOf(u);
    // With a break point of 40 this means morale below 52. A unit without a group is never near
    // breaking.
    return IsInGoodOrder(u) && g != nullptr && u.morale < g->breakPoint + 12;
}

void ApplyLosses(int unit, int n, int cause, int enemy, bool withMorale) {
    if (n < 1) {
        return;
    }
    // Strength is read before the loss is booked; it caps the loss and decides below whether the
    // unit is destroyed.
    const int r = GetUnitStrength(unit);
    n = std::min(n, r);
    if (n < 1) {
        return;
    }
    unit_struct& u = UnitAt(unit);
    // Kept aside because EliminateUnit sets hexIndex to 0, while the witnesses must be looked for
    // around the place of the loss.
    const int hex = u.hexIndex;
    const int side = u.side;
    u.strengthLost += n;
    u.strengthLostThisSegment += n;
    AddToLossTables(2 * cause - 1, side, n);
    const bool eliminated = n == r;
    if (eliminated) {
        EliminateUnit(unit, cause);
    }
    if (!withMorale) {
        return;
    }
    if (!eliminated) {
        const int m = u.morale;
        // A strength below what is left (a damaged record) counts as the remainder.
        const int full = std::max(u.strength, r);
        // The new morale is the mean of the old one and the percentage of strength left. Morale 80
        // with 40 of 100 left gives (80 + 40) / 2 = 60.
        int now = (m + (r - n) * 100 / full) / 2;
        // A unit with low morale but many men would gain by the mean, so it loses 5 instead:
        // morale 30 with 90 of 100 left gives 60 and ends at 25. The result is never below 5.
        if (now > m) {
            now = m - 5;
        }
        u.morale = std::max(now, 5);
        ApplyLeaderMoraleFloor(unit);
        TallyCombatMorale(unit, u.morale - m);
    }
    // A negative enemy means nobody earns morale, as with caltrops.
    if (enemy >= 0) {
        GainMorale(enemy, eliminated ? 5 : 3);
    }
    SpreadMoraleEffects(side, hex);
}

void EliminateUnit(int unit, int cause) {
    unit_struct& u = UnitAt(unit);
    u.status = statusEliminated;
    const int h = u.hexIndex;
    // The unit leaves its hex while hexIndex still names it, and the zones there are refreshed
    // afterwards, when the hex no longer holds it.
    LeaveHex(unit);
    RefreshZonesAround({h});
    u.hexIndex = 0;
    // Reported before morale is zeroed, since the whole remainder counts as lost.
    TallyCombatMorale(unit, -u.morale);
    u.morale = 0;
    hextype_struct& hex = HexAt(h);
    AddToLossTables(2 * cause, u.side, 1);
    if (SelectedUnit == unit) {
        SelectedUnit = -1;
    }
    if (markedHex == h) {
        markedHex = -1;
    }
    if (cause == lossCombat) {
        const std::vector<int>& wrecks = mapDisplay.wreckSymbols;
        if (!wrecks.empty()) {
            hex.wreckSymbol =
                wrecks.at(static_cast<std::size_t>(CrtDraw(static_cast<int>(wrecks.size()))));
        }
        ClearPathMarks();
    }
    // Without this, living units would go on naming a dead leader as their commander.
    for (unit_struct& other : unitList) {
        if (other.status > 0 && other.commandingLeader == unit) {
            other.commandingLeader = -1;
        }
    }
}

// Takes one step down, from Ready to Disrupted to Disordered. A unit already Disordered or Routed
// loses 1 to 3 morale instead and returns 1; a group leader at that stage is spared and returns 0.
int WorsenDisorder(int unit) {
    unit_struct& u = UnitAt(unit);
    if (u.status <= 0 || u.status >= statusBroken) {
        return 0;
    }
    if (u.status == statusReady) {
        u.status = statusDisrupted;
        return 0;
    }
    if (u.status == statusDisrupted) {
        u.status = statusDisordered;
        if (!IsHeavyGunUnit(unit)) {
            u.formation = formationNone;
        }
        return 0;
    }
    if (u.isGroupLeader != 0) {
        return 0;
    }
    LoseMorale(unit, CrtDraw(3) + 1);
    return 1;
}

int RollDisorderOutcome(int unit) {
    unit_struct& u = UnitAt(unit);
    // Returns 1 without a draw and without changing the unit.
    if (IsHeavyGunUnit(unit) || u.unitType == 3) {
        return 1;
    }
    const int r = CrtDraw(100);
    // Draws 0 to 32 do nothing, 33 to 65 return 2 and 66 to 99 return 3. The last two both worsen
    // the order and end the unit's movement.
    if (r < 33) {
        return 0;
    }
    WorsenDisorder(unit);
    u.actionPointsLeft = 0;
    if (r < 66) {
        return 2;
    }
    u.formation = formationNone;
    return 3;
}

void RoutUnit(int unit) {
    const unit_struct& u = UnitAt(unit);
    // A Routed unit passes this test, so a second rout costs it another 5 morale.
    if (u.status < statusReady || u.status > statusRouted) {
        return;
    }
    LeaveTheLine(unit, statusRouted);
    LoseMorale(unit, 5);
}

void BreakUnit(int unit) {
    unit_struct& u = UnitAt(unit);
    if (u.status <= 0) {
        return;
    }
    LeaveTheLine(unit, statusBroken);
    const btlgroups_struct* g = GroupOf(u);
    // Morale above the break point is set 1 to 5 below it: with 40, to between 35 and 39. It is
    // written directly, so the leader floor of LoseMorale does not apply.
    if (g != nullptr && u.morale > g->breakPoint) {
        const int before = u.morale;
        u.morale = std::max(g->breakPoint - (CrtDraw(5) + 1), 0);
        TallyCombatMorale(unit, u.morale - before);
    }
}

void LosePavise(int unit) {
    unit_struct& u = UnitAt(unit);
    if (u.missileProtection != 2) {
        return;
    }
    u.missileProtection = 0;
    LogGameEvent(EventType::Message, u.hexIndex, 0, 0, 0, 0, 0, u.name + " loses Pavise", 6, 1, 1);
}

// Returns the outcome: 0 no change to report or destroyed, 1 Disrupted, 2 Disordered, 3 morale
// lost beyond disorder, 4 routed, 5 broken.
int ApplyCombatEffects(int cause, int unit, int losses, int disorderSteps, int hex, int enemy) {
    if (losses == 0 && disorderSteps == 0) {
        return 0;
    }
    bool heavy = false;
    if (losses > 0) {
        ApplyLosses(unit, losses, cause, enemy, true);
        if (UnitAt(unit).status == statusEliminated) {
            return 0;
        }
        // Compared with half of what is left after the loss: losing 4 and keeping 8 is heavy, as 4
        // >= 4. A heavy loss brings disorder even if the cell asked for none.
        heavy = losses >= GetUnitStrength(unit) / 2;
        if (heavy) {
            ++disorderSteps;
        }
    }
    int result = 0;
    // The number of steps does not matter beyond being positive; the order worsens once.
    if (disorderSteps > 0) {
        if (WorsenDisorder(unit) == 1) {
            result = 3;
        } else if (UnitAt(unit).status == statusDisrupted) {
            result = 1;
        } else if (UnitAt(unit).status == statusDisordered) {
            result = 2;
        }
    }
    const unit_struct& u = UnitAt(unit);
    // Group leaders neither rout nor break here. A Routed unit breaks without a draw once below
    // the break point. Others take a morale check only if near breaking or heavily hit.
    if (u.isGroupLeader == 0 && (result == 3 || losses > 0)) {
        const btlgroups_struct* g = GroupOf(u);
        if (u.status == statusRouted && g != nullptr && u.morale < g->breakPoint) {
            BreakUnit(unit);
            result = 5;
        } else if (u.status < statusRouted && (IsNearBreakMorale(unit) || heavy) &&
                   !MoraleCheck(unit)) {
            RoutUnit(unit);
            result = 4;
        }
    }
    // A rout or break shakes the witnesses again, in addition to the effect ApplyLosses has
    // already spread.
    if (result == 4 || result == 5) {
        SpreadMoraleEffects(u.side, hex);
    }
    return result;
}

void SpreadMoraleEffects(int losingSide, int hex) {
    std::vector<int> witnesses;
    ListWitnessUnits(hex, witnesses);
    for (int w : witnesses) {
        // Each witness has its own draw of 1 to 3, taken even when GainMorale then turns the unit
        // away for poor order.
        const int n = CrtDraw(3) + 1;
        if (UnitAt(w).side == losingSide) {
            LoseMorale(w, n);
        } else {
            GainMorale(w, n);
        }
    }
}

void ListWitnessUnits(int hex, std::vector<int>& out) {
    out.clear();
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        // Witnesses stand at most 3 hexes away. The range is tested first, so sight is worked out
        // only for units close enough.
        if (u.status <= 0 || GetHexRange(u.hexIndex, hex) >= 4) {
            continue;
        }
        int screen = -1;
        if (HasLineOfSight(static_cast<int>(i), -1, hex, screen) && screen < 0) {
            out.push_back(static_cast<int>(i));
        }
    }
}

void MeleeFatigueCheck(int unit) {
    unit_struct& u = UnitAt(unit);
    // The threshold t is set against a draw of 0 to 99. Foot with armour 2, no fatigue, in its
    // first melee and with no class adjustment has 45 - 10 - 5 = 30 and tires on 31 to 99. The
    // same unit mounted has 65.
    int t = IsMountedUnit(unit) ? 90 - 10 * u.armour : 45 - 5 * u.armour;
    t -= 5 * u.meleesThisSegment + 10 * u.fatigue;
    switch (u.troopClass) {
        case 0:
            t -= 10;
            break;
        case 1:
            t -= 5;
            break;
        case 4:
            t += 5;
            break;
        case 5:
            // No draw exceeds 100, so this class never tires, though the draw is still made.
            t = 100;
            break;
        default:
            break;
    }
    if (CrtDraw(100) > t) {
        u.fatigue = std::min(u.fatigue + 1, 4);
    }
}

void RestUnit(int unit) {
    unit_struct& u = UnitAt(unit);
    if (u.berserkTurns != 0 || (u.status == statusReady && u.fatigue == 0) ||
        u.status >= statusRouted || u.status <= 0) {
        return;
    }
    const int fatigueOnEntry = u.fatigue;
    // Only a unit that has neither fought nor spent action points really rests.
    if (u.meleesThisSegment == 0 && u.actionPointsLeft == u.actionPoints) {
        u.fatigue = std::max(u.fatigue - 1, 0);
        // Uses the fatigue just lowered: a Disordered unit going from 3 to 2 recovers to
        // Disrupted, one going from 4 to 3 does not. The decrement relies on the status values
        // being consecutive.
        if ((u.status == statusDisrupted || u.status == statusDisordered) &&
            u.strengthLostThisSegment == 0 && u.fatigue < 3) {
            --u.status;
        }
        GainMorale(unit, CrtDraw(3) + 1);
        u.actionPointsLeft = 0;
        return;
    }
    // Drawn before the fatigue test, so the random sequence advances either way.
    const int n = CrtDraw(3) + 1;
    if (fatigueOnEntry > 1) {
        LoseMorale(unit, n);
    }
}

bool GroupPassesMoraleMajority(int group) {
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 1);
    int passed = 0;
    int failed = 0;
    for (int m : units) {
        const int status = UnitAt(m).status;
        if (status < statusReady || status > statusRouted) {
            continue;
        }
        if (MoraleCheck(m)) {
            ++passed;
        } else {
            ++failed;
        }
    }
    // A tie passes, and so does a group with no unit to check.
    return passed >= failed;
}

int UpdateGroupMoraleStatus(int group) {
    if (!IsValidGroup(group)) {
        return 0;
    }
    UpdateBattleGroupStats(group, false, false);
    int result = 0;
    // Codes 2, 3 and 4 stand for wavering, rout and break, with the worst tested first. No branch
    // improves the state. For a wavering group the unit checks, which take draws, run only if it
    // is neither at its break point nor mostly routed.
    switch (GroupAt(group).GroupState) {
        case groupSteady:
            result = IsGroupAtBreakPoint(group)   ? 4
                     : IsGroupMostlyRouted(group) ? 3
                     : IsGroupNearWavering(group) ? 2
                                                  : 0;
            break;
        case groupWavering:
            result = IsGroupAtBreakPoint(group)                                        ? 4
                     : IsGroupMostlyRouted(group) || !GroupPassesMoraleMajority(group) ? 3
                                                                                       : 0;
            break;
        case groupRouted:
            result = IsGroupAtBreakPoint(group) ? 4 : 0;
            break;
        default:
            break;
    }
    if (result == 2) {
        GroupAt(group).GroupState = groupWavering;
        LogGameEvent(EventType::GroupMorale, group, 0, 0, 0, 0, 0,
                     BattleGroupTitle(group) + " Wavering...", 16, 1, 1);
    } else if (result == 3) {
        RoutBattleGroup(GameWindow(), group);
    } else if (result == 4) {
        BreakBattleGroup(GameWindow(), group, true);
    }
    return result;
}

void GroupHold(int group) {
    btlgroups_struct& g = GroupAt(group);
    g.GroupLastAction = 5;
    std::vector<int> units;
    ListGroupUnits(group, -1, units, 3);
    bool rested = false;
    for (int m : units) {
        unit_struct& u = UnitAt(m);
        // Tested before the points are cleared below, as only an unused unit may rest. One that
        // has fought can still lose morale in RestUnit.
        if (u.actionPointsLeft == u.actionPoints) {
            RestUnit(m);
            rested = true;
        }
        u.actionPointsLeft = 0;
    }
    g.holding = 1;
    if (rested) {
        LogGameEvent(EventType::Message, -1, 0, 0, 0, 0, 0, BattleGroupTitle(group) + " Hold", -1,
                     1, 1);
    }
}

void ApplyCaltrops(WindowServices& form, int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status <= 0) {
        return;
    }
    // Kept for the log and marks, because a destroyed unit no longer has its hexIndex.
    const int h = u.hexIndex;
    hextype_struct& hex = HexAt(h);
    if (hex.caltropsSymbol < 0) {
        return;
    }
    const int outcome = RollDisorderOutcome(unit);
    if (outcome == 0) {
        return;
    }
    // Draws 51 to 99 remove the caltrops, 49 chances in 100; an outcome of 3 removes them in any
    // case.
    if (CrtDraw(100) > 50) {
        hex.caltropsSymbol = -1;
    }
    switch (outcome) {
        case 1:
            LogGameEvent(EventType::Caltrops, unit, h, 1, 0, 0, 0, "Halted by caltrops", -1, 1, 1);
            break;
        case 2:
            LogGameEvent(EventType::Caltrops, unit, h, 2, 0, 0, 0, "Disrupted by caltrops", -1, 1,
                         1);
            break;
        default:
            hex.caltropsSymbol = -1;
            ApplyLosses(unit, 3, 1, -1, true);
            LogGameEvent(EventType::Caltrops, unit, h, 3, 0, 0, 0, "Suffers loss from caltrops", 5,
                         1, 1);
            break;
    }
    // The 3 points of loss may have destroyed the unit, which is logged after the caltrops event
    // that caused it.
    if (UnitAt(unit).status <= 0) {
        ClearPathMarks();
        LogGameEvent(EventType::UnitDestroyed, unit, h, 0, 0, 0, 0, "", 15, 1, 1);
    }
    form.RedrawMap();
}

}  // namespace yrk
