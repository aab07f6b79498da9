/*
 * Creates the linked folder first, then puts its path in use.
 */
#include "tests/support/game_window/stock_program_folder.h"

namespace support {

StockProgramFolder::StockProgramFolder(const std::string& builtProgramFolder)
    : m_folder(builtProgramFolder), m_scope(m_folder.path()) {}

}  // namespace support
