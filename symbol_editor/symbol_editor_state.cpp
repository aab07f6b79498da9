#include "symbol_editor/symbol_editor_state.h"

#include "scenario/editor_data.h"
#include "symbol_editor/symbol_editor_settings.h"

namespace cwr {
namespace {

// What the symbol editor opens on when the program starts: the terrain set, from its first
// symbol, at the first zoom level.
struct StartState {
    int set = 1;
    int symbol = 0;
    int zoom = 0;
};

}  // namespace

// Put by StartSymbolEditorState, which the editor's main window runs as it is built.
int editSet;
int editSymbol;
int editZoom;
int developerMode = 0;

void StartSymbolEditorState() {
    const StartState start;
    editSet = start.set;
    editSymbol = start.symbol;
    editZoom = start.zoom;
    symbolEditorSettings = SymbolEditorSettings{};
}

bool MapLoaded() {
    return !hexList.empty();
}

}  // namespace cwr
