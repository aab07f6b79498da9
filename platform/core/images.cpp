#include "platform/core/images.h"

#include "platform/core/safe_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

using Decoder = bool (*)(const std::vector<std::uint8_t>&, Raster&, ImageLimit);

// Bytes beside a picture's pixels: headers, a palette, a few trailing bytes.
constexpr std::uint64_t kFileSlackBytes = 64 * 1024;
// Enough of a BMP's headers for its size and depth.
constexpr std::size_t kBmpHeadBytes = 30;
// Enough of any picture file to tell its kind.
constexpr std::size_t kKindBytes = 8;

std::size_t Capped(std::uint64_t bytes) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, largestFileBytes));
}

// The largest compressed file of a picture within limit: 8 bytes a pixel hold even 16-bit RGBA
// stored without compression.
std::size_t LargestCompressedFileBytes(ImageLimit limit) {
    const std::uint64_t side = static_cast<std::uint64_t>(std::max(limit.maxWidth, 0));
    const std::uint64_t pixels = std::min<std::uint64_t>(
        side * static_cast<std::uint64_t>(std::max(limit.maxHeight, 0)), kMaxImagePixels);
    return Capped(pixels * 8 + kFileSlackBytes);
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// The largest BMP file of the size and depth its header claims; 0 when that claim is beyond
// limit or the header is cut short.
std::size_t LargestBmpFileBytes(const std::vector<std::uint8_t>& head, ImageLimit limit) {
    if (head.size() < kBmpHeadBytes) {
        return 0;
    }
    const std::int64_t width = static_cast<std::int32_t>(LittleEndian(head, 18, 4));
    const std::int64_t height = std::llabs(static_cast<std::int32_t>(LittleEndian(head, 22, 4)));
    const std::uint64_t bits = LittleEndian(head, 28, 2);
    if (!limit.accepts(width, height) || bits == 0 || bits > 32) {
        return 0;
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return Capped(stride * static_cast<std::uint64_t>(height) + kFileSlackBytes);
}

bool LoadWith(Decoder decode, const std::string& path, Raster& out, ImageLimit limit) {
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(path, bytes, LargestCompressedFileBytes(limit)) &&
           decode(bytes, out, limit);
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

}  // namespace

bool LoadBmp(const std::string& path, Raster& out, ImageLimit limit) {
    std::vector<std::uint8_t> head;
    if (!ReadFileStart(path, kBmpHeadBytes, head)) {
        return false;
    }
    const std::size_t largest = LargestBmpFileBytes(head, limit);
    std::vector<std::uint8_t> bytes;
    return largest > 0 && ReadWholeFile(path, bytes, largest) && DecodeBmp(bytes, out, limit);
}

bool LoadJpeg(const std::string& path, Raster& out, ImageLimit limit) {
    return LoadWith(DecodeJpeg, path, out, limit);
}

bool LoadPng(const std::string& path, Raster& out, ImageLimit limit) {
    return LoadWith(DecodePng, path, out, limit);
}

bool LoadImageFile(const std::string& path, Raster& out, ImageLimit limit) {
    std::vector<std::uint8_t> head;
    if (!ReadFileStart(path, kKindBytes, head)) {
        return false;
    }
    if (StartsWith(head, "BM", 2)) {
        return LoadBmp(path, out, limit);
    }
    if (StartsWith(head, "\xFF\xD8\xFF", 3)) {
        return LoadJpeg(path, out, limit);
    }
    if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8)) {
        return LoadPng(path, out, limit);
    }
    return false;
}

}  // namespace platform
