/*
 * Checks the BMP reader and writer by round trips, by exact bytes and by files assembled field by
 * field. The hand-built files supply layouts for the reader to accept, and patching single fields
 * of a good one gives files it must refuse without touching the caller's raster. The last tests go
 * through the disk: a failed save has to leave the old file as it was, and a file much longer than
 * its picture needs is refused without a jump in memory use.
 */
#include "platform/core/images.h"

#include "platform/core/safe_file.h"
#include "tests/platform/core/image_test_cases.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::BmpDepth;
using platform::Colour;
using platform::MakeColour;
using platform::Raster;

using Bytes = support::ImageBytes;
using support::cutTo;

// Least significant byte first, as BMP stores its numbers: 0x01020304 becomes 04 03 02 01.
void putU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void putU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Works on a copy, so the good file stays intact for the next case and calls can be nested to
// change two fields. All four bytes from `at` on must already exist.
Bytes withU32(Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return b;
}

Bytes withU16(Bytes b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    return b;
}

// A BMP file laid out field by field, so that tests can build good and bad files by hand.
struct HandBuiltBmp {
    std::int32_t width = 0;
    // Negative for rows stored from the top down; bytes() writes it in two's complement.
    std::int32_t height = 0;
    std::uint16_t bits = 24;
    std::uint32_t infoSize = 40;
    // For 8-bit files, 0 stands for the full 256 entries.
    std::uint32_t coloursUsed = 0;
    std::vector<Colour> palette;
    Bytes rows;
    // When unset, the pixels follow the headers and palette directly; set it to point elsewhere,
    // or to step over filler placed at the front of rows.
    std::optional<std::uint32_t> pixelOffset;

    Bytes bytes() const {
        // With a 40-byte info header and five palette colours this gives 14 + 40 + 4 * 5 = 74.
        std::uint32_t offset =
            pixelOffset.value_or(static_cast<std::uint32_t>(14 + infoSize + 4 * palette.size()));
        Bytes b{'B', 'M'};
        putU32(b, static_cast<std::uint32_t>(offset + rows.size()));
        putU32(b, 0);
        putU32(b, offset);
        putU32(b, infoSize);
        putU32(b, static_cast<std::uint32_t>(width));
        putU32(b, static_cast<std::uint32_t>(height));
        putU16(b, 1);
        putU16(b, bits);
        putU32(b, 0);
        putU32(b, static_cast<std::uint32_t>(rows.size()));
        putU32(b, 2835);
        putU32(b, 2835);
        putU32(b, coloursUsed);
        putU32(b, 0);
        // The fields above fill 54 bytes, so a 40-byte info header needs nothing more, while one
        // of 124 is filled with zeros up to 138. A size below 40 would cut fields off here.
        b.resize(14 + infoSize, 0);
        for (Colour c : palette) {
            // Palette entries are blue, green, red and one spare byte.
            b.push_back(static_cast<std::uint8_t>(platform::BlueOf(c)));
            b.push_back(static_cast<std::uint8_t>(platform::GreenOf(c)));
            b.push_back(static_cast<std::uint8_t>(platform::RedOf(c)));
            b.push_back(0);
        }
        b.insert(b.end(), rows.begin(), rows.end());
        return b;
    }
};

const Colour kRed = MakeColour(255, 0, 0);
const Colour kGreen = MakeColour(0, 255, 0);
const Colour kBlue = MakeColour(0, 0, 255);
const Colour kGrey = MakeColour(90, 91, 92);

// 3 x 2, 24-bit, top-down: each row is 9 bytes of pixels and 3 of padding.
HandBuiltBmp topDown24BitWithPaddedRows() {
    HandBuiltBmp f;
    f.width = 3;
    f.height = -2;
    // Pixels are stored blue first, so 0, 0, 255 is red and 92, 91, 90 is the grey. The padding is
    // 0xAA rather than zero, so a reader that took it for pixels would show a wrong colour.
    f.rows = {0,  0,  255, 0, 255, 0, 255, 0,   0,   0xAA, 0xAA, 0xAA,
              92, 91, 90,  0, 0,   0, 255, 255, 255, 0xAA, 0xAA, 0xAA};
    return f;
}

Raster expectedFromTopDown24Bit() {
    Raster r(3, 2);
    r.setPixel(0, 0, kRed);
    r.setPixel(1, 0, kGreen);
    r.setPixel(2, 0, kBlue);
    r.setPixel(0, 1, kGrey);
    r.setPixel(1, 1, 0);
    r.setPixel(2, 1, MakeColour(255, 255, 255));
    return r;
}

Raster everyPixelDifferent(int width, int height) {
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red alone tells the columns apart and green alone the rows, as long as neither
            // passes 255. The widest picture used here, 33 columns, reaches 7 * 32 + 1 = 225.
            r.setPixel(x, y, MakeColour(7 * x + 1, 13 * y + 2, x + 3 * y));
        }
    }
    return r;
}

