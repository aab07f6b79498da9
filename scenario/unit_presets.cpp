/*
 * Reads and writes the preset file that belongs to the current unit set, with presetList as the
 * list in memory. Loading decodes into a separate list and moves it to presetList once every
 * record has passed, so a refused file leaves no partial list. Saving puts the list through the
 * same check, encodes it in memory and then hands over the bytes in one write. Both sides share
 * g_refusedPresetFile: a load leaves the path there when it could not use the file, and a later
 * save to that path asks before replacing it.
 */
#include "scenario/unit_presets.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/equipment_catalogue.h"
#include "scenario/scenario_file_validation.h"
#include "scenario/symbol_control_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cwr {

namespace {

// The largest preset file read.
constexpr std::size_t kLargestPresetFileBytes = std::size_t{4} << 20;

// Written as the first word of a file. ReadPresets reads past that word without comparing it, so a
// file with another number there is decoded by the same layout.
constexpr int presetFileVersion = 300;
constexpr int maxStringLength = 1023;
// A name, 21 words, a nation and a description.
constexpr std::size_t smallestPresetBytes = 1 + 21 * 2 + 1 + 1;

// The 21 words of a preset, in file order.
template <typename Unit, typename Visit>
void ForEachPresetWord(Unit& preset, Visit visit) {
    // Reader and writer both go through this list, which keeps them in the same order; moving an
    // entry changes the file layout. The braces need pointers of one type, so a field that is not
    // an int does not compile here. Adding an entry also means raising the 21 in
    // smallestPresetBytes.
    for (auto* field :
         {&preset.symbolIndex,     &preset.unitType,        &preset.troopClass,
          &preset.strength,        &preset.morale,          &preset.combatWeapon,
          &preset.missileWeapon,   &preset.missileAmmo,     &preset.armour,
          &preset.shield,          &preset.isGroupLeader,   &preset.commandRange,
          &preset.commandRating,   &preset.actionPoints,    &preset.victoryValue,
          &preset.supplyLevel,     &preset.ferociousAttack, &preset.missileProtection,
          &preset.startsDisrupted, &preset.facing,          &preset.personalitySymbol}) {
        visit(*field);
    }
}

// The sentence naming preset i's row or value that a read of the file would refuse; "" for none.
std::string PresetFault(const unit_struct& preset, std::size_t i) {
    const std::string record = "Preset " + std::to_string(i) + ": ";
    if (!HasCatalogueRows(preset)) {
        return record + "an equipment or troop class row is out of range.";
    }
    if (const auto bad = validation::UnitValueOutOfRange(preset)) {
        return record + bad->field + " " + std::to_string(bad->value) + " is out of range.";
    }
    return {};
}

// The presets of the file; nullopt when it ends early, with fault naming a value out of range.
std::optional<std::vector<unit_struct>> ReadPresets(scenario::BinaryReader& in,
                                                    std::string& fault) {
    ReadInt16(in);
    const int count = ReadInt16(in);
    // A record takes at least 45 bytes, so a count of 100 needs 4500 bytes still unread. Testing
    // this before the vector is sized keeps a damaged count from allocating records the file
    // cannot hold.
    if (in.failed() || count < 0 ||
        static_cast<std::size_t>(count) * smallestPresetBytes > in.remaining()) {
        return std::nullopt;
    }
    std::vector<unit_struct> presets(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        unit_struct& preset = presets[i];
        preset.name = ReadCString(in, maxStringLength);
        ForEachPresetWord(preset, [&](int& word) { word = ReadInt16(in); });
        preset.nation = ReadCString(in, maxStringLength);
        preset.description = ReadCString(in, maxStringLength);
        // Tested before the range check, so that a record cut short is not reported as a bad
        // value. fault is still empty here, which tells LoadPresets to return false without a
        // message.
        if (in.failed()) {
            return std::nullopt;
        }
        // Too high a strength is lowered, not refused, so this has to come before PresetFault.
        if (preset.strength > 20) {
            preset.strength = 20;
        }
        fault = PresetFault(preset, i);
        if (!fault.empty()) {
            return std::nullopt;
        }
    }
    return presets;
}

// The preset file the last load found but refused; "" when it read the file or found none.
std::string g_refusedPresetFile;

}  // namespace

