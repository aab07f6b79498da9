#include "battle/movement_range.h"

#include "battle/battle_records.h"
#include "battle/hex_geometry.h"
#include "battle/movement.h"
#include "battle/sight.h"
#include "battle/terrain.h"
#include "battle/window_services.h"

#include <algorithm>
#include <cstddef>

namespace yrk {
namespace {

void ClearSearchMarks(hextype_struct& h) {
    h.rangeScratch = 0;
    h.pathMark = 0;
    h.reached = -1;
    h.predecessor = -1;
}

}  // namespace

int ComputeMovementRange(int unit) {
    std::vector<int> reached;
    return ComputeMovementRange(unit, reached);
}

int ComputeMovementRange(int unit, std::vector<int>& reached) {
    reached.clear();
    // One pass over the map clears the search, the path marks and the zones of control.
    for (hextype_struct& h : hexList) {
        ClearSearchMarks(h);
        h.pathCost = -1;
        h.zocUnit = {-1, -1};
    }
    MarkZonesOfControl();
    const unit_struct& u = UnitAt(unit);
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
            hextype_struct& h = HexAt(n);
            // The first visit fixes a hex, and the cost tests change nothing, so a hex already
            // reached is passed over before they run.
            if (h.reached >= 0 || !IsHexUsableByAI(n)) {
                continue;
            }
            const int f = GetMoveCost(unit, ap - d, c, n);
            if (f <= 0) {
                continue;
            }
            queue.push_back(n);
            h.reached = static_cast<int>(i);
            h.predecessor = c;
            h.pathCost = d + f;
            reached.push_back(n);
            ++count;
        }
    }
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    return count;
}

bool FindHexPath(int from, int to, std::vector<int>& path) {
    path.clear();
    if (to < 0 || !IsValidHex(from) || !IsValidHex(to)) {
        return false;
    }
    for (hextype_struct& h : hexList) {
        ClearSearchMarks(h);
    }
    HexAt(from).reached = from;
    HexAt(from).predecessor = from;
    std::vector<int> queue{from};
    std::vector<int> neighbours;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next];
        ListNeighbourHexes(c, neighbours);
        for (int n : neighbours) {
            hextype_struct& h = HexAt(n);
            if (h.reached < 0 && IsHexUsableByAI(n)) {
                queue.push_back(n);
                h.reached = 1;
                h.predecessor = c;
                h.pathMark = 1;
            }
        }
    }
    const bool found = HexAt(to).reached >= 0;  // the start hex is marked with its own index, 0 too
    GameWindow().RedrawMap();
    if (found) {
        for (int h = to; h != from;) {
            h = HexAt(h).predecessor;
            path.push_back(h);
            HexAt(h).pathMark = 1;
        }
        GameWindow().RedrawMap();
    }
    return found;
}

int FirstReachableHexOnPath(int unit, int target) {
    std::vector<int> path;
    const bool found = FindHexPath(UnitAt(unit).hexIndex, target, path);
    // The search marks every hex it got to; the unit's own range replaces them either way, so
    // that a failed search never passes for this segment's reach.
    ComputeMovementRange(unit);
    if (!found) {
        return -1;
    }
    for (int hex : path) {
        if (HexAt(hex).reached >= 0) {
            return hex;
        }
    }
    return -1;
}

bool IsReachedAndFree(int hex) {
    const hextype_struct& h = HexAt(hex);
    return h.reached >= 0 && h.unitIndex == -1;
}

}  // namespace yrk
