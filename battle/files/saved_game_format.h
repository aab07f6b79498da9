#pragma once

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/segment_snapshot.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace scenario {
class BinaryReader;
class BinaryWriter;
}  // namespace scenario

namespace yrk {

namespace saved_game_layout {

// The 34 stored words of a unit in file order; the two unused words are written 0 and dropped
// when read. Unit may be const.
template <typename Unit, typename Visit>
void UnitWords(Unit& u, Visit visit) {
    for (auto* w : {&u.activationTurn, &u.hexIndex, &u.status, &u.strengthLost, &u.baseMorale,
                    &u.morale, &u.missileAmmo, &u.actionPointsLeft, &u.hasMoved,
                    &u.meleesThisSegment, &u.shotsThisSegment, &u.formation, &u.facing,
                    &u.supplyLevel, &u.fatigue, &u.berserkTurns}) {
        visit(*w);
    }
    for (int unused = 0; unused < 2; ++unused) {
        int zero = 0;
        visit(zero);
    }
    for (auto* w :
         {&u.rallyAttempts, &u.startedInEnemyZoc, &u.strengthLostThisSegment, &u.meleeCount,
          &u.reservedInt1, &u.defenderMark, &u.objectiveHex, &u.symbolIndex, &u.isGroupLeader,
          &u.commandRange, &u.commandRating, &u.commandingLeader, &u.opportunityFired,
          &u.reactionFireTaken, &u.reservedInt2, &u.segmentStartHex}) {
        visit(*w);
    }
}

// The nine stored words of a battle group.
template <typename Group, typename Visit>
void GroupWords(Group& g, Visit visit) {
    for (auto* w : {&g.GroupState, &g.rallyAttempts, &g.lastRallyTurn, &g.meleesFought, &g.holding,
                    &g.GroupLastAction, &g.lastFallBackTurn, &g.advanceOrdered, &g.reservedInt2}) {
        visit(*w);
    }
}

// The four stored words of a hex.
template <typename Hex, typename Visit>
void HexWords(Hex& h, Visit visit) {
    for (auto* w : {&h.unitIndex, &h.wreckSymbol, &h.stakesSymbol, &h.caltropsSymbol}) {
        visit(*w);
    }
}

// Stored words of each battle record, and of the smallest event.
inline constexpr std::size_t unitWords = 34;
inline constexpr std::size_t groupWords = 9;
inline constexpr std::size_t hexWords = 4;
inline constexpr std::size_t smallestEventBytes = 2 + 1 + 10 * 2 + 3 * 2;
inline constexpr std::size_t standingOrderWords = 20;

// Words of the reserved block that carry the battle's weather and visibility, each stored plus
// one so that the 0 of files written before them means "keep the battle's own".
inline constexpr std::size_t weatherWord = 2;
inline constexpr std::size_t visibilityWord = 3;
// Words that carry each side's army morale at the start of the battle (West, East), stored plus
// one in the same way, so that every machine and every load judges by the same start.
inline constexpr std::size_t westMoraleAtStartWord = 4;
inline constexpr std::size_t eastMoraleAtStartWord = 5;
// Words that carry the scenario's content stamp (its bytes less the save count and the opening
// view) and the stamp of item 1 it was written with: a reader of the layout carries them along
// untouched, so a content stamp whose partner differs from item 1 was written for another scenario
// and is not taken.
inline constexpr std::size_t contentStampWord = 6;
inline constexpr std::size_t contentStampPartnerWord = 7;

// The working-state block after the segment snapshot holds what the described records have no
// word for; a reader of the described layout stops before it. It opens with this tag and its
// version; a file without it (written before it was kept) leaves those values as the battle has
// them.
inline constexpr int workingStateTag = 0x5957;
inline constexpr int workingStateVersion = 2;
// The first version that ends with each unit's spotted and visible words; a file of an earlier
// version leaves them to be found again by line of sight.
inline constexpr int sightingVersion = 2;

// A unit's words of the working-state block.
template <typename Unit, typename Visit>
void UnitWorkingWords(Unit& u, Visit visit) {
    for (auto* w : {&u.missileProtection, &u.formationChanged, &u.ragingBattle}) {
        visit(*w);
    }
}

// A battle group's words of the working-state block: its formation orders, then the figures of
// its last statistics (hasMembers apart, being a byte) and those it started the battle with.
template <typename Group, typename Visit>
void GroupWorkingWords(Group& g, Visit visit) {
    for (auto& w : g.formationOrder) {
        visit(w);
    }
    for (auto* w : {&g.leaderUnit, &g.eliminatedUnits, &g.brokenUnits, &g.routedUnits,
                    &g.steadyUnits, &g.cohesionPct, &g.columnSpan, &g.rowSpan, &g.meanMorale,
                    &g.strengthPct, &g.outOfFormationPct}) {
        visit(*w);
    }
    for (auto& w : g.armOutOfFormationPct) {
        visit(w);
    }
    for (auto* w : {&g.canFirePct, &g.canAttackPct, &g.canChargePct, &g.contactPct, &g.fatiguedPct,
                    &g.disruptedPct, &g.adjacentPct, &g.dominantType, &g.startMeanMorale,
                    &g.startStrength, &g.startCohesionPct, &g.startColumnSpan, &g.startRowSpan}) {
        visit(*w);
    }
}

// An objective's words of the working-state block before its list of adjacent units.
template <typename Objective, typename Visit>
void ObjectiveWorkingWords(Objective& o, Visit visit) {
    for (auto* w : {&o.objectiveState, &o.occupant, &o.holderSide, &o.holderGroup, &o.unitsNear[1],
                    &o.unitsNear[2], &o.adjacentCount[1], &o.adjacentCount[2]}) {
        visit(*w);
    }
}

// A unit's sighting words at the end of the working-state block: what the enemy and the player
// have seen of it, contact included.
template <typename Unit, typename Visit>
void UnitSightingWords(Unit& u, Visit visit) {
    visit(u.spotted);
    visit(u.visible);
}

inline constexpr std::size_t unitWorkingWords = 3;
inline constexpr std::size_t unitSightingWords = 2;
inline constexpr std::size_t groupWorkingWords = 4 + 11 + 4 + 13 + 1;  // and hasMembers
inline constexpr std::size_t objectiveWorkingWords = 8 + 1;            // and the list's length
// The most units next to an objective: one on each side of its hex.
inline constexpr std::size_t mostAdjacentUnits = 6;

}  // namespace saved_game_layout

// A battle group's disposition as its reserved word stores it: plus one, so that the 0 of files
// written before it was stored means "keep the scenario's"; 0 for a value that does not fit.
int StoredDisposition(int disposition);

// What a saved game is read against: how many records each list holds, the map's size, and per
// record the values of the battle it is laid over that bound what the game can have written.
struct BattleCounts {
    // A unit's values the game never changes, or only lowers (supply, a pavise that is lost).
    struct Unit {
        int strength = 0;
        int activationTurn = 0;
        int supplyLevel = 0;
        int missileProtection = 0;
        int battleGroup = -1;
    };
    std::size_t units = 0;
    std::size_t groups = 0;
    std::size_t structures = 0;
    std::size_t hexes = 0;
    std::size_t objectives = 0;
    int columns = 0;
    int rows = 0;
    std::vector<Unit> unit;                          // one per unit
    std::vector<int> structureSupply;                // one per structure
    std::vector<std::array<int, 4>> formationOrder;  // one per group
    std::vector<int> disposition;                    // one per group
    std::vector<int> groupUnits;                     // the units of its side naming each group
};

// The counts of the battle in memory, or of a scenario as read (whose groups' formation orders
// are still their first four formation words, the guns' taken as UnLimbered).
BattleCounts CountsOfBattle();
BattleCounts CountsOfScenario(const std::vector<unit_struct>& units,
                              const std::vector<btlgroups_struct>& groups,
                              const std::vector<base_struct>& structures, std::size_t objectives,
                              int columns, int rows);

// A saved game as read, held apart from the battle until it has been checked.
struct SavedGameImage {
    int stamp = 0;
    std::string scenarioName;
    std::vector<unit_struct> units;        // only the stored words are meaningful
    std::vector<btlgroups_struct> groups;  // the stored words and breakPoint
    std::vector<int> structureSupply;
    std::vector<hextype_struct> hexes;  // the four stored words
    lossTable turnStats{};
    lossTable battleStats{};
    lossTable oppositionTurnStats{};
    int ActiveSide = 0;
    int markedHex = -1;
    int SelectedUnit = -1;
    int battleResult = 0;
    int ViewOrigin = 0;
    int ZoomLevel = 0;
    int CurrentTurn = 0;
    int TurnSegment = 0;
    int ComputerSides = 0;
    int fogOfWar = 0;
    int AIStyle = 0;
    int pbemGame = 0;
    std::array<std::array<int, saved_game_layout::standingOrderWords>, 2> standingOrders{};
    std::array<int, 10> reservedBlock{};
    std::vector<replay_info_struct> events;
    std::vector<hexSnapshot_struct> snapshot;
    // The working-state block, when the file has one; its unit and group words are read into
    // units and groups.
    bool hasWorkingState = false;
    bool hasSighting = false;  // the units' spotted and visible words were read
    std::vector<int> structureSide;
    std::vector<VPts_struct> objectives;  // the working words and adjacentUnits
    std::array<int, 3> victoryPoints{};
};

// Writes the battle in memory as a saved game naming the scenario, with its stamp and content
// stamp (0 for none).
void WriteSavedGame(scenario::BinaryWriter& out, int stamp, const std::string& scenarioName,
                    int contentStamp = 0);

// Reads the stamp, the separator byte and the scenario name; false when the file ends first.
bool ReadSavedGameHeader(scenario::BinaryReader& in, SavedGameImage& image);
// What is wrong with a saved game's body: it does not hold exactly the records of a battle of
// those counts, or a value in it is out of range.
struct SavedGameFault {
    bool wrongSize = false;  // cut short or too long for these counts
    std::string what;        // empty when the body was read whole and checked
    explicit operator bool() const { return !what.empty(); }
};

// Reads the rest against a battle of the given counts, checking every value against what the
// game itself can write there (SavedGameImageFault) and that units and hexes name each other;
// the fault found first, if any.
SavedGameFault ReadSavedGameBody(scenario::BinaryReader& in, const BattleCounts& counts,
                                 SavedGameImage& image);
// Lays a checked image over the battle in memory (whose counts it was read against). Without a
// working-state block the structures' sides come from their supply words as older files wrote
// them, and the groups' statistics are brought up to date.
void ApplySavedGame(const SavedGameImage& image);

// The first value of a read image outside what the game itself writes there, as the damaged-
// file message names it; empty when there is none.
std::string SavedGameImageFault(const SavedGameImage& image, const BattleCounts& counts);

// A structure's word in files written before the working-state block: its supply level, and
// above it its side + 1.
inline constexpr int olderStructureSideStep = 256;

}  // namespace yrk
