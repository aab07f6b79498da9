#include "battle/rules/movement_range.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/movement.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/state/window_services.h"
#include "battle/state/hex_occupancy.h"
#include "battle/state/hex_trial.h"
#include "battle/state/los_marks.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace yrk {
namespace {

// The marks a search clears, each kind with those of the kind before it: how they are cleared on a
// hex and whether a hex holds them clear; allReach: they are all the reach marks, zones: the zones
// of control are among them.
struct SearchMarks {
    static constexpr bool allReach = false;
    static constexpr bool zones = false;

    static void clear(hextype_struct& h) {
        h.rangeScratch = 0;
        h.pathMark = 0;
        h.reached = -1;
        h.predecessor = -1;
    }
    static bool isClear(const hextype_struct& h) {
        return h.rangeScratch == 0 && h.pathMark == 0 && h.reached == -1 && h.predecessor == -1;
    }
};

struct ReachMarks {
    static constexpr bool allReach = true;
    static constexpr bool zones = false;
    static void clear(hextype_struct& h) {
        SearchMarks::clear(h);
        h.pathCost = -1;
    }
    static bool isClear(const hextype_struct& h) {
        return SearchMarks::isClear(h) && h.pathCost == -1;
    }
};

struct RangeMarks {
    static constexpr bool allReach = true;
    static constexpr bool zones = true;
    static void clear(hextype_struct& h) {
        ReachMarks::clear(h);
        h.zocUnit[0] = -1;
        h.zocUnit[1] = -1;
    }
    static bool isClear(const hextype_struct& h) {
        return ReachMarks::isClear(h) && h.zocUnit[0] == -1 && h.zocUnit[1] == -1;
    }
};

// While `valid`, every hex of the map in neither list holds cleared range marks (RangeMarks), and
// every hex not in `reach` cleared reach marks (ReachMarks): `reach` lists the hexes the searches
// marked, `zones` those the zones of control were marked on. A list may hold a hex more than
// once, or hexes already clear.
struct MarkedHexes {
    std::vector<int> reach;
    std::vector<int> zones;
    const hextype_struct* map = nullptr;
    std::size_t size = 0;
    bool valid = false;
};

MarkedHexes marked;
int reachUnit = -1;
const ForgottenWithBattle forgetMarked{ForgetMarkedSearchHexes};

MarkedHexes& Marked() {
    return marked;
}

bool MarkedListHolds() {
    const MarkedHexes& m = Marked();
    return m.valid && m.map == hexList.data() && m.size == hexList.size();
}

// Adds the hex to one of the lists; a list that would outgrow the map forgets both (clearing the
// whole map is then no dearer).
void ListMarkedHex(std::vector<int>& list, int hex) {
    const MarkedHexes& m = Marked();
    if (!m.valid || hex < 0) {
        return;
    }
    if (list.size() >= m.size || static_cast<std::size_t>(hex) >= m.size) {
        ForgetMarkedSearchHexes();
        return;
    }
    list.push_back(hex);
}

// Clears the Marks of the listed hexes, or of every hex when the lists do not hold; the lists
// then hold and are empty when `restart`, else they are kept as they were but for the hexes
// whose reach marks are all cleared. Only a hex whose marks are not clear is written, and noted
// for an open trial.
template <typename Marks>
void ClearMarkedHexes(bool restart) {
    MarkedHexes& m = Marked();
    const auto clearHex = [](int hex) {
        hextype_struct& h = hexList[static_cast<std::size_t>(hex)];
        if (!Marks::isClear(h)) {
            NoteHexWrite(hex);
            Marks::clear(h);
        }
    };
    if (MarkedListHolds()) {
        for (int hex : m.reach) {
            clearHex(hex);
        }
        if constexpr (Marks::zones) {
            for (int hex : m.zones) {
                clearHex(hex);
            }
        }
        if constexpr (Marks::allReach) {
            m.reach.clear();
        }
    } else {
        for (std::size_t i = 0; i < hexList.size(); ++i) {
            clearHex(static_cast<int>(i));
        }
        if (!restart) {
            ForgetMarkedSearchHexes();
        }
    }
    if (restart) {
        m.reach.clear();
        m.zones.clear();
        m.map = hexList.data();
        m.size = hexList.size();
        m.valid = true;
    }
}

// Whether a hex is usable by the computer, worked out at most once a flood: an entry holds for
// the flood whose number it carries. The flood changes no terrain.
class UsableThisFlood {
public:
    void start() {
        if (m_stamp.size() != hexList.size() || ++m_flood == 0) {
            m_stamp.assign(hexList.size(), 0);
            m_usable.assign(hexList.size(), 0);
            m_flood = 1;
        }
    }
    bool operator()(int hex) {
        const auto i = static_cast<std::size_t>(hex);
        if (m_stamp[i] != m_flood) {
            m_stamp[i] = m_flood;
            m_usable[i] = IsHexUsableByAI(hex) ? 1 : 0;
        }
        return m_usable[i] != 0;
    }

private:
    std::vector<std::uint32_t> m_stamp;
    std::vector<std::uint8_t> m_usable;
    std::uint32_t m_flood = 0;
};

// Puts distinct hexes of the map in ascending order by a bit per hex of the map, cheaper than
// a comparison sort for the hundreds a flood reaches.
void SortHexes(std::vector<int>& hexes) {
    static std::vector<std::uint64_t> bits;
    bits.assign((hexList.size() + 63) / 64, 0);
    for (int hex : hexes) {
        bits[static_cast<std::size_t>(hex) / 64] |= std::uint64_t{1} << (hex % 64);
    }
    hexes.clear();
    for (std::size_t word = 0; word < bits.size(); ++word) {
        for (std::uint64_t w = bits[word]; w != 0; w &= w - 1) {
            hexes.push_back(static_cast<int>(word * 64) + std::countr_zero(w));
        }
    }
}

}  // namespace

