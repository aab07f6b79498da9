/*
 * Turns the two armies of a plan into battle groups, units and depots in the shared cwr lists.
 * DeployArmies takes side 1, then side 2; DeployGroup works out an anchor hex for each group and
 * places its leader, then its troops. Every wanted spot goes through NearestFree, and PlaceUnit
 * marks the hex as taken so that the next search passes over it. The map size and terrain must be
 * in place first, since positions and move costs are read from them.
 */
#include "data/battle_steps.h"

#include "data/unit_catalogue.h"
#include "data/unit_set.h"
#include "scenario/editor_data.h"
#include "scenario/record_operations.h"
#include "scenario/terrain_hex_effects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace stock {

namespace {

cwr::hextype_struct& Hex(int hex) {
    return cwr::hexList.at(static_cast<std::size_t>(hex));
}

// Where in a group's block a troop kind stands, in columns towards the enemy.
int ColumnOffset(UnitKind kind) {
    switch (kind) {
        case UnitKind::Missile:
        case UnitKind::Gun:
            return 1;
        case UnitKind::Foot:
            return 0;
        case UnitKind::Horse:
            return -2;
        case UnitKind::Leader:
            return -2;
        case UnitKind::Wagon:
            return -4;
        case UnitKind::Personality:
            return -2;
    }
    return 0;
}

UnitKind KindOf(const std::string& symbol) {
    int index = StockUnitSymbolIndex(symbol);
    if (index < 0) {
        throw std::invalid_argument("no stock unit symbol " + symbol);
    }
    // Two symbol indexes share one catalogue entry, so 6 and 7 both lead to entry 3.
    return StockUnitSymbols()[static_cast<std::size_t>(index / 2)].look.kind;
}

bool FreeFor(int hex, bool edgeBand) {
    if (hex < 0 || Hex(hex).unitIndex >= 0 || Hex(hex).structureIndex >= 0 ||
        cwr::HexMoveCost(hex) <= 0) {
        return false;
    }
    int c = ColumnOf(hex);
    int r = RowOf(hex);
    if (r == 0 || r == cwr::mapRows - 1) {
        return false;
    }
    return edgeBand ? (c >= 1 && c <= cwr::mapColumns - 2) : !IsEdge(hex);
}

// The free hex nearest to the wanted column and row.
int NearestFree(int column, int row, bool edgeBand) {
    // Keeps the centre inside the border, so HexAt cannot give -1. The map needs at least three
    // columns and three rows for these ranges to hold.
    column = std::clamp(column, 1, cwr::mapColumns - 2);
    row = std::clamp(row, 1, cwr::mapRows - 2);
    int centre = HexAt(column, row);
    // Rings are tried from the centre outwards, up to distance 11. Within a ring the first free
    // hex in ForEachWithin order wins, which favours the lowest column, then the lowest row.
    for (int radius = 0; radius < 12; ++radius) {
        int best = -1;
        ForEachWithin(centre, radius, [&](int hex, int d) {
            if (best < 0 && d == radius && FreeFor(hex, edgeBand)) {
                best = hex;
            }
        });
        if (best >= 0) {
            return best;
        }
    }
    throw std::runtime_error("no room to deploy a unit");
}

void PlaceUnit(cwr::unit_struct unit, int hex) {
    // The unit's hexIndex and the hex's unitIndex must point at each other; FreeFor relies on the
    // latter to see that the hex is occupied.
    unit.hexIndex = hex;
    cwr::unitList.push_back(unit);
    int index = static_cast<int>(cwr::unitList.size()) - 1;
    cwr::hextype_struct& h = Hex(hex);
    h.unitIndex = index;
    if (unit.missileProtection == 1) {
        h.stakesSymbol = cwr::MarkerSymbolTable[10] + (unit.side == 1 ? 0 : 1);
    }
    if (unit.activationTurn > 1) {
        h.reinforcementMarker = cwr::MarkerSymbolTable[static_cast<std::size_t>(4 + unit.side)];
    }
}

int AddGroup(const GroupPlan& g, int side) {
    int index = cwr::AddBattleGroup(g.name, side);
    cwr::btlgroups_struct& group = cwr::battleGroupList.at(static_cast<std::size_t>(index));
    group.disposition = g.disposition;
    group.breakPoint = g.breakPoint;
    group.iconFile = g.icon;
    // Only a reserve group gets release values; the others keep what AddBattleGroup gave them.
    if (g.disposition == 3) {
        group.releaseMorale = 20;
        group.releaseProximity = 6;
    }
    return index;
}

void DeployGroup(const GroupPlan& g, const ArmyPlan& army, int side) {
    int group = AddGroup(g, side);
    int toward = side == 1 ? 1 : -1;
    bool arriving = g.arrivalTurn > 1;
    int front = static_cast<int>(std::lround(army.front * (cwr::mapColumns - 1)));
    // On 32 columns a front of 0.3 gives round(9.3) = 9, so a side 1 group of depth 2 stands on
    // column 7. For side 2, 0.7 gives 22 and depth 2 leads to column 24. Arriving groups ignore
    // front and depth and use column 2 or 29.
    int anchorColumn = arriving ? (side == 1 ? 2 : cwr::mapColumns - 3) : front - toward * g.depth;
    int anchorRow = static_cast<int>(std::lround(g.row * (cwr::mapRows - 1)));

    auto place = [&](cwr::unit_struct unit, UnitKind kind, int k) {
        unit.side = side;
        unit.facing = side == 1 ? 0 : 1;
        unit.battleGroup = group;
        unit.activationTurn = g.arrivalTurn;
        // Four files to a rank; further ranks stand behind.
        int rank = k / 4;
        int file = k % 4;
        // Ranks in the line stand two columns apart. Arriving ranks stand one apart, with the kind
        // offset squeezed to -1 or 0, because there is little room behind them.
        int offset =
            arriving ? std::clamp(ColumnOffset(kind), -1, 0) - rank : ColumnOffset(kind) - 2 * rank;
        // Files 0 to 3 fall on rows 0, +1, -1 and +2 from the anchor, so a rank grows from its
        // middle.
        int row = anchorRow + ((file + 1) / 2) * (file % 2 == 1 ? 1 : -1);
        PlaceUnit(unit, NearestFree(anchorColumn + toward * offset, row, arriving));
    };

    cwr::unit_struct leader = StockUnitRecord(g.leaderSymbol);
    leader.name = g.leaderName;
    leader.isGroupLeader = 1;
    if (!g.personality.empty()) {
        leader.personalitySymbol = StockUnitSymbolIndex(g.personality);
    }
    // Placed before the troops, so the leader has first choice of hex.
    place(leader, UnitKind::Leader, 0);

    std::map<UnitKind, int> placedOfKind;
    for (const Troop& t : g.troops) {
        UnitKind kind = KindOf(t.symbol);
        for (int i = 0; i < t.count; ++i) {
            cwr::unit_struct unit = StockUnitRecord(t.symbol);
            // Clears any command values the stock record carries, so that only the group's leader
            // has them.
            unit.isGroupLeader = 0;
            unit.commandRange = 0;
            unit.commandRating = 0;
            // The count runs on across troop entries of one kind: after three foot of one symbol,
            // the next foot symbol starts at 3 and fills the rank instead of starting a new one.
            place(unit, kind, placedOfKind[kind]++);
        }
    }
}

}  // namespace

void DeployArmies(const BattlePlan& plan) {
    cwr::battleGroupList.clear();
    for (int side = 1; side <= 2; ++side) {
        const ArmyPlan& army = plan.armies[static_cast<std::size_t>(side - 1)];
        for (const GroupPlan& g : army.groups) {
            DeployGroup(g, army, side);
        }
        // The army's supply depot stands behind its lines.
        int behind = static_cast<int>(
            std::lround(army.front * (cwr::mapColumns - 1) + (side == 1 ? -6 : 6)));
        // With a front of 0.3 on 32 by 18 hexes, side 1 wants column 3, row 11. The depot takes
        // what its own units left free, and side 2 then has to avoid it.
        int depot = NearestFree(behind, cwr::mapRows / 2 + (side == 1 ? 2 : -2), false);
        AddStructure(depot, "Supply Depot", army.faction + " Camp", side, 2, 1, 1, 0);
    }
    // A separate loop, so the break points and markers are worked out once both armies stand.
    for (int side = 1; side <= 2; ++side) {
        cwr::breakPoint[static_cast<std::size_t>(side - 1)] = cwr::LowestBreakPointOfSide(side);
        cwr::ReinforcementMarkerOfSide(side);
    }
}

}  // namespace stock
