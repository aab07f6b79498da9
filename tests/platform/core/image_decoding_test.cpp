/*
 * Builds small pictures in memory, encodes them and checks what the platform decoders make of
 * them. PNGs come from a local libpng writer fed with hand-packed rows, so their expected pixels
 * are known exactly, while JPEGs come from a support encoder and are compared within a tolerance.
 * Damaged variants are made by cutting a good file or patching bytes at offsets found by searching
 * for a JPEG marker or walking the PNG chunks. Further tests cover size limits, the memory used by
 * a refusal, oversized files and choosing the decoder by content.
 */
#include "platform/core/images.h"

#include "platform/core/safe_file.h"
#include "tests/platform/core/image_test_cases.h"
#include "tests/support/core/jpeg_encoder.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <png.h>
#include <zlib.h>

namespace {

using platform::Colour;
using platform::MakeColour;
using platform::Raster;

using Bytes = support::ImageBytes;
using support::cutTo;

// A PNG to encode: rows already packed as the colour type and bit depth store them.
struct PngImage {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    // Alpha of each palette entry, or the one transparent colour of a grey or RGB image.
    std::vector<png_byte> transparency;
    std::optional<png_color_16> transparentColour;
    std::vector<Bytes> rows;
};

// libpng calls this with successive pieces of the file. The io pointer is the Bytes object that
// encodePng registered, which must therefore outlive the writing.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but passing null would make libpng fall back to its own flush, which
// treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// Writes the image with libpng; empty when libpng fails.
Bytes encodePng(const PngImage& image) {
    Bytes out;
    std::vector<png_bytep> rows;
    for (const Bytes& row : image.rows) {
        // Only pointers are collected here, so the image's rows must stay in place until writing
        // ends. The cast is needed because png_write_image takes pointers to non-const bytes.
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns zero on the first pass. When a later libpng call fails, it jumps back here
    // with a nonzero value, and the half-written bytes are dropped so that callers can test for an
    // empty result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    }
    // A palette image fills the alpha list and a grey or RGB image the single colour; the unused
    // one is passed as empty or null. Like the palette, this must be set before png_write_info,
    // which writes the chunks that precede the image data.
    if (!image.transparency.empty() || image.transparentColour) {
        png_set_tRNS(png, info, image.transparency.data(),
                     static_cast<int>(image.transparency.size()),
                     image.transparentColour ? &*image.transparentColour : nullptr);
    }
    png_write_info(png, info);
    // Takes the full rows once even for an interlaced image, since png_write_image runs the Adam7
    // passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Packs samples of bitDepth bits (16-bit big-endian) into a row, high bits first.
class RowPacker {
public:
    explicit RowPacker(int bitDepth) : m_depth(bitDepth) {}
    void add(int sample) {
        // Two whole bytes are added, so the bit count plays no part at this depth.
        if (m_depth == 16) {
            m_row.push_back(static_cast<std::uint8_t>(sample >> 8));
            m_row.push_back(static_cast<std::uint8_t>(sample));
            return;
        }
        // A new zero byte is begun whenever the previous one is full. Bits left over at the end of
        // a row therefore stay zero.
        if (m_bits % 8 == 0) {
            m_row.push_back(0);
        }
        // At depth 2, samples 1 and 2 are shifted by 6 and then by 4, giving 0x40 | 0x20 = 0x60. A
        // sample must fit in the depth, or it would spill into its neighbour's bits.
        m_row.back() |= static_cast<std::uint8_t>(sample << (8 - m_depth - m_bits % 8));
        m_bits += m_depth;
    }
    // Hands over the row but does not reset the bit count, so a packer serves one row only.
    Bytes take() { return std::move(m_row); }

private:
    int m_depth;
    int m_bits = 0;
    Bytes m_row;
};

struct PngCase {
    const char* name;
    PngImage image;
    Raster expected;
};

// Four entries, so that every index fits in the 2 bits of the smallest palette depth tested.
const png_color kPalette[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {250, 240, 10}};

// An image of the colour type and depth whose pixels follow a simple pattern, with the raster it
// must decode to.
PngCase patternPng(const char* name, int colourType, int bitDepth, bool interlaced = false) {
    // Nine pixels do not fill whole bytes at low depths: a row takes 9 bits at depth 1 and 18 at
    // depth 2, so its last byte is only partly used.
    PngCase c{name, {}, Raster(9, 7)};
    c.image.width = 9;
    c.image.height = 7;
    c.image.colourType = colourType;
    c.image.bitDepth = bitDepth;
    c.image.interlaced = interlaced;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        c.image.palette.assign(std::begin(kPalette), std::end(kPalette));
    }
    // Multiplying by 257 repeats the byte: 200 becomes 51400, or 0xC8C8. Reducing the sample to 8
    // bits gives 200 again, whether by dropping the low byte or by scaling, so one expected raster
    // suits both depths.
    const int wide = bitDepth == 16 ? 257 : 1;
    for (int y = 0; y < 7; ++y) {
        RowPacker packer(bitDepth);
        for (int x = 0; x < 9; ++x) {
            // Runs from 0 to 210 and never enters the expected colour, so a decoder that blended
            // or premultiplied by alpha would fail the comparison.
            const int alpha = 15 * (x + y);
            Colour expected = 0;
            switch (colourType) {
                case PNG_COLOR_TYPE_GRAY:
                case PNG_COLOR_TYPE_GRAY_ALPHA: {
                    // The largest 8-bit value is 25 * 8 + 7 * 6 = 242, so nothing wraps. One bit
                    // allows only a checkerboard of 0 and 1.
                    int grey = bitDepth == 1 ? (x + y) % 2 : 25 * x + 7 * y;
                    // A 1-bit sample of 1 means full white, so it must decode to 255 and not to 1.
                    int shown = bitDepth == 1 ? 255 * grey : grey;
                    packer.add(grey * wide);
                    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
                        packer.add(alpha * wide);
                    }
                    expected = MakeColour(shown, shown, shown);
                    break;
                }
                case PNG_COLOR_TYPE_RGB:
                case PNG_COLOR_TYPE_RGB_ALPHA: {
                    // The three formulas peak at 139, 179 and 166, within a byte. Their differing
                    // slopes make swapped channels or swapped axes show up.
                    int r = 17 * x + 3;
                    int g = 29 * y + 5;
                    int b = 11 * x + 13 * y;
                    packer.add(r * wide);
                    packer.add(g * wide);
                    packer.add(b * wide);
                    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
                        packer.add(alpha * wide);
                    }
                    expected = MakeColour(r, g, b);
                    break;
                }
                case PNG_COLOR_TYPE_PALETTE: {
                    int index = (x + 2 * y) % 4;
                    packer.add(index);
                    expected = MakeColour(kPalette[index].red, kPalette[index].green,
                                          kPalette[index].blue);
                    break;
                }
            }
            c.expected.setPixel(x, y, expected);
        }
        c.image.rows.push_back(packer.take());
    }
    return c;
}

