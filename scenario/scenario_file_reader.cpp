/*
 * Turns the bytes of a scenario file into an EditorBattle in two stages. ScenarioReader first
 * takes the fields strictly in file order, because records carry no offsets and one missed word
 * would shift everything after it. The version word at the front decides which fields are present,
 * and counts met in the header wait in members until their lists come up. ReadScenario then
 * converts older layouts, checks the references between records and hands out the battle. A
 * failure at either stage returns nullopt, so a half-filled battle never leaves the file.
 */
#include "scenario/scenario_file.h"

#include "scenario/binary_io.h"
#include "scenario/legacy_scenario.h"
#include "scenario/record_operations.h"
#include "scenario/scenario_file_layout.h"
#include "scenario/scenario_file_validation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace cwr {

namespace {

using scenario::BinaryReader;

std::string UpperCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char matters: toupper is undefined for negative values, which
        // accented letters have where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Old unit names on today's names; the first three compare exactly, the rest in upper case.
std::string RenamedUnit(const std::string& name) {
    if (name == "Norse Infantry") {
        return "Infantry";
    }
    if (name == "Rebel Knight" || name == "Norman Knight") {
        return "Knight";
    }
    // From here letter case is ignored, so "Long Bowman" and "LONG BOWMAN" both become "Long
    // Bowmen". A name that matches nothing is returned as it came, not in upper case.
    const std::string upper = UpperCase(name);
    if (upper == "MAN AT ARMS") {
        return "Men at Arms";
    }
    if (upper == "LONG BOWMAN") {
        return "Long Bowmen";
    }
    if (upper == "BOWMAN") {
        return "Bowmen";
    }
    return name;
}

// True when the name has an extension by the platform's rule: a dot after the last folder mark.
bool HasExtension(const std::string& name) {
    // In "old.maps\icon" the last dot is at 3 and a folder mark follows it, so the name has no
    // extension. A name that ends in a dot counts as having one.
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.find_first_of("\\/:", dot) == std::string::npos;
}

int ReadWord(BinaryReader& in) {
    return scenario::ReadInt16(in);
}

std::string ReadText(BinaryReader& in, int maxLength = layout::maxStringLength) {
    return scenario::ReadCString(in, maxLength);
}

// Drops bytes that the battle has no field for. It reports nothing itself; the callers test
// failed() afterwards.
void Skip(BinaryReader& in, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        in.readByte();
    }
}

// The file may store 0 for no marker, while the battle uses -1. A stored -1 passes through
// unchanged.
int MarkerOrNone(int word) {
    return word == 0 ? -1 : word;
}

// Sizes the list to count fresh records when the rest of the file can hold that many.
template <typename List>
bool SizeFromCount(BinaryReader& in, List& list, int count, std::size_t smallestRecord) {
    // The check comes before the allocation, so a damaged count is refused instead of reserving
    // memory for records the file cannot contain.
    if (!CountFits(in, count, smallestRecord)) {
        return false;
    }
    list.assign(static_cast<std::size_t>(count), typename List::value_type{});
    return true;
}

// Reads a count, then sizes the list by it.
template <typename List>
bool ReadCountInto(BinaryReader& in, List& list, std::size_t smallestRecord) {
    const int count = ReadWord(in);
    return SizeFromCount(in, list, count, smallestRecord);
}

// Holds references to the stream and the battle, so both must outlive it. It is good for one
// read(), which consumes the stream; version() and legacyGroupNames() mean something only after
// that.
class ScenarioReader {
public:
    ScenarioReader(BinaryReader& in, EditorBattle& battle) : m_in(in), m_battle(battle) {}

    bool read() {
        m_version = ReadWord(m_in);
        // A file from a newer format is read by the newest layout known here, and version() then
        // reports the lowered number. Anything below 300, even a negative word, is taken as the
        // oldest layout.
        if (m_version > scenarioFormatVersion) {
            m_version = scenarioFormatVersion;
        }
        // The order of these calls is the order of the sections in the file. The chain stops at
        // the first section that fails, leaving the battle partly filled for ReadScenario to
        // discard.
        return readHeader() && readUnits() && readStructures() && readObjectives() && readMap() &&
               readMapTexts() && readView() && readTerrainEntries() && readSideColours() &&
               readGroups() && !m_in.failed();
    }

