#include "platform/core/safe_file_set.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace platform {

struct SafeFileSet::Entry {
    std::string target;
    std::unique_ptr<SafeWriter> writer;
    // Where the target's previous contents are kept while the save runs ("" for a new file).
    std::string backup;
};

namespace {

// renameat2's flag that refuses an existing target.
constexpr unsigned kRenameNoReplace = 1;

constexpr int noInterrupt = INT_MIN;
// Renames after which a commit stops dead (test seam); noInterrupt when it runs through.
int g_stopAfterRenames = noInterrupt;

constexpr std::string_view savePrefix = ".yrk-save-";
constexpr std::string_view backupPrefix = ".yrk-prev-";
constexpr std::string_view journalPrefix = ".yrk-journal-";
constexpr std::string_view journalHeader = "yrk-save-journal 1\n";
constexpr std::string_view journalEnd = "end\n";

std::string OwnPrefix(std::string_view prefix) {
    return std::string(prefix) + std::to_string(::getpid()) + "-";
}

// A new empty file in the folder named prefix, our process id and a unique tail, open in *fdOut;
// "" on failure. Without fdOut only the name is reserved (the file is removed again).
std::string NewUniqueFile(const std::string& folder, std::string_view prefix, int* fdOut) {
    std::string pattern =
        (folder.empty() ? std::string("./") : folder) + OwnPrefix(prefix) + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) {
        return std::string();
    }
    if (fdOut != nullptr) {
        *fdOut = fd;
    } else {
        ::close(fd);
        ::unlink(buf.data());
    }
    return buf.data();
}

// Keeps the previous contents of an existing target under a backup name beside it; false when
// the target is not a regular file or cannot be kept.
bool KeepPrevious(std::string& backup, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        return ::lstat(target.c_str(), &st) != 0;  // a new file (a dangling link is refused)
    }
    if (!S_ISREG(st.st_mode)) {
        return false;
    }
    std::string name = NewUniqueFile(FolderOf(target), backupPrefix, nullptr);
    if (name.empty()) {
        return false;
    }
    if (::link(target.c_str(), name.c_str()) != 0) {
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(target, bytes) || !WriteFileSafely(name, bytes)) {
            return false;
        }
    }
    backup = name;
    return true;
}

// Gives a file (not a folder) the new name unless a file of that name is there; in one step where
// the file system can refuse to replace, else by a link, which refuses an existing name, and an
// unlink.
void RenameIfFree(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return;
    }
#ifdef SYS_renameat2
    const long renamed =
        ::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kRenameNoReplace);
    // Done, or refused for good (EEXIST for a name taken); only a file system or kernel without
    // the flag falls back.
    if (renamed == 0 || (errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)) {
        return;
    }
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
    }
}

