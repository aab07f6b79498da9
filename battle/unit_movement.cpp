/*
 * Moves units over the map and applies what each entered hex does to them. MoveUnit walks the path
 * one hex at a time, calls ApplyHexEntryEffects after each step and stops early when that reports
 * a halt, a retreat or a loss. A hex names one occupant and the unit names its hex, so each step
 * must update both and give a passed unit its hex back. Action points, contact, zones of control
 * and occupation are settled once, after the walk.
 */
#include "battle/unit_movement.h"

#include "battle/battle_records.h"
#include "battle/close_combat.h"
#include "battle/combat_data.h"
#include "battle/combat_effects.h"
#include "battle/event_log.h"
#include "battle/game_state.h"
#include "battle/hex_geometry.h"
#include "battle/melee_orders.h"
#include "battle/movement.h"
#include "battle/sight.h"
#include "battle/terrain.h"
#include "battle/unit_queries.h"
#include "battle/unit_selection.h"
#include "battle/window_services.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace yrk {
namespace {

void LogMessage(int p1, int p2, int p3, int p4, const std::string& text, int sound, int delay,
                int line) {
    LogGameEvent(EventType::Message, p1, p2, p3, p4, 0, 0, text, sound, delay, line);
}

// One hex of a walk and the unit that stood on it before the mover came.
struct WalkedHex {
    int hex = -1;
    int passed = -1;
};

// A walk that stops on a hex it only passes through ends on the last walked hex the mover had
// to itself (the start hex at worst), so that two units never share a hex.
void StepBackToOwnHex(int unit, const std::vector<WalkedHex>& walked, int start) {
    // The walk must have at least one hex, or this index would wrap around.
    std::size_t k = walked.size() - 1;
    hextype_struct& stopped = HexAt(walked[k].hex);
    // The passed unit gets its hex back only while the hex still names the mover.
    if (stopped.unitIndex == unit) {
        stopped.unitIndex = walked[k].passed;
    }
    int hex = start;
    // Searches backwards from the hex before the last. If the walk went over a free hex and then
    // two occupied ones, the unit ends on the free one; if no walked hex was free, it returns to
    // the start.
    while (k > 0) {
        --k;
        if (walked[k].passed < 0) {
            hex = walked[k].hex;
            break;
        }
    }
    UnitAt(unit).hexIndex = hex;
    HexAt(hex).unitIndex = unit;
    LogGameEvent(EventType::UnitMoved, unit, hex, 0, 0, 0, 0, "", -1, 0, 1);
}

void AnnounceOccupation(WindowServices& form, int unit) {
    const unit_struct& u = UnitAt(unit);
    const int h = u.hexIndex;
    const hextype_struct& hex = HexAt(h);
    // The structure changes sides at once, so a second visit by the same side brings no message,
    // unlike the objective below.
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
    if (direct == 1) {
        // A direct move is a path of one hex at cost 0, so it uses no action points unless
        // something on that hex halts the unit.
        path.push_back({hex, 0});
    } else if (!BuildMovePath(start, hex, path) || path.empty()) {
        return;
    }
    const int range = GetHexRange(start, hex);
    // A move of one or two hexes keeps the facing.
    if (range > 2) {
        TurnToFaceHex(unit, start, hex);
    }
    if (playSound == 1) {
        form.PlayUnitMoveSound(unit, hex);
    }
    HexAt(start).unitIndex = -1;
    markedHex = -1;
    SelectedUnit = -1;
    movementInProgress = true;

    std::vector<WalkedHex> walked;
    int current = start;
    int passed = -1;
    int lastCost = 0;
    int halt = 0;
    for (const move_path_struct& step : path) {
        hextype_struct& here = HexAt(current);
        // Leaving a hex puts back the unit that stood there, or -1. If an entry effect has
        // meanwhile put another unit on it, that one is left alone.
        if (here.unitIndex == unit || here.unitIndex < 0) {
            here.unitIndex = passed;
        }
        // Must be read before the mover's index overwrites it, or the passed unit would vanish
        // from the map.
        passed = HexAt(step.hexIndex).unitIndex;
        UnitAt(unit).hexIndex = step.hexIndex;
        HexAt(step.hexIndex).unitIndex = unit;
        current = step.hexIndex;
        walked.push_back({step.hexIndex, passed});
        lastCost = step.cost;
        form.RedrawMap();
        LogGameEvent(EventType::UnitMoved, unit, step.hexIndex, 0, 0, 0, 0, "", -1, 0, 1);
        int change = 0;
        ApplyHexEntryEffects(form, unit, 0, change, halt);
        if (UnitAt(unit).status > 0 && UnitAt(unit).hexIndex != current) {
            halt = 1;  // a retreat carried it off its path
        }
        if (halt == 1) {
            break;
        }
    }
    movementInProgress = false;

    unit_struct& u = UnitAt(unit);
    // The unit did not survive the walk: its hex goes back to the unit it was passing, and no
    // points, contact or occupation are handled.
    if (u.status <= 0) {
        hextype_struct& fell = HexAt(current);
        if (fell.unitIndex < 0) {
            fell.unitIndex = passed;
        }
        const int next = reselect == 1 ? FindFirstPlayerUnit() : -1;
        if (next >= 0) {
            SelectUnit(form, next, 1);
        } else {
            SelectedUnit = -1;
        }
        form.RedrawMap();
        return;
    }
    // A unit that a retreat has carried elsewhere is not stepped back, since it no longer stands
    // on the hex it was passing.
    if (u.hexIndex == current && passed >= 0) {
        StepBackToOwnHex(unit, walked, start);
    }
    // Only the last step's cost is charged, so step.cost has to be a running total: with steps at
    // 2, 4 and 5 and 8 points left, 3 remain. A halt takes all of them.
    u.actionPointsLeft = halt == 1 ? 0 : std::max(0, u.actionPointsLeft - lastCost);
    u.hasMoved = 1;
    MarkContactWithEnemies(unit);
    // Has to follow the step back, because the zones depend on where the unit finally stands.
    ComputeZonesOfControl();
    if (reselect == 1) {
        SelectUnit(form, unit, 1);
    }
    AnnounceOccupation(form, unit);
}

void PlaceUnit(WindowServices& form, int unit, int hex, int redraw) {
    hextype_struct& target = HexAt(hex);
    // An occupied hex refuses the unit silently. Unlike MoveUnit, a placement costs no points,
    // logs nothing and sets off no entry effects.
    if (target.unitIndex >= 0) {
        return;
    }
    unit_struct& u = UnitAt(unit);
    hextype_struct& old = HexAt(u.hexIndex);
    if (old.unitIndex == unit) {
        old.unitIndex = -1;
    }
    u.hexIndex = hex;
    target.unitIndex = unit;
    if (redraw != 0) {
        form.RedrawMap();
    }
}

void ApplyHexEntryEffects(WindowServices& form, int unit, int charging, int& change, int& halt) {
    change = 0;
    halt = 0;
    // Status, formation and strength are noted before the effects, so that the end of the method
    // can tell what they changed.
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
        // The worst ground is tested first. A modifier of -7 brings losses and a halt, -4 worsens
        // the order of a unit not yet disordered, and -2 does nothing.
        if (m < -6) {
            if (!IsHeavyGunUnit(unit)) {
                u.formation = formationNone;
            }
            u.status = statusDisordered;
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
    // A charging unit skips the terrain morale and the reaction attack, but still meets caltrops
    // and opportunity fire.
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
    const int now = GetUnitStrength(unit);
    // Strength is compared over all the effects together, so a loss from terrain, caltrops or fire
    // alike ends the walk.
    if (now < strength) {
        halt = 1;
        if (now == 0) {
            change = 3;
            return;
        }
    }
    markedHex = -1;
    // The final code is 0 for no change, 1 for a new status and 2 for a new formation, which wins
    // when both changed; 3 above means no strength is left.
    if (UnitAt(unit).status != status) {
        change = 1;
    }
    if (UnitAt(unit).formation != formation) {
        change = 2;
    }
}

void ApplyCaltrops(WindowServices& form, int unit) {
    const unit_struct& u = UnitAt(unit);
    if (u.status <= 0) {
        return;
    }
    const int h = u.hexIndex;
    hextype_struct& hex = HexAt(h);
    if (hex.caltropsSymbol < 0) {
        return;
    }
    const int outcome = RollDisorderOutcome(unit);
    if (outcome == 0) {
        return;
    }
    // The draws 51 to 99 use up the caltrops; the default case below removes them whatever the
    // draw.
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
    // Only the losses of the default case come between this and the first status test, so the
    // check catches a unit they have finished off.
    if (UnitAt(unit).status <= 0) {
        ClearPathMarks();
        LogGameEvent(EventType::UnitDestroyed, unit, h, 0, 0, 0, 0, "", 15, 1, 1);
    }
    form.RedrawMap();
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
    // The loss comes before the check, which is therefore made after the morale has dropped. With
    // a modifier of -5 the unit loses 5 even if it passes, and a failure also worsens its order.
    LoseMorale(unit, -m);
    if (MoraleCheck(unit)) {
        LogMessage(unit, h, 2, 0, "Morale loss passing thru " + name, -1, 1, 1);
    } else {
        WorsenDisorder(unit);
        LogMessage(unit, h, m, 0, "Disrupted by " + name, 5, 1, 1);
    }
}

}  // namespace yrk