    int version() const { return m_version; }
    const std::vector<std::string>& legacyGroupNames() const { return m_legacyGroupNames; }

private:
    bool readHeader() {
        EditorBattle& b = m_battle;
        b.saveCount = ReadWord(m_in);
        b.battleName = ReadText(m_in);
        b.battleIcon = ReadText(m_in);
        // An icon name of "castle" becomes "castle.bmp", while "castle.ico" is kept. An empty name
        // becomes ".bmp".
        if (!HasExtension(b.battleIcon)) {
            b.battleIcon += ".bmp";
        }
        b.maxTurns = ReadWord(m_in);
        // These three counts stand well ahead of their records, so they are kept in members until
        // readUnits, readStructures and readObjectives size their lists.
        m_unitCount = ReadWord(m_in);
        m_structureCount = ReadWord(m_in);
        m_objectiveCount = ReadWord(m_in);
        b.initiativeSide = ReadWord(m_in);
        b.weatherCode = ReadWord(m_in);
        for (int& value : b.breakPoint) {
            value = ReadWord(m_in);
        }
        for (int& value : b.leaderReplacement) {
            value = ReadWord(m_in);
        }
        for (std::string& name : b.factionName) {
            name = ReadText(m_in);
        }
        for (std::string& line : b.historyText) {
            line = ReadText(m_in, historyLineLength);
        }
        // The smallest record is 1 because even an empty name takes a byte. The names stay outside
        // the battle; ConvertBefore302 receives them later.
        if (!ReadCountInto(m_in, m_legacyGroupNames, 1)) {
            return false;
        }
        for (std::string& name : m_legacyGroupNames) {
            name = ReadText(m_in);
        }
        return !m_in.failed();
    }

    bool readUnits() {
        // Version 300 added two words to a unit (4 bytes) and 301 one more (2 bytes), so from 301
        // on a unit takes at least 6 bytes more than the base size. These steps must agree with
        // the reads in the loop below.
        std::size_t smallest = layout::unitBytesBefore300;
        smallest += m_version >= 300 ? 4 : 0;
        smallest += m_version >= 301 ? 2 : 0;
        if (!SizeFromCount(m_in, m_battle.unitList, m_unitCount, smallest)) {
            return false;
        }
        for (unit_struct& unit : m_battle.unitList) {
            unit.name = RenamedUnit(ReadText(m_in));
            // UnitWords hands the word fields to the callback one by one. The writer goes through
            // the same helper, which keeps both sides in one order.
            layout::UnitWords(unit, [&](int& word) { word = ReadWord(m_in); });
            // Runs ahead of the facing, so that ConvertLegacyFacing works on corrected values in
            // files before 300.
            layout::CorrectUnitAsRead(unit);
            if (m_version >= 300) {
                unit.facing = ReadWord(m_in);
                unit.personalitySymbol = ReadWord(m_in);
            } else {
                ConvertLegacyFacing(unit);
            }
            if (m_version >= 301) {
                // The value is dropped, but the word must be consumed or the next unit's name
                // would start two bytes early.
                ReadWord(m_in);
            }
        }
        return !m_in.failed();
    }

    bool readStructures() {
        if (!SizeFromCount(m_in, m_battle.structureList, m_structureCount,
                           layout::structureBytes)) {
            return false;
        }
        for (base_struct& structure : m_battle.structureList) {
            structure.name = ReadText(m_in);
            layout::StructureWords(structure, [&](int& word) { word = ReadWord(m_in); });
            // Only the upper end is limited: 7 becomes 4, while a negative elevation stays as
            // read.
            if (structure.elevation > 4) {
                structure.elevation = 4;
            }
        }
        return !m_in.failed();
    }

