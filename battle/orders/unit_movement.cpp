/*
 * Moves a unit over the map one hex at a time and settles what happens to it on the way. MoveUnit
 * takes a path, steps the unit onto each hex and calls ApplyHexEntryEffects there, whose halt
 * answer, together with the unit's own state, decides whether the walk goes on. After the walk
 * come the ending on a free hex, the action points, the zones of control, the facing and the
 * selection, in that order. The steps work on shared battle state: the unit and hex records,
 * SelectedUnit, markedHex and the movementInProgress flag.
 */
#include "battle/orders/unit_movement.h"

#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/rules/display_texts.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/movement.h"
#include "battle/rules/nearest_enemy.h"
#include "battle/state/scoped_flag.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace yrk {
namespace {

void LogMessage(int p1, int p2, int p3, int p4, const std::string& text, int sound, int delay,
                int line) {
    LogGameEvent(EventType::Message, p1, p2, p3, p4, 0, 0, text, sound, delay, line);
}

// A walk that ends on a hex it only passes through (a halt, or a step taken as the last) goes
// back hex by hex along its way to the last walked hex that is free (the start hex, or any free
// neighbour, at worst), so that two units never share a hex; each hex of the way back is a move.
void StepBackToOwnHex(int unit, const std::vector<int>& walked, int start) {
    // With start S, walked A, B, C and the unit on C, the list becomes B, A, S. If B is occupied
    // and A is free, it is cut after A, so the unit steps through B and ends on A.
    std::vector<int> back;  // the way back, nearest hex first, ending on the start hex
    // Searched from the end, so a hex walked twice counts at its last visit. A unit carried off
    // its path is not found at all, which leaves the list empty and leads to the neighbour search
    // below.
    const auto here = std::find(walked.rbegin(), walked.rend(), UnitAt(unit).hexIndex);
    if (here != walked.rend()) {
        back.assign(std::next(here), walked.rend());
        back.push_back(start);
    }
    const auto free =
        std::find_if(back.begin(), back.end(), [](int h) { return HexAt(h).unitIndex < 0; });
    if (free != back.end()) {
        back.erase(std::next(free), back.end());
    } else {
        // Reached when no hex of the way back is free or the unit left its path. The first empty
        // neighbour with a nonzero move cost is taken; if there is none, the unit stays where it
        // is.
        back.clear();
        std::vector<int> around;
        ListNeighbourHexes(UnitAt(unit).hexIndex, around);
        for (int n : around) {
            if (HexAt(n).unitIndex < 0 && GetHexMoveCost(n) != 0) {
                back.push_back(n);
                break;
            }
        }
    }
    for (int hex : back) {
        StepOntoHex(unit, hex);
        LogGameEvent(EventType::UnitMoved, unit, hex, 0, 0, 0, 0, "", -1, 0, 1);
    }
}

void AnnounceOccupation(WindowServices& form, int unit) {
    const unit_struct& u = UnitAt(unit);
    const int h = u.hexIndex;
    const hextype_struct& hex = HexAt(h);
    if (IsValidStructure(hex.structureIndex) && StructureAt(hex.structureIndex).side != u.side) {
        base_struct& s = StructureAt(hex.structureIndex);
        s.side = u.side;
        LogMessage(h, 0, 0, 0, s.name + " occupied", 18, 1, 1);
    }
    if (hex.objectiveIndex >= 0) {
        LogMessage(h, 0, 0, 0, "Victory objective occupied", 18, 1, 1);
        form.RefreshTurnPanel();
    }
}

}  // namespace

