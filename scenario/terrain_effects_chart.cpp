#include "scenario/terrain_effects_chart.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/editor_services.h"
#include "scenario/scenario_file_validation.h"
#include "scenario/symbol_control_file.h"
#include "scenario/symbol_sets.h"
#include "scenario/terrain_categories.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cwr {
namespace {

constexpr int longestDisplayText = 255;
constexpr int highestElevation = 4;
constexpr int losBlockingStep = 5;
// An entry with an empty text: its zero byte and four words, and from version 300 a fifth.
constexpr std::size_t shortestEntryBytes = 1 + 4 * 2;

// The largest chart file read.
constexpr std::size_t kLargestChartBytes = std::size_t{1} << 20;

std::string TecFilePath(const std::string& fileName) {
    return fileName.empty() ? std::string() : scenario::SymbolSetsFolderPath(fileName);
}

// The first value of an entry outside the range the terrain dialog gives it, if any.
std::optional<validation::RangedValue> EntryValueOutOfRange(const scenario::tecdefs_struct& e) {
    const validation::RangedValue values[] = {
        {"elevation", e.elevation, -1, highestElevation},
        {"move cost", e.moveCost, 0, highestMoveCost},
        {"defence modifier", e.defenceModifier, -8, 8},
        {"line-of-sight blocking", e.losBlocking, 0, 100},
        {"morale modifier", e.moraleModifier, -8, 8},
    };
    return validation::FirstOutOfRange(values);
}

// The chart of the file over the given entries (an old chart has no morale words: those stay);
// nullopt when it ends early, with fault naming a value out of range.
std::optional<std::vector<scenario::tecdefs_struct>> ReadChart(
    scenario::BinaryReader& in, std::string& fault,
    std::vector<scenario::tecdefs_struct> chart = terrainDefList) {
    int version = scenario::ReadInt16(in);
    int count = scenario::ReadInt16(in);
    std::size_t entryBytes = shortestEntryBytes + (version >= tecFileVersion ? 2 : 0);
    if (in.failed() || count < 0 || static_cast<std::size_t>(count) * entryBytes > in.remaining()) {
        return std::nullopt;
    }
    chart.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < chart.size(); ++i) {
        scenario::tecdefs_struct& e = chart[i];
        e.displayText = scenario::ReadCString(in, longestDisplayText);
        e.elevation = scenario::ReadInt16(in);
        if (e.elevation > highestElevation) {
            e.elevation = highestElevation;
        }
        e.moveCost = scenario::ReadInt16(in);
        e.defenceModifier = scenario::ReadInt16(in);
        e.losBlocking = scenario::ReadInt16(in);
        if (version >= tecFileVersion) {
            e.moraleModifier = scenario::ReadInt16(in);
            if (e.losBlocking < 0 || e.losBlocking % losBlockingStep != 0) {
                e.losBlocking = 0;
            }
        }
        if (in.failed()) {
            return std::nullopt;
        }
        if (const auto bad = EntryValueOutOfRange(e)) {
            fault = "Entry " + std::to_string(i) + ": " + bad->field + " " +
                    std::to_string(bad->value) + " is out of range.";
            return std::nullopt;
        }
    }
    return chart;
}

// An entry's symbol is an unused slot; entries past the end of the set have no symbol.
bool IsUnusedEntry(std::size_t entry) {
    return entry < terrainSymbolSet.symbols.size() && IsUnusedSymbolSlot(static_cast<int>(entry));
}

// The chart file the last load found but refused; "" when it read the file or found none.
std::string g_refusedChartFile;

// The current set's chart as the list would take it; nullopt after the load's message.
std::optional<std::vector<scenario::tecdefs_struct>> ReadTecFile() {
    std::string fileName = TecFileName();
    std::string path = TecFilePath(fileName);
    g_refusedChartFile.clear();
    scenario::BinaryReader in;
    if (path.empty() || !in.open(path, kLargestChartBytes)) {
        if (!path.empty() && scenario::FileExistsForRead(path) != 0) {
            g_refusedChartFile = path;
        }
        Services().showInformation("Campwright Error: Could not open " + fileName);
        return std::nullopt;
    }
    std::string fault;
    std::optional<std::vector<scenario::tecdefs_struct>> chart = ReadChart(in, fault);
    if (!chart) {
        g_refusedChartFile = path;
        if (!fault.empty()) {
            Services().showInformation("Campwright Error: Could not read " + fileName + "\n" +
                                       fault);
        }
    }
    return chart;
}

