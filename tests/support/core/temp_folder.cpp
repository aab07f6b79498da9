/*
 * Test folders are made under a unique name and removed with their object, and the program folder
 * can be pointed at one of them. LinkProgramFolder() fills a folder from a built one with hard
 * links where it can, so files there may share their contents with the built program.
 * TempFolder::write() therefore removes a file before writing it, and tests should change files
 * through it and not in place. ProgramFolderScope puts the earlier program folder back when it
 * ends.
 */
#include "tests/support/core/temp_folder.h"

#include "platform/core/paths.h"
#include "platform/core/safe_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace support {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

TempFolder::TempFolder() : TempFolder(fs::temp_directory_path().string()) {}

TempFolder::TempFolder(const std::string& parent) {
    std::error_code ignored;
    fs::create_directories(parent, ignored);
    std::string pattern = (fs::path(parent) / "yrk-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer that
    // ends in a null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (made == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern + "/";
    } else {
        // The closing slash lets the other methods append a relative path directly.
        m_path = std::string(made) + "/";
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ec);
}

void TempFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    fs::path p = m_path + relative;
    fs::create_directories(p.parent_path());
    // A new file, never the one a link shares with a folder elsewhere.
    std::error_code ignored;
    fs::remove(p, ignored);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << p;
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> TempFolder::read(const std::string& relative) const {
    return FileBytes(m_path + relative);
}

bool TempFolder::exists(const std::string& relative) const {
    return fs::exists(m_path + relative);
}

void LinkProgramFolder(const std::string& built, const std::string& into) {
    const fs::path from(built);
    const fs::path to(into);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(from, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = fs::relative(it->path(), from, error);
        const fs::path target = to / relative;
        if (error) {
            break;
        }
        if (it->is_directory()) {
            const std::string name = relative.string();
            if (name == "saved games" || name == "sys defs") {
                it.disable_recursion_pending();  // the writable folders start empty
            }
            fs::create_directories(target, error);
        } else {
            fs::create_hard_link(it->path(), target, error);
            // Hard links fail across file systems, for one, so a failed link is cleared and the
            // file copied; only a failed copy ends the walk.
            if (error) {
                error.clear();
                fs::copy_file(it->path(), target, error);
            }
        }
        if (error) {
            break;
        }
    }
    // Also makes these two when the built folder has none; when the walk made them, creating them
    // again is no error.
    for (const char* writable : {"saved games", "sys defs"}) {
        if (!error) {
            fs::create_directories(to / writable, error);
        }
    }
    EXPECT_FALSE(error) << "cannot lay out a program folder from " << built << ": "
                        << error.message();
}

LinkedProgramFolder::LinkedProgramFolder(const std::string& built)
    : m_folder(((fs::path(built) / "..").lexically_normal() / "test-folders").string()) {
    LinkProgramFolder(built, m_folder.path());
}

void UseOwnProgramFolder() {
    // Made on the first call and shared by later ones, so files written there last across tests in
    // the process.
    static const TempFolder own;  // removed as the process ends
    platform::SetProgramFolder(own.path());
}

// Scopes that overlap must end in reverse order, since each restores the folder it found when it
// began.
ProgramFolderScope::ProgramFolderScope(const std::string& folder)
    : m_previous(platform::ProgramFolder()) {
    platform::SetProgramFolder(folder);
}

ProgramFolderScope::~ProgramFolderScope() {
    platform::SetProgramFolder(m_previous);
}

}  // namespace support