void ForgetMarkedSearchHexes() {
    MarkedHexes& m = Marked();
    m.valid = false;
    m.reach.clear();
    m.zones.clear();
    reachUnit = -1;
}

void NoteMarkedSearchHex(int hex) {
    ListMarkedHex(Marked().zones, hex);
}

int ComputeMovementRange(int unit) {
    std::vector<int> reached;
    return ComputeMovementRange(unit, reached);
}

void StartMovementSearch() {
    ClearMarkedHexes<RangeMarks>(true);
    reachUnit = -1;
    MarkZonesOfControl();
}

namespace {

// The flood of ComputeMovementRange; when `until` is a hex, it stops as soon as that hex is
// marked, leaving the hexes it has not got to unmarked, and the reached hexes unsorted. With
// `moved`, the zones of control are brought up to date around those hexes only (see
// MarkReachToAfterMoves).
int Flood(int unit, std::vector<int>& reached, int until, const std::vector<int>* moved) {
    reached.clear();
    if (moved != nullptr && MarkedListHolds()) {
        // The listed hexes hold every mark: the reach marks go, the zones stay fresh but for
        // the units that moved.
        ClearMarkedHexes<ReachMarks>(false);
        reachUnit = -1;
        RefreshZonesAround(*moved);
    } else {
        StartMovementSearch();
    }
    const unit_struct& u = UnitAt(unit);
    if (u.hasMoved != 0 && IsInEnemyZoc(u.hexIndex, u.side)) {
        return -1;
    }
    const int start = u.hexIndex;
    NoteHexWrite(start);
    HexAt(start).pathCost = 0;
    ListMarkedHex(Marked().reach, start);
    const int ap = u.actionPointsLeft;
    static UsableThisFlood usable;
    usable.start();
    const bool noting = HexTrial::open();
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
            if (h.reached >= 0 || !usable(n)) {
                continue;
            }
            const int f = GetMoveCost(unit, ap - d, c, n);
            if (f <= 0) {
                continue;
            }
            queue.push_back(n);
            if (noting) {
                NoteHexWrite(n);
            }
            h.reached = static_cast<int>(i);
            h.predecessor = c;
            h.pathCost = d + f;
            reached.push_back(n);
            ++count;
            if (n == until) {
                break;
            }
        }
        if (until >= 0 && !reached.empty() && reached.back() == until) {
            break;
        }
    }
    MarkedHexes& m = Marked();
    if (m.valid && m.reach.size() + reached.size() <= m.size) {
        m.reach.insert(m.reach.end(), reached.begin(), reached.end());
    } else {
        ForgetMarkedSearchHexes();
    }
    reachUnit = unit;
    return count;
}

}  // namespace

