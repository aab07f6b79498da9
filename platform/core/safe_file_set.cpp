#include "platform/core/safe_file_set.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct SafeFileSet::Entry {
    std::string target;
    std::unique_ptr<SafeWriter> writer;
    // The file the target names (a link's own target) and where its previous contents are kept.
    std::string resolved;
    std::string backup;
};

namespace {

// The path a save replaces: the file a symbolic link points to, else the path itself.
std::string ResolvedTarget(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) != nullptr) {
        return buf;
    }
    return path;
}

// A name for a backup in the folder of path that no file has yet.
std::string FreeBackupName(const std::string& path) {
    std::string folder = FolderOf(path);
    std::string pattern = (folder.empty() ? std::string("./") : folder) + ".yrk-prev-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) {
        return std::string();
    }
    ::close(fd);
    ::unlink(buf.data());
    return buf.data();
}

// Keeps the previous contents of an existing target under a backup name; false when the target
// is not a regular file or cannot be kept.
bool KeepPrevious(std::string& resolved, std::string& backup, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        return ::lstat(target.c_str(), &st) != 0;  // a new file (a dangling link is refused)
    }
    if (!S_ISREG(st.st_mode)) {
        return false;
    }
    resolved = ResolvedTarget(target);
    std::string name = FreeBackupName(resolved);
    if (name.empty()) {
        return false;
    }
    if (::link(resolved.c_str(), name.c_str()) != 0) {
        std::vector<std::uint8_t> bytes;
        if (!ReadWholeFile(resolved, bytes) || !WriteFileSafely(name, bytes)) {
            return false;
        }
    }
    backup = name;
    return true;
}

void DropBackup(std::string& backup) {
    if (!backup.empty()) {
        ::unlink(backup.c_str());
        backup.clear();
    }
}

}  // namespace

SafeFileSet::SafeFileSet() = default;

SafeFileSet::~SafeFileSet() {
    for (std::unique_ptr<Entry>& e : m_entries) {
        DropBackup(e->backup);
    }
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

bool SafeFileSet::commit() {
    bool good = ok() && !m_entries.empty();
    for (std::size_t i = 0; good && i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (!KeepPrevious(e.resolved, e.backup, e.target)) {
            m_failed = e.target;
            good = false;
        }
    }
    std::size_t replaced = 0;
    for (; good && replaced < m_entries.size(); ++replaced) {
        Entry& e = *m_entries[replaced];
        if (!e.writer->commit()) {
            m_failed = e.target;
            good = false;
            break;
        }
    }
    if (!good) {
        // Undo the renames done: a replaced file gets its previous contents, a new one goes.
        for (std::size_t i = 0; i < replaced; ++i) {
            Entry& e = *m_entries[i];
            if (!e.backup.empty()) {
                if (std::rename(e.backup.c_str(), e.resolved.c_str()) == 0) {
                    e.backup.clear();
                }
            } else {
                ::unlink(e.target.c_str());
            }
        }
    }
    for (std::unique_ptr<Entry>& e : m_entries) {
        DropBackup(e->backup);
    }
    m_entries.clear();
    return good;
}

}  // namespace platform
