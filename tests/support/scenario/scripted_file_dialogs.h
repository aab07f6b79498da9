#pragma once

#include "scenario/file_dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace support {

// File dialogs answered from a script, recording each set-up; installed while alive. A dialog
// with the script used up is cancelled.
class ScriptedFileDialogs : public cwr::FileDialogBackend {
public:
    ScriptedFileDialogs();

    std::string runOpen(const cwr::FileDialogSetup& setup) override;
    std::string runSave(const cwr::FileDialogSetup& setup,
                        const std::string& proposedName) override;

    // The paths the next dialogs return ("" cancels).
    std::deque<std::string> answers;
    std::vector<cwr::FileDialogSetup> shown;

private:
    std::string next(const cwr::FileDialogSetup& setup);

    cwr::FileDialogBackendScope m_scope;
};

}  // namespace support