// An entry in the layout of the version: below 300 it has no morale word.
void WriteEntry(scenario::BinaryWriter& out, const scenario::tecdefs_struct& e, int version) {
    scenario::WriteCString(out, e.displayText);
    scenario::WriteInt16(out, e.elevation);
    scenario::WriteInt16(out, e.moveCost);
    scenario::WriteInt16(out, e.defenceModifier);
    scenario::WriteInt16(out, e.losBlocking);
    if (version >= tecFileVersion) {
        scenario::WriteInt16(out, e.moraleModifier);
    }
}

// Writes the chart as version 300, the entries as SaveTecFile gives them; false after its message.
bool WriteTecFile(std::vector<scenario::tecdefs_struct>& chart) {
    Services().setBusyCursor(true);
    scenario::BinaryWriter out;
    scenario::WriteInt16(out, tecFileVersion);
    scenario::WriteInt16(out, static_cast<int>(chart.size()));
    for (std::size_t i = 0; i < chart.size(); ++i) {
        scenario::tecdefs_struct& e = chart[i];
        if (IsUnusedEntry(i)) {
            e = scenario::tecdefs_struct{"-", 0, 0, 0, 0, 0};
        }
        if (e.moveCost > highestMoveCost) {
            e.moveCost = 0;
        }
        // The entry as the next load takes it: that load refuses what is still out of range.
        scenario::tecdefs_struct asRead = e;
        asRead.elevation = std::min(asRead.elevation, highestElevation);
        if (asRead.losBlocking < 0 || asRead.losBlocking % losBlockingStep != 0) {
            asRead.losBlocking = 0;
        }
        if (const auto bad = EntryValueOutOfRange(asRead)) {
            // A chart the next load would refuse is not written; the previous one stays.
            Services().setBusyCursor(false);
            Services().showInformation("Campwright Error: Could not write " + TecFileName() +
                                       "\nEntry " + std::to_string(i) + ": " + bad->field + " " +
                                       std::to_string(bad->value) + " is out of range.");
            return false;
        }
        WriteEntry(out, e, tecFileVersion);
    }
    if (!out.textFault().empty()) {
        Services().setBusyCursor(false);
        Services().showInformation("Campwright Error: Could not write " + TecFileName() + "\n" +
                                   out.textFault());
        return false;
    }
    std::string fileName = TecFileName();
    std::string path = TecFilePath(fileName);
    if (!path.empty() && path == g_refusedChartFile && scenario::FileExistsForRead(path) != 0) {
        // The entries of a chart that could not be read are not in the list: never lost unasked.
        Services().setBusyCursor(false);
        if (Services().showMessageBox("Replace Terrain Effects",
                                      "The terrain effects chart " + fileName +
                                          " could not be read, so its entries are not shown. "
                                          "Saving replaces them.\nReplace the chart?",
                                      2) != 1) {
            return false;
        }
        Services().setBusyCursor(true);
    }
    bool saved = !path.empty() && out.saveTo(path);
    Services().setBusyCursor(false);
    if (saved && path == g_refusedChartFile) {
        g_refusedChartFile.clear();
    }
    if (!saved) {
        Services().showInformation(
            platform::SaveFailureMessage("Campwright Error: Could not write " + fileName, path));
        return false;
    }
    return true;
}

}  // namespace

std::string TecFileName() {
    return scenario::SymbolSetCompanionFileName(terrainSetName, ".tec");
}

bool LoadTecFile() {
    std::optional<std::vector<scenario::tecdefs_struct>> chart = ReadTecFile();
    if (!chart) {
        return false;
    }
    terrainDefList = std::move(*chart);
    currentBattle.entriesOfAnotherSet = false;
    return true;
}

