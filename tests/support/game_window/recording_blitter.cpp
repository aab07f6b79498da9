/*
 * Turns each drawing call into one entry of a single list, in call order, so a test can read
 * afterwards what would have been put on the map. The overrides only append and the two queries
 * only filter, keeping the order. No call empties the list, so a test that draws twice sees both
 * passes.
 */
#include "tests/support/game_window/recording_blitter.h"

namespace support {

RecordingBlitter::RecordingBlitter() : m_scope(*this) {}

void RecordingBlitter::terrainSymbol(int symbol, int x, int y) {
    copies.push_back({"terrain", symbol, x, y});
}

void RecordingBlitter::unitSymbol(int symbol, int x, int y) {
    copies.push_back({"unit", symbol, x, y});
}

void RecordingBlitter::counterBox(int side, int x, int y) {
    copies.push_back({"box", side, x, y});
}

void RecordingBlitter::miniatureBase(int side, int x, int y) {
    copies.push_back({"base", side, x, y});
}

// An indicator has neither symbol nor side, so its entry keeps -1 there and the kind string alone
// tells it apart. Whatever is neither Leader nor GroupMember is recorded as "outOfCommand".
void RecordingBlitter::indicator(yrk::MapIndicator kind, int x, int y) {
    const char* name = kind == yrk::MapIndicator::Leader        ? "leader"
                       : kind == yrk::MapIndicator::GroupMember ? "member"
                                                                : "outOfCommand";
    copies.push_back({name, -1, x, y});
}

std::vector<int> RecordingBlitter::terrainSymbols() const {
    std::vector<int> symbols;
    for (const Copy& c : copies) {
        if (c.kind == "terrain") {
            symbols.push_back(c.symbol);
        }
    }
    return symbols;
}

std::vector<RecordingBlitter::Copy> RecordingBlitter::of(const std::string& kind) const {
    std::vector<Copy> found;
    for (const Copy& c : copies) {
        if (c.kind == kind) {
            found.push_back(c);
        }
    }
    return found;
}

}  // namespace support
