#pragma once

#include "game_window/map_drawing.h"

#include <string>
#include <vector>

namespace support {

// A map blitter that records every copy the map drawing asks for and draws nothing. Installed
// while alive.
class RecordingBlitter : public yrk::MapBlitter {
public:
    struct Copy {
        std::string kind;  // "terrain", "unit", "box", "base", "leader", "member", "outOfCommand"
        int symbol = -1;   // the symbol, or the side for boxes and bases
        int x = 0;
        int y = 0;
    };

    RecordingBlitter();

    void terrainSymbol(int symbol, int x, int y) override;
    void unitSymbol(int symbol, int x, int y) override;
    void counterBox(int side, int x, int y) override;
    void miniatureBase(int side, int x, int y) override;
    void indicator(yrk::MapIndicator kind, int x, int y) override;

    // The terrain symbols copied, in order.
    std::vector<int> terrainSymbols() const;
    // The copies of one kind.
    std::vector<Copy> of(const std::string& kind) const;

    std::vector<Copy> copies;

private:
    yrk::MapBlitterScope m_scope;
};

}  // namespace support
