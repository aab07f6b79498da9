/*
 * Menu handlers that change the map's terrain. The plain edits share one order: change the hexes,
 * call BattleModified, then redraw so that the window shows the result. Swapping the terrain set
 * takes a longer path, with a file choice, a trial reload and a way back if the reload fails.
 */
#include "editor_window/main_form.h"
#include "editor_window/editor_state.h"
#include "editor_window/message_box.h"
#include "editor_window/terrain_placement.h"
#include "platform/core/paths.h"
#include "scenario/binary_io.h"
#include "scenario/editor_data.h"
#include "scenario/file_dialogs.h"
#include "scenario/symbol_sets.h"

namespace cwr {

void TMainForm::PopSecondaryTerrain1Click() {
    RemoveTopTerrainLayer(popupHex);
    BattleModified();
    RedrawMap();
}

void TMainForm::PushSecondaryTerrain1Click() {
    PushTerrainLayers(popupHex);
    BattleModified();
    RedrawMap();
}

void TMainForm::MM_AddBorderClick() {
    AddMapBorder();
    BattleModified();
    RedrawMap();
}

void TMainForm::MM_RndGrassClick() {
    PlaceRandomGrass();
    BattleModified();
    RedrawMap();
}

void TMainForm::MM_RndPrimeClick() {
    RandomizePrimaryTerrain();
    BattleModified();
    RedrawMap();
}

void TMainForm::MM_SwapTerSetClick() {
    AskSaveSymbolEdits();
    std::string path = RunOpenFileDialog(10);
    // An empty path means that no file was chosen, so the handler leaves before terrainSetName is
    // touched.
    if (path.empty() || scenario::FileExistsForRead(path) == 0) {
        return;
    }
    const std::optional<std::string> file = ChosenSetName(path, "Change Terrain Set");
    if (!file) {
        return;
    }
    // ReloadSymbolSet receives no name, so the global has to be set before the call. The old name
    // is kept to put back on failure.
    const std::string previous = terrainSetName;
    terrainSetName = platform::BareFileStem(*file);
    if (!ReloadSymbolSet(1)) {
        // The battle keeps the set it can be opened with.
        terrainSetName = previous;
        ShowMessageBox(this, "Change Terrain Set",
                       "The terrain set '" + platform::BareFileStem(*file) +
                           "' could not be read; the battle keeps its terrain set.",
                       1);
        return;
    }
    // Reached after a successful reload, so both notifications see the new name.
    TerrainSetReplaced();
    SymbolSetsReplaced();
}

}  // namespace cwr
