/*
 * Writes the battle in memory as a stream of 16-bit words and reads such a stream back in two
 * stages. ReadSavedGameHeader and then ReadSavedGameBody fill a SavedGameImage from the same
 * reader, and the body is checked against the record counts of a battle before ApplySavedGame
 * copies it over the global lists and settings. Writer, reader and copier share the word orders in
 * saved_game_layout, so a record's fields keep the same places in all three. Several settings
 * travel inside older fields: table rows 18 and 19, the groups' reserved word and the reserved
 * block.
 */
#include "battle/saved_game_format.h"

#include "battle/map_display.h"
#include "battle/preferences.h"
#include "battle/unit_hex_links.h"
#include "scenario/binary_io.h"

#include <climits>
#include <utility>

namespace yrk {
namespace {

using scenario::BinaryReader;
using scenario::BinaryWriter;
namespace layout = saved_game_layout;

constexpr std::size_t kTableRows = 20;
constexpr std::size_t kSnapshotWords = 9;
constexpr int kWordBytes = 2;

// Both overloads of Word move one 16-bit value, the kWordBytes that the size sums below count on,
// so writer, reader and sums must change together.
void Word(BinaryWriter& out, int value) {
    scenario::WriteInt16(out, value);
}

int Word(BinaryReader& in) {
    return scenario::ReadInt16(in);
}

// A structure's word: its supply level, and above it its side + 1, so that a structure taken in
// play keeps its new side. A word below the step (older files, or a supply level the step cannot
// hold) is the supply level alone and keeps the scenario's side.
constexpr int kStructureSideStep = 256;

// The side is stored plus one so that side 0 can be told from a plain supply level. Supply 5 on
// side 1 gives 5 + 256 * 2 = 517, which ApplySavedGame splits into 517 % 256 = 5 and 517 / 256 - 1
// = 1.
int StoredStructureWord(const base_struct& s) {
    const bool fits =
        s.supplyLevel >= 0 && s.supplyLevel < kStructureSideStep && s.side >= 0 && s.side <= 3;
    return fits ? s.supplyLevel + kStructureSideStep * (s.side + 1) : s.supplyLevel;
}

// The three loss tables interleaved cell by cell.
template <typename Table, typename Visit>
void LossTableWords(Table& turn, Table& battle, Table& opposition, Visit visit) {
    // Visits 20 rows * 3 sides * 3 tables = 180 words, the kTableRows * 9 in
    // FixedBytesBeforeEvents. Changing the nesting or the order of the visits would change the
    // file format.
    for (std::size_t row = 0; row < kTableRows; ++row) {
        for (std::size_t side = 0; side < 3; ++side) {
            visit(turn[row][side]);
            visit(battle[row][side]);
            visit(opposition[row][side]);
        }
    }
}

// Bytes of the records between the scenario name and the event count.
std::size_t FixedBytesBeforeEvents(const BattleCounts& c) {
    // Groups count twice because their break points are stored apart from their records. With one
    // unit, one hex and no groups or structures this is 34 + 4 + 180 + 4 + 8 + 40 + 10 = 280
    // words, or 560 bytes.
    const std::size_t words = layout::unitWords * c.units + layout::groupWords * c.groups +
                              c.structures + layout::hexWords * c.hexes + kTableRows * 9 + 4 +
                              c.groups + 8 + 2 * layout::standingOrderWords + 10;
    return words * kWordBytes;
}

std::size_t SnapshotBytes(const BattleCounts& c) {
    return c.hexes * kSnapshotWords * kWordBytes;
}

// With a count of 0 just -1 passes. The sign is tested before the cast because a negative int
// would turn into a huge unsigned number.
bool IndexOrNone(int index, std::size_t count) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < count);
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The event parameters that the replay takes as unit and hex indices, by event type.
bool EventIndicesValid(const replay_info_struct& e, const BattleCounts& c) {
    const auto unit = [&](std::size_t p) { return IndexOrNone(e.params[p], c.units); };
    const auto hex = [&](std::size_t p) { return IndexOrNone(e.params[p], c.hexes); };
    // Type 2, for example, takes units from parameters 0 and 2 and hexes from 1 and 3. A new event
    // type whose parameters index units or hexes needs a case here, or it falls to the default and
    // passes unchecked.
    switch (e.eventType) {
        case 1:
        case 8:
        case 18:
            return unit(0) && hex(1);
        case 2:
            return unit(0) && hex(1) && unit(2) && hex(3);
        case 5:
            return unit(0) && unit(1);
        case 4:
        case 7:
        case 9:
        case 10:
        case 13:
        case 16:
        case 17:
            return unit(0);
        default:
            return true;
    }
}

// Two separate ranges: 0 to 3 and 11 to 13 pass, while 4 to 10 are refused.
bool BattleResultCode(int result) {
    return InRange(result, 0, 3) || InRange(result, 11, 13);
}

// An event's pause: 1 for the message delay, up to 499 none, else milliseconds.
constexpr int kLongestEventPauseMs = kLongestMessageDelay * 1000;

constexpr int kMoraleHigh = 130;  // the editor's 125 plus the load's random rise
constexpr int kCountHigh = 1000;  // per-segment and per-battle counters

// The first stored value of unit i outside the range the game gives it, or "".
std::string UnitFault(const unit_struct& u, std::size_t i, const BattleCounts& c) {
    // Strength is not among a unit's stored words, so it comes from the battle the file is read
    // against. Without an entry it counts as 0, and then a loss above 0 is a fault.
    const int strength = i < c.unitStrength.size() ? c.unitStrength[i] : 0;
    const struct {
        const char* name;
        bool valid;
    } checks[] = {
        {"hex", IndexOrNone(u.hexIndex, c.hexes)},
        {"status", InRange(u.status, -1, 5)},
        {"formation", InRange(u.formation, -1, 8)},
        {"commanding leader", IndexOrNone(u.commandingLeader, c.units)},
        {"objective hex", IndexOrNone(u.objectiveHex, c.hexes)},
        {"segment start hex", IndexOrNone(u.segmentStartHex, c.hexes)},
        {"strength lost", InRange(u.strengthLost, 0, strength)},
        {"strength lost this segment", InRange(u.strengthLostThisSegment, 0, strength)},
        {"base morale", InRange(u.baseMorale, 0, kMoraleHigh)},
        {"morale", InRange(u.morale, 0, kMoraleHigh)},
        {"ammunition", InRange(u.missileAmmo, 0, 4)},
        {"facing", InRange(u.facing, 0, 1)},
        {"fatigue", InRange(u.fatigue, 0, 4)},
        {"berserk turns", InRange(u.berserkTurns, 0, kCountHigh)},
        {"shots this segment", InRange(u.shotsThisSegment, 0, kCountHigh)},
        {"melees this segment", InRange(u.meleesThisSegment, 0, kCountHigh)},
        {"melee count", InRange(u.meleeCount, 0, kCountHigh)},
        {"rally attempts", InRange(u.rallyAttempts, 0, kCountHigh)},
        {"reaction fire taken", InRange(u.reactionFireTaken, 0, kCountHigh)},
        {"command rating", InRange(u.commandRating, -5, 5)},
        {"command range", InRange(u.commandRange, 0, 20)},
        {"action points left", InRange(u.actionPointsLeft, -kCountHigh, kCountHigh)},
    };
    // The table's order decides which fault is reported when a unit has several.
    for (const auto& check : checks) {
        if (!check.valid) {
            return "unit " + std::to_string(i) + " has " + check.name + " out of range";
        }
    }
    // The range check above lets -1 through as "no hex", but a waiting unit keeps its arrival hex
    // in hexIndex and so must have one.
    if (u.status == statusNotArrived && u.hexIndex < 0) {
        return "unit " + std::to_string(i) + " waits to arrive but has no hex";
    }
    return {};
}

std::string HexFault(const hextype_struct& h, std::size_t i, const BattleCounts& c) {
    if (!IndexOrNone(h.unitIndex, c.units)) {
        return "hex " + std::to_string(i) + " names a unit out of range";
    }
    // 32767 is the most a signed 16-bit word can hold, so for a value read from a file the test
    // really refuses those below -1.
    for (int symbol : {h.wreckSymbol, h.stakesSymbol, h.caltropsSymbol}) {
        if (!InRange(symbol, -1, 32767)) {
            return "hex " + std::to_string(i) + " has a marker symbol out of range";
        }
    }
    return {};
}

// Files written before waiting units stood on no hex name them in their arrival hex.
void ClearWaitingUnitSlots(SavedGameImage& im) {
    for (std::size_t h = 0; h < im.hexes.size(); ++h) {
        const int slot = im.hexes[h].unitIndex;
        // This runs before ImageFault has checked any index, so the slot must be tested here
        // before it is used on the unit list.
        if (slot >= 0 && static_cast<std::size_t>(slot) < im.units.size()) {
            const unit_struct& u = im.units[static_cast<std::size_t>(slot)];
            // The slot is emptied only if the unit is waiting and names this very hex. Any other
            // disagreement stays in place for the unit and hex comparison at the end of
            // ImageFault.
            if (u.status == statusNotArrived && u.hexIndex == static_cast<int>(h)) {
                im.hexes[h].unitIndex = -1;
            }
        }
    }
}

// Returns the first fault found, or an empty string. Records are checked before the single values,
// and the unit and hex comparison comes last, when the indices in both lists are known to be in
// range.
std::string ImageFault(const SavedGameImage& im, const BattleCounts& c) {
    for (std::size_t i = 0; i < im.units.size(); ++i) {
        if (std::string fault = UnitFault(im.units[i], i, c); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.groups.size(); ++i) {
        if (!InRange(im.groups[i].GroupState, 1, 4)) {
            return "battle group " + std::to_string(i) + " has its state out of range";
        }
    }
    for (std::size_t i = 0; i < im.hexes.size(); ++i) {
        if (std::string fault = HexFault(im.hexes[i], i, c); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < im.events.size(); ++i) {
        if (!EventIndicesValid(im.events[i], c)) {
            return "event " + std::to_string(i) + " names a unit or hex out of range";
        }
        if (const int delay = im.events[i].delay; !InRange(delay, 0, kLongestEventPauseMs)) {
            return "event " + std::to_string(i) + " has the delay " + std::to_string(delay) +
                   " out of range";
        }
    }
    for (std::size_t i = 0; i < im.structureSupply.size(); ++i) {
        const int word = im.structureSupply[i];
        // The highest word StoredStructureWord builds is 255 + 256 * 4 = 1279, for side 3, and
        // 1279 / 256 = 4. A word of 1280 would mean side 4 and is refused.
        if (word / kStructureSideStep > 4) {
            return "structure " + std::to_string(i) + " has the word " + std::to_string(word) +
                   " out of range";
        }
    }
    // Of a snapshot's nine words only the first is an index, with -1 for no unit.
    for (const hexSnapshot_struct& s : im.snapshot) {
        if (!IndexOrNone(s[0], c.units)) {
            return "the segment snapshot names a unit out of range";
        }
    }
    // These words are stored plus one, so their ranges below start at 0 for "not stored" and end
    // one above the highest setting: 131 stands for a morale of 130.
    const int weather = im.reservedBlock[saved_game_layout::weatherWord];
    const int visibility = im.reservedBlock[saved_game_layout::visibilityWord];
    const struct {
        const char* name;
        bool valid;
    } checks[] = {
        {"side on the move", InRange(im.ActiveSide, 1, 2)},
        {"marked hex", IndexOrNone(im.markedHex, c.hexes)},
        {"selected unit", IndexOrNone(im.SelectedUnit, c.units)},
        {"battle result", BattleResultCode(im.battleResult)},
        {"view origin", InRange(im.ViewOrigin, 0, static_cast<int>(c.hexes) - 1)},
        {"zoom level", InRange(im.ZoomLevel, 0, 2)},
        {"current turn", InRange(im.CurrentTurn, 1, 32767)},
        {"turn segment", InRange(im.TurnSegment, 1, 3)},
        {"computer sides", InRange(im.ComputerSides, 0, 4)},
        {"fog of war", InRange(im.fogOfWar, 0, 1)},
        {"computer style", InRange(im.AIStyle, 0, 4)},
        {"play-by-e-mail flag", InRange(im.pbemGame, 0, 1)},
        {"weather", InRange(weather, 0, weatherHeavySnow + 1)},
        {"visibility", InRange(visibility, 0, 2)},
        {"West's army morale at the start",
         InRange(im.reservedBlock[saved_game_layout::westMoraleAtStartWord], 0, 131)},
        {"East's army morale at the start",
         InRange(im.reservedBlock[saved_game_layout::eastMoraleAtStartWord], 0, 131)},
    };
    for (const auto& check : checks) {
        if (!check.valid) {
            return std::string("the ") + check.name + " is out of range";
        }
    }
    return DescribeUnitHexMismatch(im.units, im.hexes);
}

// ReadEvent must take the fields in exactly this order. The text has no fixed length, so an
// event's size is known only once it has been read.
void WriteEvent(BinaryWriter& out, const replay_info_struct& e) {
    Word(out, e.eventType);
    scenario::WriteCString(out, e.text);
    for (int p : e.params) {
        Word(out, p);
    }
    for (int r : e.reserved) {
        Word(out, r);
    }
    Word(out, e.soundId);
    Word(out, e.delay);
    Word(out, e.infoLine);
}

void ReadEvent(BinaryReader& in, replay_info_struct& e) {
    e.eventType = Word(in);
    e.text = scenario::ReadCString(in, INT_MAX);
    for (int& p : e.params) {
        p = Word(in);
    }
    for (int& r : e.reserved) {
        r = Word(in);
    }
    e.soundId = Word(in);
    e.delay = Word(in);
    e.infoLine = Word(in);
}

// A copy of the stored words of one record onto another of the same kind.
template <typename Record, typename Words>
void CopyWords(const Record& from, Record& to, Words words) {
    // Words not visited, such as a unit's strength, keep their value in the target. The visitors
    // are passed by value but capture by reference, so the list and the position in it are shared.
    // Both visits follow one layout, which keeps the values in step; a unit's two unused words
    // take up places as well and are dropped on the target side.
    std::vector<int> values;
    words(from, [&](const int& w) { values.push_back(w); });
    std::size_t next = 0;
    words(to, [&](int& w) { w = values[next++]; });
}

}  // namespace

BattleCounts CountsOf(const std::vector<unit_struct>& units, std::size_t groups,
                      std::size_t structures, std::size_t hexes) {
    // The strengths are copied in unit order, so entry i belongs to unit i when UnitFault limits
    // its losses.
    BattleCounts c{units.size(), groups, structures, hexes, {}};
    for (const unit_struct& u : units) {
        c.unitStrength.push_back(u.strength);
    }
    return c;
}

BattleCounts CountsOfBattle() {
    return CountsOf(unitList, battleGroupList.size(), structureList.size(), hexList.size());
}

void WriteSavedGame(BinaryWriter& out, int stamp, const std::string& scenarioName) {
    // Takes a reference to const because the layouts visit the live records as const here, and
    // writing must not change them.
    const auto word = [&](const int& w) { Word(out, w); };
    Word(out, stamp);
    // A one-byte separator between the stamp and the name. ReadSavedGameHeader skips it without
    // looking at its value.
    out.writeByte(0x2C);
    scenario::WriteCString(out, scenarioName);
    for (const unit_struct& u : unitList) {
        layout::UnitWords(u, word);
    }
    for (const btlgroups_struct& g : battleGroupList) {
        // The reserved word carries the group's disposition.
        layout::GroupWords(g, [&](const int& w) {
            // The word is recognised by its address, not its value, so the visitor must take a
            // reference; a copy would never match.
            Word(out, &w == &g.reservedInt2 ? StoredDisposition(g.disposition) : w);
        });
    }
    for (const base_struct& s : structureList) {
        Word(out, StoredStructureWord(s));
    }
    for (const hextype_struct& h : hexList) {
        layout::HexWords(h, word);
    }
    // Rows 18 and 19 of the turn table carry each side's leader replacement and breaking point.
    lossTable carried = turnStats;
    // Works on a copy, so the live turn statistics are unchanged by saving. Column 0 of both rows
    // is written as it stands.
    for (std::size_t side = 1; side <= 2; ++side) {
        carried[18][side] = gameSettings.leaderReplacement[side];
        carried[19][side] = gameSettings.breakPoint[side];
    }
    LossTableWords(std::as_const(carried), std::as_const(battleStats),
                   std::as_const(oppositionTurnStats), word);
    for (int w : {ActiveSide, markedHex, SelectedUnit, battleResult}) {
        Word(out, w);
    }
    // Break points follow the four battle words instead of sitting in GroupWords, so the reader
    // needs a second pass over its groups too.
    for (const btlgroups_struct& g : battleGroupList) {
        Word(out, g.breakPoint);
    }
    for (int w : {ViewOrigin, ZoomLevel, CurrentTurn, TurnSegment, gameSettings.ComputerSides,
                  gameSettings.fogOfWar, gameSettings.AIStyle, gameSettings.pbemGame}) {
        Word(out, w);
    }
    // Only sides 1 and 2 are stored; the image keeps them at indices 0 and 1.
    for (int side = 1; side <= 2; ++side) {
        for (std::size_t w = 0; w < layout::standingOrderWords; ++w) {
            Word(out, StandingOrders[static_cast<std::size_t>(side)][w]);
        }
    }
    // A copy again: the live block stays as it is while four of its words are replaced by settings
    // plus one. Weather 0 is written as 1, for example, which keeps it apart from a 0 that means
    // "not stored".
    std::array<int, 10> reserved = gameSettings.reservedBlock;
    reserved[layout::weatherWord] = gameSettings.weather + 1;
    reserved[layout::visibilityWord] = gameSettings.visibilityAlways + 1;
    reserved[layout::westMoraleAtStartWord] = gameSettings.armyMoraleAtStart[1] + 1;
    reserved[layout::eastMoraleAtStartWord] = gameSettings.armyMoraleAtStart[2] + 1;
    for (int w : reserved) {
        Word(out, w);
    }
    Word(out, static_cast<int>(eventList.size()));
    for (const replay_info_struct& e : eventList) {
        WriteEvent(out, e);
    }
    // The reader expects nine words for each hex, so a hex beyond the end of the snapshot is
    // padded with "no unit" and zeros. Leaving it out would make the file too short.
    const hexSnapshot_struct empty{-1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t h = 0; h < hexList.size(); ++h) {
        for (int w : h < segmentSnapshot.size() ? segmentSnapshot[h] : empty) {
            Word(out, w);
        }
    }
}

// Leaves the reader at the first unit word, where ReadSavedGameBody goes on with the same reader.
bool ReadSavedGameHeader(BinaryReader& in, SavedGameImage& image) {
    image.stamp = Word(in);
    in.readByte();
    image.scenarioName = scenario::ReadCString(in, INT_MAX);
    return !in.failed();
}

SavedGameFault ReadSavedGameBody(BinaryReader& in, const BattleCounts& counts, SavedGameImage& im) {
    const SavedGameFault wrongSize{true, "the file is cut short or too long for its battle"};
    // Tested before anything is allocated or read. The sum is the least a body can take, with no
    // events: for one unit and one hex 560 + 2 for the event count + 18 for the snapshot = 580
    // bytes.
    if (in.failed() ||
        in.remaining() < FixedBytesBeforeEvents(counts) + kWordBytes + SnapshotBytes(counts)) {
        return wrongSize;
    }
    const auto word = [&](int& w) { w = Word(in); };
    im.units.assign(counts.units, unit_struct{});
    for (unit_struct& u : im.units) {
        layout::UnitWords(u, word);
    }
    im.groups.assign(counts.groups, btlgroups_struct{});
    for (btlgroups_struct& g : im.groups) {
        layout::GroupWords(g, word);
    }
    im.structureSupply.assign(counts.structures, 0);
    for (int& supply : im.structureSupply) {
        supply = Word(in);
    }
    im.hexes.assign(counts.hexes, hextype_struct{});
    for (hextype_struct& h : im.hexes) {
        layout::HexWords(h, word);
    }
    LossTableWords(im.turnStats, im.battleStats, im.oppositionTurnStats, word);
    for (int* w : {&im.ActiveSide, &im.markedHex, &im.SelectedUnit, &im.battleResult}) {
        *w = Word(in);
    }
    for (btlgroups_struct& g : im.groups) {
        g.breakPoint = Word(in);
    }
    for (int* w : {&im.ViewOrigin, &im.ZoomLevel, &im.CurrentTurn, &im.TurnSegment,
                   &im.ComputerSides, &im.fogOfWar, &im.AIStyle, &im.pbemGame}) {
        *w = Word(in);
    }
    for (auto& orders : im.standingOrders) {
        for (int& w : orders) {
            w = Word(in);
        }
    }
    for (int& w : im.reservedBlock) {
        w = Word(in);
    }
    const int eventCount = Word(in);
    // Must come before the cast below, which would turn a negative count into a huge one.
    if (eventCount < 0) {
        return {false, "the event count is out of range"};
    }
    // An event takes at least 29 bytes, so 100 events need 2900 bytes besides the snapshot. This
    // keeps a wrong count from allocating far more events than the file could hold.
    if (static_cast<std::size_t>(eventCount) * layout::smallestEventBytes + SnapshotBytes(counts) >
        in.remaining()) {
        return wrongSize;
    }
    im.events.assign(static_cast<std::size_t>(eventCount), replay_info_struct{});
    for (replay_info_struct& e : im.events) {
        ReadEvent(in, e);
    }
    im.snapshot.assign(counts.hexes, hexSnapshot_struct{});
    for (hexSnapshot_struct& s : im.snapshot) {
        for (int& w : s) {
            w = Word(in);
        }
    }
    // The tests above give only lower bounds, since event texts vary in length. Here the reader
    // must have succeeded and stand exactly at the end, so a single leftover byte is a fault.
    if (in.failed() || !in.atEnd()) {
        return wrongSize;
    }
    // Must precede ImageFault, so that the slots of older files are emptied before units and hexes
    // are compared.
    ClearWaitingUnitSlots(im);
    return {false, ImageFault(im, counts)};
}

int StoredDisposition(int disposition) {
    // 32766 is stored as 32767, the highest value a word can hold. SHRT_MAX itself has no room for
    // the plus one and gives 0, as a negative value does.
    return disposition >= 0 && disposition < SHRT_MAX ? disposition + 1 : 0;
}

// Overwrites the live battle with no checks of its own, so the image must have come through
// ReadSavedGameBody without a fault. A list shorter than the image's makes at() throw, with the
// records before it already changed.
void ApplySavedGame(const SavedGameImage& im) {
    for (std::size_t i = 0; i < im.units.size(); ++i) {
        CopyWords(im.units[i], unitList.at(i),
                  [](auto& u, auto visit) { layout::UnitWords(u, visit); });
    }
    for (std::size_t i = 0; i < im.groups.size(); ++i) {
        btlgroups_struct& g = battleGroupList.at(i);
        CopyWords(im.groups[i], g, [](auto& r, auto visit) { layout::GroupWords(r, visit); });
        g.breakPoint = im.groups[i].breakPoint;
        // A stored 3 sets disposition 2, while 0 leaves the disposition the group already has.
        if (g.reservedInt2 > 0) {
            g.disposition = g.reservedInt2 - 1;
        }
    }
    for (std::size_t i = 0; i < im.structureSupply.size(); ++i) {
        base_struct& s = structureList.at(i);
        const int word = im.structureSupply[i];
        // A plain supply level, negative ones included, leaves the structure's side alone.
        if (word < kStructureSideStep) {
            s.supplyLevel = word;
        } else {
            s.supplyLevel = word % kStructureSideStep;
            s.side = word / kStructureSideStep - 1;
        }
    }
    for (std::size_t i = 0; i < im.hexes.size(); ++i) {
        CopyWords(im.hexes[i], hexList.at(i),
                  [](auto& h, auto visit) { layout::HexWords(h, visit); });
    }
    // Keeps the live rows 18 and 19, because the image's rows hold settings there; they are put
    // back once the settings have been taken out.
    const lossTable live = turnStats;
    turnStats = im.turnStats;
    battleStats = im.battleStats;
    oppositionTurnStats = im.oppositionTurnStats;
    for (std::size_t side = 1; side <= 2; ++side) {
        gameSettings.leaderReplacement[side] = im.turnStats[18][side];
        const int breakPoint = im.turnStats[19][side];
        // Break points from 0 to 70 are taken as stored, and others become 30: 71 gives 30, 70
        // stays 70.
        gameSettings.breakPoint[side] = breakPoint < 0 || breakPoint > 70 ? 30 : breakPoint;
    }
    turnStats[18] = live[18];  // the carried settings are not statistics
    turnStats[19] = live[19];
    ActiveSide = im.ActiveSide;
    markedHex = im.markedHex;
    SelectedUnit = im.SelectedUnit;
    battleResult = im.battleResult;
    ViewOrigin = im.ViewOrigin;
    ZoomLevel = im.ZoomLevel;
    CurrentTurn = im.CurrentTurn;
    TurnSegment = im.TurnSegment;
    gameSettings.ComputerSides = im.ComputerSides;
    gameSettings.fogOfWar = im.fogOfWar;
    gameSettings.AIStyle = im.AIStyle;
    gameSettings.pbemGame = im.pbemGame;
    for (std::size_t side = 1; side <= 2; ++side) {
        for (std::size_t w = 0; w < layout::standingOrderWords; ++w) {
            StandingOrders[side][w] = im.standingOrders[side - 1][w];
        }
    }
    // The block comes over whole, with its plus-one words; WriteSavedGame computes those four
    // afresh at the next save. Below, a stored weather of 3 sets 2, and 0 keeps the current
    // weather.
    gameSettings.reservedBlock = im.reservedBlock;
    if (const int weather = im.reservedBlock[layout::weatherWord]; weather != 0) {
        gameSettings.weather = weather - 1;
    }
    if (const int visibility = im.reservedBlock[layout::visibilityWord]; visibility != 0) {
        gameSettings.visibilityAlways = visibility - 1;
    }
    for (const auto& [side, word] : {std::pair{1, layout::westMoraleAtStartWord},
                                     std::pair{2, layout::eastMoraleAtStartWord}}) {
        // A stored 101 sets a starting morale of 100; 0 leaves the side's present value.
        if (const int morale = im.reservedBlock[word]; morale != 0) {
            gameSettings.armyMoraleAtStart[static_cast<std::size_t>(side)] = morale - 1;
        }
    }
    eventList = im.events;
    segmentSnapshot = im.snapshot;
}

}  // namespace yrk
