/*
 * Checks, in temporary program folders, that EnsureWritableFolders creates "saved games" and "sys
 * defs", reuses a folder whose name differs only in case, and reports a failure.
 */
#include "battle/files/data_folders.h"

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace yrk {
namespace {

TEST(EnsureWritableFolders, MakesTheMissingFoldersAndKeepsTheirFiles) {
    support::TempFolder folder;
    support::ProgramFolderScope program(folder.path());
    EXPECT_TRUE(EnsureWritableFolders());
    EXPECT_TRUE(folder.exists("saved games"));
    EXPECT_TRUE(folder.exists("sys defs"));

    support::TempFolder other;
    // The first scope is still alive here; the newer one must take over for the following call.
    support::ProgramFolderScope second(other.path());
    other.write("Sys Defs/yrkPrefs.dat", std::string("kept"));
    EXPECT_TRUE(EnsureWritableFolders());
    EXPECT_TRUE(other.exists("saved games"));
    EXPECT_FALSE(other.exists("sys defs")) << "the folder under another case is used";
    EXPECT_TRUE(other.exists("Sys Defs/yrkPrefs.dat"));
}

TEST(EnsureWritableFolders, ReportsAFolderThatCannotBeMade) {
    support::TempFolder folder;
    // A plain file that already holds the folder's name makes its creation fail.
    folder.write("saved games", std::string("a file in the way"));
    support::ProgramFolderScope program(folder.path());
    EXPECT_FALSE(EnsureWritableFolders());
    // One failure must not keep the other folder from being made.
    EXPECT_TRUE(folder.exists("sys defs"));
}

}  // namespace
}  // namespace yrk
