#include "tests/support/game_window/stock_program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace support {

StockProgramFolder::StockProgramFolder(const std::string& builtProgramFolder)
    : m_scope(m_folder.path()) {
    namespace fs = std::filesystem;
    for (const char* data : {"scenarios", "symbol sets", "sys images", "icons", "Sounds"}) {
        std::error_code error;
        fs::create_directory_symlink(fs::path(builtProgramFolder) / data,
                                     fs::path(m_folder.path()) / data, error);
        EXPECT_FALSE(error) << data << ": " << error.message();
    }
    for (const char* writable : {"saved games", "sys defs"}) {
        fs::create_directories(fs::path(m_folder.path()) / writable);
    }
}

}  // namespace support