void TakeChartOfNewTerrainSet() {
    const std::string path = TecFilePath(TecFileName());
    std::optional<std::vector<scenario::tecdefs_struct>> chart;
    if (!path.empty() && scenario::FileExistsForRead(path) != 0) {
        chart = ReadTecFile();
    }
    if (!chart) {
        // The battle keeps its entries; they are no chart of this set.
        currentBattle.entriesOfAnotherSet = true;
        return;
    }
    ClearTransitionMoveCosts(*chart);
    // The battle's entries over the set's chart, as a battle's load lays them.
    std::vector<scenario::tecdefs_struct> laid = *chart;
    if (laid.size() < terrainDefList.size()) {
        laid.resize(terrainDefList.size());
    }
    std::copy(terrainDefList.begin(), terrainDefList.end(), laid.begin());
    if (std::equal(chart->begin(), chart->end(), laid.begin())) {
        // Entries beyond the chart's are another set's.
        currentBattle.entriesOfAnotherSet = laid.size() > chart->size();
        terrainDefList = std::move(laid);
        return;
    }
    const std::string name = TecFileName();
    const bool takeChart =
        Services().showMessageBox(
            "Change Terrain Set",
            "The terrain set has a terrain effects chart of its own, " + name +
                ", which differs from the battle's entries.\nGive the battle the movement costs "
                "and defences of " +
                name + "?\n(No keeps the battle's entries; " + name +
                " gives only those beyond them.)",
            2) == 1;
    terrainDefList = takeChart ? std::move(*chart) : std::move(laid);
    currentBattle.entriesOfAnotherSet = !takeChart;
}

void ClearTransitionMoveCosts(std::vector<scenario::tecdefs_struct>& chart) {
    std::size_t entries = std::min(chart.size(), terrainSymbolSet.symbols.size());
    for (std::size_t i = 0; i < entries; ++i) {
        if (IsTransitionSymbol(static_cast<int>(i))) {
            chart[i].moveCost = 0;
        }
    }
}

bool SaveTecFile() {
    std::vector<scenario::tecdefs_struct> chart = terrainDefList;
    if (!WriteTecFile(chart)) {
        return false;
    }
    terrainDefList = std::move(chart);
    currentBattle.entriesOfAnotherSet = false;
    return true;
}

std::vector<std::uint8_t> EmptyTecFile() {
    scenario::BinaryWriter out;
    scenario::WriteInt16(out, tecFileVersion);
    scenario::WriteInt16(out, 0);
    return out.bytes();
}

void LengthenTerrainDefs() {
    const std::size_t symbols = terrainSymbolSet.symbols.size();
    if (terrainDefList.size() < symbols) {
        terrainDefList.resize(symbols, scenario::tecdefs_struct{"?", 0, 0, 0, 0, 0});
        SortTerrainDisplayOrder();
    }
}

void GrowTerrainDefs() {
    const std::size_t held = terrainDefList.size();
    LengthenTerrainDefs();
    if (!GrowTecFile() && terrainDefList.size() > held && !currentBattle.entriesOfAnotherSet) {
        // Without a chart that reads, the battle's own entries become the set's chart.
        SaveTecFile();
    }
}

bool GrowTecFile() {
    const std::string path = TecFilePath(TecFileName());
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !platform::ReadWholeFile(path, bytes, kLargestChartBytes)) {
        return false;
    }
    scenario::BinaryReader in(bytes);
    std::string fault;
    const std::optional<std::vector<scenario::tecdefs_struct>> chart = ReadChart(in, fault, {});
    if (!chart) {
        return false;
    }
    const std::size_t symbols = terrainSymbolSet.symbols.size();
    if (chart->size() >= symbols) {
        return true;
    }
    // The file's own bytes stay: its version word, its entries and what follows them.
    scenario::BinaryReader versionWord({bytes[0], bytes[1]});
    const int version = scenario::ReadInt16(versionWord);
    constexpr std::size_t versionBytes = 2;
    constexpr std::size_t headerBytes = 4;
    const std::size_t entriesEnd = in.position();
    scenario::BinaryWriter out;
    out.writeBytes(bytes.data(), versionBytes);
    scenario::WriteInt16(out, static_cast<int>(symbols));
    out.writeBytes(bytes.data() + headerBytes, entriesEnd - headerBytes);
    for (std::size_t i = chart->size(); i < symbols; ++i) {
        WriteEntry(out, scenario::tecdefs_struct{"?", 0, 0, 0, 0, 0}, version);
    }
    out.writeBytes(bytes.data() + entriesEnd, bytes.size() - entriesEnd);
    Services().setBusyCursor(true);
    const bool saved = out.saveTo(path);
    Services().setBusyCursor(false);
    if (!saved) {
        Services().showInformation(platform::SaveFailureMessage(
            "Campwright Error: Could not write " + platform::PathAsWindows1252(path), path));
    }
    return true;
}

}  // namespace cwr