    bool readObjectives() {
        if (!SizeFromCount(m_in, m_battle.objectiveList, m_objectiveCount,
                           layout::objectiveBytes)) {
            return false;
        }
        for (VPts_struct& objective : m_battle.objectiveList) {
            objective.name = ReadText(m_in);
            objective.hexIndex = ReadWord(m_in);
            objective.markerSymbol = ReadWord(m_in);
            objective.points = ReadWord(m_in);
        }
        return !m_in.failed();
    }

    bool readMap() {
        EditorBattle& b = m_battle;
        b.terrainSetName = ReadText(m_in);
        b.unitSetName = ReadText(m_in);
        // Both names are read first even though old files have them replaced, since their bytes
        // still have to be passed.
        if (m_version < 300) {
            b.terrainSetName = "yrkTer";
            b.unitSetName = ConvertLegacyUnitSetName(b.unitSetName);
        }
        Skip(m_in, 1);
        b.mapColumns = ReadWord(m_in);
        b.mapRows = ReadWord(m_in);
        // The size is checked before the multiplication below, which therefore yields at most 160
        // * 90 = 14400 hexes and cannot overflow.
        if (m_in.failed() || !MapSizeInRange(b.mapColumns, b.mapRows)) {
            return false;
        }
        b.hexCount = b.mapColumns * b.mapRows;
        // AllocateHexes has to run before the loop, because the loop fills the hexes already in
        // hexList rather than appending.
        if (!CountFits(m_in, b.hexCount, layout::hexBytes) || !AllocateHexes(b, b.hexCount)) {
            return false;
        }
        for (hextype_struct& hex : b.hexList) {
            layout::HexWords(hex, [&](int& word) { word = ReadWord(m_in); });
            hex.reinforcementMarker = MarkerOrNone(hex.reinforcementMarker);
            hex.caltropsSymbol = MarkerOrNone(hex.caltropsSymbol);
            hex.stakesSymbol = MarkerOrNone(hex.stakesSymbol);
        }
        return !m_in.failed();
    }

    bool readMapTexts() {
        if (!ReadCountInto(m_in, m_battle.mapTextList, layout::mapTextBytes)) {
            return false;
        }
        for (mapText_struct& text : m_battle.mapTextList) {
            layout::ReadMapText(m_in, text);
        }
        return !m_in.failed();
    }

    bool readView() {
        Skip(m_in, 2);
        m_battle.ViewOrigin = ReadWord(m_in);
        // Only the low byte holds the zoom level: a word of 0x0102 gives 2. The mask also rules
        // out negative values, so the upper bound at the end is test enough.
        m_battle.ZoomLevel = ReadWord(m_in) & 0xFF;
        Skip(m_in, 1);
        m_battle.spareString = m_version >= 300 ? ReadText(m_in) : std::string();
        return !m_in.failed() && m_battle.ZoomLevel <= 2;
    }

    bool readTerrainEntries() {
        const int count = ReadWord(m_in);
        const std::size_t smallest =
            layout::terrainEntryBytesBefore300 + (m_version >= 300 ? 2 : 0);
        // This also rejects a negative count, which makes the casts to size_t below sound.
        if (!CountFits(m_in, count, smallest)) {
            return false;
        }
        std::vector<scenario::tecdefs_struct>& entries = m_battle.terrainDefList;
        // The list already holds the chart that ReadScenario put there and is only ever
        // lengthened. With 40 chart entries and 30 in the file, entries 0 to 29 are overwritten
        // and 30 to 39 keep the chart's values.
        if (entries.size() < static_cast<std::size_t>(count)) {
            entries.resize(static_cast<std::size_t>(count));
        }
        for (int j = 0; j < count; ++j) {
            scenario::tecdefs_struct& entry = entries[static_cast<std::size_t>(j)];
            entry.displayText = ReadText(m_in);
            entry.elevation = ReadWord(m_in);
            entry.moveCost = ReadWord(m_in);
            entry.defenceModifier = ReadWord(m_in);
            entry.losBlocking = ReadWord(m_in);
            if (entry.elevation > 4) {
                entry.elevation = 4;
            }
            if (m_version >= 300) {
                entry.moraleModifier = ReadWord(m_in);
                // Only multiples of 5 from 0 upward are accepted: 15 is kept, 12 and -5 become 0.
                if (entry.losBlocking < 0 || entry.losBlocking % 5 != 0) {
                    entry.losBlocking = 0;
                }
            } else {
                // The word was present in the old layout and has been read above to keep the place
                // in the stream, but its value is not used.
                entry.losBlocking = 0;
                entry.moraleModifier = 0;
            }
        }
        return !m_in.failed();
    }

