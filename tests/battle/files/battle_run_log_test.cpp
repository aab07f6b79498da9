/*
 * Checks the battle run trace, a text file that is opened and closed by sending the strings "OPEN
 * FILE" and "CLOSE FILE" through the same call that writes ordinary lines. Each test works in its
 * own temporary program folder and compares the file's whole content. The open trace outlives a
 * single call, so the fixture switches it off at the end.
 */
#include "battle/files/battle_run_log.h"

#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace yrk {
namespace {

class RunTraceTest : public ::testing::Test {
protected:
    // Writing a placeholder file creates the "sys defs" folder, without which the trace cannot be
    // opened.
    RunTraceTest() { folder.write("sys defs/.keep", std::string()); }
    // Runs before the members are destroyed, so the trace is closed while its folder still exists.
    ~RunTraceTest() override { SetBattleRunTrace(false); }

    std::string trace() const {
        const std::vector<std::uint8_t> bytes = folder.read("sys defs/btl run.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    // Must be declared before program, which is built from its path.
    support::TempFolder folder;
    support::ProgramFolderScope program{folder.path()};
};

TEST_F(RunTraceTest, LinesAreAppendedOnlyWhileTheFileIsOpen) {
    EXPECT_FALSE(WriteBattleRunLog("lost before opening"));
    EXPECT_FALSE(folder.exists("sys defs/btl run.txt"));
    EXPECT_TRUE(WriteBattleRunLog("OPEN FILE"));
    EXPECT_TRUE(WriteBattleRunLog("Battle Over Condition Code 3"));
    EXPECT_TRUE(WriteBattleRunLog(" "));
    EXPECT_TRUE(WriteBattleRunLog("CLOSE FILE"));
    EXPECT_FALSE(WriteBattleRunLog("lost after closing"));
    // Closing a trace that is already closed still reports success, unlike writing a line to it.
    EXPECT_TRUE(WriteBattleRunLog("CLOSE FILE"));
    EXPECT_EQ(trace(), "Battle Over Condition Code 3\n \n");

    EXPECT_TRUE(WriteBattleRunLog("OPEN FILE"));
    EXPECT_TRUE(WriteBattleRunLog("OPEN FILE")) << "opening twice keeps the open file";
    EXPECT_TRUE(WriteBattleRunLog("next run"));
    EXPECT_TRUE(WriteBattleRunLog("CLOSE FILE"));
    EXPECT_EQ(trace(), "Battle Over Condition Code 3\n \nnext run\n");
}

TEST_F(RunTraceTest, TheDeveloperSwitchOpensTheTraceAndSetsTheFlag) {
    SetBattleRunTrace(true);
    EXPECT_EQ(runLogOn, 1);
    EXPECT_TRUE(WriteBattleRunLog("traced"));
    SetBattleRunTrace(false);
    EXPECT_EQ(runLogOn, 0);
    EXPECT_FALSE(WriteBattleRunLog("not traced"));
    EXPECT_EQ(trace(), "traced\n");
}

TEST_F(RunTraceTest, WithoutItsFolderTheTraceStaysOff) {
    support::TempFolder bare;
    support::ProgramFolderScope noSysDefs(bare.path());
    EXPECT_FALSE(WriteBattleRunLog("OPEN FILE"));
    SetBattleRunTrace(true);
    // The flag follows the actual outcome: a trace that could not be opened leaves it at 0.
    EXPECT_EQ(runLogOn, 0);
}

}  // namespace
}  // namespace yrk
