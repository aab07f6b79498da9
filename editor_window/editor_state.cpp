#include "editor_window/editor_state.h"

#include "scenario/editor_data.h"

#include <utility>

namespace cwr {

namespace {

// The window's state as the program starts: no battle, nothing being edited, every layer of the
// map shown, units drawn as counters, the pointer off the map.
struct StartState {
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
};

}  // namespace

int battleActive = StartState{}.battleActive;
int windowClosing = StartState{}.windowClosing;
int firstActivationDone = StartState{}.firstActivationDone;
int scenarioModified = StartState{}.scenarioModified;
int scenarioUntitled = StartState{}.scenarioUntitled;
int editorMode = StartState{}.editorMode;
int battleDialogMode = StartState{}.battleDialogMode;
int popupHex = StartState{}.popupHex;
int popupUnit = StartState{}.popupUnit;
int unitEditHex = StartState{}.unitEditHex;
int CurrentTerrainSymbol = StartState{}.CurrentTerrainSymbol;
std::vector<std::string> systemFontNames;

int showMapText = StartState{}.showMapText;
int showMapGrid = StartState{}.showMapGrid;
int showElevation = StartState{}.showElevation;
int showUnits = StartState{}.showUnits;
int showObjectiveMarker = StartState{}.showObjectiveMarker;
int showReinforcementMarkers = StartState{}.showReinforcementMarkers;
int unitDisplayStyle = StartState{}.unitDisplayStyle;
int exportingMapImage = StartState{}.exportingMapImage;

int mousePosX = StartState{}.mousePosX;
int mousePosY = StartState{}.mousePosY;
int viewColumn = StartState{}.viewColumn;
int viewRow = StartState{}.viewRow;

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
    const StartState start;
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
