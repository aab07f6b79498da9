/*
 * Checks the two lists of paths kept in the program folder: recent battles in yrkRecentFiles.lst
 * and saved games in games.lst. A case makes game files, writes a list file by hand or through the
 * list functions, calls a load or save and compares the global list and, in several cases, the
 * file's bytes. A path whose file has gone is dropped from either list. The two differ on a file
 * cut short: the recent list reports failure and keeps what was in memory, while the saved games
 * list just becomes empty.
 */
#include "battle/files/recent_lists.h"

#include "tests/support/core/temp_folder.h"
#include "tests/support/scenario/scenario_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace yrk {
namespace {

using Paths = std::vector<std::string>;

class RecentListsTest : public ::testing::Test {
protected:
    // Both lists are globals that outlive the test, so they are emptied here for the next one.
    ~RecentListsTest() override {
        gameRecentList.clear();
        savedGamesList.clear();
    }

    // A saved game that exists, by its full path.
    std::string game(const std::string& name) const {
        folder.write("saved games/" + name, std::string("game"));
        return folder.file("saved games/" + name);
    }

    // A list file: the count (a word, or for "games.lst" a byte), then the paths.
    static std::vector<std::uint8_t> listFile(const Paths& paths, bool byteCount) {
        support::ByteBuilder f;
        const int count = static_cast<int>(paths.size());
        // The width of the count is the one difference between the two formats: three paths start
        // with 00 03 in the recent list and with 03 in games.lst.
        byteCount ? f.byte(count) : f.word(count);
        for (const std::string& p : paths) {
            f.text(p);
        }
        return f.bytes();
    }
    static std::vector<std::uint8_t> recentFile(const Paths& paths) {
        return listFile(paths, false);
    }
    static std::vector<std::uint8_t> savedGamesFile(const Paths& paths) {
        return listFile(paths, true);
    }

