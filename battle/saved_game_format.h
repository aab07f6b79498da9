#pragma once

#include "battle/battle_records.h"
#include "battle/game_state.h"
#include "battle/segment_snapshot.h"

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

}  // namespace saved_game_layout

// A battle group's disposition as its reserved word stores it: plus one, so that the 0 of files
// written before it was stored means "keep the scenario's"; 0 for a value that does not fit.
int StoredDisposition(int disposition);

// How many records of each list a saved game is read against, and each unit's strength.
struct BattleCounts {
    std::size_t units = 0;
    std::size_t groups = 0;
    std::size_t structures = 0;
    std::size_t hexes = 0;
    std::vector<int> unitStrength;
};

// The counts of the battle in memory, or of a battle read into these lists.
BattleCounts CountsOfBattle();
BattleCounts CountsOf(const std::vector<unit_struct>& units, std::size_t groups,
                      std::size_t structures, std::size_t hexes);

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
};

// Writes the battle in memory as a saved game naming the scenario.
void WriteSavedGame(scenario::BinaryWriter& out, int stamp, const std::string& scenarioName);

// Reads the stamp, the separator byte and the scenario name; false when the file ends first.
bool ReadSavedGameHeader(scenario::BinaryReader& in, SavedGameImage& image);
// What is wrong with a saved game's body: it does not hold exactly the records of a battle of
// those counts, or a value in it is out of range.
struct SavedGameFault {
    bool wrongSize = false;  // cut short or too long for these counts
    std::string what;        // empty when the body was read whole and checked
    explicit operator bool() const { return !what.empty(); }
};

// Reads the rest against a battle of the given counts, checking every index, count and value
// and that units and hexes name each other; the fault found first, if any.
SavedGameFault ReadSavedGameBody(scenario::BinaryReader& in, const BattleCounts& counts,
                                 SavedGameImage& image);
// Lays a checked image over the battle in memory (whose counts it was read against).
void ApplySavedGame(const SavedGameImage& image);

}  // namespace yrk
