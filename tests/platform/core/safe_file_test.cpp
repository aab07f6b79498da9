/*
 * Checks replacing a single file by way of a temporary one, and reading a file back whole.
 * WriteFileSafely covers the complete path, while SafeWriter is also driven step by step to leave
 * a write unfinished or to see why it is refused. The tests compare contents, permissions and the
 * number of entries in the folder, so a failed write shows both as a changed target and as a stray
 * file.
 */
#include "platform/core/safe_file.h"

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t FilesIn(const std::string& folder) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(SafeWriter, CommittedWriteReplacesTheTarget) {
    support::TempFolder dir;
    dir.write("t.dat", std::string("old and longer"));
    ASSERT_TRUE(WriteFileSafely(dir.file("t.dat"), Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(dir.read("t.dat"), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "no temporary file is left behind";
}

TEST(SafeWriter, WriteFailingPartWayKeepsThePreviousFile) {
    // The write of 8192 bytes is made to fail at once, after one byte and after 4095; each time
    // the old file has to stay whole and the temporary one has to go.
    for (std::size_t failAt : {std::size_t(0), std::size_t(1), std::size_t(4095)}) {
        SCOPED_TRACE(failAt);
        support::TempFolder dir;
        dir.write("t.dat", std::string("previous"));
        WriteFaultScope fault(failAt);
        EXPECT_FALSE(WriteFileSafely(dir.file("t.dat"), Bytes(8192, 7)));
        EXPECT_EQ(dir.read("t.dat"), (Bytes{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
        EXPECT_EQ(FilesIn(dir.path()), 1u);
    }
}

TEST(SafeWriter, UnfinishedWriterLeavesNothing) {
    support::TempFolder dir;
    {
        // open() and write() succeed but nothing commits, so the destructor has to drop the
        // temporary file when the scope ends.
        SafeWriter w(dir.file("t.dat"));
        ASSERT_TRUE(w.open());
        ASSERT_TRUE(w.write("abc", 3));
    }
    EXPECT_FALSE(dir.exists("t.dat"));
    EXPECT_EQ(FilesIn(dir.path()), 0u);
}

TEST(SafeWriter, MissingFolderIsAFailure) {
    support::TempFolder dir;
    EXPECT_FALSE(WriteFileSafely(dir.file("no such folder/t.dat"), Bytes{1}));
}

TEST(SafeWriter, WholeFileReadsBack) {
    support::TempFolder dir;
    Bytes data(200000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The cast keeps the low eight bits, so the values run from 0 to 255 over and over, and a
        // single lost or shifted byte shows.
        data[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(WriteFileSafely(dir.file("big"), data));
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(dir.file("big"), back));
    EXPECT_EQ(back, data);
    EXPECT_FALSE(ReadWholeFile(dir.file("none"), back));
    EXPECT_FALSE(ReadWholeFile(dir.path(), back)) << "a folder is not a file";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(SafeWriter, NewFilesGetTheUsualPermissionsAndReplacedFilesKeepTheirs) {
    support::TempFolder dir;
    // With mask 022 the usual 0666 of a new file becomes 0644. The mask belongs to the whole
    // process, so the old one is put back at the end.
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileSafely(dir.file("new"), Bytes{1}));
    EXPECT_EQ(std::filesystem::status(dir.file("new")).permissions(), std::filesystem::perms(0644));
    std::filesystem::permissions(dir.file("new"), std::filesystem::perms(0600));
    // A newly made file would get 0644 here, so finding 0600 afterwards shows that the mode was
    // carried over from the replaced file.
    ASSERT_TRUE(WriteFileSafely(dir.file("new"), Bytes{2}));
    EXPECT_EQ(std::filesystem::status(dir.file("new")).permissions(), std::filesystem::perms(0600));
    umask(mask);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(SafeWriter, WriteProtectedFileIsRefusedAndKept) {
    support::TempFolder dir;
    dir.write("t.dat", std::string("kept"));
    std::filesystem::permissions(dir.file("t.dat"), std::filesystem::perms(0444));
    // Putting a new file in place of an old one needs write permission on the folder, not on the
    // file, so mode 0444 stops nothing by itself: open() has to look for it and refuse.
    SafeWriter writer(dir.file("t.dat"));
    EXPECT_FALSE(writer.open());
    EXPECT_EQ(writer.refusal(), dir.file("t.dat") + " is write-protected.");
    EXPECT_FALSE(WriteFileSafely(dir.file("t.dat"), Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(dir.read("t.dat"), (Bytes{'k', 'e', 'p', 't'}));
    EXPECT_EQ(std::filesystem::status(dir.file("t.dat")).permissions(),
              std::filesystem::perms(0444));
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_TRUE(IsWriteProtected(dir.file("t.dat")));
    EXPECT_FALSE(IsWriteProtected(dir.file("none")));
}

TEST(SafeWriter, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
    struct Case {
        const char* name;
        const char* linkText;  // relative to the link's folder, or absolute when it starts '/'
        const char* target;    // below the temporary folder
    };
    const Case cases[] = {
        {"beside", "real.dat", "real.dat"},
        {"in another folder", "sub/real.dat", "sub/real.dat"},
        {"absolute", "/sub/real.dat", "sub/real.dat"},
        {"to a link", "hop.dat", "real.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempFolder dir;
        dir.write(c.target, std::string("old"));
        // The absolute case drops the leading '/' and joins the rest to path(), which has to end
        // in '/' for "sub/real.dat" to land in the folder.
        std::string linkText = c.linkText[0] == '/' ? dir.path() + (c.linkText + 1) : c.linkText;
        if (std::string(c.name) == "to a link") {
            // link.dat leads to hop.dat and that to real.dat; both steps have to be followed for
            // the new contents to reach real.dat.
            std::filesystem::create_symlink("real.dat", dir.file("hop.dat"));
        }
        std::filesystem::create_symlink(linkText, dir.file("link.dat"));
        ASSERT_TRUE(WriteFileSafely(dir.file("link.dat"), Bytes{'n', 'e', 'w'}));
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
        EXPECT_EQ(dir.read(c.target), (Bytes{'n', 'e', 'w'}));
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(ReadWholeFile, FilesBeyondTheLimitAreRefusedBeforeReading) {
    support::TempFolder dir;
    dir.write("small", Bytes(100, 1));
    std::filesystem::resize_file(dir.file("small"), 100);
    dir.write("huge", Bytes{});
    // 3 << 30 is 3221225472, too much for a 32-bit int, hence the wider type. Growing the file
    // this way spares the test from writing its bytes.
    std::filesystem::resize_file(dir.file("huge"), std::uintmax_t{3} << 30);
    struct Case {
        const char* name;
        const char* file;
        std::size_t limit;
        bool read;
    };
    const Case cases[] = {
        {"at the limit", "small", 100, true},
        {"one byte beyond", "small", 99, false},
        {"beyond the largest file of any kind", "huge", largestFileBytes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one byte so that a refusal shows: the size has to drop to 0, not stay at 1.
        Bytes bytes{9};
        EXPECT_EQ(ReadWholeFile(dir.file(c.file), bytes, c.limit), c.read);
        EXPECT_EQ(bytes.size(), c.read ? 100u : 0u);
    }
}

}  // namespace
}  // namespace platform
