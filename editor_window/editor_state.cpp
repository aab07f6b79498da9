#include "editor_window/editor_state.h"

#include "editor_window/terrain_placement.h"
#include "scenario/editor_data.h"

#include <utility>

namespace cwr {

int battleActive = EditorStartState{}.battleActive;
int windowClosing = EditorStartState{}.windowClosing;
int firstActivationDone = EditorStartState{}.firstActivationDone;
int scenarioModified = EditorStartState{}.scenarioModified;
int scenarioUntitled = EditorStartState{}.scenarioUntitled;
int editorMode = EditorStartState{}.editorMode;
int battleDialogMode = EditorStartState{}.battleDialogMode;
int popupHex = EditorStartState{}.popupHex;
int popupUnit = EditorStartState{}.popupUnit;
int unitEditHex = EditorStartState{}.unitEditHex;
int CurrentTerrainSymbol = EditorStartState{}.CurrentTerrainSymbol;
std::vector<std::string> systemFontNames;

int showMapText = EditorStartState{}.showMapText;
int showMapGrid = EditorStartState{}.showMapGrid;
int showElevation = EditorStartState{}.showElevation;
int showUnits = EditorStartState{}.showUnits;
int showObjectiveMarker = EditorStartState{}.showObjectiveMarker;
int showReinforcementMarkers = EditorStartState{}.showReinforcementMarkers;
int unitDisplayStyle = EditorStartState{}.unitDisplayStyle;
int exportingMapImage = EditorStartState{}.exportingMapImage;

int mousePosX = EditorStartState{}.mousePosX;
int mousePosY = EditorStartState{}.mousePosY;
int viewColumn = EditorStartState{}.viewColumn;
int viewRow = EditorStartState{}.viewRow;

std::array<int, 13> mapMarkerWords{0, 17, 7, 18, 19, 20, 30, 29, 28, 122, 123, 129, 130};

EditorPictures editorPictures;
platform::Raster offscreenMapBitmap;

namespace {

std::function<void()>& ModifiedListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void StartEditorState() {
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
    scenarioModified = modified;
    if (ModifiedListener()) {
        ModifiedListener()();
    }
}

void SetScenarioModifiedListener(std::function<void()> listener) {
    ModifiedListener() = std::move(listener);
}

void UpdateViewRowCol() {
    if (mapColumns <= 0) {
        viewColumn = 0;
        viewRow = 0;
        return;
    }
    viewColumn = ViewOrigin % mapColumns;
    viewRow = ViewOrigin / mapColumns;
}

}  // namespace cwr
