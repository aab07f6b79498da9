/*
 * Converts between uncompressed BMP files in memory and Raster images, and saves them to disk.
 * Decoding checks the headers, sizes and offsets first and only then reads palette and pixels by
 * plain indexing, so the checks must stay ahead of the reads. Encoding writes headers, an optional
 * palette and the rows from the bottom up, through the little-endian Put helpers. Both directions
 * work on local data and hand it to the caller's output at the end, so a refused image leaves that
 * output as it was.
 */
#include "platform/core/images.h"

#include "platform/core/safe_file.h"

#include <cstdlib>
#include <unordered_map>

namespace platform {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

// Reads four bytes, lowest first, without a bounds check: the caller must know that at + 3 lies
// inside the vector. Each byte is widened before the shift, since a byte of 128 or more shifted by
// 24 does not fit a signed int.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::int32_t ReadI32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(ReadU32(b, at));
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Bytes in one stored row: rows are padded to a multiple of four bytes.
std::uint64_t RowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
    // Rounds the bits up to whole 32-bit units. Five pixels of 24 bits are 120 bits: (120 + 31) /
    // 32 gives 4, so the row takes 16 bytes, 15 of pixels and one of padding.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The file and info headers of an uncompressed bottom-up file whose pixels start after
// paletteEntries palette entries.
void PutHeaders(std::vector<std::uint8_t>& out, const Raster& image, std::uint16_t bits,
                std::uint32_t paletteEntries) {
    // Without a palette the pixels start at 54; with two entries they start at 62.
    std::uint32_t offset =
        static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + 4 * paletteEntries);
    std::uint32_t imageSize =
        static_cast<std::uint32_t>(RowStride(image.width(), bits) * image.height());
    out.reserve(std::size_t{offset} + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, offset + imageSize);
    PutU32(out, 0);
    PutU32(out, offset);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(image.width()));
    // A positive height means that the bottom row is stored first, so the caller has to append the
    // rows from last to first.
    PutU32(out, static_cast<std::uint32_t>(image.height()));
    PutU16(out, 1);
    PutU16(out, bits);
    PutU32(out, kUncompressed);
    PutU32(out, imageSize);
    PutU32(out, 0);
    PutU32(out, 0);
    // The real count is stored because 0 would be read as a full palette of 256 entries.
    PutU32(out, paletteEntries);
    PutU32(out, 0);
}

// The raster's colours in order of first appearance and each pixel's index; false when there
// are more than 256.
bool BuildPalette(const Raster& image, std::vector<Colour>& palette,
                  std::vector<std::uint8_t>& indexes) {
    std::unordered_map<Colour, std::uint8_t> lookup;
    indexes.resize(static_cast<std::size_t>(image.width()) * image.height());
    std::size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        const Colour* line = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is dropped, so pixels that differ only there share one palette entry.
            Colour c = line[x] & 0x00FFFFFF;
            auto found = lookup.find(c);
            if (found == lookup.end()) {
                // Tested only for a colour not seen yet: an image with exactly 256 colours passes
                // and the 257th fails. It also keeps the new index within 0 to 255, so it fits a
                // byte.
                if (palette.size() == 256) {
                    return false;
                }
                found = lookup.emplace(c, static_cast<std::uint8_t>(palette.size())).first;
                palette.push_back(c);
            }
            indexes[at++] = found->second;
        }
    }
    return true;
}

}  // namespace

