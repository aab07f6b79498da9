#include "symbol_editor/symbol_editor_state.h"

#include "scenario/editor_data.h"

namespace cwr {

int editSet = 1;
int editSymbol = 0;
int editZoom = 0;
int developerMode = 0;

bool MapLoaded() {
    return !hexList.empty();
}

}  // namespace cwr
