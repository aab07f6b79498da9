/*
 * Holds the shared state of the editor's windows: flags, click modes, display switches, pointer
 * and view position, and the pictures the map is drawn with. StartEditorState gives the flags and
 * positions their start values and must run before anything reads them, since some start at -1 or
 * 1 and not at the zero of a plain global. Changes to scenarioModified go through a setter that
 * tells one listener.
 */
#include "editor_window/editor_state.h"

#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"

#include <utility>

namespace cwr {

// Each put by StartEditorState, which the main window runs as it is built.
int battleActive;
int windowClosing;
int firstActivationDone;
int scenarioModified;
int scenarioUntitled;
int editorMode;
int battleDialogMode;
int popupHex;
int popupUnit;
int unitEditHex;
int CurrentTerrainSymbol;
std::vector<std::string> systemFontNames;

int showMapText;
int showMapGrid;
int showElevation;
int showUnits;
int showObjectiveMarker;
int showReinforcementMarkers;
int unitDisplayStyle;
int exportingMapImage;

int mousePosX;
int mousePosY;
int viewColumn;
int viewRow;

// Element 0 only fills the place, so that a word's number is its index: word 1 is 17 and word 12
// is 130.
std::array<int, 13> mapMarkerWords{0, 17, 7, 18, 19, 20, 30, 29, 28, 122, 123, 129, 130};

EditorPictures editorPictures;
platform::Raster offscreenMapBitmap;

namespace {

std::function<void()>& ModifiedListener() {
    // Made on first use and kept until the program ends, so it exists whichever caller comes
    // first. Empty until a listener is set.
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void StartEditorState() {
    // The start values stand only in the struct's initialisers. A new flag needs both a member
    // there and an assignment here, or it keeps its old value when a main window is built again.
    const EditorStartState start;
    battleActive = start.battleActive;
    windowClosing = start.windowClosing;
    firstActivationDone = start.firstActivationDone;
    scenarioModified = start.scenarioModified;
    scenarioUntitled = start.scenarioUntitled;
    editorMode = start.editorMode;
    battleDialogMode = start.battleDialogMode;
    popupHex = start.popupHex;
    popupUnit = start.popupUnit;
    unitEditHex = start.unitEditHex;
    CurrentTerrainSymbol = start.CurrentTerrainSymbol;
    showMapText = start.showMapText;
    showMapGrid = start.showMapGrid;
    showElevation = start.showElevation;
    showUnits = start.showUnits;
    showObjectiveMarker = start.showObjectiveMarker;
    showReinforcementMarkers = start.showReinforcementMarkers;
    unitDisplayStyle = start.unitDisplayStyle;
    exportingMapImage = start.exportingMapImage;
    mousePosX = start.mousePosX;
    mousePosY = start.mousePosY;
    viewColumn = start.viewColumn;
    viewRow = start.viewRow;
    terrainPlaceMode = start.terrainPlaceMode;
}

void SetScenarioModified(int modified) {
    // The flag changes before the listener runs, so the listener reads the new value. It is told
    // even when the value stays the same.
    scenarioModified = modified;
    if (ModifiedListener()) {
        ModifiedListener()();
    }
}

void SetScenarioModifiedListener(std::function<void()> listener) {
    ModifiedListener() = std::move(listener);
}

void UpdateViewRowCol() {
    // Without a map there are no columns to divide by.
    if (mapColumns <= 0) {
        viewColumn = 0;
        viewRow = 0;
        return;
    }
    // ViewOrigin counts hexes row by row: with 30 columns, 65 gives column 5 and row 2.
    viewColumn = ViewOrigin % mapColumns;
    viewRow = ViewOrigin / mapColumns;
}

}  // namespace cwr
