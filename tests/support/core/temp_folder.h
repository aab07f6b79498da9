#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A file's bytes; none when it cannot be read.
std::vector<std::uint8_t> FileBytes(const std::string& path);

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. path() ends in '/'.
class TempFolder {
public:
    TempFolder();
    // A fresh folder below parent (created when missing) instead.
    explicit TempFolder(const std::string& parent);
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

// Lays out in `into` a program folder with the data of the built program folder `built`: every
// folder is a real one and every file a hard link to the built file (a copy across file systems),
// so that a file written or removed there (writers replace a file by renaming a new one over it)
// never reaches the built folder. "saved games" and "sys defs" start empty.
void LinkProgramFolder(const std::string& built, const std::string& into);

// A program folder of its own, laid out by LinkProgramFolder in a fresh folder beside the built
// one (so that hard links work); removed when the object goes.
class LinkedProgramFolder {
public:
    explicit LinkedProgramFolder(const std::string& built);

    const std::string& path() const { return m_folder.path(); }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
};

// While alive, the program folder is the given folder.
class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const std::string& folder);
    ~ProgramFolderScope();

private:
    std::string m_previous;
};

// Points the program folder of this test process at an empty folder of its own, removed at exit,
// so that a test that sets no program folder writes nowhere another process reads.
void UseOwnProgramFolder();

}  // namespace support
