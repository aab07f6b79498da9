/*
 * Exercises saving several files as one: SafeFileSet takes new contents through add() and puts
 * them in place with commit(), and the tests read the folder back to see that either every target
 * changed or none did. The InterruptedSave fixture stops a commit after a chosen number of
 * renames, looks at the files and the ".yrk-" names left behind, then calls
 * RecoverInterruptedSaves and looks again. The last part renames files to UTF-8 names while
 * FolderEvents records what inotify reports, since the end state alone cannot show that a name
 * changed in one step.
 */
#include "platform/core/safe_file_set.h"

#include "platform/core/safe_file.h"
#include "tests/support/core/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts direct entries, hidden names included: a folder such as "busy" counts once whatever it
// holds, and a stray temporary file raises the number.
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
            // The fault covers only the adds. commit() runs after this scope has ended, so it has
            // to return false because the set remembers the earlier failure, not because a write
            // fails again.
            WriteFaultScope fault(50);
            for (std::size_t i = 0; i < 3; ++i) {
                // With failing = 1 the sizes are 10, 400 and 400, so the second file is the first
                // to pass 50 bytes; with failing = 2 they are 10, 10 and 400 and it is the third.
                // In the first pass two files are too long, and failedPath() must name the earlier
                // one.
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
    // The result of add() is left open: the folder may be noticed here or only in commit(), as
    // long as commit() returns false and failedPath() names it.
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
    // Added before the folder that makes the save fail, so it may already be in place by then. It
    // has no old contents to go back to and has to be removed, not restored.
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

// Three files that exist and one new one, saved as one; the old contents are "old <name>".
class InterruptedSave : public ::testing::Test {
protected:
    // The order counts: files are added in this order and the expected states follow it, so after
    // one rename only s-1.bmp is new. SetUp() does not create the last name, which therefore reads
    // "none" until its own rename.
    const std::vector<std::string> names{"s-1.bmp", "s-2.bmp", "set.yts", "new.pst"};
    void SetUp() override {
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            dir.write(names[i], "old " + names[i]);
        }
    }
    static Bytes text(const std::string& t) { return Bytes(t.begin(), t.end()); }
    // Saves "new <name>" into every file, stopped dead after the given number of renames.
    void saveStoppedAfter(int renames) {
        SafeFileSet save;
        for (const std::string& name : names) {
            ASSERT_TRUE(save.add(dir.file(name), text("new " + name)));
        }
        // Opened after the adds, so that the stop applies to commit() alone. Declared after save,
        // it also ends before save is destroyed, so the leftovers the tests look for must outlive
        // the set's destructor.
        SaveInterruptScope stop(renames);
        EXPECT_FALSE(save.commit());
    }
    // "old", "new" or "none" for every file.
    std::vector<std::string> generations() const {
        std::vector<std::string> seen;
        for (const std::string& name : names) {
            if (!dir.exists(name)) {
                seen.push_back("none");
                continue;
            }
            Bytes bytes = dir.read(name);
            // Three bytes tell the generations apart, as the contents start with "old " or "new ";
            // each file looked at here has to hold at least that many.
            seen.push_back(std::string(bytes.begin(), bytes.begin() + 3));
        }
        return seen;
    }
    // The journal the stopped save left, "" when there is none.
    std::string journal() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().rfind(".yrk-journal-", 0) == 0) {
                return entry.path().string();
            }
        }
        return {};
    }
    std::size_t leftovers() const {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            n += entry.path().filename().string().rfind(".yrk-", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    support::TempFolder dir;
};

TEST_F(InterruptedSave, ASaveStoppedAtAnyStepIsFinishedOnceTheFolderIsRecovered) {
    const std::vector<std::string> allOld{"old", "old", "old", "none"};
    const std::vector<std::string> allNew{"new", "new", "new", "new"};
    struct Case {
        int renames;
        std::vector<std::string> left;
        std::vector<std::string> recovered;
    };
    // The turning point lies between -1 and 0: both leave the old files in place, yet recovery
    // goes back to the old state after -1 and forward to the new one after 0. With 3 the new file
    // is still missing; with 4 every file is new and only the leftovers remain to be cleared.
    const Case cases[] = {
        {-1, allOld, allOld},
        {0, allOld, allNew},
        {1, {"new", "old", "old", "none"}, allNew},
        {2, {"new", "new", "old", "none"}, allNew},
        {3, {"new", "new", "new", "none"}, allNew},
        {4, allNew, allNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renames);
        // The framework has called SetUp() once already; here it puts the old contents back for
        // each case, as all cases share the fixture's one folder.
        SetUp();
        saveStoppedAfter(c.renames);
        EXPECT_EQ(generations(), c.left);
        EXPECT_GT(leftovers(), 0u);
        RecoverInterruptedSaves(dir.path());
        EXPECT_EQ(generations(), c.recovered);
        EXPECT_EQ(leftovers(), 0u) << "no temporary, backup or journal file is left";
        RecoverInterruptedSaves(dir.path());
        EXPECT_EQ(generations(), c.recovered) << "a second recovery changes nothing";
        // SetUp() does not touch new.pst, so without this removal a file finished in one case
        // would show as "new" instead of "none" in the next.
        for (const std::string& name : names) {
            std::remove(dir.file(name).c_str());
        }
    }
}

TEST_F(InterruptedSave, ASaveThatCannotBeFinishedIsUndone) {
    saveStoppedAfter(2);
    // The temporary file of the third rename is gone: the save cannot be completed.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".yrk-save-", 0) == 0) {
            Bytes bytes = dir.read(name);
            // The file is picked by its contents, as its temporary name does not tell the test
            // which target it is for. After two renames the temporary files of set.yts and new.pst
            // are still waiting, and only the one for set.yts is taken away.
            if (bytes == text("new set.yts")) {
                std::filesystem::remove(entry.path());
            }
        }
    }
    RecoverInterruptedSaves(dir.path());
    EXPECT_EQ(generations(), (std::vector<std::string>{"old", "old", "old", "none"}));
    EXPECT_EQ(leftovers(), 0u);
}

