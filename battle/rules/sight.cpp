#include "battle/rules/sight.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/state/hex_trial.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement_range.h"
#include "battle/state/terrain.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace yrk {
namespace {

int ColumnOf(int hex) {
    return RowColOf(hex).column;
}

// The behind test of a unit facing as given, by the columns of its hex and of the other hex.
bool IsColumnBehind(int facing, int ownHex, int otherHex) {
    const int own = ColumnOf(ownHex);
    const int other = ColumnOf(otherHex);
    return (facing == 0 && other < own) || (facing == 1 && other > own);
}

template <bool Noting>
void MarkZoc(int hex, int side, int unit) {
    if (hex >= 0) {
        if constexpr (Noting) {
            NoteHexWrite(hex);
        }
        HexAt(hex).zocUnit.at(static_cast<std::size_t>(side - 1)) = unit;
        NoteMarkedSearchHex(hex);
    }
}

// Marks the zone of control of a unit in good order on each hex of it that `take` accepts: all
// around it in a shieldwall, else its front (by its facing) and the hexes above and below it.
template <bool Noting, typename Take>
void MarkZonesOf(int unit, Take take) {
    const unit_struct& u = UnitAt(unit);
    const auto mark = [&](int direction) {
        const int hex = GetNeighbourHex(direction, u.hexIndex);
        if (hex >= 0 && take(hex)) {
            MarkZoc<Noting>(hex, u.side, unit);
        }
    };
    if (u.formation == formationShieldwall) {
        for (int d = dirN; d <= dirNW; ++d) {
            mark(d);
        }
        return;
    }
    if (u.facing == 0) {
        mark(dirNE);
        mark(dirSE);
    } else {
        mark(dirSW);
        mark(dirNW);
    }
    mark(dirN);
    mark(dirS);
}

// What stands on a hex: the highest overlay or structure, the last overlay below the ground, and
// the blocking points of them all (GetHexObstacleHeight without its text).
struct Obstacle {
    int high = 0;
    int low = 0;
    int blocking = 0;
};

// The obstacle of the overlays that `counts` (those of the terrain effects list that are no
// transition) and of the structure.
template <typename Counts>
Obstacle ObstacleOf(int hex, Counts counts) {
    Obstacle o;
    const hextype_struct& h = HexAt(hex);
    for (int code : h.overlay) {
        if (!counts(code)) {
            continue;
        }
        const tecdefs_struct& t = terrainDefList[static_cast<std::size_t>(code)];
        o.blocking += t.losBlocking;
        o.high = std::max(o.high, t.elevation);
        if (t.elevation < 0) {
            o.low = t.elevation;
        }
    }
    if (h.structureIndex >= 0) {
        const base_struct& s = StructureAt(h.structureIndex);
        if (s.elevation > o.high) {
            o.high = s.elevation;
            if (s.elevation > 3) {
                o.blocking += 50;
            }
        }
    }
    return o;
}

Obstacle ObstacleOf(int hex) {
    return ObstacleOf(hex,
                      [](int code) { return IsValidTerrain(code) && !IsTerrainClass07(code); });
}

// Elevation and blocking points of every hex, taken once for a run of many line-of-sight tests
// that changes no hex.
struct SightCache {
    std::vector<int> elevation;
    std::vector<int> blocking;

