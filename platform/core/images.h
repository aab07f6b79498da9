#pragma once

#include "platform/core/raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// BMP of our own: reads 24-bit and 8-bit palette files (bottom-up and top-down, padded rows)
// and 32-bit files; refuses anything else (compressed, other depths, sizes that do not fit).
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Raster& out);
bool LoadBmp(const std::string& path, Raster& out);

enum class BmpDepth { Bits24, Bits8 };

// Encodes bottom-up. Bits8 builds a palette of the raster's colours and fails when there are
// more than 256 of them.
bool EncodeBmp(const Raster& image, BmpDepth depth, std::vector<std::uint8_t>& out);
// Writes through SafeWriter; false (and the old file untouched) on failure.
bool SaveBmp(const std::string& path, const Raster& image, BmpDepth depth = BmpDepth::Bits24);

// JPEG and PNG decoding; false on a damaged or unsupported file.
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, Raster& out);
bool LoadJpeg(const std::string& path, Raster& out);
bool DecodePng(const std::vector<std::uint8_t>& bytes, Raster& out);
bool LoadPng(const std::string& path, Raster& out);

// Picks the decoder from the file's first bytes (BMP, JPEG or PNG).
bool LoadImageFile(const std::string& path, Raster& out);

}  // namespace platform
