#pragma once

#include <QIcon>

namespace cwr {

// The pictures of the main window's tool-bar buttons.
enum class ToolPicture {
    Open,
    Save,
    SymbolEditor,
    Settings,
    Stats,
    Terrain,
    Text,
    Units,
    ClearMode,
    Grid,
    ZoomIn,
    ZoomOut
};

// Side of the square tool-bar pictures, in pixels.
inline constexpr int toolPictureSize = 28;

// The button's picture drawn in colour with dark outlines, and its greyed look for a disabled
// button.
QIcon ToolBarIcon(ToolPicture picture);

}  // namespace cwr
