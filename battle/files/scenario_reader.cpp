/*
 * Parses a scenario's bytes front to back into a ScenarioContents and hands it over only once the
 * whole file has passed. ReadGameScenario takes the version word, a GameScenarioReader reads the
 * sections in their stored order, ScenarioFault checks the values, and the units are then entered
 * in their hexes. Nothing here seeks, so a section must consume exactly its own bytes, dropped
 * ones included, or what follows is misread. Counts are held against the bytes left before a list
 * is sized.
 */
#include "battle/files/scenario_reader.h"

#include "battle/state/equipment_rows.h"
#include "battle/state/equipment_tables.h"
#include "scenario/binary_io.h"
#include "scenario/scenario_file_layout.h"
#include "scenario/scenario_file_validation.h"

#include <utility>

namespace yrk {
namespace {

using scenario::BinaryReader;

constexpr int kNameLength = cwr::layout::maxStringLength;
constexpr int kHistoryLineLength = 99;
constexpr int kObjectiveNameLength = 27;

// Smallest stored records of the versions the game reads.
constexpr std::size_t kUnitBytes = 1 + 26 * 2;
// An empty text takes one byte and each of the five words two, 11 in all, so a count of 100
// entries needs at least 1100 bytes left.
constexpr std::size_t kTerrainEntryBytes = 1 + 5 * 2;

class GameScenarioReader {
public:
    GameScenarioReader(BinaryReader& in, ScenarioContents& c) : m_in(in), m_c(c) {}

    bool read() {
        // The chain is the file's order and stops at the first section that fails. The header must
        // come first, as it holds the counts for units, structures and objectives.
        return readHeader() && readUnits() && readStructures() && readObjectives() && readMap() &&
               readMapTexts() && readView() && readTerrainEntries() && readSideColours() &&
               readGroups() && !m_in.failed();
    }

private:
    // Returns a value even when the bytes have run out; the sections ask failed() after their
    // loops instead of testing each word.
    int word() { return scenario::ReadInt16(m_in); }
    std::string text(int maxLength = kNameLength) { return scenario::ReadCString(m_in, maxLength); }
    void skip(int bytes) {
        for (int i = 0; i < bytes; ++i) {
            m_in.readByte();
        }
    }

    // Sizes the list to count fresh records when the rest of the file can hold them.
    template <typename List>
    bool sized(List& list, int count, std::size_t smallestRecord) {
        // Tested before the allocation, so a damaged count cannot size a list far beyond the file:
        // 32000 units would need 32000 * 53 = 1696000 bytes.
        if (!cwr::CountFits(m_in, count, smallestRecord)) {
            return false;
        }
        // Fields the file does not give keep their fresh value, such as iconFile below version
        // 303.
        list.assign(static_cast<std::size_t>(count), typename List::value_type{});
        return true;
    }

    bool readHeader() {
        word();  // saveCount
        m_c.battleName = text();
        m_c.battleIcon = text();
        m_c.maxTurns = word();
        // The three counts stand together here, ahead of their lists, so they wait in members
        // until those sections are read.
        m_unitCount = word();
        m_structureCount = word();
        m_objectiveCount = word();
        m_c.initiativeSide = word();
        m_c.weatherCode = word();
        for (int i = 0; i < 4; ++i) {
            word();  // break points and leader replacement: the Begin Battle dialog's
        }
        for (std::string& name : m_c.factionName) {
            name = text();
        }
        for (std::string& line : m_c.historyText) {
            line = text(kHistoryLineLength);
        }
        // Legacy group names, none in the files the editor writes, are read past and dropped.
        const int legacyNames = word();
        if (!cwr::CountFits(m_in, legacyNames, 1)) {
            return false;
        }
        for (int i = 0; i < legacyNames; ++i) {
            text();
        }
        return !m_in.failed();
    }