Raster fiveColours(int width, int height) {
    const Colour colours[] = {kRed, kGreen, kBlue, kGrey, 0};
    Raster r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The shift of two per row brings in all five colours even in small pictures: 3 x 2
            // uses 0, 1, 2 and then 2, 3, 4.
            r.setPixel(x, y, colours[(x + 2 * y) % 5]);
        }
    }
    return r;
}

TEST(BmpTest, WrittenFilesReadBackPixelIdenticalWithPaddedRows) {
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 3}, {7, 4}, {4, 1}, {33, 5}};
    for (BmpDepth depth : {BmpDepth::Bits24, BmpDepth::Bits8}) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) +
                         (depth == BmpDepth::Bits8 ? " 8-bit" : " 24-bit"));
            Raster image = depth == BmpDepth::Bits8 ? fiveColours(s.width, s.height)
                                                    : everyPixelDifferent(s.width, s.height);
            Bytes bytes;
            ASSERT_TRUE(platform::EncodeBmp(image, depth, bytes));
            std::size_t rowBytes = depth == BmpDepth::Bits8 ? s.width : 3 * s.width;
            // Rows are rounded up to a multiple of four bytes: five 24-bit pixels take 15 bytes
            // and are stored in 16.
            std::size_t stride = (rowBytes + 3) / 4 * 4;
            // The palette holds only the colours in use, and fiveColours() shows one per pixel
            // until it has all five. A 5 x 3 picture thus takes 54 + 20 + 8 * 3 = 98 bytes in 8
            // bits and 54 + 16 * 3 = 102 in 24.
            std::size_t paletteSize =
                depth == BmpDepth::Bits8 ? 4 * std::min(5, s.width * s.height) : 0;
            EXPECT_EQ(bytes.size(), 54 + paletteSize + stride * s.height);
            Raster back;
            ASSERT_TRUE(platform::DecodeBmp(bytes, back));
            EXPECT_EQ(back, image);
        }
    }
}

