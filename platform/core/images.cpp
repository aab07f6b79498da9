#include "platform/core/images.h"

#include "platform/core/safe_file.h"

#include <cstring>

namespace platform {
namespace {

using Decoder = bool (*)(const std::vector<std::uint8_t>&, Raster&, ImageLimit);

bool LoadWith(Decoder decode, const std::string& path, Raster& out, ImageLimit limit) {
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(path, bytes) && decode(bytes, out, limit);
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

}  // namespace

bool LoadBmp(const std::string& path, Raster& out, ImageLimit limit) {
    return LoadWith(DecodeBmp, path, out, limit);
}

bool LoadJpeg(const std::string& path, Raster& out, ImageLimit limit) {
    return LoadWith(DecodeJpeg, path, out, limit);
}

bool LoadPng(const std::string& path, Raster& out, ImageLimit limit) {
    return LoadWith(DecodePng, path, out, limit);
}

bool LoadImageFile(const std::string& path, Raster& out, ImageLimit limit) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return false;
    }
    if (StartsWith(bytes, "BM", 2)) {
        return DecodeBmp(bytes, out, limit);
    }
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) {
        return DecodeJpeg(bytes, out, limit);
    }
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) {
        return DecodePng(bytes, out, limit);
    }
    return false;
}

}  // namespace platform