    SightCache() {
        // Which terrain codes an obstacle counts, by code: asked once a code, not once an overlay.
        std::vector<std::uint8_t> counted(terrainDefList.size());
        for (std::size_t code = 0; code < counted.size(); ++code) {
            counted[code] = IsTerrainClass07(static_cast<int>(code)) ? 0 : 1;
        }
        const auto counts = [&counted](int code) {
            return IsValidTerrain(code) && counted[static_cast<std::size_t>(code)] != 0;
        };
        const int n = static_cast<int>(hexList.size());
        elevation.resize(hexList.size());
        blocking.resize(hexList.size());
        for (int h = 0; h < n; ++h) {
            elevation[static_cast<std::size_t>(h)] = GetHexElevation(h);
            blocking[static_cast<std::size_t>(h)] = ObstacleOf(h, counts).blocking;
        }
    }
};

const SightCache* g_cache = nullptr;

int ElevationOf(int hex) {
    return g_cache != nullptr ? g_cache->elevation.at(static_cast<std::size_t>(hex))
                              : GetHexElevation(hex);
}

int BlockingOf(int hex) {
    if (g_cache != nullptr) {
        return g_cache->blocking.at(static_cast<std::size_t>(hex));
    }
    return ObstacleOf(hex).blocking;
}

// The marks a line-of-sight test leaves: the line examined and how many of its hexes it marked.
// During a run of tests only the last one's marks are applied, at the end of the run.
struct LosMarks {
    std::vector<int> line;
    std::size_t marked = 0;
    bool pending = false;
};

LosMarks* g_deferredMarks = nullptr;
// Where the marks of tests that need only their answer go: nowhere.
LosMarks g_noMarks;

void ApplyLosMarks(const std::vector<int>& line, std::size_t marked) {
    mapDisplay.losHexes = line;
    ClearLosMarks();
    for (std::size_t i = 0; i < marked; ++i) {
        SetLosMark(line[i]);
    }
}

void LeaveLosMarks(const std::vector<int>& line, std::size_t marked) {
    if (g_deferredMarks == &g_noMarks) {
        return;
    }
    if (g_deferredMarks != nullptr) {
        g_deferredMarks->line = line;
        g_deferredMarks->marked = marked;
        g_deferredMarks->pending = true;
    } else {
        ApplyLosMarks(line, marked);
    }
}

// The line of sight from the viewing hex to the target hex after the behind test.
bool LineOfSightFrom(int viewHex, int targetHex, int& screen) {
    screen = -1;
    if (viewHex == targetHex || AreHexesAdjacent(viewHex, targetHex)) {
        return true;
    }
    const int range = VisibilityRangeOfWeather(gameSettings.weather);
    if (GetHexRange(viewHex, targetHex) > range) {
        return false;  // a walk of more than one step is at least as long as this range
    }
    static std::vector<int> walk;
    if (!GetHexLine(viewHex, targetHex, walk)) {
        return false;
    }
    if (walk.size() < 2) {
        return true;
    }
    if (walk.size() > static_cast<std::size_t>(range)) {
        return false;
    }
    const int ev = ElevationOf(viewHex);
    const int et = ElevationOf(targetHex);
    int sum = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const int h = walk[i];
        const int eh = ElevationOf(h);
        if (h != targetHex && eh > ev && eh > et) {
            LeaveLosMarks(walk, i + 1);
            return false;
        }
        if (screen < 0 && h != targetHex && eh == et && ev <= et && HexAt(h).unitIndex >= 0) {
            screen = h;
        }
        sum += BlockingOf(h);
    }
    LeaveLosMarks(walk, walk.size());
    if (ev < et) {
        auto rise =
            std::find_if(walk.begin(), walk.end(), [ev](int h) { return ElevationOf(h) > ev; });
        if (rise != walk.end() && GetHexRange(viewHex, *rise) < GetHexRange(targetHex, *rise)) {
            return false;
        }
    }
    if (et < ev) {
        auto drop =
            std::find_if(walk.begin(), walk.end(), [ev](int h) { return ElevationOf(h) < ev; });
        if (drop != walk.end() && GetHexRange(targetHex, *drop) < GetHexRange(viewHex, *drop)) {
            return false;
        }
    }
    return sum < 100;
}

// Every enemy on the map that can see the unit (with either facing) spots it and is spotted.
// Only the last test's marks would stay, so outside a run of tests they are applied once, after
// the tests.
void MarkContactsOf(int unit) {
    LosMarks last;
    LosMarks* const outer = g_deferredMarks;
    if (outer == nullptr) {
        g_deferredMarks = &last;
    }
    unit_struct& u = UnitAt(unit);
    for (unit_struct& other : unitList) {
        if (other.side == u.side || !IsOnMap(other)) {
            continue;
        }
        // With one facing or the other the behind test always passes, and both tests walk the
        // same line, so one test without it gives the same answer and the same marks.
        int screen = -1;
        if (LineOfSightFrom(other.hexIndex, u.hexIndex, screen)) {
            u.spotted = 1;
            u.visible = 1;
            other.spotted = 1;
            other.visible = 1;
        }
    }
    if (outer == nullptr) {
        g_deferredMarks = nullptr;
        if (last.pending) {
            ApplyLosMarks(last.line, last.marked);
        }
    }
}

}  // namespace

