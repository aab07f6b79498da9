#pragma once

#include "display/counter_images.h"
#include "platform/core/raster.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace cwr {

// Editor-wide flags of the main window.
extern int battleActive;
extern int windowClosing;
extern int firstActivationDone;
extern int scenarioModified;
extern int scenarioUntitled;
// The one road by which scenarioModified changes: it sets or clears the flag and tells the
// listener (the main window, whose title marks a battle with unsaved changes).
void SetScenarioModified(int modified);
// The listener SetScenarioModified tells; an empty one for none.
void SetScenarioModifiedListener(std::function<void()> listener);
// Click mode of the map (0 none; 1 and 2 terrain placement).
extern int editorMode;
extern int battleDialogMode;
extern int popupHex;
// The unit on the hex of the last mouse press on the map (-1 none).
extern int popupUnit;
extern int unitEditHex;
// The terrain palette's chosen symbol.
extern int CurrentTerrainSymbol;
// Installed screen font names, filled once at window creation.
extern std::vector<std::string> systemFontNames;

// Display switches of the map view.
extern int showMapText;
extern int showMapGrid;
extern int showElevation;
extern int showUnits;
extern int showObjectiveMarker;
extern int showReinforcementMarkers;
// 1 board game counters, 0 miniatures.
extern int unitDisplayStyle;
// Set while the whole map is rendered for the map image export.
extern int exportingMapImage;

// Last pointer position over the map, -1 after it left.
extern int mousePosX;
extern int mousePosY;
// Column and row of ViewOrigin after UpdateViewRowCol.
extern int viewColumn;
extern int viewRow;

// The window's state as the program starts: no battle, nothing being edited, every layer of the
// map shown, units drawn as counters, the pointer off the map, the palette placing by Cycle.
struct EditorStartState {
    int battleActive = 0;
    int windowClosing = 0;
    int firstActivationDone = 0;
    int scenarioModified = 0;
    int scenarioUntitled = 0;
    int editorMode = 0;
    int battleDialogMode = 0;
    int popupHex = -1;
    int popupUnit = -1;
    int unitEditHex = -1;
    int CurrentTerrainSymbol = 0;
    int showMapText = 1;
    int showMapGrid = 1;
    int showElevation = 1;
    int showUnits = 1;
    int showObjectiveMarker = 1;
    int showReinforcementMarkers = 1;
    int unitDisplayStyle = 1;
    int exportingMapImage = 0;
    int mousePosX = -1;
    int mousePosY = -1;
    int viewColumn = 0;
    int viewRow = 0;
    int terrainPlaceMode = 1;
};
// Puts the flags, modes, display switches and pointer above, and terrainPlaceMode, as the program
// starts them.
void StartEditorState();

// Map-marker words 1..12 of the default marker symbols (word 1 the selection marker, 2 the grid).
extern std::array<int, 13> mapMarkerWords;

// Pictures the map view draws with.
struct EditorPictures {
    platform::Raster paletteBitmap;
    platform::Raster parchment;
    platform::Raster idlePicture;
    // Leader, group and second group indicator, with their black-transparent masks.
    std::array<platform::Raster, 3> indicators;
    std::array<platform::Mask, 3> indicatorMasks;
    display::CounterImages counterImages;
};
extern EditorPictures editorPictures;
// The buffer the map view renders the visible block into.
extern platform::Raster offscreenMapBitmap;

// viewColumn and viewRow from ViewOrigin.
void UpdateViewRowCol();

}  // namespace cwr
