#include "platform/core/safe_file_set.h"

#include "platform/core/safe_file.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t EntriesIn(const std::string& folder) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(SafeFileSet, EveryFileIsReplacedWhenAllAreWritten) {
    support::TempFolder dir;
    dir.write("a.dat", std::string("old a"));
    SafeFileSet save;
    EXPECT_TRUE(save.add(dir.file("a.dat"), Bytes{'A'}));
    EXPECT_TRUE(save.add(dir.file("b.dat"), Bytes{'B', 'B'}));
    ASSERT_TRUE(save.commit());
    EXPECT_EQ(dir.read("a.dat"), Bytes{'A'});
    EXPECT_EQ(dir.read("b.dat"), (Bytes{'B', 'B'}));
    EXPECT_EQ(EntriesIn(dir.path()), 2u) << "no temporary or backup file is left behind";
    EXPECT_TRUE(save.failedPath().empty());
}

TEST(SafeFileSet, AWriteFailingInAnyFileLeavesEveryFileAsItWas) {
    // Each writer fails after 50 bytes: the small first file could be written, the others not.
    for (std::size_t failing : {std::size_t(1), std::size_t(2)}) {
        SCOPED_TRACE(failing);
        support::TempFolder dir;
        const char* names[] = {"s-1.bmp", "s-2.bmp", "s-3.bmp"};
        for (const char* name : names) {
            dir.write(name, std::string("previous ") + name);
        }
        SafeFileSet save;
        {
            WriteFaultScope fault(50);
            for (std::size_t i = 0; i < 3; ++i) {
                std::size_t size = i < failing ? 10 : 400;
                save.add(dir.file(names[i]), Bytes(size, 7));
            }
        }
        EXPECT_FALSE(save.ok());
        EXPECT_EQ(save.failedPath(), dir.file(names[failing]));
        EXPECT_FALSE(save.commit());
        for (const char* name : names) {
            std::string previous = std::string("previous ") + name;
            EXPECT_EQ(dir.read(name), Bytes(previous.begin(), previous.end()));
        }
        EXPECT_EQ(EntriesIn(dir.path()), 3u);
    }
}

TEST(SafeFileSet, ATargetThatCannotBeReplacedLeavesTheOthersAsTheyWere) {
    support::TempFolder dir;
    dir.write("a.dat", std::string("old a"));
    dir.write("busy/inside", std::string("x"));  // a folder where a file should go
    SafeFileSet save;
    EXPECT_TRUE(save.add(dir.file("a.dat"), Bytes{'A'}));
    save.add(dir.file("busy"), Bytes{'B'});
    EXPECT_FALSE(save.commit());
    EXPECT_EQ(dir.read("a.dat"), (Bytes{'o', 'l', 'd', ' ', 'a'}));
    EXPECT_EQ(save.failedPath(), dir.file("busy"));
    EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST(SafeFileSet, ANewFileOfAFailedSaveIsNotLeftBehind) {
    support::TempFolder dir;
    dir.write("busy/inside", std::string("x"));
    SafeFileSet save;
    save.add(dir.file("new.dat"), Bytes{'N'});
    save.add(dir.file("busy"), Bytes{'B'});
    EXPECT_FALSE(save.commit());
    EXPECT_FALSE(dir.exists("new.dat"));
}

TEST(SafeFileSet, DroppedBeforeCommitChangesNothing) {
    support::TempFolder dir;
    dir.write("a.dat", std::string("old"));
    {
        SafeFileSet save;
        save.add(dir.file("a.dat"), Bytes{'A'});
        save.add(dir.file("b.dat"), Bytes{'B'});
    }
    EXPECT_EQ(dir.read("a.dat"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace platform
