#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SafeWriter;

// Several files saved as one: each is written to its own temporary file first, and only when
// every one is written are they renamed over their targets. When a rename fails the targets
// already replaced get their previous contents back, so the files stay one generation. Before
// the first rename a journal beside the files names every rename, so that a save cut short by
// the program's end is finished (or undone) by RecoverInterruptedSaves.
class SafeFileSet {
public:
    SafeFileSet();
    ~SafeFileSet();
    SafeFileSet(const SafeFileSet&) = delete;
    SafeFileSet& operator=(const SafeFileSet&) = delete;

    // Writes one file's temporary; false when it cannot be written (the whole save then fails).
    bool add(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // True while every file so far was written.
    bool ok() const { return m_failed.empty(); }
    // The target that failed first, "" while none did.
    const std::string& failedPath() const { return m_failed; }
    // Replaces every target; false, with every target as it was, when anything failed.
    bool commit();

private:
    struct Entry;
    // Leaves every file where it is, as a program killed at this point would.
    bool stopDead();
    void dropJournal();
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::string m_failed;
    std::string m_journal;
    // Open, and locked, while the journal exists.
    int m_journalFd = -1;
};

// Finishes every save of a SafeFileSet in the folder that a program ended part way through its
// renames (rolling it back when it cannot be finished), and removes the temporary, backup and
// journal files that programs no longer running left in the folder. A save is under way while its
// program holds the lock on its journal; a journal nobody holds is recovered. Only names directly
// in the folder are touched.
void RecoverInterruptedSaves(const std::string& folder);

// Renames each file directly in the folder whose name is not UTF-8 (written in Windows-1252
// bytes) to its UTF-8 spelling, which file dialogs list, unless a file of that spelling is there;
// after RecoverInterruptedSaves, and nothing while a save in the folder is under way.
void SpellNamesInUtf8(const std::string& folder);

// Test seam: while alive, SafeFileSet::commit stops dead after this many renames, as a killed
// program would, leaving its temporary, backup and journal files; -1 stops it after the
// temporary files are written and before the journal is.
class SaveInterruptScope {
public:
    explicit SaveInterruptScope(int renamesBeforeStop);
    ~SaveInterruptScope();
    SaveInterruptScope(const SaveInterruptScope&) = delete;
    SaveInterruptScope& operator=(const SaveInterruptScope&) = delete;
};

}  // namespace platform
