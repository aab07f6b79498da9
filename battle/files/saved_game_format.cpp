#include "battle/files/saved_game_format.h"

#include "battle/rules/battle_groups.h"
#include "battle/state/map_display.h"
#include "scenario/binary_io.h"

#include <algorithm>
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

void Word(BinaryWriter& out, int value) {
    scenario::WriteInt16(out, value);
}

int Word(BinaryReader& in) {
    return scenario::ReadInt16(in);
}

// The three loss tables interleaved cell by cell.
template <typename Table, typename Visit>
void LossTableWords(Table& turn, Table& battle, Table& opposition, Visit visit) {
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
    const std::size_t words = layout::unitWords * c.units + layout::groupWords * c.groups +
                              c.structures + layout::hexWords * c.hexes + kTableRows * 9 + 4 +
                              c.groups + 8 + 2 * layout::standingOrderWords + 10;
    return words * kWordBytes;
}

std::size_t SnapshotBytes(const BattleCounts& c) {
    return c.hexes * kSnapshotWords * kWordBytes;
}

// Files written before waiting units stood on no hex name them in their arrival hex.
void ClearWaitingUnitSlots(SavedGameImage& im) {
    for (std::size_t h = 0; h < im.hexes.size(); ++h) {
        const int slot = im.hexes[h].unitIndex;
        if (slot >= 0 && static_cast<std::size_t>(slot) < im.units.size()) {
            const unit_struct& u = im.units[static_cast<std::size_t>(slot)];
            if (u.status == statusNotArrived && u.hexIndex == static_cast<int>(h)) {
                im.hexes[h].unitIndex = -1;
            }
        }
    }
}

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
    std::vector<int> values;
    words(from, [&](const int& w) { values.push_back(w); });
    std::size_t next = 0;
    words(to, [&](int& w) { w = values[next++]; });
}

void WriteWorkingState(BinaryWriter& out) {
    const auto word = [&](const int& w) { Word(out, w); };
    Word(out, layout::workingStateTag);
    Word(out, layout::workingStateVersion);
    for (const unit_struct& u : unitList) {
        layout::UnitWorkingWords(u, word);
    }
    for (const btlgroups_struct& g : battleGroupList) {
        Word(out, g.hasMembers);
        layout::GroupWorkingWords(g, word);
    }
    for (const base_struct& s : structureList) {
        Word(out, s.side);
    }
    for (const VPts_struct& o : objectiveList) {
        layout::ObjectiveWorkingWords(o, word);
        Word(out, static_cast<int>(o.adjacentUnits.size()));
        for (int unit : o.adjacentUnits) {
            Word(out, unit);
        }
    }
    Word(out, victoryPoints[1]);
    Word(out, victoryPoints[2]);
    for (const unit_struct& u : unitList) {
        layout::UnitSightingWords(u, word);
    }
}

std::size_t WorkingStateBytes(const BattleCounts& c, int version) {
    const std::size_t sighting = version >= layout::sightingVersion ? layout::unitSightingWords : 0;
    const std::size_t words = 2 + (layout::unitWorkingWords + sighting) * c.units +
                              layout::groupWorkingWords * c.groups + c.structures +
                              layout::objectiveWorkingWords * c.objectives + 2;
    return words * kWordBytes;
}