void MoveUnit(WindowServices& form, int unit, int hex, int playSound, int reselect, int direct) {
    if (!IsValidUnit(unit)) {
        return;
    }
    const int start = UnitAt(unit).hexIndex;
    std::vector<move_path_struct> path;
    // A direct step carries cost 0, so unless it is halted it uses up no action points.
    if (direct == 1) {
        path.push_back({hex, 0});
    } else if (!BuildMovePath(start, hex, path) || path.empty()) {
        return;
    }
    // Measured before the walk and used again after it: only a move of more than two hexes turns
    // the unit at the start and may turn it about at the end.
    const int range = GetHexRange(start, hex);
    if (range > 2) {
        TurnToFaceHex(unit, start, hex);
    }
    if (playSound == 1) {
        form.PlayUnitMoveSound(unit, hex);
    }
    markedHex = -1;
    SelectedUnit = -1;
    const ScopedFlag moving(movementInProgress);

    std::vector<int> walked;
    int lastCost = 0;
    int halt = 0;
    for (const move_path_struct& step : path) {
        StepOntoHex(unit, step.hexIndex);
        walked.push_back(step.hexIndex);
        // The path cost is a running total, so only the last one is kept: steps marked 2, 3 and 5
        // charge 5, not 10.
        lastCost = step.cost;
        form.RedrawMap();
        LogGameEvent(EventType::UnitMoved, unit, step.hexIndex, 0, 0, 0, 0, "", -1, 0, 1);
        int change = 0;
        ApplyHexEntryEffects(form, unit, 0, change, halt);
        if (UnitAt(unit).status > 0 && UnitAt(unit).hexIndex != step.hexIndex) {
            halt = 1;  // a retreat or an evasion carried it off its path
        }
        if (!IsInGoodOrder(UnitAt(unit))) {
            halt = 1;  // routed, broken or destroyed on the way
        }
        if (halt == 1) {
            // Compares addresses to recognise the final step: a halt on the destination itself cut
            // nothing short and is not announced.
            if (&step != &path.back()) {
                AnnounceMoveStopped(unit, "move");
            }
            break;
        }
    }
    moving.restore();

    unit_struct& u = UnitAt(unit);
    // A fallen unit leaves here, before any code that charges points, marks contacts or announces
    // an occupation for it.
    if (u.status <= 0) {
        // Its zones were last marked from a hex of its way, where it set out at the latest.
        walked.push_back(start);
        RefreshZonesAround(walked);
        const int next = reselect == 1 ? FindFirstPlayerUnit() : -1;
        if (next >= 0) {
            SelectUnit(form, next, 1);
        } else {
            SelectedUnit = -1;
        }
        form.RedrawMap();
        return;
    }
    if (CoveredUnit(unit) >= 0) {
        StepBackToOwnHex(unit, walked, start);
    }
    // Moving never gives action points back, whatever cost the path marks carry.
    u.actionPointsLeft = halt == 1 ? 0 : std::max(0, u.actionPointsLeft - std::max(0, lastCost));
    u.hasMoved = 1;
    MarkContactWithEnemies(unit);
    ComputeZonesOfControl();
    if (range > 2 && IsNearestEnemyBehind(unit)) {
        FlipFacingAndSelect(form, unit);
    }
    if (reselect == 1) {
        SelectUnit(form, unit, 1);
    }
    AnnounceOccupation(form, unit);
}

void PlaceUnit(WindowServices& form, int unit, int hex, int redraw) {
    hextype_struct& target = HexAt(hex);
    // An occupied hex leaves the unit where it was, and the caller gets no sign of it.
    if (target.unitIndex >= 0) {
        return;
    }
    StepOntoHex(unit, hex);
    if (redraw != 0) {
        form.RedrawMap();
    }
}

