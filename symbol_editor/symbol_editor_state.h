#pragma once

#include "platform/core/raster.h"

#include <string>

class QDialog;

namespace cwr {

// Click modes the main window is in while the symbol editor edits a set.
inline constexpr int emTerrainSymbolEdit = 1001;
inline constexpr int emUnitSymbolEdit = 1002;

// The set being edited (1 terrain, 2 unit), the open symbol (-1 none) and the zoom level shown.
extern int editSet;
extern int editSymbol;
extern int editZoom;
// Puts the set, symbol and zoom the symbol editor opens on, and its settings, as the program
// starts them.
void StartSymbolEditorState();
// The editor's developer mode: 0 at start and changed by nothing; the "Utilities" menu shows
// only when it is set.
extern int developerMode;

// Whether the editor has a battle's map loaded.
bool MapLoaded();

// What the symbol editor needs of the editor's main window; the main window implements it,
// tests fake it.
class SymbolEditorHost {
public:
    virtual ~SymbolEditorHost() = default;
    virtual int editorMode() const = 0;
    virtual void setEditorMode(int mode) = 0;
    virtual int currentTerrainSymbol() const = 0;
    virtual void setCurrentTerrainSymbol(int symbol) = 0;
    virtual void redrawMap() = 0;
    // The terrain set was replaced under the open battle: whatever indexes it follows.
    virtual void terrainSetReplaced() { redrawMap(); }
    // The palette (one pixel per palette cell) and the picture shown while no set has symbols.
    virtual const platform::Raster& paletteBitmap() const = 0;
    virtual const platform::Raster& idlePicture() const = 0;
    // A form created at start-up, by class name; nullptr when there is none.
    virtual QDialog* form(const std::string& className) const = 0;
};

}  // namespace cwr