// The working-state block after the tag; a fault when it does not fit the battle.
SavedGameFault ReadWorkingState(BinaryReader& in, const BattleCounts& counts, SavedGameImage& im) {
    const SavedGameFault wrongSize{true, "the file is cut short or too long for its battle"};
    const int version = Word(in);
    if (version < 1 || version > layout::workingStateVersion ||
        in.remaining() + 2 * kWordBytes < WorkingStateBytes(counts, version)) {
        return wrongSize;
    }
    const auto word = [&](int& w) { w = Word(in); };
    for (unit_struct& u : im.units) {
        layout::UnitWorkingWords(u, word);
    }
    for (std::size_t i = 0; i < im.groups.size(); ++i) {
        btlgroups_struct& g = im.groups[i];
        const int hasMembers = Word(in);
        if (hasMembers != 0 && hasMembers != 1) {
            return {false, "battle group " + std::to_string(i) + " has its members flag " +
                               std::to_string(hasMembers) + " out of range"};
        }
        g.hasMembers = static_cast<std::uint8_t>(hasMembers);
        layout::GroupWorkingWords(g, word);
    }
    im.structureSide.assign(counts.structures, 0);
    for (int& side : im.structureSide) {
        side = Word(in);
    }
    im.objectives.assign(counts.objectives, VPts_struct{});
    for (std::size_t i = 0; i < im.objectives.size(); ++i) {
        VPts_struct& o = im.objectives[i];
        layout::ObjectiveWorkingWords(o, word);
        const int adjacent = Word(in);
        if (adjacent < 0 || static_cast<std::size_t>(adjacent) > layout::mostAdjacentUnits) {
            return {false, "objective " + std::to_string(i) + " has " + std::to_string(adjacent) +
                               " units next to it"};
        }
        if (static_cast<std::size_t>(adjacent) * kWordBytes > in.remaining()) {
            return wrongSize;
        }
        o.adjacentUnits.assign(static_cast<std::size_t>(adjacent), -1);
        for (int& unit : o.adjacentUnits) {
            unit = Word(in);
        }
    }
    im.victoryPoints[1] = Word(in);
    im.victoryPoints[2] = Word(in);
    im.hasSighting = version >= layout::sightingVersion;
    if (im.hasSighting) {
        if (counts.units * layout::unitSightingWords * kWordBytes > in.remaining()) {
            return wrongSize;
        }
        for (std::size_t i = 0; i < im.units.size(); ++i) {
            unit_struct& u = im.units[i];
            layout::UnitSightingWords(u, word);
            if ((u.spotted != 0 && u.spotted != 1) || (u.visible != 0 && u.visible != 1)) {
                return {false, "unit " + std::to_string(i) + " has its sighting flags " +
                                   std::to_string(u.spotted) + " and " + std::to_string(u.visible) +
                                   " out of range"};
            }
        }
    }
    im.hasWorkingState = true;
    return {};
}

// The counts and the per-record bounds shared by a battle and a scenario; each group's formation
// orders and disposition are the caller's.
BattleCounts CountsOfLists(const std::vector<unit_struct>& units,
                           const std::vector<btlgroups_struct>& groups,
                           const std::vector<base_struct>& structures, std::size_t hexes,
                           std::size_t objectives, int columns, int rows) {
    BattleCounts c;
    c.units = units.size();
    c.groups = groups.size();
    c.structures = structures.size();
    c.hexes = hexes;
    c.objectives = objectives;
    c.columns = columns;
    c.rows = rows;
    c.groupUnits.assign(groups.size(), 0);
    for (const unit_struct& u : units) {
        c.unit.push_back(
            {u.strength, u.activationTurn, u.supplyLevel, u.missileProtection, u.battleGroup});
        if (u.battleGroup >= 0 && static_cast<std::size_t>(u.battleGroup) < groups.size() &&
            groups[static_cast<std::size_t>(u.battleGroup)].side == u.side) {
            ++c.groupUnits[static_cast<std::size_t>(u.battleGroup)];
        }
    }
    for (const base_struct& s : structures) {
        c.structureSupply.push_back(s.supplyLevel);
    }
    for (const btlgroups_struct& g : groups) {
        c.disposition.push_back(g.disposition);
    }
    return c;
}

}  // namespace

BattleCounts CountsOfBattle() {
    BattleCounts c = CountsOfLists(unitList, battleGroupList, structureList, hexList.size(),
                                   objectiveList.size(), mapDisplay.columns, mapDisplay.rows);
    for (const btlgroups_struct& g : battleGroupList) {
        c.formationOrder.push_back(g.formationOrder);
    }
    return c;
}

BattleCounts CountsOfScenario(const std::vector<unit_struct>& units,
                              const std::vector<btlgroups_struct>& groups,
                              const std::vector<base_struct>& structures, std::size_t objectives,
                              int columns, int rows) {
    const std::size_t hexes = static_cast<std::size_t>(std::max(columns, 0)) *
                              static_cast<std::size_t>(std::max(rows, 0));
    BattleCounts c = CountsOfLists(units, groups, structures, hexes, objectives, columns, rows);
    for (const btlgroups_struct& g : groups) {
        c.formationOrder.push_back(
            {g.formation[0], g.formation[1], g.formation[2], formationUnLimbered});
    }
    return c;
}