int ZocUnitOfSide(int hex, int side) {
    return HexAt(hex).zocUnit.at(static_cast<std::size_t>(side - 1));
}

bool IsInEnemyZoc(int hex, int side) {
    return ZocUnitOfSide(hex, OtherSide(side)) != -1;
}

void ComputeZonesOfControl() {
    if (HexTrial::open()) {
        for (std::size_t i = 0; i < hexList.size(); ++i) {
            NoteHexWrite(static_cast<int>(i));
        }
    }
    for (hextype_struct& h : hexList) {
        h.zocUnit = {-1, -1};
    }
    MarkZonesOfControl();
}

namespace {

template <bool Noting>
void MarkEveryZone() {
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (IsInGoodOrder(u)) {
            MarkZonesOf<Noting>(static_cast<int>(i), [](int) { return true; });
        }
    }
}

}  // namespace

void MarkZonesOfControl() {
    if (HexTrial::open()) {
        MarkEveryZone<true>();
    } else {
        MarkEveryZone<false>();
    }
}

void RefreshZonesAround(const std::vector<int>& hexes) {
    // The hexes a unit standing on one of them can hold, cleared; every unit that can hold one
    // of them stands next to it, so within a row and a column of their bounds.
    std::vector<int> around;
    int firstRow = INT_MAX, lastRow = INT_MIN, firstColumn = INT_MAX, lastColumn = INT_MIN;
    for (int hex : hexes) {
        if (!IsValidHex(hex)) {
            continue;
        }
        for (int d = dirN; d <= dirNW; ++d) {
            const int n = GetNeighbourHex(d, hex);
            if (n < 0 || std::find(around.begin(), around.end(), n) != around.end()) {
                continue;
            }
            around.push_back(n);
            NoteHexWrite(n);
            HexAt(n).zocUnit = {-1, -1};
            const RowCol at = RowColOf(n);
            firstRow = std::min(firstRow, at.row - 1);
            lastRow = std::max(lastRow, at.row + 1);
            firstColumn = std::min(firstColumn, at.column - 1);
            lastColumn = std::max(lastColumn, at.column + 1);
        }
    }
    if (around.empty()) {
        return;
    }
    const auto listed = [&around](int hex) {
        return std::find(around.begin(), around.end(), hex) != around.end();
    };
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        const unit_struct& u = unitList[i];
        if (!IsInGoodOrder(u) || !IsValidHex(u.hexIndex)) {
            continue;
        }
        const RowCol at = RowColOf(u.hexIndex);
        if (at.row >= firstRow && at.row <= lastRow && at.column >= firstColumn &&
            at.column <= lastColumn) {
            MarkZonesOf<true>(static_cast<int>(i), listed);
        }
    }
}

void ChangeFacing(int unit, bool ordered) {
    unit_struct& u = UnitAt(unit);
    if (ordered && !replayRunning) {
        if (u.missileProtection == 2) {
            if (u.actionPointsLeft < 2) {
                return;
            }
            u.actionPointsLeft -= 2;
        }
        LogGameEvent(EventType::FacingChange, unit, 0, 0, 0, 0, 0, "", -1, 0, 1);
    }
    u.facing = 1 - u.facing;
    if (ordered) {
        ComputeZonesOfControl();  // the unit's zone turns with it; a trial turn is put back
    }
}

bool IsUnitBehind(int a, int b) {
    const unit_struct& ua = UnitAt(a);
    return IsColumnBehind(ua.facing, ua.hexIndex, UnitAt(b).hexIndex);
}

void FaceTowardsHex(int unit, int hex) {
    const unit_struct& u = UnitAt(unit);
    if (IsColumnBehind(u.facing, u.hexIndex, hex)) {
        ChangeFacing(unit, true);
    }
}

bool IsHexInFrontArc(int unit, int hex) {
    const unit_struct& u = UnitAt(unit);
    if (IsColumnBehind(u.facing, u.hexIndex, hex) || hex == GetNeighbourHex(dirN, u.hexIndex) ||
        hex == GetNeighbourHex(dirS, u.hexIndex)) {
        return false;
    }
    const int dc = GetColumnDistance(u.hexIndex, hex);
    const int dr = GetRowDistance(u.hexIndex, hex);
    const int r = GetHexRange(u.hexIndex, hex);
    if ((dc == 0 && r >= 2) || (dc == 1 && r >= 3) || (dc == 2 && r >= 4)) {
        return false;
    }
    return dr < 5;
}

