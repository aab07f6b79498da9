/*
 * Writes an EditorBattle as one stream in the current format. WriteScenario runs four section
 * writers whose order, down to the single filler bytes, must mirror what ScenarioReader consumes.
 * There are no version tests here, so a new field needs a new format version and a matching branch
 * in the reader. Nothing is validated and no result is returned.
 */
#include "scenario/scenario_file.h"

#include "scenario/binary_io.h"
#include "scenario/scenario_file_layout.h"

namespace cwr {

namespace {

using scenario::BinaryWriter;

void Word(BinaryWriter& out, int value) {
    scenario::WriteInt16(out, value);
}

void Text(BinaryWriter& out, const std::string& text) {
    scenario::WriteCString(out, text);
}

void WriteHeader(const EditorBattle& b, BinaryWriter& out) {
    // The current version is written whatever version the battle was loaded from, so saving an old
    // scenario upgrades it.
    Word(out, scenarioFormatVersion);
    Word(out, b.saveCount);
    Text(out, b.battleName);
    Text(out, b.battleIcon);
    Word(out, b.maxTurns);
    // The counts come from the lists themselves and stand in the header, ahead of the records they
    // describe.
    Word(out, static_cast<int>(b.unitList.size()));
    Word(out, static_cast<int>(b.structureList.size()));
    Word(out, static_cast<int>(b.objectiveList.size()));
    Word(out, b.initiativeSide);
    Word(out, b.weatherCode);
    // These arrays go out without a count, so their lengths are part of the format.
    for (int value : b.breakPoint) {
        Word(out, value);
    }
    for (int value : b.leaderReplacement) {
        Word(out, value);
    }
    for (const std::string& name : b.factionName) {
        Text(out, name);
    }
    for (const std::string& line : b.historyText) {
        Text(out, line);
    }
    // No legacy group names.
    Word(out, 0);
}

void WriteRecords(const EditorBattle& b, BinaryWriter& out) {
    for (const unit_struct& unit : b.unitList) {
        Text(out, unit.name);
        layout::UnitWords(unit, [&](int word) { Word(out, word); });
        Word(out, unit.facing);
        Word(out, unit.personalitySymbol);
        // Reserved.
        Word(out, 0);
    }
    for (const base_struct& structure : b.structureList) {
        Text(out, structure.name);
        layout::StructureWords(structure, [&](int word) { Word(out, word); });
    }
    for (const VPts_struct& objective : b.objectiveList) {
        Text(out, objective.name);
        Word(out, objective.hexIndex);
        Word(out, objective.markerSymbol);
        Word(out, objective.points);
    }
}

void WriteMap(const EditorBattle& b, BinaryWriter& out) {
    Text(out, b.terrainSetName);
    Text(out, b.unitSetName);
    // The reader skips this one byte between the set names and the map size.
    out.writeByte(0);
    Word(out, b.mapColumns);
    Word(out, b.mapRows);
    for (const hextype_struct& hex : b.hexList) {
        // A marker of -1 is written as -1, and the reader accepts that as none just as it does 0.
        layout::HexWords(hex, [&](int word) { Word(out, word); });
    }
    Word(out, static_cast<int>(b.mapTextList.size()));
    for (const mapText_struct& text : b.mapTextList) {
        // The order of these fields has to match layout::ReadMapText, which reads them back.
        Word(out, text.hexIndex);
        Text(out, text.text);
        Text(out, text.fontName);
        scenario::WriteColour(out, static_cast<std::uint32_t>(text.colour));
        for (std::uint8_t size : text.fontSize) {
            out.writeByte(size);
        }
        for (std::uint8_t flag : text.levelFlags) {
            out.writeByte(flag);
        }
        out.writeByte(text.style);
    }
    // Two filler bytes, which readView skips before the view origin.
    out.writeByte(0);
    out.writeByte(0);
    Word(out, b.ViewOrigin);
    Word(out, b.ZoomLevel);
    out.writeByte(0);
    Text(out, b.spareString);
}

void WriteTerrainAndGroups(const EditorBattle& b, BinaryWriter& out) {
    Word(out, static_cast<int>(b.terrainDefList.size()));
    for (const scenario::tecdefs_struct& entry : b.terrainDefList) {
        Text(out, entry.displayText);
        Word(out, entry.elevation);
        // Costs above 8 are stored as 0: 8 stays 8, 9 becomes 0. The battle in memory is not
        // changed.
        Word(out, entry.moveCost > 8 ? 0 : entry.moveCost);
        Word(out, entry.defenceModifier);
        Word(out, entry.losBlocking);
        Word(out, entry.moraleModifier);
    }
    for (int colour : b.factionColourIndex) {
        Word(out, colour);
    }
    Word(out, static_cast<int>(b.battleGroupList.size()));
    for (const btlgroups_struct& group : b.battleGroupList) {
        Text(out, group.name);
        Word(out, group.side);
        Word(out, group.disposition);
        Word(out, group.releaseMorale);
        Word(out, group.releaseProximity);
        layout::GroupTailWords(group, [&](int word) { Word(out, word); });
        Text(out, group.iconFile);
    }
}

}  // namespace

void WriteScenario(const EditorBattle& battle, scenario::BinaryWriter& out) {
    WriteHeader(battle, out);
    WriteRecords(battle, out);
    WriteMap(battle, out);
    WriteTerrainAndGroups(battle, out);
}

}  // namespace cwr
