#pragma once

#include "platform/core/raster.h"
#include "tests/support/core/temp_folder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A small symbol set made in code: symbol i sits at column i of each zoom's sheet in a cell of
// that zoom's size; every cell is coloured from its index with one pure-black (transparent)
// pixel at its top-left corner. The control file is built byte by byte, independently of the
// reader under test.
struct SyntheticSymbolSet {
    int cellShape = 1;
    std::vector<std::string> names;
    std::array<int, 3> cellWidth{4, 6, 8};
    std::array<int, 3> cellHeight{4, 6, 8};
    // Display order written to the file; the identity when empty.
    std::vector<int> order;

    // Left, top, right and bottom of symbol i's cell at zoom z.
    std::array<int, 4> cell(int i, int z) const;
    // The colour of the opaque pixels of symbol i.
    static platform::Colour symbolColour(int i);
    platform::Raster sheet(int z) const;
    std::vector<std::uint8_t> controlFileBytes() const;
    // Writes "symbol sets/<setName><.yts|.yus>" (kind 1 or 2) and the three sheets
    // "<setName>-t<n>.bmp" or "-u<n>.bmp" below the folder.
    void writeTo(const TempFolder& folder, const std::string& setName, int kind) const;
    void writeSheetsTo(const TempFolder& folder, const std::string& setName, int kind) const;
};

// A legacy symbol-set file (magic 0xFC) of the given terrain and unit names, every record's
// cells those of the synthetic set's symbol at the same position.
std::vector<std::uint8_t> LegacySymbolSetFile(const SyntheticSymbolSet& terrain,
                                              const SyntheticSymbolSet& units);

}  // namespace support
