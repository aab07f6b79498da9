/*
 * Pins the bytes that the writing functions produce and the values that the reading ones take from
 * them, then the saving and copying of files. A writer gathers its bytes in memory until saveTo; a
 * reader walks over bytes given to it or loaded by open. Numbers go high byte first. A number or
 * zero-ended string cut short by the end of the data reads as zero or empty and marks the reader
 * failed, so failed() tells a stored zero from a missing one.
 */
#include "scenario/binary_io.h"

#include "platform/core/safe_file.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WordBytes(int value) {
    BinaryWriter w;
    WriteInt16(w, value);
    return w.bytes();
}

TEST(BinaryWords, SignedWordsKeepTheNegativeRule) {
    struct Case {
        int written;
        Bytes bytes;
        int readBack;
    };
    // On reading, a high byte of FF means a negative number and other high bytes do not. FF 00 is
    // 65280 - 65536 = -256, while FE FF stays 65279, so the values that survive a round trip run
    // from -256 to 65279.
    const Case cases[] = {
        {-1, {0xFF, 0xFF}, -1},    {-256, {0xFF, 0x00}, -256},  {65279, {0xFE, 0xFF}, 65279},
        {65535, {0xFF, 0xFF}, -1}, {-257, {0xFE, 0xFF}, 65279}, {0, {0x00, 0x00}, 0},
        {300, {0x01, 0x2C}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(WordBytes(c.written), c.bytes);
        BinaryReader r(c.bytes);
        EXPECT_EQ(ReadInt16(r), c.readBack);
        EXPECT_FALSE(r.failed());
    }
}

// ReadInt16 takes the same two bytes FF FF as -1.
TEST(BinaryWords, UnsignedWordReadsFFFFAs65535) {
    BinaryReader r(Bytes{0xFF, 0xFF, 0x01, 0x02});
    EXPECT_EQ(ReadWord16BE(r), 65535);
    EXPECT_EQ(ReadWord16BE(r), 258);
    EXPECT_FALSE(r.failed());
}

TEST(BinaryWords, LongWordsAreSignedBigEndian) {
    BinaryWriter w;
    WriteStreamInt32(w, -2);
    WriteStreamInt32(w, 0x01020304);
    EXPECT_EQ(w.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4}));
    BinaryReader r(w.bytes());
    EXPECT_EQ(ReadStreamInt32(r), -2);
    EXPECT_EQ(ReadStreamInt32(r), 0x01020304);
}

TEST(BinaryColours, WhiteIsStoredMostSignificantFirst) {
    BinaryWriter w;
    WriteColour(w, 0x00FFFFFF);
    WriteColour(w, 0x00123456);
    EXPECT_EQ(w.bytes(), (Bytes{0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x12, 0x34, 0x56}));
    BinaryReader r(w.bytes());
    EXPECT_EQ(ReadColour(r), 0x00FFFFFFu);
    EXPECT_EQ(ReadColour(r), 0x00123456u);
    int parts[4];
    UnpackColour(0x00123456, parts);
    EXPECT_EQ(parts[0], 0);
    EXPECT_EQ(parts[1], 0x12);
    EXPECT_EQ(parts[2], 0x34);
    EXPECT_EQ(parts[3], 0x56);
}

TEST(BinaryStrings, EmptyStringIsOneZeroByte) {
    BinaryWriter w;
    WriteCString(w, "");
    EXPECT_EQ(w.bytes(), Bytes{0});
    BinaryReader r(w.bytes());
    EXPECT_EQ(ReadCString(r, 1023), "");
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStrings, LongStringIsCutAndTheNextFieldStaysAligned) {
    BinaryWriter w;
    WriteCString(w, std::string(1500, 'x'));
    WriteInt16(w, 1234);
    BinaryReader r(w.bytes());
    EXPECT_EQ(ReadCString(r, 1023), std::string(1023, 'x'));
    // 1234 comes back only if the reader ended past the string's zero; standing on leftover x's it
    // would give 0x7878.
    EXPECT_EQ(ReadInt16(r), 1234);
    EXPECT_FALSE(r.failed());
}

TEST(BinaryStrings, FixedStringsStopAtZeroLimitOrEnd) {
    BinaryWriter w;
    // The limit counts characters without the zero, -1 sets no limit, and a limit of 10 does not
    // pad a shorter text.
    WriteStreamCString(w, "abcdef", 3);
    WriteStreamCString(w, "gh", -1);
    WriteStreamCString(w, "ij", 10);
    EXPECT_EQ(w.bytes(), (Bytes{'a', 'b', 'c', 0, 'g', 'h', 0, 'i', 'j', 0}));

    BinaryReader r(w.bytes());
    EXPECT_EQ(ReadFixedString(r, 2), "ab");
    EXPECT_EQ(ReadFixedString(r, -1), "c");  // the limit left the terminator unread
    EXPECT_EQ(ReadFixedString(r, -1), "gh");

    BinaryReader unterminated(Bytes{'l', 'a', 's', 't'});
    // The end of the data closes a fixed string without a failure, whereas ReadCString fails
    // there.
    EXPECT_EQ(ReadFixedString(unterminated, -1), "last");
    EXPECT_FALSE(unterminated.failed());
}

