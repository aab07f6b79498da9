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
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileSafely(dir.file("new"), Bytes{1}));
    EXPECT_EQ(std::filesystem::status(dir.file("new")).permissions(), std::filesystem::perms(0644));
    std::filesystem::permissions(dir.file("new"), std::filesystem::perms(0600));
    ASSERT_TRUE(WriteFileSafely(dir.file("new"), Bytes{2}));
    EXPECT_EQ(std::filesystem::status(dir.file("new")).permissions(), std::filesystem::perms(0600));
    umask(mask);
}

}  // namespace
}  // namespace platform