void ApplyHexEntryEffects(WindowServices& form, int unit, int charging, int& change, int& halt) {
    change = 0;
    halt = 0;
    if (!IsValidUnit(unit) || !IsOnMap(UnitAt(unit))) {
        return;  // a fallen unit's hex is stale
    }
    // Status, formation and strength are noted before any effect, because the end of the method
    // works out change and halt by comparing against them.
    const int status = UnitAt(unit).status;
    const int formation = UnitAt(unit).formation;
    const int strength = GetUnitStrength(unit);
    const int h = UnitAt(unit).hexIndex;
    const int m = HexCombatTerrainModifier(h);
    if (m < -2 || m > 2) {
        std::string name = "terrain";
        const int t = GetTopTerrainCode(h);
        if (IsValidTerrain(t)) {
            name = terrainDefList[static_cast<std::size_t>(t)].displayText;
        }
        unit_struct& u = UnitAt(unit);
        // A modifier of -7 or lower costs strength, formation (except for heavy guns) and good
        // order, and stops the unit. From -3 to -6 it only worsens disorder, and only for a unit
        // not yet disordered.
        if (m < -6) {
            if (!IsHeavyGunUnit(unit)) {
                u.formation = formationNone;
            }
            // Taking the larger value keeps a status that is already beyond disordered.
            u.status = std::max(u.status, static_cast<int>(statusDisordered));
            ApplyLosses(unit, 3, 1, -1, true);
            LogMessage(h, 0, 0, 0, "Suffers losses entering " + name, 16, 1, 1);
            change = 2;
            halt = 1;
        } else if (m < -2 && u.status < statusDisordered) {
            WorsenDisorder(unit);
            if (u.status == statusDisrupted) {
                LogMessage(h, 0, 0, 0, "Disrupted by " + name, -1, 1, 1);
            } else if (u.status == statusDisordered) {
                LogMessage(h, 0, 0, 0, "Disordered by " + name, -1, 0, -1);
            }
        }
    }
    if (charging == 0) {
        ApplyTerrainMorale(form, unit);
    }
    if (HexAt(h).caltropsSymbol > 0) {
        ApplyCaltrops(form, unit);
    }
    OpportunityFire(form, unit);
    if (charging == 0) {
        ReactionAttack(form, unit);
    }
    // Catches losses from terrain, caltrops, fire and counter-attack alike: any drop halts the
    // unit, and a drop to 0 reports 3 at once. A worse status alone sets no halt here; MoveUnit
    // tests good order itself.
    const int now = GetUnitStrength(unit);
    if (now < strength) {
        halt = 1;
        if (now == 0) {
            change = 3;
            return;
        }
    }
    markedHex = -1;
    if (UnitAt(unit).status != status) {
        change = 1;
    }
    // Tested after the status, so when both have changed the caller sees 2.
    if (UnitAt(unit).formation != formation) {
        change = 2;
    }
}

void AnnounceMoveStopped(int unit, const char* what) {
    const unit_struct& u = UnitAt(unit);
    if (IsOnMap(u)) {
        LogMessage(unit, u.hexIndex, 0, 0,
                   UnitTitle(unit) + ": " + what + " stopped at Hex:" + HexRowColText(u.hexIndex),
                   -1, 1, 1);
    }
}

void ApplyTerrainMorale(WindowServices& form, int unit) {
    (void)form;
    const int h = UnitAt(unit).hexIndex;
    const int o = FindActiveClass08Overlay(h);
    if (!IsValidTerrain(o)) {
        return;
    }
    std::string name = terrainDefList[static_cast<std::size_t>(o)].displayText;
    if (name.empty()) {
        name = "terrain";
    }
    const int m = GetOverlayMoraleModifier(h);
    if (m == 0) {
        return;
    }
    if (m > 0) {
        GainMorale(unit, m);
        LogMessage(unit, h, 2, 0, "Morale gain passing thru " + name, -1, 1, 1);
        return;
    }
    // The loss is applied before the check. A modifier of -3 takes 3 morale, and a failed check
    // then worsens the unit's disorder as well.
    LoseMorale(unit, -m);
    if (MoraleCheck(unit)) {
        LogMessage(unit, h, 2, 0, "Morale loss passing thru " + name, -1, 1, 1);
    } else {
        WorsenDisorder(unit);
        LogMessage(unit, h, m, 0, "Disrupted by " + name, 5, 1, 1);
    }
}

}  // namespace yrk
