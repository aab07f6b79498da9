/*
 * Loads the counter pictures of both sides for two zoom levels. CounterImageFileNames fixes the
 * list of files and its order, and LoadCounterImages reads them in that order and hands them out
 * by position, so the two must change together.
 */
#include "display/counter_images.h"

#include "platform/core/images.h"
#include "platform/core/paths.h"

#include <utility>

namespace display {
namespace {

// The largest counter, base or mask image.
constexpr platform::ImageLimit kLargestCounterImage{2048, 2048};

// Images per zoom level in CounterImageFileNames: two per side, then the two masks.
constexpr std::size_t filesPerZoom = 6;

// The style must be 0..7, as the index is not checked here; CounterImageFileNames replaces other
// values first.
std::string_view StyleCode(int style) {
    return colourStyleCodes[static_cast<std::size_t>(style)];
}

bool IsColourStyle(int style) {
    return style >= 0 && style < static_cast<int>(colourStyleCodes.size());
}

// The three channels are joined with a bitwise and: a pixel of 255, 192, 128 gives 128, and pure
// red gives 0.
platform::Mask MaskFromImage(const platform::Raster& image) {
    platform::Mask mask(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            platform::Colour c = image.pixel(x, y);
            mask.setValue(x, y,
                          static_cast<std::uint8_t>(platform::RedOf(c) & platform::GreenOf(c) &
                                                    platform::BlueOf(c)));
        }
    }
    return mask;
}

}  // namespace

ImageLoadError::ImageLoadError(const std::string& fileName)
    : std::runtime_error("Cannot load image \"" + fileName + "\".") {}

std::vector<std::string> CounterImageFileNames(int westStyle, int eastStyle) {
    // West is settled first because East falls back on it: styles 9 and -1 both become 0, so both
    // sides get the BK files.
    int west = IsColourStyle(westStyle) ? westStyle : 0;
    int east = IsColourStyle(eastStyle) ? eastStyle : west;
    std::vector<std::string> names;
    for (int z = 1; z <= 2; ++z) {
        std::string digit = std::to_string(z) + ".bmp";
        for (int style : {west, east}) {
            names.push_back("CB" + std::string(StyleCode(style)) + digit);
            names.push_back("MB" + std::string(StyleCode(style)) + digit);
        }
        names.push_back("CBXX" + digit);
        names.push_back("MBXX" + digit);
    }
    return names;
}

void LoadCounterImages(int westStyle, int eastStyle, CounterImages& images,
                       const ImageFileLoader& load) {
    std::vector<std::string> names = CounterImageFileNames(westStyle, eastStyle);
    std::vector<platform::Raster> loaded(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string path = platform::ProgramPath("sys images/" + names[i]);
        bool ok =
            load ? load(path, loaded[i]) : platform::LoadBmp(path, loaded[i], kLargestCounterImage);
        if (!ok) {
            throw ImageLoadError(names[i]);
        }
    }
    // Filled only once every file has loaded, and moved into images as the last step, so that a
    // throw above leaves the caller's set as it was.
    CounterImages staging;
    for (std::size_t z = 1; z <= 2; ++z) {
        // The first of this zoom's six files: 0 for zoom 1 and 6 for zoom 2. The offsets below
        // follow the order of the push_back calls in CounterImageFileNames.
        auto* file = &loaded[(z - 1) * filesPerZoom];
        staging.box[1][z] = std::move(file[0]);
        staging.base[1][z] = std::move(file[1]);
        staging.box[2][z] = std::move(file[2]);
        staging.base[2][z] = std::move(file[3]);
        staging.boxMask[z] = MaskFromImage(file[4]);
        staging.baseMask[z] = MaskFromImage(file[5]);
    }
    images = std::move(staging);
}

}  // namespace display