// Adds transparency but leaves the expected raster as it was, because decoding must keep the
// stored colours and ignore the transparency.
PngCase withTransparency(PngCase c) {
    if (c.image.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Gives alpha to the first two palette entries only; PNG treats entries beyond the list as
        // opaque.
        c.image.transparency = {0, 128};
    } else {
        // The fields are index, red, green, blue and grey. Both colours occur in the pattern: RGB
        // (3, 5, 0) is the pixel at 0,0 and grey 7 the one at 0,1, so the transparent colour
        // really is met while decoding.
        c.image.transparentColour = png_color_16{0, 3, 5, 0, 7};
    }
    return c;
}

// Four flat quadrants split on the 16-pixel blocks, in a size that is no multiple of 8.
Raster fourQuadrants() {
    Raster r(37, 21);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            Colour c = y < 16 ? (x < 16 ? MakeColour(220, 30, 30) : MakeColour(30, 200, 40))
                              : (x < 16 ? MakeColour(40, 50, 210) : MakeColour(240, 240, 230));
            r.setPixel(x, y, c);
        }
    }
    return r;
}

Raster horizontalGreyRamp() {
    Raster r(45, 13);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            // Goes from 10 at the left to 5 * 44 + 10 = 230 at the right, so no value reaches
            // either end of the range.
            r.setPixel(x, y, MakeColour(5 * x + 10, 5 * x + 10, 5 * x + 10));
        }
    }
    return r;
}

