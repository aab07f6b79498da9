#pragma once

#include "platform/core/raster.h"

#include <functional>

namespace cwr {

// A cell length changed by step pixels, then kept within 5..120.
int ComputeResizedLength(bool increase, int step, int length);

// Whether a terrain symbol fills its hex: false for cells that are not clipped (cellShape 3 or
// more) and while no outline has been built; otherwise the first point of every segment of the
// outline of a cell of the bitmap's size is a pixel that is not pure black.
bool IsFullHexSymbol(const platform::Raster& bitmap);

// Reported while a level is rebuilt: symbols done so far and the total.
using ResizeProgress = std::function<void(int done, int total)>;

// False when resizing the level would make its sheet larger than a set loads at.
bool ResizedLevelLoads(bool increase, int step, int level, int kind);

// Scales every symbol of one zoom level of the set (1 terrain, 2 unit) into cells larger or
// smaller by step pixels, rebuilds the level's sheet with the new cells, 50 to a row, and
// rewrites the cells. Terrain cells that filled their hex are cleaned to the new outline, and the
// hex masks and cell metrics are rebuilt. Nothing happens for another kind, a step of 0 or less,
// a level outside 0..2 or an empty set; a sheet that would not load throws std::length_error
// before anything changes. Writes no file.
void ResizeSymbolLevel(bool increase, int step, int level, int kind,
                       const ResizeProgress& progress = {});

}  // namespace cwr