int UnitFacingCode(int unit) {
    return UnitAt(unit).facing + 1;
}

int GetHexObstacleHeight(int hex, std::string& text, int& blocking) {
    const Obstacle o = ObstacleOf(hex);
    blocking = o.blocking;
    const int high = o.high;
    const int low = o.low;
    if (high != 0) {
        text = high == 1 ? "~1 m" : high == 2 ? "~2 m" : high == 3 ? "~3 m" : ">3 m";
        return std::min(high, 4);
    }
    if (low < 0) {
        text = "< Lvl";
        return -1;
    }
    text = "-";
    return 0;
}

bool HasLineOfSight(int viewer, int targetUnit, int targetHex, int& screen) {
    screen = -1;
    const unit_struct& v = UnitAt(viewer);
    const int th = targetUnit >= 0 ? UnitAt(targetUnit).hexIndex : targetHex;
    if (IsColumnBehind(v.facing, v.hexIndex, th)) {
        return false;
    }
    return LineOfSightFrom(v.hexIndex, th, screen);
}

void MarkContactWithEnemies(int unit) {
    MarkContactsOf(unit);
}

namespace {

// Resets spotted and visible of every unit from the settings; false when no line of sight is
// needed (sight is always on, or a side has no unit on the map).
bool ResetSpottingFlags() {
    std::array<int, 3> onMap{};
    const int sides = gameSettings.ComputerSides;
    for (unit_struct& u : unitList) {
        u.spotted = gameSettings.visibilityAlways;
        u.visible = gameSettings.visibilityAlways;
        if (IsOnMap(u) && (u.side == 1 || u.side == 2)) {
            ++onMap[static_cast<std::size_t>(u.side)];
        }
        if (sides == 4 || (sides == 1 && ActiveSide == 2 && u.side == 2) ||
            (sides == 2 && ActiveSide == 1 && u.side == 1) ||
            (sides == 3 && u.side == ActiveSide)) {
            u.visible = 1;
        }
    }
    if (onMap[1] == 0 || onMap[2] == 0) {
        for (unit_struct& u : unitList) {
            u.spotted = 1;
            u.visible = 1;
        }
        return false;
    }
    return gameSettings.visibilityAlways != 1;
}

// Runs the line-of-sight tests of a spotting pass with the map's heights taken once and only
// the last test's marks applied at the end.
class SpottingPass {
public:
    SpottingPass() {
        g_cache = &m_cache;
        g_deferredMarks = &m_marks;
    }
    ~SpottingPass() {
        g_cache = nullptr;
        g_deferredMarks = nullptr;
    }
    SpottingPass(const SpottingPass&) = delete;
    SpottingPass& operator=(const SpottingPass&) = delete;

    const SightCache& cache() const { return m_cache; }
    void applyMarks() const {
        if (m_marks.pending) {
            ApplyLosMarks(m_marks.line, m_marks.marked);
        }
    }

private:
    SightCache m_cache;
    LosMarks m_marks;
};

// Yes/no answers by two hexes, in a table of open addressing (2 MB) that starts again when half
// full. Maps of more hexes than a key holds keep none.
class KeptAnswers {
public:
    static bool holds(int viewHex, int targetHex) {
        return viewHex >= 0 && targetHex >= 0 && viewHex < kHexLimit && targetHex < kHexLimit;
    }
    // 1 or 0 when the line's answer is kept, else -1.
    int find(int viewHex, int targetHex) const {
        if (m_slots.empty()) {
            return -1;
        }
        const std::uint32_t key = keyOf(viewHex, targetHex);
        for (std::size_t s = slotOf(key);; s = (s + 1) & (kSlots - 1)) {
            const std::uint32_t slot = m_slots[s];
            if (slot == 0) {
                return -1;
            }
            if ((slot - 1) >> 1 == key) {
                return static_cast<int>((slot - 1) & 1);
            }
        }
    }
    void keep(int viewHex, int targetHex, bool answer) {
        if (m_slots.empty() || m_kept >= kSlots / 2) {
            m_slots.assign(kSlots, 0);
            m_kept = 0;
        }
        const std::uint32_t key = keyOf(viewHex, targetHex);
        std::size_t s = slotOf(key);
        while (m_slots[s] != 0) {
            s = (s + 1) & (kSlots - 1);
        }
        m_slots[s] = (key << 1 | (answer ? 1u : 0u)) + 1;
        ++m_kept;
    }
    void clear() {
        m_slots.clear();
        m_kept = 0;
    }

private:
    static constexpr int kHexBits = 15;
    static constexpr int kHexLimit = 1 << kHexBits;
    static constexpr int kSlotBits = 19;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static std::uint32_t keyOf(int viewHex, int targetHex) {
        return static_cast<std::uint32_t>(viewHex) << kHexBits |
               static_cast<std::uint32_t>(targetHex);
    }
    static std::size_t slotOf(std::uint32_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B1u) >> (32 - kSlotBits));
    }
    std::vector<std::uint32_t> m_slots;  // (key << 1 | answer) + 1; 0 for a free slot
    std::size_t m_kept = 0;
};

