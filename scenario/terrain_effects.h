#pragma once

#include <string>

namespace scenario {

// Terrain effects of one terrain symbol; the same record in both programs and in the chart file.
struct tecdefs_struct {
    std::string displayText;
    int elevation = 0;
    int moveCost = 0;
    int defenceModifier = 0;
    int losBlocking = 0;
    int moraleModifier = 0;

    bool operator==(const tecdefs_struct&) const = default;
};

}  // namespace scenario