// The largest difference of any channel between the rasters at pixels that lie at least margin
// pixels from every quadrant border of fourQuadrants().
int largestDifferenceAwayFromEdges(const Raster& a, const Raster& b, int margin) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // With a margin of 3 this skips columns and rows 14 to 18, where JPEG blurs the sharp
            // borders. The second raster is read at the first one's coordinates, so it must be at
            // least as large.
            if (std::abs(x - 16) < margin || std::abs(y - 16) < margin) {
                continue;
            }
            Colour p = a.pixel(x, y);
            Colour q = b.pixel(x, y);
            worst = std::max({worst, std::abs(platform::RedOf(p) - platform::RedOf(q)),
                              std::abs(platform::GreenOf(p) - platform::GreenOf(q)),
                              std::abs(platform::BlueOf(p) - platform::BlueOf(q))});
        }
    }
    return worst;
}

// Where the marker (0xFF, code) starts, or the file's size when it is missing.
std::size_t jpegMarker(const Bytes& bytes, std::uint8_t code) {
    // Stopping one byte early keeps the pair in range. Callers assert that the result is below the
    // size before using it as an offset.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) {
            return i;
        }
    }
    return bytes.size();
}

// Works on its own copy, so calls can be nested to patch two fields while the good file stays
// intact.
Bytes withBigEndian16(Bytes b, std::size_t at, int value) {
    b[at] = static_cast<std::uint8_t>(value >> 8);
    b[at + 1] = static_cast<std::uint8_t>(value);
    return b;
}

// Where the data of the first chunk of the type starts (after length and type).
std::size_t pngChunkData(const Bytes& bytes, const char* type) {
    // The first chunk follows the 8-byte signature.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                             (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (std::memcmp(bytes.data() + at + 4, type, 4) == 0) {
            return at + 8;
        }
        // Besides its data, a chunk has 4 bytes each of length, type and checksum. IHDR at 8 with
        // 13 bytes of data puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    // Marks the test as failed but does not leave the function, which still has to return some
    // offset.
    ADD_FAILURE() << "no " << type << " chunk";
    return 8;
}