void WriteSavedGame(BinaryWriter& out, int stamp, const std::string& scenarioName,
                    int contentStamp) {
    const auto word = [&](const int& w) { Word(out, w); };
    Word(out, stamp);
    out.writeByte(0x2C);
    scenario::WriteCString(out, scenarioName);
    for (const unit_struct& u : unitList) {
        layout::UnitWords(u, word);
    }
    for (const btlgroups_struct& g : battleGroupList) {
        // The reserved word carries the group's disposition.
        layout::GroupWords(g, [&](const int& w) {
            Word(out, &w == &g.reservedInt2 ? StoredDisposition(g.disposition) : w);
        });
    }
    for (const base_struct& s : structureList) {
        Word(out, s.supplyLevel);
    }
    for (const hextype_struct& h : hexList) {
        layout::HexWords(h, word);
    }
    // Rows 18 and 19 of the turn table carry each side's leader replacement and breaking point.
    lossTable carried = turnStats;
    for (std::size_t side = 1; side <= 2; ++side) {
        carried[18][side] = gameSettings.leaderReplacement[side];
        carried[19][side] = gameSettings.breakPoint[side];
    }
    LossTableWords(std::as_const(carried), std::as_const(battleStats),
                   std::as_const(oppositionTurnStats), word);
    for (int w : {ActiveSide, markedHex, SelectedUnit, battleResult}) {
        Word(out, w);
    }
    for (const btlgroups_struct& g : battleGroupList) {
        Word(out, g.breakPoint);
    }
    for (int w : {ViewOrigin, ZoomLevel, CurrentTurn, TurnSegment, gameSettings.ComputerSides,
                  gameSettings.fogOfWar, gameSettings.AIStyle, gameSettings.pbemGame}) {
        Word(out, w);
    }
    for (int side = 1; side <= 2; ++side) {
        for (std::size_t w = 0; w < layout::standingOrderWords; ++w) {
            Word(out, StandingOrders[static_cast<std::size_t>(side)][w]);
        }
    }
    std::array<int, 10> reserved = gameSettings.reservedBlock;
    reserved[layout::weatherWord] = gameSettings.weather + 1;
    reserved[layout::visibilityWord] = gameSettings.visibilityAlways + 1;
    reserved[layout::westMoraleAtStartWord] = gameSettings.armyMoraleAtStart[1] + 1;
    reserved[layout::eastMoraleAtStartWord] = gameSettings.armyMoraleAtStart[2] + 1;
    reserved[layout::contentStampWord] = contentStamp;
    reserved[layout::contentStampPartnerWord] = contentStamp != 0 ? stamp : 0;
    for (int w : reserved) {
        Word(out, w);
    }
    Word(out, static_cast<int>(eventList.size()));
    for (const replay_info_struct& e : eventList) {
        WriteEvent(out, e);
    }
    const hexSnapshot_struct empty{-1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t h = 0; h < hexList.size(); ++h) {
        for (int w : h < segmentSnapshot.size() ? segmentSnapshot[h] : empty) {
            Word(out, w);
        }
    }
    WriteWorkingState(out);
}

bool ReadSavedGameHeader(BinaryReader& in, SavedGameImage& image) {
    image.stamp = Word(in);
    in.readByte();
    image.scenarioName = scenario::ReadCString(in, INT_MAX);
    return !in.failed();
}

SavedGameFault ReadSavedGameBody(BinaryReader& in, const BattleCounts& counts, SavedGameImage& im) {
    const SavedGameFault wrongSize{true, "the file is cut short or too long for its battle"};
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
    if (eventCount < 0) {
        return {false, "the event count is out of range"};
    }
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
    im.hasWorkingState = false;
    im.hasSighting = false;
    if (!in.failed() && !in.atEnd()) {
        if (Word(in) != layout::workingStateTag) {
            return wrongSize;
        }
        if (SavedGameFault fault = ReadWorkingState(in, counts, im)) {
            return fault;
        }
    }
    if (in.failed() || !in.atEnd()) {
        return wrongSize;
    }
    ClearWaitingUnitSlots(im);
    return {false, SavedGameImageFault(im, counts)};
}

