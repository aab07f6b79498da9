#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SafeWriter;

// Several files saved as one: each is written to its own temporary file first, and only when
// every one is written are they renamed over their targets. When a rename fails the targets
// already replaced get their previous contents back, so the files stay one generation.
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
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::string m_failed;
};

}  // namespace platform