// For every unit, how many enemies on the map it sees or is seen by, kept from one spotting pass
// to the next: a unit is spotted and visible exactly when the count is above 0. A line of sight
// depends only on the two hexes, the map and the sight range, so a pass tests again only the
// pairs of a unit whose hex, side or presence on the map changed, against its old place and its
// new one. The memory grows with the unit count, not with its square.
struct SightContacts {
    static constexpr int kOffMap = -1;

    int columns = -1;
    int rows = -1;
    int hexCount = -1;
    int range = -1;
    std::vector<int> elevation;
    std::vector<int> blocking;
    std::vector<int> hex;   // per unit, kOffMap when not on the map
    std::vector<int> side;  // per unit
    std::vector<int> contacts;
    // Whether either of two hexes sees the other, for the pairs that needed a walk, by the lower
    // hex and the higher; they hold as long as the map, its heights and the range above do.
    KeptAnswers sees;
};

SightContacts g_contacts;
const ForgottenWithBattle forgetContacts{[] { g_contacts = SightContacts(); }};

int PlaceKey(const unit_struct& u) {
    return IsOnMap(u) ? u.hexIndex : SightContacts::kOffMap;
}

// The viewer's line to the target, tested without leaving marks; marks receives whether the
// test would have left any (g_noMarks: nothing is kept).
bool SeesWithoutMarks(int viewHex, int targetHex, LosMarks& marks) {
    LosMarks* const outer = g_deferredMarks;
    g_deferredMarks = &marks;
    int screen = -1;
    const bool sees = LineOfSightFrom(viewHex, targetHex, screen);
    g_deferredMarks = outer;
    return sees;
}

// Whether the units of two hexes see one or the other, without marks: the line from b to a, then
// the one from a to b. A pair that needs a walk is answered from the contacts' answers when it
// was walked before.
bool EitherSees(SightContacts& p, int a, int b) {
    // Answered before any walk, as LineOfSightFrom answers them.
    if (a == b || AreHexesAdjacent(b, a) || AreHexesAdjacent(a, b)) {
        return true;
    }
    if (GetHexRange(a, b) > p.range) {
        return false;
    }
    const auto walk = [a, b] {
        return SeesWithoutMarks(b, a, g_noMarks) || SeesWithoutMarks(a, b, g_noMarks);
    };
    const int first = std::min(a, b);
    const int second = std::max(a, b);
    if (!KeptAnswers::holds(first, second)) {
        return walk();
    }
    if (const int known = p.sees.find(first, second); known >= 0) {
        return known == 1;
    }
    const bool sees = walk();
    p.sees.keep(first, second, sees);
    return sees;
}

// Whether units of these places and sides are in contact: enemies on the map of which one sees
// the other.
bool InContact(SightContacts& p, int hexA, int sideA, int hexB, int sideB) {
    if (hexA == SightContacts::kOffMap || hexB == SightContacts::kOffMap || sideA == sideB) {
        return false;
    }
    return EitherSees(p, hexA, hexB);
}

