/*
 * Decides whether a missile unit can refill its ammunition and carries out the refill. Sources are
 * supply wagons and structures of its own side within three hexes; each must hold supply and be
 * reachable along a straight, passable line. CanResupply only asks, while ResupplyUnit repeats the
 * search and takes one level from the source found.
 */
#include "battle/supply.h"

#include "battle/battle_records.h"
#include "battle/event_log.h"
#include "battle/hex_geometry.h"
#include "battle/map_display.h"
#include "battle/sight.h"
#include "battle/terrain.h"

#include <algorithm>
#include <vector>

namespace yrk {
namespace {

constexpr int kSupplyRange = 3;
constexpr int kAmmoHi = 3;

// The straight walk to the candidate is passable, and the candidate lies outside the enemy's
// zone of control unless it is the unit's own hex.
bool IsUsableSource(const unit_struct& u, int candidate) {
    std::vector<int> walk;
    if (!GetHexLine(u.hexIndex, candidate, walk)) {
        return false;
    }
    for (int h : walk) {
        if (GetHexMoveCost(h) <= 0) {
            return false;
        }
    }
    // An empty walk means the unit's own hex, which is usable even inside an enemy zone of
    // control.
    return walk.empty() || !IsInEnemyZoc(candidate, u.side);
}

// The segment's event list already holds a resupply of the unit.
bool ResuppliedThisSegment(int unit) {
    return std::any_of(eventList.begin(), eventList.end(), [unit](const replay_info_struct& e) {
        return e.eventType == static_cast<int>(EventType::Resupplied) && e.params[0] == unit;
    });
}

}  // namespace

bool IsSupplySourceAt(int unit, int hex, int& wagon, int& structure) {
    wagon = -1;
    structure = -1;
    const unit_struct& u = UnitAt(unit);
    const hextype_struct& h = HexAt(hex);
    if (h.unitIndex >= 0) {
        const unit_struct& other = UnitAt(h.unitIndex);
        // An enemy unit rules out the whole hex, including a friendly structure under it; a
        // friendly unit that is no stocked wagon lets the search go on to the structure.
        if (other.side != u.side) {
            return false;
        }
        if (other.unitType == 3 && other.supplyLevel > 0) {
            wagon = h.unitIndex;
            return true;
        }
    }
    if (h.structureIndex >= 0) {
        const base_struct& s = StructureAt(h.structureIndex);
        if (s.supplyLevel != 0 && s.side == u.side) {
            structure = h.structureIndex;
            return true;
        }
    }
    return false;
}

bool FindSupplySource(int unit, int& wagon, int& structure) {
    wagon = -1;
    structure = -1;
    const unit_struct& u = UnitAt(unit);
    if (u.missileWeapon == 0) {
        return false;
    }
    int row = 0, column = 0;
    HexToRowCol(u.hexIndex, row, column);
    // The hexes within range 3 are a square of rows and columns; visited row by row they come
    // in hex index order.
    const int firstRow = std::max(0, row - kSupplyRange);
    // Clamped to the map: on a map 40 columns wide, a unit in column 38 searches columns 35 to 39.
    const int lastRow = std::min(mapDisplay.rows - 1, row + kSupplyRange);
    const int firstColumn = std::max(0, column - kSupplyRange);
    const int lastColumn = std::min(mapDisplay.columns - 1, column + kSupplyRange);
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int hex = r * mapDisplay.columns + c;
            int w = -1, s = -1;
            // The first usable source in index order wins, not the nearest. The line is traced
            // only for hexes that hold a source.
            if (IsSupplySourceAt(unit, hex, w, s) && IsUsableSource(u, hex)) {
                wagon = w;
                structure = s;
                return true;
            }
        }
    }
    return false;
}

bool CanResupply(int unit) {
    int wagon = -1, structure = -1;
    // The once-per-segment rule is tested only here; ResupplyUnit neither checks the event list
    // nor adds to it.
    return UnitAt(unit).missileAmmo < kAmmoHi && !ResuppliedThisSegment(unit) &&
           FindSupplySource(unit, wagon, structure);
}

int ResupplyUnit(int unit) {
    int wagon = -1, structure = -1;
    if (UnitAt(unit).missileAmmo >= kAmmoHi || !FindSupplySource(unit, wagon, structure)) {
        return 0;
    }
    // Ammunition goes straight to 3, so a refill from 0 costs the source one level, just as one
    // from 2 does.
    UnitAt(unit).missileAmmo = kAmmoHi;
    // A successful search sets exactly one of the two indexes, so without a structure the wagon
    // index is valid.
    if (structure >= 0) {
        StructureAt(structure).supplyLevel -= 1;
    } else {
        UnitAt(wagon).supplyLevel -= 1;
    }
    return 1;
}

}  // namespace yrk
