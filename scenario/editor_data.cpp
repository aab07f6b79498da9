#include "scenario/editor_data.h"

#include <algorithm>

namespace cwr {

std::string battleName;
std::string battleIcon;
int maxTurns = 30;
int initiativeSide = 0;
int weatherCode = 0;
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
std::array<std::string, historyLineCount> historyText;
std::string terrainSetName;
std::string unitSetName;
std::string scenarioPath;
std::string programFolder;
int selectedHex = -1;
std::array<int, markerSymbolTableSize> MarkerSymbolTable = [] {
    std::array<int, markerSymbolTableSize> table{};
    table.fill(-1);
    return table;
}();

std::vector<unit_struct> unitList;
std::vector<btlgroups_struct> battleGroupList;
std::vector<base_struct> structureList;
std::vector<VPts_struct> objectiveList;
std::vector<mapText_struct> mapTextList;
std::vector<scenario::tecdefs_struct> terrainDefList;
std::vector<hextype_struct> hexList;
std::vector<unit_struct> unitClipboard;
std::vector<unit_struct> presetList;

void SetHistoryLine(int line, std::string_view text) {
    historyText.at(static_cast<std::size_t>(line)) =
        std::string(text.substr(0, std::min<std::size_t>(text.size(), historyLineLength)));
}

}  // namespace cwr
