/*
 * Chooses a hex for a unit to fall back to, walks it there step by step and disturbs the friends
 * or others it passes through. ChooseRetreatHex makes the choice, RetreatUnitKeepingZones carries
 * it out, and RetreatUnit adds the rebuilding of the zones of control. The units disrupted on the
 * way wait in disruptedQueue until ShowPendingDisruptions announces them. Each retreat that is
 * carried out empties that queue first, so messages still waiting from an earlier one are lost.
 */
#include "battle/rules/retreat.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/state/combat_data.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_occupancy.h"
#include "battle/state/int_lists.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/unit_queries.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"

#include <algorithm>

namespace yrk {

std::vector<int> disruptedQueue;

namespace {

// The queue holds unit indices, which have no meaning outside the battle they came from.
const ForgottenWithBattle forgetDisruptions{[] { disruptedQueue.clear(); }};

// Applied to rows and columns separately, so the search covers a block and not a circle of hexes.
constexpr int kRetreatRange = 3;

bool IsRetreatCandidate(int unit, int from, int hex, int enemySide, int objective) {
    const hextype_struct& h = HexAt(hex);
    // The path test comes last and so runs only for hexes that pass all the others.
    return GetHexMoveCost(hex) != 0 && ZocUnitOfSide(hex, enemySide) == -1 && h.unitIndex < 0 &&
           h.structureIndex < 0 && h.stakesSymbol <= 0 && hex != objective &&
           CheckPathClear(unit, from, hex) > 0;
}

// A later candidate takes over from best when it lies further back (nearer with !farthest), or
// as far and a draw of 0..99 is above 50.
bool TakesOver(int distance, int bestDistance, bool farthest) {
    if (distance == bestDistance) {
        return CrtDraw(100) > 50;
    }
    return farthest ? distance > bestDistance : distance < bestDistance;
}

}  // namespace

int ChooseRetreatHex(int unit, bool farthest) {
    const unit_struct& u = UnitAt(unit);
    if (u.status <= 0 || HexAt(u.hexIndex).structureIndex >= 0 || IsHeavyGunUnit(unit) ||
        u.unitType == 3) {
        return -1;
    }
    const int from = u.hexIndex;
    int row = 0, column = 0;
    HexToRowCol(from, row, column);
    const int enemySide = GetEnemySide(unit);
    const int objective = UpdateObjectiveStatus();
    // Only the columns behind the unit within range can hold a candidate; scanning that block
    // row by row keeps the map's index order.
    int firstColumn = 0, lastColumn = -1;
    // Side 1 falls back towards column 0, side 2 towards the last column. A side 1 unit in row 10,
    // column 2 searches columns 0 to 1 and rows 7 to 13, as far as the map has them. At its own
    // edge, or with another side value, the column range is empty and the result is -1.
    if (u.side == 1) {
        firstColumn = std::max(column - kRetreatRange, 0);
        lastColumn = column - 1;
    } else if (u.side == 2) {
        firstColumn = column + 1;
        lastColumn = std::min(column + kRetreatRange, mapDisplay.columns - 1);
    }
    std::vector<int> candidates;
    std::vector<int> distances;
    const int lastRow = std::min(row + kRetreatRange, mapDisplay.rows - 1);
    for (int r = std::max(row - kRetreatRange, 0); r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int hex = r * mapDisplay.columns + c;
            if (IsValidHex(hex) && IsRetreatCandidate(unit, from, hex, enemySide, objective)) {
                candidates.push_back(hex);
                distances.push_back(GetColumnDistance(from, hex));
            }
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    // Both lists must stay paired by index. The order matters because TakesOver favours later
    // entries on ties: of three equal candidates the last wins 49 times in 100, the first about 26
    // and the second about 25.
    ShufflePairs(candidates, distances);
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (TakesOver(distances[i], distances[best], farthest)) {
            best = i;
        }
    }
    return candidates[best];
}

bool RetreatUnitKeepingZones(WindowServices& form, int unit, bool farthest, bool disruptPassed,
                             bool playSound) {
    const int dest = ChooseRetreatHex(unit, farthest);
    if (dest < 0) {
        return false;
    }
    unit_struct& u = UnitAt(unit);
    const int start = u.hexIndex;
    std::vector<int> walk;
    // Up to here the unit has not moved, so a line that does not end on the chosen hex calls the
    // retreat off.
    if (!GetHexLine(start, dest, walk) || walk.empty() || walk.back() != dest) {
        return false;
    }
    // With a range of 3 columns, only a retreat of the full distance turns the unit here.
    if (GetColumnDistance(start, dest) > 2) {
        TurnToFaceHex(unit, start, dest);
    }
    if (start == markedHex) {
        markedHex = -1;
        form.RedrawMap();
    }
    if (playSound) {
        form.PlayUnitMoveSound(unit, dest);
    }
    std::vector<int> passed;
    for (int h : walk) {
        // Tested before each step, so a unit whose status drops to 0 or below on the way goes no
        // further.
        if (u.status <= 0) {
            break;
        }
        hextype_struct& hex = HexAt(h);
        // The occupant has to be noted before the unit steps onto the hex.
        if (hex.unitIndex >= 0) {
            passed.push_back(hex.unitIndex);
        }
        StepOntoHex(unit, h);
        form.RedrawMap();
        LogGameEvent(EventType::UnitMoved, unit, h, 0, 0, 0, 0, "", -1, 0, 1);
        ApplyCaltrops(form, unit);
    }
    if (unit == SelectedUnit) {
        // The marker returns only for the selected unit, on the hex it really got to, which may be
        // short of dest.
        markedHex = u.hexIndex;
        form.RedrawMap();
    }
    disruptedQueue.clear();
    if (disruptPassed) {
        for (int p : passed) {
            // The morale check is made for every unit passed, even a routed one, but only those
            // below Routed are worsened and queued.
            if (!MoraleCheck(p) && UnitAt(p).status < statusRouted) {
                WorsenDisorder(p);
                disruptedQueue.push_back(p);
            }
        }
    }
    return true;
}

void RetreatUnit(WindowServices& form, int unit, bool farthest, bool disruptPassed,
                 bool playSound) {
    // Within a run of one side's retreats the rebuild can wait, because ChooseRetreatHex reads
    // only the zones of the enemy side, whose units stay put.
    if (RetreatUnitKeepingZones(form, unit, farthest, disruptPassed, playSound)) {
        ComputeZonesOfControl();
    }
}

void ShowPendingDisruptions(WindowServices& form) {
    for (int e : disruptedQueue) {
        CentreOnUnit(form, e, 1);
        LogGameEvent(EventType::Message, e, 0, 0, 0, 0, 0, "Disrupted", -1, 0, 1);
    }
    disruptedQueue.clear();
}

}  // namespace yrk
