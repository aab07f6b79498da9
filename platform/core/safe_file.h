#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes a file through a temporary file in the target's folder and renames it over the target
// only when every write succeeded; a failed save leaves the previous file untouched. A symbolic
// link is written through to the file it names; a write-protected file is refused.
class SafeWriter {
public:
    explicit SafeWriter(std::string targetPath);
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    // Creates the temporary file; false when it cannot be created or the target is
    // write-protected.
    bool open();
    // Why open refused the target ("<path> is write-protected."); empty otherwise.
    const std::string& refusal() const { return m_refusal; }
    bool write(const void* data, std::size_t size);
    // True while every step so far succeeded.
    bool ok() const { return m_ok; }
    // Flushes the temporary file to disk and closes it, keeping it for commit; false on failure.
    bool finish();
    // Finishes when not yet finished and renames over the target; false (and the target
    // unchanged) on any failure.
    bool commit();
    // Drops the temporary file.
    void discard();
    // Forgets the temporary file without removing it, as a killed program leaves it.
    void release();
    // The temporary file while there is one, and the file the rename replaces.
    const std::string& tempPath() const { return m_temp; }
    const std::string& targetPath() const { return m_target; }

private:
    std::string m_target;
    std::string m_temp;
    std::string m_refusal;
    int m_fd = -1;
    bool m_ok = false;
    bool m_finished = false;
    std::size_t m_written = 0;
};

// The prefix of the temporary files of a save: ".yrk-save-", the writer's process id and "-".
std::string SaveTempPrefix();

// Writes bytes to path safely; false when anything failed.
bool WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes);

// True when path is an existing file (or a link to one) with no write permission at all.
bool IsWriteProtected(const std::string& path);

// The largest file any reader takes in (a picture at the decoders' largest size).
inline constexpr std::size_t largestFileBytes = std::size_t{320} << 20;

// A save's failure message, with a second line saying so when path is write-protected.
std::string SaveFailureMessage(const std::string& message, const std::string& path);

// Reads a whole file; false when it cannot be opened or read, or (before reading) when it is
// larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                   std::size_t maxBytes = largestFileBytes);
// Reads at most count bytes from the start of a file (fewer when it is shorter); false when it
// cannot be opened or read.
bool ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes);

// Test seam: while alive, every SafeWriter fails its write once this many bytes have been
// written through it (counted per writer).
class WriteFaultScope {
public:
    explicit WriteFaultScope(std::size_t failAfterBytes);
    ~WriteFaultScope();
    WriteFaultScope(const WriteFaultScope&) = delete;
    WriteFaultScope& operator=(const WriteFaultScope&) = delete;
};

}  // namespace platform
