#pragma once

#include "platform/core/raster.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The two-letter codes of the colour styles 0..7 in the counter image file names.
inline constexpr std::array<std::string_view, 8> colourStyleCodes{"BK", "WT", "BL", "RD",
                                                                  "GR", "PR", "GD", "CP"};

// The colour styles of a new battle, West and East: "Dusk" and "Bone", a dark counter and a
// light one that no one takes for each other on either program's map.
inline constexpr std::array<int, 2> newBattleColourStyles{0, 1};

// Counter box and miniature base images of both sides at zoom levels 1 and 2 (zoom 0 draws
// plain squares), and their masks. Indexed [side][zoom] and [zoom]; index 0 stays empty.
struct CounterImages {
    std::array<std::array<platform::Raster, 3>, 3> box;
    std::array<std::array<platform::Raster, 3>, 3> base;
    std::array<platform::Mask, 3> boxMask;
    std::array<platform::Mask, 3> baseMask;
};

// Reads one image file; false when it cannot be read.
using ImageFileLoader = std::function<bool(const std::string& path, platform::Raster& image)>;

// A counter, base or mask image that could not be loaded.
class ImageLoadError : public std::runtime_error {
public:
    explicit ImageLoadError(const std::string& fileName);
};

// The files LoadCounterImages reads, in the order it reads them, as names in "sys images":
// per zoom 1 and 2 the West box "CB<W><z>.bmp" and base "MB<W><z>.bmp", the East box and base,
// then the masks "CBXX<z>.bmp" and "MBXX<z>.bmp". The digit is the zoom level. A West style
// outside 0..7 counts as 0; an East style outside 0..7 takes the West code.
std::vector<std::string> CounterImageFileNames(int westStyle, int eastStyle);

// Replaces the images with those of the two styles, read with load (BMP files by default).
// A mask keeps, per pixel, the bits its image has in all three channels (white 255, black 0).
// Throws ImageLoadError naming the file when one cannot be loaded; images is then unchanged.
void LoadCounterImages(int westStyle, int eastStyle, CounterImages& images,
                       const ImageFileLoader& load = {});

}  // namespace display
