#include "tests/support/core/temp_folder.h"

#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace support {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "yrk-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (made == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern + "/";
    } else {
        m_path = std::string(made) + "/";
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void TempFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    fs::path p = m_path + relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << p;
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> TempFolder::read(const std::string& relative) const {
    std::ifstream in(m_path + relative, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& relative) const {
    return fs::exists(m_path + relative);
}

ProgramFolderScope::ProgramFolderScope(const std::string& folder)
    : m_previous(platform::ProgramFolder()) {
    platform::SetProgramFolder(folder);
}

ProgramFolderScope::~ProgramFolderScope() {
    platform::SetProgramFolder(m_previous);
}

}  // namespace support
