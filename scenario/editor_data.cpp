/*
 * Holds the one open battle and the editor state around it. The names that follow currentBattle
 * are references bound for good to its members, so battleName and currentBattle.battleName are the
 * same storage. A battle is replaced by assigning to currentBattle, which keeps these references
 * valid, but not pointers or references to elements of its lists.
 */
#include "scenario/editor_data.h"

#include <algorithm>

namespace cwr {

EditorBattle currentBattle;

std::string& battleName = currentBattle.battleName;
std::string& battleIcon = currentBattle.battleIcon;
int& maxTurns = currentBattle.maxTurns;
int& initiativeSide = currentBattle.initiativeSide;
int& weatherCode = currentBattle.weatherCode;
std::array<int, 2>& breakPoint = currentBattle.breakPoint;
std::array<int, 2>& leaderReplacement = currentBattle.leaderReplacement;
std::array<std::string, 2>& factionName = currentBattle.factionName;
std::array<int, 2>& factionColourIndex = currentBattle.factionColourIndex;
int& saveCount = currentBattle.saveCount;
int& ZoomLevel = currentBattle.ZoomLevel;
int& ViewOrigin = currentBattle.ViewOrigin;
std::string& spareString = currentBattle.spareString;
int& mapColumns = currentBattle.mapColumns;
int& mapRows = currentBattle.mapRows;
int& hexCount = currentBattle.hexCount;
std::array<std::string, historyLineCount>& historyText = currentBattle.historyText;
std::string& terrainSetName = currentBattle.terrainSetName;
std::string& unitSetName = currentBattle.unitSetName;
std::array<int, markerSymbolTableSize>& MarkerSymbolTable = currentBattle.MarkerSymbolTable;

std::vector<unit_struct>& unitList = currentBattle.unitList;
std::vector<btlgroups_struct>& battleGroupList = currentBattle.battleGroupList;
std::vector<base_struct>& structureList = currentBattle.structureList;
std::vector<VPts_struct>& objectiveList = currentBattle.objectiveList;
std::vector<mapText_struct>& mapTextList = currentBattle.mapTextList;
std::vector<scenario::tecdefs_struct>& terrainDefList = currentBattle.terrainDefList;
std::vector<hextype_struct>& hexList = currentBattle.hexList;

std::string scenarioPath;
std::string programFolder;
// Before that call it is 0, the index of the first hex, and not the no-selection value -1.
int selectedHex;  // put by StartEditorData
std::vector<unit_struct> unitClipboard;
std::vector<unit_struct> presetList;

void StartEditorData() {
    constexpr int noHex = -1;
    // The member defaults give a 32 by 18 map size with hexCount 0, so code can divide by
    // mapColumns even while there are no hexes. programFolder keeps its value through this
    // function.
    currentBattle = EditorBattle();
    scenarioPath.clear();
    selectedHex = noHex;
    unitClipboard.clear();
    presetList.clear();
}

void SetHistoryLine(EditorBattle& battle, int line, std::string_view text) {
    battle.historyText.at(static_cast<std::size_t>(line)) =
        std::string(text.substr(0, std::min<std::size_t>(text.size(), historyLineLength)));
}

void SetHistoryLine(int line, std::string_view text) {
    SetHistoryLine(currentBattle, line, text);
}

}  // namespace cwr
