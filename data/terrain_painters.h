#pragma once

#include "data/canvas.h"
#include "data/hex_cell.h"
#include "data/terrain_catalogue.h"

namespace stock {

// Draws one terrain symbol into its cell (the canvas covers exactly the cell) and clips it to
// the hexagon.
void PaintTerrainSymbol(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def);

// The painters by family; each draws without clipping.
bool PaintGround(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def);
bool PaintOverlay(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def);
bool PaintFeature(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def);
bool PaintMark(Canvas& canvas, const HexCell& cell, const TerrainSymbolDef& def);

// Shared pieces of pictures.
void PaintTree(Canvas& canvas, double x, double y, double r, const Ramp& crown, Colour trunk);
void PaintRock(Canvas& canvas, double x, double y, double r, int seed, const Ramp& stone);
void PaintHouse(Canvas& canvas, double x, double y, double w, double h, Colour wall, Colour roof,
                Colour roofShade);
// Scatter positions inside the hexagon: count points at least spacing apart, deterministic by
// seed, kept margin pixels from the outline.
std::vector<Point> ScatterInHex(const HexCell& cell, int count, double spacing, double margin,
                                int seed);

}  // namespace stock
