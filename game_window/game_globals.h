#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace yrk {

// The scenarios folder below the program folder, ending in '/'.
extern std::string scenariosFolder;
// 1 once the main window is closing: drawing and resizing return at once.
extern int windowClosing;
// 0 in the program; 2 is the fast mode of the tests, in which DelayMs returns at once.
extern int developerMode;
// 1 while a unit's move or charge started from the map is carried out.
extern std::uint8_t orderInProgress;

// The hex of the last right click on the map (the popup item acts on it), -1 none.
extern int popupHex;

// The window's flags as the program starts: not closing, not in the tests' fast mode, no order
// under way, no popup hex, the first battle of the New Battle list chosen, no untitled battle.
struct WindowStartState {
    int windowClosing = 0;
    int developerMode = 0;
    std::uint8_t orderInProgress = 0;
    int popupHex = -1;
    int selectedBattleIndex = 0;
    int battleUntitled = 0;
};
// Puts those flags (developerMode, selectedBattleIndex and battleUntitled among them) as the
// program starts them.
void StartWindowFlags();

// The map-marker words 1..12 of the session (index 0 unused): 1 the selection marker, 2 the
// grid symbol, 4 the move-range symbol.
extern std::array<int, 13> mapMarkerWords;
inline int selectionMarkerSymbol() {
    return mapMarkerWords[1];
}
inline int gridSymbol() {
    return mapMarkerWords[2];
}
inline int moveRangeSymbol() {
    return mapMarkerWords[4];
}

}  // namespace yrk
