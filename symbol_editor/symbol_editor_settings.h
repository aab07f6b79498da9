#pragma once

#include "platform/core/raster.h"

namespace cwr {

// The symbol editor's settings, kept in memory for the run of the program.
struct SymbolEditorSettings {
    // Colour in which transparent (pure black) pixels are shown and painted while editing.
    platform::Colour transparentDisplayColour = 0x00FF00;
    bool drawGridOverlay = true;
    int penWidth = 1;
    int penStyleIndex = 0;
    int brushStyleIndex = 0;
    int airBrushSize = 4;
    int airBrushFlow = 4;
};

extern SymbolEditorSettings symbolEditorSettings;

}  // namespace cwr