std::string PresetFilePath() {
    const std::string name = scenario::SymbolSetCompanionFileName(unitSetName, ".pst");
    return name.empty() ? std::string() : scenario::SymbolSetsFolderPath(name);
}

bool LoadPresets() {
    presetList.clear();
    g_refusedPresetFile.clear();
    const std::string path = PresetFilePath();
    if (path.empty() || scenario::FileExistsForRead(path) == 0) {
        return false;
    }
    // Marked as refused before the first attempt to open it, so that each failing return below
    // leaves the mark set. Only the successful end clears it.
    g_refusedPresetFile = path;
    scenario::BinaryReader in;
    if (!in.open(path, kLargestPresetFileBytes)) {
        Services().showMessageBox("Warning", "Could not open preset file for read.", 1);
        return false;
    }
    std::string fault;
    std::optional<std::vector<unit_struct>> presets = ReadPresets(in, fault);
    if (!presets) {
        if (!fault.empty()) {
            Services().showMessageBox("Warning",
                                      "Could not read preset file " +
                                          platform::FileNameAsWindows1252(path) + ".\n" + fault,
                                      1);
        }
        return false;
    }
    presetList = std::move(*presets);
    g_refusedPresetFile.clear();
    return true;
}

namespace {

scenario::BinaryWriter PresetWriter(const std::vector<unit_struct>& presets) {
    scenario::BinaryWriter out;
    WriteInt16(out, presetFileVersion);
    WriteInt16(out, static_cast<int>(presets.size()));
    for (const unit_struct& preset : presets) {
        WriteCString(out, preset.name);
        ForEachPresetWord(preset, [&](const int& word) { WriteInt16(out, word); });
        WriteCString(out, preset.nation);
        WriteCString(out, preset.description);
    }
    return out;
}

}  // namespace

// Uses the same writer as SavePresets but makes none of its range or text checks; a caller that
// needs them has to make them first.
std::vector<std::uint8_t> EncodePresets(const std::vector<unit_struct>& presets) {
    return PresetWriter(presets).bytes();
}

bool SavePresets() {
    const std::string path = PresetFilePath();
    for (std::size_t i = 0; i < presetList.size(); ++i) {
        // A file the next load would refuse is not written; the previous one stays.
        unit_struct asRead = presetList[i];
        // The check runs on a copy lowered to 20 as ReadPresets does it, so a strength of 25 is no
        // reason to refuse the save. The list itself keeps the 25, and that is what gets written.
        asRead.strength = std::min(asRead.strength, 20);
        const std::string fault = PresetFault(asRead, i);
        if (!fault.empty()) {
            Services().showMessageBox("Warning", "Could not save the presets.\n" + fault, 1);
            return false;
        }
    }
    // The paths are compared because the unit set may have changed since the load; another set's
    // file is not covered by the mark. If the file has gone in the meantime there is nothing to
    // lose, and no question is asked.
    if (!path.empty() && path == g_refusedPresetFile && scenario::FileExistsForRead(path) != 0) {
        // The presets of a file that could not be read are not in the list: never lost unasked.
        if (Services().showMessageBox(
                "Replace Presets",
                "The preset file " + platform::FileNameAsWindows1252(path) +
                    " could not be read, so its presets are not shown. Saving replaces them with "
                    "the " +
                    std::to_string(presetList.size()) + " shown here.\nReplace the file?",
                2) != 1) {
            return false;
        }
    }
    const scenario::BinaryWriter out = PresetWriter(presetList);
    // The text fault is known once the whole list has been encoded, and it is tested before the
    // file on disk is touched.
    if (!out.textFault().empty()) {
        Services().showMessageBox("Warning", "Could not save the presets.\n" + out.textFault(), 1);
        return false;
    }
    const std::vector<std::uint8_t>& bytes = out.bytes();
    Services().setBusyCursor(true);
    // An empty path counts as a failed save and gets the same message as a failed write.
    const bool saved = !path.empty() && platform::WriteFileSafely(path, bytes);
    Services().setBusyCursor(false);
    if (!saved) {
        Services().showMessageBox(
            "Warning", platform::SaveFailureMessage("Could not open preset file for save.", path),
            1);
    } else if (path == g_refusedPresetFile) {
        // The file now holds the list shown, so the next save to it need not ask again.
        g_refusedPresetFile.clear();
    }
    return saved;
}

}  // namespace cwr