void DropFile(std::string& path) {
    if (!path.empty()) {
        ::unlink(path.c_str());
        path.clear();
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The part of a path after its folder.
std::string NameIn(const std::string& folder, const std::string& path) {
    return path.substr(folder.size());
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The process id a save file's name carries after its prefix; nullopt when it carries none.
std::optional<long> ProcessOfName(std::string_view name, std::string_view prefix) {
    std::string_view rest = name.substr(prefix.size());
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) {
        return std::nullopt;
    }
    long pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// True when the file was left by another program that is still running (its save may be
// under way).
bool OwnerStillRunning(std::string_view name, std::string_view prefix) {
    std::optional<long> pid = ProcessOfName(name, prefix);
    if (!pid || *pid <= 0 || *pid == static_cast<long>(::getpid())) {
        return false;
    }
    return ::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM;
}

// The journal at path, locked: a saving program holds the lock on its journal from before the
// journal is written until it is removed, and the system lets go of it when the program ends.
// fd is -1 while another program holds the lock (or the journal cannot be opened).
class LockedJournal {
public:
    explicit LockedJournal(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LockedJournal() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    LockedJournal(const LockedJournal&) = delete;
    LockedJournal& operator=(const LockedJournal&) = delete;
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd;
};

// A bare name inside the folder that a journal may name.
bool JournalNameAccepted(const std::string& name, std::string_view wantedPrefix) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return false;
    }
    if (wantedPrefix.empty()) {
        return name.rfind(".yrk-", 0) != 0;
    }
    return name.rfind(wantedPrefix, 0) == 0;
}

struct JournalEntry {
    std::string target;
    std::string temp;
    std::string backup;
};

std::optional<std::vector<JournalEntry>> ReadJournal(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, std::size_t{1} << 20)) {
        return std::nullopt;
    }
    std::string text(bytes.begin(), bytes.end());
    if (text.rfind(journalHeader, 0) != 0 ||
        text.size() < journalHeader.size() + journalEnd.size() ||
        text.compare(text.size() - journalEnd.size(), journalEnd.size(), journalEnd) != 0) {
        return std::nullopt;
    }
    std::string body =
        text.substr(journalHeader.size(), text.size() - journalHeader.size() - journalEnd.size());
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t zero = body.find('\0', start);
        if (zero == std::string::npos) {
            return std::nullopt;
        }
        fields.push_back(body.substr(start, zero - start));
        start = zero + 1;
    }
    if (fields.empty() || fields.size() % 3 != 0) {
        return std::nullopt;
    }
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i < fields.size(); i += 3) {
        JournalEntry e{fields[i], fields[i + 1], fields[i + 2]};
        if (!JournalNameAccepted(e.target, "") || !JournalNameAccepted(e.temp, savePrefix) ||
            (!e.backup.empty() && !JournalNameAccepted(e.backup, backupPrefix))) {
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Finishes the renames a journal names, or puts every target back when that cannot be done.
void ReplayJournal(const std::string& folder, const std::vector<JournalEntry>& entries) {
    auto at = [&folder](const std::string& name) { return folder + name; };
    bool finishable = true;
    for (const JournalEntry& e : entries) {
        if (IsRegularFile(at(e.temp))) {
            continue;
        }
        // Without its temporary file a target must already hold the new contents.
        bool replaced =
            e.backup.empty() ? IsRegularFile(at(e.target)) : !SameFile(at(e.target), at(e.backup));
        finishable = finishable && replaced;
    }
    for (std::size_t i = 0; finishable && i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        if (IsRegularFile(at(e.temp)) &&
            std::rename(at(e.temp).c_str(), at(e.target).c_str()) != 0) {
            finishable = false;
        }
    }
    if (!finishable) {
        for (const JournalEntry& e : entries) {
            if (!e.backup.empty() && IsRegularFile(at(e.backup))) {
                std::rename(at(e.backup).c_str(), at(e.target).c_str());
            } else if (e.backup.empty() && !IsRegularFile(at(e.temp))) {
                ::unlink(at(e.target).c_str());
            }
        }
    }
    for (const JournalEntry& e : entries) {
        if (IsRegularFile(at(e.temp))) {
            ::unlink(at(e.temp).c_str());
        }
        if (!e.backup.empty() && IsRegularFile(at(e.backup))) {
            ::unlink(at(e.backup).c_str());
        }
    }
}

}  // namespace

SafeFileSet::SafeFileSet() = default;

SafeFileSet::~SafeFileSet() {
    for (std::unique_ptr<Entry>& e : m_entries) {
        DropFile(e->backup);
    }
    dropJournal();
}

bool SafeFileSet::add(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!ok()) {
        return false;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = path;
    entry->writer = std::make_unique<SafeWriter>(path);
    bool written = entry->writer->open() &&
                   (bytes.empty() || entry->writer->write(bytes.data(), bytes.size()));
    if (!written) {
        m_failed = path;
        m_entries.clear();
        return false;
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool SafeFileSet::stopDead() {
    for (std::unique_ptr<Entry>& e : m_entries) {
        e->writer->release();
        e->backup.clear();
    }
    m_entries.clear();
    m_journal.clear();
    // The lock goes as it goes when a program ends.
    if (m_journalFd >= 0) {
        ::close(m_journalFd);
        m_journalFd = -1;
    }
    m_failed = "(stopped)";
    return false;
}

bool SafeFileSet::commit() {
    bool good = ok() && !m_entries.empty();
    for (std::size_t i = 0; good && i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (!e.writer->finish() || !KeepPrevious(e.backup, e.writer->targetPath())) {
            m_failed = e.target;
            good = false;
        }
    }
    if (good && g_stopAfterRenames == -1) {
        return stopDead();
    }
    // The journal: every rename by name, written before the first; only for files of one folder.
    std::string folder =
        m_entries.empty() ? std::string() : FolderOf(m_entries[0]->writer->targetPath());
    bool oneFolder = good && !folder.empty();
    for (std::size_t i = 0; oneFolder && i < m_entries.size(); ++i) {
        const Entry& e = *m_entries[i];
        oneFolder = FolderOf(e.writer->targetPath()) == folder &&
                    FolderOf(e.writer->tempPath()) == folder &&
                    (e.backup.empty() || FolderOf(e.backup) == folder);
    }
    if (oneFolder) {
        std::string text(journalHeader);
        for (const std::unique_ptr<Entry>& e : m_entries) {
            const std::string* fields[] = {&e->writer->targetPath(), &e->writer->tempPath(),
                                           &e->backup};
            for (const std::string* path : fields) {
                text += path->empty() ? std::string() : NameIn(folder, *path);
                text += '\0';
            }
        }
        text += journalEnd;
        m_journal = NewUniqueFile(folder, journalPrefix, &m_journalFd);
        // Held until the journal is removed: a recovery leaves a locked journal alone.
        bool written = !m_journal.empty() && ::flock(m_journalFd, LOCK_EX) == 0 &&
                       WriteAll(m_journalFd, text) && ::fsync(m_journalFd) == 0;
        if (!written) {
            m_failed = m_entries[0]->target;
            good = false;
        }
    }
    std::size_t replaced = 0;
    for (; good && replaced < m_entries.size(); ++replaced) {
        if (g_stopAfterRenames == static_cast<int>(replaced)) {
            return stopDead();
        }
        Entry& e = *m_entries[replaced];
        if (!e.writer->commit()) {
            m_failed = e.target;
            good = false;
            break;
        }
    }
    if (good && g_stopAfterRenames == static_cast<int>(replaced)) {
        return stopDead();
    }
    if (!good) {
        // Undo the renames done: a replaced file gets its previous contents, a new one goes.
        for (std::size_t i = 0; i < replaced; ++i) {
            Entry& e = *m_entries[i];
            if (!e.backup.empty()) {
                if (std::rename(e.backup.c_str(), e.writer->targetPath().c_str()) == 0) {
                    e.backup.clear();
                }
            } else {
                ::unlink(e.target.c_str());
            }
        }
    }
    dropJournal();
    for (std::unique_ptr<Entry>& e : m_entries) {
        DropFile(e->backup);
    }
    m_entries.clear();
    return good;
}

void SafeFileSet::dropJournal() {
    DropFile(m_journal);
    if (m_journalFd >= 0) {
        ::close(m_journalFd);
        m_journalFd = -1;
    }
}

void RecoverInterruptedSaves(const std::string& folder) {
    std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        std::string name = item.path().filename().string();
        if (name.rfind(".yrk-", 0) == 0) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return;
    }
    std::set<std::string> inUse;
    for (const std::string& name : names) {
        if (name.rfind(journalPrefix, 0) != 0 || !IsRegularFile(dir + name)) {
            continue;
        }
        // Whether its save is under way the lock tells, not the process id in its name, which
        // another program may have taken since.
        LockedJournal journal(dir + name);
        if (!journal.locked()) {
            // Its save is under way: the files it names stay.
            if (std::optional<std::vector<JournalEntry>> running = ReadJournal(dir + name)) {
                for (const JournalEntry& e : *running) {
                    inUse.insert(e.temp);
                    inUse.insert(e.backup);
                }
            }
            continue;
        }
        std::optional<std::vector<JournalEntry>> entries = ReadJournal(dir + name);
        if (entries) {
            ReplayJournal(dir, *entries);
        } else if (OwnerStillRunning(name, journalPrefix)) {
            continue;  // perhaps made a moment ago and not yet locked
        }
        ::unlink((dir + name).c_str());
    }
    for (const std::string& name : names) {
        for (std::string_view prefix : {savePrefix, backupPrefix}) {
            if (name.rfind(prefix, 0) == 0 && inUse.count(name) == 0 &&
                !OwnerStillRunning(name, prefix) && IsRegularFile(dir + name)) {
                ::unlink((dir + name).c_str());
            }
        }
    }
}

void SpellNamesInUtf8(const std::string& folder) {
    RecoverInterruptedSaves(folder);
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::error_code error;
    std::vector<std::pair<std::string, std::string>> renames;
    for (const auto& item : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(journalPrefix, 0) == 0) {
            return;
        }
        if (std::optional<std::string> spelled = Utf8SpellingOfName(name)) {
            renames.emplace_back(name, std::move(*spelled));
        }
    }
    if (error) {
        return;
    }
    for (const auto& [name, spelled] : renames) {
        RenameIfFree(dir + name, dir + spelled);
    }
}

SaveInterruptScope::SaveInterruptScope(int renamesBeforeStop) {
    g_stopAfterRenames = renamesBeforeStop;
}

SaveInterruptScope::~SaveInterruptScope() {
    g_stopAfterRenames = noInterrupt;
}

}  // namespace platform
