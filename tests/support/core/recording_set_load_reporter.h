#pragma once

#include "scenario/symbol_control_file.h"

#include <string>
#include <vector>

namespace support {

// Records what a set loader shows: each "Warning" text and the sum of the progress steps.
class RecordingSetLoadReporter : public scenario::SetLoadReporter {
public:
    void warning(const std::string& message) override { warnings.push_back(message); }
    void advanceProgress(int step) override { progress += step; }

    std::vector<std::string> warnings;
    int progress = 0;
};

}  // namespace support
