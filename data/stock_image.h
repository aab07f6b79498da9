#pragma once

#include "platform/core/raster.h"

#include <string>
#include <vector>

namespace stock {

// A picture and where it goes, relative to the program folder ('/' separators).
struct StockImage {
    std::string path;
    platform::Raster picture;
};

// The counter boxes and bases with their masks, indicators, parchment, frame corners, splash
// pictures, the symbol editor's palette and the blank personality picture ("sys images/").
std::vector<StockImage> DrawSystemImages();

// Battle icons, battle-group banners and equipment pictures ("icons/").
std::vector<StockImage> DrawIcons();

// The cursors ("sys images/"), on black, which is transparent.
std::vector<StockImage> DrawCursors();

// The hot-spot list "sys images/cursors.lst": per cursor its file name, a tab, x, a tab, y.
std::string CursorHotSpotList();

}  // namespace stock
