#pragma once

#include <string_view>

class QDialog;
class QWidget;

namespace cwr {

// The symbol editor's forms by class name (the editor window, its settings, name, image-sheet
// import and resize dialogs), owned by the main form; nullptr for another name.
QDialog* CreateSymbolEditorForm(std::string_view className, QWidget* owner);

}  // namespace cwr