    support::TempFolder folder;
    support::ProgramFolderScope program{folder.path()};
};

TEST_F(RecentListsTest, VanishedBattlesAreDroppedFromTheRecentListAndItsFile) {
    const Paths three = {game("a.ygme"), game("b.ygme"), game("c.ygme")};
    folder.write("yrkRecentFiles.lst", recentFile(three));
    // Removed after the list was written, so the file still names three battles when it is loaded.
    std::filesystem::remove(three[1]);
    EXPECT_TRUE(LoadGameRecentList());
    EXPECT_EQ(gameRecentList, (Paths{three[0], three[2]}));
    EXPECT_EQ(folder.read("yrkRecentFiles.lst"), recentFile({three[0], three[2]}));

    std::filesystem::remove(three[0]);
    EXPECT_TRUE(SaveGameRecentList());
    EXPECT_EQ(gameRecentList, Paths{three[2]});
    EXPECT_EQ(folder.read("yrkRecentFiles.lst"), recentFile({three[2]}));
}

TEST_F(RecentListsTest, ARecentListOfNoneLoadsEmptyAndIsLeftAsItIs) {
    gameRecentList = {"old"};
    support::ByteBuilder f;
    // A count of 0 ends the reading, so the stray text behind it is ignored, and with nothing
    // dropped the file is not rewritten.
    f.word(0).text("stray");
    folder.write("yrkRecentFiles.lst", f.bytes());
    EXPECT_TRUE(LoadGameRecentList());
    EXPECT_TRUE(gameRecentList.empty());
    EXPECT_EQ(folder.read("yrkRecentFiles.lst"), f.bytes());
}

TEST_F(RecentListsTest, AMissingOrCutShortRecentListFileIsReported) {
    gameRecentList = {"old"};
    EXPECT_FALSE(LoadGameRecentList());
    EXPECT_TRUE(gameRecentList.empty());

    const std::string kept = game("a.ygme");
    gameRecentList = {kept};
    std::vector<std::uint8_t> cut = recentFile({game("b.ygme"), game("c.ygme")});
    // Takes the closing zero byte of the last path. The whole list is then refused, including the
    // first path, which is complete.
    cut.pop_back();
    folder.write("yrkRecentFiles.lst", cut);
    EXPECT_FALSE(LoadGameRecentList());
    EXPECT_EQ(gameRecentList, Paths{kept});
    EXPECT_EQ(folder.read("yrkRecentFiles.lst"), cut);
}

TEST_F(RecentListsTest, AnUnwritableRecentListIsReported) {
    support::TempFolder other;
    const std::string kept = game("a.ygme");
    support::ProgramFolderScope missing(other.file("gone/"));
    gameRecentList = {kept};
    EXPECT_FALSE(SaveGameRecentList());
}

TEST_F(RecentListsTest, TheSavedGamesListKeepsTheFiveNewestFirst) {
    Paths games;
    for (int i = 1; i <= 6; ++i) {
        games.push_back(game("g" + std::to_string(i) + ".ygme"));
        // Each new game goes to the front. The sixth pushes the first, g1, off the end.
        AddSavedGameToList(games.back());
    }
    const Paths newest = {games[5], games[4], games[3], games[2], games[1]};
    EXPECT_EQ(savedGamesList, newest);
    EXPECT_EQ(folder.read("games.lst"), savedGamesFile(newest));

    AddSavedGameToList(games[3]);
    EXPECT_EQ(savedGamesList, newest) << "a game already listed stays where it is";

    savedGamesList.clear();
    LoadSavedGamesList();
    EXPECT_EQ(savedGamesList, newest);
}

TEST_F(RecentListsTest, ASavedGameThatIsGoneIsLeftOutWhenTheListIsRead) {
    const std::string a = game("a.ygme");
    const std::string b = game("b.ygme");
    AddSavedGameToList(a);
    AddSavedGameToList(b);
    std::filesystem::remove(a);
    LoadSavedGamesList();
    EXPECT_EQ(savedGamesList, Paths{b});

    folder.write("games.lst", savedGamesFile({b, ""}));
    LoadSavedGamesList();
    EXPECT_EQ(savedGamesList, Paths{b}) << "an empty path never exists";
}

TEST_F(RecentListsTest, AMissingOrDamagedSavedGamesListGivesAnEmptyList) {
    savedGamesList = {"old"};
    LoadSavedGamesList();
    EXPECT_TRUE(savedGamesList.empty());

    const Paths six = {game("1"), game("2"), game("3"), game("4"), game("5"), game("6")};
    // Six entries are one more than the list holds, and the whole list is refused rather than cut
    // to five. The second case loses the zero byte that ends its path.
    std::vector<std::uint8_t> cases[] = {savedGamesFile(six), savedGamesFile({game("7")})};
    cases[1].pop_back();
    for (const std::vector<std::uint8_t>& bytes : cases) {
        savedGamesList = {"old"};
        folder.write("games.lst", bytes);
        LoadSavedGamesList();
        EXPECT_TRUE(savedGamesList.empty());
    }
}

TEST_F(RecentListsTest, ListFilesBeyondTheLargestAreRefusedBeforeReading) {
    const std::uintmax_t largest = 64 * 1024;
    for (std::uintmax_t size : {largest, largest + 1}) {
        SCOPED_TRACE(size);
        folder.write("yrkRecentFiles.lst", recentFile({game("a.ygme")}));
        folder.write("games.lst", savedGamesFile({game("b.ygme")}));
        std::filesystem::resize_file(folder.file("yrkRecentFiles.lst"), size);
        std::filesystem::resize_file(folder.file("games.lst"), size);
        // Emptied by hand because a failed load can keep the old list, as with a file cut short;
        // the entry from the first round would then still count.
        gameRecentList.clear();
        EXPECT_EQ(LoadGameRecentList(), size == largest);
        EXPECT_EQ(gameRecentList.size(), size == largest ? 1u : 0u);
        LoadSavedGamesList();
        EXPECT_EQ(savedGamesList.size(), size == largest ? 1u : 0u);
    }
}

}  // namespace
}  // namespace yrk