// Replaces four bytes of the IHDR chunk (at offset within its data) and recomputes its CRC, so
// that libpng reads the changed value instead of refusing the checksum.
Bytes withHeaderField(Bytes b, std::size_t offset, std::uint32_t value) {
    const std::size_t data = pngChunkData(b, "IHDR");
    for (int i = 0; i < 4; ++i) {
        // Stored high byte first, as PNG numbers are. Offset 0 is the width and offset 4 the
        // height.
        b[data + offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and its 13 data bytes but not the length, hence the
    // start 4 bytes before the data. It is stored directly after the data.
    uLong crc = crc32(0L, b.data() + data - 4, 4 + 13);
    for (int i = 0; i < 4; ++i) {
        b[data + 13 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return b;
}

Bytes withByteFlipped(Bytes b, std::size_t at) {
    // XOR with a nonzero value changes the byte whatever it held.
    b[at] ^= 0x5A;
    return b;
}

TEST(ImageDecodingTest, ColourJpegDecodesToItsSizeAndNearItsPixels) {
    const Raster original = fourQuadrants();
    const Bytes bytes = support::EncodeJpeg(original, false, 95);
    ASSERT_FALSE(bytes.empty());
    Raster decoded;
    ASSERT_TRUE(platform::DecodeJpeg(bytes, decoded));
    ASSERT_EQ(decoded.width(), 37);
    ASSERT_EQ(decoded.height(), 21);
    // JPEG is lossy, so flat areas may be off by up to 12 levels per channel.
    EXPECT_LE(largestDifferenceAwayFromEdges(decoded, original, 3), 12);
}

TEST(ImageDecodingTest, GrayscaleJpegDecodesToGreyPixels) {
    const Raster original = horizontalGreyRamp();
    const Bytes bytes = support::EncodeJpeg(original, true, 95);
    ASSERT_FALSE(bytes.empty());
    Raster decoded;
    ASSERT_TRUE(platform::DecodeJpeg(bytes, decoded));
    ASSERT_EQ(decoded.width(), original.width());
    ASSERT_EQ(decoded.height(), original.height());
    for (int y = 0; y < decoded.height(); ++y) {
        for (int x = 0; x < decoded.width(); ++x) {
            Colour c = decoded.pixel(x, y);
            // The channels must match each other exactly, though the grey level itself may be off
            // by up to 6.
            ASSERT_EQ(platform::RedOf(c), platform::GreenOf(c));
            ASSERT_EQ(platform::RedOf(c), platform::BlueOf(c));
            ASSERT_NEAR(platform::RedOf(c), platform::RedOf(original.pixel(x, y)), 6)
                << x << "," << y;
        }
    }
}

TEST(ImageDecodingTest, DamagedJpegsAreRefusedAndLeaveTheRasterAlone) {
    const Bytes good = support::EncodeJpeg(fourQuadrants(), false, 95);
    // 0xDA starts the scan and 0xC0 the baseline frame header. From the frame marker, the segment
    // length lies at offset 2, the height at 5 and the width at 7.
    const std::size_t scan = jpegMarker(good, 0xDA);
    const std::size_t frame = jpegMarker(good, 0xC0);
    ASSERT_LT(scan, good.size());
    ASSERT_LT(frame, good.size());
    // The 30000 x 30000 frame keeps each side below 32768 and so aims at the limit on total
    // pixels, here 900 million. A header length of 3 is too short for the fields that must follow.
    const std::vector<support::DamagedImage> cases = {
        {"empty file", {}},
        {"start marker only", {0xFF, 0xD8}},
        {"cut after the header", cutTo(good, scan)},
        {"cut in the middle of the scan", cutTo(good, (scan + good.size()) / 2)},
        {"end marker missing", cutTo(good, good.size() - 2)},
        {"frame of zero width", withBigEndian16(good, frame + 7, 0)},
        {"frame wider than 32768", withBigEndian16(good, frame + 7, 40000)},
        {"frame of more pixels than we accept",
         withBigEndian16(withBigEndian16(good, frame + 7, 30000), frame + 5, 30000)},
        {"frame header length damaged", withBigEndian16(good, frame + 2, 3)},
        {"not a JPEG", Bytes(200, 0x42)},
    };
    support::expectEachRefusedLeavingTheRasterAlone(platform::DecodeJpeg, cases);
}

TEST(ImageDecodingTest, PngsOfEveryColourTypeDecodeToEightBitRgbWithoutAlpha) {
    // The depths of 1 and 2 bits exercise unpacking, and the interlaced images the reassembly of
    // the passes. The cases with transparency expect the same pixels as the plain ones.
    const PngCase cases[] = {
        patternPng("RGB", PNG_COLOR_TYPE_RGB, 8),
        patternPng("RGB, 16-bit", PNG_COLOR_TYPE_RGB, 16),
        patternPng("RGB with alpha", PNG_COLOR_TYPE_RGB_ALPHA, 8),
        patternPng("RGB with alpha, 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16),
        patternPng("grey", PNG_COLOR_TYPE_GRAY, 8),
        patternPng("grey, 16-bit", PNG_COLOR_TYPE_GRAY, 16),
        patternPng("grey, 1-bit", PNG_COLOR_TYPE_GRAY, 1),
        patternPng("grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8),
        withTransparency(patternPng("palette with transparency", PNG_COLOR_TYPE_PALETTE, 8)),
        withTransparency(patternPng("grey with a transparent colour", PNG_COLOR_TYPE_GRAY, 8)),
        withTransparency(patternPng("RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8)),
        patternPng("palette", PNG_COLOR_TYPE_PALETTE, 8),
        patternPng("palette, 2-bit", PNG_COLOR_TYPE_PALETTE, 2),
        patternPng("RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, true),
        patternPng("palette, 2-bit, interlaced", PNG_COLOR_TYPE_PALETTE, 2, true),
    };
    for (const PngCase& c : cases) {
        const Bytes bytes = encodePng(c.image);
        ASSERT_FALSE(bytes.empty()) << c.name;
        Raster decoded;
        ASSERT_TRUE(platform::DecodePng(bytes, decoded)) << c.name;
        // PNG is lossless, so the pixels must match exactly.
        EXPECT_EQ(decoded, c.expected) << c.name;
    }
}

TEST(ImageDecodingTest, DamagedPngsAreRefusedAndLeaveTheRasterAlone) {
    const Bytes good = encodePng(patternPng("RGB", PNG_COLOR_TYPE_RGB, 8).image);
    ASSERT_FALSE(good.empty());
    const std::size_t header = pngChunkData(good, "IHDR");
    const std::size_t data = pngChunkData(good, "IDAT");
    // Size cases get a fresh checksum so that they reach the size checks, while checksum cases
    // flip a byte without repairing it. The byte 13 past the start of the header data is the first
    // of its checksum. The end chunk has no data, so it is exactly the last 12 bytes.
    const std::vector<support::DamagedImage> cases = {
        {"empty file", {}},
        {"signature only", cutTo(good, 8)},
        {"wrong signature", withByteFlipped(good, 1)},
        {"cut inside the header", cutTo(good, header + 6)},
        {"cut inside the image data", cutTo(good, data + 10)},
        {"end chunk missing", cutTo(good, good.size() - 12)},
        {"header checksum wrong", withByteFlipped(good, header + 13)},
        {"image data checksum wrong", withByteFlipped(good, data + 4)},
        {"zero width", withHeaderField(good, 0, 0)},
        {"wider than 32768", withHeaderField(good, 0, 40000)},
        {"more pixels than we accept", withHeaderField(withHeaderField(good, 0, 30000), 4, 30000)},
        {"not a PNG", Bytes(100, 0x89)},
    };
    support::expectEachRefusedLeavingTheRasterAlone(platform::DecodePng, cases);
}

// The process's peak memory so far, in kilobytes.
long peakMemoryKb() {
    // The system reports a high-water mark that does not fall when memory is freed. A difference
    // between two readings therefore also catches a buffer released before the decoder returned.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ImageDecodingTest, SmallFilesClaimingHugePicturesAreRefusedBeforeAllocating) {
    const Bytes png = encodePng(patternPng("RGB", PNG_COLOR_TYPE_RGB, 8).image);
    const Bytes jpeg = support::EncodeJpeg(fourQuadrants(), false, 95);
    const std::size_t frame = jpegMarker(jpeg, 0xC0);
    ASSERT_LT(frame, jpeg.size());
    struct Case {
        const char* name;
        Bytes bytes;
        // A function pointer carries no default arguments, so the limit has to be passed
        // explicitly in the call below.
        bool (*decode)(const Bytes&, Raster&, platform::ImageLimit);
    };
    // Each side is within 32768, but the pictures claim about 67 and 60 million pixels. Even at
    // one byte per pixel, filling such a raster would exceed the 32 MiB allowed below.
    const Case cases[] = {
        {"PNG of 8192 x 8192", withHeaderField(withHeaderField(png, 0, 8192), 4, 8192),
         platform::DecodePng},
        {"PNG of 30000 x 2000", withHeaderField(withHeaderField(png, 0, 30000), 4, 2000),
         platform::DecodePng},
        {"JPEG of 8192 x 8192",
         withBigEndian16(withBigEndian16(jpeg, frame + 7, 8192), frame + 5, 8192),
         platform::DecodeJpeg},
        {"JPEG of 30000 x 2000",
         withBigEndian16(withBigEndian16(jpeg, frame + 7, 30000), frame + 5, 2000),
         platform::DecodeJpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the input itself too small to account for any memory growth.
        ASSERT_LT(c.bytes.size(), 4096u);
        const long before = peakMemoryKb();
        // An odd small size serves as a marker: a width still at 2 after the refusal shows that
        // the raster was not replaced.
        Raster out(2, 3);
        EXPECT_FALSE(c.decode(c.bytes, out, {}));
        EXPECT_EQ(out.width(), 2);
        EXPECT_LT(peakMemoryKb() - before, 32 * 1024) << "kilobytes allocated for the refusal";
    }
}

TEST(ImageDecodingTest, EachCallerRefusesPicturesBeyondItsOwnLargestSize) {
    const Raster quadrants = fourQuadrants();
    const Bytes png = encodePng(patternPng("RGB", PNG_COLOR_TYPE_RGB, 8).image);
    Raster pngImage;
    ASSERT_TRUE(platform::DecodePng(png, pngImage));
    std::vector<std::uint8_t> bmp;
    ASSERT_TRUE(platform::EncodeBmp(quadrants, platform::BmpDepth::Bits24, bmp));
    const Bytes jpeg = support::EncodeJpeg(quadrants, false, 95);
    struct Case {
        const char* name;
        const Bytes& bytes;
        bool (*decode)(const Bytes&, Raster&, platform::ImageLimit);
        int width;
        int height;
    };
    const Case cases[] = {
        {"PNG", png, platform::DecodePng, pngImage.width(), pngImage.height()},
        {"BMP", bmp, platform::DecodeBmp, quadrants.width(), quadrants.height()},
        {"JPEG", jpeg, platform::DecodeJpeg, quadrants.width(), quadrants.height()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster out;
        // The limit is inclusive. A 9 x 7 PNG passes at {9, 7} and is refused at {8, 7} and {9,
        // 6}, so each side is checked by itself.
        EXPECT_TRUE(c.decode(c.bytes, out, {c.width, c.height}));
        EXPECT_FALSE(c.decode(c.bytes, out, {c.width - 1, c.height}));
        EXPECT_FALSE(c.decode(c.bytes, out, {c.width, c.height - 1}));
    }
}

TEST(ImageDecodingTest, APictureFileFarLargerThanItsCallerCanUseIsRefusedBeforeReading) {
    support::TempFolder folder;
    const Bytes png = encodePng(patternPng("RGB", PNG_COLOR_TYPE_RGB, 8).image);
    const Bytes jpeg = support::EncodeJpeg(fourQuadrants(), false, 95);
    struct Case {
        const char* what;
        const Bytes& bytes;
        bool (*load)(const std::string&, Raster&, platform::ImageLimit);
    };
    const Case cases[] = {
        {"PNG", png, platform::LoadPng},
        {"JPEG", jpeg, platform::LoadJpeg},
        {"PNG by its first bytes", png, platform::LoadImageFile},
        {"JPEG by its first bytes", jpeg, platform::LoadImageFile},
    };
    const platform::ImageLimit counter{64, 64};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("picture");
        folder.write("picture", c.bytes);
        Raster out;
        EXPECT_TRUE(c.load(path, out, counter));
        // Growing the file appends zero bytes after the complete picture, which must still load.
        std::filesystem::resize_file(path, c.bytes.size() + 1000);
        EXPECT_TRUE(c.load(path, out, counter)) << "a few trailing bytes";
        // 4 MiB is 1024 bytes for each of the 4096 pixels the limit allows. The picture at the
        // front is still whole and small, so only the file's size can cause the refusal.
        std::filesystem::resize_file(path, c.bytes.size() + (4u << 20));
        // The earlier loads filled the raster, so it is set back to a known size before checking
        // that a refusal leaves it alone.
        out = Raster(2, 3);
        EXPECT_FALSE(c.load(path, out, counter)) << "4 MiB for a picture of at most 64 x 64";
        EXPECT_EQ(out.width(), 2);
    }
}

TEST(ImageDecodingTest, LoadImageFilePicksTheDecoderFromTheFirstBytes) {
    support::TempFolder folder;
    const Raster quadrants = fourQuadrants();
    const PngCase png = patternPng("RGB", PNG_COLOR_TYPE_RGB, 8);
    Bytes bmp;
    ASSERT_TRUE(platform::EncodeBmp(png.expected, platform::BmpDepth::Bits24, bmp));
    // The names deliberately contradict the contents, a BMP called .png and a PNG called .bmp, so
    // a choice made by extension would fail.
    folder.write("picture.png", bmp);
    folder.write("picture.bmp", encodePng(png.image));
    folder.write("photo.dat", support::EncodeJpeg(quadrants, false, 95));
    // Starts with B as a BMP does, but its second byte is not M, so checking the first byte alone
    // would not be enough.
    folder.write("notes.txt", std::string("BAD image"));

    Raster r;
    ASSERT_TRUE(platform::LoadImageFile(folder.file("picture.png"), r));
    EXPECT_EQ(r, png.expected);
    // Both files hold the same picture, so without this reset the second comparison could pass on
    // the pixels left by the first load.
    r = Raster();
    ASSERT_TRUE(platform::LoadImageFile(folder.file("picture.bmp"), r));
    EXPECT_EQ(r, png.expected);
    ASSERT_TRUE(platform::LoadImageFile(folder.file("photo.dat"), r));
    EXPECT_EQ(r.width(), quadrants.width());
    EXPECT_LE(largestDifferenceAwayFromEdges(r, quadrants, 3), 12);

    // The loaders for a single format ignore the extension too, and refuse content of another
    // format. Unknown content and a missing file both give false.
    EXPECT_TRUE(platform::LoadPng(folder.file("picture.bmp"), r));
    EXPECT_TRUE(platform::LoadJpeg(folder.file("photo.dat"), r));
    EXPECT_FALSE(platform::LoadJpeg(folder.file("picture.bmp"), r));
    EXPECT_FALSE(platform::LoadImageFile(folder.file("notes.txt"), r));
    EXPECT_FALSE(platform::LoadImageFile(folder.file("missing.png"), r));
}

}  // namespace