int ComputeMovementRange(int unit, std::vector<int>& reached) {
    const int count = Flood(unit, reached, -1, nullptr);
    SortHexes(reached);
    return count;
}

bool MarkReachTo(int unit, int hex) {
    std::vector<int> reached;
    Flood(unit, reached, hex, nullptr);
    return hex >= 0 && HexAt(hex).reached >= 0;
}

bool MarkReachToAfterMoves(int unit, int hex, const std::vector<int>& moved) {
    std::vector<int> reached;
    Flood(unit, reached, hex, &moved);
    return hex >= 0 && HexAt(hex).reached >= 0;
}

bool FindHexPath(int from, int to, std::vector<int>& path) {
    path.clear();
    if (to < 0 || !IsValidHex(from) || !IsValidHex(to)) {
        return false;
    }
    ClearMarkedHexes<SearchMarks>(false);
    reachUnit = -1;
    NoteHexWrite(from);
    HexAt(from).reached = from;
    HexAt(from).predecessor = from;
    ListMarkedHex(Marked().reach, from);
    std::vector<int> queue{from};
    std::vector<int> neighbours;
    const bool noting = HexTrial::open();
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next];
        ListNeighbourHexes(c, neighbours);
        for (int n : neighbours) {
            hextype_struct& h = HexAt(n);
            if (h.reached < 0 && IsHexUsableByAI(n)) {
                if (noting) {
                    NoteHexWrite(n);
                }
                queue.push_back(n);
                h.reached = 1;
                h.predecessor = c;
                h.pathMark = 1;
                ListMarkedHex(Marked().reach, n);
            }
        }
    }
    const bool found = HexAt(to).reached >= 0;  // the start hex is marked with its own index, 0 too
    GameWindow().RedrawMap();
    if (found) {
        for (int h = to; h != from;) {
            h = HexAt(h).predecessor;
            path.push_back(h);
            NoteHexWrite(h);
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

void ListReachedHexes(std::vector<int>& hexes) {
    hexes.clear();
    if (MarkedListHolds()) {
        for (int hex : Marked().reach) {
            if (hexList[static_cast<std::size_t>(hex)].reached >= 0) {
                hexes.push_back(hex);
            }
        }
        SortHexes(hexes);  // also drops repeats
        return;
    }
    for (std::size_t h = 0; h < hexList.size(); ++h) {
        if (hexList[h].reached >= 0) {
            hexes.push_back(static_cast<int>(h));
        }
    }
}

bool IsReachedAndFree(int hex) {
    const hextype_struct& h = HexAt(hex);
    return h.reached >= 0 && h.unitIndex == -1;
}

int MarkedReachUnit() {
    return reachUnit;
}

SearchMarksState TakeSearchMarksState() {
    const MarkedHexes& m = Marked();
    return {m.reach, m.zones, m.map, m.size, m.valid, reachUnit};
}

void PutBackSearchMarksState(const SearchMarksState& state) {
    MarkedHexes& m = Marked();
    m.reach = state.reach;
    m.zones = state.zones;
    m.map = state.map;
    m.size = state.size;
    m.valid = state.valid;
    reachUnit = state.reachUnit;
}

void RestoreHexSnapshot() {
    hexList = hexListBackup;
    RestoreOccupancySnapshot();
    RescanLosMarks();
    ForgetMarkedSearchHexes();
}

bool ResetHexArray(int n) {
    hexList.assign(static_cast<std::size_t>(n < 0 ? 0 : n), hextype_struct{});
    RescanLosMarks();
    ForgetMarkedSearchHexes();
    return true;
}

}  // namespace yrk