TEST_F(InterruptedSave, FilesOfRunningProgramsStayAndAJournalLeavingItsFolderIsIgnored) {
    // The parent process runs on while the test does, so its id stands for another live program.
    const std::string running = std::to_string(::getppid());
    dir.write(".yrk-save-" + running + "-abcdef", std::string("a save under way"));
    dir.write(".yrk-prev-" + running + "-abcdef", std::string("its backup"));
    dir.write(".yrk-save-Qx81za", std::string("left by an older program"));
    // 4194399 is above 4194304, the highest limit Linux allows for process ids, so no running
    // program can have it.
    dir.write(".yrk-prev-4194399-abcdef", std::string("left by a program that ended"));
    std::string journal = "yrk-save-journal 1\n";
    // Each field ends in a zero byte, which std::string keeps in the middle of its text. The first
    // field points out of the folder, which makes this a journal to ignore.
    for (const char* field : {"../outside", ".yrk-save-4194399-aaaaaa", ""}) {
        journal += field;
        journal += '\0';
    }
    journal += "end\n";
    dir.write(".yrk-save-4194399-aaaaaa", std::string("would replace a file elsewhere"));
    dir.write(".yrk-journal-4194399-bbbbbb", journal);
    RecoverInterruptedSaves(dir.path());
    EXPECT_TRUE(dir.exists(".yrk-save-" + running + "-abcdef"));
    EXPECT_TRUE(dir.exists(".yrk-prev-" + running + "-abcdef"));
    // Six such files were written: the two with the parent's id stay, and the other four, the
    // ignored journal and its temporary file among them, are gone.
    EXPECT_EQ(leftovers(), 2u);
    EXPECT_EQ(generations(), (std::vector<std::string>{"old", "old", "old", "none"}));
}

TEST_F(InterruptedSave, AJournalNobodyLocksIsRecoveredThoughARunningProgramHasItsId) {
    saveStoppedAfter(1);
    const std::string left = journal();
    ASSERT_FALSE(left.empty());
    // The id of a program that runs on: the saving program's id taken by another.
    const std::string taken = dir.file(".yrk-journal-" + std::to_string(::getppid()) + "-zzzzzz");
    // Renaming gives the journal a live id but no lock. Recovery has to go by the lock; judged by
    // the id alone, the save would pass for one still under way and stay half done.
    std::filesystem::rename(left, taken);
    RecoverInterruptedSaves(dir.path());
    EXPECT_EQ(generations(), (std::vector<std::string>{"new", "new", "new", "new"}));
    EXPECT_FALSE(std::filesystem::exists(taken));
}