void UpdateSightContacts(const SightCache& cache) {
    SightContacts& p = g_contacts;
    const std::size_t n = unitList.size();
    const int range = VisibilityRangeOfWeather(gameSettings.weather);
    const bool whole = p.hex.size() != n || p.columns != mapDisplay.columns ||
                       p.rows != mapDisplay.rows || p.hexCount != mapDisplay.hexCount ||
                       p.range != range || p.elevation != cache.elevation ||
                       p.blocking != cache.blocking;
    if (whole) {
        p.columns = mapDisplay.columns;
        p.rows = mapDisplay.rows;
        p.hexCount = mapDisplay.hexCount;
        p.range = range;
        p.elevation = cache.elevation;
        p.blocking = cache.blocking;
        p.hex.assign(n, SightContacts::kOffMap);
        p.side.assign(n, 0);
        p.contacts.assign(n, 0);
        p.sees.clear();
        for (std::size_t i = 0; i < n; ++i) {
            p.hex[i] = PlaceKey(unitList[i]);
            p.side[i] = unitList[i].side;
        }
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                if (InContact(p, p.hex[a], p.side[a], p.hex[b], p.side[b])) {
                    ++p.contacts[a];
                    ++p.contacts[b];
                }
            }
        }
        return;
    }
    for (std::size_t m = 0; m < n; ++m) {
        const int key = PlaceKey(unitList[m]);
        const int side = unitList[m].side;
        if (key == p.hex[m] && side == p.side[m]) {
            continue;
        }
        for (std::size_t o = 0; o < n; ++o) {
            if (o == m) {
                continue;
            }
            const bool was = InContact(p, p.hex[m], p.side[m], p.hex[o], p.side[o]);
            const bool is = InContact(p, key, side, p.hex[o], p.side[o]);
            if (was != is) {
                const int change = is ? 1 : -1;
                p.contacts[m] += change;
                p.contacts[o] += change;
            }
        }
        p.hex[m] = key;
        p.side[m] = side;
    }
}

// Applies the marks of the last test the plain search makes that leaves marks: the search tests
// every target in unit order against every enemy viewer in unit order.
void ApplyLastSearchMarks(const SightContacts& p) {
    const std::size_t n = p.hex.size();
    const int range = p.range;
    for (std::size_t t = n; t-- > 0;) {
        if (p.hex[t] == SightContacts::kOffMap) {
            continue;
        }
        for (std::size_t v = n; v-- > 0;) {
            if (p.hex[v] == SightContacts::kOffMap || p.side[v] == p.side[t] ||
                GetHexRange(p.hex[v], p.hex[t]) > range) {
                continue;  // a test that leaves no marks
            }
            LosMarks marks;
            SeesWithoutMarks(p.hex[v], p.hex[t], marks);
            if (marks.pending) {
                ApplyLosMarks(marks.line, marks.marked);
                return;
            }
        }
    }
}

}  // namespace

void UpdateSpottingFlags() {
    if (!ResetSpottingFlags()) {
        return;
    }
    const SpottingPass pass;
    UpdateSightContacts(pass.cache());
    const SightContacts& p = g_contacts;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        if (p.contacts[i] > 0) {
            unitList[i].spotted = 1;
            unitList[i].visible = 1;
        }
    }
    ApplyLastSearchMarks(p);
}

void UpdateSpottingFlagsByFullSearch() {
    if (!ResetSpottingFlags()) {
        return;
    }
    const SpottingPass pass;
    for (std::size_t i = 0; i < unitList.size(); ++i) {
        if (IsOnMap(unitList[i])) {
            MarkContactsOf(static_cast<int>(i));
        }
    }
    pass.applyMarks();
}

bool IsInfoHidden(int unit, int group) {
    if (gameSettings.fogOfWar == 0 || gameSettings.BattleState == 0 ||
        gameSettings.ComputerSides == 4) {
        return false;
    }
    int side = 0;
    if (unit >= 0) {
        const unit_struct& u = UnitAt(unit);
        if (u.status == statusEliminated || u.meleeCount != 0) {
            return false;
        }
        side = u.side;
    } else {
        if (!IsValidGroup(group)) {
            return true;
        }
        side = battleGroupList[static_cast<std::size_t>(group)].side;
    }
    return side != ActiveSide || gameSettings.ComputerSides == ActiveSide;
}

}  // namespace yrk
