#include "battle/movement_range.h"

#include "battle/battle_records.h"
#include "battle/hex_geometry.h"
#include "battle/movement.h"
#include "battle/sight.h"
#include "battle/terrain.h"

#include <cstddef>
#include <vector>

namespace yrk {

int ComputeMovementRange(int unit) {
    const unit_struct& u = UnitAt(unit);
    for (hextype_struct& h : hexList) {
        h.rangeScratch = 0;
        h.pathMark = 0;
    }
    ClearPathMarks();
    ComputeZonesOfControl();
    if (u.hasMoved != 0 && IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    const int start = u.hexIndex;
    HexAt(start).pathCost = 0;
    const int ap = u.actionPointsLeft;
    std::vector<int> queue{start};
    std::vector<int> neighbours;
    int count = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next];
        const int d = HexAt(c).pathCost;
        ListNeighbourHexes(c, neighbours);
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            const int n = neighbours[i];
            if (!IsHexUsableByAI(n)) {
                continue;
            }
            const int f = GetMoveCost(unit, ap - d, c, n);
            if (f <= 0) {
                continue;
            }
            hextype_struct& nh = HexAt(n);
            if (nh.reached < 0) {
                queue.push_back(n);
                nh.reached = static_cast<int>(i);
                nh.predecessor = c;
                nh.pathCost = d + f;
                ++count;
            }
        }
    }
    return count;
}

}  // namespace yrk
