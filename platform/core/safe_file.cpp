/*
 * Saves bytes by building a complete temporary file beside the target and renaming it into place,
 * and reads files back into byte vectors. A writer goes through open, write and commit; commit
 * calls finish itself, but a caller saving several files can finish them all before it renames the
 * first. A failed write clears m_ok, which makes the later finish and commit fail too, and the
 * destructor removes a temporary file that was not committed. The readers share helpers that retry
 * interrupted reads and join short ones, and they leave the vector empty on failure.
 */
#include "platform/core/safe_file.h"

#include "platform/core/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Bytes a writer may write before the injected failure; max when no fault is injected.
std::size_t g_failAfter = std::numeric_limits<std::size_t>::max();

// The file a path finally names, following symbolic links (a relative link from its own
// folder); the path itself when it is no link. Gives up after a bounded number of hops.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
        // The buffer is one byte longer than the length lstat gave, so a result that fills it may
        // be cut short, for example when the link was changed in between. Such a name is not
        // followed.
        if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) {
            return path;
        }
        std::string link(text.data(), static_cast<std::size_t>(n));
        path = link[0] == '/' ? link : FolderOf(path) + link;
    }
    return path;
}

// A read that an interrupting signal does not end: the bytes read, 0 at the end, -1 on failure.
ssize_t ReadSome(int fd, void* to, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(fd, to, count);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

// Reads until count bytes are in or the file ends: the bytes read, -1 on failure.
ssize_t ReadUpTo(int fd, std::uint8_t* to, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ReadSome(fd, to + got, count - got);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

bool IsWriteProtected(const std::string& path) {
    struct stat st {};
    // Looks at the mode bits alone, not at what this user may do: 0444 counts as protected, 0644
    // does not. A missing file gives false, so new files can be saved.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

std::string SaveFailureMessage(const std::string& message, const std::string& path) {
    return IsWriteProtected(path)
               ? message + "\n" + PathAsWindows1252(path) + " is write-protected."
               : message;
}

SafeWriter::SafeWriter(std::string targetPath) : m_target(std::move(targetPath)) {}

SafeWriter::~SafeWriter() {
    discard();
}

bool SafeWriter::open() {
    // Reopening a writer first drops the temporary file of an earlier attempt.
    discard();
    m_refusal.clear();
    if (IsWriteProtected(m_target)) {
        m_refusal = m_target + " is write-protected.";
        return false;
    }
    // Resolved before the temporary name is made: a rename over the link would replace the link
    // itself, and the temporary file must share the real target's folder for the rename to stay
    // within one file system. From here on targetPath() gives the resolved path.
    m_target = FollowLinks(m_target);
    std::string folder = FolderOf(m_target);
    std::string pattern =
        (folder.empty() ? std::string("./") : folder) + SaveTempPrefix() + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    m_fd = mkstemp(buf.data());
    if (m_fd < 0) {
        m_ok = false;
        return false;
    }
    m_temp = buf.data();
    // Keep the permissions of the file it replaces; a new file gets the usual ones (umask).
    struct stat st {};
    mode_t mode = 0;
    if (stat(m_target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put back at once.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file readable and writable by its owner only, hence the explicit mode.
    fchmod(m_fd, mode);
    m_ok = true;
    m_finished = false;
    m_written = 0;
    return true;
}

bool SafeWriter::write(const void* data, std::size_t size) {
    if (!m_ok || m_fd < 0) {
        m_ok = false;
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        std::size_t chunk = size;
        // With a limit of 10, 6 bytes written and 8 to go, 4 are still written; the next pass
        // finds no room and fails, leaving a partial file as a full disk would.
        if (m_written + chunk > g_failAfter) {
            chunk = g_failAfter > m_written ? g_failAfter - m_written : 0;
            if (chunk == 0) {
                m_ok = false;
                return false;
            }
        }
        ssize_t n = ::write(m_fd, p, chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_ok = false;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
        m_written += static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeWriter::finish() {
    if (m_finished) {
        return true;
    }
    if (!m_ok || m_fd < 0) {
        m_ok = false;
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents. The descriptor is closed even when fsync fails.
    bool good = ::fsync(m_fd) == 0;
    good = (::close(m_fd) == 0) && good;
    m_fd = -1;
    m_ok = good;
    m_finished = good;
    return good;
}

bool SafeWriter::commit() {
    if (!finish()) {
        discard();
        return false;
    }
    bool good = std::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!good) {
        ::unlink(m_temp.c_str());
    }
    // With the name cleared, the destructor's discard has nothing left to unlink.
    m_temp.clear();
    m_ok = false;
    m_finished = false;
    return good;
}

void SafeWriter::release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_temp.clear();
    m_ok = false;
    m_finished = false;
}

void SafeWriter::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_ok = false;
    m_finished = false;
}

std::string SaveTempPrefix() {
    // Recovery in safe_file_set.cpp matches the same literal prefix and reads the process id up to
    // the next dash, so both must change together.
    return ".yrk-save-" + std::to_string(::getpid()) + "-";
}

bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    SafeWriter writer(path);
    if (!writer.open()) {
        return false;
    }
    // On an early return the writer's destructor removes the temporary file. Empty input skips the
    // write and commits an empty file.
    if (!bytes.empty() && !writer.write(bytes.data(), bytes.size())) {
        return false;
    }
    return writer.commit();
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                   std::size_t maxBytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    // As many bytes as the file holds are read in place; a file grown meanwhile is read on below.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t got = ReadUpTo(fd, bytes.data(), bytes.size());
    if (got < 0) {
        ::close(fd);
        bytes.clear();
        return false;
    }
    // Shorter than planned when the file shrank after fstat.
    bytes.resize(static_cast<std::size_t>(got));
    unsigned char buf[65536];
    for (;;) {
        const ssize_t n = ReadSome(fd, buf, sizeof buf);
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) {
            break;
        }
        // The limit is checked again because the file may have grown past the size fstat gave.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

bool ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes) {
    bytes.assign(count, 0);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        return false;
    }
    const ssize_t got = ReadUpTo(fd, bytes.data(), count);
    ::close(fd);
    if (got < 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

WriteFaultScope::WriteFaultScope(std::size_t failAfterBytes) {
    g_failAfter = failAfterBytes;
}

WriteFaultScope::~WriteFaultScope() {
    // Returns to no fault rather than to an earlier limit, so an inner scope also ends the outer
    // one's.
    g_failAfter = std::numeric_limits<std::size_t>::max();
}

}  // namespace platform