    bool readUnits() {
        if (!sized(m_c.unitList, m_unitCount, kUnitBytes)) {
            return false;
        }
        for (unit_struct& u : m_c.unitList) {
            u.name = text();
            // The layout helper names the fields in stored order and the lambda fills each from
            // the next word.
            cwr::layout::UnitWords(u, [&](int& w) { w = word(); });
            // Runs before facing and personalitySymbol are read, so it cannot act on the file's
            // values for those two.
            cwr::layout::CorrectUnitAsRead(u);
            u.facing = word();
            u.personalitySymbol = word();
            word();  // reserved
        }
        return !m_in.failed();
    }

    bool readStructures() {
        if (!sized(m_c.structureList, m_structureCount, cwr::layout::structureBytes)) {
            return false;
        }
        for (base_struct& s : m_c.structureList) {
            s.name = text();
            // The order of this list is the stored order; moving an entry gives two fields each
            // other's words.
            for (int* w : {&s.symbolIndex, &s.side, &s.unsetWord, &s.supplyLevel, &s.zeroWord,
                           &s.hexIndex, &s.moveCost, &s.defenceModifier, &s.elevation}) {
                *w = word();
            }
        }
        return !m_in.failed();
    }

    bool readObjectives() {
        if (!sized(m_c.objectiveList, m_objectiveCount, cwr::layout::objectiveBytes)) {
            return false;
        }
        for (VPts_struct& o : m_c.objectiveList) {
            o.name = text(kObjectiveNameLength);
            o.hexIndex = word();
            o.markerSymbol = word();
            o.points = word();
        }
        return !m_in.failed();
    }

    bool readMap() {
        m_c.terrainSetName = text();
        m_c.unitSetName = text();
        skip(1);
        m_c.mapColumns = word();
        m_c.mapRows = word();
        // The size is checked before the product is used, since two negative sides would pass as a
        // positive count: -200 * -200 is 40000.
        if (m_in.failed() || !cwr::MapSizeInRange(m_c.mapColumns, m_c.mapRows) ||
            !sized(m_c.hexList, m_c.mapColumns * m_c.mapRows, cwr::layout::hexBytes)) {
            return false;
        }
        for (hextype_struct& h : m_c.hexList) {
            cwr::layout::HexWords(h, [&](int& w) { w = word(); });
            // A stored 0 becomes -1, so no hex keeps 0 here after reading.
            if (h.caltropsSymbol == 0) {
                h.caltropsSymbol = -1;
            }
        }
        return !m_in.failed();
    }

    bool readMapTexts() {
        if (!sized(m_c.mapTextList, word(), cwr::layout::mapTextBytes)) {
            return false;
        }
        for (mapText_struct& t : m_c.mapTextList) {
            cwr::layout::ReadMapText(m_in, t);
        }
        return !m_in.failed();
    }

    bool readView() {
        skip(2);
        // Taken before the two view words are read, because ReadBattleScenario passes this
        // position to ScenarioContentStamp.
        m_c.viewWordsAt = m_in.position();
        m_c.ViewOrigin = word();
        // Only the low byte counts: a stored 0x0102 gives 2.
        m_c.ZoomLevel = word() & 0xFF;
        skip(1);
        text();  // spareString
        return !m_in.failed();
    }

    bool readTerrainEntries() {
        if (!sized(m_c.terrainDefList, word(), kTerrainEntryBytes)) {
            return false;
        }
        for (tecdefs_struct& e : m_c.terrainDefList) {
            e.displayText = text();
            e.elevation = word();
            e.moveCost = word();
            e.defenceModifier = word();
            e.losBlocking = word();
            e.moraleModifier = word();
        }
        return !m_in.failed();
    }

    bool readSideColours() {
        // The first word is side 1's and the second side 2's; SwapInBattle moves them up one slot.
        for (int& colour : m_c.factionColourIndex) {
            colour = word();
        }
        return !m_in.failed();
    }

