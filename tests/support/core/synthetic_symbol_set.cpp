/*
 * Symbols are laid out by cell(), and the sheets, the control file and the legacy file all take
 * their rectangles from it, so pictures and records agree. writeTo() stores the control file and
 * then the sheets, whose pixels come from sheet() and symbolColour(). Sizes are looked up by zoom,
 * 0 to 2, and symbols by their position in names.
 */
#include "tests/support/core/synthetic_symbol_set.h"

#include "platform/core/images.h"

#include <gtest/gtest.h>

namespace support {
namespace {

// The high byte goes first: 300 becomes 0x01, 0x2C. Bits above the lowest 16 are dropped.
void PutWord(std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

// Right and bottom are inclusive: symbol 2 at zoom 1, with the default size 6, gives 12, 0, 17, 5.
std::array<int, 4> SyntheticSymbolSet::cell(int i, int z) const {
    int w = cellWidth[static_cast<std::size_t>(z)];
    int h = cellHeight[static_cast<std::size_t>(z)];
    return {i * w, 0, i * w + w - 1, h - 1};
}

// Red and blue never reach 0 for an index from 0 up, so no symbol's colour is the black of the
// corner pixel. The parts fit in a byte up to index 12, which gives 250, 80, 13.
platform::Colour SyntheticSymbolSet::symbolColour(int i) {
    return platform::MakeColour(10 + 20 * i, 200 - 10 * i, 1 + i);
}

platform::Raster SyntheticSymbolSet::sheet(int z) const {
    int n = static_cast<int>(names.size());
    // With no names the sheet is still one cell wide, not an empty raster.
    platform::Raster r(std::max(n, 1) * cellWidth[static_cast<std::size_t>(z)],
                       cellHeight[static_cast<std::size_t>(z)]);
    for (int i = 0; i < n; ++i) {
        std::array<int, 4> c = cell(i, z);
        for (int y = c[1]; y <= c[3]; ++y) {
            for (int x = c[0]; x <= c[2]; ++x) {
                r.setPixel(x, y, symbolColour(i));
            }
        }
        r.setPixel(c[0], c[1], platform::MakeColour(0, 0, 0));
    }
    return r;
}

std::vector<std::uint8_t> SyntheticSymbolSet::controlFileBytes() const {
    std::vector<std::uint8_t> bytes;
    PutWord(bytes, 333);
    PutWord(bytes, cellShape);
    PutWord(bytes, static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        bytes.insert(bytes.end(), names[i].begin(), names[i].end());
        bytes.push_back(0);
        for (int z = 0; z < 3; ++z) {
            for (int v : cell(static_cast<int>(i), z)) {
                PutWord(bytes, v);
            }
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An order that is given needs an entry for every name; at() throws when it is shorter.
        PutWord(bytes, order.empty() ? static_cast<int>(i) : order.at(i));
    }
    return bytes;
}

void SyntheticSymbolSet::writeTo(const TempFolder& folder, const std::string& setName,
                                 int kind) const {
    folder.write("symbol sets/" + setName + (kind == 1 ? ".yts" : ".yus"), controlFileBytes());
    writeSheetsTo(folder, setName, kind);
}

void SyntheticSymbolSet::writeSheetsTo(const TempFolder& folder, const std::string& setName,
                                       int kind) const {
    for (int n = 1; n <= 3; ++n) {
        // File numbers run from 1 to 3 while zooms run from 0 to 2, hence the n - 1 below.
        std::string name = setName + (kind == 1 ? "-t" : "-u") + std::to_string(n) + ".bmp";
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(platform::EncodeBmp(sheet(n - 1), platform::BmpDepth::Bits24, bytes));
        folder.write("symbol sets/" + name, bytes);
    }
}

std::vector<std::uint8_t> LegacySymbolSetFile(const SyntheticSymbolSet& terrain,
                                              const SyntheticSymbolSet& units) {
    // Each count takes a single byte, so a set can have at most 255 names here. The terrain count
    // lands at offset 5 and the unit count at offset 31, and the records start at offset 82.
    std::vector<std::uint8_t> b{0xFC, 0, 0, 0, 0, static_cast<std::uint8_t>(terrain.names.size())};
    b.insert(b.end(), 24, 0);
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(units.names.size()));
    b.insert(b.end(), 50, 0);
    for (const SyntheticSymbolSet* set : {&terrain, &units}) {
        for (std::size_t i = 0; i < set->names.size(); ++i) {
            b.insert(b.end(), set->names[i].begin(), set->names[i].end());
            b.insert(b.end(), {0, 0, 0});
            for (int z = 0; z < 3; ++z) {
                for (int v : set->cell(static_cast<int>(i), z)) {
                    // Each coordinate takes four bytes, high byte first, with the upper two fixed
                    // at 0, so values up to 65535 are kept whole.
                    b.insert(b.end(), {0, 0, static_cast<std::uint8_t>(v >> 8),
                                       static_cast<std::uint8_t>(v)});
                }
            }
        }
    }
    return b;
}

}  // namespace support
