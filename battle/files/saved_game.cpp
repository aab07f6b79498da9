#include "battle/files/saved_game.h"

#include "battle/state/battle_lifetime.h"
#include "battle/rules/battle_groups.h"
#include "battle/state/map_display.h"
#include "battle/state/mark_resets.h"
#include "battle/files/saved_game_format.h"
#include "battle/files/scenario_loading.h"
#include "battle/rules/sight.h"
#include "battle/rules/victory_points.h"
#include "battle/state/window_services.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "scenario/binary_io.h"
#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/los_marks.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace yrk {
namespace {

constexpr const char* kCannotOpen = "Could not open selected file.";

// The battle as the opponent's segment began on this machine, while kept.
std::optional<std::vector<std::uint8_t>> g_battleAsHandedOver;
constexpr const char* kScenarioModified =
    "Yarrowick has determined that the battle scenario from which\n"
    "this saved game was derived has been modified and no longer\n"
    "matches the saved game file. As such, the saved game file cannot\n"
    "be loaded.";

// Where the save count stands in a scenario file: after the version word.
constexpr std::size_t kSaveCountAt = 2;

// The stamp of the bytes with the given (start, length) runs left out.
int ScenarioStampLeavingOut(const std::vector<std::uint8_t>& bytes,
                            std::initializer_list<std::pair<std::size_t, std::size_t>> runs) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool left = false;
        for (const auto& [start, length] : runs) {
            left = left || (i >= start && i - start < length);
        }
        if (!left) {
            hash = (hash ^ bytes[i]) * 16777619u;
        }
    }
    return static_cast<int>(hash % 65279u) + 1;
}

std::string RestorePath(int kind) {
    switch (kind) {
        case savedGameUserFile:
            return currentGamePath;
        case savedGameReplay:
            return platform::ProgramPath("saved games/yrkRestore.yrpl");
        case savedGameNet:
            return platform::ProgramPath("saved games/yrkRestore.ynet");
        default:
            return std::string();
    }
}

// "scenarios/" + the stored name reduced to a bare file name; "" when nothing is left of it.
std::string ScenarioPathOf(const std::string& storedName) {
    const std::optional<std::string> name = platform::BareFileName(storedName);
    return name ? platform::ProgramPath("scenarios/" + *name) : std::string();
}

BattleCounts CountsOf(const ScenarioContents& c) {
    return CountsOfScenario(c.unitList, c.battleGroupList, c.structureList, c.objectiveList.size(),
                            c.mapColumns, c.mapRows);
}

bool RefuseMismatch(WindowServices& window) {
    window.ShowWarningDialog(kScenarioModified);
    return false;
}

bool RefuseDamaged(WindowServices& window, const std::string& path, const std::string& what) {
    window.SetProgressBar(0, false);
    window.ShowWarningDialog("The saved game file " + platform::PathAsWindows1252(path) +
                             " is damaged and cannot be loaded: " + what + ".");
    return false;
}

// Writes the battle in memory as it stands.
void WriteBattleAsItStands(scenario::BinaryWriter& out) {
    WriteSavedGame(out, savedGameStamp,
                   platform::BareFileName(scenarioFileName).value_or(std::string()),
                   savedGameContentStamp);
}

// Writes the battle as a save writes it, with current figures; the battle in memory keeps its
// own.
void WriteBattleAsWritten(scenario::BinaryWriter& out) {
    const std::vector<btlgroups_struct> groups = battleGroupList;
    const std::vector<VPts_struct> objectives = objectiveList;
    const std::array<int, 3> points = victoryPoints;
    BringWrittenFiguresUpToDate();
    WriteBattleAsItStands(out);
    battleGroupList = groups;
    objectiveList = objectives;
    victoryPoints = points;
}

std::vector<std::uint8_t> BattleAsWritten() {
    scenario::BinaryWriter out;
    WriteBattleAsWritten(out);
    return out.bytes();
}