TEST_F(InterruptedSave, AJournalItsProgramStillLocksIsLeftAlone) {
    saveStoppedAfter(2);
    const std::string left = journal();
    ASSERT_FALSE(left.empty());
    const int held = ::open(left.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock() belongs to the open file, not to the process, so a lock taken through this
    // descriptor also stands in the way of another open() of the journal by this same program.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    RecoverInterruptedSaves(dir.path());
    EXPECT_EQ(generations(), (std::vector<std::string>{"new", "new", "old", "none"}));
    EXPECT_TRUE(std::filesystem::exists(left));
    ::close(held);
    RecoverInterruptedSaves(dir.path());
    EXPECT_EQ(generations(), (std::vector<std::string>{"new", "new", "new", "new"}));
    EXPECT_EQ(leftovers(), 0u);
}

TEST_F(InterruptedSave, ACompletedSaveLeavesNothingToRecover) {
    SafeFileSet save;
    for (const std::string& name : names) {
        ASSERT_TRUE(save.add(dir.file(name), text("new " + name)));
    }
    ASSERT_TRUE(save.commit());
    EXPECT_EQ(leftovers(), 0u);
}

// What the folder's watchers are told of each name while the call runs: a renamed name is moved
// away from and to under one cookie; a link then an unlink is a creation and a deletion.
class FolderEvents {
public:
    // The watch starts here, so only what happens after construction is recorded. IN_NONBLOCK is
    // what lets take() stop: with no event queued, read() returns -1 instead of waiting.
    explicit FolderEvents(const std::string& folder) : m_fd(::inotify_init1(IN_NONBLOCK)) {
        ::inotify_add_watch(m_fd, folder.c_str(),
                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FolderEvents() { ::close(m_fd); }

    // Each name's events since the watch began, as "create", "delete", "from <cookie>" and
    // "to <cookie>".
    std::map<std::string, std::vector<std::string>> take() {
        std::map<std::string, std::vector<std::string>> seen;
        // Events are read in place through a pointer, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[16384];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                std::vector<std::string>& of = seen[event->len > 0 ? event->name : ""];
                const std::string cookie = std::to_string(event->cookie);
                if (event->mask & IN_CREATE) {
                    of.push_back("create");
                }
                if (event->mask & IN_DELETE) {
                    of.push_back("delete");
                }
                if (event->mask & IN_MOVED_FROM) {
                    of.push_back("from " + cookie);
                }
                if (event->mask & IN_MOVED_TO) {
                    of.push_back("to " + cookie);
                }
                // len counts the name together with the zero bytes that pad it, so the next event
                // begins right after them.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_fd;
};

// A file named in Windows-1252 bytes takes its UTF-8 name in one rename, so that a program killed
// part way leaves one name or the other, never both; a file of the UTF-8 name is never replaced,
// and a folder keeps its name.
TEST(SpellNamesInUtf8, AFileIsRenamedInOneStepAndNeverOverAnotherFile) {
    support::TempFolder dir;
    // 0xF6 is ö in Windows-1252 and becomes the two bytes C3 B6. 0xC4 is Ä, whose UTF-8 spelling
    // C3 84 already names the next file, so that rename must not happen. The folder's 0xE9, é,
    // would become C3 A9.
    dir.write("H\xF6he.yts", std::string("terrain"));
    dir.write("\xC4rmel.yus", std::string("old"));
    dir.write("\xC3\x84rmel.yus", std::string("new"));
    std::filesystem::create_directory(dir.file("F\xE9"));
    FolderEvents events(dir.path());

    SpellNamesInUtf8(dir.path());

    const std::string renamed = "H\xC3\xB6he.yts";
    EXPECT_FALSE(dir.exists("H\xF6he.yts"));
    ASSERT_TRUE(dir.exists(renamed));
    EXPECT_EQ(dir.read(renamed), (Bytes{'t', 'e', 'r', 'r', 'a', 'i', 'n'}));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(renamed).c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    std::map<std::string, std::vector<std::string>> seen = events.take();
    ASSERT_EQ(seen["H\xF6he.yts"].size(), 1u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen["H\xF6he.yts"][0].substr(0, 5), "from ");
    // The text after "from " is the cookie, so "from 17" has to be matched by exactly "to 17": one
    // rename, with no creation or deletion under either name.
    EXPECT_EQ(seen[renamed], std::vector<std::string>{"to " + seen["H\xF6he.yts"][0].substr(5)})
        << ::testing::PrintToString(seen);

    EXPECT_EQ(dir.read("\xC4rmel.yus"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.read("\xC3\x84rmel.yus"), (Bytes{'n', 'e', 'w'}));
    EXPECT_TRUE(seen["\xC3\x84rmel.yus"].empty()) << ::testing::PrintToString(seen);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("F\xE9")));
    EXPECT_FALSE(dir.exists("F\xC3\xA9"));
}

}  // namespace
}  // namespace platform
