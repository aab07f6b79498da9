#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. path() ends in '/'.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + relative; }

    // Writes bytes to a file below the folder, creating its parent folders.
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    void write(const std::string& relative, const std::string& text) const;
    std::vector<std::uint8_t> read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string m_path;
};

// While alive, the program folder is the given folder.
class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const std::string& folder);
    ~ProgramFolderScope();

private:
    std::string m_previous;
};

}  // namespace support