    bool readGroups() {
        // The least record grows with the version: one byte for an empty icon name from 303, two
        // more for releaseProximity from 305. Version 304 thus adds 1 and version 305 adds 3.
        std::size_t smallest = cwr::layout::groupBytesBefore303;
        smallest += m_c.version >= 303 ? 1 : 0;
        smallest += m_c.version >= 305 ? 2 : 0;
        if (!sized(m_c.battleGroupList, word(), smallest)) {
            return false;
        }
        for (btlgroups_struct& g : m_c.battleGroupList) {
            g.name = text();
            g.side = word();
            g.disposition = word();
            g.releaseMorale = word();
            // Read only where it is stored; taking a word from an older file would shift the rest
            // of the record.
            g.releaseProximity = m_c.version >= 305 ? word() : 0;
            cwr::layout::GroupTailWords(g, [&](int& w) { w = word(); });
            if (m_c.version >= 303) {
                g.iconFile = text();
            }
        }
        return !m_in.failed();
    }

    BinaryReader& m_in;
    ScenarioContents& m_c;
    int m_unitCount = 0;
    int m_structureCount = 0;
    int m_objectiveCount = 0;
};

bool RowInTable(int row, std::size_t rows) {
    return row >= 0 && static_cast<std::size_t>(row) < rows;
}

// The unit's equipment rows inside the game's tables (the pavise row is for display only).
bool HasEquipmentRows(const unit_struct& u) {
    // The shield's bound is the pavise row itself, so that row and any after it are refused.
    return RowInTable(u.troopClass, equipment_rows::kClassRows.size()) &&
           RowInTable(u.combatWeapon, equipment_rows::kMeleeRows.size()) &&
           RowInTable(u.missileWeapon, equipment_rows::kMissileRows.size()) &&
           RowInTable(u.armour, equipment_rows::kArmourRows.size()) &&
           RowInTable(u.shield, kPaviseShieldRow);
}

// Every unit's hex names it, as the editor's save writes them; the waiting units give theirs
// up when the battle is set up.
void LinkUnitsToTheirHexes(ScenarioContents& c) {
    // at() throws for a hex outside the map, so this runs after ScenarioFault. PrepareUnits relies
    // on the link: it clears a waiting unit's hex only if the hex names that unit.
    for (std::size_t u = 0; u < c.unitList.size(); ++u) {
        c.hexList.at(static_cast<std::size_t>(c.unitList[u].hexIndex)).unitIndex =
            static_cast<int>(u);
    }
}

}  // namespace

// Works on a local copy, so contents changes only on Ok. The fault text may be null and is written
// only when ScenarioFault finds something; a file cut short is Refused with it untouched.
ScenarioRead ReadGameScenario(BinaryReader& in, ScenarioContents& contents, std::string* fault) {
    ScenarioContents read;
    read.version = scenario::ReadInt16(in);
    if (in.failed()) {
        return ScenarioRead::Refused;
    }
    // Tested before the sections are read, so an old file is reported as out of date and not as
    // damaged.
    if (read.version < oldestGameScenarioVersion) {
        return ScenarioRead::TooOld;
    }
    GameScenarioReader reader(in, read);
    if (!reader.read()) {
        return ScenarioRead::Refused;
    }
    if (std::string found = cwr::ScenarioFault(read, HasEquipmentRows); !found.empty()) {
        if (fault != nullptr) {
            *fault = std::move(found);
        }
        return ScenarioRead::Refused;
    }
    // An origin off the map is mended, not refused: with 1200 hexes, 1199 stands and 1200 becomes
    // 0.
    if (!cwr::validation::InRange(read.ViewOrigin, 0, static_cast<int>(read.hexList.size()) - 1)) {
        read.ViewOrigin = 0;  // the view opens at the map's corner
    }
    LinkUnitsToTheirHexes(read);
    contents = std::move(read);
    return ScenarioRead::Ok;
}

}  // namespace yrk
