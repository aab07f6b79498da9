#pragma once

#include "tests/support/core/temp_folder.h"

#include <string>

namespace support {

// A program folder of its own with the data of the built program folder (laid out by
// LinkProgramFolder), in use while alive.
class StockProgramFolder {
public:
    explicit StockProgramFolder(const std::string& builtProgramFolder);

    const TempFolder& folder() const { return m_folder.folder(); }

private:
    LinkedProgramFolder m_folder;
    ProgramFolderScope m_scope;
};

}  // namespace support
