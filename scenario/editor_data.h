#pragma once

#include "scenario/terrain_effects.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cwr {

// One unit of the editor's battle; also a clipboard entry and a preset.
struct unit_struct {
    std::string name;
    int symbolIndex = 0;
    int activationTurn = 0;
    int side = 0;
    int hexIndex = 0;
    int facing = 0;
    int unitType = 0;
    int troopClass = 0;
    int strength = 0;
    int morale = 0;
    int combatWeapon = 0;
    int missileWeapon = 0;
    int missileAmmo = 0;
    int armour = 0;
    int shield = 0;
    int actionPoints = 0;
    int isGroupLeader = 0;
    int commandRange = 0;
    int commandRating = 0;
    int victoryValue = 0;
    int battleGroup = 0;
    int supplyLevel = 0;
    int missileProtection = 0;
    int ferociousAttack = 0;
    int startsDisrupted = 0;
    // Horse armour; edited and copied, never written to the scenario file.
    int barding = 0;
    int personalitySymbol = 0;
    // Presets only.
    std::string nation;
    std::string description;

    bool operator==(const unit_struct&) const = default;
};

// A battle group.
struct btlgroups_struct {
    std::string name;
    int side = 0;
    int breakPoint = 0;
    int disposition = 0;
    int releaseMorale = 0;
    int releaseProximity = 0;
    // Wanted formation per arm: infantry, cavalry, missile, artillery, then five unused.
    std::array<int, 9> formation{};
    int disorganized = 0;
    int randomizeStrengths = 0;
    std::string iconFile;

    bool operator==(const btlgroups_struct&) const = default;
};

// A structure (supply base, building).
struct base_struct {
    std::string name;
    int symbolIndex = 0;
    int side = 0;
    // Kept as read from the file and written back.
    int reserved1 = 0;
    int supplyLevel = 0;
    // Kept as read from the file and written back; 0 in new structures.
    int reserved2 = 0;
    int hexIndex = 0;
    int moveCost = 0;
    int elevation = 0;
    int defenceModifier = 0;

    bool operator==(const base_struct&) const = default;
};

// A victory objective; objective 0 is the battle's terrain objective.
struct VPts_struct {
    int hexIndex = 0;
    std::string name;
    int markerSymbol = 0;
    int points = 0;

    bool operator==(const VPts_struct&) const = default;
};

// A text drawn on the map.
struct mapText_struct {
    int hexIndex = 0;
    std::string text;
    std::string fontName;
    int colour = 0;
    std::array<std::uint8_t, 3> fontSize{};
    std::array<std::uint8_t, 3> levelFlags{};
    // 0x10 bold, 0x20 italic, 0x40 underline.
    std::uint8_t style = 0;

    bool operator==(const mapText_struct&) const = default;
};

// One hex of the map; index = column + row * mapColumns.
struct hextype_struct {
    int baseTerrain = 0;
    std::array<int, 6> overlay{};
    int unitIndex = 0;
    int structureIndex = 0;
    int mapTextIndex = 0;
    int objectiveIndex = 0;
    int reinforcementMarker = 0;
    int caltropsSymbol = 0;
    int stakesSymbol = 0;
    // Display mark of the map view; never stored.
    int commandHighlight = 0;

    bool operator==(const hextype_struct&) const = default;
};

inline constexpr int historyLineCount = 100;
inline constexpr int historyLineLength = 99;
inline constexpr int markerSymbolTableSize = 25;

// A marker table with every entry unset.
constexpr std::array<int, markerSymbolTableSize> UnsetMarkerTable() {
    std::array<int, markerSymbolTableSize> table{};
    for (int& entry : table) {
        entry = -1;
    }
    return table;
}

// The battle being edited: header values and lists. A scenario is read into a second one and
// committed only when the whole file is good.
struct EditorBattle {
    std::string battleName;
    std::string battleIcon;
    int maxTurns = 30;
    int initiativeSide = 0;
    int weatherCode = 0;
    // Per-side values: West at [0], East at [1].
    std::array<int, 2> breakPoint{};
    std::array<int, 2> leaderReplacement{};
    std::array<std::string, 2> factionName;
    std::array<int, 2> factionColourIndex{};
    int saveCount = 0;
    int ZoomLevel = 0;
    int ViewOrigin = 0;
    std::string spareString;
    int mapColumns = 32;
    int mapRows = 18;
    int hexCount = 0;
    // 100 lines of at most 99 characters.
    std::array<std::string, historyLineCount> historyText;
    std::string terrainSetName;
    std::string unitSetName;
    // Marker symbols by kind, -1 unset: [5] West and [6] East reinforcements, [7] objective
    // default.
    std::array<int, markerSymbolTableSize> MarkerSymbolTable = UnsetMarkerTable();

    std::vector<unit_struct> unitList;
    std::vector<btlgroups_struct> battleGroupList;
    std::vector<base_struct> structureList;
    std::vector<VPts_struct> objectiveList;
    std::vector<mapText_struct> mapTextList;
    std::vector<scenario::tecdefs_struct> terrainDefList;
    std::vector<hextype_struct> hexList;
    // terrainDefList holds entries kept from another terrain set's chart across a change of the
    // battle's set: no chart is written from them unasked. Not stored in the file.
    bool entriesOfAnotherSet = false;
};

// The open battle; the header and list names below refer into it.
extern EditorBattle currentBattle;

extern std::string& battleName;
extern std::string& battleIcon;
extern int& maxTurns;
extern int& initiativeSide;
extern int& weatherCode;
extern std::array<int, 2>& breakPoint;
extern std::array<int, 2>& leaderReplacement;
extern std::array<std::string, 2>& factionName;
extern std::array<int, 2>& factionColourIndex;
extern int& saveCount;
extern int& ZoomLevel;
extern int& ViewOrigin;
extern std::string& spareString;
extern int& mapColumns;
extern int& mapRows;
extern int& hexCount;
// Write lines through SetHistoryLine.
extern std::array<std::string, historyLineCount>& historyText;
extern std::string& terrainSetName;
extern std::string& unitSetName;
extern std::array<int, markerSymbolTableSize>& MarkerSymbolTable;

extern std::vector<unit_struct>& unitList;
extern std::vector<btlgroups_struct>& battleGroupList;
extern std::vector<base_struct>& structureList;
extern std::vector<VPts_struct>& objectiveList;
extern std::vector<mapText_struct>& mapTextList;
extern std::vector<scenario::tecdefs_struct>& terrainDefList;
extern std::vector<hextype_struct>& hexList;

// Editor state outside the battle.
extern std::string scenarioPath;
// Folder of the editor program; data paths are resolved with platform::ProgramPath.
extern std::string programFolder;
extern int selectedHex;
// Empty, or the one unit last copied.
extern std::vector<unit_struct> unitClipboard;
// Presets of the loaded unit set.
extern std::vector<unit_struct> presetList;
// Puts the battle, its path, the selected hex, the clipboard and the presets as the program
// starts them: no battle, no hex selected.
void StartEditorData();

// Stores a history line cut to 99 characters.
void SetHistoryLine(int line, std::string_view text);
// The same on a battle being built.
void SetHistoryLine(EditorBattle& battle, int line, std::string_view text);

}  // namespace cwr
