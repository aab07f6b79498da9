/*
 * Scores the battle from the victory values of lost units and from the single objective at the
 * front of objectiveList. ComputeVictoryPoints refreshes that objective first, then replaces both
 * totals in the shared victoryPoints, so the objective's holder and state follow the units as they
 * stand now. The victory text and the turn resets recompute the totals before they read or store
 * them. LevelText may raise the loser's total in victoryPoints, and that change lasts until the
 * next computation.
 */
#include "battle/rules/victory_points.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"

#include <vector>

namespace yrk {
namespace {

constexpr int kVictoryPointsRow = 10;

void StoreVictoryPointsRow(lossTable& table) {
    table[kVictoryPointsRow][1] = victoryPoints[1];
    table[kVictoryPointsRow][2] = victoryPoints[2];
}

void ZeroTable(lossTable& table) {
    for (auto& row : table) {
        row.fill(0);
    }
}

// "Decisive ", "Substantive " or "Marginal " by the ratio of the winner's points to the
// loser's, then the winner's name; a loser's total of 0 or less is taken as 1 and kept.
std::string LevelText(int winner) {
    const auto w = static_cast<std::size_t>(winner);
    const auto l = static_cast<std::size_t>(OtherSide(winner));
    // A total of 0 would divide by zero below, and a negative one would turn the ratio negative
    // and make a clear win read as marginal.
    if (victoryPoints.at(l) <= 0) {
        victoryPoints.at(l) = 1;
    }
    // Whole-number division sets the steps: 30 to 10 gives 3 and is decisive, 29 to 10 gives 2 and
    // is substantive, 19 to 10 gives 1 and is marginal. A winner named by battleResult who has
    // fewer points gets ratio 0, also marginal.
    const int ratio = victoryPoints.at(w) / victoryPoints.at(l);
    const char* level = ratio >= 3 ? "Decisive " : ratio < 2 ? "Marginal " : "Substantive ";
    return level + factionNames.at(w) + " Victory";
}

}  // namespace

int UpdateObjectiveStatus() {
    if (objectiveList.empty()) {
        return -1;
    }
    VPts_struct& o = objectiveList.front();
    const int h = o.hexIndex;
    o.occupant = HexAt(h).unitIndex >= 0 ? HexAt(h).unitIndex : -1;
    o.adjacentUnits.clear();
    o.adjacentCount = {0, 0, 0};
    std::vector<int> neighbours;
    ListNeighbourHexes(h, neighbours);
    for (int n : neighbours) {
        const int unit = HexAt(n).unitIndex;
        if (unit >= 0) {
            o.adjacentUnits.push_back(unit);
            ++o.adjacentCount.at(static_cast<std::size_t>(UnitAt(unit).side));
        }
    }
    o.unitsNear = {0, 0, 0};
    for (const unit_struct& u : unitList) {
        if (IsInGoodOrder(u) && GetHexRange(h, u.hexIndex) < 3) {
            ++o.unitsNear.at(static_cast<std::size_t>(u.side));
        }
    }
    o.holderSide = 0;
    // An empty objective belongs to the side that alone has units next to it; with both sides or
    // neither there, nobody holds it.
    if (o.occupant < 0) {
        const bool west = o.adjacentCount[1] > 0;
        const bool east = o.adjacentCount[2] > 0;
        if (west && !east) {
            o.holderSide = 1;
        }
        if (east && !west) {
            o.holderSide = 2;
        }
        if (o.holderSide != 0) {
            // Just one side is adjacent here, so the first listed neighbour belongs to the holder;
            // neighbour order picks among several groups.
            o.holderGroup = UnitAt(o.adjacentUnits.front()).battleGroup;
        }
    } else {
        const unit_struct& occupant = UnitAt(o.occupant);
        o.holderSide = occupant.side;
        o.holderGroup = occupant.battleGroup;
    }
    o.objectiveState = 0;
    if (o.holderSide != 0) {
        o.objectiveState = 1;
    }
    // Contact from both sides overrides state 1 even when a unit stands on the hex: holderSide
    // still names the occupant's side, but the points are split.
    if (o.adjacentCount[1] > 0 && o.adjacentCount[2] > 0) {
        o.objectiveState = 2;
    }
    return h;
}

int GetObjectiveOccupant(int& hex, int& unit, int& side) {
    hex = -1;
    unit = -1;
    side = -1;
    if (objectiveList.empty()) {
        return 1;
    }
    const VPts_struct& o = objectiveList.front();
    hex = o.hexIndex;
    if (o.occupant < 0) {
        return 1;
    }
    unit = o.occupant;
    side = UnitAt(o.occupant).side;
    return 2;
}

int ComputeVictoryPoints() {
    std::array<int, 3> total{};
    for (const unit_struct& u : unitList) {
        // A broken unit counts as fully as an eliminated one, and its value goes to the other
        // side.
        if (u.victoryValue != 0 && (u.status == statusEliminated || u.status == statusBroken)) {
            total.at(static_cast<std::size_t>(OtherSide(u.side))) += u.victoryValue;
        }
    }
    // The -1 stands for an empty list, so this test also guards front() below.
    if (UpdateObjectiveStatus() != -1) {
        const VPts_struct& o = objectiveList.front();
        // Results 11 and 12 give the whole objective to side 1 or 2 whoever holds it. With 0 or 13
        // the map decides, and a contested objective worth 25 gives 12 to each side. Other results
        // add no objective points.
        if (battleResult == 11) {
            total[1] += o.points;
        } else if (battleResult == 12) {
            total[2] += o.points;
        } else if (battleResult == 0 || battleResult == 13) {
            if (o.objectiveState == 2) {
                total[1] += o.points / 2;
                total[2] += o.points / 2;
            } else if (o.holderSide == 1 || o.holderSide == 2) {
                total[static_cast<std::size_t>(o.holderSide)] += o.points;
            }
        }
    }
    victoryPoints = total;
    return victoryPoints.at(static_cast<std::size_t>(ActiveSide)) -
           victoryPoints.at(static_cast<std::size_t>(OtherSide(ActiveSide)));
}

std::string GetVictoryLevelText() {
    ComputeVictoryPoints();
    const int west = victoryPoints[1];
    const int east = victoryPoints[2];
    if (battleResult == 0) {
        if (west == east) {
            return "Draw";
        }
        return LevelText(west > east ? 1 : 2);
    }
    // Codes 11..13 are worded like 1..3, so 12 becomes 2, a win for side 2.
    const int result = battleResult > 10 ? battleResult - 10 : battleResult;
    if (result == 3) {
        if (west == east) {
            return "Draw ";
        }
        return "Draw (Debatable " + factionNames[west > east ? 1 : 2] + " Victory)";
    }
    if (result == 1 || result == 2) {
        return LevelText(result);
    }
    return "";
}

void ResetTurnStats() {
    groupActionInProgress = false;
    movementInProgress = false;
    ZeroTable(turnStats);
    // The totals must be fresh before they are stored. Here oppositionTurnStats gets new points
    // but keeps its other rows.
    ComputeVictoryPoints();
    StoreVictoryPointsRow(turnStats);
    StoreVictoryPointsRow(oppositionTurnStats);
}

void ResetAllStats() {
    battleResult = 0;
    ZeroTable(turnStats);
    ZeroTable(battleStats);
    ZeroTable(oppositionTurnStats);
    for (unit_struct& u : unitList) {
        u.objectiveHex = -1;
    }
}

void ResetOppositionTurnStats() {
    ZeroTable(oppositionTurnStats);
    ComputeVictoryPoints();
    StoreVictoryPointsRow(oppositionTurnStats);
}

}  // namespace yrk
