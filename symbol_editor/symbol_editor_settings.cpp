/*
 * Holds the single settings object that the symbol editor's windows share.
 */
#include "symbol_editor/symbol_editor_settings.h"

namespace cwr {

SymbolEditorSettings symbolEditorSettings;

}  // namespace cwr