int StoredDisposition(int disposition) {
    return disposition >= 0 && disposition < SHRT_MAX ? disposition + 1 : 0;
}

void ApplySavedGame(const SavedGameImage& im) {
    for (std::size_t i = 0; i < im.units.size(); ++i) {
        unit_struct& u = unitList.at(i);
        CopyWords(im.units[i], u, [](auto& r, auto visit) { layout::UnitWords(r, visit); });
        if (im.hasWorkingState) {
            CopyWords(im.units[i], u,
                      [](auto& r, auto visit) { layout::UnitWorkingWords(r, visit); });
        }
        if (im.hasSighting) {
            CopyWords(im.units[i], u,
                      [](auto& r, auto visit) { layout::UnitSightingWords(r, visit); });
        }
    }
    for (std::size_t i = 0; i < im.groups.size(); ++i) {
        btlgroups_struct& g = battleGroupList.at(i);
        const int carrier = g.reservedInt2;  // the stored word carries the disposition
        CopyWords(im.groups[i], g, [](auto& r, auto visit) { layout::GroupWords(r, visit); });
        g.reservedInt2 = carrier;
        g.breakPoint = im.groups[i].breakPoint;
        if (const int disposition = im.groups[i].reservedInt2; disposition > 0) {
            g.disposition = disposition - 1;
        }
        if (im.hasWorkingState) {
            g.hasMembers = im.groups[i].hasMembers;
            CopyWords(im.groups[i], g,
                      [](auto& r, auto visit) { layout::GroupWorkingWords(r, visit); });
        }
    }
    for (std::size_t i = 0; i < im.structureSupply.size(); ++i) {
        base_struct& s = structureList.at(i);
        const int word = im.structureSupply[i];
        if (im.hasWorkingState) {
            s.supplyLevel = word;
            s.side = im.structureSide.at(i);
        } else if (word < olderStructureSideStep) {
            s.supplyLevel = word;
        } else {
            s.supplyLevel = word % olderStructureSideStep;
            s.side = word / olderStructureSideStep - 1;
        }
    }
    if (im.hasWorkingState) {
        for (std::size_t i = 0; i < im.objectives.size(); ++i) {
            VPts_struct& o = objectiveList.at(i);
            CopyWords(im.objectives[i], o,
                      [](auto& r, auto visit) { layout::ObjectiveWorkingWords(r, visit); });
            o.adjacentUnits = im.objectives[i].adjacentUnits;
        }
        victoryPoints = im.victoryPoints;
    }
    for (std::size_t i = 0; i < im.hexes.size(); ++i) {
        CopyWords(im.hexes[i], hexList.at(i),
                  [](auto& h, auto visit) { layout::HexWords(h, visit); });
    }
    const lossTable live = turnStats;
    turnStats = im.turnStats;
    battleStats = im.battleStats;
    oppositionTurnStats = im.oppositionTurnStats;
    for (std::size_t side = 1; side <= 2; ++side) {
        gameSettings.leaderReplacement[side] = im.turnStats[18][side];
        const int breakPoint = im.turnStats[19][side];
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
    for (std::size_t w = 0; w < im.reservedBlock.size(); ++w) {
        if (w < layout::weatherWord || w > layout::eastMoraleAtStartWord) {
            gameSettings.reservedBlock[w] = im.reservedBlock[w];  // the others are carriers
        }
    }
    if (const int weather = im.reservedBlock[layout::weatherWord]; weather != 0) {
        gameSettings.weather = weather - 1;
    }
    if (const int visibility = im.reservedBlock[layout::visibilityWord]; visibility != 0) {
        gameSettings.visibilityAlways = visibility - 1;
    }
    for (const auto& [side, word] : {std::pair{1, layout::westMoraleAtStartWord},
                                     std::pair{2, layout::eastMoraleAtStartWord}}) {
        if (const int morale = im.reservedBlock[word]; morale != 0) {
            gameSettings.armyMoraleAtStart[static_cast<std::size_t>(side)] = morale - 1;
        }
    }
    eventList = im.events;
    segmentSnapshot = im.snapshot;
    if (!im.hasWorkingState) {
        for (int group = 0; group < static_cast<int>(battleGroupList.size()); ++group) {
            UpdateBattleGroupStats(group, false, false);
        }
    }
}

}  // namespace yrk
