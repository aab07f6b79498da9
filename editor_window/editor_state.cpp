#include "editor_window/editor_state.h"

#include "scenario/editor_data.h"

#include <utility>

namespace cwr {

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
std::vector<std::string> systemFontNames;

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

std::array<int, 13> mapMarkerWords{0, 17, 7, 18, 19, 20, 30, 29, 28, 122, 123, 129, 130};

EditorPictures editorPictures;
platform::Raster offscreenMapBitmap;

namespace {

std::function<void()>& ModifiedListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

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
