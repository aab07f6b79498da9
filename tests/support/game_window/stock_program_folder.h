#pragma once

#include "tests/support/core/temp_folder.h"

#include <string>

namespace support {

// A program folder whose read-only data folders (scenarios, symbol sets, system images, icons,
// sounds) are links to those of the built program folder, with empty writable "saved games" and
// "sys defs" folders of its own; in use while alive.
class StockProgramFolder {
public:
    explicit StockProgramFolder(const std::string& builtProgramFolder);

    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    ProgramFolderScope m_scope;
};

}  // namespace support