TEST(BmpTest, WrittenFilesAreBottomUp) {
    Raster image(1, 2);
    image.setPixel(0, 0, kRed);
    image.setPixel(0, 1, kBlue);

    Bytes bytes;
    ASSERT_TRUE(platform::EncodeBmp(image, BmpDepth::Bits24, bytes));
    // 54 header bytes and two rows of 3 bytes padded to 4.
    ASSERT_EQ(bytes.size(), 62u);
    // Bytes 22, 26 and 28 start the height, the plane count and the bits per pixel. The positive
    // height is what marks the rows as bottom-up, so the blue lower pixel comes first below.
    EXPECT_EQ(bytes[22], 2);
    EXPECT_EQ(bytes[26], 1);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.end()), (Bytes{255, 0, 0, 0, 0, 0, 255, 0}));

    ASSERT_TRUE(platform::EncodeBmp(image, BmpDepth::Bits8, bytes));
    // 54 header bytes, two palette entries of 4 and two rows padded to 4. Red gets index 0 and
    // blue index 1, so the lower row, written first, holds 1.
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes[28], 8);
    EXPECT_EQ(bytes[46], 2);
    EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.end()),
              (Bytes{0, 0, 255, 0, 255, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BmpTest, EightBitWritingFailsBeyond256Colours) {
    Bytes bytes{1, 2, 3};
    // 16 x 16 gives exactly 256 colours, the most that 8-bit indices can name; 17 x 16 gives 272.
    EXPECT_TRUE(platform::EncodeBmp(everyPixelDifferent(16, 16), BmpDepth::Bits8, bytes));
    Bytes before = bytes;
    EXPECT_FALSE(platform::EncodeBmp(everyPixelDifferent(17, 16), BmpDepth::Bits8, bytes));
    EXPECT_EQ(bytes, before);
    EXPECT_FALSE(platform::EncodeBmp(Raster(), BmpDepth::Bits24, bytes));
}

TEST(BmpTest, HandBuiltFilesOfEveryAcceptedLayoutDecode) {
    Raster expected = expectedFromTopDown24Bit();
    Raster upsideDown = expected;
    platform::FlipVertical(upsideDown, platform::Rect{0, 0, 3, 2});

    HandBuiltBmp bottomUp = topDown24BitWithPaddedRows();
    // The same bytes with a positive height are read from the bottom up, which turns the picture
    // upside down.
    bottomUp.height = 2;

    HandBuiltBmp largerHeader = topDown24BitWithPaddedRows();
    largerHeader.infoSize = 124;

    HandBuiltBmp gapBeforePixels = topDown24BitWithPaddedRows();
    // Six filler bytes sit between the headers and the pixels, and the offset of 60 must lead the
    // reader past them.
    gapBeforePixels.rows.insert(gapBeforePixels.rows.begin(), 6, 0xEE);
    gapBeforePixels.pixelOffset = 54 + 6;

    HandBuiltBmp paletted;
    paletted.width = 3;
    paletted.height = -2;
    paletted.bits = 8;
    paletted.coloursUsed = 5;
    paletted.palette = {kRed, kGreen, kBlue, kGrey, MakeColour(255, 255, 255)};
    // Index 7 lies beyond the five palette entries and has to come out black, which is what the
    // expected picture has at that place.
    paletted.rows = {0, 1, 2, 0xAA, 3, 7, 4, 0xAA};

    HandBuiltBmp fullPalette = paletted;
    // With a count of 0 the palette has 256 entries. Entry 7 is set to black so that the same rows
    // still give the expected picture; the other added entries hold a colour that should not
    // appear.
    fullPalette.coloursUsed = 0;
    fullPalette.palette.resize(256, MakeColour(1, 2, 3));
    fullPalette.palette[7] = 0;

    HandBuiltBmp thirtyTwoBit;
    thirtyTwoBit.width = 3;
    thirtyTwoBit.height = 2;
    thirtyTwoBit.bits = 32;
    // The lower row comes first because the height is positive. The fourth byte of each pixel is
    // not zero, to show that it does not affect the colour.
    thirtyTwoBit.rows = {92, 91, 90,  0x11, 0, 0,   0, 0x22, 255, 255, 255, 0x33,
                         0,  0,  255, 0x44, 0, 255, 0, 0x55, 255, 0,   0,   0x66};

    const struct {
        const char* name;
        Bytes bytes;
        Raster expected;
    } cases[] = {
        {"24-bit top-down", topDown24BitWithPaddedRows().bytes(), expected},
        {"24-bit bottom-up", bottomUp.bytes(), upsideDown},
        {"24-bit with a larger info header", largerHeader.bytes(), expected},
        {"24-bit with a gap before the pixels", gapBeforePixels.bytes(), expected},
        {"8-bit with a short palette, an index past it shows black", paletted.bytes(), expected},
        {"8-bit with a full palette", fullPalette.bytes(), expected},
        {"32-bit bottom-up", thirtyTwoBit.bytes(), expected},
    };
    for (const auto& c : cases) {
        Raster decoded;
        EXPECT_TRUE(platform::DecodeBmp(c.bytes, decoded)) << c.name;
        EXPECT_EQ(decoded, c.expected) << c.name;
    }
}

TEST(BmpTest, MalformedFilesAreRefusedAndLeaveTheRasterAlone) {
    const Bytes good = topDown24BitWithPaddedRows().bytes();
    HandBuiltBmp paletted;
    paletted.width = 4;
    paletted.height = 1;
    paletted.bits = 8;
    paletted.coloursUsed = 2;
    paletted.palette = {kRed, kBlue};
    paletted.rows = {0, 1, 1, 0};
    const Bytes good8 = paletted.bytes();
    Raster decoded;
    // Both files must decode before they are damaged; otherwise a refusal below could have a cause
    // other than the changed field.
    ASSERT_TRUE(platform::DecodeBmp(good, decoded));
    ASSERT_TRUE(platform::DecodeBmp(good8, decoded));

    // The patched offsets are 10 for the pixel offset, 14 for the info header size, 18 and 22 for
    // width and height, 26 for planes, 28 for bits, 30 for compression and 46 for the colour
    // count. The good 24-bit file has 78 bytes, so an offset of 58 leaves 20 of the 24 that its
    // rows need. A picture of 20000 x 20000 keeps each side under 32768 and must fail on its 400
    // million pixels.
    const std::vector<support::DamagedImage> cases = {
        {"empty file", {}},
        {"signature only", {'B', 'M'}},
        {"wrong signature", withU16(good, 0, 0x4142)},
        {"cut inside the info header", cutTo(good, 30)},
        {"cut inside the pixel rows", cutTo(good, good.size() - 4)},
        {"cut at the pixel offset", cutTo(good, 54)},
        {"zero width", withU32(good, 18, 0)},
        {"negative width", withU32(good, 18, static_cast<std::uint32_t>(-3))},
        {"width beyond 32768", withU32(good, 18, 40000)},
        {"zero height", withU32(good, 22, 0)},
        {"height beyond 32768", withU32(good, 22, 40000)},
        {"top-down height beyond 32768", withU32(good, 22, static_cast<std::uint32_t>(-40000))},
        {"lowest height", withU32(good, 22, static_cast<std::uint32_t>(INT_MIN))},
        {"more pixels than any image we accept", withU32(withU32(good, 18, 20000), 22, 20000)},
        {"pixel offset beyond the file", withU32(good, 10, 1000)},
        {"pixel offset far beyond the file", withU32(good, 10, 0xFFFFFFF0u)},
        {"pixel offset inside the headers", withU32(good, 10, 20)},
        {"pixel offset leaving too few bytes", withU32(good, 10, 58)},
        {"palette of 300 colours", withU32(good8, 46, 300)},
        {"palette running into the pixels", withU32(good8, 46, 200)},
        {"16 bits per pixel", withU16(good, 28, 16)},
        {"4 bits per pixel", withU16(good8, 28, 4)},
        {"1 bit per pixel", withU16(good8, 28, 1)},
        {"run-length compressed", withU32(good8, 30, 1)},
        {"bit fields", withU32(good, 30, 3)},
        {"no planes", withU16(good, 26, 0)},
        {"core header", withU32(good, 14, 12)},
        {"info header beyond the file", withU32(good, 14, 0xFFFFFFF0u)},
    };
    support::expectEachRefusedLeavingTheRasterAlone(platform::DecodeBmp, cases);
}

TEST(BmpTest, SavedFilesLoadBackAndAFailedSaveKeepsTheOldFile) {
    support::TempFolder folder;
    const std::string path = folder.file("map.bmp");
    const Raster first = everyPixelDifferent(5, 3);
    ASSERT_TRUE(platform::SaveBmp(path, first));
    const Bytes saved = folder.read("map.bmp");

    {
        // The fault ends with this block, so the save after it fails for a different reason: 272
        // colours do not fit in 8 bits. Neither may change the file.
        platform::WriteFaultScope fault(40);
        EXPECT_FALSE(platform::SaveBmp(path, fiveColours(9, 9)));
    }
    EXPECT_FALSE(platform::SaveBmp(path, everyPixelDifferent(17, 16), BmpDepth::Bits8));
    EXPECT_EQ(folder.read("map.bmp"), saved);

    Raster loaded;
    ASSERT_TRUE(platform::LoadBmp(path, loaded));
    EXPECT_EQ(loaded, first);

    // A save that succeeds does replace the old file, here with a picture of another size and
    // depth.
    ASSERT_TRUE(platform::SaveBmp(path, fiveColours(9, 9), BmpDepth::Bits8));
    ASSERT_TRUE(platform::LoadBmp(path, loaded));
    EXPECT_EQ(loaded, fiveColours(9, 9));
    EXPECT_FALSE(platform::LoadBmp(folder.file("missing.bmp"), loaded));
}

// A file of the bytes followed by a hole of extra bytes (sparse: no disk is used).
void writeWithTail(const std::string& path, const Bytes& bytes, std::uintmax_t extra) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before it is lengthened.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::filesystem::resize_file(path, bytes.size() + extra);
}

