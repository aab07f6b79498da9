#pragma once

#include "platform/core/raster.h"

#include <array>

namespace cwr {

// The white of the sheets' masks and of a new symbol.
inline constexpr platform::Colour sheetWhite = 0x00FFFFFF;

// The symbol being edited, one cell-sized bitmap per zoom level; transparent pixels are held in
// transparentDisplayColour, and opaque pixels of that colour carry opaqueShownTag in the unused
// high byte (the view ignores it), so transparency stays apart from colour while editing.
extern std::array<platform::Raster, 3> workingBuffers;
inline constexpr platform::Colour opaqueShownTag = 0x01000000;

// Per zoom level, terrain symbol 0's cell: white inside the cell outline and on it, black outside.
extern std::array<platform::Raster, 3> hexMasks;

// The segments of the last BuildSymbolOutline, each x1, y1, x2, y2 in cell pixels.
struct OutlineSegments {
    int count = 0;
    std::array<std::array<int, 4>, 12> segments{};
};
extern OutlineSegments outlineSegments;

// Replaces the slot by an all-black width x height bitmap. The format (1 monochrome, 8 eight
// bits, else 24 bits) is the depth the bitmap stands for; every depth is held as a 32-bit raster.
void NewWorkBitmap(platform::Raster& slot, int width, int height, int format);

void FlipBitmapVertical(platform::Raster& bitmap);
void MirrorBitmapHorizontal(platform::Raster& bitmap);
// Pure black becomes white, every other pixel pure black.
void InvertMonoBitmap(platform::Raster& bitmap);
// Pure black becomes 0x000001 so that it stays opaque.
void LiftPureBlack(platform::Raster& bitmap);
// Pixels of exactly the colour become pure black (transparent).
void MakeColourTransparent(platform::Raster& bitmap, platform::Colour colour);

// Fills outlineSegments with the outline of a width x height cell of the shape.
void BuildSymbolOutline(int width, int height, int shape);
// White over (0,0)-(width,height), the outline in black, then the white area around the centre
// flooded with black: black inside and on the outline, white outside.
void DrawOutlineMask(int width, int height, int shape, platform::Raster& bitmap);
// Rebuilds hex masks 0..count-1 from terrain symbol 0's cell sizes and the terrain cellShape.
void BuildHexMasks(int count);
// Builds the hex masks when they are missing or were made for another cell size or shape.
void EnsureHexMasks();

// Fills the working buffers with the symbol's three cells; unless raw, converts them for editing
// (black to transparentDisplayColour, hex-celled terrain clipped to the outline).
void LoadSymbolIntoBuffers(int kind, int symbol, bool raw);
// Over the three buffers: 1 black to the display colour (and opaque pixels of that colour
// tagged), 2 the display colour to black (tagged pixels back to the plain colour), 3 the colour
// of buffer 0's pixel (0,0) to the display colour, 4 the given colour to the display colour.
// Modes 1 and 2 undo each other; mode 1 is for buffers fresh from the sheets.
void SwapTransparentColour(int mode, platform::Colour colour);
// The display colour changed from before to after: transparent pixels take the new colour, and
// opaque pixels of either colour keep their colour and stay opaque.
void ChangeShownTransparency(platform::Colour before, platform::Colour after);
// Clears the bitmap outside the hex mask's white and keeps the tag inside it.
void KeepInsideHexMask(platform::Raster& bitmap, const platform::Raster& mask);
// Mode 1 of SwapTransparentColour, then hex-celled terrain buffers clipped to the outline.
void ApplyHexMaskToBuffers(int kind, int symbol);
// Copies each buffer into the symbol's cell at its zoom level and rebuilds the sheet masks.
void StoreBuffersInSheets(int kind, int symbol);
// The copy alone, for callers that store many symbols and build the masks once.
void CopyBuffersToSheets(int kind, int symbol);

}  // namespace cwr