bool DecodeBmp(const std::vector<std::uint8_t>& bytes, Raster& out, ImageLimit limit) {
    const std::uint64_t fileSize = bytes.size();
    // These 54 bytes cover the fixed header reads below, the last of which takes bytes 46 to 49.
    if (fileSize < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    // The file size field is not checked: writers commonly leave it 0 or wrong.
    const std::uint64_t pixelOffset = ReadU32(bytes, 10);
    const std::uint64_t infoSize = ReadU32(bytes, 14);
    const std::int64_t width = ReadI32(bytes, 18);
    const std::int64_t storedHeight = ReadI32(bytes, 22);
    const std::uint16_t planes = ReadU16(bytes, 26);
    const std::uint16_t bits = ReadU16(bytes, 28);
    const std::uint32_t compression = ReadU32(bytes, 30);
    const std::uint64_t coloursUsed = ReadU32(bytes, 46);

    // The height was widened to 64 bits first, so even the lowest 32-bit value has a positive
    // counterpart.
    const std::int64_t height = std::llabs(storedHeight);
    const bool topDown = storedHeight < 0;
    // Longer info headers are accepted; their extra fields are skipped, because the palette is
    // looked for after infoSize bytes.
    if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > fileSize) {
        return false;
    }
    // Has to come before the width is made unsigned and both sizes are narrowed to int.
    if (!limit.accepts(width, height)) {
        return false;
    }
    if (planes != 1 || (bits != 8 && bits != 24 && bits != 32) || compression != kUncompressed) {
        return false;
    }
    const std::uint64_t paletteStart = kFileHeaderSize + infoSize;
    std::uint64_t paletteEntries = 0;
    if (bits == 8) {
        // A count of 0 stands for the full 256. Larger counts are refused, as they would overrun
        // the palette array below.
        paletteEntries = coloursUsed == 0 ? 256 : coloursUsed;
        if (paletteEntries > 256) {
            return false;
        }
    }
    const std::uint64_t stride = RowStride(static_cast<std::uint64_t>(width), bits);
    // The pixels may not overlap the palette and must end within the file. pixelOffset is compared
    // with fileSize first, so the unsigned subtraction cannot wrap. For example, 2 by 2 pixels of
    // 24 bits need 2 rows of 8 bytes, so with offset 54 the file must have at least 70.
    if (pixelOffset < paletteStart + 4 * paletteEntries || pixelOffset > fileSize ||
        stride * static_cast<std::uint64_t>(height) > fileSize - pixelOffset) {
        return false;
    }

    // Indexes beyond the palette show black.
    Colour palette[256] = {};
    for (std::uint64_t i = 0; i < paletteEntries; ++i) {
        const std::uint8_t* entry = bytes.data() + paletteStart + 4 * i;
        // Entries are stored as blue, green, red and a fourth byte that is ignored.
        palette[i] = MakeColour(entry[2], entry[1], entry[0]);
    }
    // Every pixel is written below.
    Raster image(static_cast<int>(width), static_cast<int>(height), UnsetPixels{});
    for (int y = 0; y < image.height(); ++y) {
        // In a bottom-up file of height 3, row 0 of the image is stored row 2.
        int storedRow = topDown ? y : image.height() - 1 - y;
        const std::uint8_t* s = bytes.data() + pixelOffset + stride * storedRow;
        Colour* d = image.row(y);
        if (bits == 8) {
            for (int x = 0; x < image.width(); ++x) {
                d[x] = palette[s[x]];
            }
        } else {
            // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is skipped, so no
            // transparency is taken over.
            const int step = bits / 8;
            for (int x = 0; x < image.width(); ++x, s += step) {
                d[x] = MakeColour(s[2], s[1], s[0]);
            }
        }
    }
    out = std::move(image);
    return true;
}

bool EncodeBmp(const Raster& image, BmpDepth depth, std::vector<std::uint8_t>& out) {
    if (!ImageSizeAccepted(image.width(), image.height())) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (depth == BmpDepth::Bits8) {
        std::vector<Colour> palette;
        std::vector<std::uint8_t> indexes;
        if (!BuildPalette(image, palette, indexes)) {
            return false;
        }
        PutHeaders(bytes, image, 8, static_cast<std::uint32_t>(palette.size()));
        for (Colour c : palette) {
            // Swaps the lowest and third bytes, so that PutU32 writes blue first: 0x00112233
            // becomes 0x00332211 and is stored as 11 22 33 00.
            PutU32(bytes, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
        }
        // A row of 5 indexes has a stride of 8 and so gets 3 zero bytes.
        const std::size_t padding = RowStride(image.width(), 8) - image.width();
        for (int y = image.height() - 1; y >= 0; --y) {
            const std::uint8_t* line = indexes.data() + static_cast<std::size_t>(y) * image.width();
            bytes.insert(bytes.end(), line, line + image.width());
            bytes.insert(bytes.end(), padding, 0);
        }
    } else {
        PutHeaders(bytes, image, 24, 0);
        const std::size_t padding = RowStride(image.width(), 24) - 3 * image.width();
        for (int y = image.height() - 1; y >= 0; --y) {
            const Colour* line = image.row(y);
            for (int x = 0; x < image.width(); ++x) {
                bytes.push_back(static_cast<std::uint8_t>(BlueOf(line[x])));
                bytes.push_back(static_cast<std::uint8_t>(GreenOf(line[x])));
                bytes.push_back(static_cast<std::uint8_t>(RedOf(line[x])));
            }
            bytes.insert(bytes.end(), padding, 0);
        }
    }
    out = std::move(bytes);
    return true;
}

bool SaveBmp(const std::string& path, const Raster& image, BmpDepth depth) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes first, so an image that cannot be encoded never reaches the file; false may
    // come from either step.
    return EncodeBmp(image, depth, bytes) && WriteFileSafely(path, bytes);
}

}  // namespace platform