TEST(BmpTest, AFileFarLargerThanThePictureItsHeaderClaimsIsRefusedBeforeReading) {
    support::TempFolder folder;
    Bytes colour;
    Bytes palette;
    ASSERT_TRUE(platform::EncodeBmp(everyPixelDifferent(5, 3), BmpDepth::Bits24, colour));
    ASSERT_TRUE(platform::EncodeBmp(fiveColours(9, 9), BmpDepth::Bits8, palette));
    struct Case {
        const char* what;
        const Bytes& bytes;
        std::uintmax_t extra;
        bool loads;
    };
    // The small picture is 102 bytes long. A surplus of 1000 bytes must still load, while 2 MiB
    // must not, at either depth.
    const Case cases[] = {
        {"24-bit, exact", colour, 0, true},
        {"24-bit, a few trailing bytes", colour, 1000, true},
        {"24-bit, 2 MiB beyond its pixels", colour, 2u << 20, false},
        {"8-bit, 2 MiB beyond its pixels", palette, 2u << 20, false},
        {"24-bit, 200 MiB beyond its pixels", colour, 200u << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("sheet.bmp");
        writeWithTail(path, c.bytes, c.extra);
        for (bool viaPicker : {false, true}) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // ru_maxrss is the highest memory use so far, in kilobytes on Linux, and does not fall
            // again, so only growth past the earlier peak shows. Reading the 200 MiB case whole
            // would add about 204800, far above the limit of 16384; the 2 MiB cases are too small
            // to reach it and rest on the refusal itself.
            const long before = usage.ru_maxrss;
            Raster out(2, 2);
            const bool loaded =
                viaPicker ? platform::LoadImageFile(path, out) : platform::LoadBmp(path, out);
            EXPECT_EQ(loaded, c.loads) << (viaPicker ? "LoadImageFile" : "LoadBmp");
            getrusage(RUSAGE_SELF, &usage);
            EXPECT_LT(usage.ru_maxrss - before, 16 * 1024) << "kilobytes taken to read it";
        }
    }
}

}  // namespace