// What a save would write now, the view (its place, zoom, selection and marked hex) left out.
std::uint64_t BattleFingerprint() {
    std::vector<std::uint8_t> bytes;
    if (g_battleAsHandedOver) {
        bytes = *g_battleAsHandedOver;
    } else {
        const std::array<int, 4> view{ViewOrigin, ZoomLevel, SelectedUnit, markedHex};
        ViewOrigin = ZoomLevel = 0;
        SelectedUnit = markedHex = -1;
        bytes = BattleAsWritten();
        ViewOrigin = view[0];
        ZoomLevel = view[1];
        SelectedUnit = view[2];
        markedHex = view[3];
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

// The fingerprint of the battle as its file holds it, after a save or a load.
std::optional<std::uint64_t> g_battleInItsFile;

// Writes the bytes to path through a temporary file; false after the write-failure message.
bool WriteOrReport(const scenario::BinaryWriter& out, const std::string& path) {
    // A file its reader would take apart is not written either.
    if (!out.textFault().empty() || !out.saveTo(path)) {
        GameWindow().ShowPlainMessage(
            "Yarrowick: Could not write file: " + platform::PathAsWindows1252(path) +
            (out.textFault().empty() ? std::string() : "\n" + out.textFault()));
        return false;
    }
    return true;
}

// Whether the saved game carries a content stamp written with its own stamp (not one an older
// program carried along from another battle) that matches the scenario's.
bool SameContent(const SavedGameImage& image, const ScenarioContents& contents) {
    const int content = image.reservedBlock[saved_game_layout::contentStampWord];
    return content != 0 && content == contents.contentStamp &&
           image.reservedBlock[saved_game_layout::contentStampPartnerWord] == image.stamp;
}

// Kind 1: the named scenario and the saved state both read and checked, then both applied. A
// stamp of 0 (older files) leaves the record counts as the only check against the scenario.
bool RestoreUserFile(scenario::BinaryReader& in, SavedGameImage& image, const std::string& path,
                     WindowServices& window) {
    // What the scenario draws as it is laid out again (morale, breaking points) gives way to the
    // saved battle's; drawn from a copy, the battle's next draws stay those of the battle saved.
    const platform::RandomTrialScope reread;
    const std::string scenarioPath = ScenarioPathOf(image.scenarioName);
    ScenarioContents contents;
    if (!ReadBattleScenario(scenarioPath, contents)) {
        return false;
    }
    const bool stamped = image.stamp != 0;
    const bool sameFile = !stamped || image.stamp == contents.stamp;
    if (const SavedGameFault fault = ReadSavedGameBody(in, CountsOf(contents), image)) {
        HideLoadingProgress(window);
        if (!sameFile || (fault.wrongSize && !stamped)) {
            return RefuseMismatch(window);
        }
        return RefuseDamaged(window, path, fault.what);
    }
    if (!sameFile && !SameContent(image, contents)) {
        HideLoadingProgress(window);
        return RefuseMismatch(window);
    }
    CommitBattleScenario(std::move(contents), scenarioPath);
    scenarioFileName = scenarioPath;
    ApplySavedGame(image);
    ComputeZonesOfControl();  // the re-read scenario's zones are those of its first turn
    mapDisplay.zoomBitmapsValid = 0;
    return true;
}

}  // namespace

std::string currentGamePath;
int savedGameStamp = 0;
int savedGameContentStamp = 0;
bool lastRestoreKeptSighting = false;

int ScenarioStamp(const std::vector<std::uint8_t>& bytes) {
    return ScenarioStampLeavingOut(bytes, {});
}

int ScenarioContentStamp(const std::vector<std::uint8_t>& bytes, std::size_t viewWordsAt) {
    return ScenarioStampLeavingOut(bytes, {{kSaveCountAt, 2}, {viewWordsAt, 4}});
}

void BringWrittenFiguresUpToDate() {
    BringGroupFiguresUpToDate();
    ComputeVictoryPoints();
}

void KeepBattleAsHandedOver() {
    g_battleAsHandedOver = BattleAsWritten();
}

void ForgetBattleAsHandedOver() {
    g_battleAsHandedOver.reset();
}

bool IsBattleAsHandedOverKept() {
    return g_battleAsHandedOver.has_value();
}

void MarkBattleInItsFile() {
    g_battleInItsFile = BattleFingerprint();
}

void ForgetBattleInItsFile() {
    g_battleInItsFile.reset();
}

bool IsBattleAsInItsFile() {
    return g_battleInItsFile.has_value() && *g_battleInItsFile == BattleFingerprint();
}

bool SaveGameFile(const std::string& path) {
    scenario::BinaryWriter out;
    WriteBattleAsItStands(out);
    return WriteOrReport(out, path);
}

bool SaveBattleAsHandedOver(const std::string& path) {
    scenario::BinaryWriter out;
    if (g_battleAsHandedOver) {
        out.writeBytes(g_battleAsHandedOver->data(), g_battleAsHandedOver->size());
    } else {
        WriteBattleAsWritten(out);
    }
    return WriteOrReport(out, path);
}

bool RestoreGameFile(int kind) {
    WindowServices& window = GameWindow();
    const std::string path = RestorePath(kind);
    scenario::BinaryReader in;
    if (path.empty() || !in.open(path, largestSavedGameBytes)) {
        window.ShowWarning(kCannotOpen);
        return false;
    }
    SavedGameImage image;
    if (!ReadSavedGameHeader(in, image)) {
        return RefuseDamaged(window, path, "the file is cut short");
    }
    if (kind == savedGameUserFile) {
        if (!RestoreUserFile(in, image, path, window)) {
            return false;
        }
    } else {
        if (const SavedGameFault fault = ReadSavedGameBody(in, CountsOfBattle(), image)) {
            return RefuseDamaged(window, path, fault.what);
        }
        ForgetBattleState();
        ApplySavedGame(image);
    }
    ComputeZonesOfControl();  // the zones follow from the units as restored
    lastRestoreKeptSighting = image.hasSighting;
    if (!image.hasSighting) {
        ClearSpottingFlags();  // found again by line of sight
    }
    return true;
}

void ClearBattleData() {
    ForgetBattleAsHandedOver();
    ForgetBattleInItsFile();
    ForgetBattleState();
    SelectedUnit = -1;
    markedHex = -1;
    mapDisplay.mapLoaded = 0;
    hexList.clear();
    unitList.clear();
    eventList.clear();
    battleGroupList.clear();
    // They name hexes of the map that goes.
    structureList.clear();
    objectiveList.clear();
    RescanLosMarks();
}

}  // namespace yrk