    bool readSideColours() {
        if (m_version >= 300) {
            for (int& colour : m_battle.factionColourIndex) {
                colour = ReadWord(m_in);
            }
        } else {
            // Older files store no colours, so nothing is read and the sides get styles 0 and 1.
            m_battle.factionColourIndex = {0, 1};
        }
        return !m_in.failed();
    }

    bool readGroups() {
        m_battle.battleGroupList.clear();
        // Such files have no group section. Their groups come from the header's names through
        // ConvertBefore302.
        if (m_version < 302) {
            return true;
        }
        // Version 303 added the icon name, at least 1 byte when empty, and 305 the proximity word
        // of 2 bytes.
        std::size_t smallest = layout::groupBytesBefore303;
        smallest += m_version >= 303 ? 1 : 0;
        smallest += m_version >= 305 ? 2 : 0;
        if (!ReadCountInto(m_in, m_battle.battleGroupList, smallest)) {
            return false;
        }
        for (btlgroups_struct& group : m_battle.battleGroupList) {
            group.name = ReadText(m_in);
            group.side = ReadWord(m_in);
            group.disposition = ReadWord(m_in);
            group.releaseMorale = ReadWord(m_in);
            // This word sits in the middle of the record, between the release morale and the tail
            // words, so the version test cannot be moved to the end.
            group.releaseProximity = m_version >= 305 ? ReadWord(m_in) : 0;
            layout::GroupTailWords(group, [&](int& word) { word = ReadWord(m_in); });
            group.iconFile = m_version >= 303 ? ReadText(m_in) : std::string("default.bmp");
        }
        return !m_in.failed();
    }

    BinaryReader& m_in;
    EditorBattle& m_battle;
    int m_version = 0;
    int m_unitCount = 0;
    int m_structureCount = 0;
    int m_objectiveCount = 0;
    std::vector<std::string> m_legacyGroupNames;
};

}  // namespace

// The chart and markers are the starting values of the new battle. The fault text is passed only
// to the reference check, so a nullopt caused by unreadable or truncated data leaves it as the
// caller set it.
std::optional<EditorBattle> ReadScenario(scenario::BinaryReader& in,
                                         const std::vector<scenario::tecdefs_struct>& chart,
                                         const std::array<int, markerSymbolTableSize>& markers,
                                         std::string* fault) {
    EditorBattle battle;
    battle.terrainDefList = chart;
    battle.MarkerSymbolTable = markers;
    ScenarioReader reader(in, battle);
    if (!reader.read()) {
        return std::nullopt;
    }
    const int version = reader.version();
    // The steps run from oldest to newest and add up: a file of version 299 passes the first two
    // and, if its unit set is "yrkSym" by then, the third as well. One of version 303 can need
    // only the symbol remapping. They precede the reference check, so it judges the converted
    // battle.
    if (version < 300) {
        ConvertBefore300(battle);
    }
    if (version < 302) {
        ConvertBefore302(battle, reader.legacyGroupNames());
    }
    if (version < 304 && battle.unitSetName == "yrkSym") {
        RemapDefaultUnitSymbols(battle);
    }
    if (!BattleReferencesValid(battle, fault)) {
        return std::nullopt;
    }
    ReinforcementMarkerOfSide(battle, 1);
    ReinforcementMarkerOfSide(battle, 2);
    for (int& point : battle.breakPoint) {
        // Values outside the range are pulled in rather than refused: 0 becomes 1 and 95 becomes
        // 70.
        point = std::clamp(point, 1, 70);  // the settings dialog's range
    }
    return battle;
}

}  // namespace cwr
