#pragma once

#include "platform/core/raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The largest image any decoder accepts; larger ones are refused before anything is allocated
// (a small compressed file can claim a huge image).
constexpr int kMaxImageSide = 32768;
constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;
constexpr bool ImageSizeAccepted(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// The largest picture a caller has use for (a counter, a symbol sheet, a map picture); a
// larger one is refused before anything is allocated.
struct ImageLimit {
    int maxWidth = kMaxImageSide;
    int maxHeight = kMaxImageSide;
    constexpr bool accepts(long long width, long long height) const {
        return ImageSizeAccepted(width, height) && width <= maxWidth && height <= maxHeight;
    }
};

// BMP of our own: reads uncompressed 24-bit, 8-bit palette and 32-bit files (bottom-up and
// top-down, padded rows); refuses anything else (compressed, other depths, sizes that do not fit).
// Decoders leave out unchanged when they fail.
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit = {});
bool LoadBmp(const std::string& path, Raster& out, ImageLimit limit = {});

enum class BmpDepth { Bits24, Bits8 };

// Encodes bottom-up; fails on an empty raster or one larger than the decoders accept. Bits8
// builds a palette of the raster's colours and fails when there are more than 256 of them.
bool EncodeBmp(const Raster& image, BmpDepth depth, std::vector<std::uint8_t>& out);
// Writes through SafeWriter; false (and the old file untouched) on failure.
bool SaveBmp(const std::string& path, const Raster& image, BmpDepth depth = BmpDepth::Bits24);

// JPEG (grayscale or colour) and PNG decoding, to 8-bit RGB (PNG alpha is dropped); false on a
// damaged or unsupported file, including a JPEG that decodes only with warnings, and on one that
// claims far more pixels than its compressed bytes can hold.
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit = {});
bool LoadJpeg(const std::string& path, Raster& out, ImageLimit limit = {});
bool DecodePng(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit = {});
bool LoadPng(const std::string& path, Raster& out, ImageLimit limit = {});

// Picks the decoder from the file's first bytes (BMP, JPEG or PNG).
bool LoadImageFile(const std::string& path, Raster& out, ImageLimit limit = {});

}  // namespace platform