TEST(BinaryFailures, EndOfFileInsideAFieldFailsTheRead) {
    struct Case {
        const char* what;
        Bytes bytes;
        // Lambdas without captures convert to this pointer; every result is made an int, a string
        // by its length.
        int (*read)(BinaryReader&);
    };
    const Case cases[] = {
        {"word with one byte", {0x01}, [](BinaryReader& r) { return ReadInt16(r); }},
        {"unsigned word with one byte", {0x01}, [](BinaryReader& r) { return ReadWord16BE(r); }},
        {"long with three bytes",
         {1, 2, 3},
         [](BinaryReader& r) { return int(ReadStreamInt32(r)); }},
        {"string without zero",
         {'a', 'b'},
         [](BinaryReader& r) { return int(ReadCString(r, 10).size()); }},
        {"empty file byte", {}, [](BinaryReader& r) { return r.readByte(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryReader r(c.bytes);
        // The string case gives 0 as well: the two letters before the end are not returned.
        EXPECT_EQ(c.read(r), 0);
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(ReadInt16(r), 0) << "a failed reader stays failed";
    }
}

TEST(BinaryFiles, WriterSavesAndReaderOpens) {
    support::TempFolder dir;
    BinaryWriter w;
    WriteInt16(w, -1);
    WriteCString(w, "name");
    ASSERT_TRUE(w.saveTo(dir.file("a.bin")));
    BinaryReader r;
    ASSERT_TRUE(r.open(dir.file("a.bin")));
    EXPECT_EQ(ReadInt16(r), -1);
    EXPECT_EQ(ReadCString(r, 100), "name");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(FileExistsForRead(dir.file("a.bin")), 1);
    EXPECT_EQ(FileExistsForRead(dir.file("missing.bin")), 0);
    BinaryReader missing;
    EXPECT_FALSE(missing.open(dir.file("missing.bin")));
    // A failed open marks the reader too, so a caller can check failed() once after its reads.
    EXPECT_TRUE(missing.failed());
}

TEST(BinaryFiles, FailedSaveKeepsThePreviousFile) {
    support::TempFolder dir;
    dir.write("a.bin", std::string("previous content"));
    BinaryWriter w;
    WriteCString(w, std::string(5000, 'n'));
    {
        // The fault ends with the block, before the file is read back; the 5001 bytes to save are
        // well above its 100.
        platform::WriteFaultScope fault(100);
        EXPECT_FALSE(w.saveTo(dir.file("a.bin")));
    }
    const std::string previous = "previous content";
    EXPECT_EQ(dir.read("a.bin"), Bytes(previous.begin(), previous.end()));
}

TEST(CopyFileBlocks, CopyOntoALongerTargetGivesAnIdenticalFile) {
    support::TempFolder dir;
    Bytes source(150000);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The pattern repeats only every 256 bytes, so content shifted by a few bytes would show.
        source[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    dir.write("src.bmp", source);
    // The old target is twice as long as the source, so a tail left over from it would show.
    dir.write("dst.bmp", Bytes(300000, 0xAA));
    EXPECT_EQ(CopyFileBlocks(dir.file("src.bmp"), dir.file("dst.bmp")), 1);
    EXPECT_EQ(dir.read("dst.bmp"), source);
}

TEST(CopyFileBlocks, MissingSourceCreatesNoTarget) {
    support::TempFolder dir;
    // Each failure has its own code: -1 for a missing source, -2 for a target that cannot be made,
    // -3 for a write that fails; 1 is success.
    EXPECT_EQ(CopyFileBlocks(dir.file("none"), dir.file("dst")), -1);
    EXPECT_FALSE(dir.exists("dst"));
}

TEST(CopyFileBlocks, UnwritableTargetFolderGivesMinusTwo) {
    support::TempFolder dir;
    dir.write("src", std::string("x"));
    // The source exists, so the failure can come only from the target's missing folder.
    EXPECT_EQ(CopyFileBlocks(dir.file("src"), dir.file("no folder/dst")), -2);
}

TEST(CopyFileBlocks, FailedWriteIsReportedAndKeepsTheTarget) {
    support::TempFolder dir;
    dir.write("src", Bytes(200000, 1));
    dir.write("dst", std::string("old"));
    {
        platform::WriteFaultScope fault(70000);
        EXPECT_EQ(CopyFileBlocks(dir.file("src"), dir.file("dst")), -3);
    }
    EXPECT_EQ(dir.read("dst"), (Bytes{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace scenario
